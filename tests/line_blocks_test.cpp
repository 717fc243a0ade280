// A file read a block of whole lines at a time, as a single query reads it:
// the blocks hold the file's text, each one whole lines, whatever their size.

#include "directory/line_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_files.h"

namespace {

using namespace std::string_literals;

TEST(LineBlocks, HoldTheTextAsWholeLinesAfterAByteOrderMark) {
  const std::string long_line(100, 'x');
  const struct {
    const char* name;
    std::string bytes, text;
  } cases[] = {
      {"empty", "", ""},
      {"lines", "a -- 010 --- b\nc\r\nd\re", "a -- 010 --- b\nc\r\nd\re"},
      {"a line longer than a block", "a\n" + long_line + "\nb", "a\n" + long_line + "\nb"},
      {"a UTF-8 byte-order mark",
       "\xEF\xBB\xBF"
       "a\nb\n",
       "a\nb\n"},
      {"a mark alone", "\xEF\xBB\xBF", ""},
      {"UTF-16 little-endian",
       "\xFF\xFE"
       "a\0\n\0\x17\x53\r\0\n\0"s,
       "a\n北\r\n"},
      {"UTF-16 big-endian, an odd byte at the end", "\xFE\xFF\0a\0\nb"s, "a\n\xEF\xBF\xBD"},
      {"bytes in no encoding stand", "\xB1\xB1\n\xFF", "\xB1\xB1\n\xFF"},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    for (const std::size_t block : {4, 5, 16, 1000}) {
      SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
      LineBlocks blocks(folder.Write("areacode.txt", c.bytes), block);
      std::string text;
      for (std::string_view lines = blocks.Next(); !lines.empty(); lines = blocks.Next()) {
        EXPECT_TRUE(text.empty() || text.back() == '\n' || text.back() == '\r')
            << "a block begins a line";
        text.append(lines);
      }
      EXPECT_EQ(text, c.text);
      EXPECT_TRUE(blocks.Next().empty()) << "and stays at the end";
    }
  }
}

TEST(LineBlocks, AFileThatCannotBeOpenedThrowsTheErrorOfTheBox) {
  ScratchFolder folder;
  const std::string missing = (folder.path() / "missing.txt").string();
  try {
    LineBlocks blocks(missing);
    ADD_FAILURE() << "opened";
  } catch (const FileError& error) {
    EXPECT_EQ(WithFullStop(error.what()), MissingFileError(missing));
  }
}

}  // namespace
