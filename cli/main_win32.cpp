#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "cli/lookup.h"
#include "cli/text_io.h"
#include "directory/wide_text_win32.h"

// Text is UTF-8 inside the program; the edges with Windows convert. Windows
// gives the arguments in UTF-16, whatever the console's code page, and they
// reach the lookup as UTF-8. A console shows UTF-16 written with WriteConsoleW
// and types UTF-16 read with ReadConsoleW, whatever its code page (936 on a
// Chinese system), so standard input, output and error are read and written
// that way when they are a console.
//
// Output to a file or a pipe is written in the console's output code page, as
// the programs that read it expect: `type`, `more` and `find` in cmd, and
// PowerShell, which decodes what a program writes with that code page. A
// process without a console takes the OEM code page, which consoles start
// with. --encoding chooses another (UTF-8, GBK or GB18030). In code page 65001
// the output is UTF-8 as it stands. A character that the code page lacks is
// written as "?".
//
// Redirected input is the bytes as they stand: a batch's byte-order mark,
// UTF-16 and lines in the ANSI code page are the batch reader's to handle, and
// a Ctrl-Z byte ends nothing.

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

// Standard output or error on a console: UTF-8 written as UTF-16, whose
// ill-formed bytes show as U+FFFD.
class ConsoleOutput : public TextOutput {
 public:
  explicit ConsoleOutput(HANDLE console) : console_(console) {}

  bool Write(std::string_view text) override {
    const std::wstring wide = Widen(text, CP_UTF8);
    for (std::size_t at = 0; at < wide.size();) {
      // In parts of a size that every version of the console takes, never
      // between the two halves of a surrogate pair.
      std::size_t part = std::min<std::size_t>(wide.size() - at, 8192);
      if (at + part < wide.size() && wide[at + part - 1] >= 0xD800 && wide[at + part - 1] <= 0xDBFF)
        --part;
      DWORD count = 0;
      if (!::WriteConsoleW(console_, wide.data() + at, static_cast<DWORD>(part), &count, nullptr) ||
          count == 0)
        return false;
      at += count;
    }
    return true;
  }

  bool IsTerminal() const override { return true; }

 private:
  HANDLE console_;
};

// Standard output or error to a file or a pipe, in a code page.
class CodePageOutput : public TextOutput {
 public:
  explicit CodePageOutput(HANDLE file) : file_(file) {
    code_page_ = ::GetConsoleOutputCP();
    if (code_page_ == 0) code_page_ = ::GetOEMCP();
  }

  bool Write(std::string_view text) override {
    if (code_page_ == CP_UTF8) return WriteAll(text);
    return WriteAll(Narrow(Widen(text, CP_UTF8), code_page_));
  }

  void UseEncoding(OutputEncoding encoding) override {
    // GB18030 where the system has it, and GBK, its subset, where it does not.
    constexpr UINT kGb18030 = 54936, kGbk = 936;
    switch (encoding) {
      case OutputEncoding::kSystem:
        break;
      case OutputEncoding::kUtf8:
        code_page_ = CP_UTF8;
        break;
      case OutputEncoding::kGbk:
        code_page_ = kGbk;
        break;
      case OutputEncoding::kGb18030:
        code_page_ = ::IsValidCodePage(kGb18030) ? kGb18030 : kGbk;
        break;
    }
  }

  bool KeepsEveryCharacter() const override { return code_page_ == CP_UTF8; }

 private:
  bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      DWORD written = 0;
      const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
      if (!::WriteFile(file_, bytes.data(), size, &written, nullptr) || written == 0) return false;
      bytes.remove_prefix(written);
    }
    return true;
  }

  HANDLE file_;
  UINT code_page_;
};

// Standard input on a console: what is typed, as UTF-8. A line that begins
// with Ctrl-Z ends the input, as on every Windows console.
class ConsoleInput : public ByteInput {
 public:
  explicit ConsoleInput(HANDLE console) : console_(console) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    while (taken_ == text_.size()) {
      if (at_end_) return 0;
      wchar_t typed[4096];
      std::size_t length = 0;
      if (high_surrogate_ != 0) typed[length++] = high_surrogate_;
      high_surrogate_ = 0;
      DWORD count = 0;
      if (!::ReadConsoleW(console_, typed + length, static_cast<DWORD>(std::size(typed) - length),
                          &count, nullptr) ||
          count == 0 || typed[length] == 0x1A) {
        at_end_ = true;
        return 0;
      }
      length += count;
      // Half a character waits for its other half.
      if (typed[length - 1] >= 0xD800 && typed[length - 1] <= 0xDBFF)
        high_surrogate_ = typed[--length];
      text_ = Narrow(std::wstring_view(typed, length), CP_UTF8);
      taken_ = 0;
    }
    const std::size_t count = std::min(size, text_.size() - taken_);
    std::copy_n(text_.data() + taken_, count, buffer);
    taken_ += count;
    return count;
  }

  bool IsUtf8() const override { return true; }

 private:
  HANDLE console_;
  std::string text_;  // typed, given out up to taken_
  std::size_t taken_ = 0;
  wchar_t high_surrogate_ = 0;
  bool at_end_ = false;
};

// Standard input from a file or a pipe.
class FileInput : public ByteInput {
 public:
  explicit FileInput(HANDLE file) : file_(file) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 30));
    if (!::ReadFile(file_, buffer, wanted, &got, nullptr)) return 0;
    return got;
  }

 private:
  HANDLE file_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Narrow(argv[i], CP_UTF8));

  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  ConsoleInput console_input(input);
  FileInput file_input(input);
  ConsoleOutput console_output(output), console_error(error);
  CodePageOutput file_output(output), file_error(error);
  return RunLookup(args, IsConsole(input) ? static_cast<ByteInput&>(console_input) : file_input,
                   IsConsole(output) ? static_cast<TextOutput&>(console_output) : file_output,
                   IsConsole(error) ? static_cast<TextOutput&>(console_error) : file_error);
}
