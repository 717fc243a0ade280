// Reading the directory file, splitting it into lines and parsing a line.

#include "directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "entry.h"
#include "file_error.h"
#include "file_system.h"
#include "test_files.h"

namespace {

using namespace std::string_literals;

std::vector<std::string> LinesOf(const Directory& directory) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < directory.Count(); ++i) lines.emplace_back(directory.Line(i));
  return lines;
}

struct LineBreakCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

TEST(DirectoryLines, EachKindOfLineBreakEndsALine) {
  const LineBreakCase cases[] = {
      {"empty file", "", {}},
      {"one line without break", "a", {"a"}},
      {"final LF adds no empty line", "a\nb\n", {"a", "b"}},
      {"final break removed, same count", "a\nb", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
      {"blank lines kept", "\n\r\n\r", {"", "", ""}},
      {"only a break", "\n", {""}},
      {"spaces and tabs kept", "  a \t \n", {"  a \t "}},
      {"NUL and high bytes kept", "a\0b\xff\n\xef\xbb\xbfx"s, {"a\0b\xff"s, "\xef\xbb\xbfx"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Directory directory;
    directory.Assign(c.text);
    EXPECT_EQ(LinesOf(directory), c.lines);
  }
}

TEST(DirectoryLines, LongLineStaysWhole) {
  const std::string long_line(3'000'000, 'x');
  Directory directory;
  directory.Assign("a\n" + long_line + "\r\nb");
  ASSERT_EQ(directory.Count(), 3u);
  EXPECT_EQ(directory.Line(1), long_line);
  EXPECT_EQ(directory.Line(2), "b");
}

TEST(LoadDirectory, ReadsTheFileAsBytes) {
  ScratchFolder folder;
  const std::string path = folder.Write(
      "areacode.txt", "\xef\xbb\xbfNorth -- 010 --- beijing\r\nSouth -- 020 --- guangzhou\r\n");
  Directory directory;
  directory.LoadDirectory(path);
  EXPECT_EQ(LinesOf(directory), (std::vector<std::string>{"\xef\xbb\xbfNorth -- 010 --- beijing",
                                                          "South -- 020 --- guangzhou"}));
}

// What the system says for each failure is the file system's own test; here,
// that every failure names the path and leaves the content as it was.
TEST(LoadDirectory, FailureNamesThePathAndKeepsTheContent) {
  ScratchFolder folder;
  const std::string missing = (folder.path() / "missing.txt").string();
  const std::string folder_path = folder.path().string();
  const struct {
    const char* name;
    std::string path;
  } cases[] = {{"missing file", missing}, {"a folder", folder_path}, {"empty path", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Directory directory;
    directory.Assign("kept -- 010 --- beijing");
    try {
      directory.LoadDirectory(c.path);
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      const std::string text = error.what();
      const std::string start = "Cannot open file \"" + c.path + "\". ";
      EXPECT_EQ(text.substr(0, start.size()), start);
      EXPECT_GT(text.size(), start.size()) << "the system's message follows";
    }
    EXPECT_EQ(LinesOf(directory), std::vector<std::string>{"kept -- 010 --- beijing"});
  }
}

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

TEST(DirectoryPath, IsAreacodeTxtBesideTheRunningProgram) {
  const std::filesystem::path path = DirectoryPath();
  EXPECT_TRUE(path.is_absolute());
  EXPECT_EQ(path.filename(), "areacode.txt");
  EXPECT_EQ(path.parent_path(), std::filesystem::path(ExecutableFolder()));
  EXPECT_TRUE(std::filesystem::exists(path)) << "the build puts areacode.txt beside every test";
}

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
  } cases[] = {{"xi'an", "Xi'an"}, {"haerbin", "Haerbin"}, {"", ""},  {"Beijing", "Beijing"},
               {"'a", "'a"},       {"\xe4x", "\xe4x"},     {"z", "Z"}};
  for (const auto& c : cases) EXPECT_EQ(DisplayName(c.name), c.shown);
}

}  // namespace
