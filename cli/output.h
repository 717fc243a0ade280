#ifndef AREACODE_CLI_OUTPUT_H_
#define AREACODE_CLI_OUTPUT_H_

#include <optional>
#include <string>
#include <string_view>

#include "cli/search.h"

// The lines areacode-lookup writes, one per answer, appended to a buffer.
//
// TSV (the default): the fields separated by tabs, as the file holds them,
// except that a batch query's text has each tab and CR written as a space, so
// that every line has its fields in the same columns.
//   [query TAB] code TAB city [TAB subscriber]
// where subscriber is a fixed line's local number or a whole mobile number.
// JSON: one object per line, for jq and spreadsheets, with the fields
//   "query" (batch only), "code", "city", "subscriber" (numbers only), "label",
//   and for numbers "line": "fixed", or "mobile" for a mobile number, whose
//   subscriber is then all of it.
// A batch line without an answer is "query TAB" in TSV and
//   {"query":...,"error":"why"} in JSON.
// The city is the name as the window shows it (DisplayName).
// JSON in ASCII is the same JSON with every character beyond ASCII written as
// a \u escape, for a reader that does not get UTF-8 (TextOutput).
enum class OutputFormat { kTsv, kJson, kJsonInAscii };

inline bool IsJson(OutputFormat format) { return format != OutputFormat::kTsv; }

// Appends the line for one answer; query is the batch line it answers.
void AppendAnswer(std::string& out, OutputFormat format, std::optional<std::string_view> query,
                  const Answer& answer);

// Appends the line for a batch query without an answer; why is only written in
// JSON.
void AppendUnanswered(std::string& out, OutputFormat format, std::string_view query,
                      std::string_view why);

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
