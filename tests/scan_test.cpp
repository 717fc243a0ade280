// Every scan: the one that searches the bytes for the key (ScanBytes) against
// the one that parses every line (ScanLineByLine), the same entry, or
// NotFound, for every directory and key; and every match in file order
// (ForEachMatch), whose first is what both find. The hand-made lines are each
// placed at every offset within the 64-byte blocks the search reads; the
// random directories come from a fixed seed.

#include "directory/scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "directory/byte_block.h"
#include "directory/directory.h"
#include "directory/line_blocks.h"
#include "tests/test_files.h"

namespace {

using namespace std::string_literals;

// The text with every byte outside printable ASCII written as \xNN.
std::string Escaped(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      shown.push_back(c);
    } else {
      shown += "\\x";
      shown.push_back(kHex[byte >> 4]);
      shown.push_back(kHex[byte & 15]);
    }
  }
  return shown;
}

const char* FieldName(ScanField field) { return field == ScanField::kName ? "name" : "code"; }

// Every kind of byte block that this processor runs: the search over the
// bytes is held to the same outcome with each.
std::vector<ByteBlocks> RunnableBlocks() {
  std::vector<ByteBlocks> runnable;
  for (const ByteBlocks blocks :
       {ByteBlocks::kPortable, ByteBlocks::kSse2, ByteBlocks::kAvx2, ByteBlocks::kAvx512}) {
    if (CanRun(blocks)) runnable.push_back(blocks);
  }
  return runnable;
}

const char* BlocksName(ByteBlocks blocks) {
  switch (blocks) {
    case ByteBlocks::kPortable:
      return "portable";
    case ByteBlocks::kSse2:
      return "SSE2";
    case ByteBlocks::kAvx2:
      return "AVX2";
    case ByteBlocks::kAvx512:
      return "AVX-512";
  }
  return "?";
}

// Both scans over directory, the one over the bytes with each kind of block;
// they must agree on the kind and on the entry, down to the bytes of the line
// it views. Gives the outcome.
QueryOutcome BothScans(const Directory& directory, ScanField field, const std::string& key) {
  static const std::vector<ByteBlocks> runnable = RunnableBlocks();
  const QueryOutcome reference = ScanLineByLine(directory, field, key, BetweenLines());
  const auto where = [](std::string_view view) { return static_cast<const void*>(view.data()); };
  for (const ByteBlocks blocks : runnable) {
    SCOPED_TRACE(BlocksName(blocks));
    const QueryOutcome fast = ScanBytes(directory.Text(), field, key, blocks);
    EXPECT_EQ(fast.kind, reference.kind) << FieldName(field) << " key \"" << Escaped(key)
                                         << "\" in \"" << Escaped(directory.Text()) << '"';
    if (fast.kind == QueryOutcome::Found && reference.kind == QueryOutcome::Found) {
      EXPECT_EQ(where(fast.entry.Name), where(reference.entry.Name))
          << FieldName(field) << " key \"" << Escaped(key) << "\" found \""
          << Escaped(fast.entry.Name) << "\", not \"" << Escaped(reference.entry.Name) << '"';
      EXPECT_EQ(fast.entry.Name.size(), reference.entry.Name.size());
      EXPECT_EQ(where(fast.entry.Code), where(reference.entry.Code));
      EXPECT_EQ(fast.entry.Code.size(), reference.entry.Code.size());
      EXPECT_EQ(where(fast.line), where(reference.line))
          << "the line begins where the entry's does";
      EXPECT_EQ(fast.line.size(), reference.line.size());
    }
  }
  // And the one the queries run, with the widest blocks.
  EXPECT_EQ(ScanBytes(directory, field, key).kind, reference.kind);
  return reference;
}

struct TrickyCase {
  const char* name;
  ScanField field;
  std::string text, key;
  std::string code, city;  // the entry found; city "-" for NotFound
};

const ScanField kName = ScanField::kName;
const ScanField kCode = ScanField::kCode;

