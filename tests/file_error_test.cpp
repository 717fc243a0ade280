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
  };
  for (const auto& c : cases) EXPECT_EQ(WithFullStop(c.text), c.shown) << c.text;
}

TEST(FileError, SystemMessageLosesTrailingBlanksBreaksAndStops) {
  EXPECT_STREQ(CannotOpenFile("/x", "Access is denied. \r\n").what(),
               "Cannot open file \"/x\". Access is denied");
}

}  // namespace
