// The error the program raises for a file, and the error box's full stop.

#include "directory/file_error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileError, FullStopIsAddedOnlyAfterBytesAboveTheStop) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"", ""},
      {"No such file", "No such file."},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"(x)", "(x)"},
      {"gap ", "gap "},
      {"a-", "a-"},
      {"a/", "a/."},
      {"\xe4\xb8\xad", "\xe4\xb8\xad."},
      {"找不到文件。", "找不到文件。"},
      {"。", "。"},
      {"\x80\x82", "\x80\x82."},  // the full stop's last bytes alone
  };
  for (const auto& c : cases) EXPECT_EQ(WithFullStop(c.text), c.shown) << c.text;
}

TEST(FileError, SystemMessageLosesTrailingBlanksBreaksAndStops) {
  EXPECT_STREQ(CannotOpenFile("/x", "Access is denied. \r\n").what(),
               "Cannot open file \"/x\". Access is denied");
  // A Chinese system's message keeps its own full stop, and gets no second.
  const FileError chinese = CannotOpenFile("C:\\区号\\areacode.txt", "找不到文件。\r\n");
  EXPECT_STREQ(chinese.what(), "Cannot open file \"C:\\区号\\areacode.txt\". 找不到文件。");
  EXPECT_EQ(WithFullStop(chinese.what()), chinese.what());
}

}  // namespace
