#include "directory/file_system.h"

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string path(folder);
  path += PathSeparator();
  path.append(name);
  return path;
}

std::string ReadWholeFile(const std::string& path) {
  InputFile file(path);
  // One byte more than the size the system gives lets the last read find the
  // end instead of growing the buffer; a file without a size grows it.
  std::string bytes(static_cast<std::size_t>(file.Size()) + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    const std::size_t got = file.Read(bytes.data() + size, bytes.size() - size);
    if (got == 0) break;
    size += got;
  }
  bytes.resize(size);
  return bytes;
}
