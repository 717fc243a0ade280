#include "cli/batch.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "cli/complaints.h"
#include "cli/exit_codes.h"
#include "directory/file_system.h"
#include "directory/phone_number.h"
#include "directory/text_encoding.h"
#include "directory/typed_text.h"

namespace {

// The input after a UTF-16 byte-order mark, read as UTF-8.
class Utf16Input : public ByteInput {
 public:
  // first holds the bytes read after the mark, not yet converted.
  Utf16Input(ByteInput& raw, bool big_endian, std::string_view first)
      : raw_(raw), big_endian_(big_endian), units_(first) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    while (taken_ == text_.size()) {
      text_.clear();
      taken_ = 0;
      // What is there converts first; the raw input is read when that is
      // not a whole character. At the end every unit left is converted, a
      // half one as U+FFFD.
      const std::size_t used = AppendUtf16AsUtf8(units_, big_endian_, at_end_, text_);
      units_.erase(0, used);
      if (!text_.empty()) break;
      if (at_end_) return 0;
      char raw[1 << 16];
      const std::size_t got = raw_.Read(raw, sizeof raw);
      if (got == 0) {
        at_end_ = true;
      } else {
        units_.append(raw, got);
      }
    }
    const std::size_t count = std::min(size, text_.size() - taken_);
    std::memcpy(buffer, text_.data() + taken_, count);
    taken_ += count;
    return count;
  }

 private:
  ByteInput& raw_;
  const bool big_endian_;
  bool at_end_ = false;
  std::string units_;  // read and not yet converted
  std::string text_;   // converted, given out up to taken_
  std::size_t taken_ = 0;
};

}  // namespace

LineReader::LineReader(ByteInput& in, std::function<void()> before_read, std::size_t longest,
                       std::size_t block, InputCodePage code_page)
    : source_(&in),
      code_page_(code_page),
      before_read_(std::move(before_read)),
      longest_(longest),
      block_(std::max<std::size_t>(block, 1)),
      // Room for a whole block after the beginning of a line that is still
      // short enough to keep: longest bytes, a CR and one byte more.
      size_(longest + 2 + block_),
      buffer_(std::make_unique_for_overwrite<char[]>(size_)) {}

LineReader::~LineReader() = default;

void LineReader::ReadByteOrderMark() {
  started_ = true;
  // Without a code page, or from an input that is UTF-8 whatever it holds,
  // there is nothing to decide.
  decided_ = code_page_.kind == CodePage::kNone || source_->IsUtf8();
  // The first bytes, until they are known to be a mark or not.
  constexpr std::string_view kMarks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  const auto may_be_a_mark = [this, &kMarks] {
    const std::string_view read(buffer_.get(), end_);
    return std::any_of(std::begin(kMarks), std::end(kMarks), [read](std::string_view mark) {
      return read.size() < mark.size() && mark.starts_with(read);
    });
  };
  while (may_be_a_mark() && Fill()) {
  }
  const std::string_view read(buffer_.get(), end_);
  const ByteOrderMark mark = FindByteOrderMark(read);
  const std::size_t length = ByteOrderMarkLength(mark);
  if (mark != ByteOrderMark::kNone) decided_ = true;
  if (mark == ByteOrderMark::kUtf16LittleEndian || mark == ByteOrderMark::kUtf16BigEndian) {
    utf16_ = std::make_unique<Utf16Input>(*source_, mark == ByteOrderMark::kUtf16BigEndian,
                                          read.substr(length));
    source_ = utf16_.get();
    end_ = 0;
    return;
  }
  begin_ = length;
}

void LineReader::Decide() {
  decided_ = true;
  std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  // On to a whole block while the input gives all that is asked, as a file
  // does; an input that had less for now, such as a pipe fed a line at a
  // time, is not waited for.
  const std::size_t block = std::min(kDecidingBlock, size_);
  while (end_ < block && !short_read_ && Fill()) {
  }
  const std::string_view read(buffer_.get(), std::min(end_, block));
  in_code_page_ = DecideInputEncoding(read, at_end_ && end_ <= block, code_page_.kind) ==
                  InputEncoding::kCodePage;
}

bool LineReader::Fill() {
  if (at_end_) return false;
  if (before_read_) before_read_();
  const std::size_t wanted = std::min(size_ - end_, block_);
  const std::size_t got = source_->Read(buffer_.get() + end_, wanted);
  short_read_ = got < wanted;
  if (got == 0) {
    at_end_ = true;
    return false;
  }
  end_ += got;
  return true;
}

void LineReader::SetLine(const char* begin, std::size_t size) {
  if (size > 0 && begin[size - 1] == '\r') --size;
  too_long_ = size > longest_;
  line_ = std::string_view(begin, std::min(size, longest_));
  ConvertLine();
}

void LineReader::ConvertLine() {
  if (IsAscii(line_)) return;
  // Input in UTF-8 converts only what is not; input in the code page
  // converts every line, and one that is not valid in it stands (as UTF-8,
  // when it is).
  if (!in_code_page_ && IsValidUtf8(line_)) return;
  if (code_page_.to_utf8 == nullptr) return;
  if (std::optional<std::string> converted = code_page_.to_utf8(line_)) {
    converted_ = std::move(*converted);
    line_ = converted_;
  }
}

