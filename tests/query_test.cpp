// The window's two queries: the alias rewrite, NoInput, and the two ways to
// scan, which give the same outcome.

#include "directory/query.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "directory/typed_text.h"
#include "tests/test_files.h"

namespace {

using namespace std::string_literals;

// A small directory with the traps the scans must get right: lines without an
// entry, an upper-case name, a name of spaces and an empty code.
class ScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_.Assign(
        "header line without separators\n"
        "Shaanxi -- 029 --- XianYang\n"
        "Shaanxi -- 029 --- xi'an\n"
        "Blank -- 0311 ---    \n"
        "No code -- 0    --- nocode\n"
        "Heilongjiang -- 0451 --- haerbin\n"
        "\n"
        "Anhui -- 0564 --- luan\n"
        "Beijing -- 010 --- beijing\n");
  }

  // Runs a query, counting the hook's calls.
  QueryOutcome City(const std::string& typed) {
    return FindByCityName(directory_, NormaliseCityName(typed), [this] { ++calls_; });
  }
  QueryOutcome Code(const std::string& typed) {
    return FindByAreaCode(directory_, NormaliseAreaCode(typed), [this] { ++calls_; });
  }

  Directory directory_;
  int calls_ = 0;
};

struct ScanCase {
  bool city;  // a city-name query rather than an area-code one
  std::string typed;
  QueryOutcome::Kind kind;
  std::string code, name;
  int calls;  // BetweenLines calls: one per entry passed over before the result
};

TEST_F(ScanTest, FindsTheFirstEntryWhoseFieldContainsTheKey) {
  const ScanCase cases[] = {
      {true, "Xi An", QueryOutcome::Found, "29", "xi'an", 1},  // rewritten; XianYang passed over
      {true, "xianyang", QueryOutcome::Found, "29", "XianYang", 0},  // name folded, not changed
      {true, "an", QueryOutcome::Found, "29", "XianYang", 0},
      {true, "Harbin", QueryOutcome::Found, "451", "haerbin", 4},
      {true, "Peking", QueryOutcome::Found, "10", "beijing", 6},
      {true, "Lu'an", QueryOutcome::Found, "564", "luan", 5},
      {true, "nocode", QueryOutcome::Found, "", "nocode", 3},
      {true, "shaanxi", QueryOutcome::NotFound, "", "", 7},  // labels are not searched
      {true, "xianyangx", QueryOutcome::NotFound, "", "", 7},
      {false, "010", QueryOutcome::Found, "10", "beijing", 6},
      {false, "10", QueryOutcome::Found, "10", "beijing", 6},
      {false, "1", QueryOutcome::Found, "311", "", 2},
      {false, "00", QueryOutcome::Found, "10", "beijing", 6},
      {false, "5", QueryOutcome::Found, "451", "haerbin", 4},
      {false, "0755", QueryOutcome::NotFound, "", "", 7},
      {false, "00755", QueryOutcome::NotFound, "", "", 7},
      {false, "0451", QueryOutcome::Found, "451", "haerbin", 4},
      {false, "04510", QueryOutcome::NotFound, "", "", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.city ? "city " : "code ") + c.typed);
    calls_ = 0;
    const QueryOutcome outcome = c.city ? City(c.typed) : Code(c.typed);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.entry.Code, c.code);
    EXPECT_EQ(outcome.entry.Name, c.name);
    EXPECT_EQ(calls_, c.calls);
    // Searching the bytes instead: the same line.
    const QueryOutcome unhooked =
        c.city ? FindByCityName(directory_, NormaliseCityName(c.typed), SearchTheBytes{})
               : FindByAreaCode(directory_, NormaliseAreaCode(c.typed), SearchTheBytes{});
    EXPECT_EQ(unhooked.kind, c.kind);
    EXPECT_EQ(unhooked.entry.Code.data(), outcome.entry.Code.data());
    EXPECT_EQ(unhooked.entry.Name.data(), outcome.entry.Name.data());
  }
}

// A directory file with odd bytes in it, loaded from disk, and what each query
// gives: the lines are lines like any other and the queries answer as they
// stand.
struct OddFileCase {
  const char* name;
  std::string bytes;
  std::size_t lines;
  std::string city_typed;  // found with code (or NotFound when code is "-")
  std::string city_code;
  std::string code_typed;  // found with name (or NotFound when name is "-")
  std::string code_name;
};

