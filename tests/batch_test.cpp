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

// Each line of input as read with code_page, from pieces of piece bytes.
std::vector<std::string> ReadLinesIn(const std::string& input, InputCodePage code_page,
                                     std::size_t piece = std::string::npos) {
  StringInput in(input, piece);
  LineReader reader(in, {}, LineReader::kLongestLine, LineReader::kReadBlock, code_page);
  std::vector<std::string> lines;
  while (reader.Next()) lines.emplace_back(reader.line());
  return lines;
}

// The encoding of the whole input is decided from its first block; a line
// not valid in it is read in the other. GBK's bytes of 眉山 and 太原 are
// well-formed UTF-8 of two-byte letters ("üɽ", "̫ԭ"), which only the
// whole input tells from UTF-8.
TEST(LineReader, ReadsTheWholeInputInTheEncodingOfItsFirstBlock) {
  const std::string meishan = "\xC3\xBC\xC9\xBD", taiyuan = "\xCC\xAB\xD4\xAD";
  const std::string beijing = "\xB1\xB1\xBE\xA9", beijing_utf8 = "北京";  // GBK is no UTF-8
  std::string ascii_block;
  while (ascii_block.size() <= LineReader::kDecidingBlock) ascii_block += "beijing\n";
  const struct {
    const char* name;
    std::string input;
    std::vector<std::string> chinese;  // read with GBK (GB18030) as the code page
    std::vector<std::string> none;     // read with none, as on Linux
  } cases[] = {
      {"GBK that passes for UTF-8",
       meishan + "\n" + taiyuan + "\r\n",
       {"眉山", "太原"},
       {meishan, taiyuan}},
      {"the same after ASCII",
       "10\nbeijing\n" + meishan + "\n",
       {"10", "beijing", "眉山"},
       {"10", "beijing", meishan}},
      {"GBK that is no UTF-8 first",
       beijing + "\n" + meishan + "\n",
       {"北京", "眉山"},
       {beijing, meishan}},
      {"pinyin with tone marks stays UTF-8",
       "L\u01DAli\u00E1ng\n\u00DCr\u00FCmqi\n",
       {"L\u01DAli\u00E1ng", "\u00DCr\u00FCmqi"},
       {"L\u01DAli\u00E1ng", "\u00DCr\u00FCmqi"}},
      // The block that decides begins with the first line above ASCII.
      {"after 64 KiB of ASCII",
       ascii_block + meishan + "\n" + beijing,
       {"眉山", "北京"},
       {meishan, beijing}},
      // After the block, a line not valid in the encoding decided is read in
      // the other; one valid in both is read in the one decided.
      {"UTF-8 with a later line in GBK",
       "北京\n" + ascii_block + beijing + "\n" + meishan,
       {beijing_utf8, meishan},
       {beijing, meishan}},
      // 北 in UTF-8, E5 8C 97, ends in half a GBK character (Windows' code
      // page 936 reads 一's E4 B8 80 as 涓€).
      {"GBK with a later line in UTF-8",
       meishan + "\n" + ascii_block + "北\n" + meishan,
       {"北", "眉山"},
       {"北", meishan}},
      {"a UTF-8 mark decides", "\xEF\xBB\xBF" + meishan + "\n", {meishan}, {meishan}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lines after the first block are of no interest, bar the last two.
    const auto last_lines = [](std::vector<std::string> lines) {
      if (lines.size() > 3) lines.erase(lines.begin(), lines.end() - 2);
      return lines;
    };
    EXPECT_EQ(last_lines(ReadLinesIn(c.input, InputCodePage::Gb18030())), c.chinese);
    EXPECT_EQ(last_lines(ReadLinesIn(c.input, InputCodePage{})), c.none);
    // From a pipe that gives a byte at a time, the first line decides.
    if (c.input.size() < 100) {
      EXPECT_EQ(ReadLinesIn(c.input, InputCodePage::Gb18030(), 1), c.chinese);
    }
  }
}

// Text typed at a console is UTF-8 whatever its bytes look like: two-byte
// letters typed alone stay letters.
TEST(LineReader, TakesAnInputThatIsUtf8AsItIs) {
  class TypedInput : public StringInput {
   public:
    using StringInput::StringInput;
    bool IsUtf8() const override { return true; }
  } in("\xC3\xBC\xC9\xBD\n");
  LineReader reader(in, {}, LineReader::kLongestLine, LineReader::kReadBlock,
                    InputCodePage::Gb18030());
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.line(), "\xC3\xBC\xC9\xBD");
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
