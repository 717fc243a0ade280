#include "cli/batch.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <utility>

#include "cli/lookup.h"

LineReader::LineReader(std::istream& in, std::function<void()> before_wait, std::size_t longest,
                       std::size_t block)
    : in_(in),
      before_wait_(std::move(before_wait)),
      longest_(longest),
      block_(std::max<std::size_t>(block, 1)),
      // Room for a whole block after the beginning of a line that is still
      // short enough to keep: longest bytes, a CR and one byte more.
      size_(longest + 2 + block_),
      buffer_(std::make_unique_for_overwrite<char[]>(size_)) {}

bool LineReader::Fill() {
  if (at_end_) return false;
  std::streambuf* const stream = in_.rdbuf();
  if (stream == nullptr) {
    at_end_ = true;
    return false;
  }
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

int RunBatch(QueryKind kind, bool all, OutputFormat format, const Directory& directory,
             std::istream& in, std::ostream& out, std::ostream& err) {
  constexpr std::size_t kFlushAt = 1 << 16;
  std::string written;
  written.reserve(2 * kFlushAt);
  const auto flush = [&] {
    out.write(written.data(), static_cast<std::streamsize>(written.size()));
    out.flush();
    written.clear();
  };

  Searcher searcher(directory);
  std::vector<Answer> answers;
  bool all_answered = true;
  LineReader reader(in, flush);
  while (reader.Next()) {
    const std::string_view query = reader.line();
    if (reader.too_long()) {
      const std::string why = "Line " + std::to_string(reader.number()) + " is longer than " +
                              std::to_string(LineReader::kLongestLine) +
                              " bytes: it is cut short and not answered.";
      err << why << '\n';
      AppendUnanswered(written, format, query, why);
      all_answered = false;
    } else {
      const Search search = PrepareSearch(kind, query);
      if (search.how == Search::kNothing) {
        AppendUnanswered(written, format, query, search.message);
        all_answered = false;
      } else if (!searcher.Run(search, all, format == OutputFormat::kJson, answers)) {
        AppendUnanswered(written, format, query,
                         format == OutputFormat::kJson ? NotFoundMessage(search) : std::string());
        all_answered = false;
      } else {
        for (const Answer& answer : answers) AppendAnswer(written, format, query, answer);
      }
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
