#ifndef AREACODE_CLI_BATCH_H_
#define AREACODE_CLI_BATCH_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/output.h"
#include "cli/text_io.h"
#include "directory/directory.h"
#include "directory/file_system.h"
#include "directory/place_search.h"
#include "directory/text_encoding.h"

// The code page that a batch's lines not in UTF-8 are in (text_encoding.h),
// and its converter to UTF-8, which gives nothing for bytes not valid in it.
struct InputCodePage {
  CodePage kind = CodePage::kNone;
  std::optional<std::string> (*to_utf8)(std::string_view) = nullptr;

  // The system's ANSI code page: GBK on a Chinese Windows, another on other
  // Windows systems, none on POSIX systems.
  static InputCodePage System() { return {AnsiCodePageKind(), AnsiCodePageToUtf8}; }
  // GB18030, which holds GBK and GB2312, as --encoding gbk or gb18030 asks on
  // any system.
  static InputCodePage Gb18030() { return {CodePage::kChinese, Gb18030ToUtf8}; }
};

// Splits an input into the lines of a batch. Reading and writing a batch is
// done here and in RunBatch only, in blocks.
//
// A line ends at LF or at the end of the input; one CR before the LF (or
// before the end) is dropped, and every other byte, NUL and a lone CR
// included, belongs to the line. A final LF starts no empty last line. A line
// longer than `longest` bytes is cut to its first `longest` bytes and marked
// too long; the rest of it is read and dropped, so memory stays bounded
// whatever the input holds.
//
// Lines are UTF-8, as all text inside the program. The input's encoding is
// decided once, by DecideInputEncoding's rules (text_encoding.h):
//  - a UTF-8 byte-order mark is dropped; UTF-16 after its byte-order mark is
//    converted (a line's length then counts its UTF-8 bytes);
//  - otherwise the first block with a byte above 127 decides: from the first
//    line that holds one, 64 KiB (or what the buffer holds, for tests), to
//    the end of the input when that is sooner, or what has come when the
//    input gives less than was asked (a pipe fed a line at a time, which is
//    not waited for). ASCII before it reads the same in any encoding.
// Then, in UTF-8, a line that is not well-formed UTF-8 is converted from the
// code page, where there is one, and otherwise stands as it is; in the code
// page, every line that is not ASCII is converted from it, and one that is
// not valid in it stands as it is (UTF-8, when it is well-formed UTF-8).
// Without a code page (POSIX systems unless --encoding names one), or from an
// input that is UTF-8 whatever it holds (ByteInput::IsUtf8, a console),
// nothing is decided: the input is UTF-8.
class LineReader {
 public:
  static constexpr std::size_t kLongestLine = 4096;
  // The most a read asks for, and the first block, which decides the
  // input's encoding.
  static constexpr std::size_t kReadBlock = 1 << 16;
  static constexpr std::size_t kDecidingBlock = 1 << 16;

  // before_read runs before every read of the input, which may wait for more
  // (a batch writes its answers there, so that a program feeding it one line
  // at a time gets each answer at once). block caps each read, for tests.
  // code_page is what lines not in UTF-8 are read in.
  explicit LineReader(ByteInput& in, std::function<void()> before_read = {},
                      std::size_t longest = kLongestLine, std::size_t block = kReadBlock,
                      InputCodePage code_page = InputCodePage::System());
  ~LineReader();

  // Moves to the next line; false at the end of the input.
  bool Next();

  // The current line (its first `longest` bytes if it is too long), valid until
  // the next call of Next().
  std::string_view line() const { return line_; }
  bool too_long() const { return too_long_; }
  std::size_t number() const { return number_; }  // 1 for the first line

 private:
  // Reads what the input has (waiting only when it has nothing) into the
  // buffer after end_; false at the end of the input.
  bool Fill();
  // At the start of the input: drops a byte-order mark, and reads UTF-16
  // through a converter from then on.
  void ReadByteOrderMark();
  // Decides the input's encoding from the block that begins with the line at
  // begin_, the first with a byte above 127, which it moves to the buffer's
  // start.
  void Decide();
  void SetLine(const char* begin, std::size_t size);
  // The line as UTF-8, from the encoding decided.
  void ConvertLine();
  // Ends a line that has outgrown the buffer: keeps its beginning, drops the
  // rest up to its LF.
  void SkipRestOfLongLine();

  ByteInput* source_;  // the input, or the UTF-16 converter over it
  std::unique_ptr<ByteInput> utf16_;
  bool started_ = false;
  InputCodePage code_page_;
  bool decided_ = false;       // the input's encoding
  bool in_code_page_ = false;  // the input was decided to be in code_page_
  std::function<void()> before_read_;
  std::size_t longest_;
  std::size_t block_;
  std::size_t size_;                 // of the buffer
  std::unique_ptr<char[]> buffer_;   // not cleared: only bytes read are looked at
  std::size_t begin_ = 0, end_ = 0;  // the bytes not yet split into lines
  bool at_end_ = false;
  bool short_read_ = false;  // the last read gave less than was asked
  std::string long_line_;    // the beginning of a line that outgrew the buffer
  std::string converted_;    // a line converted from the ANSI code page
  std::string_view line_;
  bool too_long_ = false;
  std::size_t number_ = 0;
};

// Answers each line of in as a query of kind with searcher, writing one line
// per query to out (with all, one line per answer of a query that has
// several; for kText, one line per number found in the line, or none), and a
// note to err for each line too long to be read and for a mobile table that
// cannot be read. Gives kExitFound when every line (for kText, every number
// found) was answered, kExitNotFound when any was not, and kExitCannotWrite
// when out failed. Lines that are not UTF-8 are read in code_page
// (LineReader).
int RunBatch(QueryKind kind, bool all, OutputFormat format, Searcher& searcher, ByteInput& in,
             TextOutput& out, TextOutput& err,
             const InputCodePage& code_page = InputCodePage::System());

#endif  // AREACODE_CLI_BATCH_H_
