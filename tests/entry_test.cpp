// One directory line and what it yields: the code and the name by the two
// separators, the trimming of spaces, and the name as the window shows it.

#include "directory/entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ParseCase {
  const char* name;
  std::string line;
  bool yields;
  std::string code, city;
};

TEST(ParseLine, TakesCodeAndNameByTheSeparators) {
  const ParseCase cases[] = {
      {"three-digit code", "Shenzhen -- 0755 --- shenzhen", true, "755", "shenzhen"},
      {"two-digit code", "Beijing -- 010 --- beijing", true, "10", "beijing"},
      {"four digits after trunk, first three kept", "x -- 03111 --- a", true, "311", "a"},
      {"code without trunk digit loses a digit", "x -- 755 --- a", true, "55", "a"},
      {"empty code", "x -- 0    --- a", true, "", "a"},
      {"trunk digit then B", "x -- 0 --- a", true, "--", "a"},
      {"only spaces as code", "x --     --- a", true, "", "a"},
      {"name trimmed, inner bytes kept", "x -- 029 ---   xi'an  ", true, "29", "xi'an"},
      {"name of spaces", "x -- 029 ---    ", true, "29", ""},
      {"tab is not trimmed", "x -- 029 --- \tab\t", true, "29", "\tab\t"},
      {"B before A", "x --- b -- 0755", true, "755", "b -- 0755"},
      {"the first of two Bs before A", "x --- b --- c -- 010", true, "10", "b --- c -- 010"},
      {"line ends right after A", "x --- b -- ", true, "", "b --"},
      {"no label", " -- 0571 --- hangzhou", true, "571", "hangzhou"},
      {"first A and first B win", "a -- 010 -- 020 --- x --- y", true, "10", "x --- y"},
      {"code field spans into B", "a -- 01 --- b", true, "1 -", "b"},
      {"blank line", "", false, "", ""},
      {"label only", "Beijing", false, "", ""},
      {"only B", "x --- beijing", false, "", ""},
      {"only A", "x -- 010 - beijing", false, "", ""},
      {"A needs spaces", "x--010 --- a", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entry = ParseLine(c.line);
    ASSERT_EQ(entry.has_value(), c.yields);
    if (!entry) continue;
    EXPECT_EQ(entry->Code, c.code);
    EXPECT_EQ(entry->Name, c.city);
  }
}

TEST(TrimSpaces, RemovesOnlyTheSpaceByte) {
  const struct {
    std::string text, trimmed;
  } cases[] = {{"", ""},           {"   ", ""},  {" a b ", "a b"},
               {"\ta\t", "\ta\t"}, {"  x", "x"}, {"x  ", "x"}};
  for (const auto& c : cases) EXPECT_EQ(TrimSpaces(c.text), c.trimmed) << '"' << c.text << '"';
}

TEST(DisplayName, CapitalisesALowerCaseFirstLetterOnly) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"xi'an", "Xi'an"}, {"haerbin", "Haerbin"}, {"", ""},     {"Beijing", "Beijing"},
      {"'a", "'a"},       {"\xe4x", "\xe4x"},     {"z", "Z"},   {"a", "A"},
      {"`a", "`a"},       {"{a", "{a"},           {"~a", "~a"},  // the bytes beside a-z
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayName(c.name), c.shown);
}

TEST(EntryLabel, IsEverythingBeforeTheFirstSeparatorA) {
  const struct {
    std::string line, label;
  } cases[] = {
      {"北京市 -- 010 --- beijing", "北京市"},
      {"苏州市 江苏省 -- 0512 --- suzhou", "苏州市 江苏省"},
      {" -- 010 --- beijing", ""},
      {"a --- b -- 010", "a --- b"},  // A after B: the label still ends at A
      {"a -- b -- 010 --- c", "a"},
      {"no separator", "no separator"},
  };
  for (const auto& c : cases) EXPECT_EQ(EntryLabel(c.line), c.label) << c.line;
}

}  // namespace
