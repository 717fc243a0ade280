#include "directory/mobile_table.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "directory/file_error.h"
#include "directory/file_system.h"
#include "directory/number_digits.h"
#include "directory/text_encoding.h"

namespace {

constexpr std::uint32_t kLowest = 1300000, kHighest = 1999999;

// The prefix of seven digits at text[at], moving at past it; nothing (false)
// when seven digits do not stand there.
bool ReadPrefix(std::string_view text, std::size_t& at, std::uint32_t& prefix) {
  if (text.size() - at < 7) return false;
  prefix = 0;
  for (std::size_t end = at + 7; at < end; ++at) {
    const char c = text[at];
    if (!IsAsciiDigit(c)) return false;
    prefix = prefix * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return true;
}

// One run of the table, parsed from its line; nothing for a comment or an
// empty line, and a failure for a line that is no run.
struct ParsedLine {
  bool run = false;
  bool good = true;
  std::uint32_t first = 0, last = 0;
  std::size_t place = 0;       // where the place begins in the line
  std::size_t place_size = 0;  // and its size, without a CR at the end
};

ParsedLine ParseLine(std::string_view line) {
  ParsedLine parsed;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line[0] == '#') return parsed;
  parsed.run = true;
  std::size_t at = 0;
  bool good = ReadPrefix(line, at, parsed.first);
  parsed.last = parsed.first;
  if (good && at < line.size() && line[at] == '-') good = ReadPrefix(line, ++at, parsed.last);
  parsed.good = good && at + 1 < line.size() && line[at] == '\t' && parsed.first >= kLowest &&
                parsed.first <= parsed.last && parsed.last <= kHighest &&
                line.find('\t', at + 1) == std::string_view::npos;
  parsed.place = at + 1;
  parsed.place_size = parsed.good ? line.size() - parsed.place : 0;
  return parsed;
}

FileError NoRun(std::string_view name, std::size_t number) {
  return FileError("Cannot read the mobile table \"" + std::string(name) + "\": line " +
                   std::to_string(number) +
                   " is not a prefix of seven digits or two joined by \"-\", in order after "
                   "the line before, a tab and a place");
}

}  // namespace

// Builds a table from its lines, given in order.
class MobileTable::Reader {
 public:
  static constexpr std::uint32_t kBlocks = (kHighest - kLowest) / kBlock + 1;

  // size is that of the text to come, if known.
  Reader(std::string_view name, std::uint64_t size) : name_(name) {
    // A run takes about 34 bytes of text, and few have a hole before them:
    // room for them all at once, and never for more than the prefixes.
    const auto spans =
        static_cast<std::size_t>(std::min<std::uint64_t>(size / 30, kHighest - kLowest) + 2);
    table_.spans_.reserve(spans);
    table_.block_starts_.reserve(kBlocks + 1);
  }

  // Splits text into lines, each but the last of which is whole; the last
  // waits for the text that follows, or for Finish.
  void Add(std::string_view text) {
    while (!text.empty()) {
      const char* const lf = static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
      if (!lf) {
        pending_.append(text);
        return;
      }
      const std::size_t end = static_cast<std::size_t>(lf - text.data());
      if (pending_.empty()) {
        AddLine(text.substr(0, end));
      } else {
        pending_.append(text.substr(0, end));
        AddLine(pending_);
        pending_.clear();
      }
      text.remove_prefix(end + 1);
    }
  }

  MobileTable Finish() {
    if (!pending_.empty()) AddLine(pending_);
    // A hole after the last run, or in place of all of them.
    if (after_ <= kHighest) AddSpan(after_, kHole);
    while (table_.block_starts_.size() <= kBlocks)
      table_.block_starts_.push_back(static_cast<std::uint32_t>(table_.spans_.size()));
    return std::move(table_);
  }

