// A city picture as anyone may have made it: arbitrary bytes, checked for their
// GIF signature as the window checks a picture file's and decoded by the Linux
// window's GIF reader. It must give an image or throw FileError with one of
// its documented texts; anything else (another exception, a crash, a hang, an
// allocation past libFuzzer's limit) fails, and so does a broken property
// below, by abort().

#include <QImage>
#include <QImageReader>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "directory/file_error.h"
#include "fuzz/check.h"
#include "window/AreaCodeUnit.h"
#include "window/qt/gif_picture.h"

namespace {

// The 16-bit little-endian number at offset at.
int Le16(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

}  // namespace

// The reader's allocation limit is lowered from Qt's 128 MB to 16 MB, so that a
// run spends its time in the decoder's paths rather than in filling images of a
// hundred megabytes; the refusal at the program's own limit (a GIF of 65535 x
// 65535) is tested in tests/gif_picture_test.cpp.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  QImageReader::setAllocationLimit(16);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool gif_signature = bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a";
  try {
    CheckGifSignature(bytes);
    const QImage image = DecodeGifPicture(bytes);
    Check(gif_signature, "only a file that begins like a GIF gives an image");
    Check(!image.isNull() && image.width() > 0 && image.height() > 0, "an image is not empty");
    // Bounded: the reader refuses what would pass its allocation limit.
    Check(image.sizeInBytes() <= qsizetype{QImageReader::allocationLimit()} << 20,
          "an image stays within the reader's allocation limit");
    // A GIF with a logical screen gives an image of the screen's size; one that
    // declares a zero width or height gets the extent of its first frame
    // instead, which can pass 65535 (fuzz/regressions/picture/).
    const int width = bytes.size() >= 10 ? Le16(bytes, 6) : 0;
    const int height = bytes.size() >= 10 ? Le16(bytes, 8) : 0;
    if (width > 0 && height > 0) {
      Check(image.size() == QSize(width, height), "an image has its logical screen's size");
    }
  } catch (const FileError& error) {
    const std::string_view text = error.what();
    if (!gif_signature) {
      Check(text == "Invalid GIF signature", "a file without the signature is an invalid GIF");
    } else {
      Check(!text.empty() && text != "Invalid GIF signature",
            "a GIF that cannot be decoded gives the reader's message");
    }
  }
  return 0;
}
