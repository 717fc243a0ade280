#ifndef AREACODE_DIRECTORY_DIRECTORY_H_
#define AREACODE_DIRECTORY_DIRECTORY_H_

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "directory/file_system.h"

// The lines of the directory file, in file order, as UTF-8 text, held in one
// buffer that the file is read into in one go; a line is a view into it.
//
// The file may be saved in UTF-8, with or without a byte-order mark, in UTF-16
// with one, or in GB18030 (GBK, GB2312); LoadDirectory turns each into UTF-8
// (ReadTextFileContent) and takes bytes in no known encoding as they stand.
//
// CR LF, a lone CR and a lone LF each end a line; a final line break does not
// start an empty last line. Every other byte, NUL included, belongs to its
// line.
//
// The scans walk the buffer with Lines(), which finds each line's end as it
// goes and needs no index. Count() and Line(i) build a table of the lines on
// their first use, so a program that only scans never pays for one. Like every
// const member, they may be called from one thread at a time.
class Directory {
 public:
  class LineIterator;
  struct LineRange {
    const Directory* directory;
    LineIterator begin() const;
    LineIterator end() const;
  };

  Directory() = default;

  // Replaces the content with the lines of the file at path. Throws FileError
  // ("Cannot open file ...") when the file cannot be opened or read, or names a
  // folder; the content is then left as it was.
  void LoadDirectory(const std::string& path);

  // Replaces the content with the lines of text, taken as they stand (for
  // tests and tools).
  void Assign(std::string_view text);

  // Empties the directory.
  void Clear();

  // Every line in file order, without its line break.
  LineRange Lines() const { return LineRange{this}; }

  std::size_t Count() const;

  // The line with index i, 0 <= i < Count(), without its line break.
  std::string_view Line(std::size_t i) const;

  // Every byte of the file as read, line breaks included; the lines are views
  // into it. For scans that search the bytes before they look at lines.
  std::string_view Text() const { return std::string_view(Begin(), size_); }

  // Lines' views, Text() and Lines() itself stay valid until the directory is
  // next loaded, assigned, cleared or destroyed.

 private:
  // Fills text_, start_ and size_ from the file.
  void ReadWholeFile(const std::string& path);
  // Whether any CR occurs; looked for on the first walk over the lines, so a
  // scan that searches the bytes itself never pays for it.
  bool HasCr() const;
  void IndexLines() const;
  const char* Begin() const { return text_.get() + start_; }

  FileBuffer text_;
  std::size_t start_ = 0;  // where the text starts in text_: after a byte-order mark
  std::size_t size_ = 0;
  // Whether any CR occurs: most files have none, and a line's end is then
  // found with one search instead of two. Noted on first use.
  mutable bool has_cr_ = false;
  mutable bool cr_noted_ = false;
  // Where every line starts in the text and how long it is without its
  // break, as Lines() finds them; built on demand.
  struct LineSpan {
    std::size_t start;
    std::size_t length;
  };
  mutable std::vector<LineSpan> index_;
  mutable bool indexed_ = false;
};

// Walks a directory's lines; each step finds the next line's end.
class Directory::LineIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = std::string_view;
  using difference_type = std::ptrdiff_t;
  using pointer = const std::string_view*;
  using reference = std::string_view;

  LineIterator() = default;
  LineIterator(const char* start, const char* end, bool has_cr);

  std::string_view operator*() const { return line_; }
  LineIterator& operator++() {
    Advance();
    return *this;
  }
  bool operator==(const LineIterator& other) const { return at_end_ == other.at_end_; }

 private:
  void Advance();

  const char* next_ = nullptr;  // where the line after line_ starts
  const char* end_ = nullptr;
  bool has_cr_ = false;
  bool at_end_ = true;
  std::string_view line_;
};

// The full path of "areacode.txt" in the folder of the running executable (see
// ExecutableFolder); just "areacode.txt" if the executable cannot be located.
std::string DirectoryPath();

#endif  // AREACODE_DIRECTORY_DIRECTORY_H_
