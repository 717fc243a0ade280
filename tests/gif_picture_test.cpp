// Decoding a city picture: the first frame at the GIF's own size, transparency
// kept, and the reader's own message when it cannot decode the bytes.

#include "window/qt/gif_picture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <string>
#include <string_view>

#include "directory/file_error.h"
#include "tests/gif_fixtures.h"

namespace {

struct GoodPicture {
  const char* name;
  std::string_view bytes;
  QSize size;
  QPoint probe;   // a pixel whose colour is checked
  QColor colour;  // invalid: the size alone is the point
};

class GifPictureDecodes : public ::testing::TestWithParam<GoodPicture> {};

TEST_P(GifPictureDecodes, TheFirstFrameAtItsOwnSize) {
  const GoodPicture& picture = GetParam();
  const QImage image = DecodeGifPicture(picture.bytes);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), picture.size);
  if (picture.colour.isValid()) {
    EXPECT_EQ(image.pixelColor(picture.probe), picture.colour);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GifPictureDecodes,
    ::testing::Values(
        GoodPicture{"larger_than_the_box", gif::kRed200x30, {200, 30}, {199, 29}, Qt::red},
        GoodPicture{"gif87a", gif::kGrey87a4x4, {4, 4}, {0, 0}, QColor(126, 126, 126)},
        GoodPicture{
            "transparent_half", gif::kHalfTransparent8x4, {8, 4}, {1, 1}, QColor(0, 0, 0, 0)},
        GoodPicture{"opaque_half", gif::kHalfTransparent8x4, {8, 4}, {6, 2}, Qt::blue},
        // The reader keeps what it decoded of a GIF whose data stops short.
        GoodPicture{"cut_image_data", gif::kCutInImageData, {200, 30}, {0, 0}, Qt::red},
        // Found by the picture fuzzer (fuzz/regressions/picture/): with no
        // screen width the reader makes the image as wide as the frame reaches.
        GoodPicture{"zero_width_screen", gif::kZeroWidthScreen, {76799, 6}, {0, 0}, QColor()},
        GoodPicture{"animation", gif::kAnimatedRedThenGreen, {4, 4}, {0, 0}, Qt::red}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GifPicture, TransparencyGivesAnImageWithAlpha) {
  EXPECT_TRUE(DecodeGifPicture(gif::kHalfTransparent8x4).hasAlphaChannel());
}

struct BadPicture {
  const char* name;
  std::string_view bytes;
  const char* message;  // the reader's
};

class GifPictureFails : public ::testing::TestWithParam<BadPicture> {};

TEST_P(GifPictureFails, WithTheReadersMessage) {
  const BadPicture& picture = GetParam();
  try {
    DecodeGifPicture(picture.bytes);
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_STREQ(error.what(), picture.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GifPictureFails,
    ::testing::Values(
        BadPicture{"huge_declared_size", gif::kHugeDeclared, "Unable to read image data"},
        BadPicture{"cut_after_signature", gif::kCutAfterSignature, "Unable to read image data"},
        // Never the case in the window, which checks the
        // signature first: the bytes are still read as a GIF.
        BadPicture{"no_gif_at_all", "Beijing -- 010 --- beijing\n", "Unable to read image data"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
