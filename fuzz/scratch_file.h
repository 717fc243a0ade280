#ifndef AREACODE_FUZZ_SCRATCH_FILE_H_
#define AREACODE_FUZZ_SCRATCH_FILE_H_

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// One file that a fuzz target rewrites with every input, so the code under test
// reads a real file. It lives in $TMPDIR when that is set (fuzz/run.sh points
// it at a folder in /dev/shm that it removes afterwards, since libFuzzer may end
// without running destructors), else in /dev/shm where there is one: a disk
// file that is truncated and rewritten tens of thousands of times a minute is
// flushed to disk on every close, which would make the disk, not the code, the
// bottleneck.
class ScratchFile {
 public:
  // suffix is kept at the end of the name (".gif").
  explicit ScratchFile(const std::string& suffix) {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0') {
      folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    }
    std::string pattern = std::string(folder) + "/areacode-fuzz-XXXXXX" + suffix;
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (fd < 0) Fail("cannot make a scratch file");
    ::close(fd);
    path_ = pattern;
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() { ::unlink(path_.c_str()); }

  const std::string& path() const { return path_; }

  // Replaces the file's content with bytes.
  void Write(std::string_view bytes) const {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail("cannot open the scratch file");
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (wrote <= 0) Fail("cannot write the scratch file");
      done += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
  }

 private:
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }

  std::string path_;
};

#endif  // AREACODE_FUZZ_SCRATCH_FILE_H_
