// The home places of mobile numbers by their prefix: the table's lines, runs
// and holes, the lines that are no run, and the two ways to find a prefix,
// through the table read whole and in the file itself, which must agree.

#include "directory/mobile_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "directory/file_error.h"
#include "tests/test_files.h"

namespace {

constexpr char kTable[] =
    "# Home places, for the tests.\n"
    "# Another comment.\n"
    "1300000\t济南市 山东省\n"
    "1300001-1300005\t北京市\r\n"
    "\n"
    "1300010-1300010\t上海市\n"
    "1999999\t拉萨市 西藏自治区";

struct PlaceCase {
  const char* number;
  const char* place;  // "" for none
};

const PlaceCase kPlaces[] = {
    {"13000000000", "济南市 山东省"},
    {"13000012345", "北京市"},             // the first of a run
    {"13000059999", "北京市"},             // its last, the CR before its LF left out
    {"13000060000", ""},                   // a hole
    {"13000100000", "上海市"},             // a run of one written FIRST-LAST
    {"13000110000", ""},                   // after it
    {"19999999999", "拉萨市 西藏自治区"},  // the last line, without a line break
    {"12999999999", ""},                   // before every run
    {"130000", ""},                        // fewer than seven digits
    {"1300a000000", ""},                   // not digits
};

TEST(MobileTable, FindsEachPrefixInItsRunAndNoneInAHole) {
  ScratchFolder folder;
  const std::string path = folder.Write("mobile.txt", kTable);
  const MobileTable table = MobileTable::Load(path);
  EXPECT_EQ(table.runs(), 4u);
  for (const PlaceCase& c : kPlaces) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(table.PlaceOf(c.number), c.place);
    EXPECT_EQ(MobileTable::LookUp(path, c.number), c.place) << "looked up in the file";
  }
  const std::string with_mark = folder.Write("marked.txt", "\xEF\xBB\xBF" + std::string(kTable));
  EXPECT_EQ(MobileTable::Load(with_mark).PlaceOf("13000000000"), "济南市 山东省");
  EXPECT_EQ(MobileTable::LookUp(with_mark, "13000000000"), "济南市 山东省");
}

TEST(MobileTable, AnEmptyTableOrOneOfCommentsKnowsNothing) {
  ScratchFolder folder;
  for (const char* text : {"", "# only a comment\n", "\n\n"}) {
    const std::string path = folder.Write("mobile.txt", text);
    EXPECT_EQ(MobileTable::Load(path).runs(), 0u);
    EXPECT_EQ(MobileTable::LookUp(path, "13812345678"), "");
  }
}

// A line that is no run in order is named by its number, for the table read
// whole; in the file itself, when the search reads it.
TEST(MobileTable, ALineThatIsNoRunInOrderIsNamedByItsNumber) {
  const struct {
    const char* name;
    std::string text;
    std::size_t line;
  } cases[] = {
      {"six digits", "1300000\ta\n130000\tb\n", 2},
      {"no tab", "# x\n1300000 a\n", 2},
      {"no place", "1300000\t\n", 1},
      {"two tabs", "1300000\ta\tb\n", 1},
      {"last before first", "1300005-1300001\ta\n", 1},
      {"below 1300000", "1299999\ta\n", 1},
      {"above 1999999", "1999999-2000000\ta\n", 1},
      {"overlapping runs", "1300000-1300005\ta\n1300005\tb\n", 2},
      {"out of order", "1300005\ta\n1300001\tb\n", 2},
      {"a letter", "13000x0\ta\n", 1},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write("mobile.txt", c.text);
    try {
      MobileTable::Load(path);
      ADD_FAILURE() << "read";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Cannot read the mobile table \"" + path + "\": line " + std::to_string(c.line) +
                    " is not a prefix of seven digits or two joined by \"-\", in order after the "
                    "line before, a tab and a place");
    }
  }
  // The search in the file meets the second line of a table of two.
  const std::string path = folder.Write("mobile.txt", "1300005\ta\n1300001\tb\n");
  EXPECT_THROW(MobileTable::LookUp(path, "13000050000"), FileError);
}

// The shipped table, read both ways, at the edges of its runs and at random.
TEST(MobileTable, BothWaysAgreeOnTheShippedTable) {
  const std::string path = MobileTablePath();
  const MobileTable table = MobileTable::Load(path);
  ASSERT_GT(table.runs(), 10000u);
  std::mt19937 random(11);
  std::uniform_int_distribution<int> prefix(1300000, 1999999);
  std::vector<int> prefixes = {1300000, 1999999, 1381234, 1400000, 1349045};
  for (int i = 0; i < 400; ++i) prefixes.push_back(prefix(random));
  for (const int p : prefixes) {
    const std::string number = std::to_string(p) + "0000";
    SCOPED_TRACE(number);
    EXPECT_EQ(MobileTable::LookUp(path, number), table.PlaceOf(number));
  }
  EXPECT_EQ(table.PlaceOf("13812345678"), "连云港市 江苏省");
}

}  // namespace
