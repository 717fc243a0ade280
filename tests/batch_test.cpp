// The batch's line reader and its run: lines split at LF whatever the blocks
// the input arrives in, bounded memory for lines of any length, and each
// answer written before the reader waits for more input.

#include "cli/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cli/lookup.h"
#include "cli/text_io.h"
#include "directory/directory.h"

namespace {

using namespace std::string_literals;

// Each line as read, with "+" after a line that was too long.
std::vector<std::string> ReadLines(const std::string& input, std::size_t longest,
                                   std::size_t block) {
  StringInput in(input);
  LineReader reader(in, {}, longest, block);
  std::vector<std::string> lines;
  while (reader.Next()) {
    EXPECT_EQ(reader.number(), lines.size() + 1);
    EXPECT_LE(reader.line().size(), longest);
    lines.push_back(std::string(reader.line()) + (reader.too_long() ? "+" : ""));
  }
  EXPECT_FALSE(reader.Next());  // and stays at the end
  return lines;
}

TEST(LineReader, SplitsLinesTheSameWhateverTheBlockSize) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
  };
  // Lines of up to 8 bytes are read whole.
  const Case cases[] = {
      {"nothing", "", {}},
      {"one LF", "\n", {""}},
      {"no final LF", "ab\ncd", {"ab", "cd"}},
      {"final LF", "ab\ncd\n", {"ab", "cd"}},
      {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
      {"CR at the very end", "ab\r", {"ab"}},
      {"lone CR stays", "a\rb\n", {"a\rb"}},
      {"two CRs: one goes", "ab\r\r\n", {"ab\r"}},
      {"empty lines", "\n\r\n\n", {"", "", ""}},
      {"NUL", "a\0b\n\0\n"s, {"a\0b"s, "\0"s}},
      {"eight bytes", "12345678\n", {"12345678"}},
      {"eight bytes and CR LF", "12345678\r\n", {"12345678"}},
      {"eight bytes and CR at the end", "12345678\r", {"12345678"}},
      {"nine bytes", "123456789\nab\n", {"12345678+", "ab"}},
      {"nine bytes, CR LF", "123456789\r\nab", {"12345678+", "ab"}},
      {"nine bytes at the end", "123456789", {"12345678+"}},
      {"a long line", std::string(1000, 'x') + "\nab\n", {"xxxxxxxx+", "ab"}},
      {"a long line at the end", "ab\n" + std::string(1000, 'x'), {"ab", "xxxxxxxx+"}},
      {"long lines one after another",
       std::string(20, 'x') + "\n" + std::string(30, 'y') + "\n",
       {"xxxxxxxx+", "yyyyyyyy+"}},
  };
  for (const auto& c : cases) {
    for (const std::size_t block : {1, 2, 3, 7, 9, 10, 64, 65536}) {
      SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
      EXPECT_EQ(ReadLines(c.input, 8, block), c.lines);
    }
  }
}

// An input that hands out one piece per read, saying nothing about what is
// to come, as a pipe fed by another program does; it notes what the batch had
// written each time it was asked for more.
class TrickleInput : public ByteInput {
 public:
  TrickleInput(std::vector<std::string> pieces, const StringOutput& out)
      : pieces_(std::move(pieces)), out_(out) {}
  std::vector<std::string> written_before_read;

  std::size_t Read(char* buffer, std::size_t size) override {
    written_before_read.push_back(out_.text);
    if (next_ == pieces_.size()) return 0;
    const std::string& piece = pieces_[next_++];
    EXPECT_LE(piece.size(), size);
    piece.copy(buffer, size);
    return std::min(piece.size(), size);
  }

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  const StringOutput& out_;
};

TEST(RunBatch, WritesEachAnswerBeforeItWaitsForTheNextLine) {
  Directory directory;
  directory.Assign("Beijing -- 010 --- beijing\nGuangdong -- 0755 --- shenzhen\n");
  StringOutput out, err;
  TrickleInput in({"beijing\n", "shen", "zhen\nnowhere\n"}, out);
  Searcher searcher(directory);
  EXPECT_EQ(RunBatch(QueryKind::kCity, false, OutputFormat::kTsv, searcher, in, out, err), 1);
  const std::vector<std::string> expected = {
      "",
      "beijing\t10\tBeijing\tBeijing\n",
      "beijing\t10\tBeijing\tBeijing\n",  // half a line: nothing more to answer
      "beijing\t10\tBeijing\tBeijing\nshenzhen\t755\tShenzhen\tGuangdong\nnowhere\t\n",
  };
  EXPECT_EQ(in.written_before_read, expected);
  EXPECT_EQ(out.text, expected.back());
  EXPECT_EQ(err.text, "");
}

TEST(RunBatch, ReportsAnOutputThatCannotBeWritten) {
  Directory directory;
  directory.Assign("Beijing -- 010 --- beijing\n");
  StringInput in("beijing\nbeijing\n");
  StringOutput out, err;
  out.fails = true;
  Searcher searcher(directory);
  EXPECT_EQ(RunBatch(QueryKind::kCity, false, OutputFormat::kTsv, searcher, in, out, err),
            kExitCannotWrite);
  EXPECT_EQ(err.text, "Cannot write the answers.\n");
}

}  // namespace
