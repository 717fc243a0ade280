// A batch as anyone may feed it: the input's first line chooses the batch
// ("city", "code", "number" or "text", and "json", "all" if they appear in
// it), the rest is standard input, read against a directory with odd bytes of
// its own. The line reader is checked against an independent split in blocks
// of every size from 1 on, and the batch's output line by line: one line per
// query (or per answer; in a batch of text, per number found), each starting
// with its query (and its input line's number), in TSV an answer's code
// first and its label last, JSON that an independent strict reader accepts,
// and the exit status. A broken property aborts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/lookup.h"
#include "cli/text_io.h"
#include "directory/file_system.h"
#include "directory/phone_number.h"
#include "directory/place_search.h"
#include "directory/text_encoding.h"
#include "directory/typed_text.h"
#include "fuzz/check.h"
#include "fuzz/lf_lines.h"
#include "fuzz/scratch_file.h"
#include "fuzz/strict_utf8.h"

namespace {

constexpr std::size_t kLongest = LineReader::kLongestLine;

struct Line {
  std::string text;  // at most kLongest bytes
  bool too_long;
};

// The documented split, the long way: at LF, one CR before it (or before the
// end) dropped, no empty line after a final LF, long lines cut.
std::vector<Line> ExpectedLines(std::string_view input, std::size_t longest) {
  std::vector<Line> lines;
  for (const std::string_view line : LfLines(input))
    lines.push_back(Line{std::string(line.substr(0, longest)), line.size() > longest});
  return lines;
}

// The input as the reader takes it: a UTF-8 byte-order mark dropped, UTF-16
// after its byte-order mark made UTF-8. (Lines in the ANSI code page are
// Windows' alone; on POSIX systems they stand as they are.)
std::string AsRead(std::string_view input) {
  if (input.substr(0, 3) == "\xEF\xBB\xBF") return std::string(input.substr(3));
  if (input.substr(0, 2) != "\xFF\xFE" && input.substr(0, 2) != "\xFE\xFF")
    return std::string(input);
  std::string text;
  AppendUtf16AsUtf8(input.substr(2), input[0] == '\xFE', true, text);
  return text;
}

void AppendUtf8(std::string& out, std::uint32_t value) {
  if (value < 0x80) {
    out.push_back(static_cast<char>(value));
  } else if (value < 0x800) {
    out.push_back(static_cast<char>(0xC0 | value >> 6));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | value >> 12));
    out.push_back(static_cast<char>(0x80 | (value >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  }
}

// Reads one JSON object whose values are all strings or whole numbers without
// a sign (kept as their digits), strictly by RFC 8259; nothing when the text
// is anything else.
std::optional<std::map<std::string, std::string>> ReadJsonObject(std::string_view text) {
  std::size_t i = 0;
  const auto read_string = [&]() -> std::optional<std::string> {
    if (i >= text.size() || text[i] != '"') return std::nullopt;
    ++i;
    std::string value;
    while (i < text.size() && text[i] != '"') {
      std::uint32_t c = 0;
      if (text[i] == '\\') {
        if (++i >= text.size()) return std::nullopt;
        const char escape = text[i++];
        const std::string_view simple = "\"\\/bfnrt", meaning = "\"\\/\b\f\n\r\t";
        if (simple.find(escape) != std::string_view::npos) {
          value.push_back(meaning[simple.find(escape)]);
          continue;
        }
        if (escape != 'u' || i + 4 > text.size()) return std::nullopt;
        for (int k = 0; k < 4; ++k) {
          const char h = text[i++];
          const int digit = h >= '0' && h <= '9'   ? h - '0'
                            : h >= 'a' && h <= 'f' ? h - 'a' + 10
                            : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                   : -1;
          if (digit < 0) return std::nullopt;
          c = c << 4 | static_cast<std::uint32_t>(digit);
        }
        if (c >= 0xD800 && c <= 0xDFFF) return std::nullopt;  // never written
        AppendUtf8(value, c);
        continue;
      }
      if (static_cast<unsigned char>(text[i]) < 0x20) return std::nullopt;
      const std::size_t length = Utf8Character(text, i, c);
      if (length == 0) return std::nullopt;
      value.append(text.substr(i, length));
      i += length;
    }
    if (i >= text.size()) return std::nullopt;
    ++i;
    return value;
  };
  std::map<std::string, std::string> object;
  if (text.empty() || text[i++] != '{') return std::nullopt;
  while (i < text.size() && text[i] != '}') {
    if (!object.empty() && text[i++] != ',') return std::nullopt;
    const auto name = read_string();
    if (!name || i >= text.size() || text[i++] != ':') return std::nullopt;
    std::optional<std::string> value;
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value.emplace();
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') value->push_back(text[i++]);
      if (value->size() > 1 && (*value)[0] == '0') return std::nullopt;
    } else {
      value = read_string();
    }
    if (!value || !object.emplace(*name, *value).second) return std::nullopt;
  }
  if (i + 1 != text.size() || text[i] != '}') return std::nullopt;
  return object;
}

// What the JSON holds for a line: the line with each ill-formed UTF-8 part
// replaced (the only change JSON makes); checked loosely here as "the same
// when the line is well-formed UTF-8".
bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t value = 0;
    const std::size_t length = Utf8Character(text, i, value);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string TsvQuery(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\r') c = ' ';
  }
  return text + "\t";
}

