// The command-line lookup's contract: what it prints where, and its exit codes.

#include "cli/lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "cli/text_io.h"
#include "directory/entry.h"
#include "directory/file_system.h"
#include "tests/test_files.h"

namespace {

using namespace std::string_literals;

// What is said of text given to --code that is no area code, as shown.
std::string NotACode(const std::string& shown) {
  return "'" + shown + "' is not an area code: an area code is digits, such as 0512";
}

// text as it stands inside a JSON string: quotes and backslashes escaped.
std::string JsonEscaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '"' || c == '\\') escaped.push_back('\\');
    escaped.push_back(c);
  }
  return escaped;
}

struct LookupCase {
  const char* name;
  std::vector<std::string> args;  // "DIR" stands for the fixture directory's path
  int exit_code;
  std::string out, err;
  std::string in = "";  // standard input, for a batch
};

class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = folder_.Write("directory.txt",
                               "Beijing -- 010 --- beijing\r\n"
                               "Shaanxi -- 029 --- xi'an\r\n"
                               "Heilongjiang -- 0451 --- haerbin\r\n");
  }

  // Runs one row. An expected text of kUsage stands for the usage text, and
  // the argument MOBILE for a mobile table of the test's own.
  void Check(const LookupCase& c) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    for (auto& arg : args) {
      if (arg == "DIR") arg = directory_;
      if (arg == "--directory=DIR") arg = "--directory=" + directory_;
      if (arg == "MOBILE") {
        arg = folder_.Write("mobile.txt",
                            "# Home places by prefix, for the tests.\n"
                            "1381234\t苏州市 江苏省\n"
                            "1390000-1399999\t宿州市 安徽省\r\n"
                            "1500000\t拉萨市 西藏自治区\n");
      }
    }
    StringInput in(c.in);
    StringOutput out, err;
    EXPECT_EQ(RunLookup(args, in, out, err), c.exit_code);
    ExpectText(out.text, c.out);
    ExpectText(err.text, c.err);
  }

  static void ExpectText(const std::string& actual, const std::string& expected) {
    if (expected == kUsage) {
      EXPECT_EQ(actual.rfind("Usage: areacode-lookup [--directory FILE] --city NAME\n", 0), 0u)
          << actual;
    } else {
      EXPECT_EQ(actual, expected);
    }
  }

  static constexpr char kUsage[] = "<usage>";
  ScratchFolder folder_;
  std::string directory_;
};

