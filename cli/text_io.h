#ifndef AREACODE_CLI_TEXT_IO_H_
#define AREACODE_CLI_TEXT_IO_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

// What areacode-lookup reads a batch from and writes its answers and
// complaints to. Each system's entry gives the lookup its own, over the
// system's calls (main.cpp, main_win32.cpp): the lookup uses no C++ streams,
// so a one-shot look-up sets up nothing that it does not use. The tests give
// it strings.

// The encodings that --encoding names. kSystem is the system's own: UTF-8 on
// POSIX systems; on Windows the code page of the console (main_win32.cpp).
enum class OutputEncoding { kSystem, kUtf8, kGbk, kGb18030 };

// Standard output or standard error. Text arrives as UTF-8, in whole lines.
class TextOutput {
 public:
  virtual ~TextOutput() = default;

  // Writes text at once; false when it could not be written.
  virtual bool Write(std::string_view text) = 0;

  // Writes in encoding from now on, where the output is a file or a pipe. A
  // character that the encoding lacks is written as "?". A console shows
  // every character as it is, whatever is asked.
  virtual void UseEncoding(OutputEncoding /*encoding*/) {}

  // Whether every character written reaches its reader as it is: UTF-8, or
  // a console. Where some would not, JSON is written in ASCII, with the other
  // characters as \u escapes, which read the same in every encoding.
  virtual bool KeepsEveryCharacter() const { return true; }

  // Whether a person reads it: a terminal, or a console on Windows. Notes
  // meant for a reader (what else matches, what may have been meant) are
  // written only there, so scripts see none of them.
  virtual bool IsTerminal() const { return false; }
};

// A batch's input.
class ByteInput {
 public:
  virtual ~ByteInput() = default;

  // Reads up to size bytes into buffer: what there is, waiting only when there
  // is nothing yet. Gives 0 at the end of the input, or when it cannot be read.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;

  // Whether the input is UTF-8 whatever its bytes look like, as text typed
  // at a console and read in UTF-16 is: its encoding is then not decided
  // from its bytes (LineReader).
  virtual bool IsUtf8() const { return false; }
};

// Output kept in a string, for tests and tools: it fails every write once
// fails is set, notes the encoding asked for, and can stand for an output
// that does not keep every character.
class StringOutput : public TextOutput {
 public:
  bool Write(std::string_view written) override {
    if (!fails) text.append(written);
    return !fails;
  }
  void UseEncoding(OutputEncoding asked) override { encoding = asked; }
  bool KeepsEveryCharacter() const override { return keeps_every_character; }
  bool IsTerminal() const override { return terminal; }

  std::string text;
  bool fails = false;
  OutputEncoding encoding = OutputEncoding::kSystem;
  bool keeps_every_character = true;
  bool terminal = false;
};

// Input read from a string, at most piece bytes a read, for tests and tools.
class StringInput : public ByteInput {
 public:
  explicit StringInput(std::string text, std::size_t piece = std::string::npos)
      : text_(std::move(text)), piece_(std::max<std::size_t>(piece, 1)) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min({size, piece_, text_.size() - at_});
    if (count > 0) std::memcpy(buffer, text_.data() + at_, count);
    at_ += count;
    return count;
  }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

#endif  // AREACODE_CLI_TEXT_IO_H_