const TrickyCase kTrickyCases[] = {
    // Where the key stands in a line.
    {"key in the label only", kName, "Beijing -- 010 --- shanghai\n", "beijing", "", "-"},
    {"key in the label and the name", kName, "Beijing -- 010 --- beijing\n", "beijing", "10",
     "beijing"},
    {"key in the code only", kName, "x -- 0abc --- shanghai\n", "abc", "", "-"},
    {"key after a second separator B", kName, "x -- 010 --- a --- beijing\n", "beijing", "10",
     "a --- beijing"},
    {"key holding separator B", kName, "x -- 010 --- a --- b\n", "a --- b", "10", "a --- b"},
    {"key reaching back over separator B", kName, "x -- 010 --- a\n", " --- a", "", "-"},
    {"separator B before A", kName, "x --- beijing -- 0755\n", "beijing", "755", "beijing -- 0755"},
    {"separator A inside the name", kName, "x -- 010 --- bei -- jing\n", "jing", "10",
     "bei -- jing"},
    {"separator A splitting the key", kName, "x -- 010 --- bei -- jing\n", "beijing", "", "-"},
    {"key in the name of a line without separator A, then an entry", kName,
     "x --- beijing\ny -- 020 --- beijingnan\n", "beijing", "20", "beijingnan"},
    {"key in the name of a line without separator A only", kName, "x --- beijing\n", "beijing", "",
     "-"},
    {"separator split by a line break", kName, "x -- 010 --\n- beijing\n", "beijing", "", "-"},
    {"first match in file order wins", kName, "a -- 010 --- beijing\nb -- 020 --- beijing\n", "bei",
     "10", "beijing"},
    {"key at the very end of the text", kName, "x -- 010 --- abc", "c", "10", "abc"},
    // Case, spaces and odd bytes.
    {"name in upper case", kName, "x -- 010 --- BEIJING\n", "beijing", "10", "BEIJING"},
    {"upper case from Z", kName, "x -- 0756 --- ZHUHAI\n", "zhuhai", "756", "ZHUHAI"},
    {"upper case from A", kName, "x -- 0556 --- ANQING\n", "anqing", "556", "ANQING"},
    {"name in mixed case", kName, "x -- 010 --- BeiJing", "eij", "10", "BeiJing"},
    {"upper-case key never matches", kName, "x -- 010 --- BEIJING\n", "BEIJING", "", "-"},
    {"apostrophe", kName, "x -- 029 --- Xi'An\n", "xi'an", "29", "Xi'An"},
    {"bit 5 is not case outside A-Z", kName, "x -- 010 --- @[\n", "`{", "", "-"},
    {"bytes with bit 5 clear", kName, "x -- 010 --- `@[\n", "@[", "10", "`@["},
    {"key into trailing spaces", kName, "x -- 010 --- bei   \n", "bei ", "", "-"},
    {"key from leading spaces", kName, "x -- 010 ---    bei\n", " bei", "", "-"},
    {"name of spaces", kName, "x -- 010 ---    \ny -- 020 --- z\n", " ", "", "-"},
    {"name of spaces then a name", kName, "x -- 010 ---    \ny -- 020 --- z\n", "z", "20", "z"},
    {"NUL and high bytes in the name", kName, "a\0 -- 010 --- bei\0jing\xff\n"s, "jing\xff", "10",
     "bei\0jing\xff"s},
    {"NUL as the key", kName, "a\0 -- 010 --- x\nb -- 020 --- y\0\n"s, "\0"s, "20", "y\0"s},
    {"key longer than every name", kName, "x -- 010 --- ab\n", "abc", "", "-"},
    // Line breaks.
    {"key across LF", kName, "x -- 010 --- bei\njing -- 020 --- y\n", "beijing", "", "-"},
    {"key across CR LF", kName, "x -- 010 --- bei\r\njing -- 020 --- y\r\n", "beijing", "", "-"},
    {"key across a lone CR", kName, "x -- 010 --- bei\rjing -- 020 --- y\r", "beijing", "", "-"},
    {"key holding a line break", kName, "x -- 010 --- a\nb\n", "a\nb", "", "-"},
    {"lone CR breaks", kName, "a -- 010 --- beijing\rb -- 020 --- shanghai\r", "shanghai", "20",
     "shanghai"},
    {"CR LF breaks", kName, "a -- 010 --- beijing\r\nb -- 020 --- shanghai\r\n", "shanghai", "20",
     "shanghai"},
    {"mixed breaks, none at the end", kName, "\r\na -- 010 --- x\n\r\rb -- 020 --- shanghai",
     "shanghai", "20", "shanghai"},
    {"LF CR is two breaks", kName, "a -- 010 --- x\n\rb -- 020 --- y", "y", "20", "y"},
    {"a CR after the line's LF is the next line's", kName,
     "a -- 010 --- beijing" + std::string(80, 'q') + "\nb -- 020 --- y\r\n", "beijing", "10",
     "beijing" + std::string(80, 'q')},
    {"a match two blocks after its line's start", kName,
     "a -- 010 --- " + std::string(150, 'q') + "beijing\n", "beijing", "10",
     std::string(150, 'q') + "beijing"},
    {"a match after lines of a block without one", kName,
     "a -- 010 --- xxxx\nb -- 010 --- xxxx\nc -- 010 --- xxxx\nd -- 010 --- xxxx\n"
     "e -- 020 --- beijing\n",
     "beijing", "20", "beijing"},
    // Places that the blocks pass and the line rules out: three hyphens
    // before the key in a label, and a key in every label.
    {"three hyphens in the label before the key", kName, "a---beijing -- 010 --- x\n", "beijing",
     "", "-"},
    {"three hyphens in the label, the key in the label and the name", kName,
     "a---bei -- 010 --- beijing\n", "bei", "10", "beijing"},
    {"three hyphens and the key in a label, the match on the next line", kName,
     "a---bei -- 010 --- x\nb -- 020 --- bei\n", "bei", "20", "bei"},
    {"hyphens in the label, not three together", kName, "a-- -bei -- 010 --- x\n", "bei", "", "-"},
    {"the key in every label, in the last name only", kName,
     "City -- 010 --- aaa\r\nCity -- 011 --- aab\r\nCity -- 012 --- aac\r\n"
     "City -- 013 --- aad\r\nCity -- 020 --- xcity\r\n",
     "city", "20", "xcity"},
    {"a one-byte key in every label, in a later name", kName, "b -- 010 --- x\nb -- 020 --- ab\n",
     "b", "20", "ab"},
    {"the key in the label of lone-CR lines, then in a name", kName,
     "beijing -- 010 --- x\rbeijing -- 020 --- beijing\r", "beijing", "20", "beijing"},
    // Lines longer than a block, whose first blocks hold no byte of the key.
    {"a label longer than a block before the match", kName,
     std::string(100, 'q') + " -- 010 --- beijing\n", "beijing", "10", "beijing"},
    {"a name region begun two blocks before the key, three hyphens in the label", kName,
     "a---" + std::string(100, 'q') + " -- 010 --- " + std::string(100, 'q') + "beijing\n",
     "beijing", "10", std::string(100, 'q') + "beijing"},
    {"the key far into a label after three hyphens, then in a name", kName,
     "a---" + std::string(150, 'q') + "beijing -- 010 --- x\ny -- 020 --- beijing\n", "beijing",
     "20", "beijing"},
    // The code field.
    {"code key in every label, in a later code", kCode, "755 -- 010 --- a\n755 -- 0755 --- b\n",
     "755", "755", "b"},
    {"code with trunk digit", kCode, "x -- 0755 --- a\n", "755", "755", "a"},
    {"part of a code", kCode, "x -- 0755 --- a\n", "55", "755", "a"},
    {"the code's third byte", kCode, "x -- 0123 --- a\n", "3", "123", "a"},
    {"trunk digit is not the code", kCode, "x -- 0755 --- a\n", "07", "", "-"},
    {"four bytes never match", kCode, "x -- 0755 --- a\n", "0755", "", "-"},
    {"fourth byte after the trunk digit", kCode, "x -- 07551 --- a\n", "551", "", "-"},
    {"code key in the label only", kCode, "010 -- 020 --- a\n", "10", "", "-"},
    {"code key in the label and the code", kCode, "020 -- 020 --- a\n", "20", "20", "a"},
    {"code key in the name only", kCode, "x -- 020 --- 10\n", "10", "", "-"},
    {"code field running into separator B", kCode, "x -- 01 --- b\n", "1 -", "1 -", "b"},
    {"hyphens as the code", kCode, "x -- 0 --- b\n", "-", "--", "b"},
    {"only the first separator A counts", kCode, "a -- 0xy -- 0755 --- n\n", "755", "", "-"},
    {"first separator A's code", kCode, "a -- 0xy -- 0755 --- n\n", "xy", "xy", "n"},
    {"code after separator B", kCode, "x --- n -- 0755\n", "755", "755", "n -- 0755"},
    {"line ends right after separator A", kCode, "x --- b -- 0\n", "0", "", "-"},
    {"letters in a code fold", kCode, "x -- 0AB1 --- n\n", "ab", "AB1", "n"},
    {"upper-case code key never matches", kCode, "x -- 0AB1 --- n\n", "AB", "", "-"},
    {"spaces around the code", kCode, "x -- 0 75 --- n\n", "75", "75", "n"},
    {"space in the key against a trimmed code", kCode, "x -- 0 75 --- n\n", " 7", "", "-"},
    {"code across a line break", kCode, "x -- 07\n55 --- n\n", "755", "", "-"},
    {"code across CR LF", kCode, "x -- 07\r\n55 --- n\r\n", "55", "", "-"},
    {"first code that holds the digit", kCode, "x -- 0755 --- a\r\ny -- 0100 --- b\r\n", "0", "100",
     "b"},
    {"empty code", kCode, "x -- 0    --- a\n", " ", "", "-"},
    {"code in a line without separator B", kCode, "x -- 0755\ny -- 0755 --- b\n", "755", "755",
     "b"},
};

