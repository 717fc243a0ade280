#ifndef AREACODE_DIRECTORY_DIRECTORY_H_
#define AREACODE_DIRECTORY_DIRECTORY_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The lines of the directory file, in file order, as raw bytes. The whole file is
// held in one buffer with one offset per line, so a million-line file costs one
// read and two allocations, and a line is a view into the buffer.
//
// CR LF, a lone CR and a lone LF each end a line; a final line break does not
// start an empty last line. Every other byte, NUL and a byte-order mark included,
// belongs to its line.
class Directory {
 public:
  Directory() = default;

  // Replaces the content with the lines of the file at path. Throws FileError
  // ("Cannot open file ...") when the file cannot be opened or read, or names a
  // folder; the content is then left as it was.
  void LoadDirectory(const std::string& path);

  // Replaces the content with the lines of text (for tests and tools).
  void Assign(std::string_view text);

  // Empties the directory.
  void Clear();

  std::size_t Count() const { return line_starts_.empty() ? 0 : line_starts_.size() - 1; }

  // The line with index i, 0 <= i < Count(), without its line break. Valid until
  // the directory is next loaded, assigned, cleared or destroyed.
  std::string_view Line(std::size_t i) const;

 private:
  void IndexLines();

  std::unique_ptr<char[]> text_;  // the file's bytes, left uninitialised before read()
  std::size_t size_ = 0;
  // Offset of the first byte of every line, then one past the end of the last
  // line's break: Count() + 1 entries, or none for an empty directory.
  std::vector<std::size_t> line_starts_;
};

// The full path of "areacode.txt" in the folder of the running executable, with
// links resolved. Gives just "areacode.txt" if the executable cannot be located.
std::string DirectoryPath();

#endif  // AREACODE_DIRECTORY_DIRECTORY_H_
