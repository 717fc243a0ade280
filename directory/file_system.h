#ifndef AREACODE_DIRECTORY_FILE_SYSTEM_H_
#define AREACODE_DIRECTORY_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "directory/text_encoding.h"

// The file-system services the program needs, written once per platform
// (file_system_posix.cpp, file_system_win32.cpp); nothing else in the program
// calls the system's file functions.
//
// A path is a byte string. On POSIX systems it holds the bytes the system uses,
// whatever they are; on Windows it holds UTF-8, which file_system_win32.cpp
// turns into the system's UTF-16, so that every folder name works, whether or
// not the ANSI code page can write it. Error texts that name a path are in the
// same encoding.

// The folder of the running executable, links resolved, without a trailing
// separator; "" if the system cannot say.
std::string ExecutableFolder();

// The platform's path separator: '/' or '\\'.
char PathSeparator();

// folder, the separator and name; name alone when folder is "".
std::string JoinPath(std::string_view folder, std::string_view name);

// Whether path names a regular file, symbolic links followed: a folder, a link
// that leads nowhere, or nothing at all is no file.
bool IsFile(const std::string& path);

// The system's converters for text that arrives in a legacy Chinese or local
// encoding (text_encoding.h decides when to call them).

// Text in GB18030, the Chinese standard that holds GBK and GB2312, as UTF-8;
// nothing when bytes are not valid GB18030. Where the system lacks GB18030
// (Wine), GBK is read instead, which agrees with it on every character that
// GBK has.
std::optional<std::string> Gb18030ToUtf8(std::string_view bytes);

// Text in the system's 8-bit code page, Windows' ANSI code page (GBK on a
// Chinese system), as UTF-8; nothing when bytes are not valid in it, and
// always nothing on POSIX systems, whose text is taken as it stands.
std::optional<std::string> AnsiCodePageToUtf8(std::string_view bytes);

// Which code page that is (text_encoding.h): kChinese for Windows' code page
// 936 (GBK), kOther for another, kNone on POSIX systems, which have none.
CodePage AnsiCodePageKind();

// A file opened for reading. Other programs may read it meanwhile but not write
// it (on Windows, a file that another program has open for writing cannot be
// opened at all). Every failure throws FileError "Cannot open file "<path>".
// <the system's message>", a folder included.
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // The size the system gives for the file; 0 when it gives none (a pipe).
  std::uint64_t Size() const { return size_; }

  // Reads up to size bytes into buffer and gives how many it read: 0 only at
  // the end of the file.
  std::size_t Read(char* buffer, std::size_t size);

  // The same from offset on, wherever Read stands, which it leaves there.
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size);

 private:
  std::string path_;
  std::intptr_t handle_;
  std::uint64_t size_ = 0;
};

// Memory to read a file into: at least size bytes, uninitialised. Large
// buffers are backed by huge pages where the system has them, which makes
// filling them from a file several times faster than faulting in one small
// page after another; a last huge page that the bytes would fill only in part
// is used only while it leaves at most 1/64 of size unused, so that the memory
// stays close to the file's size. Small pages of a buffer of 64 KiB or more
// are faulted in with one call where the system can. Throws std::bad_alloc;
// free with FreeFileBuffer (FileBuffer does).
char* AllocateFileBuffer(std::size_t size);
void FreeFileBuffer(char* buffer) noexcept;

struct FileBufferDeleter {
  void operator()(char* buffer) const noexcept { FreeFileBuffer(buffer); }
};
using FileBuffer = std::unique_ptr<char[], FileBufferDeleter>;

// A whole file's bytes, as read.
struct FileBytes {
  FileBuffer buffer;
  std::size_t size = 0;
  std::string_view view() const { return std::string_view(buffer.get(), size); }
};

// Reads the whole file at path into one buffer of the size the system gives,
// so the bytes are written once, by the read; only a file whose size is
// unknown beforehand (a pipe, a /proc file) makes the buffer grow. Throws
// FileError as InputFile does. With after_read, the file is read in pieces of
// 256 KiB, and after_read sees all the bytes read so far after each piece,
// while that piece is still in the processor's cache.
FileBytes ReadWholeFile(const std::string& path,
                        const std::function<void(std::string_view)>& after_read = {});

#endif  // AREACODE_DIRECTORY_FILE_SYSTEM_H_