// A line of dots that puts what follows at offset bytes: every position in a
// block, and in the block after.
std::string Padding(std::size_t offset) {
  return offset == 0 ? std::string() : std::string(offset - 1, '.') + "\n";
}

// Lines that hold no entry, enough that the bytes before them are read a block
// at a time rather than line by line at the end.
const std::string kFiller = std::string("\n").append(200, '#').append("\n").append(70, '#');

TEST(ScanBytes, TrickyLinesAtEveryOffsetGiveTheReferenceOutcome) {
  for (const TrickyCase& c : kTrickyCases) {
    SCOPED_TRACE(c.name);
    for (std::size_t offset = 0; offset <= 130; ++offset) {
      for (const bool filler : {false, true}) {
        SCOPED_TRACE("offset " + std::to_string(offset) + (filler ? ", filler after" : ""));
        Directory directory;
        directory.Assign(Padding(offset) + c.text + (filler ? kFiller : ""));
        const QueryOutcome outcome = BothScans(directory, c.field, c.key);
        if (c.city == "-") {
          EXPECT_EQ(outcome.kind, QueryOutcome::NotFound);
        } else {
          ASSERT_EQ(outcome.kind, QueryOutcome::Found);
          EXPECT_EQ(outcome.entry.Code, c.code);
          EXPECT_EQ(outcome.entry.Name, c.city);
        }
        if (::testing::Test::HasFailure()) return;  // one offset tells enough
      }
    }
  }
}

