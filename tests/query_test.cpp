// Both queries: normalising what was typed, the alias rewrite, and the scans.

#include "query.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct KeyCase {
  std::string typed, key;
};

TEST(NormaliseCityName, FoldsCaseAndKeepsOnlyLetters) {
  const KeyCase cases[] = {
      {" Xi An ", "xian"},
      {"Lu'an", "luan"},
      {"Yan'an", "yanan"},
      {"URUMQI", "urumqi"},
      {"Hai-Kou 0898", "haikou"},
      {"", ""},
      {"   ", ""},
      {"0755 +-'.!", ""},
      {"\xe5\x8c\x97\xe4\xba\xac", ""},  // Beijing in Chinese characters
      {"\xb1\x61", "a"},                 // a byte of a double-byte character that equals 'a'
      {"a\0b"s, "ab"},
      {"[`{@", ""},  // the neighbours of A-Z and a-z
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseCityName(c.typed), c.key) << c.typed;
}

TEST(NormaliseCityName, AccentedUrumqiTypedAloneBecomesUrumqi) {
  const KeyCase cases[] = {
      {"\xc3\x9cr\xc3\xbcmqi", "urumqi"},      // UTF-8
      {"\xc3\xbcr\xc3\xbcmqi", "urumqi"},
      {"  \xc3\xbcr\xc3\xbcmqi ", "urumqi"},
      {"\xdcr\xfcmqi", "urumqi"},                // Windows-1252
      {"\xfcr\xfcmqi", "urumqi"},
      {"\xa8\xb9r\xa8\xb9mqi", "urumqi"},      // GB2312, which has no capital
      {"\xdcR\xdcMQI", "rmqi"},
      {"\xc3\x9cR\xc3\x9cMQI", "rmqi"},           // only the two spellings are known
      {"\xc3\xbcr\xc3\xbcmqi city", "rmqicity"},  // and only on their own
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseCityName(c.typed), c.key) << c.typed;
}

TEST(NormaliseAreaCode, DropsOneTrunkDigitAndRejectsAnyNonDigit) {
  const KeyCase cases[] = {
      {"010", "10"}, {"10", "10"},   {"0755", "755"}, {"00755", "0755"}, {"00", "0"},
      {"0", ""},     {"", ""},       {" ", ""},       {" 10", ""},       {"10 ", ""},
      {"10-", ""},   {"+86 10", ""}, {"+86", ""},     {"1a", ""},        {"\xef\xbc\x91", ""},
      {"0\0"s, ""},  {"/", ""},      {":", ""},       {"9", "9"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseAreaCode(c.typed), c.key) << c.typed;
}

TEST(RewriteAlias, RewritesWholeKeysOnly) {
  const KeyCase cases[] = {
      {"xian", "xi'an"},        {"harbin", "haerbin"},  {"peking", "beijing"},
      {"changkai", "beijing"},  {"urumqi", "wulumuqi"}, {"qamdo", "angdudiqu"},
      {"xianyang", "xianyang"}, {"harbi", "harbi"},     {"beijing", "beijing"},
  };
  for (const auto& c : cases) EXPECT_EQ(RewriteAlias(c.typed), c.key);
}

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
  std::string typed;
  QueryOutcome::Kind kind;
  std::string code, name;
  int calls;  // BetweenLines calls: one per entry passed over before the result
};

TEST_F(ScanTest, CityNameFindsTheFirstContainingNameAfterTheAliasRewrite) {
  const ScanCase cases[] = {
      {"Xi An", QueryOutcome::Found, "29", "xi'an", 1},        // rewritten; XianYang passed over
      {"xianyang", QueryOutcome::Found, "29", "XianYang", 0},  // name folded, not changed
      {"an", QueryOutcome::Found, "29", "XianYang", 0},
      {"Harbin", QueryOutcome::Found, "451", "haerbin", 4},
      {"Peking", QueryOutcome::Found, "10", "beijing", 6},
      {"Lu'an", QueryOutcome::Found, "564", "luan", 5},
      {"nocode", QueryOutcome::Found, "", "nocode", 3},
      {"shaanxi", QueryOutcome::NotFound, "", "", 7},  // labels are not searched
      {"xianyangx", QueryOutcome::NotFound, "", "", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    calls_ = 0;
    const QueryOutcome outcome = City(c.typed);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.entry.Code, c.code);
    EXPECT_EQ(outcome.entry.Name, c.name);
    EXPECT_EQ(calls_, c.calls);
    // Without a hook the query searches the bytes instead: the same line.
    const QueryOutcome unhooked = FindByCityName(directory_, NormaliseCityName(c.typed), {});
    EXPECT_EQ(unhooked.kind, c.kind);
    EXPECT_EQ(unhooked.entry.Name.data(), outcome.entry.Name.data());
  }
}

TEST_F(ScanTest, AreaCodeFindsTheFirstContainingCode) {
  const ScanCase cases[] = {
      {"010", QueryOutcome::Found, "10", "beijing", 6},
      {"10", QueryOutcome::Found, "10", "beijing", 6},
      {"1", QueryOutcome::Found, "311", "", 2},
      {"00", QueryOutcome::Found, "10", "beijing", 6},
      {"5", QueryOutcome::Found, "451", "haerbin", 4},
      {"0755", QueryOutcome::NotFound, "", "", 7},
      {"00755", QueryOutcome::NotFound, "", "", 7},
      {"0451", QueryOutcome::Found, "451", "haerbin", 4},
      {"04510", QueryOutcome::NotFound, "", "", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    calls_ = 0;
    const QueryOutcome outcome = Code(c.typed);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.entry.Code, c.code);
    EXPECT_EQ(outcome.entry.Name, c.name);
    EXPECT_EQ(calls_, c.calls);
    const QueryOutcome unhooked = FindByAreaCode(directory_, NormaliseAreaCode(c.typed), {});
    EXPECT_EQ(unhooked.kind, c.kind);
    EXPECT_EQ(unhooked.entry.Code.data(), outcome.entry.Code.data());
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

TEST(Scan, WorksWithoutAHook) {
  Directory directory;
  directory.Assign("a -- 010 --- beijing\nb -- 020 --- guangzhou");
  EXPECT_EQ(FindByCityName(directory, "guangzhou", {}).entry.Code, "20");
  EXPECT_EQ(FindByAreaCode(directory, "30", {}).kind, QueryOutcome::NotFound);
}

TEST(Scan, AHookMayRunANestedQuery) {
  Directory directory;
  directory.Assign("a -- 010 --- beijing\nb -- 020 --- guangzhou\nc -- 021 --- shanghai");
  QueryOutcome inner;
  int nested = 0;
  const QueryOutcome outer = FindByCityName(directory, "shanghai", [&] {
    if (nested++ == 0) inner = FindByAreaCode(directory, "20", {});
  });
  EXPECT_EQ(outer.entry.Name, "shanghai");
  EXPECT_EQ(inner.entry.Name, "guangzhou");
  EXPECT_EQ(nested, 2);
}

}  // namespace
