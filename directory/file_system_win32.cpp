#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "directory/file_error.h"
#include "directory/file_system.h"
#include "directory/wide_text_win32.h"

namespace {

std::wstring WidePath(const std::string& path) { return Widen(path, CP_UTF8); }

// The system's own text for an error code, in UTF-8, as FormatMessage gives it
// in the user's language (CannotOpenFile trims its end).
std::string SystemMessage(DWORD error) {
  wchar_t* message = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string text = Narrow(std::wstring_view(message, length), CP_UTF8);
  ::LocalFree(message);
  return text;
}

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

std::string ExecutableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto backslash = path.rfind(L'\\');
  path.resize(backslash == std::wstring::npos ? 0 : backslash);
  return Narrow(path, CP_UTF8);
}

char PathSeparator() { return '\\'; }

bool IsFile(const std::string& path) {
  // Opening follows links, so one that leads nowhere fails; no access is asked
  // for, so a file that others hold open counts too.
  const HANDLE file = ::CreateFileW(WidePath(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool is_file = ::GetFileInformationByHandle(file, &info) &&
                       !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  ::CloseHandle(file);
  return is_file;
}

namespace {

// text in code_page as UTF-8, or nothing when it holds a byte sequence that
// the code page does not define.
std::optional<std::string> CodePageToUtf8(std::string_view text, UINT code_page) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int length =
      ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length == 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return Narrow(wide, CP_UTF8);
}

}  // namespace

std::optional<std::string> Gb18030ToUtf8(std::string_view bytes) {
  constexpr UINT kGb18030 = 54936, kGbk = 936;
  return CodePageToUtf8(bytes, ::IsValidCodePage(kGb18030) ? kGb18030 : kGbk);
}

std::optional<std::string> AnsiCodePageToUtf8(std::string_view bytes) {
  return CodePageToUtf8(bytes, CP_ACP);
}

CodePage AnsiCodePageKind() {
  constexpr UINT kGbk = 936;
  return ::GetACP() == kGbk ? CodePage::kChinese : CodePage::kOther;
}

InputFile::InputFile(const std::string& path)
    : path_(path),
      // Shared with readers, not with writers: a file that another program has
      // open for writing cannot be opened, and none can open it for writing
      // while it is read. A folder cannot be opened this way at all.
      handle_(reinterpret_cast<std::intptr_t>(::CreateFileW(
          WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr))) {
  if (Handle(handle_) == INVALID_HANDLE_VALUE)
    throw CannotOpenFile(path_, SystemMessage(::GetLastError()));
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(Handle(handle_), &size) && size.QuadPart > 0) {
    size_ = static_cast<std::uint64_t>(size.QuadPart);
  }
}

InputFile::~InputFile() { ::CloseHandle(Handle(handle_)); }

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  // ReadFile takes a 32-bit count; a larger read is several.
  const DWORD chunk = size > (DWORD{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(size);
  DWORD got = 0;
  if (!::ReadFile(Handle(handle_), buffer, chunk, &got, nullptr)) {
    throw CannotOpenFile(path_, SystemMessage(::GetLastError()));
  }
  return got;
}

std::size_t InputFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
  LARGE_INTEGER where{};
  where.QuadPart = static_cast<LONGLONG>(offset);
  LARGE_INTEGER here{};
  // ReadFile reads from the file's position: moved there and back.
  if (!::SetFilePointerEx(Handle(handle_), LARGE_INTEGER{}, &here, FILE_CURRENT) ||
      !::SetFilePointerEx(Handle(handle_), where, nullptr, FILE_BEGIN)) {
    throw CannotOpenFile(path_, SystemMessage(::GetLastError()));
  }
  const std::size_t got = Read(buffer, size);
  ::SetFilePointerEx(Handle(handle_), here, nullptr, FILE_BEGIN);
  return got;
}

char* AllocateFileBuffer(std::size_t size) {
  void* bytes = std::malloc(size);
  if (!bytes) throw std::bad_alloc();
  return static_cast<char*>(bytes);
}

void FreeFileBuffer(char* buffer) noexcept { std::free(buffer); }