// A single query reads the file a block of whole lines at a time: with blocks
// of every size the boundaries fall at every place of each tricky text, and
// the matches, each with its whole line, are those of the file read whole.
TEST(ForEachMatchInFile, BlocksOfEverySizeGiveTheMatchesOfTheWholeFile) {
  ScratchFolder folder;
  const auto lines = [](std::vector<std::string>& seen) {
    return [&seen](const LineEntry& match) {
      seen.push_back(std::string(match.line) + "|" + std::string(match.entry.Code) + "|" +
                     std::string(match.entry.Name));
      return true;
    };
  };
  for (const TrickyCase& c : kTrickyCases) {
    SCOPED_TRACE(c.name);
    const std::string text = kFiller + "\n" + c.text + "y -- 0123 --- between\r\n" + c.text;
    const std::string path = folder.Write("areacode.txt", text);
    Directory directory;
    directory.Assign(text);
    std::vector<std::string> whole;
    ForEachMatch(directory, c.field, c.key, lines(whole));
    for (std::size_t block = 1; block <= 40; ++block) {
      SCOPED_TRACE("blocks of " + std::to_string(block));
      LineBlocks blocks(path, block);
      std::vector<std::string> in_blocks;
      EXPECT_TRUE(ForEachMatchInFile(blocks, c.field, c.key, lines(in_blocks)));
      ASSERT_EQ(in_blocks, whole);
    }
  }
}

