#include "directory/directory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "directory/entry.h"
#include "directory/file_system.h"
#include "directory/text_encoding.h"

// The file's bytes are checked for well-formed UTF-8 as they arrive, a piece
// at a time while the piece is still in the processor's cache (most files
// are), and a file in another encoding is then converted
// (ReadTextFileContent).
void Directory::ReadWholeFile(const std::string& path) {
  std::size_t checked = 0;  // the bytes known to be whole UTF-8 characters
  bool utf8 = true;
  FileBytes bytes = ::ReadWholeFile(path, [&checked, &utf8](std::string_view read) {
    if (!utf8) return;
    checked += ValidUtf8Length(read.substr(checked));
    // What is left may be a character that the next piece completes.
    utf8 = read.size() - checked < 4;
  });
  const TextFileContent content = ReadTextFileContent(bytes.view(), utf8 && checked == bytes.size);
  if (content.converted) {
    Assign(*content.converted);
    return;
  }
  text_ = std::move(bytes.buffer);
  start_ = content.start;
  size_ = bytes.size - content.start;
}

void Directory::LoadDirectory(const std::string& path) {
  Directory loaded;
  loaded.ReadWholeFile(path);
  *this = std::move(loaded);
}

void Directory::Assign(std::string_view text) {
  Directory assigned;
  assigned.text_ = FileBuffer(AllocateFileBuffer(text.empty() ? 1 : text.size()));
  if (!text.empty()) std::memcpy(assigned.text_.get(), text.data(), text.size());
  assigned.size_ = text.size();
  *this = std::move(assigned);
}

void Directory::Clear() { *this = Directory(); }

bool Directory::HasCr() const {
  if (!cr_noted_) {
    has_cr_ = size_ > 0 && std::memchr(Begin(), '\r', size_);
    cr_noted_ = true;
  }
  return has_cr_;
}

Directory::LineIterator Directory::LineRange::begin() const {
  return LineIterator(directory->Begin(), directory->Begin() + directory->size_,
                      directory->HasCr());
}

Directory::LineIterator Directory::LineRange::end() const { return LineIterator(); }

Directory::LineIterator::LineIterator(const char* start, const char* end, bool has_cr)
    : next_(start), end_(end), has_cr_(has_cr), at_end_(false) {
  Advance();
}

void Directory::LineIterator::Advance() {
  if (next_ == end_) {
    at_end_ = true;
    return;
  }
  const LineEnd found = FindLineEnd(next_, end_, has_cr_);
  line_ = std::string_view(next_, static_cast<std::size_t>(found.stop - next_));
  next_ = found.next;
}

void Directory::IndexLines() const {
  // Counting first sizes the table exactly: no growth, no slack.
  std::size_t lines = 0;
  for (const std::string_view line : Lines()) {
    static_cast<void>(line);
    ++lines;
  }
  index_.clear();
  index_.reserve(lines);
  for (const std::string_view line : Lines()) {
    index_.push_back({static_cast<std::size_t>(line.data() - Begin()), line.size()});
  }
  indexed_ = true;
}

std::size_t Directory::Count() const {
  if (!indexed_) IndexLines();
  return index_.size();
}

std::string_view Directory::Line(std::size_t i) const {
  if (!indexed_) IndexLines();
  return std::string_view(Begin() + index_[i].start, index_[i].length);
}

std::string DirectoryPath() { return JoinPath(ExecutableFolder(), "areacode.txt"); }
