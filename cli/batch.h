#ifndef AREACODE_CLI_BATCH_H_
#define AREACODE_CLI_BATCH_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cli/output.h"
#include "cli/text_io.h"
#include "directory/directory.h"
#include "directory/place_search.h"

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
// Lines are UTF-8, as all text inside the program: a byte-order mark at the
// start of the input is dropped, input in UTF-16 with a byte-order mark is
// converted (a line's length then counts its UTF-8 bytes), and a line that is
// not well-formed UTF-8 is converted from the ANSI code page where the system
// has one (AnsiCodePageToUtf8: Windows; elsewhere it stands as it is).
class LineReader {
 public:
  static constexpr std::size_t kLongestLine = 4096;

  // before_read runs before every read of the input, which may wait for more
  // (a batch writes its answers there, so that a program feeding it one line
  // at a time gets each answer at once). block caps each read, for tests.
  explicit LineReader(ByteInput& in, std::function<void()> before_read = {},
                      std::size_t longest = kLongestLine, std::size_t block = 1 << 16);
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
  void SetLine(const char* begin, std::size_t size);
  // A line that is not UTF-8, in the ANSI code page's UTF-8 where it has one.
  void ConvertLine();
  // Ends a line that has outgrown the buffer: keeps its beginning, drops the
  // rest up to its LF.
  void SkipRestOfLongLine();

  ByteInput* source_;  // the input, or the UTF-16 converter over it
  std::unique_ptr<ByteInput> utf16_;
  bool started_ = false;
  std::function<void()> before_read_;
  std::size_t longest_;
  std::size_t block_;
  std::size_t size_;                 // of the buffer
  std::unique_ptr<char[]> buffer_;   // not cleared: only bytes read are looked at
  std::size_t begin_ = 0, end_ = 0;  // the bytes not yet split into lines
  bool at_end_ = false;
  std::string long_line_;  // the beginning of a line that outgrew the buffer
  std::string converted_;  // a line converted from the ANSI code page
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
// when out failed.
int RunBatch(QueryKind kind, bool all, OutputFormat format, Searcher& searcher, ByteInput& in,
             TextOutput& out, TextOutput& err);

#endif  // AREACODE_CLI_BATCH_H_
