#include "directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "file_error.h"

namespace {

// Closes a file descriptor on every way out of LoadDirectory.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads the whole file into an uninitialised buffer sized once from fstat(), so
// the bytes are touched only by read(). Only files whose size is unknown
// beforehand (pipes, /proc files) make the buffer grow.
std::size_t ReadWholeFile(const std::string& path, std::unique_ptr<char[]>& bytes) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) throw CannotOpenFile(path, errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw CannotOpenFile(path, errno);
  if (S_ISDIR(info.st_mode)) throw CannotOpenFile(path, EISDIR);

  // One byte more than the size we expect lets the final read() return 0
  // instead of making the buffer grow.
  std::size_t capacity = (info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 4095) + 1;
  std::unique_ptr<char[]> buffer(new char[capacity]);
  std::size_t size = 0;
  for (;;) {
    if (size == capacity) {
      const std::size_t larger = capacity + capacity / 2;
      std::unique_ptr<char[]> grown(new char[larger]);
      std::memcpy(grown.get(), buffer.get(), size);
      buffer = std::move(grown);
      capacity = larger;
    }
    const ssize_t got = ::read(file.get(), buffer.get() + size, capacity - size);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw CannotOpenFile(path, errno);
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  bytes = std::move(buffer);
  return size;
}

// The first CR or LF at or after from, or end.
const char* NextBreak(const char* from, const char* end) {
  const void* lf = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
  const char* stop = lf ? static_cast<const char*>(lf) : end;
  const void* cr = std::memchr(from, '\r', static_cast<std::size_t>(stop - from));
  return cr ? static_cast<const char*>(cr) : stop;
}

}  // namespace

void Directory::LoadDirectory(const std::string& path) {
  std::unique_ptr<char[]> bytes;
  const std::size_t size = ReadWholeFile(path, bytes);
  text_ = std::move(bytes);
  size_ = size;
  IndexLines();
}

void Directory::Assign(std::string_view text) {
  text_.reset(new char[text.size() + 1]);
  std::memcpy(text_.get(), text.data(), text.size());
  size_ = text.size();
  IndexLines();
}

void Directory::Clear() {
  text_.reset();
  size_ = 0;
  line_starts_.clear();
  line_starts_.shrink_to_fit();
}

void Directory::IndexLines() {
  line_starts_.clear();
  if (size_ == 0) {
    line_starts_.shrink_to_fit();
    return;
  }
  const char* const begin = text_.get();
  const char* const end = begin + size_;
  // Counting first sizes the offset table exactly: no growth, no slack.
  std::size_t lines = 0;
  for (const char* p = begin; p < end;) {
    const char* brk = NextBreak(p, end);
    ++lines;
    if (brk == end) break;
    p = brk + ((*brk == '\r' && brk + 1 < end && brk[1] == '\n') ? 2 : 1);
  }
  line_starts_.reserve(lines + 1);
  const char* p = begin;
  while (p < end) {
    line_starts_.push_back(static_cast<std::size_t>(p - begin));
    const char* brk = NextBreak(p, end);
    if (brk == end) {
      p = end;
      break;
    }
    p = brk + ((*brk == '\r' && brk + 1 < end && brk[1] == '\n') ? 2 : 1);
  }
  line_starts_.push_back(static_cast<std::size_t>(p - begin));
}

std::string_view Directory::Line(std::size_t i) const {
  const std::size_t start = line_starts_[i];
  std::size_t stop = line_starts_[i + 1];
  // Drop the break that ended the line, if any: CR LF, CR or LF. Lines hold no
  // CR or LF of their own, so the bytes before the next start tell which.
  if (stop > start && (text_[stop - 1] == '\n' || text_[stop - 1] == '\r')) {
    --stop;
    if (text_[stop] == '\n' && stop > start && text_[stop - 1] == '\r') --stop;
  }
  return std::string_view(text_.get() + start, stop - start);
}

std::string DirectoryPath() {
  std::string folder;
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer) {
    folder.assign(buffer, static_cast<std::size_t>(length));
    const auto slash = folder.rfind('/');
    folder.resize(slash == std::string::npos ? 0 : slash);
  }
  return folder.empty() ? std::string("areacode.txt") : folder + "/areacode.txt";
}
