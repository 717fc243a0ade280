#ifndef AREACODE_DIRECTORY_FILE_SYSTEM_H_
#define AREACODE_DIRECTORY_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The file-system services the program needs, written once per platform
// (file_system_posix.cpp, file_system_windows.cpp); nothing else in the program
// calls the system's file functions.
//
// A path is a byte string. On POSIX systems it holds the bytes the system uses,
// whatever they are; on Windows it holds UTF-8, which file_system_windows.cpp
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

// Text in the system's 8-bit encoding (what edit fields and areacode.txt give)
// as a part of a path: unchanged on POSIX systems; on Windows, converted from
// the ANSI code page to UTF-8.
std::string FileNameFromText(std::string_view text);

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

 private:
  std::string path_;
  std::intptr_t handle_;
  std::uint64_t size_ = 0;
};

// Memory to read a whole file into: at least size bytes, uninitialised. Large
// buffers are backed by huge pages where the system has them, which makes
// filling them from a file several times faster than faulting in one small
// page after another; a last huge page that the bytes would fill only in part
// is used only while it leaves at most 1/64 of size unused, so that the memory
// stays close to the file's size. Throws std::bad_alloc; free with
// FreeFileBuffer.
char* AllocateFileBuffer(std::size_t size);
void FreeFileBuffer(char* buffer) noexcept;

// The whole content of the file at path; throws FileError as InputFile does.
std::string ReadWholeFile(const std::string& path);

#endif  // AREACODE_DIRECTORY_FILE_SYSTEM_H_