// A directory whose labels and names hold quotes, control bytes, GBK and cut
// characters, beside ordinary lines like the shipped file's.
constexpr char kDirectory[] =
    "北京市 -- 010 --- beijing\n"
    "苏州市 江苏省 -- 0512 --- suzhou\n"
    "西安市 陕西省 -- 029 --- xi'an\n"
    "深圳市 广东省 -- 0755 --- shenzhen\r\n"
    "宿州市 安徽省 -- 0557 --- suzhou\n"
    "玉林市 广西壮族自治区 -- 0775 --- yulin\n"
    "贵港市 广西壮族自治区 -- 0775 --- guigang\n"
    "\"q\\\"\t\x01\x7f \xb1\xb1 -- 020 --- guang\"zhou\\\x1b\n"
    "\xe5\x8c\xff -- 0898 --- hai\xffkou\n"
    "no entry\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The directory on disk for the program, and in memory for the checks.
  static const ScratchFile directory_file("");
  static const Directory directory = [] {
    directory_file.Write(kDirectory);
    Directory loaded;
    loaded.LoadDirectory(directory_file.path());
    return loaded;
  }();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lf = input.find('\n');
  const std::string_view options = input.substr(0, lf);
  const std::string_view stdin_text = lf == std::string_view::npos ? "" : input.substr(lf + 1);

  // The reader alone, with short lines and small blocks, against the split.
  const std::size_t longest =
      1 + (options.empty() ? 0 : static_cast<unsigned char>(options[0]) % 16);
  const std::string as_read = AsRead(stdin_text);
  const std::vector<Line> expected = ExpectedLines(as_read, longest);
  // Blocks shorter than a line, as long as one with and without its line
  // end, and longer.
  for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, longest,
                                  longest + 1, longest + 2, 3 * longest + 1}) {
    StringInput in{std::string(stdin_text), block};
    LineReader reader(in, {}, longest, block);
    std::size_t n = 0;
    while (reader.Next()) {
      Check(n < expected.size(), "no more lines than the input holds");
      Check(reader.line() == expected[n].text && reader.too_long() == expected[n].too_long,
            "each line is the input's next line, cut when too long");
      Check(reader.number() == ++n, "lines are counted from 1");
    }
    Check(n == expected.size(), "every line is read");
  }
  // The same with a Chinese code page, as on a Chinese Windows or with
  // --encoding gbk: the same lines, each as it stands or converted from
  // GB18030, and ASCII always as it stands.
  for (const std::size_t block : {std::size_t{1}, longest + 1, 3 * longest + 1}) {
    StringInput in{std::string(stdin_text), block};
    LineReader reader(in, {}, longest, block, InputCodePage::Gb18030());
    std::size_t n = 0;
    while (reader.Next()) {
      Check(n < expected.size(), "no more lines than the input holds");
      const Line& line = expected[n];
      Check(reader.too_long() == line.too_long && reader.number() == ++n,
            "the same lines in a code page");
      const bool ascii = std::all_of(line.text.begin(), line.text.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      Check(reader.line() == line.text ||
                (!ascii && Gb18030ToUtf8(line.text) == std::optional<std::string>(reader.line())),
            "a line stands or is converted from the code page");
    }
    Check(n == expected.size(), "every line is read in a code page");
  }

  // The whole batch through the program's entry.
  const char* kind = options.find("text") != std::string_view::npos     ? "text"
                     : options.find("number") != std::string_view::npos ? "number"
                     : options.find("code") != std::string_view::npos   ? "code"
                                                                        : "city";
  const bool json = options.find("json") != std::string_view::npos;
  const bool all = options.find("all") != std::string_view::npos;
  std::vector<std::string> args{"--directory", directory_file.path(), "--batch", kind};
  if (json) args.insert(args.end(), {"--format", "json"});
  if (all) args.push_back("--all");
  StringInput in{std::string(stdin_text)};
  StringOutput out, err;
  const int status = RunLookup(args, in, out, err);
  Check(status == kExitFound || status == kExitNotFound, "a batch exits 0 or 1");

  // Line by line: as many output lines as the query has answers (one when it
  // has none), each starting with the query; in a batch of text, the same for
  // each number found in the line (none for a line without one), each with
  // the line's number. The number of answers comes from the program's own
  // search, which number_fuzzer checks.
  Searcher searcher(directory);
  std::vector<Answer> answers;
  const std::vector<Line> lines = ExpectedLines(as_read, kLongest);
  const bool text = std::string_view(kind) == "text";
  const QueryKind query_kind = std::string_view(kind) == "number" ? QueryKind::kNumber
                               : std::string_view(kind) == "code" ? QueryKind::kCode
                                                                  : QueryKind::kCity;
  const std::string& output = out.text;
  std::size_t at = 0;
  bool all_answered = true;
  std::size_t too_long = 0;
  std::size_t line_number = 0;
  std::string folded;
  std::vector<PhoneNumber> numbers;
  for (const Line& line : lines) {
    ++line_number;
    // The queries of the line: the line itself, or each number found in it.
    std::vector<std::string> queries;
    std::vector<Search> searches;
    if (line.too_long) {
      ++too_long;
      queries.push_back(text ? "" : line.text);
      searches.emplace_back();
    } else if (text) {
      numbers.clear();
      FindPhoneNumbers(FoldFullWidth(line.text, folded), numbers);
      // Numbers, and stretches that look like one and are none, which are
      // searched for nothing and written unanswered.
      for (const PhoneNumber& number : numbers) {
        Check(number.outcome != PhoneNumber::kBlank, "numbers and what looks like one are found");
        queries.emplace_back(number.text_with_extension);
        searches.push_back(NumberSearch(number));
        Check((searches.back().how == Search::kNothing) ==
                  (number.outcome == PhoneNumber::kNotANumber),
              "only what is no number is searched for nothing");
      }
    } else {
      queries.push_back(line.text);
      searches.push_back(PrepareSearch(query_kind, line.text));
    }
    for (std::size_t q = 0; q < queries.size(); ++q) {
      const std::string& query_text = queries[q];
      answers.clear();
      if (searches[q].how != Search::kNothing) searcher.Run(searches[q], all, json, answers);
      all_answered = all_answered && !answers.empty();
      for (std::size_t k = 0; k < std::max<std::size_t>(answers.size(), 1); ++k) {
        const std::size_t end = output.find('\n', at);
        Check(end != std::string::npos, "every query and every answer has its line");
        const std::string_view written = std::string_view(output).substr(at, end - at);
        at = end + 1;
        if (!json) {
          const std::string echo =
              (text ? std::to_string(line_number) + "\t" : std::string()) + TsvQuery(query_text);
          Check(written.substr(0, echo.size()) == echo, "a TSV line starts with its query");
          Check((written.size() > echo.size()) == !answers.empty(),
                "a TSV line has fields after its query exactly when it has an answer");
          if (!answers.empty()) {
            const std::string_view fields = written.substr(echo.size());
            std::string label(answers[k].label);
            std::replace(label.begin(), label.end(), '\t', ' ');
            Check(fields.starts_with(std::string(answers[k].entry.Code) + "\t"),
                  "each answer's code first, in order");
            Check(fields.ends_with("\t" + label), "each answer's label last, its tabs as spaces");
          }
          continue;
        }
        const auto object = ReadJsonObject(written);
        Check(object.has_value(), "each output line is one JSON object of strings");
        Check(object->count("query") == 1, "each object has its query");
        Check(object->count("input_line") == text &&
                  (!text || object->at("input_line") == std::to_string(line_number)),
              "an object of a batch of text has its input line's number");
        const std::string& query = object->at("query");
        if (IsWellFormedUtf8(query_text)) {
          Check(query == query_text, "the query of well-formed UTF-8 is the line, or the number");
        } else {
          // Only ill-formed parts are replaced: what is left is the line's bytes.
          std::string kept = query;
          for (std::size_t r; (r = kept.find("\xef\xbf\xbd")) != std::string::npos;)
            kept.erase(r, 3);
          std::size_t from = 0;
          for (const char c : kept) {
            from = query_text.find(c, from);
            Check(from != std::string::npos, "the query keeps the line's bytes in order");
            ++from;
          }
        }
        if (answers.empty()) {
          Check(object->count("error") == 1 && object->count("code") == 0 &&
                    object->count("city") == 0 && object->count("label") == 0,
                "no answer: the query, why, and no entry");
          Check(object->count("line") == object->count("subscriber"),
                "what is known of a number without an answer is its line and subscriber");
        } else {
          Check(object->count("code") && object->at("code") == answers[k].entry.Code,
                "each answer's code, in order");
          Check(object->count("city") && object->count("label"),
                "an answer has its city and label");
          Check(object->count("subscriber") == (text || query_kind == QueryKind::kNumber),
                "a number's answer has its local number");
          Check(object->count("error") == 0, "an answer has no error");
        }
      }
    }
  }
  Check(at == output.size(), "nothing is written but the queries' lines");
  Check(status == (all_answered ? kExitFound : kExitNotFound),
        "the batch exits 0 exactly when every line (in text, every number) was answered");
  std::size_t notes = 0;
  for (const char c : err.text) notes += c == '\n';
  Check(notes == too_long, "one note for each line too long, and nothing else");
  return 0;
}