 private:
  void AddLine(std::string_view text) {
    ++number_;
    if (number_ == 1 && FindByteOrderMark(text) == ByteOrderMark::kUtf8) text.remove_prefix(3);
    const ParsedLine line = ParseLine(text);
    if (!line.run) return;
    if (!line.good || line.first < after_) throw NoRun(name_, number_);
    if (line.first > after_) AddSpan(after_, kHole);
    AddSpan(line.first, NumberOf(text.substr(line.place, line.place_size)));
    ++table_.runs_;
    after_ = line.last + 1;
  }

  void AddSpan(std::uint32_t start, std::uint32_t place) {
    // The blocks up to this span's begin with it, when none began before.
    const std::uint32_t block = (start - kLowest) / kBlock;
    while (table_.block_starts_.size() <= block)
      table_.block_starts_.push_back(static_cast<std::uint32_t>(table_.spans_.size()));
    table_.spans_.push_back((start - kLowest) % kBlock << kOffsetShift | place);
  }

  // The number of a place, which a new place takes on its first run. The
  // runs of one place often follow each other: the last place is tried first.
  std::uint32_t NumberOf(std::string_view place) {
    if (last_ != kHole && place == table_.Place(last_)) return last_;
    auto found = numbers_.find(place);
    if (found == numbers_.end()) {
      found = numbers_.emplace(place, static_cast<std::uint32_t>(table_.places())).first;
      table_.place_text_.append(place);
      table_.place_ends_.push_back(static_cast<std::uint32_t>(table_.place_text_.size()));
    }
    return last_ = found->second;
  }

  // Finds a place by a view of it. A place is hashed by its size and its
  // first and last eight bytes, which tell the places of a table apart nearly
  // always, for a few instructions.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view place) const {
      std::uint64_t head = 0, tail = 0;
      std::memcpy(&head, place.data(), std::min<std::size_t>(place.size(), 8));
      if (place.size() > 8) std::memcpy(&tail, place.data() + place.size() - 8, 8);
      return static_cast<std::size_t>(
          ((head ^ (tail * 0x9E3779B97F4A7C15u) ^ place.size()) * 0xFF51AFD7ED558CCDu) >> 32);
    }
  };

  std::string_view name_;
  MobileTable table_;
  std::string pending_;            // a line whose end has not come yet
  std::size_t number_ = 0;         // of the last line
  std::uint32_t after_ = kLowest;  // the lowest prefix the next run may begin
  std::uint32_t last_ = kHole;     // the place of the last run
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> numbers_;
};

MobileTable MobileTable::Load(const std::string& path) {
  InputFile file(path);
  Reader reader(path, file.Size());
  constexpr std::size_t kChunk = std::size_t{64} << 10;
  const FileBuffer chunk(AllocateFileBuffer(kChunk));
  while (const std::size_t got = file.Read(chunk.get(), kChunk))
    reader.Add(std::string_view(chunk.get(), got));
  return reader.Finish();
}

MobileTable MobileTable::Parse(std::string_view text, std::string_view name) {
  Reader reader(name, text.size());
  reader.Add(text);
  return reader.Finish();
}