TEST_F(LookupTest, AnswersBothQueries) {
  const LookupCase cases[] = {
      {"city", {"--directory", "DIR", "--city", "Harbin"}, 0, "451\tHaerbin\tHeilongjiang\n", ""},
      {"alias with blanks",
       {"--directory", "DIR", "--city", " Xi An "},
       0,
       "29\tXi'an\tShaanxi\n",
       ""},
      {"code with trunk digit",
       {"--code", "010", "--directory", "DIR"},
       0,
       "10\tBeijing\tBeijing\n",
       ""},
      {"code by containment",
       {"--directory", "DIR", "--code", "5"},
       0,
       "451\tHaerbin\tHeilongjiang\n",
       ""},
      {"city not found",
       {"--directory", "DIR", "--city", "Lhasa!"},
       1,
       "",
       "No city matches \"lhasa\".\n"},
      {"code not found",
       {"--directory", "DIR", "--code", "0755"},
       1,
       "",
       "No city has an area code containing \"755\".\n"},
      {"no letters",
       {"--directory", "DIR", "--city", "123"},
       2,
       "",
       "Please enter the city name!\n"},
      {"code of 0 alone",
       {"--directory", "DIR", "--code", "0"},
       2,
       "",
       "Please enter an area code!\n"},
      {"code with spaces around it, as pasted",
       {"--directory", "DIR", "--code", " 0451 "},
       0,
       "451\tHaerbin\tHeilongjiang\n",
       ""},
      {"code with a space inside",
       {"--directory", "DIR", "--code", "04 51"},
       2,
       "",
       NotACode("04 51") + "\n"},
      {"code +86", {"--directory", "DIR", "--code", "+86"}, 2, "", NotACode("+86") + "\n"},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(LookupTest, MissingDirectoryIsReportedWithTheErrorBoxText) {
  const std::string missing = (folder_.path() / "none.txt").string();
  const LookupCase c{"missing",
                     {"--directory", missing, "--city", "beijing"},
                     3,
                     "",
                     MissingFileError(missing) + "\n"};
  Check(c);
}

// What is printed for arguments that form no request: one line that names
// the argument and its fault, and where to read more.
std::string Refused(const std::string& fault) {
  return "areacode-lookup: " + fault + "\nTry 'areacode-lookup --help' for more information.\n";
}

TEST_F(LookupTest, ArgumentsOutsideTheContractNameTheirFault) {
  const LookupCase cases[] = {
      {"help", {"--help"}, 0, kUsage, ""},
      {"version", {"--version"}, 0, AREACODE_VERSION "\n", ""},
      {"nothing",
       {},
       64,
       "",
       Refused("no query: ask one with --city, --code, --number or --batch")},
      {"unknown option", {"--town", "x"}, 64, "", Refused("unknown option '--town'")},
      {"an option in capitals", {"--City", "beijing"}, 64, "", Refused("unknown option '--City'")},
      {"an unknown option with a value", {"--town=x"}, 64, "", Refused("unknown option '--town'")},
      {"a short option", {"-c", "x"}, 64, "", Refused("unknown option '-c'")},
      {"a word alone", {"beijing"}, 64, "", Refused("unexpected argument 'beijing'")},
      {"control bytes are not echoed", {"--\x1b[2J"}, 64, "", Refused("unknown option '--?[2J'")},
      {"missing value", {"--city"}, 64, "", Refused("option '--city' needs a value: --city NAME")},
      {"both queries",
       {"--city", "a", "--code", "1"},
       64,
       "",
       Refused("--city and --code are two queries: ask one at a time")},
      {"twice", {"--city", "a", "--city", "b"}, 64, "", Refused("option '--city' is given twice")},
      {"directory only",
       {"--directory", "DIR"},
       64,
       "",
       Refused("no query: ask one with --city, --code, --number or --batch")},
      {"help with more",
       {"--help", "--city", "a"},
       64,
       "",
       Refused("option '--help' stands alone")},
      {"a value after an equals sign",
       {"--directory=DIR", "--city=harbin"},
       0,
       "451\tHaerbin\tHeilongjiang\n",
       ""},
      {"an empty value after an equals sign",
       {"--directory", "DIR", "--city="},
       2,
       "",
       "Please enter the city name!\n"},
      {"an equals sign inside the value",
       {"--directory", "DIR", "--code==10"},
       2,
       "",
       NotACode("=10") + "\n"},
  };
  for (const auto& c : cases) Check(c);
}

// The modes for scripts and for Chinese input, on a directory with the
// shipped file's traps: Suzhou twice, 029 twice, 0775 twice, labels in UTF-8.
class ScriptLookupTest : public LookupTest {
 protected:
  void SetUp() override {
    directory_ = folder_.Write("directory.txt",
                               "北京市 -- 010 --- beijing\n"
                               "苏州市 江苏省 -- 0512 --- suzhou\n"
                               "西安市 陕西省 -- 029 --- xi'an\n"
                               "深圳市 广东省 -- 0755 --- shenzhen\n"
                               "宿州市 安徽省 -- 0557 --- suzhou\n"
                               "咸阳市 陕西省 -- 029 --- xianyang\n"
                               "广州市 广东省 -- 020 --- guangzhou\n"
                               "玉林市 广西壮族自治区 -- 0775 --- yulin\n"
                               "贵港市 广西壮族自治区 -- 0775 --- guigang\n");
  }
};

TEST_F(ScriptLookupTest, AllPrintsEveryMatchInFileOrder) {
  const LookupCase cases[] = {
      {"one name, two cities",
       {"--directory", "DIR", "--all", "--city", "suzhou"},
       0,
       "512\tSuzhou\t苏州市 江苏省\n557\tSuzhou\t宿州市 安徽省\n",
       ""},
      {"one code, two cities",
       {"--all", "--code", "029", "--directory", "DIR"},
       0,
       "29\tXi'an\t西安市 陕西省\n29\tXianyang\t咸阳市 陕西省\n",
       ""},
      {"an alias",
       {"--directory", "DIR", "--city", "Xi An", "--all"},
       0,
       "29\tXi'an\t西安市 陕西省\n",
       ""},
      {"containment",
       {"--directory", "DIR", "--all", "--city", "an"},
       0,
       "29\tXi'an\t西安市 陕西省\n29\tXianyang\t咸阳市 陕西省\n20\tGuangzhou\t广州市 "
       "广东省\n775\tGuigang\t贵港市 广西壮族自治区\n",
       ""},
      {"without --all, the first",
       {"--directory", "DIR", "--city", "suzhou"},
       0,
       "512\tSuzhou\t苏州市 江苏省\n",
       ""},
      {"nothing matches",
       {"--directory", "DIR", "--all", "--city", "lhasa"},
       1,
       "",
       "No city matches \"lhasa\".\n"},
      {"no code matches",
       {"--directory", "DIR", "--all", "--code", "0999"},
       1,
       "",
       "No city has an area code containing \"999\".\n"},
      {"no usable input",
       {"--directory", "DIR", "--all", "--code", "x"},
       2,
       "",
       NotACode("x") + "\n"},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(ScriptLookupTest, ChineseCharactersSearchTheLabels) {
  const LookupCase cases[] = {
      {"a municipality", {"--directory", "DIR", "--city", "北京"}, 0, "10\tBeijing\t北京市\n", ""},
      {"a province: the first",
       {"--directory", "DIR", "--city", "广东"},
       0,
       "755\tShenzhen\t深圳市 广东省\n",
       ""},
      {"a province: all",
       {"--directory", "DIR", "--all", "--city", "广东"},
       0,
       "755\tShenzhen\t深圳市 广东省\n20\tGuangzhou\t广州市 广东省\n",
       ""},
      {"the other Suzhou",
       {"--directory", "DIR", "--city", "宿州"},
       0,
       "557\tSuzhou\t宿州市 安徽省\n",
       ""},
      {"spaces trimmed",
       {"--directory", "DIR", "--city", " 咸阳市 "},
       0,
       "29\tXianyang\t咸阳市 陕西省\n",
       ""},
      {"a whole label",
       {"--directory", "DIR", "--city", "玉林市 广西壮族自治区"},
       0,
       "775\tYulin\t玉林市 广西壮族自治区\n",
       ""},
      {"no label holds it",
       {"--directory", "DIR", "--city", "拉萨"},
       1,
       "",
       "No city matches \"拉萨\".\n"},
      {"control bytes are shown as ?",
       {"--directory", "DIR", "--city", "拉萨\n\x07\x1b[2;"},
       1,
       "",
       "No city matches \"拉萨???[2;\".\n"},
      {"GBK bytes do not match a UTF-8 file",
       {"--directory", "DIR", "--city", "\xb1\xb1\xbe\xa9"},
       1,
       "",
       "No city matches \"\xb1\xb1\xbe\xa9\".\n"},
      // With a letter the text is pinyin, and the Chinese characters are dropped.
      {"a letter makes it pinyin",
       {"--directory", "DIR", "--city", "北京yulin"},
       0,
       "775\tYulin\t玉林市 广西壮族自治区\n",
       ""},
      {"pinyin and Chinese both",
       {"--directory", "DIR", "--city", "北京beijing"},
       0,
       "10\tBeijing\t北京市\n",
       ""},
      // Without bytes above 127 nothing changes: no letters is no input.
      {"digits only",
       {"--directory", "DIR", "--city", "010"},
       2,
       "",
       "Please enter the city name!\n"},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(ScriptLookupTest, NumberPrintsCodeCityAndLocalNumber) {
  const LookupCase cases[] = {
      {"+86 with spaces",
       {"--directory", "DIR", "--number", "+86 10 6552 9988"},
       0,
       "10\tBeijing\t65529988\t北京市\n",
       ""},
      {"0086 with dashes",
       {"--directory", "DIR", "--number", "0086-755-8888 1234"},
       0,
       "755\tShenzhen\t88881234\t深圳市 广东省\n",
       ""},
      {"brackets",
       {"--directory", "DIR", "--number", "(0755) 8888-1234"},
       0,
       "755\tShenzhen\t88881234\t深圳市 广东省\n",
       ""},
      {"trunk 0",
       {"--directory", "DIR", "--number", "010-65529988"},
       0,
       "10\tBeijing\t65529988\t北京市\n",
       ""},
      {"bare 86",
       {"--directory", "DIR", "--number", "86 20 12345678"},
       0,
       "20\tGuangzhou\t12345678\t广州市 广东省\n",
       ""},
      {"the first of two cities",
       {"--directory", "DIR", "--number", "0775 1234567"},
       0,
       "775\tYulin\t1234567\t玉林市 广西壮族自治区\n",
       ""},
      {"all cities",
       {"--directory", "DIR", "--all", "--number", "0775 1234567"},
       0,
       "775\tYulin\t1234567\t玉林市 广西壮族自治区\n775\tGuigang\t1234567\t贵港市 广西壮族自治区\n",
       ""},
      {"a code by its prefix, not by containment",
       {"--directory", "DIR", "--number", "0551 1234567"},
       1,
       "",
       "No city's area code begins \"5511234567\".\n"},
      {"mobile",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--number", "+86 138 1234 5678"},
       0,
       "512\tSuzhou\t13812345678\t苏州市 江苏省\n",
       ""},
      {"empty",
       {"--directory", "DIR", "--number", " "},
       2,
       "",
       "Please enter a telephone number!\n"},
      {"letters among the digits",
       {"--directory", "DIR", "--number", "010-CALL-NOW"},
       2,
       "",
       "not a Chinese telephone number: it has too few digits for an area code and a local "
       "number\n"},
      {"foreign",
       {"--directory", "DIR", "--number", "+44 20 7946 0958"},
       2,
       "",
       "not a Chinese telephone number: its country code is not 86\n"},
      {"too short",
       {"--directory", "DIR", "--number", "6552 9988"},
       2,
       "",
       "not a Chinese telephone number: it has too few digits for an area code and a local "
       "number\n"},
      {"too long",
       {"--directory", "DIR", "--number", "0755 888812345678"},
       2,
       "",
       "not a Chinese telephone number: it has too many digits for an area code and a local "
       "number\n"},
      {"a group after a whole number is passed over",
       {"--directory", "DIR", "--number", "010 6552 9988 1234"},
       0,
       "10\tBeijing\t65529988\t北京市\n",
       ""},
      {"a slash after the code",
       {"--directory", "DIR", "--number", "0755/8888 1234"},
       0,
       "755\tShenzhen\t88881234\t深圳市 广东省\n",
       ""},
  };
  for (const auto& c : cases) Check(c);
}

// The digits after the area code are the local number, which has seven or
// eight digits whichever the code: a number whose code leaves more or fewer
// is not this code's, and gets no answer.
TEST_F(ScriptLookupTest, LocalNumberAfterTheCodeHasSevenOrEightDigits) {
  const std::string kWrong =
      "not a Chinese telephone number: its local number after the area code ";
  const LookupCase cases[] = {
      {"two-digit code, seven",
       {"--directory", "DIR", "--number", "010 6552998"},
       0,
       "10\tBeijing\t6552998\t北京市\n",
       ""},
      {"three-digit code, eight",
       {"--directory", "DIR", "--number", "0755 88881234"},
       0,
       "755\tShenzhen\t88881234\t深圳市 广东省\n",
       ""},
      {"two-digit code, nine",
       {"--directory", "DIR", "--number", "010 6552 9988 1"},
       2,
       "",
       kWrong + "10 has 9 digits, not 7 or 8\n"},
      // A final "-" after a complete local number starts an extension.
      {"two-digit code, eight and a hyphen",
       {"--directory", "DIR", "--number", "010-6552-9988-1"},
       0,
       "10\tBeijing\t65529988\t北京市\n",
       ""},
      {"two-digit code without its 0, nine",
       {"--directory", "DIR", "--number", "+86 10 655299881"},
       2,
       "",
       kWrong + "10 has 9 digits, not 7 or 8\n"},
      {"three-digit code, six",
       {"--directory", "DIR", "--number", "0755 888812"},
       2,
       "",
       kWrong + "755 has 6 digits, not 7 or 8\n"},
      {"three-digit code without its 0, six",
       {"--directory", "DIR", "--number", "755 888812"},
       2,
       "",
       kWrong + "755 has 6 digits, not 7 or 8\n"},
      {"all: the same",
       {"--directory", "DIR", "--all", "--number", "0775 123456"},
       2,
       "",
       kWrong + "775 has 6 digits, not 7 or 8\n"},
      // Fewer digits still are no number at all, whatever the directory holds.
      {"two-digit code, six",
       {"--directory", "DIR", "--number", "010 655299"},
       2,
       "",
       "not a Chinese telephone number: it has too few digits for an area code and a local "
       "number\n"},
  };
  for (const auto& c : cases) Check(c);
}

// Chinese input methods type letters, digits and signs in full width, and an
// ideographic space: they are read as their ASCII forms.
TEST_F(ScriptLookupTest, FullWidthFormsAreTheirAsciiTwins) {
  const LookupCase cases[] = {
      {"a name",
       {"--directory", "DIR", "--city", "ＢＥＩＪＩＮＧ"},
       0,
       "10\tBeijing\t北京市\n",
       ""},
      {"an alias",
       {"--directory", "DIR", "--city", "ＸＩＡＮ"},
       0,
       "29\tXi'an\t西安市 陕西省\n",
       ""},
      {"a code", {"--directory", "DIR", "--code", "０１０"}, 0, "10\tBeijing\t北京市\n", ""},
      {"a number",
       {"--directory", "DIR", "--number", "（0755）8888－1234"},
       0,
       "755\tShenzhen\t88881234\t深圳市 广东省\n",
       ""},
      {"a number all in full width",
       {"--directory", "DIR", "--number", "（０２０）１２３４－５６７８"},
       0,
       "20\tGuangzhou\t12345678\t广州市 广东省\n",
       ""},
      {"a full-width slash",
       {"--directory", "DIR", "--number", "０２０／１２３４５６７８"},
       0,
       "20\tGuangzhou\t12345678\t广州市 广东省\n",
       ""},
      {"an ideographic space after Chinese",
       {"--directory", "DIR", "--city", "广州　"},
       0,
       "20\tGuangzhou\t广州市 广东省\n",
       ""},
      {"an ideographic space inside a code",
       {"--directory", "DIR", "--code", "0　10"},
       2,
       "",
       NotACode("0　10") + "\n"},
      {"batch lines too",
       {"--directory", "DIR", "--batch", "city"},
       0,
       "ＳＵＺＨＯＵ\t512\tSuzhou\t苏州市 江苏省\n深圳　\t755\tShenzhen\t深圳市 广东省\n",
       "",
       "ＳＵＺＨＯＵ\n深圳　\n"},
  };
  for (const auto& c : cases) Check(c);
}

// A batch in another encoding is read as UTF-8: a byte-order mark is dropped,
// UTF-16 is converted, and a line that is not UTF-8 is read in the ANSI code
// page where the system has one (GBK on a Chinese Windows; POSIX systems take
// it as it stands, and find nothing).
TEST_F(ScriptLookupTest, BatchInAnyEncodingIsReadAsUtf8) {
  const std::string gbk_beijing = "\xB1\xB1\xBE\xA9";
  const std::string as_read = AnsiCodePageToUtf8(gbk_beijing).value_or(gbk_beijing);
  const std::string gbk_answer = as_read + (as_read == "北京" ? "\t10\tBeijing\t北京市\n" : "\t\n");
  const std::string utf16_le =
      "\xFF\xFE"
      "b\0e\0i\0j\0i\0n\0g\0\r\0\n\0\x7F\x5E\xDE\x5D"s;
  const std::string utf16_be =
      "\xFE\xFF\0"
      "0\0"
      "1\0"
      "0\0\n\0"
      "7\0"
      "5\0"
      "5"s;
  const LookupCase cases[] = {
      {"a UTF-8 byte-order mark",
       {"--directory", "DIR", "--batch", "code"},
       0,
       "010\t10\tBeijing\t北京市\n",
       "",
       "\xEF\xBB\xBF"
       "010\n"},
      {"a mark alone", {"--directory", "DIR", "--batch", "code"}, 0, "", "", "\xEF\xBB\xBF"},
      {"half a mark is a line of text",
       {"--directory", "DIR", "--batch", "city"},
       1,
       AnsiCodePageToUtf8("\xEF\xBB").value_or("\xEF\xBB") + "\t\n",
       "",
       "\xEF\xBB\n"},
      {"UTF-16 little-endian, CR LF",
       {"--directory", "DIR", "--batch", "city"},
       0,
       "beijing\t10\tBeijing\t北京市\n广州\t20\tGuangzhou\t广州市 广东省\n",
       "",
       utf16_le},
      {"UTF-16 big-endian",
       {"--directory", "DIR", "--batch", "code"},
       0,
       "010\t10\tBeijing\t北京市\n755\t755\tShenzhen\t深圳市 广东省\n",
       "",
       utf16_be},
      {"GBK",
       {"--directory", "DIR", "--batch", "city"},
       as_read == "北京" ? 0 : 1,
       "beijing\t10\tBeijing\t北京市\n" + gbk_answer,
       "",
       "beijing\n" + gbk_beijing + "\n"},
      // U+10FFFD, the last character of all: a surrogate pair whose high half
      // is the last one there is, U+DBFF.
      {"UTF-16 beyond U+FFFF is echoed",
       {"--directory", "DIR", "--batch", "city"},
       1,
       "\xF4\x8F\xBF\xBD\t\n",
       "",
       "\xFF\xFE\xFF\xDB\xFD\xDF\n\0"s},
      // The last line is written, its cut character as U+FFFD, and is not
      // answered.
      {"UTF-16 ending in half a surrogate pair",
       {"--directory", "DIR", "--batch", "city"},
       1,
       "beijing\t10\tBeijing\t北京市\n广\xEF\xBF\xBD\t\n",
       "",
       "\xFF\xFE"
       "b\0e\0i\0j\0i\0n\0g\0\n\0\x7F\x5E\x3D\xD8"s},
      {"UTF-16 ending in half a code unit",
       {"--directory", "DIR", "--batch", "city"},
       1,
       "beijing\t10\tBeijing\t北京市\n广\xEF\xBF\xBD\t\n",
       "",
       "\xFF\xFE"
       "b\0e\0i\0j\0i\0n\0g\0\n\0\x7F\x5E\x5E"s},
  };
  for (const auto& c : cases) Check(c);
}

// Output that does not keep every character (on Windows, a file or a pipe in
// a code page other than UTF-8) gets JSON in ASCII, with \u escapes, which
// reads the same in every encoding; --encoding reaches both outputs.
TEST_F(ScriptLookupTest, JsonForAnOutputThatLosesCharactersIsAscii) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string in, out;
  } cases[] = {
      {"one query",
       {"--format", "json", "--all", "--city", "suzhou"},
       "",
       "{\"code\":\"512\",\"city\":\"Suzhou\",\"label\":\"\\u82cf\\u5dde\\u5e02 "
       "\\u6c5f\\u82cf\\u7701\"}\n"
       "{\"code\":\"557\",\"city\":\"Suzhou\",\"label\":\"\\u5bbf\\u5dde\\u5e02 "
       "\\u5b89\\u5fbd\\u7701\"}\n"},
      {"a batch",
       {"--format", "json", "--batch", "city"},
       "北京\n",
       "{\"query\":\"\\u5317\\u4eac\",\"code\":\"10\",\"city\":\"Beijing\","
       "\"label\":\"\\u5317\\u4eac\\u5e02\"}\n"},
      {"TSV stays as it is", {"--city", "北京"}, "", "10\tBeijing\t北京市\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--directory", directory_, "--encoding", "gbk"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    StringInput in(c.in);
    StringOutput out, err;
    out.keeps_every_character = false;
    EXPECT_EQ(RunLookup(args, in, out, err), 0);
    EXPECT_EQ(out.text, c.out);
    EXPECT_EQ(err.text, "");
    EXPECT_EQ(out.encoding, OutputEncoding::kGbk);
    EXPECT_EQ(err.encoding, OutputEncoding::kGbk);
  }
}

// Pinyin as maps and web pages print it finds the city it names, and a code
// pasted with spaces around it is still a code.
TEST_F(ScriptLookupTest, PastedPinyinAndCodes) {
  const LookupCase cases[] = {
      {"tone marks",
       {"--directory", "DIR", "--city", "Xī'ān"},
       0,
       "29\tXi'an\t西安市 陕西省\n",
       ""},
      {"tone marks, decomposed",
       {"--directory", "DIR", "--city", "Gua\u030Cngzho\u0304u"},
       0,
       "20\tGuangzhou\t广州市 广东省\n",
       ""},
      {"a batch of marked names",
       {"--directory", "DIR", "--batch", "city"},
       0,
       "Shēnzhèn\t755\tShenzhen\t深圳市 广东省\nYùlín\t775\tYulin\t玉林市 广西壮族自治区\n",
       "",
       "Shēnzhèn\nYùlín\n"},
      {"a code with spaces",
       {"--directory", "DIR", "--code", "  0755 "},
       0,
       "755\tShenzhen\t深圳市 广东省\n",
       ""},
      {"a code with a full-width space",
       {"--directory", "DIR", "--code", "0755\u3000"},
       0,
       "755\tShenzhen\t深圳市 广东省\n",
       ""},
      {"a batch of codes with spaces",
       {"--directory", "DIR", "--batch", "code"},
       0,
       " 010\t10\tBeijing\t北京市\n0755 \t755\tShenzhen\t深圳市 广东省\n",
       "",
       " 010\n0755 \n"},
      // A full-width digit at the very end of a number, where a check of the
      // text that stopped short of its last bytes would miss it.
      {"a full-width digit last",
       {"--directory", "DIR", "--number", "010-6552998\uFF18"},
       0,
       "10\tBeijing\t65529988\t北京市\n",
       ""},
  };
  for (const auto& c : cases) Check(c);
}

// A number is taken from the words around it: labels, brackets, remarks,
// full-width forms as Chinese input methods type them, and an extension
// kept apart (shown in JSON only).
TEST_F(ScriptLookupTest, NumberIsTakenFromTheTextAroundIt) {
  const LookupCase cases[] = {
      {"a Chinese label and a remark in full-width brackets",
       {"--directory", "DIR", "--number", "电话：0755-8888 1234（总机）"},
       0,
       "755\tShenzhen\t88881234\t深圳市 广东省\n",
       ""},
      {"an English label",
       {"--directory", "DIR", "--number", "Tel: 010-6552 9988"},
       0,
       "10\tBeijing\t65529988\t北京市\n",
       ""},
      {"a label glued to a mobile number",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--number", "手机13812345678"},
       0,
       "512\tSuzhou\t13812345678\t苏州市 江苏省\n",
       ""},
      {"the first of two numbers",
       {"--directory", "DIR", "--number", "020-12345678、010-65529988"},
       0,
       "20\tGuangzhou\t12345678\t广州市 广东省\n",
       ""},
      {"an extension: TSV shows the number",
       {"--directory", "DIR", "--number", "0755 8888 1234 ext. 801"},
       0,
       "755\tShenzhen\t88881234\t深圳市 广东省\n",
       ""},
      {"an extension: JSON shows it apart",
       {"--directory", "DIR", "--format", "json", "--number", "（0755）8888-1234转801"},
       0,
       "{\"code\":\"755\",\"city\":\"Shenzhen\",\"subscriber\":\"88881234\",\"label\":\"深圳市 "
       "广东省\",\"line\":\"fixed\",\"extension\":\"801\"}\n",
       ""},
      {"an extension after a final hyphen",
       {"--directory", "DIR", "--format", "json", "--number", "0755-88881234-801"},
       0,
       "{\"code\":\"755\",\"city\":\"Shenzhen\",\"subscriber\":\"88881234\",\"label\":\"深圳市 "
       "广东省\",\"line\":\"fixed\",\"extension\":\"801\"}\n",
       ""},
      {"an en dash, as web pages write it",
       {"--directory", "DIR", "--number", "0755\u20138888 1234"},
       0,
       "755\tShenzhen\t88881234\t深圳市 广东省\n",
       ""},
      {"no-break spaces, as word processors write them",
       {"--directory", "DIR", "--number", "0755\u00A08888\u00A01234"},
       0,
       "755\tShenzhen\t88881234\t深圳市 广东省\n",
       ""},
      {"an extension after a full-width colon",
       {"--directory", "DIR", "--format", "json", "--number", "0512-57881234 分机：801"},
       0,
       "{\"code\":\"512\",\"city\":\"Suzhou\",\"subscriber\":\"57881234\",\"label\":\"苏州市 "
       "江苏省\",\"line\":\"fixed\",\"extension\":\"801\"}\n",
       ""},
      {"a label without a number",
       {"--directory", "DIR", "--number", "电话："},
       2,
       "",
       "not a Chinese telephone number: \"电\" is not a digit or a separator (space, \"-\", "
       "\".\", \"/\", \"(\", \")\")\n"},
  };
  for (const auto& c : cases) Check(c);
}

// Nationwide, service and emergency numbers have no area code: each says so
// and exits 1; JSON shows what the number is.
TEST_F(ScriptLookupTest, NumbersWithoutAnAreaCodeSayWhatTheyAre) {
  const LookupCase cases[] = {
      {"nationwide",
       {"--directory", "DIR", "--number", "400-810-8888"},
       1,
       "",
       "400-810-8888 is a nationwide number: it has no area code\n"},
      {"nationwide, free to call, in text",
       {"--directory", "DIR", "--number", "免费热线：800 810 8888"},
       1,
       "",
       "800 810 8888 is a nationwide number: it has no area code\n"},
      {"service",
       {"--directory", "DIR", "--number", "95588"},
       1,
       "",
       "95588 is a service number: it has no area code\n"},
      {"an operator's service",
       {"--directory", "DIR", "--number", "10086"},
       1,
       "",
       "10086 is a service number: it has no area code\n"},
      {"a public hotline",
       {"--directory", "DIR", "--number", "12345"},
       1,
       "",
       "12345 is a service number: it has no area code\n"},
      {"emergency",
       {"--directory", "DIR", "--number", "110"},
       1,
       "",
       "110 is an emergency number: it has no area code\n"},
      {"JSON: the kind in line, and the extension",
       {"--directory", "DIR", "--format", "json", "--number", "400-810-8888转2"},
       1,
       "{\"subscriber\":\"4008108888\",\"line\":\"nationwide\",\"extension\":\"2\"}\n",
       "400-810-8888 is a nationwide number: it has no area code\n"},
      {"JSON: emergency",
       {"--directory", "DIR", "--format", "json", "--number", "120"},
       1,
       "{\"subscriber\":\"120\",\"line\":\"emergency\"}\n",
       "120 is an emergency number: it has no area code\n"},
      // The number named in the message is the one before the final hyphen
      // group, without the hyphen.
      {"nationwide, a final hyphen group its extension",
       {"--directory", "DIR", "--number", "4008108888-1"},
       1,
       "",
       "4008108888 is a nationwide number: it has no area code\n"},
      // Inside Chinese text, where the words name a call.
      {"emergency, in a sentence",
       {"--directory", "DIR", "--number", "拨打110报警"},
       1,
       "",
       "110 is an emergency number: it has no area code\n"},
      {"a hotline, in a sentence",
       {"--directory", "DIR", "--number", "请拨打12345热线"},
       1,
       "",
       "12345 is a service number: it has no area code\n"},
      {"a quantity is no number",
       {"--directory", "DIR", "--number", "第110期"},
       2,
       "",
       "not a Chinese telephone number: it has too few digits for an area code and a local "
       "number\n"},
  };
  for (const auto& c : cases) Check(c);
}

// A mobile number's operator, the one first given its range: in JSON with
// the answer, and named in the complaint when its home is not known.
TEST_F(ScriptLookupTest, MobileNumbersShowTheirOperator) {
  const LookupCase cases[] = {
      {"JSON of a known home",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--format", "json", "--number",
        "+86 139 1234 5678"},
       0,
       "{\"code\":\"557\",\"city\":\"Suzhou\",\"subscriber\":\"13912345678\",\"label\":\"宿州市 "
       "安徽省\",\"line\":\"mobile\",\"carrier\":\"中国移动\",\"carrier_en\":\"China Mobile\"}\n",
       ""},
      {"TSV of a known home: as it was",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--number", "+86 139 1234 5678"},
       0,
       "557\tSuzhou\t13912345678\t宿州市 安徽省\n",
       ""},
      {"an unknown home, a known operator",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--number", "19912345678"},
       1,
       "",
       "no home city is known for mobile prefix 1991234 (China Telecom)\n"},
      {"the same in JSON: the operator and no code",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--format", "json", "--number",
        "166 1234 5678"},
       1,
       "{\"subscriber\":\"16612345678\",\"line\":\"mobile\",\"carrier\":\"中国联通\","
       "\"carrier_en\":\"China Unicom\"}\n",
       "no home city is known for mobile prefix 1661234 (China Unicom)\n"},
      {"China Broadnet",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--number", "19212345678"},
       1,
       "",
       "no home city is known for mobile prefix 1921234 (China Broadnet)\n"},
      {"198 is China Mobile's",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--number", "19812345678"},
       1,
       "",
       "no home city is known for mobile prefix 1981234 (China Mobile)\n"},
      {"a virtual operator's range, on its host's network",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--format", "json", "--number",
        "162 1234 5678"},
       1,
       "{\"subscriber\":\"16212345678\",\"line\":\"mobile\",\"carrier\":\"中国电信 "
       "(虚拟运营商)\",\"carrier_en\":\"China Telecom (virtual operator)\",\"virtual\":true}\n",
       "no home city is known for mobile prefix 1621234 (China Telecom (virtual operator))\n"},
      {"no operator known either",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--format", "json", "--number",
        "14012345678"},
       1,
       "",
       "no home city is known for mobile prefix 1401234\n"},
  };
  for (const auto& c : cases) Check(c);
}

// A refused text names the character it stopped at, quoted when it shows as
// itself, and described in words when it could upset a terminal or is no
// character at all.
TEST_F(ScriptLookupTest, ARefusedTextNamesItsCharacter) {
  const std::string kNot =
      " is not a digit or a separator (space, \"-\", \".\", \"/\", \"(\", \")\")\n";
  const std::string kNoNumber = "not a Chinese telephone number: ";
  const LookupCase cases[] = {
      {"a letter", {"--directory", "DIR", "--number", "x"}, 2, "", kNoNumber + "\"x\"" + kNot},
      {"a Chinese character",
       {"--directory", "DIR", "--number", "号码"},
       2,
       "",
       kNoNumber + "\"号\"" + kNot},
      {"a character of four bytes",
       {"--directory", "DIR", "--number", "\xf0\x9f\x93\x9e"},
       2,
       "",
       kNoNumber + "\"\xf0\x9f\x93\x9e\"" + kNot},
      {"a control character",
       {"--directory", "DIR", "--number", "\x1b[K"},
       2,
       "",
       kNoNumber + "a control character" + kNot},
      {"a C1 control character",
       {"--directory", "DIR", "--number", "\xc2\x9b"},
       2,
       "",
       kNoNumber + "a control character" + kNot},
      {"a mark of writing direction",
       {"--directory", "DIR", "--number", "\xe2\x80\xae"},
       2,
       "",
       kNoNumber + "the invisible character U+202E" + kNot},
      {"the left-to-right mark",
       {"--directory", "DIR", "--number", "\u200E"},
       2,
       "",
       kNoNumber + "the invisible character U+200E" + kNot},
      {"the right-to-left mark",
       {"--directory", "DIR", "--number", "\u200F"},
       2,
       "",
       kNoNumber + "the invisible character U+200F" + kNot},
      {"a byte that is no UTF-8",
       {"--directory", "DIR", "--number", "\xb5\xe7"},
       2,
       "",
       kNoNumber + "a byte that is not UTF-8" + kNot},
  };
  for (const auto& c : cases) Check(c);
}

// --batch text: every number of every line, one output line each with the
// input line's number; empty lines and lines without a number write nothing.
TEST_F(ScriptLookupTest, BatchOfTextAnswersEveryNumber) {
  const std::string input =
      "电话：0755-8888 1234（总机）\n"
      "\n"
      "no numbers here\r\n"
      "手机13812345678、13912345678 或 010-65529988 转 801\n"
      "客服：400-810-8888 / 95588\n";
  const LookupCase cases[] = {
      {"TSV",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--batch", "text"},
       1,
       "1\t0755-8888 1234\t755\tShenzhen\t88881234\t深圳市 广东省\n"
       "4\t13812345678\t512\tSuzhou\t13812345678\t苏州市 江苏省\n"
       "4\t13912345678\t557\tSuzhou\t13912345678\t宿州市 安徽省\n"
       "4\t010-65529988 转 801\t10\tBeijing\t65529988\t北京市\n"
       "5\t400-810-8888\t\n"
       "5\t95588\t\n",
       "",
       input},
      {"JSON",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--batch", "text", "--format", "json"},
       1,
       "{\"input_line\":1,\"query\":\"0755-8888 1234\",\"code\":\"755\",\"city\":\"Shenzhen\","
       "\"subscriber\":\"88881234\",\"label\":\"深圳市 广东省\",\"line\":\"fixed\"}\n"
       "{\"input_line\":4,\"query\":\"13812345678\",\"code\":\"512\",\"city\":\"Suzhou\","
       "\"subscriber\":\"13812345678\",\"label\":\"苏州市 江苏省\",\"line\":\"mobile\","
       "\"carrier\":\"中国移动\",\"carrier_en\":\"China Mobile\"}\n"
       "{\"input_line\":4,\"query\":\"13912345678\",\"code\":\"557\",\"city\":\"Suzhou\","
       "\"subscriber\":\"13912345678\",\"label\":\"宿州市 安徽省\",\"line\":\"mobile\","
       "\"carrier\":\"中国移动\",\"carrier_en\":\"China Mobile\"}\n"
       "{\"input_line\":4,\"query\":\"010-65529988 转 801\",\"code\":\"10\",\"city\":\"Beijing\","
       "\"subscriber\":\"65529988\",\"label\":\"北京市\",\"line\":\"fixed\",\"extension\":\"801\"}"
       "\n"
       "{\"input_line\":5,\"query\":\"400-810-8888\",\"subscriber\":\"4008108888\",\"line\":"
       "\"nationwide\",\"error\":\"400-810-8888 is a nationwide number: it has no area code\"}\n"
       "{\"input_line\":5,\"query\":\"95588\",\"subscriber\":\"95588\",\"line\":\"service\","
       "\"error\":\"95588 is a service number: it has no area code\"}\n",
       "",
       input},
      {"every number answered",
       {"--directory", "DIR", "--batch", "text"},
       0,
       "1\t010-65529988\t10\tBeijing\t65529988\t北京市\n3\t(020)"
       "12345678\t20\tGuangzhou\t12345678\t广州市 广东省\n",
       "",
       "010-65529988\n\n（020）12345678\n"},
      {"all: one line per answer",
       {"--directory", "DIR", "--batch", "text", "--all"},
       0,
       "1\t0775 1234567\t775\tYulin\t1234567\t玉林市 广西壮族自治区\n1\t0775 "
       "1234567\t775\tGuigang\t1234567\t贵港市 广西壮族自治区\n",
       "",
       "Tel 0775 1234567"},
      {"nothing but lines without numbers",
       {"--directory", "DIR", "--batch", "text"},
       0,
       "",
       "",
       "\n\nTel:\n120号\n"},
      {"a line too long",
       {"--directory", "DIR", "--batch", "text"},
       1,
       "1\t\t\n2\t010-65529988\t10\tBeijing\t65529988\t北京市\n",
       "Line 1 is longer than 4096 bytes: it is cut short and not answered.\n",
       std::string(5000, '1') + "\n010-65529988\n"},
      // Pasted dashes and spaces are separators; the number is echoed with
      // them in ASCII.
      {"pasted separators",
       {"--directory", "DIR", "--batch", "text"},
       0,
       "1\t0755-8888 1234\t755\tShenzhen\t88881234\t深圳市 广东省\n1\t010 6552 "
       "9988\t10\tBeijing\t65529988\t北京市\n",
       "",
       "Tel 0755\u20138888\u00A01234 or 010\u30006552\u202F9988\n"},
      // What looks like a number and is none has its line, never dropped;
      // dates and quantities are words.
      {"TSV: what is no number, among the numbers",
       {"--directory", "DIR", "--batch", "text"},
       1,
       "1\t010-65529988\t10\tBeijing\t65529988\t北京市\n1\t+1 212 555 0100\t\n2\t8888 1234\t\n",
       "",
       "010-65529988, +1 212 555 0100\n2023-05-01 电话 8888 1234，120号\n"},
      {"JSON: with why",
       {"--directory", "DIR", "--batch", "text", "--format", "json"},
       1,
       "{\"input_line\":1,\"query\":\"+1 212 555 0100\",\"error\":\"not a Chinese telephone "
       "number: its country code is not 86\"}\n"
       "{\"input_line\":2,\"query\":\"0755-8888\",\"error\":\"not a Chinese telephone number: "
       "it has too few digits for an area code and a local number\"}\n",
       "",
       "Tel +1 212 555 0100\n0755-8888\n"},
  };
  for (const auto& c : cases) Check(c);
}

// --batch number takes each line's first number, as --number does; a number
// without an area code is a line without an answer, its kind in JSON.
TEST_F(ScriptLookupTest, BatchOfNumbersReadsThemFromText) {
  const LookupCase cases[] = {
      {"TSV",
       {"--directory", "DIR", "--batch", "number"},
       1,
       "电话：0755-8888 1234（总机）\t755\tShenzhen\t88881234\t深圳市 广东省\n400-810-8888\t\n",
       "",
       "电话：0755-8888 1234（总机）\n400-810-8888\n"},
      {"JSON",
       {"--directory", "DIR", "--batch", "number", "--format", "json"},
       1,
       "{\"query\":\"Tel 010-65529988 x12\",\"code\":\"10\",\"city\":\"Beijing\",\"subscriber\":"
       "\"65529988\",\"label\":\"北京市\",\"line\":\"fixed\",\"extension\":\"12\"}\n"
       "{\"query\":\"110\",\"subscriber\":\"110\",\"line\":\"emergency\",\"error\":\"110 is an "
       "emergency number: it has no area code\"}\n",
       "",
       "Tel 010-65529988 x12\n110\n"},
  };
  for (const auto& c : cases) Check(c);
}

// Unusable input is told before the directory is opened, as for the other
// queries; a number that may have an answer needs the directory.
TEST_F(ScriptLookupTest, NumbersWithoutADirectory) {
  const LookupCase cases[] = {
      {"mobile",
       {"--directory", "/nonexistent", "--mobile-table", "MOBILE", "--number", "13812345678"},
       3,
       "",
       MissingFileError("/nonexistent") + "\n"},
      {"no number",
       {"--directory", "/nonexistent", "--number", "x"},
       2,
       "",
       "not a Chinese telephone number: \"x\" is not a digit or a separator (space, \"-\", \".\", "
       "\"/\", \"(\", \")\")\n"},
      {"a number",
       {"--directory", "/nonexistent", "--number", "010 65529988"},
       3,
       "",
       MissingFileError("/nonexistent") + "\n"},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(ScriptLookupTest, JsonWritesOneObjectPerAnswer) {
  const LookupCase cases[] = {
      {"city",
       {"--directory", "DIR", "--format", "json", "--city", "beijing"},
       0,
       "{\"code\":\"10\",\"city\":\"Beijing\",\"label\":\"北京市\"}\n",
       ""},
      {"all",
       {"--directory", "DIR", "--format", "json", "--all", "--city", "suzhou"},
       0,
       "{\"code\":\"512\",\"city\":\"Suzhou\",\"label\":\"苏州市 江苏省\"}\n"
       "{\"code\":\"557\",\"city\":\"Suzhou\",\"label\":\"宿州市 安徽省\"}\n",
       ""},
      {"number",
       {"--directory", "DIR", "--format", "json", "--number", "(0755) 8888-1234"},
       0,
       "{\"code\":\"755\",\"city\":\"Shenzhen\",\"subscriber\":\"88881234\",\"label\":\"深圳市 "
       "广东省\",\"line\":\"fixed\"}\n",
       ""},
      {"code by Chinese",
       {"--format", "json", "--directory", "DIR", "--city", "西安"},
       0,
       "{\"code\":\"29\",\"city\":\"Xi'an\",\"label\":\"西安市 陕西省\"}\n",
       ""},
      {"tsv is the default",
       {"--directory", "DIR", "--format", "tsv", "--code", "20"},
       0,
       "20\tGuangzhou\t广州市 广东省\n",
       ""},
      // Failures print nothing on standard output, whatever the format.
      {"not found",
       {"--directory", "DIR", "--format", "json", "--city", "lhasa"},
       1,
       "",
       "No city matches \"lhasa\".\n"},
      {"a mobile number of no known place",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--format", "json", "--number",
        "14012345678"},
       1,
       "",
       "no home city is known for mobile prefix 1401234\n"},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(ScriptLookupTest, JsonIsValidWhateverBytesTheFileHolds) {
  directory_ = folder_.Write("odd.txt",
                             "\"q\\uote\"\t\x01\x7f -- 010 --- bei\"jing\\\n"
                             "\xb1\xb1\xbe\xa9 \xe5\x8c -- 0755 --- shen\xffzhen\n");
  const LookupCase cases[] = {
      {"quotes, backslashes and control bytes",
       {"--directory", "DIR", "--format", "json", "--code", "10"},
       0,
       "{\"code\":\"10\",\"city\":\"Bei\\\"jing\\\\\",\"label\":"
       "\"\\\"q\\\\uote\\\"\\t\\u0001\\u007f\"}"
       "\n",
       ""},
      {"GBK, a cut character and a stray byte",
       {"--directory", "DIR", "--format", "json", "--code", "755"},
       0,
       "{\"code\":\"755\",\"city\":\"Shen\xef\xbf\xbdzhen\",\"label\":\"\xef\xbf\xbd\xef\xbf\xbd"
       "\xef\xbf\xbd\xef\xbf\xbd \xef\xbf\xbd\"}\n",
       ""},
      {"TSV writes the bytes as they are",
       {"--directory", "DIR", "--code", "755"},
       0,
       "755\tShen\xffzhen\t\xb1\xb1\xbe\xa9 \xe5\x8c\n",
       ""},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(ScriptLookupTest, BatchAnswersOneLinePerQuery) {
  const LookupCase cases[] = {
      {"cities",
       {"--directory", "DIR", "--batch", "city"},
       0,
       "beijing\t10\tBeijing\t北京市\nsuzhou\t512\tSuzhou\t苏州市 "
       "江苏省\n北京\t10\tBeijing\t北京市\n",
       "",
       "beijing\nsuzhou\n北京\n"},
      {"codes, the last line without LF",
       {"--directory", "DIR", "--batch", "code"},
       0,
       "010\t10\tBeijing\t北京市\n0755\t755\tShenzhen\t深圳市 广东省\n",
       "",
       "010\n0755"},
      {"numbers, CR LF",
       {"--directory", "DIR", "--batch", "number"},
       0,
       "+86 10 6552 9988\t10\tBeijing\t65529988\t北京市\n0086-755-8888 "
       "1234\t755\tShenzhen\t88881234\t深圳市 广东省\n"
       "(0755) 8888-1234\t755\tShenzhen\t88881234\t深圳市 "
       "广东省\n010-65529988\t10\tBeijing\t65529988\t北京市\n"
       "86 20 12345678\t20\tGuangzhou\t12345678\t广州市 广东省\n",
       "",
       "+86 10 6552 9988\r\n0086-755-8888 1234\r\n(0755) 8888-1234\n010-65529988\r\n"
       "86 20 12345678\r\n"},
      {"no input at all", {"--directory", "DIR", "--batch", "number"}, 0, "", "", ""},
      {"unanswered lines keep their place",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--batch", "number"},
       1,
       "14012345678\t\nx\t\n\t\n010 65529988\t10\tBeijing\t65529988\t北京市\n0551 1234567\t\n",
       "",
       "14012345678\nx\n\n010 65529988\n0551 1234567\n"},
      {"all: one line per answer",
       {"--directory", "DIR", "--batch", "city", "--all"},
       1,
       "suzhou\t512\tSuzhou\t苏州市 江苏省\nsuzhou\t557\tSuzhou\t宿州市 "
       "安徽省\nlhasa\t\n广东\t755\tShenzhen\t深圳市 广东省\n广东\t20\tGuangzhou\t广州市 广东省\n",
       "",
       "suzhou\nlhasa\n广东\n"},
      {"json",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--batch", "number", "--format", "json"},
       1,
       "{\"query\":\"010-65529988\",\"code\":\"10\",\"city\":\"Beijing\",\"subscriber\":"
       "\"65529988\","
       "\"label\":\"北京市\",\"line\":\"fixed\"}\n"
       "{\"query\":\"13812345678\",\"code\":\"512\",\"city\":\"Suzhou\",\"subscriber\":"
       "\"13812345678\",\"label\":\"苏州市 "
       "江苏省\",\"line\":\"mobile\",\"carrier\":\"中国移动\",\"carrier_en\":\"China Mobile\"}\n"
       "{\"query\":\"0551 1234567\",\"error\":\"No city's area code begins \\\"5511234567\\\".\"}\n"
       "{\"query\":\"\",\"error\":\"Please enter a telephone number!\"}\n",
       "",
       "010-65529988\n13812345678\n0551 1234567\n\n"},
      {"a bad directory ends the batch before it reads",
       {"--directory", "/nonexistent", "--batch", "city"},
       3,
       "",
       MissingFileError("/nonexistent") + "\n",
       "beijing\n"},
  };
  for (const auto& c : cases) Check(c);
}

// A line is a query whatever bytes it holds; only its text in the TSV output
// changes, so that every line keeps its columns.
TEST_F(ScriptLookupTest, BatchLinesWithOddBytes) {
  const std::string long_line(5000, '1');
  const LookupCase cases[] = {
      {"a tab in a name is no letter",
       {"--directory", "DIR", "--batch", "city"},
       0,
       "bei jing\t10\tBeijing\t北京市\n",
       "",
       "bei\tjing\n"},
      {"a tab in a number is no separator",
       {"--directory", "DIR", "--batch", "number"},
       1,
       "010 65529988\t\n",
       "",
       "010\t65529988\n"},
      {"a lone CR inside a name is written as a space",
       {"--directory", "DIR", "--batch", "city"},
       0,
       "bei jing\t10\tBeijing\t北京市\n",
       "",
       "bei\rjing\n"},
      {"a lone CR inside a line",
       {"--directory", "DIR", "--batch", "code"},
       1,
       "0 10\t\n",
       "",
       "0\r10\r\n"},
      {"two CRs before the LF: one is the line end",
       {"--directory", "DIR", "--batch", "code"},
       1,
       "010 \t\n",
       "",
       "010\r\r\n"},
      {"NUL is written as read",
       {"--directory", "DIR", "--batch", "city"},
       0,
       "bei\0jing\t10\tBeijing\t北京市\n"s,
       "",
       "bei\0jing\n"s},
      {"json escapes them",
       {"--directory", "DIR", "--batch", "code", "--format", "json"},
       1,
       "{\"query\":\"0\\r10\",\"error\":\"" + NotACode("0?10") +
           "\"}\n"
           "{\"query\":\"\\u0000\\t\",\"error\":\"" +
           NotACode("??") + "\"}\n",
       "",
       "0\r10\n\0\t\n"s},
      {"a line too long is cut and not answered",
       {"--directory", "DIR", "--batch", "number"},
       1,
       long_line.substr(0, 4096) + "\t\n010 65529988\t10\tBeijing\t65529988\t北京市\n",
       "Line 1 is longer than 4096 bytes: it is cut short and not answered.\n",
       long_line + "\r\n010 65529988\n"},
      {"the longest line that is read",
       {"--directory", "DIR", "--batch", "code"},
       1,
       long_line.substr(0, 4096) + "\t\n",
       "",
       long_line.substr(0, 4096) + "\r\n"},
  };
  for (const auto& c : cases) Check(c);
}

// A directory saved in GBK, as Notepad saves "ANSI" on a Chinese system,
// answers as its UTF-8 text does, though a byte of a Chinese character may
// equal a letter or a digit: the second byte of 長 (E9 4C) is "L".
class GbkLookupTest : public LookupTest {
 protected:
  void SetUp() override {
    directory_ = folder_.Write("gbk.txt",
                               "\xB1\xB1\xBE\xA9\xCA\xD0 -- 010 --- beijing\r\n"    // 北京市
                               "\xE9\x4C\xC9\xB3 -- 0731 --- \xE9\x4C\xC9\xB3\r\n"  // 長沙, twice
                               "x -- \xE9\x4C"
                               "12 --- changsha\r\n"  // 長 where the trunk 0 goes
                               "\xC0\xAD\xC8\xF8 -- 0891 --- lasa\r\n"  // 拉萨
                               "y -- 0212 --- wuhai\r\n");
  }
};

TEST_F(GbkLookupTest, AnswersAsItsUtf8TextDoes) {
  const LookupCase cases[] = {
      {"a letter that is half a character elsewhere",
       {"--directory", "DIR", "--city", "L"},
       0,
       "891\tLasa\t拉萨\n",
       ""},
      {"digits that follow half a character",
       {"--directory", "DIR", "--code", "12"},
       0,
       "212\tWuhai\ty\n",
       ""},
      {"a name in Chinese characters",
       {"--directory", "DIR", "--code", "731"},
       0,
       "731\t長沙\t長沙\n",
       ""},
      {"Chinese characters", {"--directory", "DIR", "--city", "拉萨"}, 0, "891\tLasa\t拉萨\n", ""},
      {"all",
       {"--directory", "DIR", "--all", "--city", "ha"},
       0,
       "\x95\xB7"
       "1\tChangsha\tx\n212\tWuhai\ty\n",
       ""},  // 長 takes three bytes of UTF-8
      {"a label in JSON",
       {"--directory", "DIR", "--format", "json", "--city", "beijing"},
       0,
       "{\"code\":\"10\",\"city\":\"Beijing\",\"label\":\"北京市\"}\n",
       ""},
      {"a number",
       {"--directory", "DIR", "--number", "0212 1234567"},
       0,
       "212\tWuhai\t1234567\ty\n",
       ""},
      {"a batch",
       {"--directory", "DIR", "--batch", "city"},
       0,
       "L\t891\tLasa\t拉萨\n長沙\t731\t長沙\t長沙\n",
       "",
       "L\n長沙\n"},
  };
  for (const auto& c : cases) Check(c);
}

// One query reads the file a block at a time, as its bytes stand, and a batch
// reads it whole, made UTF-8 where it is not: the two give the same answers,
// labels and all, whatever the file's encoding, and also where it changes
// after the line that answers.
TEST_F(LookupTest, OneQueryAnswersAsABatchWhateverTheFilesEncoding) {
  const std::string utf8_beijing = "北京市 -- 010 --- beijing\n";
  const std::string gbk_lasa = "\xC0\xAD\xC8\xF8 -- 0891 --- lasa\n";  // 拉萨
  const std::pair<const char*, std::string> files[] = {
      {"UTF-8", utf8_beijing + "拉萨 -- 0891 --- lasa\n"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8_beijing + "拉萨 -- 0891 --- lasa\n"},
      {"GBK", "\xB1\xB1\xBE\xA9\xCA\xD0 -- 010 --- beijing\n" + gbk_lasa},
      {"UTF-8, then a line in GBK", utf8_beijing + gbk_lasa},
      {"UTF-8, then a stray byte at the end", utf8_beijing + "拉萨 -- 0891 --- lasa\n\xE5"},
  };
  const std::pair<const char*, const char*> queries[] = {{"city", "beijing"},
                                                         {"city", "lasa"},
                                                         {"code", "10"},
                                                         {"code", "891"},
                                                         {"number", "010 12345678"}};
  for (const auto& [name, text] : files) {
    const std::string path = folder_.Write("directory.txt", text);
    for (const auto& [kind, key] : queries) {
      SCOPED_TRACE(std::string(name) + ": --" + kind + " " + key);
      StringInput none(""), keys(std::string(key) + "\n");
      StringOutput one, batch, err;
      RunLookup({"--directory", path, std::string("--") + kind, key}, none, one, err);
      RunLookup({"--directory", path, "--batch", kind}, keys, batch, err);
      EXPECT_EQ(std::string(key) + "\t" + one.text, batch.text);
    }
  }
}

// Mobile numbers answer with the entries whose label is their home place in
// the mobile table: the code, the city and the whole number.
class MobileLookupTest : public LookupTest {
 protected:
  void SetUp() override {
    directory_ = folder_.Write("directory.txt",
                               "北京市 -- 010 --- beijing\n"
                               "苏州市 江苏省 -- 0512 --- suzhou\n"
                               "宿州市 安徽省 -- 0557 --- suzhou\n"
                               "苏州市 江苏省 -- 0512 --- wuxiandai\n");
    bad_table_ = folder_.Write("bad.txt", "# header\n1381234\t苏州市 江苏省\n1381233\tx\n");
  }
  std::string bad_table_;
};

TEST_F(MobileLookupTest, AnswerWithTheEntriesOfTheirHomePlace) {
  const std::string missing = (folder_.path() / "missing.txt").string();
  const LookupCase cases[] = {
      {"TSV: the code, the city, the whole number",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--number", "+86 139-1234-5678"},
       0,
       "557\tSuzhou\t13912345678\t宿州市 安徽省\n",
       ""},
      {"JSON says which line it is",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--format", "json", "--number",
        "13812345678"},
       0,
       "{\"code\":\"512\",\"city\":\"Suzhou\",\"subscriber\":\"13812345678\",\"label\":"
       "\"苏州市 江苏省\",\"line\":\"mobile\",\"carrier\":\"中国移动\",\"carrier_en\":\"China "
       "Mobile\"}\n",
       ""},
      {"all: every entry of the place",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--all", "--number", "13812345678"},
       0,
       "512\tSuzhou\t13812345678\t苏州市 江苏省\n512\tWuxiandai\t13812345678\t苏州市 江苏省\n",
       ""},
      {"a prefix that the table lacks",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--number", "13811111111"},
       1,
       "",
       "no home city is known for mobile prefix 1381111 (China Mobile)\n"},
      {"a place that no label is",
       {"--directory", "DIR", "--mobile-table", "MOBILE", "--number", "15000001234"},
       1,
       "",
       "No city's label in the directory is \"拉萨市 西藏自治区\", the home of this mobile "
       "number.\n"},
      {"no table: a mobile number cannot be answered",
       {"--directory", "DIR", "--mobile-table", missing, "--number", "13812345678"},
       3,
       "",
       MissingFileError(missing) + "\n"},
      {"no table: a fixed line still can",
       {"--directory", "DIR", "--mobile-table", missing, "--number", "010 65529988"},
       0,
       "10\tBeijing\t65529988\t北京市\n",
       ""},
      {"a line of the table that is out of order",
       {"--directory", "DIR", "--mobile-table", bad_table_, "--batch", "number"},
       1,
       "13812345678\t\n13912345678\t\n010 65529988\t10\tBeijing\t65529988\t北京市\n",
       "Cannot read the mobile table \"" + bad_table_ +
           "\": line 3 is not a prefix of seven digits or two joined by \"-\", in order after the "
           "line before, a tab and a place.\n",
       "13812345678\n13912345678\n010 65529988\n"},
      {"a batch without its table: told once, fixed lines answered",
       {"--directory", "DIR", "--mobile-table", missing, "--batch", "number", "--format", "json"},
       1,
       "{\"query\":\"13812345678\",\"error\":\"" + JsonEscaped(MissingFileError(missing)) +
           "\"}\n{\"query\":\"13912345678\",\"error\":\"" + JsonEscaped(MissingFileError(missing)) +
           "\"}\n{\"query\":\"010 65529988\",\"code\":\"10\",\"city\":\"Beijing\",\"subscriber\":"
           "\"65529988\",\"label\":\"北京市\",\"line\":\"fixed\"}\n",
       MissingFileError(missing) + "\n",
       "13812345678\n13912345678\n010 65529988\n"},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(ScriptLookupTest, HelpShowsEveryOptionWithAnExample) {
  StringInput in("");
  StringOutput out, err;
  ASSERT_EQ(RunLookup({"--help"}, in, out, err), 0);
  for (const std::string example :
       {"--city beijing", "--code 010", "--number \"+86 10 6552 9988\"",
        "--batch number < numbers.txt", "--all --city suzhou", "--format json --code 755",
        "--encoding utf-8", "--directory my-areacode.txt", "--mobile-table my-mobile.txt"}) {
    EXPECT_NE(out.text.find(example), std::string::npos) << example;
  }
  // Every option's help starts in one column, under the first line's.
  std::size_t column = 0;
  for (std::size_t at = out.text.find("\n  --"); at != std::string::npos;
       at = out.text.find("\n  --", at + 1)) {
    const std::size_t end = out.text.find('\n', at + 1);
    const std::string line = out.text.substr(at + 1, end - at - 1);
    const std::size_t help = line.find("  ", 2) == std::string::npos
                                 ? out.text.find_first_not_of(' ', end + 1) - end - 1
                                 : line.find_first_not_of(' ', line.find("  ", 2));
    if (column == 0) column = help;
    EXPECT_EQ(help, column) << line;
  }
  EXPECT_GT(column, 0u);
}

TEST_F(ScriptLookupTest, ArgumentsOutsideTheContractNameTheirFault) {
  const LookupCase cases[] = {
      {"a batch of nothing known",
       {"--batch", "cities"},
       64,
       "",
       Refused("'cities' is not a kind (city, code, number or text)")},
      {"a format not known",
       {"--format", "xml", "--city", "a"},
       64,
       "",
       Refused("'xml' is not a format (tsv or json)")},
      {"an encoding not known",
       {"--encoding", "latin1", "--city", "a"},
       64,
       "",
       Refused("'latin1' is not an encoding (utf-8, gbk or gb18030)")},
      {"--format without a value",
       {"--city", "a", "--format"},
       64,
       "",
       Refused("option '--format' needs a value: --format tsv|json")},
      {"--all twice",
       {"--all", "--all", "--city", "a"},
       64,
       "",
       Refused("option '--all' is given twice")},
      {"--all alone",
       {"--all"},
       64,
       "",
       Refused("no query: ask one with --city, --code, --number or --batch")},
      {"--all with a value",
       {"--all", "yes", "--city", "a"},
       64,
       "",
       Refused("unexpected argument 'yes'")},
      {"--all=yes", {"--all=yes", "--city", "a"}, 64, "", Refused("option '--all' takes no value")},
      {"a number and a city",
       {"--number", "010 65529988", "--city", "a"},
       64,
       "",
       Refused("--number and --city are two queries: ask one at a time")},
      {"a batch and a code",
       {"--batch", "code", "--code", "10"},
       64,
       "",
       Refused("--batch and --code are two queries: ask one at a time")},
      {"two batches",
       {"--batch", "code", "--batch", "city"},
       64,
       "",
       Refused("option '--batch' is given twice")},
      {"--number twice",
       {"--number", "1", "--number", "2"},
       64,
       "",
       Refused("option '--number' is given twice")},
  };
  for (const auto& c : cases) Check(c);
}

struct LookupResult {
  int exit_code;
  std::string out, err;
};

LookupResult Lookup(const std::vector<std::string>& args) {
  StringInput in("");
  StringOutput out, err;
  const int exit_code = RunLookup(args, in, out, err);
  return {exit_code, out.text, err.text};
}

// Names that look like paths are names like any other: found, shown as they
// stand, and never used to open anything by the core or the lookup.
TEST(BadDirectoryFile, NamesThatLookLikePathsAreShownAsTheyStand) {
  const struct {
    const char* name;
    std::string line, typed, shown;
  } cases[] = {
      {"slashes", "a -- 010 --- ../../etc/passwd", "passwd", "10\t../../etc/passwd\ta\n"},
      {"absolute path", "a -- 010 --- /tmp/x", "tmp", "10\t/tmp/x\ta\n"},
      {"backslashes", "a -- 010 --- ..\\..\\x", "x", "10\t..\\..\\x\ta\n"},
      {"dot dot alone", "a -- 010 --- ..", "", ""},
      {"leading dot", "a -- 010 --- .hidden", "hidden", "10\t.hidden\ta\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.Write("areacode.txt", c.line);
    const auto before = std::distance(std::filesystem::directory_iterator(folder.path()), {});
    const LookupResult by_code = Lookup({"--directory", path, "--code", "010"});
    EXPECT_EQ(by_code.exit_code, 0);
    EXPECT_EQ(by_code.out, "10\t" + std::string(ParseLine(c.line)->Name) + "\ta\n");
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
  // One full stop ends it: "." or, on a Chinese system, "。".
  EXPECT_TRUE(result.err.ends_with(".\n") || result.err.ends_with("。\n")) << result.err;
  EXPECT_FALSE(result.err.ends_with("。.\n")) << result.err;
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
// entry's name or code, through the lookup.
TEST(TypedBytes, EveryByteValueInBothQueries) {
  ScratchFolder folder;
  const std::string path = folder.Write("areacode.txt",
                                        "Beijing -- 010 --- beijing\n"
                                        "Anhui -- 0564 --- luan\n");
  for (int value = 1; value <= 255; ++value) {
    const char byte = static_cast<char>(value);
    SCOPED_TRACE("byte " + std::to_string(value));
    const bool upper = byte >= 'A' && byte <= 'Z';
    const bool lower = byte >= 'a' && byte <= 'z';
    const bool digit = byte >= '0' && byte <= '9';
    const std::string letter =
        upper ? std::string(1, static_cast<char>(byte + 32)) : (lower ? std::string(1, byte) : "");

    // Through the lookup: a stray non-letter still finds Beijing; a stray
    // letter makes another key; a stray non-digit is no area code at all.
    const LookupResult city = Lookup({"--directory", path, "--city", "bei"s + byte + "jing"});
    if (letter.empty()) {
      EXPECT_EQ(city.exit_code, 0);
      EXPECT_EQ(city.out, "10\tBeijing\tBeijing\n");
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
    // A space after the 0 is trimmed, leaving nothing but the 0; any other
    // byte is named, a control byte as "?".
    const LookupResult code = Lookup({"--directory", path, "--code", "0"s + byte});
    if (!digit) {
      EXPECT_EQ(code.exit_code, 2);
      const bool control = value < 32 || value == 127;
      EXPECT_EQ(code.err, byte == ' ' ? "Please enter an area code!\n"
                                      : NotACode("0"s + (control ? '?' : byte)) + "\n");
      EXPECT_EQ(code.out, "");
    } else {
      EXPECT_EQ(code.exit_code, "10564"s.find(byte) != std::string::npos ? 0 : 1);
    }
  }
}

}  // namespace

namespace {

// A directory of places whose names and codes the tables of old names and
// retired codes lead to, for the notes beside the answers.
constexpr std::string_view kPlaces =
    "苏州市 江苏省 -- 0512 --- suzhou\n"
    "宿州市 安徽省 -- 0557 --- suzhou\n"
    "铁岭市 辽宁省 -- 024 --- tieling\n"
    "襄阳市 湖北省 -- 0710 --- xiangyang\n"
    "昆山市 苏州市 江苏省 -- 0512 --- kunshan\n"
    "吴江区 苏州市 江苏省 -- 0512 --- wujiang\n";

struct NoteCase {
  const char* name;
  std::vector<std::string> args;
  bool terminal;  // standard error is a terminal
  int exit_code;
  std::string out, err;
};

// What is said beside the answers: a name or a code of the past always (its
// JSON fields too); other places that match, and names that may have been
// meant, only to a reader at a terminal.
TEST(Notes, BesideTheAnswers) {
  ScratchFolder folder;
  const std::string path = folder.Write("areacode.txt", kPlaces);
  const NoteCase cases[] = {
      {"old name",
       {"--city", "吴江市"},
       false,
       0,
       "512\tWujiang\t吴江区 苏州市 江苏省\n",
       "吴江市 is now 吴江区\n"},
      {"old name in pinyin",
       {"--city", "xiangfan"},
       false,
       0,
       "710\tXiangyang\t襄阳市 湖北省\n",
       "xiangfan (襄樊市) is now 襄阳市\n"},
      {"old name in JSON",
       {"--format", "json", "--city", "襄樊"},
       false,
       0,
       "{\"code\":\"710\",\"city\":\"Xiangyang\",\"label\":\"襄阳市 "
       "湖北省\",\"old_name\":\"襄樊市\","
       "\"name_today\":\"襄阳市\"}\n",
       "襄樊 is now 襄阳市\n"},
      {"old code",
       {"--code", "0410"},
       false,
       0,
       "24\tTieling\t铁岭市 辽宁省\n",
       "0410 was an area code of 铁岭市; it is 024 now\n"},
      {"old code in JSON",
       {"--format", "json", "--code", "0410"},
       false,
       0,
       "{\"code\":\"24\",\"city\":\"Tieling\",\"label\":\"铁岭市 辽宁省\",\"old_code\":\"0410\"}\n",
       "0410 was an area code of 铁岭市; it is 024 now\n"},
      {"number with an old code",
       {"--number", "0410-2345678"},
       false,
       0,
       "24\tTieling\t2345678\t铁岭市 辽宁省\n",
       "0410 was an area code of 铁岭市; it is 024 now\n"},
      {"other places, to a script",
       {"--city", "suzhou"},
       false,
       0,
       "512\tSuzhou\t苏州市 江苏省\n",
       ""},
      {"other places, at a terminal",
       {"--city", "suzhou"},
       true,
       0,
       "512\tSuzhou\t苏州市 江苏省\n",
       "宿州市 安徽省 (557) is named suzhou too; --all lists 1 more\n"},
      {"others of one code say nothing",
       {"--city", "苏州"},
       true,
       0,
       "512\tSuzhou\t苏州市 江苏省\n",
       ""},
      {"nothing named so among the others",
       {"--city", "u"},
       true,
       0,
       "512\tSuzhou\t苏州市 江苏省\n",
       "--all lists 3 more places matching u\n"},
      {"--all says nothing more",
       {"--all", "--city", "suzhou"},
       true,
       0,
       "512\tSuzhou\t苏州市 江苏省\n557\tSuzhou\t宿州市 安徽省\n",
       ""},
      {"a name near, at a terminal",
       {"--city", "kunshang"},
       true,
       1,
       "",
       "No city matches \"kunshang\"; did you mean kunshan (昆山市 苏州市 江苏省)?\n"},
      {"a name near, to a script",
       {"--city", "kunshang"},
       false,
       1,
       "",
       "No city matches \"kunshang\".\n"},
      {"nothing near", {"--city", "qqqq"}, true, 1, "", "No city matches \"qqqq\".\n"},
  };
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--directory", path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    StringInput in("");
    StringOutput out, err;
    err.terminal = c.terminal;
    EXPECT_EQ(RunLookup(args, in, out, err), c.exit_code);
    EXPECT_EQ(out.text, c.out);
    EXPECT_EQ(err.text, c.err);
  }
}

}  // namespace