TEST(ScanBytes, LongLinesAndLongKeys) {
  const std::string long_name(300, 'q');
  const struct {
    const char* name;
    ScanField field;
    std::string text, key;
    bool found;
  } cases[] = {
      {"name hit far into a long line", kName, "x -- 010 --- " + long_name + "beijing\n", "beijing",
       true},
      {"label hits all along a long line", kName,
       std::string(500, 'b') + " -- 010 --- " + long_name + "\n" + "y -- 020 --- bbb", "bbb", true},
      {"key in the label, then far into the name", kName,
       "beijing -- 010 --- " + long_name + "beijing\n", "beijing", true},
      {"hits all along the name of a line without separator A", kName,
       "x --- " + std::string(500, 'b') + "\ny -- 020 --- b", "bb", false},
      {"key as long as a block", kName, "x -- 010 --- " + std::string(64, 'k') + "\n",
       std::string(64, 'k'), true},
      {"key longer than the text", kName, "x -- 010 --- kkkk", std::string(100, 'k'), false},
      {"code after a long label", kCode, std::string(500, '7') + " -- 0755 --- a", "755", true},
      {"codes after long names", kCode,
       "a -- 0100 --- " + long_name + "\r\nb -- 0200 --- " + long_name + "\r\nc -- 0300 --- c", "3",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t offset : {0, 1, 17, 63, 64, 65}) {
      Directory directory;
      directory.Assign(Padding(offset) + c.text + kFiller);
      EXPECT_EQ(BothScans(directory, c.field, c.key).kind,
                c.found ? QueryOutcome::Found : QueryOutcome::NotFound);
    }
  }
}

TEST(ScanBytes, EmptyDirectoryFindsNothing) {
  const Directory empty;
  EXPECT_EQ(ScanBytes(empty, kName, "a").kind, QueryOutcome::NotFound);
  EXPECT_EQ(ScanBytes(empty, kCode, "1").kind, QueryOutcome::NotFound);
}

// Random directories built from the pieces that matter to the scans:
// separators and near misses, every kind of line break, letters in both
// cases, digits, NUL and high bytes; keys cut from the same text, so that
// they occur in labels, codes, names and across breaks.
class RandomDirectories {
 public:
  explicit RandomDirectories(std::uint32_t seed) : random_(seed) {}

