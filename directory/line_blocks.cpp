#include "directory/line_blocks.h"

#include <algorithm>
#include <cstring>

LineBlocks::LineBlocks(const std::string& path, std::size_t block)
    : file_(path),
      block_(std::max<std::size_t>(block, 4)),
      buffer_(std::make_unique_for_overwrite<char[]>(block_)),
      capacity_(block_) {}

bool LineBlocks::Fill() {
  if (held_ == capacity_) {
    // A line longer than a block: the buffer grows to hold it whole.
    auto grown = std::make_unique_for_overwrite<char[]>(capacity_ * 2);
    std::memcpy(grown.get(), buffer_.get(), held_);
    buffer_ = std::move(grown);
    capacity_ *= 2;
  }
  char* const room = buffer_.get() + held_;
  const std::size_t free = capacity_ - held_;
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
    held_ += got - mark;
    if (got == 0) return false;
    return true;
  }
  if (mark_ != ByteOrderMark::kUtf16LittleEndian && mark_ != ByteOrderMark::kUtf16BigEndian) {
    const std::size_t got = file_.Read(room, std::min(free, block_));
    held_ += got;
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
  held_ += moved;
  return true;
}

std::string_view LineBlocks::Next() {
  std::memmove(buffer_.get(), buffer_.get() + consumed_, held_ - consumed_);
  held_ -= consumed_;
  consumed_ = 0;
  while (!at_end_) {
    const std::size_t before = held_;
    if (!Fill()) {
      at_end_ = true;
      break;
    }
    // Whole lines: up to the last break that came in with this read.
    const std::string_view read(buffer_.get() + before, held_ - before);
    const std::size_t last = read.find_last_of("\r\n");
    if (last != std::string_view::npos) {
      consumed_ = before + last + 1;
      return std::string_view(buffer_.get(), consumed_);
    }
  }
  consumed_ = held_;
  return std::string_view(buffer_.get(), held_);
}
