#include "cli/output.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "directory/entry.h"
#include "directory/text_encoding.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The query of a batch line as its TSV line starts: each tab and CR written
// as a space, so that every line has its fields in the same columns, then a
// tab. Writes to p, which has room for query and the tab; gives the end.
char* PutTsvQuery(char* p, std::string_view query) {
  for (const char c : query) *p++ = c == '\t' || c == '\r' ? ' ' : c;
  *p++ = '\t';
  return p;
}

void AppendJsonField(std::string& out, OutputFormat format, std::string_view name,
                     std::string_view value) {
  if (out.back() != '{') out.push_back(',');
  out.push_back('"');
  out.append(name);
  out.append("\":");
  AppendJsonString(out, value, format == OutputFormat::kJsonInAscii);
}

constexpr char kHex[] = "0123456789abcdef";

// \uXXXX for one UTF-16 code unit.
void AppendEscapedUnit(std::string& out, std::uint32_t unit) {
  out.append("\\u");
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 15]);
}

// The code point of a well-formed UTF-8 character of length bytes.
std::uint32_t CodePoint(std::string_view character) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(character[i]) & 0xFF; };
  if (character.size() == 2) return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
  if (character.size() == 3)
    return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
  return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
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
          length > 0 ? bytes.substr(i, length) : std::string_view(kReplacement);
      i += length > 0 ? length : part;
      if (!in_ascii) {
        out.append(character);
      } else if (const std::uint32_t code_point = CodePoint(character); code_point > 0xFFFF) {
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

void AppendAnswer(std::string& out, OutputFormat format, std::optional<std::string_view> query,
                  const Answer& answer) {
  const std::string_view code = answer.entry.Code, name = answer.entry.Name;
  if (format == OutputFormat::kTsv) {
    // One line of a batch of a million: sized once, then filled.
    const std::size_t start = out.size();
    out.resize(start + (query ? query->size() + 1 : 0) + code.size() + 1 + name.size() +
               (answer.subscriber ? answer.subscriber->size() + 1 : 0) + 1);
    char* p = out.data() + start;
    const auto put = [&p](std::string_view text, char after) {
      if (!text.empty()) std::memcpy(p, text.data(), text.size());
      p += text.size();
      *p++ = after;
    };
    if (query) p = PutTsvQuery(p, *query);
    put(code, '\t');
    char* const city = p;
    put(name, answer.subscriber ? '\t' : '\n');
    MakeDisplayName(std::span<char>(city, name.size()));
    if (answer.subscriber) put(*answer.subscriber, '\n');
    return;
  }
  out.push_back('{');
  if (query) AppendJsonField(out, format, "query", *query);
  AppendJsonField(out, format, "code", code);
  AppendJsonField(out, format, "city", DisplayName(name));
  if (answer.subscriber) AppendJsonField(out, format, "subscriber", *answer.subscriber);
  AppendJsonField(out, format, "label", answer.label);
  if (answer.subscriber) AppendJsonField(out, format, "line", answer.mobile ? "mobile" : "fixed");
  out.append("}\n");
}

void AppendUnanswered(std::string& out, OutputFormat format, std::string_view query,
                      std::string_view why) {
  if (format == OutputFormat::kTsv) {
    const std::size_t start = out.size();
    out.resize(start + query.size() + 2);
    *PutTsvQuery(out.data() + start, query) = '\n';
    return;
  }
  out.push_back('{');
  AppendJsonField(out, format, "query", query);
  AppendJsonField(out, format, "error", why);
  out.append("}\n");
}