  std::string Text() {
    static const std::string kPieces[] = {" -- ",
                                          " --- ",
                                          " -- 0",
                                          " --- ",
                                          " - ",
                                          "--",
                                          "---",
                                          " ",
                                          "  ",
                                          "-",
                                          "\n",
                                          "\r\n",
                                          "\r",
                                          "\n\r",
                                          "0",
                                          "10",
                                          "755",
                                          "7",
                                          "5",
                                          "bei",
                                          "jing",
                                          "BEI",
                                          "JinG",
                                          "xi'an",
                                          "an",
                                          "AN",
                                          "City",
                                          "city",
                                          "\0"s,
                                          "\xff",
                                          "\xe5",
                                          "@",
                                          "`",
                                          "[",
                                          "{",
                                          "q",
                                          "Q",
                                          "z",
                                          "ab",
                                          "\t",
                                          std::string(70, '.')};
    std::string text;
    const std::size_t pieces = Below(120);
    for (std::size_t i = 0; i < pieces; ++i) {
      if (Below(6) == 0) {
        // A well-formed line now and then, so that entries are common.
        text += Pick({"Label", "city", "", "7"}) + " -- 0" + Pick({"10", "755", "75", "", "7 "}) +
                " --- " + Pick({"beijing", "XiAn", "an", "", " q ", "city"}) +
                Pick({"\n", "\r\n", "\r", ""});
      } else {
        text += kPieces[Below(std::size(kPieces))];
      }
    }
    return text;
  }

  // A key: a piece of text (which may span anything), folded or not, or a
  // few letters or digits of its own.
  std::string Key(const std::string& text, ScanField field) {
    std::string key;
    if (!text.empty() && Below(3) != 0) {
      const std::size_t start = Below(text.size());
      key = text.substr(start, 1 + Below(field == ScanField::kCode ? 3 : 8));
      if (Below(2) == 0) {
        for (char& c : key) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
      }
    } else {
      const char* const alphabet = field == ScanField::kCode ? "0123456789" : "abeijnqtyz'";
      const std::size_t length = 1 + Below(field == ScanField::kCode ? 3 : 5);
      for (std::size_t i = 0; i < length; ++i)
        key.push_back(alphabet[Below(std::strlen(alphabet))]);
    }
    return key;
  }

 private:
  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  std::string Pick(std::initializer_list<const char*> choices) {
    return choices.begin()[Below(choices.size())];
  }

  std::mt19937 random_;
};

TEST(ScanBytes, RandomDirectoriesGiveTheReferenceOutcome) {
  RandomDirectories random(20240611);
  int found = 0;
  for (int i = 0; i < 20000; ++i) {
    Directory directory;
    directory.Assign(random.Text());
    for (const ScanField field : {kName, kCode}) {
      for (int k = 0; k < 4; ++k) {
        const std::string key = random.Key(std::string(directory.Text()), field);
        SCOPED_TRACE("directory " + std::to_string(i));
        if (BothScans(directory, field, key).kind == QueryOutcome::Found) ++found;
      }
    }
    if (::testing::Test::HasFailure()) return;  // the first difference tells enough
  }
  // The keys must find something often enough to compare found entries too.
  EXPECT_GT(found, 20000);
}

// A small directory with the traps of the real one: one name in two cities,
// one code in two cities, a code that contains another, and labels in UTF-8.
constexpr char kDirectory[] =
    "北京市 -- 010 --- beijing\n"
    "苏州市 江苏省 -- 0512 --- suzhou\r\n"
    "西安市 陕西省 -- 029 --- xi'an\n"
    "no entry on this line\n"
    "宿州市 安徽省 -- 0557 --- suzhou\n"
    "葫芦岛市 辽宁省 -- 0429 --- huludao\n"
    "咸阳市 陕西省 -- 029 --- xianyang\n"
    "哈尔滨市 黑龙江省 -- 0451 --- haerbin\n";

// Each match as "code name", in the order visited.
using Visited = std::vector<std::string>;

Visited Visit(ScanField field, const Directory& directory, std::string_view key,
              std::size_t stop_after = 100) {
  Visited visited;
  ForEachMatch(directory, field, key, [&](const LineEntry& found) {
    EXPECT_NE(found.line.find(found.entry.Name), std::string_view::npos);
    visited.push_back(std::string(found.entry.Code) + " " + std::string(found.entry.Name));
    return visited.size() < stop_after;
  });
  return visited;
}

