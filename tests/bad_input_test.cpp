// Every kind of bad input the directory core and the command-line lookup can
// meet, from the file on disk to the typed text, each with the reaction the
// program promises: an error text, no entry, or an entry found as it stands;
// never a crash, and nothing else changing.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "directory.h"
#include "entry.h"
#include "file_error.h"
#include "lookup.h"
#include "query.h"
#include "test_files.h"

namespace {

using namespace std::string_literals;

struct LookupResult {
  int exit_code;
  std::string out, err;
};

LookupResult Lookup(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int exit_code = RunLookup(args, out, err);
  return {exit_code, out.str(), err.str()};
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

// A directory file on disk with odd bytes in it, and what each query gives.
struct FileCase {
  const char* name;
  std::string bytes;
  std::size_t lines;
  std::string city_typed;  // found with code (or NotFound when code is "-")
  std::string city_code;
  std::string code_typed;  // found with name (or NotFound when name is "-")
  std::string code_name;
};

TEST(BadDirectoryFile, OddBytesAreLinesLikeAnyOtherAndQueriesAnswerAsTheyStand) {
  const FileCase cases[] = {
      {"empty file", "", 0, "beijing", "-", "10", "-"},
      {"only a byte-order mark", "\xef\xbb\xbf", 1, "beijing", "-", "10", "-"},
      {"byte-order mark, then an entry without label", "\xef\xbb\xbf -- 010 --- beijing\r\n", 1,
       "Beijing", "10", "010", "beijing"},
      {"NUL in label, code and name", "a\0b -- 0\0x1 --- bei\0jing\n"s, 1, "bei", "\0x1"s, "1",
       "bei\0jing"s},
      {"NUL splits a name, so the whole name is not found", "a -- 010 --- bei\0jing\n"s, 1,
       "beijing", "-", "10", "bei\0jing"s},
      {"NUL-only lines", "\0\n\0\0\r\n\0"s, 3, "a", "-", "00", "-"},
      {"bytes above 127 in every field", "\xff\xfe -- 0\xe4\xb8\xad --- \xc3\x9cr\xc3\xbcmqi\xff\n",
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

    const Counted city = City(directory, c.city_typed);
    if (c.city_code == "-") {
      EXPECT_EQ(city.outcome.kind, QueryOutcome::NotFound);
    } else {
      ASSERT_EQ(city.outcome.kind, QueryOutcome::Found);
      EXPECT_EQ(city.outcome.entry.Code, c.city_code);
    }
    const Counted code = Code(directory, c.code_typed);
    if (c.code_name == "-") {
      EXPECT_EQ(code.outcome.kind, QueryOutcome::NotFound);
    } else {
      ASSERT_EQ(code.outcome.kind, QueryOutcome::Found);
      EXPECT_EQ(code.outcome.entry.Name, c.code_name);
    }
  }
}

// Names that look like paths are names like any other: found, shown as they
// stand, and never used to open anything by the core or the lookup.
TEST(BadDirectoryFile, NamesThatLookLikePathsAreShownAsTheyStand) {
  const struct {
    const char* name;
    std::string line, typed, shown;
  } cases[] = {
      {"slashes", "a -- 010 --- ../../etc/passwd", "passwd", "10\t../../etc/passwd\n"},
      {"absolute path", "a -- 010 --- /tmp/x", "tmp", "10\t/tmp/x\n"},
      {"backslashes", "a -- 010 --- ..\\..\\x", "x", "10\t..\\..\\x\n"},
      {"dot dot alone", "a -- 010 --- ..", "", ""},
      {"leading dot", "a -- 010 --- .hidden", "hidden", "10\t.hidden\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.Write("areacode.txt", c.line);
    const auto before = std::distance(std::filesystem::directory_iterator(folder.path()), {});
    const LookupResult by_code = Lookup({"--directory", path, "--code", "010"});
    EXPECT_EQ(by_code.exit_code, 0);
    EXPECT_EQ(by_code.out, "10\t" + std::string(ParseLine(c.line)->Name) + "\n");
    if (!c.typed.empty()) {
      const LookupResult by_city = Lookup({"--directory", path, "--city", c.typed});
      EXPECT_EQ(by_city.exit_code, 0);
      EXPECT_EQ(by_city.out, c.shown);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), before);
  }
}

// The lookup's reaction to a directory file it cannot use: the error box's
// text on standard error, exit 3, nothing on standard output. (The system's
// message in that text is the file system's own test.)
TEST(BadDirectoryFile, LookupReportsAFileItCannotOpen) {
  ScratchFolder folder;
  const std::string folder_path = folder.path().string();
  const LookupResult result = Lookup({"--directory", folder_path, "--city", "beijing"});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(result.out, "");
  const std::string start = "Cannot open file \"" + folder_path + "\". ";
  EXPECT_EQ(result.err.substr(0, start.size()), start);
  EXPECT_EQ(result.err.substr(result.err.size() - 2), ".\n");
}

TEST(BadDirectoryFile, EmptyFileFindsNothing) {
  ScratchFolder folder;
  const LookupResult result =
      Lookup({"--directory", folder.Write("empty.txt", ""), "--city", "beijing"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "No city matches \"beijing\".\n");
}

// Every byte value 1-255 typed alone, and typed into the middle of a good
// entry's name or code: letters fold and count, every other byte is dropped
// from a city name and rejects an area code.
TEST(TypedBytes, EveryByteValueInBothFields) {
  ScratchFolder folder;
  const std::string path = folder.Write("areacode.txt",
                                        "Beijing -- 010 --- beijing\n"
                                        "Anhui -- 0564 --- luan\n");
  Directory directory;
  directory.LoadDirectory(path);
  for (int value = 1; value <= 255; ++value) {
    const char byte = static_cast<char>(value);
    SCOPED_TRACE("byte " + std::to_string(value));
    const bool upper = byte >= 'A' && byte <= 'Z';
    const bool lower = byte >= 'a' && byte <= 'z';
    const bool digit = byte >= '0' && byte <= '9';
    const std::string letter =
        upper ? std::string(1, static_cast<char>(byte + 32)) : (lower ? std::string(1, byte) : "");

    EXPECT_EQ(NormaliseCityName(std::string(1, byte)), letter);
    EXPECT_EQ(NormaliseCityName("bei"s + byte + "jing"), "bei" + letter + "jing");
    EXPECT_EQ(NormaliseAreaCode(std::string(1, byte)),
              digit && byte != '0' ? std::string(1, byte) : "");
    EXPECT_EQ(NormaliseAreaCode("01"s + byte + "0"), digit ? "1"s + byte + "0" : "");

    // Through the lookup: a stray non-letter still finds Beijing; a stray
    // letter makes another key; a stray non-digit is no area code at all.
    const LookupResult city = Lookup({"--directory", path, "--city", "bei"s + byte + "jing"});
    if (letter.empty()) {
      EXPECT_EQ(city.exit_code, 0);
      EXPECT_EQ(city.out, "10\tBeijing\n");
    } else {
      EXPECT_EQ(city.exit_code, 1);
      EXPECT_EQ(city.err, "No city matches \"bei" + letter + "jing\".\n");
    }
    // Alone, a byte above 127 is Chinese text, looked for in the labels,
    // which here hold none.
    const LookupResult alone = Lookup({"--directory", path, "--city", std::string(1, byte)});
    if (value > 127) {
      EXPECT_EQ(alone.exit_code, 1);
      EXPECT_EQ(alone.err, "No city matches \""s + byte + "\".\n");
    } else if (letter.empty()) {
      EXPECT_EQ(alone.exit_code, 2);
      EXPECT_EQ(alone.err, "Please enter the city name!\n");
    } else {
      EXPECT_EQ(alone.exit_code, "beijingluan"s.find(letter) != std::string::npos ? 0 : 1);
    }
    const LookupResult code = Lookup({"--directory", path, "--code", "0"s + byte});
    if (!digit) {
      EXPECT_EQ(code.exit_code, 2);
      EXPECT_EQ(code.err, "Please enter an area code!\n");
      EXPECT_EQ(code.out, "");
    } else {
      EXPECT_EQ(code.exit_code, "10564"s.find(byte) != std::string::npos ? 0 : 1);
    }
  }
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
  const LookupResult result = Lookup({"--directory", path, "--code", "871"});
  EXPECT_EQ(result.out, "871\tKunming\n");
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
  const LookupResult result = Lookup({"--directory", entry_path, "--code", "0871"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "871\tQ" + std::string(kLong - 1, 'q') + "kunming\n");

  directory.LoadDirectory(dashes_path);
  ASSERT_EQ(directory.Count(), 1u);
  EXPECT_EQ(directory.Line(0).size(), kLong);
  EXPECT_EQ(City(directory, "kunming").outcome.kind, QueryOutcome::NotFound);
  EXPECT_EQ(Code(directory, "0871").outcome.kind, QueryOutcome::NotFound);
}

}  // namespace
