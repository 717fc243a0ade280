#include "directory/directory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "directory/file_error.h"
#include "directory/file_system.h"
#include "directory/text_encoding.h"

namespace {

// Where the line that starts at p ends (its first CR or LF, or end), and where
// the next one starts.
struct LineEnd {
  const char* stop;
  const char* next;
};

LineEnd FindLineEnd(const char* p, const char* end, bool has_cr) {
  const auto length = static_cast<std::size_t>(end - p);
  const char* lf = static_cast<const char*>(std::memchr(p, '\n', length));
  const char* stop = lf ? lf : end;
  if (has_cr) {
    const char* cr =
        static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(stop - p)));
    if (cr) stop = cr;
  }
  if (stop == end) return {end, end};
  const bool crlf = *stop == '\r' && stop + 1 < end && stop[1] == '\n';
  return {stop, stop + (crlf ? 2 : 1)};
}

}  // namespace

void Directory::FreeBytes::operator()(char* bytes) const noexcept { FreeFileBuffer(bytes); }

Directory::Bytes Directory::AllocateBytes(std::size_t size) {
  return Bytes(AllocateFileBuffer(size == 0 ? 1 : size));
}

// Reads the whole file into one buffer of the size the system gives, so the
// bytes are written once, by the read. Only files whose size is unknown
// beforehand (pipes, /proc files) make the buffer grow. Whether the bytes are
// well-formed UTF-8 is checked as they arrive, a piece at a time while the
// piece is still in the processor's cache; a file in another encoding is then
// converted (ReadTextFileContent).
void Directory::ReadWholeFile(const std::string& path, Check check) {
  const std::size_t piece = check == Check::kEncoding ? std::size_t{256} << 10 : SIZE_MAX;
  InputFile file(path);
  // One byte more than the size expected lets the final read return 0
  // instead of making the buffer grow.
  std::size_t capacity = (file.Size() > 0 ? static_cast<std::size_t>(file.Size()) : 4095) + 1;
  Bytes buffer = AllocateBytes(capacity);
  std::size_t size = 0;
  std::size_t checked = 0;  // the bytes known to be whole UTF-8 characters
  bool utf8 = check == Check::kEncoding;
  for (;;) {
    if (size == capacity) {
      const std::size_t larger = capacity + capacity / 2;
      Bytes grown = AllocateBytes(larger);
      std::memcpy(grown.get(), buffer.get(), size);
      buffer = std::move(grown);
      capacity = larger;
    }
    const std::size_t got = file.Read(buffer.get() + size, std::min(capacity - size, piece));
    if (got == 0) break;
    size += got;
    if (utf8) {
      checked += ValidUtf8Length(std::string_view(buffer.get() + checked, size - checked));
      // What is left may be a character that the next piece completes.
      utf8 = size - checked < 4;
    }
  }
  const std::string_view bytes(buffer.get(), size);
  const TextFileContent content =
      ReadTextFileContent(bytes, check == Check::kNothing || (utf8 && checked == size));
  if (content.converted) {
    text_ = AllocateBytes(content.converted->size());
    std::memcpy(text_.get(), content.converted->data(), content.converted->size());
    start_ = 0;
    size_ = content.converted->size();
  } else {
    text_ = std::move(buffer);
    start_ = content.start;
    size_ = size - content.start;
  }
}

void Directory::LoadDirectory(const std::string& path, Check check) {
  Directory loaded;
  loaded.ReadWholeFile(path, check);
  *this = std::move(loaded);
}

void Directory::Assign(std::string_view text) {
  Directory assigned;
  assigned.text_ = AllocateBytes(text.size());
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
