// The window against bad city pictures, names that could steer a picture's
// path, and every byte value typed into both fields: each case ends with the
// reaction the program promises (error box, no picture, message) and nothing
// else changing. Rows that the window's own tests already hold (a text file
// named .gif, a folder named like a picture, a GIF cut after its signature,
// names with "/", "\", "." or "..") are not repeated here.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QChar>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gif_fixtures.h"
#include "window_driver.h"

namespace {

using namespace std::literals;

// A GIF whose logical screen and only frame both declare 65535 x 65535 pixels
// (16 GiB as 32-bit pixels), with 16 pixels' worth of data.
constexpr std::string_view kHugeDeclared =
    "\x47\x49\x46\x38\x39\x61\xff\xff\xff\xff\x91\x00\x00\xff\x00\x00\x00\xff\x00\x00"
    "\x00\xff\xff\xff\xff\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x0a\x4c\x98\x30"
    "\x61\xc2\x84\x09\x13\x26\x05\x00\x3b"sv;

// Found by the picture fuzzer (fuzz/regressions/picture/): a logical screen of
// 0 x 6 and a frame whose left edge lies at 65280. With no screen width the
// reader makes the image as wide as the frame reaches, 76799 pixels.
constexpr std::string_view kZeroWidthScreen =
    "\x47\x49\x46\x38\x39\x61\x00\x00\x06\x00\x91\x00\x00\xff\x00\x00\x00\xff\x00\x00"
    "\x00\xff\xff\xff\xff\x2c\x00\xff\xff\xff\xff\x2c\x00\x00\x00\x00\x08\x00\x06\x00"
    "\x00\x02\x1c\x44\xa8\x11"sv;

// gif::kRed200x30 cut in the middle of its image data.
const std::string_view kCutInImageData = gif::kRed200x30.substr(0, 60);

class BadPictureTest : public WindowDriver {
 protected:
  void Ask(bool city, const QString& text) {
    Find<QLineEdit>(city ? "Edit1" : "Edit2")->setText(text);
    QTest::mouseClick(Find<QPushButton>(city ? "Button1" : "Button2"), Qt::LeftButton);
  }
  // Whether every one of a panel's result controls is shown (1), none is (0),
  // or some are (-1).
  int ResultShown(bool city) {
    int shown = 0, all = 0;
    for (const char* name : city ? std::vector<const char*>{"Label2", "Label3", "Label4", "Image1"}
                                 : std::vector<const char*>{"Label7", "Label9", "Image2"}) {
      ++all;
      shown += Find<QWidget>(name)->isVisible() ? 1 : 0;
    }
    return shown == all ? 1 : (shown == 0 ? 0 : -1);
  }
  // The size of the picture a panel's box holds; an invalid size for none.
  QSize Picture(bool city) {
    const QImage image = Find<QLabel>(city ? "Image1" : "Image2")->pixmap().toImage();
    return image.isNull() ? QSize() : image.size();
  }
};

constexpr std::string_view kDirectory =
    "Beijing -- 010 --- beijing\n"
    "Guangdong -- 0755 --- shenzhen\n";

struct PictureCase {
  const char* name;
  // Puts shenzhen's picture in place, in the program's folder.
  void (*make)(const ScratchFolder& program);
  // The error box's text, or "" for none; PATH stands for the picture's path.
  std::string error;
  // Without an error: the size of the picture shown, or an invalid size for none.
  QSize shown;
};

class BadPicture : public BadPictureTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BadPicture, ReactsOnBothPanels) {
  const PictureCase& row = GetParam();
  row.make(program_);
  Open(kDirectory);
  std::string expected = row.error;
  if (const auto at = expected.find("PATH"); at != std::string::npos) {
    expected.replace(at, 4, (program_.path() / "shenzhen.gif").string());
  }
  for (const bool city : {true, false}) {
    SCOPED_TRACE(city ? "city query" : "code query");
    boxes_.errors.clear();
    const int other_panel = ResultShown(!city);
    Ask(city, city ? "shenzhen" : "0755");
    if (expected.empty()) {
      EXPECT_TRUE(boxes_.errors.empty());
      EXPECT_EQ(ResultShown(city), 1);
      EXPECT_EQ(Picture(city), row.shown);
    } else {
      EXPECT_EQ(boxes_.errors, std::vector<QString>{QString::fromStdString(expected)});
      EXPECT_EQ(ResultShown(city), 0) << "the result stays hidden";
    }
    EXPECT_EQ(ResultShown(!city), other_panel) << "the other panel keeps what it had";
  }
  EXPECT_TRUE(boxes_.messages.empty());
  // The window carries on.
  Ask(true, "beijing");
  EXPECT_EQ(ResultShown(true), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, BadPicture,
    ::testing::Values(
        PictureCase{"zero_bytes",
                    [](const ScratchFolder& program) { program.Write("shenzhen.gif", ""); },
                    "Invalid GIF signature.",
                    {}},
        PictureCase{
            "huge_declared_size",
            [](const ScratchFolder& program) { program.Write("shenzhen.gif", kHugeDeclared); },
            "Unable to read image data.",
            {}},
        // The reader keeps what it decoded of a GIF whose data stops short.
        PictureCase{
            "cut_in_its_image_data",
            [](const ScratchFolder& program) { program.Write("shenzhen.gif", kCutInImageData); },
            "",
            {200, 30}},
        PictureCase{
            "zero_width_screen",
            [](const ScratchFolder& program) { program.Write("shenzhen.gif", kZeroWidthScreen); },
            "",
            {76799, 6}},
        PictureCase{"dangling_symbolic_link",
                    [](const ScratchFolder& program) {
                      std::filesystem::create_symlink(program.path() / "gone.gif",
                                                      program.path() / "shenzhen.gif");
                    },
                    "", QSize()},
        PictureCase{"symbolic_link_to_a_picture",
                    [](const ScratchFolder& program) {
                      program.Write("real.gif", gif::kGreen20x10);
                      std::filesystem::create_symlink("real.gif", program.path() / "shenzhen.gif");
                    },
                    "",
                    {20, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs a user without root rights: tests/run_as_user.sh runs it as one.
TEST_F(BadPictureTest, PictureWithoutReadPermissionEndsTheQueryWithTheErrorBox) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file; tests/run_as_user.sh runs this";
  const std::string path = program_.Write("shenzhen.gif", gif::kGreen20x10);
  std::filesystem::permissions(path, std::filesystem::perms::none);
  Open(kDirectory);
  for (const bool city : {true, false}) {
    SCOPED_TRACE(city ? "city query" : "code query");
    boxes_.errors.clear();
    Ask(city, city ? "shenzhen" : "755");
    EXPECT_EQ(boxes_.errors, std::vector<QString>{QString::fromStdString(
                                 "Cannot open file \"" + path + "\". Permission denied.")});
    EXPECT_EQ(ResultShown(city), 0);
  }
}

// Names from the directory that stay inside the picture folders get their
// picture; one with a NUL byte, which would end the path early and open
// another file, gets none.
TEST_F(BadPictureTest, NamesAreFileNamesInsideTheFoldersOrGetNoPicture) {
  program_.Write(".hidden.gif", gif::kGreen20x10);
  program_.Write("a..b.gif", gif::kGreen20x10);
  program_.Write("-dash.gif", gif::kGreen20x10);
  program_.Write("bei", gif::kRed200x30);  // where "bei\0jing.gif" would end
  program_.Write("bei.gif", gif::kRed200x30);
  Open(
      "A -- 0801 --- .hidden\n"
      "B -- 0802 --- a..b\n"
      "C -- 0803 --- -dash\n"
      "D -- 0804 --- bei\0jing\n"s);
  const struct {
    const char* code;
    QSize shown;
  } rows[] = {{"801", {20, 10}}, {"802", {20, 10}}, {"803", {20, 10}}, {"804", QSize()}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    Ask(false, QString::fromLatin1(row.code));
    EXPECT_EQ(ResultShown(false), 1);
    EXPECT_EQ(Picture(false), row.shown);
  }
  EXPECT_TRUE(boxes_.errors.empty());
}

// Every character U+0001 to U+00FF typed alone into each field. Letters a-z and
// A-Z query the city name, digits the area code; anything else (and "0" alone)
// brings the field's message, leaves the panel as it was and changes nothing
// else. Characters above U+007F reach the core as two UTF-8 bytes, neither of
// them a letter or a digit.
TEST_F(BadPictureTest, EveryCharacterUpToFFTypedIntoBothFields) {
  Open(
      "Beijing -- 010 --- beijing\n"
      "Xinjiang -- 0991 --- wulumuqi\n"
      "Hebei -- 0311 --- shijiazhuang\n"
      "Yunnan -- 0871 --- kunming\n"
      "Guangdong -- 0756 --- zhuhai\n");
  // A result on each panel first, so a change to it would show.
  Ask(true, "beijing");
  Ask(false, "010");
  const QString city_sentence = Find<QLabel>("Label2")->text();
  const QString code_sentence = Find<QLabel>("Label7")->text();
  ASSERT_EQ(ResultShown(true), 1);
  ASSERT_EQ(ResultShown(false), 1);

  for (int value = 1; value <= 0xff; ++value) {
    const QChar typed(value);
    SCOPED_TRACE("U+" + std::to_string(value));
    const bool letter = (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z');
    const bool digit = value >= '1' && value <= '9';  // "0" alone is no area code

    boxes_.messages.clear();
    Ask(true, QString(typed));
    if (letter) {
      EXPECT_TRUE(boxes_.messages.empty());
    } else {
      EXPECT_EQ(boxes_.messages, std::vector<QString>{"Please enter the city name!"});
      EXPECT_EQ(ResultShown(true), 1);
      EXPECT_EQ(Find<QLabel>("Label2")->text(), city_sentence);
    }
    Ask(true, "beijing");  // back to the known result

    boxes_.messages.clear();
    Ask(false, QString(typed));
    if (digit) {
      EXPECT_TRUE(boxes_.messages.empty());
    } else {
      EXPECT_EQ(boxes_.messages, std::vector<QString>{"Please enter an area code!"});
      EXPECT_EQ(ResultShown(false), 1);
      EXPECT_EQ(Find<QLabel>("Label7")->text(), code_sentence);
    }
    Ask(false, "010");
  }
  EXPECT_TRUE(boxes_.errors.empty());
}

}  // namespace
