// Reading the directory file and splitting it into lines, small and large.

#include "directory/directory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "directory/entry.h"
#include "directory/file_error.h"
#include "directory/file_system.h"
#include "directory/query.h"
#include "directory/typed_text.h"
#include "tests/test_files.h"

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

// text in UTF-16 of the byte order given, after its byte-order mark, as
// Notepad saves "Unicode".
std::string Utf16File(std::u16string_view text, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Whatever encoding the file was saved in, its lines are UTF-8. The file is
// checked a piece of 256 KiB at a time as it is read: a character across two
// pieces is whole, and a fault in a later piece still decides.
TEST(LoadDirectory, ReadsEachEncodingAsUtf8) {
  const std::vector<std::string> chinese = {"北京市 -- 010 --- beijing",
                                            "广州市 -- 020 --- guangzhou"};
  const std::string filler(262'142, 'x');  // with its LF, 北 begins a piece's last byte
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"UTF-8", "北京市 -- 010 --- beijing\n广州市 -- 020 --- guangzhou\n", chinese},
      {"UTF-8 with its byte-order mark",
       "\xEF\xBB\xBF北京市 -- 010 --- beijing\r\n广州市 -- 020 --- guangzhou\r\n", chinese},
      {"UTF-16 little-endian",
       Utf16File(u"北京市 -- 010 --- beijing\r\n", false),
       {"北京市 -- 010 --- beijing"}},
      {"UTF-16 big-endian",
       Utf16File(u"北京市 -- 010 --- beijing\n广州市 -- 020 --- guangzhou", true), chinese},
      {"GBK, as Notepad saves ANSI on a Chinese system",
       "\xB1\xB1\xBE\xA9\xCA\xD0 -- 010 --- beijing\r\n\xB9\xE3\xD6\xDD\xCA\xD0 -- 020 --- "
       "guangzhou\r\n",
       chinese},
      {"bytes in no encoding stand", "\xFF -- 010 --- beijing\n", {"\xFF -- 010 --- beijing"}},
      {"a character across two pieces",
       filler + "\n北京市 -- 010 --- beijing\n",
       {filler, "北京市 -- 010 --- beijing"}},
      {"GBK after the first piece",
       filler + "\n\xB1\xB1\xBE\xA9\xCA\xD0 -- 010 --- beijing",
       {filler, "北京市 -- 010 --- beijing"}},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Directory directory;
    directory.LoadDirectory(folder.Write("areacode.txt", c.bytes));
    EXPECT_EQ(LinesOf(directory), c.lines);
    EXPECT_EQ(directory.Text().substr(0, 3), c.lines.front().substr(0, 3));
  }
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

TEST(DirectoryPath, IsAreacodeTxtBesideTheRunningProgram) {
  const std::filesystem::path path = DirectoryPath();
  EXPECT_TRUE(path.is_absolute());
  EXPECT_EQ(path.filename(), "areacode.txt");
  EXPECT_EQ(path.parent_path(), std::filesystem::path(ExecutableFolder()));
  EXPECT_TRUE(std::filesystem::exists(path)) << "the build puts areacode.txt beside every test";
}

// A query's outcome and the number of BetweenLines calls it made.
struct Counted {
  QueryOutcome outcome;
  std::size_t calls = 0;
};

Counted City(const Directory& directory, const std::string& typed) {
  Counted counted;
  counted.outcome =
      FindByCityName(directory, NormaliseCityName(typed), [&counted] { ++counted.calls; });
  return counted;
}

Counted Code(const Directory& directory, const std::string& typed) {
  Counted counted;
  counted.outcome =
      FindByAreaCode(directory, NormaliseAreaCode(typed), [&counted] { ++counted.calls; });
  return counted;
}

// Large files are generated at test time, in a scratch folder.

// 6,553,600 filler lines of 32 bytes (200 MiB), then one last entry.
TEST(LargeFile, TwoHundredMegabytesLoadWholeAndTheLastEntryIsFound) {
  constexpr std::size_t kFillerLines = 6'553'600;
  const std::string filler_line = "Guangdong -- 0755 --- shenzhen\r\n";
  std::string block;
  for (int i = 0; i < 32'768; ++i) block += filler_line;  // 1 MiB
  ScratchFolder folder;
  const std::string path = (folder.path() / "large.txt").string();
  {
    std::ofstream file(path, std::ios::binary);
    for (std::size_t i = 0; i < kFillerLines * filler_line.size() / block.size(); ++i) {
      file.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    file << "Yunnan -- 0871 --- kunming";
  }
  ASSERT_EQ(std::filesystem::file_size(path), kFillerLines * 32 + 26);

  Directory directory;
  directory.LoadDirectory(path);
  ASSERT_EQ(directory.Count(), kFillerLines + 1);
  EXPECT_EQ(directory.Line(kFillerLines), "Yunnan -- 0871 --- kunming");
  for (const Counted& last : {City(directory, "Kunming"), Code(directory, "0871")}) {
    ASSERT_EQ(last.outcome.kind, QueryOutcome::Found);
    EXPECT_EQ(last.outcome.entry.Name, "kunming");
    EXPECT_EQ(last.outcome.entry.Code, "871");
    EXPECT_EQ(last.calls, kFillerLines);  // one per filler entry passed over
  }
  // Without a hook the queries search the bytes: the same entry.
  EXPECT_EQ(FindByAreaCode(directory, "871", SearchTheBytes{}).entry.Name.data(),
            City(directory, "Kunming").outcome.entry.Name.data());
}

// One line of 10 MiB: with both separators it is one entry with a 10 MiB name;
// without them, one line that yields nothing.
TEST(LargeFile, ATenMegabyteLineStaysOneEntry) {
  constexpr std::size_t kLong = 10 << 20;
  ScratchFolder folder;
  const std::string entry_path =
      folder.Write("long.txt", "Yunnan -- 0871 --- " + std::string(kLong, 'q') + "kunming\n");
  const std::string dashes_path = folder.Write("dashes.txt", std::string(kLong, '-') + "\r\n");

  Directory directory;
  directory.LoadDirectory(entry_path);
  ASSERT_EQ(directory.Count(), 1u);
  const Counted found = City(directory, "kunming");
  ASSERT_EQ(found.outcome.kind, QueryOutcome::Found);
  EXPECT_EQ(found.outcome.entry.Code, "871");
  EXPECT_EQ(found.outcome.entry.Name.size(), kLong + 7);
  EXPECT_EQ(FindByAreaCode(directory, "871", SearchTheBytes{}).entry.Name.size(), kLong + 7);

  directory.LoadDirectory(dashes_path);
  ASSERT_EQ(directory.Count(), 1u);
  EXPECT_EQ(directory.Line(0).size(), kLong);
  EXPECT_EQ(City(directory, "kunming").outcome.kind, QueryOutcome::NotFound);
  EXPECT_EQ(Code(directory, "0871").outcome.kind, QueryOutcome::NotFound);
}

}  // namespace