void LineReader::SkipRestOfLongLine() {
  long_line_.assign(buffer_.get() + begin_, longest_);
  begin_ = end_ = 0;
  for (;;) {
    if (!Fill()) break;
    const char* const lf = static_cast<const char*>(std::memchr(buffer_.get(), '\n', end_));
    if (lf != nullptr) {
      begin_ = static_cast<std::size_t>(lf - buffer_.get()) + 1;
      break;
    }
    end_ = 0;
  }
  line_ = long_line_;
  too_long_ = true;
  ConvertLine();
}

bool LineReader::Next() {
  if (!started_) ReadByteOrderMark();
  for (;;) {
    const char* const begin = buffer_.get() + begin_;
    const char* const lf = static_cast<const char*>(std::memchr(begin, '\n', end_ - begin_));
    // Until the encoding is decided every line is ASCII, the same in any
    // encoding; the first that is not decides it, and is read again.
    const auto deciding = [&](const char* end) {
      if (decided_ || IsAscii(std::string_view(begin, static_cast<std::size_t>(end - begin))))
        return false;
      Decide();
      return true;
    };
    if (lf != nullptr) {
      if (deciding(lf)) continue;
      ++number_;
      SetLine(begin, static_cast<std::size_t>(lf - begin));
      begin_ = static_cast<std::size_t>(lf - buffer_.get()) + 1;
      return true;
    }
    // More than longest bytes, a CR and an LF would need: too long, whatever
    // follows.
    if (end_ - begin_ > longest_ + 1) {
      if (deciding(buffer_.get() + end_)) continue;
      ++number_;
      SkipRestOfLongLine();
      return true;
    }
    std::memmove(buffer_.get(), begin, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    if (!Fill()) {
      if (end_ == 0) return false;
      if (!decided_ && !IsAscii(std::string_view(buffer_.get(), end_))) {
        Decide();
        continue;
      }
      ++number_;
      SetLine(buffer_.get(), end_);
      begin_ = end_;
      return true;
    }
  }
}

int RunBatch(QueryKind kind, bool all, OutputFormat format, Searcher& searcher, ByteInput& in,
             TextOutput& out, TextOutput& err, const InputCodePage& code_page) {
  constexpr std::size_t kFlushAt = 1 << 16;
  std::string written;
  written.reserve(2 * kFlushAt);
  bool cannot_write = false;
  const auto flush = [&] {
    if (!written.empty() && !cannot_write) cannot_write = !out.Write(written);
    written.clear();
  };

  std::vector<Answer> answers;
  bool all_answered = true;
  bool told_no_mobile_table = false;
  // Answers one search for the batch line query, writing its answers or why
  // it has none; gives whether it was answered.
  const auto answer = [&](const Search& search, const BatchQuery& query) {
    if (search.how == Search::kNothing) {
      AppendUnanswered(written, format, query,
                       IsJson(format) ? UnusableComplaint(search, query.text) : std::string());
      return false;
    }
    if (!searcher.Run(search, all, IsJson(format), answers)) {
      const Unanswered& why = searcher.why();
      AppendUnanswered(written, format, query,
                       IsJson(format) ? Complaint(why, search) : std::string(),
                       why.facts ? &*why.facts : nullptr);
      // A mobile table that cannot be read leaves every mobile number
      // unanswered, and is told once.
      if (why.number.reason == NumberUnanswered::kNoMobileTable && !told_no_mobile_table) {
        err.Write(Complaint(why, search) + '\n');
        told_no_mobile_table = true;
      }
      return false;
    }
    for (const Answer& found : answers) AppendAnswer(written, format, query, found);
    return true;
  };
  std::string folded;
  std::vector<PhoneNumber> numbers;
  LineReader reader(in, flush, LineReader::kLongestLine, LineReader::kReadBlock, code_page);
  while (reader.Next()) {
    const std::string_view query = reader.line();
    if (reader.too_long()) {
      const std::string why = "Line " + std::to_string(reader.number()) + " is longer than " +
                              std::to_string(LineReader::kLongestLine) +
                              " bytes: it is cut short and not answered.";
      err.Write(why + '\n');
      // In a batch of text, the line's number and no number found in it.
      AppendUnanswered(written, format,
                       kind == QueryKind::kText ? BatchQuery({}, reader.number()) : query, why);
      all_answered = false;
    } else if (kind == QueryKind::kText) {
      // Every number of the line, each on an output line of its own; a line
      // without one writes nothing.
      numbers.clear();
      FindPhoneNumbers(FoldFullWidth(query, folded), numbers);
      for (const PhoneNumber& number : numbers) {
        const BatchQuery found(number.text_with_extension, reader.number());
        all_answered = answer(NumberSearch(number), found) && all_answered;
      }
    } else {
      all_answered = answer(PrepareSearch(kind, query), query) && all_answered;
    }
    if (written.size() >= kFlushAt) flush();
    if (cannot_write) break;
  }
  flush();
  if (cannot_write) {
    err.Write("Cannot write the answers.\n");
    return kExitCannotWrite;
  }
  return all_answered ? kExitFound : kExitNotFound;
}
