// What a telephone number is and which entries it has: a fixed line's codes,
// a mobile number's home place and operator, the kinds that have no area code,
// an extension after a final "-", and why a number has no entry. The same
// answers from a Directory and from its file read a block at a time.

#include "directory/number_lookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "directory/file_error.h"
#include "directory/phone_number.h"
#include "tests/test_files.h"

namespace {

using Reason = NumberUnanswered::Reason;

struct LookupCase {
  const char* name;
  std::string text;                  // read with FindPhoneNumber
  std::vector<std::string> entries;  // "code name subscriber", in file order
  Reason reason = NumberUnanswered::kNone;
  std::string what = "";       // for the reasons that name something
  std::size_t digits = 0;      // for kLocalNumber
  std::string extension = "";  // of the reading answered
  LineKind kind = LineKind::kFixed;
};

// What a result shows of each entry.
std::vector<std::string> Shown(const NumberResult& result,
                               const std::vector<DirectoryEntry>& entries) {
  std::vector<std::string> shown;
  for (const DirectoryEntry& entry : entries) {
    shown.push_back(std::string(entry.Code) + " " + std::string(entry.Name) + " " +
                    std::string(result.SubscriberOf(entry)));
  }
  return shown;
}

// Looks every row up, all and first only, in the Directory and in its file.
class NumberLookupTest : public ::testing::Test {
 protected:
  void Use(const std::string& text) {
    directory_.Assign(text);
    path_ = folder_.Write("directory.txt", text);
    lookup_.emplace(directory_, folder_.Write("mobile.txt", kMobileTable));
  }

  void Check(const LookupCase& c) {
    SCOPED_TRACE(c.name);
    const PhoneNumber number = FindPhoneNumber(c.text);
    ASSERT_EQ(number.outcome, PhoneNumber::kNumber);
    for (const bool all : {true, false}) {
      SCOPED_TRACE(all ? "all" : "the first");
      const std::vector<std::string> expected =
          all || c.entries.empty() ? c.entries : std::vector<std::string>{c.entries[0]};
      NumberResult result;
      const bool found = lookup_->Find(number, all, result);
      std::vector<DirectoryEntry> entries;
      for (const LineEntry& entry : result.entries) entries.push_back(entry.entry);
      ExpectResult(found, result, entries, expected, c);

      if (c.kind == LineKind::kMobile) continue;  // the labels need the whole Directory
      NumberResult in_file;
      std::vector<DirectoryEntry> visited;
      std::vector<std::string> names;  // the entries view blocks that are read again
      const bool found_in_file = FindNumberInFile(
          path_, number, all,
          [&](const LineEntry& entry, const NumberResult& reading) {
            names.push_back(std::string(entry.entry.Code) + " " + std::string(entry.entry.Name) +
                            " " + std::string(reading.SubscriberOf(entry.entry)));
            return true;
          },
          in_file);
      EXPECT_EQ(names, expected) << "in the file";
      ExpectResult(found_in_file, in_file, {}, {}, c, false);
    }
  }

  static void ExpectResult(bool found, const NumberResult& result,
                           const std::vector<DirectoryEntry>& entries,
                           const std::vector<std::string>& expected, const LookupCase& c,
                           bool compare_entries = true) {
    EXPECT_EQ(found, !c.entries.empty());
    if (compare_entries) {
      EXPECT_EQ(Shown(result, entries), expected);
    }
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_EQ(result.extension, c.extension);
    EXPECT_EQ(result.why.reason, c.reason);
    if (c.reason == NumberUnanswered::kLocalNumber ||
        c.reason == NumberUnanswered::kUnknownPrefix ||
        c.reason == NumberUnanswered::kNoPlaceEntry) {
      EXPECT_EQ(result.why.what, c.what);
    }
    if (c.reason == NumberUnanswered::kLocalNumber) {
      EXPECT_EQ(result.why.digits, c.digits);
    }
  }

  static constexpr char kMobileTable[] =
      "# Home places, for the tests.\n"
      "1381234\t苏州市 江苏省\n"
      "1390000-1399999\t宿州市 安徽省\n"
      "1500000\t拉萨市 西藏自治区\n";

