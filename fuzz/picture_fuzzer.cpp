// A city picture as anyone may have made it: arbitrary bytes written to a .gif
// file and read by the window's picture loader. It must give an image or throw
// FileError with one of its documented texts; anything else (another
// exception, a crash, a hang, an allocation past libFuzzer's limit) fails, and
// so does a broken property below, by abort().

#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "file_error.h"
#include "gif_picture.h"
#include "scratch_file.h"

namespace {

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const ScratchFile scratch(".gif");
  static const QString path = QString::fromStdString(scratch.path());
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  scratch.Write(bytes);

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