std::string MobileTable::LookUp(const std::string& path, std::string_view national) {
  std::size_t digit = 0;
  std::uint32_t prefix = 0;
  if (!ReadPrefix(national, digit, prefix)) return {};
  InputFile file(path);
  const std::uint64_t size = file.Size();
  // The line that begins at or after offset, and where it begins (size when
  // none does); a line that runs past what was read is read again, longer.
  constexpr std::size_t kWindow = 512;
  std::string window;
  const auto line_from = [&](std::uint64_t offset, std::uint64_t& begin) {
    // From the byte before: a line begins at offset when that byte ends one.
    const std::uint64_t from = offset > 0 ? offset - 1 : 0;
    for (std::size_t length = kWindow;; length *= 2) {
      window.resize(length);
      const std::size_t got = file.ReadAt(from, window.data(), length);
      const std::string_view read(window.data(), got);
      // At the start, after a UTF-8 byte-order mark.
      std::size_t start = offset == 0 && FindByteOrderMark(read) == ByteOrderMark::kUtf8 ? 3 : 0;
      if (offset > 0) {
        start = read.find('\n');
        if (start == std::string_view::npos || start + 1 == got) {
          if (got == length) continue;
          begin = size;
          return std::string_view();
        }
        ++start;
      }
      const std::size_t end = read.find('\n', start);
      if (end == std::string_view::npos && got == length) continue;
      begin = from + start;
      return read.substr(start, end == std::string_view::npos ? end : end - start);
    }
  };
  // The number of the line at begin, for an error: the line breaks before it.
  const auto number_at = [&](std::uint64_t begin) {
    std::size_t number = 1;
    for (std::uint64_t at = 0; at < begin;) {
      const std::size_t got =
          file.ReadAt(at, window.data(),
                      static_cast<std::size_t>(std::min<std::uint64_t>(window.size(), begin - at)));
      number += static_cast<std::size_t>(std::count(window.data(), window.data() + got, '\n'));
      at += got;
      if (got == 0) break;
    }
    return number;
  };
  // The first run line that begins at or after offset, and where it begins;
  // comments and empty lines are passed over. begin is size when none does.
  ParsedLine parsed;
  std::string place;
  const auto run_from = [&](std::uint64_t offset, std::uint64_t& begin) {
    for (;;) {
      const std::string_view line = line_from(offset, begin);
      if (begin >= size) return false;
      parsed = ParseLine(line);
      if (parsed.run) {
        if (!parsed.good) throw NoRun(path, number_at(begin));
        place.assign(line.substr(parsed.place, parsed.place_size));
        return true;
      }
      offset = begin + line.size() + 1;
    }
  };
  std::uint64_t low = 0;
  if (!run_from(0, low) || parsed.first > prefix) return {};
  // The last run that begins at or before the prefix begins at low or after
  // it, and before high.
  ParsedLine found = parsed;
  std::string found_place = place;
  std::uint64_t high = size;
  while (high - low > 1) {
    const std::uint64_t middle = low + (high - low) / 2;
    std::uint64_t begin = 0;
    if (!run_from(middle, begin) || begin >= high) {
      high = middle;
    } else if (parsed.first <= found.last) {
      throw NoRun(path, number_at(begin));  // out of order
    } else if (parsed.first <= prefix) {
      low = begin;
      found = parsed;
      found_place = place;
    } else {
      high = begin;
    }
  }
  if (found.last < prefix) return {};
  return found_place;
}

std::size_t MobileTable::PlaceNumberOf(std::string_view national) const {
  std::size_t at = 0;
  std::uint32_t prefix = 0;
  if (!ReadPrefix(national, at, prefix) || prefix < kLowest || prefix > kHighest) return kUnknown;
  // The last span that starts no later than the prefix: one of those that
  // start in its block, or the one before them. The spans start at 1300000,
  // so there is one.
  const std::size_t block = (prefix - kLowest) / kBlock;
  const std::uint32_t latest = (prefix - kLowest) % kBlock << kOffsetShift | kHole;
  const auto after = std::upper_bound(spans_.begin() + block_starts_[block],
                                      spans_.begin() + block_starts_[block + 1], latest);
  const std::uint32_t place = *std::prev(after) & kHole;
  return place == kHole ? kUnknown : place;
}

std::string_view MobileTable::Place(std::size_t number) const {
  const std::size_t begin = number == 0 ? 0 : place_ends_[number - 1];
  return std::string_view(place_text_).substr(begin, place_ends_[number] - begin);
}

std::string_view MobileTable::PlaceOf(std::string_view national) const {
  const std::size_t number = PlaceNumberOf(national);
  return number == kUnknown ? std::string_view() : Place(number);
}

std::string MobileTablePath() { return JoinPath(ExecutableFolder(), "mobile.txt"); }
