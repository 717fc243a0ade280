#ifndef AREACODE_TESTS_TEST_FILES_H_
#define AREACODE_TESTS_TEST_FILES_H_

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "directory/file_error.h"
#include "directory/file_system.h"

// A fresh temporary folder per test, removed with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device random;
    for (;;) {
      path_ =
          std::filesystem::temp_directory_path() / ("areacode-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

  // Writes bytes to the file name inside the folder and gives its full path.
  std::string Write(const std::string& name, std::string_view bytes) const {
    const auto file = path_ / name;
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

// text with its first "PATH" replaced by path: expected error texts name the
// files a test makes in its scratch folders.
inline std::string ReplacePath(std::string text, const std::filesystem::path& path) {
  if (const auto at = text.find("PATH"); at != std::string::npos) {
    text.replace(at, 4, path.string());
  }
  return text;
}

// What the system says when a file does not exist ("No such file or
// directory" on Linux), as the file system reports it; the file system's own
// tests pin the text on each platform.
inline std::string MissingFileMessage() {
  const ScratchFolder folder;
  const std::string missing = (folder.path() / "missing").string();
  try {
    InputFile file(missing);
  } catch (const FileError& error) {
    const std::string text = error.what();
    return text.substr(text.find("\". ") + 3);
  }
  return "(the missing file opened)";
}

// What the error box and areacode-lookup say for the missing file at path:
// the system's message ends in one full stop, "." or, on a Chinese system,
// "。".
inline std::string MissingFileError(const std::string& path) {
  const std::string message = MissingFileMessage();
  return "Cannot open file \"" + path + "\". " + message + (message.ends_with("。") ? "" : ".");
}

#endif  // AREACODE_TESTS_TEST_FILES_H_