  ScratchFolder folder_;
  Directory directory_;
  std::string path_;
  std::optional<NumberLookup> lookup_;
};

// A code that leaves a local number of seven or eight digits is the number's;
// the search goes on past one that does not, and a number with no such code
// names the first that began it.
TEST_F(NumberLookupTest, FindsTheCodesThatLeaveALocalNumber) {
  Use("北京市 -- 010 --- beijing\n"
      "深圳市 广东省 -- 0755 --- shenzhen\n"
      "玉林市 广西壮族自治区 -- 0775 --- yulin\n"
      "贵港市 广西壮族自治区 -- 0775 --- guigang\n");
  const LookupCase cases[] = {
      {"two-digit code", "010-6552 9988", {"10 beijing 65529988"}},
      {"two cities of one code", "0775 1234567", {"775 yulin 1234567", "775 guigang 1234567"}},
      {"no code begins it", "0551 1234567", {}, NumberUnanswered::kNoCode},
      {"a code that leaves nine digits",
       "010 6552 99881",
       {},
       NumberUnanswered::kLocalNumber,
       "10",
       9},
      {"a code that leaves six digits",
       "0755 888812",
       {},
       NumberUnanswered::kLocalNumber,
       "755",
       6},
      {"an extension after a marker",
       "Tel 010-65529988 ext. 12",
       {"10 beijing 65529988"},
       NumberUnanswered::kNone,
       "",
       0,
       "12"},
  };
  for (const auto& c : cases) Check(c);
}

// A code of the wrong length is passed over for a later one that fits, and
// the complaint names the first such code, not the last.
TEST_F(NumberLookupTest, GoesOnToALaterCodeThatFits) {
  Use("北京市 -- 010 --- beijing\n"
      "某市 -- 0106 --- onezerosix\n");
  Check({"010 then 0106", "010 6552 99887", {"106 onezerosix 55299887"}});
}

TEST_F(NumberLookupTest, NamesTheFirstCodeOfTheWrongLength) {
  // A code is the three bytes after the trunk 0, trimmed: "01  " is 1.
  Use("某市 -- 01   --- one\n"
      "北京市 -- 010 --- beijing\n");
  Check({"01 then 010", "010 1234 56789", {}, NumberUnanswered::kLocalNumber, "1", 10});
}

// A final "-" group is the extension only when the number as a whole has no
// answer: a hyphen after a complete local number (7 or 8 digits after the
// code found).
TEST_F(NumberLookupTest, AFinalHyphenGroupIsAnExtensionOnlyAfterACompleteNumber) {
  Use("北京市 -- 010 --- beijing\n"
      "上海市 -- 021 --- shanghai\n"
      "某市 -- 0216 --- twoonesix\n"
      "乌鲁木齐市 新疆维吾尔自治区 -- 0991 --- wulumuqi\n");
  const LookupCase cases[] = {
      {"after eight digits",
       "010-6552-9988-1",
       {"10 beijing 65529988"},
       NumberUnanswered::kNone,
       "",
       0,
       "1"},
      {"a hyphen inside a whole number", "0991-1234567-8", {"991 wulumuqi 12345678"}},
      {"a whole number first", "021-6552998-8", {"21 shanghai 65529988", "216 twoonesix 5529988"}},
      {"after a whole number that no code fits",
       "021-12345678-9",
       {"21 shanghai 12345678"},
       NumberUnanswered::kNone,
       "",
       0,
       "9"},
      {"neither reading has an answer: the whole number's complaint",
       "0551-1234567-8",
       {},
       NumberUnanswered::kNoCode},
      {"too many digits otherwise",
       "010-65529988-801",
       {"10 beijing 65529988"},
       NumberUnanswered::kNone,
       "",
       0,
       "801"},
      {"a nationwide number with one",
       "400-810-8888-2",
       {},
       NumberUnanswered::kNoAreaCode,
       "",
       0,
       "2",
       LineKind::kNationwide},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(NumberLookupTest, KindsWithoutAnAreaCodeHaveNoEntries) {
  // Codes that could begin each of them, were they fixed lines' numbers.
  Use("某市 -- 0400 --- four\n"
      "某市 -- 095 --- ninefive\n"
      "某市 -- 011 --- oneone\n");
  const LookupCase cases[] = {
      {"nationwide",
       "400-810-8888",
       {},
       NumberUnanswered::kNoAreaCode,
       "",
       0,
       "",
       LineKind::kNationwide},
      {"service", "95588", {}, NumberUnanswered::kNoAreaCode, "", 0, "", LineKind::kService},
      {"emergency", "110", {}, NumberUnanswered::kNoAreaCode, "", 0, "", LineKind::kEmergency},
  };
  for (const auto& c : cases) Check(c);
}

// A mobile number has the entries whose label is its home place, and the
// operator first given its range, home or not.
TEST_F(NumberLookupTest, MobileNumbersHaveTheirHomeAndTheirOperator) {
  Use("苏州市 江苏省 -- 0512 --- suzhou\n"
      "宿州市 安徽省 -- 0557 --- suzhou\n"
      "苏州市 江苏省 -- 0512 --- wuxiandai\n");
  const LookupCase cases[] = {
      {"a known home",
       "138 1234 5678",
       {"512 suzhou 13812345678", "512 wuxiandai 13812345678"},
       NumberUnanswered::kNone,
       "",
       0,
       "",
       LineKind::kMobile},
      {"a run of the table",
       "+86 139-1234-5678",
       {"557 suzhou 13912345678"},
       NumberUnanswered::kNone,
       "",
       0,
       "",
       LineKind::kMobile},
      {"a prefix without a home",
       "19912345678",
       {},
       NumberUnanswered::kUnknownPrefix,
       "1991234",
       0,
       "",
       LineKind::kMobile},
      {"a home that no label is",
       "15000001234",
       {},
       NumberUnanswered::kNoPlaceEntry,
       "拉萨市 西藏自治区",
       0,
       "",
       LineKind::kMobile},
  };
  for (const auto& c : cases) Check(c);

  const struct {
    const char* number;
    const char* chinese;  // nullptr for none
    const char* english;
  } operators[] = {
      {"13812345678", "中国移动", "China Mobile"}, {"19912345678", "中国电信", "China Telecom"},
      {"16612345678", "中国联通", "China Unicom"}, {"19212345678", "中国广电", "China Broadnet"},
      {"14012345678", nullptr, nullptr},  // a range the data names no operator for
  };
  for (const auto& o : operators) {
    SCOPED_TRACE(o.number);
    // The result views the number, which must outlive it.
    const PhoneNumber number = FindPhoneNumber(o.number);
    NumberResult result;
    lookup_->Find(number, false, result);
    const MobileCarrier* carrier = result.Carrier();
    if (o.chinese == nullptr) {
      EXPECT_EQ(carrier, nullptr);
      continue;
    }
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->chinese, o.chinese);
    EXPECT_EQ(carrier->english, o.english);
  }
  // A fixed line's number has none.
  const PhoneNumber fixed_number = FindPhoneNumber("0512 1234 5678");
  NumberResult fixed;
  lookup_->Find(fixed_number, false, fixed);
  EXPECT_EQ(fixed.Carrier(), nullptr);
}

TEST(NumberLookup, AMobileTableThatCannotBeReadIsTriedOnce) {
  ScratchFolder folder;
  Directory directory;
  directory.Assign("北京市 -- 010 --- beijing\n");
  const std::string missing = (folder.path() / "missing.txt").string();
  for (const MobileTableUse use : {MobileTableUse::kOneNumber, MobileTableUse::kManyNumbers}) {
    NumberLookup lookup(directory, missing, use);
    NumberResult result;
    EXPECT_FALSE(lookup.Find(FindPhoneNumber("13812345678"), false, result));
    EXPECT_EQ(result.why.reason, NumberUnanswered::kNoMobileTable);
    EXPECT_EQ(WithFullStop(result.why.what), MissingFileError(missing));
    // A fixed line is answered all the same.
    EXPECT_TRUE(lookup.Find(FindPhoneNumber("010 65529988"), false, result));
  }
}

TEST(FindNumberInFile, AFileThatCannotBeReadFailsEveryNumber) {
  ScratchFolder folder;
  const std::string missing = (folder.path() / "missing.txt").string();
  NumberResult result;
  for (const char* text : {"010 65529988", "400-810-8888"}) {
    EXPECT_THROW(FindNumberInFile(
                     missing, FindPhoneNumber(text), false,
                     [](const LineEntry&, const NumberResult&) { return true; }, result),
                 FileError)
        << text;
  }
}

}  // namespace
