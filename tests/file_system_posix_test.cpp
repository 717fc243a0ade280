// The file system on POSIX systems: what is a file, the system's message for
// each way a file cannot be read, the program's own folder, and paths as the
// bytes the system uses.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "directory/directory.h"
#include "directory/file_error.h"
#include "directory/file_system.h"
#include "tests/test_files.h"

namespace {

TEST(IsFile, OnlyARegularFileReachedThroughAnyLinks) {
  ScratchFolder folder;
  const std::filesystem::path at = folder.path();
  folder.Write("city.gif", "GIF89a");
  std::filesystem::create_directory(at / "folder.gif");
  std::filesystem::create_symlink(at / "gone.gif", at / "dangling.gif");
  std::filesystem::create_symlink("city.gif", at / "link.gif");
  ASSERT_EQ(::mkfifo((at / "pipe.gif").c_str(), 0600), 0);
  const struct {
    const char* name;
    bool is_file;
  } cases[] = {{"city.gif", true},      {"link.gif", true},  {"folder.gif", false},
               {"dangling.gif", false}, {"pipe.gif", false}, {"missing.gif", false}};
  for (const auto& c : cases) EXPECT_EQ(IsFile((at / c.name).string()), c.is_file) << c.name;
}

// Each way a load can fail, with the system's message (the error box adds the
// full stop).
TEST(InputFile, FailuresGiveThePathAndTheSystemsMessage) {
  ScratchFolder folder;
  const std::string missing = (folder.path() / "missing.txt").string();
  const std::string dangling = (folder.path() / "dangling.txt").string();
  std::filesystem::create_symlink(folder.path() / "gone.txt", dangling);
  const std::string folder_path = folder.path().string();
  const struct {
    const char* name;
    std::string path;
    std::string text;
  } cases[] = {
      {"missing file", missing, "Cannot open file \"" + missing + "\". No such file or directory"},
      {"a folder", folder_path, "Cannot open file \"" + folder_path + "\". Is a directory"},
      {"a dangling link", dangling,
       "Cannot open file \"" + dangling + "\". No such file or directory"},
      {"empty path", "", "Cannot open file \"\". No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      InputFile file(c.path);
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.what(), c.text);
    }
  }
}

// Needs a user without root rights: tests/run_as_user.sh runs it as one.
TEST(InputFile, FileWithoutReadPermissionIsDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file; tests/run_as_user.sh runs this";
  ScratchFolder folder;
  const std::string path = folder.Write("areacode.txt", "a -- 010 --- beijing\n");
  std::filesystem::permissions(path, std::filesystem::perms::none);
  Directory directory;
  try {
    directory.LoadDirectory(path);
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(), "Cannot open file \"" + path + "\". Permission denied");
  }
}

// A file whose size the system does not give (a /proc file says 0) is read
// to its end all the same.
TEST(ReadWholeFile, ReadsAFileWithoutASize) {
  const FileBytes status_file = ReadWholeFile("/proc/self/status");
  const std::string_view status = status_file.view();
  EXPECT_NE(status.find("\nPid:"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat("/proc/self/status", &info), 0);
  EXPECT_EQ(info.st_size, 0) << "the case this test is about";
}

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgramWithoutASeparator) {
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_NE(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "file_system_posix_test"));
}

TEST(Paths, AreTheSystemsBytes) {
  EXPECT_EQ(JoinPath("/usr/lib/areacode", "areacode.txt"), "/usr/lib/areacode/areacode.txt");
  EXPECT_EQ(JoinPath("", "areacode.txt"), "areacode.txt");
  ScratchFolder folder;
  const std::string name = "caf\xE9.gif";  // no valid UTF-8
  folder.Write(name, "GIF89a");
  EXPECT_TRUE(IsFile(JoinPath(folder.path().string(), name)));
  EXPECT_EQ(ReadWholeFile(JoinPath(folder.path().string(), name)).view(), "GIF89a");
}

// glibc's iconv reads GB18030 whole, its four-byte forms included; text in
// the local encoding is taken as it stands on POSIX systems.
TEST(TextConverters, ReadGb18030AndLeaveLocalTextAlone) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> utf8;
  };
  const Case cases[] = {
      {"GB2312", "\xB1\xB1\xBE\xA9\xCA\xD0", "北京市"},
      {"GBK beyond GB2312", "\xE9\x4C\xC9\xB3", "長沙"},
      {"four-byte form", "\x81\x30\x89\x35", "\xC3\x9C"},  // Ü
      {"ASCII", "beijing -- 010", "beijing -- 010"},
      {"empty", "", ""},
      {"lead byte at the end", "\xB1\xB1\xBE", std::nullopt},
      {"no GB18030 byte pair", "\xB1\x20", std::nullopt},
      {"UTF-8 of one character", "\xE5\x8C\x97", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Gb18030ToUtf8(c.bytes), c.utf8);
    EXPECT_EQ(AnsiCodePageToUtf8(c.bytes), std::nullopt);
  }
}

}  // namespace
