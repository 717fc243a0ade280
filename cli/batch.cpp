#include "cli/batch.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "cli/exit_codes.h"
#include "directory/file_system.h"
#include "directory/phone_number.h"
#include "directory/text_encoding.h"
#include "directory/typed_text.h"

namespace {

// The input after a UTF-16 byte-order mark, read as UTF-8.
class Utf16Input : public std::streambuf {
 public:
  Utf16Input(std::streambuf& raw, bool big_endian) : raw_(raw), big_endian_(big_endian) {}

 protected:
  // Whether reading may wait: only when the raw input has nothing.
  std::streamsize showmanyc() override { return raw_.in_avail() > 0 ? 1 : 0; }

  int_type underflow() override {
    text_.clear();
    while (text_.empty()) {
      if (at_end_) return traits_type::eof();
      // What the input has, and at least one byte.
      const std::streamsize wanted = std::max<std::streamsize>(
          1, std::min<std::streamsize>(raw_.in_avail(),
                                       static_cast<std::streamsize>(sizeof units_ - pending_)));
      const std::streamsize got = raw_.sgetn(units_ + pending_, wanted);
      if (got <= 0) {
        at_end_ = true;
      } else {
        pending_ += static_cast<std::size_t>(got);
      }
      const std::size_t used =
          AppendUtf16AsUtf8(std::string_view(units_, pending_), big_endian_, at_end_, text_);
      std::memmove(units_, units_ + used, pending_ - used);
      pending_ -= used;
    }
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(text_[0]);
  }

 private:
  std::streambuf& raw_;
  const bool big_endian_;
  bool at_end_ = false;
  char units_[1 << 16];
  std::size_t pending_ = 0;  // bytes of units_ that the next one completes
  std::string text_;
};

}  // namespace

LineReader::LineReader(std::istream& in, std::function<void()> before_wait, std::size_t longest,
                       std::size_t block)
    : source_(in.rdbuf()),
      before_wait_(std::move(before_wait)),
      longest_(longest),
      block_(std::max<std::size_t>(block, 1)),
      // Room for a whole block after the beginning of a line that is still
      // short enough to keep: longest bytes, a CR and one byte more.
      size_(longest + 2 + block_),
      buffer_(std::make_unique_for_overwrite<char[]>(size_)) {}

void LineReader::ReadByteOrderMark() {
  started_ = true;
  using Traits = std::istream::traits_type;
  // The mark's bytes one at a time; what turns out to be no mark is the start
  // of the first line.
  const auto next_is = [this](unsigned char byte) {
    const Traits::int_type c = source_->sgetc();
    return !Traits::eq_int_type(c, Traits::eof()) &&
           Traits::to_char_type(c) == static_cast<char>(byte);
  };
  if (next_is(0xEF)) {
    source_->sbumpc();
    buffer_[end_++] = '\xEF';
    if (!next_is(0xBB)) return;
    source_->sbumpc();
    buffer_[end_++] = '\xBB';
    if (!next_is(0xBF)) return;
    source_->sbumpc();
    end_ -= 2;
    return;
  }
  const bool little_endian = next_is(0xFF);
  if (!little_endian && !next_is(0xFE)) return;
  source_->sbumpc();
  if (!next_is(little_endian ? 0xFE : 0xFF)) {
    buffer_[end_++] = little_endian ? '\xFF' : '\xFE';
    return;
  }
  source_->sbumpc();
  utf16_ = std::make_unique<Utf16Input>(*source_, !little_endian);
  source_ = utf16_.get();
}

