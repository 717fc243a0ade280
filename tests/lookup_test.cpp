// The command-line lookup's contract: what it prints where, and its exit codes.

#include "lookup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "test_files.h"

namespace {

struct LookupCase {
  const char* name;
  std::vector<std::string> args;  // "DIR" stands for the fixture directory's path
  int exit_code;
  std::string out, err;
};

class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = folder_.Write("directory.txt",
                               "Beijing -- 010 --- beijing\r\n"
                               "Shaanxi -- 029 --- xi'an\r\n"
                               "Heilongjiang -- 0451 --- haerbin\r\n");
  }

  // Runs one row. An expected text of kUsage stands for the usage text.
  void Check(const LookupCase& c) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    for (auto& arg : args) {
      if (arg == "DIR") arg = directory_;
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunLookup(args, out, err), c.exit_code);
    ExpectText(out.str(), c.out);
    ExpectText(err.str(), c.err);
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
      {"city", {"--directory", "DIR", "--city", "Harbin"}, 0, "451\tHaerbin\n", ""},
      {"alias with blanks", {"--directory", "DIR", "--city", " Xi An "}, 0, "29\tXi'an\n", ""},
      {"code with trunk digit", {"--code", "010", "--directory", "DIR"}, 0, "10\tBeijing\n", ""},
      {"code by containment", {"--directory", "DIR", "--code", "5"}, 0, "451\tHaerbin\n", ""},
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
      {"code with a space",
       {"--directory", "DIR", "--code", " 10"},
       2,
       "",
       "Please enter an area code!\n"},
      {"code +86", {"--directory", "DIR", "--code", "+86"}, 2, "", "Please enter an area code!\n"},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(LookupTest, MissingDirectoryIsReportedWithTheErrorBoxText) {
  const std::string missing = (folder_.path() / "none.txt").string();
  std::ostringstream out, err;
  EXPECT_EQ(RunLookup({"--directory", missing, "--city", "beijing"}, out, err), 3);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "Cannot open file \"" + missing + "\". " + MissingFileMessage() + ".\n");
}

TEST_F(LookupTest, ArgumentsOutsideTheContractPrintUsage) {
  const LookupCase cases[] = {
      {"help", {"--help"}, 0, kUsage, ""},
      {"version", {"--version"}, 0, "1.0.0.22\n", ""},
      {"nothing", {}, 64, "", kUsage},
      {"unknown option", {"--town", "x"}, 64, "", kUsage},
      {"missing value", {"--city"}, 64, "", kUsage},
      {"both queries", {"--city", "a", "--code", "1"}, 64, "", kUsage},
      {"twice", {"--city", "a", "--city", "b"}, 64, "", kUsage},
      {"directory only", {"--directory", "DIR"}, 64, "", kUsage},
      {"help with more", {"--help", "--city", "a"}, 64, "", kUsage},
  };
  for (const auto& c : cases) Check(c);
}

}  // namespace
