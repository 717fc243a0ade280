// Reading a city picture: the first frame at the GIF's own size, transparency
// kept, and the exact text of every way it can fail.

#include "window/qt/gif_picture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

#include "directory/file_error.h"
#include "tests/gif_fixtures.h"
#include "tests/test_files.h"

namespace {

struct GoodPicture {
  const char* name;
  std::string_view bytes;
  QSize size;
  QPoint probe;   // a pixel whose colour is checked
  QColor colour;  // invalid: the size alone is the point
};

class GifPictureReads : public ::testing::TestWithParam<GoodPicture> {};

TEST_P(GifPictureReads, GivesFirstFrameAtItsOwnSize) {
  const GoodPicture& picture = GetParam();
  ScratchFolder folder;
  const QImage image = LoadGifPicture(folder.Write("city.gif", picture.bytes));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), picture.size);
  if (picture.colour.isValid()) {
    EXPECT_EQ(image.pixelColor(picture.probe), picture.colour);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GifPictureReads,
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
  ScratchFolder folder;
  const QImage image = LoadGifPicture(folder.Write("city.gif", gif::kHalfTransparent8x4));
  EXPECT_TRUE(image.hasAlphaChannel());
}

struct BadPicture {
  const char* name;
  // Makes the file in folder and gives its path.
  std::string (*make)(const ScratchFolder& folder);
  // The error's text; "PATH" stands for the file's path.
  std::string message;
};

class GifPictureFails : public ::testing::TestWithParam<BadPicture> {};

TEST_P(GifPictureFails, WithItsMessage) {
  const BadPicture& picture = GetParam();
  ScratchFolder folder;
  const std::string path = picture.make(folder);
  const std::string expected = ReplacePath(picture.message, path);
  try {
    LoadGifPicture(path);
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GifPictureFails,
    ::testing::Values(BadPicture{"missing",
                                 [](const ScratchFolder& folder) {
                                   return (folder.path() / "city.gif").string();
                                 },
                                 "Cannot open file \"PATH\". No such file or directory"},
                      BadPicture{"folder",
                                 [](const ScratchFolder& folder) {
                                   std::filesystem::create_directory(folder.path() / "city.gif");
                                   return (folder.path() / "city.gif").string();
                                 },
                                 "Cannot open file \"PATH\". Is a directory"},
                      BadPicture{"huge_declared_size",
                                 [](const ScratchFolder& folder) {
                                   return folder.Write("city.gif", gif::kHugeDeclared);
                                 },
                                 "Unable to read image data"},
                      BadPicture{
                          "empty",
                          [](const ScratchFolder& folder) { return folder.Write("city.gif", ""); },
                          "Invalid GIF signature"},
                      BadPicture{"text",
                                 [](const ScratchFolder& folder) {
                                   return folder.Write("city.gif", "Beijing -- 010 --- beijing\n");
                                 },
                                 "Invalid GIF signature"},
                      BadPicture{"wrong_version",
                                 [](const ScratchFolder& folder) {
                                   return folder.Write("city.gif", gif::kWrongVersion);
                                 },
                                 "Invalid GIF signature"},
                      BadPicture{"png_named_gif",
                                 [](const ScratchFolder& folder) {
                                   const std::string path = (folder.path() / "city.gif").string();
                                   QImage image(4, 4, QImage::Format_RGB32);
                                   image.fill(Qt::red);
                                   image.save(QString::fromStdString(path), "PNG");
                                   return path;
                                 },
                                 "Invalid GIF signature"},
                      BadPicture{"cut_after_signature",
                                 [](const ScratchFolder& folder) {
                                   return folder.Write("city.gif", gif::kCutAfterSignature);
                                 },
                                 "Unable to read image data"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
