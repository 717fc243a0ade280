#include <fcntl.h>
#include <iconv.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "directory/file_error.h"
#include "directory/file_system.h"

std::string ExecutableFolder() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
  const std::string_view path(buffer, static_cast<std::size_t>(length));
  const auto slash = path.rfind('/');
  return std::string(path.substr(0, slash == std::string_view::npos ? 0 : slash));
}

char PathSeparator() { return '/'; }

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> Gb18030ToUtf8(std::string_view bytes) {
  const iconv_t converter = ::iconv_open("UTF-8", "GB18030");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Each GB18030 character of n bytes takes at most 1.5 n bytes in UTF-8.
  std::string text(bytes.size() / 2 * 3 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* out = text.data();
  std::size_t out_left = text.size();
  const bool converted =
      ::iconv(converter, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1) &&
      in_left == 0;
  ::iconv_close(converter);
  if (!converted) return std::nullopt;
  text.resize(text.size() - out_left);
  return text;
}

std::optional<std::string> AnsiCodePageToUtf8(std::string_view) { return std::nullopt; }

CodePage AnsiCodePageKind() { return CodePage::kNone; }

InputFile::InputFile(const std::string& path)
    : path_(path), handle_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (handle_ < 0) throw CannotOpenFile(path_, errno);
  struct stat info {};
  int error = 0;
  if (::fstat(static_cast<int>(handle_), &info) != 0) error = errno;
  if (error == 0 && S_ISDIR(info.st_mode)) error = EISDIR;
  if (error != 0) {
    ::close(static_cast<int>(handle_));
    throw CannotOpenFile(path_, error);
  }
  if (S_ISREG(info.st_mode) && info.st_size > 0) size_ = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() { ::close(static_cast<int>(handle_)); }

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw CannotOpenFile(path_, errno);
  }
}

std::size_t InputFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got =
        ::pread(static_cast<int>(handle_), buffer, size, static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw CannotOpenFile(path_, errno);
  }
}

namespace {

// Faults in the whole pages of size bytes at bytes with one call, where the
// system can, instead of one page at a time as reads fill them: each fault
// costs a trap into the kernel, which is dear on a virtual machine. Only
// advice: failure is harmless.
void Populate([[maybe_unused]] void* bytes, [[maybe_unused]] std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(bytes) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(bytes) + size) / page * page;
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}

}  // namespace

char* AllocateFileBuffer(std::size_t size) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  // Smaller buffers are faulted in as reads fill them.
  constexpr std::size_t kPopulated = std::size_t{64} << 10;
  void* bytes = nullptr;
  if (size >= kHugePage) {
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    bytes = std::aligned_alloc(kHugePage, rounded);
#ifdef MADV_HUGEPAGE
    // Only advice: failure is harmless. A last huge page that the bytes fill
    // in part takes up to 2 MB that the directory never uses; it gets small
    // pages instead (also where every mapping gets huge pages unasked) when
    // that would be more than 1/64 of the bytes. Small pages cost far more
    // time per byte to fault in than huge ones, so not always, and they are
    // faulted in with one call.
    if (bytes) {
      const std::size_t unused = rounded - size;
      const std::size_t huge = unused <= size / 64 ? rounded : size / kHugePage * kHugePage;
      char* const rest = static_cast<char*>(bytes) + huge;
      ::madvise(bytes, huge, MADV_HUGEPAGE);
      if (huge < rounded) ::madvise(rest, rounded - huge, MADV_NOHUGEPAGE);
      if (huge < size) Populate(rest, size - huge);
    }
#endif
  } else {
    bytes = std::malloc(size);
    if (bytes && size >= kPopulated) Populate(bytes, size);
  }
  if (!bytes) throw std::bad_alloc();
  return static_cast<char*>(bytes);
}

void FreeFileBuffer(char* buffer) noexcept { std::free(buffer); }
