#include "directory/file_system.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string path(folder);
  path += PathSeparator();
  path.append(name);
  return path;
}

FileBytes ReadWholeFile(const std::string& path,
                        const std::function<void(std::string_view)>& after_read) {
  const std::size_t piece = after_read ? std::size_t{256} << 10 : SIZE_MAX;
  InputFile file(path);
  // One byte more than the size expected lets the final read return 0
  // instead of making the buffer grow.
  std::size_t capacity = (file.Size() > 0 ? static_cast<std::size_t>(file.Size()) : 4095) + 1;
  FileBytes bytes{FileBuffer(AllocateFileBuffer(capacity)), 0};
  for (;;) {
    if (bytes.size == capacity) {
      const std::size_t larger = capacity + capacity / 2;
      FileBuffer grown(AllocateFileBuffer(larger));
      std::memcpy(grown.get(), bytes.buffer.get(), bytes.size);
      bytes.buffer = std::move(grown);
      capacity = larger;
    }
    const std::size_t got =
        file.Read(bytes.buffer.get() + bytes.size, std::min(capacity - bytes.size, piece));
    if (got == 0) break;
    bytes.size += got;
    if (after_read) after_read(bytes.view());
  }
  return bytes;
}
