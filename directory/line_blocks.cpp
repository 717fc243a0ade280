#include "directory/line_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Reads go to a page boundary, where the system copies fastest; the beginning
// of a line that the last block left is kept just before it.
constexpr std::size_t kPage = 4096;

std::size_t RoundUp(std::size_t size) { return (size + kPage - 1) / kPage * kPage; }

}  // namespace

LineBlocks::LineBlocks(const std::string& path, std::size_t block)
    : file_(path), block_(std::max<std::size_t>(block, 4)) {
  // A file smaller than a block gets a buffer of its size, and a byte more
  // for the read that finds its end.
  const std::uint64_t size = file_.Size();
  Reserve(size > 0 && size < block_ ? static_cast<std::size_t>(size) + 1 : block_);
}

void LineBlocks::Reserve(std::size_t size) {
  const std::size_t held = end_ - start_;
  // Where the text goes: the next page boundary after it is where reads go.
  const std::size_t at = RoundUp(held) - held;
  if (buffer_ != nullptr && start_ == at && capacity_ - end_ >= size) return;
  if (buffer_ == nullptr || capacity_ < at + held + size) {
    const std::size_t capacity = std::max(at + held + size, 2 * capacity_);
    FileBuffer memory(AllocateFileBuffer(capacity + kPage));
    const auto address = reinterpret_cast<std::uintptr_t>(memory.get());
    char* const buffer = memory.get() + (kPage - address % kPage) % kPage;
    if (held > 0) std::memcpy(buffer + at, buffer_ + start_, held);
    memory_ = std::move(memory);
    buffer_ = buffer;
    capacity_ = capacity;
  } else {
    std::memmove(buffer_ + at, buffer_ + start_, held);
  }
  consumed_ = consumed_ - start_ + at;
  start_ = at;
  end_ = at + held;
}

bool LineBlocks::Fill() {
  char* const room = buffer_ + end_;
  const std::size_t free = std::min(capacity_ - end_, block_);
  if (!started_) {
    // The byte-order mark, read on its own: at most three bytes.
    started_ = true;
    std::size_t got = 0;
    for (std::size_t read; got < 3 && (read = file_.Read(room + got, 3 - got)) > 0;) got += read;
    mark_ = FindByteOrderMark(std::string_view(room, got));
    const std::size_t mark = ByteOrderMarkLength(mark_);
    if (mark_ == ByteOrderMark::kUtf16LittleEndian || mark_ == ByteOrderMark::kUtf16BigEndian) {
      units_.assign(room + mark, got - mark);
      return true;
    }
    std::memmove(room, room + mark, got - mark);
    end_ += got - mark;
    return got > 0;
  }
  if (mark_ != ByteOrderMark::kUtf16LittleEndian && mark_ != ByteOrderMark::kUtf16BigEndian) {
    const std::size_t got = file_.Read(room, free);
    end_ += got;
    return got > 0;
  }
  // UTF-16: converted a piece at a time, what waits for the next piece kept.
  if (text_.empty()) {
    const std::size_t before = units_.size();
    units_.resize(before + block_);
    const std::size_t got = file_.Read(units_.data() + before, block_);
    units_.resize(before + got);
    const bool big_endian = mark_ == ByteOrderMark::kUtf16BigEndian;
    const std::size_t used = AppendUtf16AsUtf8(units_, big_endian, got == 0, text_);
    units_.erase(0, used);
    if (got == 0 && text_.empty()) return false;
  }
  const std::size_t moved = std::min(free, text_.size());
  std::memcpy(room, text_.data(), moved);
  text_.erase(0, moved);
  end_ += moved;
  return true;
}

std::string_view LineBlocks::Next() {
  start_ = consumed_;
  Reserve(block_);
  while (!at_end_) {
    // A line longer than a block makes the buffer grow to hold it whole.
    if (capacity_ == end_) Reserve(block_);
    const std::size_t before = end_;
    if (!Fill()) {
      at_end_ = true;
      break;
    }
    // Whole lines: up to the last break that came in with this read.
    const std::string_view read(buffer_ + before, end_ - before);
    const std::size_t last = read.find_last_of("\r\n");
    if (last != std::string_view::npos) {
      consumed_ = before + last + 1;
      return std::string_view(buffer_ + start_, consumed_ - start_);
    }
  }
  consumed_ = end_;
  return std::string_view(buffer_ + start_, end_ - start_);
}

bool LinesReadAsLoaded(const std::string& path) {
  InputFile file(path);
  constexpr std::size_t kSize = std::size_t{64} << 10;
  const FileBuffer block(AllocateFileBuffer(kSize));
  std::size_t held = 0;  // the start of a character that the block's end cut
  for (bool first = true;; first = false) {
    const std::size_t read = file.Read(block.get() + held, kSize - held);
    const std::string_view text(block.get(), held + read);
    if (first && FindByteOrderMark(text) != ByteOrderMark::kNone) return true;
    if (read == 0) return held == 0;
    const std::size_t valid = ValidUtf8Length(text);
    held = text.size() - valid;
    if (held >= 4) return false;  // more than a cut character: not UTF-8
    std::memmove(block.get(), block.get() + valid, held);
  }
}