TEST(Scan, OddBytesInTheFileAnswerAsTheyStand) {
  const OddFileCase cases[] = {
      {"empty file", "", 0, "beijing", "-", "10", "-"},
      {"only a byte-order mark", "\xef\xbb\xbf", 0, "beijing", "-", "10", "-"},
      {"byte-order mark, then an entry without label", "\xef\xbb\xbf -- 010 --- beijing\r\n", 1,
       "Beijing", "10", "010", "beijing"},
      {"NUL in label, code and name", "a\0b -- 0\0x1 --- bei\0jing\n"s, 1, "bei", "\0x1"s, "1",
       "bei\0jing"s},
      {"NUL splits a name, so the whole name is not found", "a -- 010 --- bei\0jing\n"s, 1,
       "beijing", "-", "10", "bei\0jing"s},
      {"NUL-only lines", "\0\n\0\0\r\n\0"s, 3, "a", "-", "00", "-"},
      {"bytes above 127 in every field", "\xff\xfd -- 0\xe4\xb8\xad --- \xc3\x9cr\xc3\xbcmqi\xff\n",
       1, "mqi", "\xe4\xb8\xad", "1", "-"},
      {"CR-only breaks", "a -- 010 --- beijing\rb -- 020 --- guangzhou\r", 2, "guangzhou", "20",
       "020", "guangzhou"},
      {"LF-only breaks", "a -- 010 --- beijing\nb -- 020 --- guangzhou\n", 2, "guangzhou", "20",
       "020", "guangzhou"},
      {"mixed breaks, blank lines between", "\r\na -- 010 --- beijing\n\r\rb -- 020 --- guangzhou",
       5, "guangzhou", "20", "020", "guangzhou"},
      {"only line breaks", "\r\n\r\n\n\r", 4, "a", "-", "1", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    Directory directory;
    directory.LoadDirectory(folder.Write("areacode.txt", c.bytes));
    EXPECT_EQ(directory.Count(), c.lines);
    const BetweenLines hook = [] {};
    for (const bool search_the_bytes : {false, true}) {
      const std::string city_key = NormaliseCityName(c.city_typed);
      const std::string code_key = NormaliseAreaCode(c.code_typed);
      const QueryOutcome city = search_the_bytes
                                    ? FindByCityName(directory, city_key, SearchTheBytes{})
                                    : FindByCityName(directory, city_key, hook);
      if (c.city_code == "-") {
        EXPECT_EQ(city.kind, QueryOutcome::NotFound);
      } else {
        ASSERT_EQ(city.kind, QueryOutcome::Found);
        EXPECT_EQ(city.entry.Code, c.city_code);
      }
      const QueryOutcome code = search_the_bytes
                                    ? FindByAreaCode(directory, code_key, SearchTheBytes{})
                                    : FindByAreaCode(directory, code_key, hook);
      if (c.code_name == "-") {
        EXPECT_EQ(code.kind, QueryOutcome::NotFound);
      } else {
        ASSERT_EQ(code.kind, QueryOutcome::Found);
        EXPECT_EQ(code.entry.Name, c.code_name);
      }
    }
  }
}

TEST(Scan, EmptyDirectoryFindsNothingAndNeverCallsTheHook) {
  const Directory empty;
  int calls = 0;
  const BetweenLines hook = [&calls] { ++calls; };
  EXPECT_EQ(FindByCityName(empty, "beijing", hook).kind, QueryOutcome::NotFound);
  EXPECT_EQ(FindByAreaCode(empty, "10", hook).kind, QueryOutcome::NotFound);
  EXPECT_EQ(calls, 0);
}

// An empty key is no usable input: both queries say so without scanning.
TEST(Scan, AnEmptyKeyIsNoInput) {
  Directory directory;
  directory.Assign("a -- 010 --- beijing\nb -- 020 --- guangzhou");
  int calls = 0;
  const BetweenLines hook = [&calls] { ++calls; };
  for (const QueryOutcome& outcome :
       {FindByCityName(directory, "", hook), FindByCityName(directory, "", SearchTheBytes{}),
        FindByAreaCode(directory, "", hook), FindByAreaCode(directory, "", SearchTheBytes{})}) {
    EXPECT_EQ(outcome.kind, QueryOutcome::NoInput);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(FindByCityName(directory, "guangzhou", SearchTheBytes{}).entry.Code, "20");
  EXPECT_EQ(FindByAreaCode(directory, "30", SearchTheBytes{}).kind, QueryOutcome::NotFound);
}

TEST(Scan, AHookMayRunANestedQuery) {
  Directory directory;
  directory.Assign("a -- 010 --- beijing\nb -- 020 --- guangzhou\nc -- 021 --- shanghai");
  QueryOutcome inner;
  int nested = 0;
  const QueryOutcome outer = FindByCityName(directory, "shanghai", [&] {
    if (nested++ == 0) inner = FindByAreaCode(directory, "20", SearchTheBytes{});
  });
  EXPECT_EQ(outer.entry.Name, "shanghai");
  EXPECT_EQ(inner.entry.Name, "guangzhou");
  EXPECT_EQ(nested, 2);
}

}  // namespace
