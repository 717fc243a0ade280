#ifndef AREACODE_CLI_OUTPUT_H_
#define AREACODE_CLI_OUTPUT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "directory/place_search.h"

// The lines areacode-lookup writes, one per answer, appended to a buffer.
//
// TSV (the default): the fields separated by tabs, as the file holds them,
// except that a batch query's text has each tab and CR written as a space, so
// that every line has its fields in the same columns.
//   [[input line TAB] query TAB] code TAB city [TAB subscriber] TAB label
// where subscriber is a fixed line's local number or a whole mobile number,
// and the label the line's, with each tab written as a space. TSV shows
// nothing more of a number: neither its extension nor its operator, and the
// label comes last, so that scripts that read the first columns keep working.
// JSON: one object per line, for jq and spreadsheets, with the fields
//   "input_line" (a batch of text only, a JSON number), "query" (batch only),
//   "code", "city", "subscriber" (numbers only), "label", and for numbers
//   "line": "fixed", "mobile" for a mobile number, whose subscriber is then
//   all of it, and for those without an answer "nationwide", "service" or
//   "emergency"; then "carrier" and "carrier_en" (a mobile number's operator
//   in Chinese and in English, when known), "virtual": true (when that is a
//   virtual operator's range) and "extension" (when it has one); for a place
//   found by a name it had before, "old_name" (that name as the table of old
//   names writes it) and "name_today" (the place's name today); for one found
//   by an area code it had before, "old_code" (that code, with its trunk 0).
// A batch line without an answer is "[input line TAB] query TAB" in TSV and
//   {"query":...,"error":"why"} in JSON, which also carries what is known of
//   a number without an entry (NumberFacts): "subscriber", "line", "carrier",
//   "carrier_en" and "extension", before "error".
// A batch of text has one output line per number found, whose query is the
// number as it stands in the input line, with its extension; a batch of any
// other kind has one for each line read.
// The city is the name as the window shows it (DisplayName).
// JSON in ASCII is the same JSON with every character beyond ASCII written as
// a \u escape, for a reader that does not get UTF-8 (TextOutput).
enum class OutputFormat { kTsv, kJson, kJsonInAscii };

inline bool IsJson(OutputFormat format) { return format != OutputFormat::kTsv; }

// Which batch line a line of output is for: the line as read or, in a batch
// of text, the number as found in it with the line's number (from 1).
struct BatchQuery {
  BatchQuery(std::string_view text, std::size_t input_line = 0)
      : text(text), input_line(input_line) {}
  std::string_view text;
  std::size_t input_line;  // 0 unless a batch of text
};

// Appends the line for one answer; query is the batch line it answers.
void AppendAnswer(std::string& out, OutputFormat format, const std::optional<BatchQuery>& query,
                  const Answer& answer);

// Appends the line for a batch query without an answer; why, and what is known
// of a number (facts, when given), are only written in JSON.
void AppendUnanswered(std::string& out, OutputFormat format, const BatchQuery& query,
                      std::string_view why, const NumberFacts* facts = nullptr);

// Appends what JSON shows of a single number without an answer, its facts
// alone (its complaint goes to standard error); TSV shows nothing.
void AppendNumberFacts(std::string& out, OutputFormat format, const NumberFacts& facts);

// The text with each control byte (below 32, and 127) shown as "?", so that a
// message quoting it stays on one line and sends nothing to a terminal but
// text.
std::string Printable(std::string_view text);

// Appends bytes as a JSON string in double quotes, valid JSON (RFC 8259) in
// UTF-8 whatever the bytes are: well-formed UTF-8 is copied as it is; '"' and
// '\' are escaped, as is every control byte (below 32, and 127), \n, \r, \t,
// \b and \f by name and the others as \u00XX; every ill-formed sequence
// (a byte that cannot begin a character, a character cut short, an overlong
// form, a surrogate, a value above U+10FFFF) becomes U+FFFD, one for each
// maximal part of a character that could have been well-formed, as Unicode
// recommends. So text in GBK or Latin-1 comes out as U+FFFDs, never as other
// characters. In ASCII, every character beyond ASCII, U+FFFD included, is
// written as \uXXXX (two of them, a surrogate pair, above U+FFFF).
void AppendJsonString(std::string& out, std::string_view bytes, bool in_ascii = false);

#endif  // AREACODE_CLI_OUTPUT_H_
