#ifndef AREACODE_DIRECTORY_LINE_BLOCKS_H_
#define AREACODE_DIRECTORY_LINE_BLOCKS_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "directory/file_system.h"
#include "directory/text_encoding.h"

// A directory file read a block of whole lines at a time into one buffer,
// which every block uses again: what one query needs of a file of any size, in
// the memory of about one block (a line longer than a block makes the buffer
// grow to hold it). The text is the file's as it stands but for a byte-order
// mark: a UTF-8 one is skipped, and UTF-16 after its mark is made UTF-8. A
// file in GB18030 is not converted, as a Directory converts it: what is read
// from it is right only where it is ASCII.
class LineBlocks {
 public:
  static constexpr std::size_t kBlock = std::size_t{128} << 10;

  // Opens the file; throws FileError as InputFile does.
  explicit LineBlocks(const std::string& path, std::size_t block = kBlock);

  // The next whole lines, from the start of a line to just after a line
  // break (or to the end of the file); empty at the end. A CR LF may be cut
  // between two blocks: the LF then stands alone at the start of the next,
  // an empty line. The view lasts until the next call; throws FileError when
  // the file cannot be read.
  std::string_view Next();

 private:
  // Reads what comes next into the buffer after end_ (converting UTF-16);
  // false at the end of the file.
  bool Fill();
  // Makes room for at least size bytes after the text held from start_.
  void Reserve(std::size_t size);

  InputFile file_;
  std::size_t block_;
  FileBuffer memory_;
  char* buffer_ = nullptr;  // memory_ from its first page boundary on
  std::size_t capacity_ = 0;
  // The text held, from start_ to end_: the lines given out by the last
  // Next() up to consumed_, then the beginning of the next line.
  std::size_t start_ = 0, consumed_ = 0, end_ = 0;
  bool started_ = false;
  bool at_end_ = false;
  ByteOrderMark mark_ = ByteOrderMark::kNone;
  std::string units_;  // UTF-16 read and not yet converted
  std::string text_;   // UTF-16 converted and not yet in the buffer
};

// Whether the lines that LineBlocks gives of the file at path read as they
// do in the file loaded whole (Directory::LoadDirectory), which converts a file
// that is not UTF-8: whether the file begins with a byte-order mark or is
// well-formed UTF-8 throughout. Reads the file a block at a time; throws
// FileError as InputFile does.
bool LinesReadAsLoaded(const std::string& path);

#endif  // AREACODE_DIRECTORY_LINE_BLOCKS_H_