bool LineReader::Fill() {
  if (at_end_) return false;
  if (source_ == nullptr) {
    at_end_ = true;
    return false;
  }
  if (!started_) ReadByteOrderMark();
  std::streambuf* const stream = source_;
  using Traits = std::istream::traits_type;
  std::streamsize available = stream->in_avail();
  if (available <= 0) {
    if (before_wait_) before_wait_();
    if (Traits::eq_int_type(stream->sgetc(), Traits::eof())) {
      at_end_ = true;
      return false;
    }
    available = stream->in_avail();
  }
  const std::size_t room = std::min(size_ - end_, block_);
  const std::streamsize wanted = std::max<std::streamsize>(
      1, std::min<std::streamsize>(available, static_cast<std::streamsize>(room)));
  const std::streamsize got = stream->sgetn(buffer_.get() + end_, wanted);
  if (got <= 0) {
    at_end_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  return true;
}

void LineReader::SetLine(const char* begin, std::size_t size) {
  if (size > 0 && begin[size - 1] == '\r') --size;
  too_long_ = size > longest_;
  line_ = std::string_view(begin, std::min(size, longest_));
  ConvertLine();
}

void LineReader::ConvertLine() {
  if (IsAscii(line_) || IsValidUtf8(line_)) return;
  if (std::optional<std::string> converted = AnsiCodePageToUtf8(line_)) {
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
  for (;;) {
    const char* const begin = buffer_.get() + begin_;
    const char* const lf = static_cast<const char*>(std::memchr(begin, '\n', end_ - begin_));
    if (lf != nullptr) {
      ++number_;
      SetLine(begin, static_cast<std::size_t>(lf - begin));
      begin_ = static_cast<std::size_t>(lf - buffer_.get()) + 1;
      return true;
    }
    // More than longest bytes, a CR and an LF would need: too long, whatever
    // follows.
    if (end_ - begin_ > longest_ + 1) {
      ++number_;
      SkipRestOfLongLine();
      return true;
    }
    std::memmove(buffer_.get(), begin, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    if (!Fill()) {
      if (end_ == 0) return false;
      ++number_;
      SetLine(buffer_.get(), end_);
      begin_ = end_;
      return true;
    }
  }
}

int RunBatch(QueryKind kind, bool all, OutputFormat format, Searcher& searcher, std::istream& in,
             std::ostream& out, std::ostream& err) {
  constexpr std::size_t kFlushAt = 1 << 16;
  std::string written;
  written.reserve(2 * kFlushAt);
  const auto flush = [&] {
    out.write(written.data(), static_cast<std::streamsize>(written.size()));
    out.flush();
    written.clear();
  };

  std::vector<Answer> answers;
  bool all_answered = true;
  bool told_no_mobile_table = false;
  // Answers one search for the batch line query, writing its answers or why
  // it has none; gives whether it was answered.
  const auto answer = [&](const Search& search, const BatchQuery& query) {
    if (search.how == Search::kNothing) {
      AppendUnanswered(written, format, query, search.message);
      return false;
    }
    if (!searcher.Run(search, all, format == OutputFormat::kJson, answers)) {
      const Unanswered& why = searcher.why();
      AppendUnanswered(written, format, query,
                       format == OutputFormat::kJson ? why.Complaint(search) : std::string(),
                       why.facts ? &*why.facts : nullptr);
      // A mobile table that cannot be read leaves every mobile number
      // unanswered, and is told once.
      if (why.number.reason == NumberUnanswered::kNoMobileTable && !told_no_mobile_table) {
        err << why.Complaint(search) << '\n';
        told_no_mobile_table = true;
      }
      return false;
    }
    for (const Answer& found : answers) AppendAnswer(written, format, query, found);
    return true;
  };
  std::string folded;
  std::vector<PhoneNumber> numbers;
  LineReader reader(in, flush);
  while (reader.Next()) {
    const std::string_view query = reader.line();
    if (reader.too_long()) {
      const std::string why = "Line " + std::to_string(reader.number()) + " is longer than " +
                              std::to_string(LineReader::kLongestLine) +
                              " bytes: it is cut short and not answered.";
      err << why << '\n';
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
    if (!out) break;
  }
  flush();
  if (!out) {
    err << "Cannot write the answers.\n";
    return kExitCannotWrite;
  }
  return all_answered ? kExitFound : kExitNotFound;
}
