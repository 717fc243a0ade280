// The file system on Windows: the sharing rule, paths with backslashes in
// UTF-8 whatever the ANSI code page, the system's own message for each
// failure, and what is a file.

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "directory/directory.h"
#include "directory/file_error.h"
#include "directory/file_system.h"
#include "directory/wide_text_win32.h"
#include "tests/test_files.h"

namespace {

// FormatMessage's text for an error, without the line break and full stop
// that end it, as the error box's text holds it.
std::string SystemMessage(DWORD error) {
  wchar_t text[512] = {};
  const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, 512, nullptr);
  std::string message = Narrow(std::wstring_view(text, length), CP_UTF8);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == '.' || message.back() == ' ')) {
    message.pop_back();
  }
  return message;
}

std::string LoadError(const std::string& path) {
  Directory directory;
  try {
    directory.LoadDirectory(path);
  } catch (const FileError& error) {
    return error.what();
  }
  return "(loaded)";
}

// A handle held open the way another program would hold the file.
class OpenedElsewhere {
 public:
  OpenedElsewhere(const std::string& path, DWORD access, DWORD share)
      : handle_(::CreateFileW(Widen(path, CP_UTF8).c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~OpenedElsewhere() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  bool opened() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

TEST(InputFile, SharesTheFileWithReadersButNotWithWriters) {
  ScratchFolder folder;
  const std::string path = folder.Write("areacode.txt", "Beijing -- 010 --- beijing\r\n");
  {
    const OpenedElsewhere reader(path, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(reader.opened());
    EXPECT_EQ(LoadError(path), "(loaded)") << "another reader is no obstacle";
  }
  {
    const OpenedElsewhere writer(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer.opened());
    EXPECT_EQ(LoadError(path),
              "Cannot open file \"" + path + "\". " + SystemMessage(ERROR_SHARING_VIOLATION));
  }
  {
    const InputFile reading(path);
    const OpenedElsewhere writer(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_FALSE(writer.opened()) << "no program can write the file while it is read";
  }
}

TEST(InputFile, FailuresGiveTheFullPathAndTheSystemsMessage) {
  ScratchFolder folder;
  const std::string missing = (folder.path() / "missing.txt").string();
  const std::string in_missing_folder = (folder.path() / "gone" / "areacode.txt").string();
  const std::string folder_path = folder.path().string();
  const struct {
    const char* name;
    std::string path;
    DWORD error;
  } cases[] = {
      {"missing file", missing, ERROR_FILE_NOT_FOUND},
      {"missing folder", in_missing_folder, ERROR_PATH_NOT_FOUND},
      {"a folder", folder_path, ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.path.find('/'), std::string::npos) << "backslashes only";
    EXPECT_EQ(LoadError(c.path), "Cannot open file \"" + c.path + "\". " + SystemMessage(c.error));
  }
}

TEST(DirectoryPath, IsTheProgramsFolderABackslashAndAreacodeTxt) {
  const std::string folder = ExecutableFolder();
  ASSERT_GE(folder.size(), 3u);
  EXPECT_EQ(folder.substr(1, 2), ":\\");
  EXPECT_NE(folder.back(), '\\');
  EXPECT_EQ(folder.find('/'), std::string::npos);
  EXPECT_EQ(DirectoryPath(), folder + "\\areacode.txt");
  EXPECT_TRUE(IsFile(DirectoryPath()));
}

// "区号" cannot be written in the ANSI code page of an English-language
// system; as UTF-8 it names the folder all the same.
TEST(Paths, FolderOutsideTheAnsiCodePageWorks) {
  ScratchFolder folder;
  const std::filesystem::path outside = folder.path() / L"\u533A\u53F7";
  std::filesystem::create_directory(outside);
  const std::string utf8 = Narrow(outside.wstring(), CP_UTF8);
  ASSERT_NE(Narrow(outside.wstring(), CP_ACP), utf8);
  std::ofstream(outside / "areacode.txt", std::ios::binary) << "Beijing -- 010 --- beijing\r\n";

  EXPECT_TRUE(IsFile(JoinPath(utf8, "areacode.txt")));
  EXPECT_FALSE(IsFile(utf8)) << "a folder is no file";
  Directory directory;
  directory.LoadDirectory(JoinPath(utf8, "areacode.txt"));
  EXPECT_EQ(directory.Count(), 1u);
  const std::string missing = JoinPath(utf8, "missing.txt");
  EXPECT_EQ(LoadError(missing),
            "Cannot open file \"" + missing + "\". " + SystemMessage(ERROR_FILE_NOT_FOUND));
}

// A name from areacode.txt is UTF-8, as all text inside the program, and
// names its file as it stands.
TEST(Paths, TextNamesItsFileInUtf8) {
  EXPECT_EQ(JoinPath("C:\\pic", "xi'an.gif"), "C:\\pic\\xi'an.gif");
  ScratchFolder folder;
  std::ofstream(folder.path() / L"caf\u00E9\u53F0.gif", std::ios::binary) << "GIF89a";
  EXPECT_TRUE(IsFile(JoinPath(folder.path().string(), "caf\xC3\xA9\xE5\x8F\xB0.gif")));
}

// GB18030 where Windows has it (code page 54936), GBK where it does not
// (Wine 8); text in the ANSI code page, which is GBK on a Chinese system.
TEST(TextConverters, ReadGbkAndTheAnsiCodePage) {
  EXPECT_EQ(Gb18030ToUtf8("\xB1\xB1\xBE\xA9\xCA\xD0"), "北京市");
  EXPECT_EQ(Gb18030ToUtf8("\xE9\x4C\xC9\xB3"), "長沙");
  EXPECT_EQ(Gb18030ToUtf8("beijing"), "beijing");
  EXPECT_EQ(Gb18030ToUtf8("\xB1\xB1\xBE"), std::nullopt) << "a lead byte at the end";
  const std::optional<std::string> u_diaeresis =
      ::IsValidCodePage(54936) ? std::optional<std::string>("\xC3\x9C") : std::nullopt;
  EXPECT_EQ(Gb18030ToUtf8("\x81\x30\x89\x35"), u_diaeresis) << "GB18030's four-byte form of Ü";

  switch (::GetACP()) {
    case 1252:
      EXPECT_EQ(AnsiCodePageToUtf8("caf\xE9"), "caf\xC3\xA9");
      break;
    case 936:
      EXPECT_EQ(AnsiCodePageToUtf8("\xB1\xB1\xBE\xA9"), "北京");
      EXPECT_EQ(AnsiCodePageToUtf8("\xB1"), std::nullopt) << "half a character";
      break;
    default:
      ADD_FAILURE() << "the tests run in code pages 1252 and 936, not " << ::GetACP();
  }
}

}  // namespace
