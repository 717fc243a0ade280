// A city picture as anyone may have made it: arbitrary bytes written to a .gif
// file and read by the window's picture loader. It must give an image or throw
// FileError with one of its documented texts; anything else (another
// exception, a crash, a hang, an allocation past libFuzzer's limit) fails, and
// so does a broken property below, by abort().

#include <unistd.h>

#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "file_error.h"
#include "gif_picture.h"

namespace {

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// One file, rewritten for every input; the name ends in .gif as a city
// picture's does.
std::string ScratchFile() {
  char pattern[] = "/tmp/areacode-fuzz-XXXXXX.gif";
  const int fd = ::mkstemps(pattern, 4);
  Check(fd >= 0, "a scratch file can be made");
  ::close(fd);
  return pattern;
}

void WriteFile(const std::string& path, const uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Check(file != nullptr, "the scratch file can be written");
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string scratch = ScratchFile();
  static const QString path = QString::fromStdString(scratch);
  WriteFile(scratch, data, size);

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool gif_signature = bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a";
  try {
    const QImage image = LoadGifPicture(path);
    Check(gif_signature, "only a file that begins like a GIF gives an image");
    Check(!image.isNull() && image.width() > 0 && image.height() > 0, "an image is not empty");
    // The logical screen's width and height are 16-bit numbers, and the
    // image is no larger than it says.
    Check(image.width() <= 65535 && image.height() <= 65535, "an image fits a GIF's screen");
  } catch (const FileError& error) {
    const std::string_view text = error.what();
    if (!gif_signature) {
      Check(text == "Invalid GIF signature", "a file without the signature is an invalid GIF");
    } else {
      // The file was just written, so it opens: the error is the GIF reader's.
      Check(!text.empty() && text != "Invalid GIF signature" &&
                text.rfind("Cannot open file", 0) == std::string_view::npos,
            "a GIF that cannot be decoded gives the reader's message");
    }
  }
  return 0;
}
