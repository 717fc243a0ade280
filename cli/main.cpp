#include <errno.h>
#include <iconv.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/lookup.h"
#include "cli/text_io.h"
#include "directory/text_encoding.h"

// The lookup's input and output on a POSIX system: standard input, output and
// error read and written with the system's own calls, and no C++ streams, so
// that a one-shot look-up starts as fast as grep. Output is UTF-8 unless
// --encoding asks for GBK or GB18030, which iconv writes.

namespace {

class DescriptorInput : public ByteInput {
 public:
  explicit DescriptorInput(int fd) : fd_(fd) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) return 0;
    }
  }

 private:
  int fd_;
};

class DescriptorOutput : public TextOutput {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) {}
  ~DescriptorOutput() override {
    if (converter_ != reinterpret_cast<iconv_t>(-1)) ::iconv_close(converter_);
  }

  bool Write(std::string_view text) override {
    if (converter_ == reinterpret_cast<iconv_t>(-1)) return WriteAll(text);
    return WriteAll(Convert(text));
  }

  void UseEncoding(OutputEncoding encoding) override {
    const char* const name = encoding == OutputEncoding::kGbk       ? "GBK"
                             : encoding == OutputEncoding::kGb18030 ? "GB18030"
                                                                    : nullptr;
    if (name != nullptr) converter_ = ::iconv_open(name, "UTF-8");
  }

  bool KeepsEveryCharacter() const override { return converter_ == reinterpret_cast<iconv_t>(-1); }
  bool IsTerminal() const override { return ::isatty(fd_) == 1; }

 private:
  bool WriteAll(std::string_view text) {
    while (!text.empty()) {
      const ssize_t written = ::write(fd_, text.data(), text.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  // UTF-8 in the encoding asked for; a character it lacks, or a byte that
  // begins no UTF-8 character, is written as "?".
  std::string Convert(std::string_view text) {
    std::string converted(2 * text.size() + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char* out = converted.data();
    std::size_t out_left = converted.size();
    while (in_left > 0) {
      if (::iconv(converter_, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1))
        break;
      if (errno == E2BIG) {
        const std::size_t used = converted.size() - out_left;
        converted.resize(2 * converted.size());
        out = converted.data() + used;
        out_left = converted.size() - used;
        continue;
      }
      // EILSEQ or EINVAL: a character that the encoding lacks, or bytes that
      // are no character, which stand for one "?" as U+FFFD would.
      std::size_t part = 1;
      const std::size_t length = Utf8CharacterLength(std::string_view(in, in_left), &part);
      const std::size_t skip = length > 0 ? length : part;
      in += skip;
      in_left -= skip;
      if (out_left == 0) {
        const std::size_t used = converted.size();
        converted.resize(2 * converted.size());
        out = converted.data() + used;
        out_left = converted.size() - used;
      }
      *out++ = '?';
      --out_left;
    }
    converted.resize(converted.size() - out_left);
    return converted;
  }

  int fd_;
  iconv_t converter_ = reinterpret_cast<iconv_t>(-1);
};

}  // namespace

int main(int argc, char** argv) {
  DescriptorInput in(STDIN_FILENO);
  DescriptorOutput out(STDOUT_FILENO), err(STDERR_FILENO);
  return RunLookup(std::vector<std::string>(argv + 1, argv + argc), in, out, err);
}