class MatchesTest : public ::testing::Test {
 protected:
  void SetUp() override { directory_.Assign(kDirectory); }
  Directory directory_;
};

TEST_F(MatchesTest, NameMatchesComeInFileOrder) {
  const struct {
    std::string key;
    Visited visited;
  } cases[] = {
      {"suzhou", {"512 suzhou", "557 suzhou"}},
      {"xi'an", {"29 xi'an"}},
      {"xia", {"29 xianyang"}},             // xi'an holds no "xia"
      {"an", {"29 xi'an", "29 xianyang"}},  // "haerbin" holds no "an"
      {"SUZHOU", {}},                       // keys come folded from the typed text
      {"", {}},
      {"nowhere", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Visit(ScanField::kName, directory_, c.key), c.visited) << c.key;
}

TEST_F(MatchesTest, CodeMatchesAreEveryCodeThatContainsTheKey) {
  const struct {
    std::string key;
    Visited visited;
  } cases[] = {
      {"29", {"29 xi'an", "429 huludao", "29 xianyang"}},
      {"512", {"512 suzhou"}},
      {"5", {"512 suzhou", "557 suzhou", "451 haerbin"}},
      {"", {}},
      {"999", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Visit(ScanField::kCode, directory_, c.key), c.visited) << c.key;
}

TEST_F(MatchesTest, TheVisitorEndsTheScan) {
  EXPECT_EQ(Visit(ScanField::kCode, directory_, "29", 1), Visited{"29 xi'an"});
  EXPECT_EQ(Visit(ScanField::kCode, directory_, "29", 2), (Visited{"29 xi'an", "429 huludao"}));
  EXPECT_EQ(Visit(ScanField::kLabel, directory_, "陕西", 1), Visited{"29 xi'an"});
}

// The first match of every key is what both scans find.
TEST_F(MatchesTest, TheFirstMatchIsWhatTheScansFind) {
  const struct {
    ScanField field;
    std::vector<std::string> keys;
  } cases[] = {
      {ScanField::kName, {"suzhou", "xi'an", "an", "u", "haerbin", "z", "q"}},
      {ScanField::kCode, {"29", "9", "5", "57", "1", "0", "8"}},
      {ScanField::kLabel, {"陕西", "州", "省", "北京市", "上海"}},
  };
  for (const auto& c : cases) {
    for (const std::string& key : c.keys) {
      SCOPED_TRACE(key);
      const Visited first = Visit(c.field, directory_, key, 1);
      for (const QueryOutcome& outcome : {ScanLineByLine(directory_, c.field, key, BetweenLines()),
                                          ScanBytes(directory_, c.field, key)}) {
        ASSERT_EQ(first.empty(), outcome.kind == QueryOutcome::NotFound);
        if (first.empty()) continue;
        EXPECT_EQ(first[0],
                  std::string(outcome.entry.Code) + " " + std::string(outcome.entry.Name));
        EXPECT_EQ(outcome.line.find(outcome.entry.Name) + outcome.entry.Name.size(),
                  outcome.line.size())
            << "the outcome's line is the entry's";
      }
    }
  }
}

TEST_F(MatchesTest, LabelMatchesAreLabelsThatContainTheKeyByteForByte) {
  const struct {
    std::string key;
    Visited visited;
  } cases[] = {
      {"北京", {"10 beijing"}},
      {"陕西省", {"29 xi'an", "29 xianyang"}},
      {"州市", {"512 suzhou", "557 suzhou"}},
      {"宿州", {"557 suzhou"}},
      {"哈尔滨市 黑龙江省", {"451 haerbin"}},
      {"beijing", {}},               // a name is not a label
      {"010", {}},                   // nor is a code
      {"\xe5\x8c", {"10 beijing"}},  // bytes, not characters: half of 北 matches
      {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Visit(ScanField::kLabel, directory_, c.key), c.visited) << c.key;
}

}  // namespace
