#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "cli/lookup.h"
#include "directory/wide_text_win32.h"

// Text is UTF-8 inside the program; the edges with Windows convert. Windows
// gives the arguments in UTF-16, whatever the console's code page, and they
// reach the lookup as UTF-8. A console shows UTF-16 written with WriteConsoleW
// and types UTF-16 read with ReadConsoleW, whatever its code page (936 on a
// Chinese system), so standard input, output and error are read and written
// that way when they are a console. Redirected, they are the bytes as they
// stand, UTF-8 with LF line ends as on every system: a batch's byte-order
// mark, UTF-16 and lines in the ANSI code page are the batch reader's to
// handle, and a Ctrl-Z byte ends nothing.

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

// The length of the end of text that begins a UTF-8 character which the
// next bytes may complete; 0 when text ends with a whole character.
std::size_t CutCharacterLength(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if (byte < 0x80) return 0;
    if (byte >= 0xC0) {
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      return length > back ? back : 0;
    }
  }
  return 0;
}

// Standard output or error on a console: UTF-8 written as UTF-16. A character
// that one write leaves unfinished waits for the next; ill-formed bytes are
// shown as U+FFFD.
class ConsoleOutput : public std::streambuf {
 public:
  explicit ConsoleOutput(HANDLE console) : console_(console) {
    setp(buffer_, buffer_ + sizeof buffer_);
  }

 protected:
  int_type overflow(int_type c) override {
    if (!Write(false)) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }

  int sync() override { return Write(true) ? 0 : -1; }

 private:
  // Writes the buffer's whole characters, or everything; keeps the rest.
  bool Write(bool everything) {
    const std::string_view text(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    const std::size_t kept = everything ? 0 : CutCharacterLength(text);
    const std::wstring wide = Widen(text.substr(0, text.size() - kept), CP_UTF8);
    bool written = true;
    for (std::size_t at = 0; at < wide.size() && written;) {
      // In parts of a size that every version of the console takes, never
      // between the two halves of a surrogate pair.
      std::size_t part = std::min<std::size_t>(wide.size() - at, 8192);
      if (at + part < wide.size() && wide[at + part - 1] >= 0xD800 && wide[at + part - 1] <= 0xDBFF)
        --part;
      DWORD count = 0;
      written =
          ::WriteConsoleW(console_, wide.data() + at, static_cast<DWORD>(part), &count, nullptr) &&
          count > 0;
      at += count;
    }
    std::copy(text.end() - static_cast<std::ptrdiff_t>(kept), text.end(), buffer_);
    setp(buffer_, buffer_ + sizeof buffer_);
    pbump(static_cast<int>(kept));
    return written;
  }

  HANDLE console_;
  char buffer_[1 << 14];
};

// Standard input on a console: what is typed, as UTF-8. A line that begins
// with Ctrl-Z ends the input, as on every Windows console.
class ConsoleInput : public std::streambuf {
 public:
  explicit ConsoleInput(HANDLE console) : console_(console) {}

 protected:
  int_type underflow() override {
    if (at_end_) return traits_type::eof();
    wchar_t typed[4096];
    std::size_t length = 0;
    if (high_surrogate_ != 0) typed[length++] = high_surrogate_;
    high_surrogate_ = 0;
    DWORD count = 0;
    if (!::ReadConsoleW(console_, typed + length, static_cast<DWORD>(std::size(typed) - length),
                        &count, nullptr) ||
        count == 0 || typed[length] == 0x1A) {
      at_end_ = true;
      return traits_type::eof();
    }
    length += count;
    // Half a character waits for its other half.
    if (typed[length - 1] >= 0xD800 && typed[length - 1] <= 0xDBFF)
      high_surrogate_ = typed[--length];
    text_ = Narrow(std::wstring_view(typed, length), CP_UTF8);
    if (text_.empty()) return underflow();
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(text_[0]);
  }

 private:
  HANDLE console_;
  std::string text_;
  wchar_t high_surrogate_ = 0;
  bool at_end_ = false;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Narrow(argv[i], CP_UTF8));
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::ios::sync_with_stdio(false);

  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  ConsoleInput console_input(input);
  ConsoleOutput console_output(output), console_error(error);
  std::streambuf* const streams[] = {std::cin.rdbuf(), std::cout.rdbuf(), std::cerr.rdbuf()};
  if (IsConsole(input)) std::cin.rdbuf(&console_input);
  if (IsConsole(output)) std::cout.rdbuf(&console_output);
  if (IsConsole(error)) std::cerr.rdbuf(&console_error);

  const int status = RunLookup(args, std::cout, std::cerr);
  std::cout.flush();
  std::cerr.flush();
  std::cin.rdbuf(streams[0]);
  std::cout.rdbuf(streams[1]);
  std::cerr.rdbuf(streams[2]);
  return status;
}
