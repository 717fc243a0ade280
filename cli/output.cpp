#include "cli/output.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "cli/kind_words.h"
#include "directory/entry.h"
#include "directory/place_names.h"
#include "directory/text_encoding.h"

namespace {

// The input line's number of a batch of text, as its TSV line starts, or
// nothing: digits and a tab, written into room, which it views.
std::string_view InputLineField(const BatchQuery& query, std::span<char, 24> room) {
  if (query.input_line == 0) return {};
  char* p = room.data() + room.size();
  *--p = '\t';
  for (std::size_t n = query.input_line; n > 0; n /= 10) *--p = static_cast<char>('0' + n % 10);
  return std::string_view(p, static_cast<std::size_t>(room.data() + room.size() - p));
}

// The query of a batch line as its TSV line starts: each tab and CR written
// as a space, so that every line has its fields in the same columns, then a
// tab, after the input line's number of a batch of text. Writes to p, which
// has room for them; gives the end.
char* PutTsvQuery(char* p, const BatchQuery& query, std::string_view input_line) {
  for (const char c : input_line) *p++ = c;
  for (const char c : query.text) *p++ = c == '\t' || c == '\r' ? ' ' : c;
  *p++ = '\t';
  return p;
}

void AppendJsonName(std::string& out, std::string_view name) {
  if (out.back() != '{') out.push_back(',');
  out.push_back('"');
  out.append(name);
  out.append("\":");
}

void AppendJsonField(std::string& out, OutputFormat format, std::string_view name,
                     std::string_view value) {
  AppendJsonName(out, name);
  AppendJsonString(out, value, format == OutputFormat::kJsonInAscii);
}

void AppendJsonQuery(std::string& out, OutputFormat format, const BatchQuery& query) {
  if (query.input_line != 0) {
    AppendJsonName(out, "input_line");
    out.append(std::to_string(query.input_line));
  }
  AppendJsonField(out, format, "query", query.text);
}

// What JSON shows of a number after its subscriber (and label): its line, its
// operator and its extension.
void AppendNumberFields(std::string& out, OutputFormat format, const NumberFacts& facts) {
  AppendJsonField(out, format, "line", WordsOf(facts.kind).json);
  if (facts.carrier != nullptr) {
    AppendJsonField(out, format, "carrier", facts.carrier->chinese);
    AppendJsonField(out, format, "carrier_en", facts.carrier->english);
    if (facts.carrier->virtual_operator) {
      AppendJsonName(out, "virtual");
      out.append("true");
    }
  }
  if (!facts.extension.empty()) AppendJsonField(out, format, "extension", facts.extension);
}

constexpr char kHex[] = "0123456789abcdef";

// \uXXXX for one UTF-16 code unit.
void AppendEscapedUnit(std::string& out, std::uint32_t unit) {
  out.append("\\u");
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 15]);
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return shown;
}

void AppendJsonString(std::string& out, std::string_view bytes, bool in_ascii) {
  out.push_back('"');
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x80) {
      std::size_t part = 1;
      const std::size_t length = Utf8CharacterLength(bytes.substr(i), &part);
      const std::string_view character =
          length > 0 ? bytes.substr(i, length) : kReplacementCharacter;
      i += length > 0 ? length : part;
      if (!in_ascii) {
        out.append(character);
      } else if (const std::uint32_t code_point = Utf8CodePoint(character); code_point > 0xFFFF) {
        AppendEscapedUnit(out, 0xD800 + ((code_point - 0x10000) >> 10));
        AppendEscapedUnit(out, 0xDC00 + ((code_point - 0x10000) & 0x3FF));
      } else {
        AppendEscapedUnit(out, code_point);
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\t':
        out.append("\\t");
        break;
      case '\b':
        out.append("\\b");
        break;
      case '\f':
        out.append("\\f");
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          AppendEscapedUnit(out, c);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void AppendAnswer(std::string& out, OutputFormat format, const std::optional<BatchQuery>& query,
                  const Answer& answer) {
  const std::string_view code = answer.entry.Code, name = answer.entry.Name;
  const std::optional<NumberFacts>& number = answer.number;
  if (format == OutputFormat::kTsv) {
    // One line of a batch of a million: sized once, then filled.
    char room[24];
    const std::string_view input_line = query ? InputLineField(*query, room) : std::string_view();
    const std::string_view label = answer.label;
    const std::size_t start = out.size();
    out.resize(start + (query ? input_line.size() + query->text.size() + 1 : 0) + code.size() + 1 +
               name.size() + 1 + (number ? number->subscriber.size() + 1 : 0) + label.size() + 1);
    char* p = out.data() + start;
    const auto put = [&p](std::string_view text, char after) {
      if (!text.empty()) std::memcpy(p, text.data(), text.size());
      p += text.size();
      *p++ = after;
    };
    if (query) p = PutTsvQuery(p, *query, input_line);
    put(code, '\t');
    char* const city = p;
    put(name, '\t');
    MakeDisplayName(std::span<char>(city, name.size()));
    if (number) put(number->subscriber, '\t');
    char* const label_field = p;
    put(label, '\n');
    for (char* c = label_field; c != p - 1; ++c) {
      if (*c == '\t') *c = ' ';
    }
    return;
  }
  out.push_back('{');
  if (query) AppendJsonQuery(out, format, *query);
  AppendJsonField(out, format, "code", code);
  AppendJsonField(out, format, "city", DisplayName(name));
  if (number) AppendJsonField(out, format, "subscriber", number->subscriber);
  AppendJsonField(out, format, "label", answer.label);
  if (number) AppendNumberFields(out, format, *number);
  if (answer.match == Match::kOldName) {
    AppendJsonField(out, format, "old_name", answer.former);
    AppendJsonField(out, format, "name_today", SplitLabel(answer.label).place);
  } else if (answer.match == Match::kOldCode) {
    AppendJsonField(out, format, "old_code", std::string("0").append(answer.former));
  }
  out.append("}\n");
}

void AppendUnanswered(std::string& out, OutputFormat format, const BatchQuery& query,
                      std::string_view why, const NumberFacts* facts) {
  if (format == OutputFormat::kTsv) {
    char room[24];
    const std::string_view input_line = InputLineField(query, room);
    const std::size_t start = out.size();
    out.resize(start + input_line.size() + query.text.size() + 2);
    *PutTsvQuery(out.data() + start, query, input_line) = '\n';
    return;
  }
  out.push_back('{');
  AppendJsonQuery(out, format, query);
  if (facts != nullptr) {
    AppendJsonField(out, format, "subscriber", facts->subscriber);
    AppendNumberFields(out, format, *facts);
  }
  AppendJsonField(out, format, "error", why);
  out.append("}\n");
}

void AppendNumberFacts(std::string& out, OutputFormat format, const NumberFacts& facts) {
  if (format == OutputFormat::kTsv) return;
  out.push_back('{');
  AppendJsonField(out, format, "subscriber", facts.subscriber);
  AppendNumberFields(out, format, facts);
  out.append("}\n");
}
