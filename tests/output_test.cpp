// The lines that areacode-lookup writes: TSV and JSON answers, lines without
// an answer, and JSON strings that are valid whatever the bytes.

#include "cli/output.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace std::string_literals;

// An answer for the entry "code name", with what the output shows of it.
Answer AnswerFor(std::string_view code, std::string_view name, std::string_view label = "",
                 std::optional<NumberFacts> number = std::nullopt) {
  return Answer(DirectoryEntry{code, name}, label, {}, number);
}

NumberFacts Facts(LineKind kind, std::string_view subscriber, std::string_view extension = "",
                  const MobileCarrier* carrier = nullptr) {
  return NumberFacts{kind, subscriber, extension, carrier};
}

const MobileCarrier kTelecom{"中国电信", "China Telecom", false};
const MobileCarrier kVirtualTelecom{"中国电信 (虚拟运营商)", "China Telecom (virtual operator)",
                                    true};

TEST(AppendAnswer, WritesTsvAndJsonLines) {
  const struct {
    const char* name;
    OutputFormat format;
    std::optional<BatchQuery> query;
    Answer answer;
    std::string line;
  } cases[] = {
      {"a city", OutputFormat::kTsv, std::nullopt, AnswerFor("10", "beijing", "北京市"),
       "10\tBeijing\t北京市\n"},
      {"first letter z", OutputFormat::kTsv, std::nullopt,
       AnswerFor("371", "zhengzhou", "郑州市 河南省"), "371\tZhengzhou\t郑州市 河南省\n"},
      {"first letter a", OutputFormat::kTsv, std::nullopt, AnswerFor("514", "anqing"),
       "514\tAnqing\t\n"},
      {"no letter first", OutputFormat::kTsv, std::nullopt, AnswerFor("886", "台北"),
       "886\t台北\t\n"},
      {"an empty name", OutputFormat::kTsv, std::nullopt, AnswerFor("1", ""), "1\t\t\n"},
      {"a label's tab as a space", OutputFormat::kTsv, std::nullopt,
       AnswerFor("512", "kunshan", "\t昆山市\t苏州市 江苏省\t"),
       "512\tKunshan\t 昆山市 苏州市 江苏省 \n"},
      {"a number", OutputFormat::kTsv, std::nullopt,
       AnswerFor("755", "shenzhen", "深圳市 广东省", Facts(LineKind::kFixed, "88881234")),
       "755\tShenzhen\t88881234\t深圳市 广东省\n"},
      {"a batch line, its tab and CR as spaces", OutputFormat::kTsv, BatchQuery("bei\tjing\r"),
       AnswerFor("10", "beijing", "北京市"), "bei jing \t10\tBeijing\t北京市\n"},
      {"JSON", OutputFormat::kJson, std::nullopt, AnswerFor("10", "beijing", "北京市"),
       "{\"code\":\"10\",\"city\":\"Beijing\",\"label\":\"北京市\"}\n"},
      {"JSON of a number in a batch", OutputFormat::kJson, BatchQuery("a\tb"),
       AnswerFor("755", "zhuhai", "x", Facts(LineKind::kFixed, "1234567")),
       "{\"query\":\"a\\tb\",\"code\":\"755\",\"city\":\"Zhuhai\",\"subscriber\":\"1234567\","
       "\"label\":\"x\",\"line\":\"fixed\"}\n"},
      {"a mobile number", OutputFormat::kTsv, std::nullopt,
       AnswerFor("518", "lianyungang", "连云港市 江苏省", Facts(LineKind::kMobile, "13812345678")),
       "518\tLianyungang\t13812345678\t连云港市 江苏省\n"},
      {"JSON of a mobile number", OutputFormat::kJson, std::nullopt,
       AnswerFor("518", "lianyungang", "连云港市 江苏省", Facts(LineKind::kMobile, "13812345678")),
       "{\"code\":\"518\",\"city\":\"Lianyungang\",\"subscriber\":\"13812345678\","
       "\"label\":\"连云港市 江苏省\",\"line\":\"mobile\"}\n"},
      // The operator and the extension are shown in JSON, never in TSV.
      {"JSON: the operator", OutputFormat::kJson, std::nullopt,
       AnswerFor("21", "shanghai", "上海市",
                 Facts(LineKind::kMobile, "19912345678", "", &kTelecom)),
       "{\"code\":\"21\",\"city\":\"Shanghai\",\"subscriber\":\"19912345678\",\"label\":"
       "\"上海市\",\"line\":\"mobile\",\"carrier\":\"中国电信\",\"carrier_en\":\"China "
       "Telecom\"}\n"},
      {"JSON: a virtual operator's range", OutputFormat::kJson, std::nullopt,
       AnswerFor("21", "shanghai", "上海市",
                 Facts(LineKind::kMobile, "16212345678", "801", &kVirtualTelecom)),
       "{\"code\":\"21\",\"city\":\"Shanghai\",\"subscriber\":\"16212345678\",\"label\":"
       "\"上海市\",\"line\":\"mobile\",\"carrier\":\"中国电信 (虚拟运营商)\",\"carrier_en\":"
       "\"China Telecom (virtual operator)\",\"virtual\":true,\"extension\":\"801\"}\n"},
      {"JSON in ASCII: a virtual operator's range", OutputFormat::kJsonInAscii, std::nullopt,
       AnswerFor("21", "shanghai", "",
                 Facts(LineKind::kMobile, "16212345678", "", &kVirtualTelecom)),
       "{\"code\":\"21\",\"city\":\"Shanghai\",\"subscriber\":\"16212345678\",\"label\":"
       "\"\",\"line\":\"mobile\",\"carrier\":\"\\u4e2d\\u56fd\\u7535\\u4fe1 "
       "(\\u865a\\u62df\\u8fd0\\u8425\\u5546)\",\"carrier_en\":\"China Telecom (virtual "
       "operator)\",\"virtual\":true}\n"},
      {"TSV: no operator", OutputFormat::kTsv, std::nullopt,
       AnswerFor("21", "shanghai", "上海市",
                 Facts(LineKind::kMobile, "19912345678", "", &kTelecom)),
       "21\tShanghai\t19912345678\t上海市\n"},
      {"JSON: the extension", OutputFormat::kJson, std::nullopt,
       AnswerFor("755", "shenzhen", "x", Facts(LineKind::kFixed, "88881234", "801")),
       "{\"code\":\"755\",\"city\":\"Shenzhen\",\"subscriber\":\"88881234\",\"label\":\"x\","
       "\"line\":\"fixed\",\"extension\":\"801\"}\n"},
      {"TSV: no extension", OutputFormat::kTsv, BatchQuery("0755-88881234-801"),
       AnswerFor("755", "shenzhen", "x", Facts(LineKind::kFixed, "88881234", "801")),
       "0755-88881234-801\t755\tShenzhen\t88881234\tx\n"},
      // A batch of text: the input line's number first.
      {"TSV of a batch of text", OutputFormat::kTsv, BatchQuery("0755-88881234", 12),
       AnswerFor("755", "shenzhen", "x", Facts(LineKind::kFixed, "88881234")),
       "12\t0755-88881234\t755\tShenzhen\t88881234\tx\n"},
      {"JSON of a batch of text", OutputFormat::kJson, BatchQuery("0755-88881234", 3),
       AnswerFor("755", "shenzhen", "x", Facts(LineKind::kFixed, "88881234")),
       "{\"input_line\":3,\"query\":\"0755-88881234\",\"code\":\"755\",\"city\":\"Shenzhen\","
       "\"subscriber\":\"88881234\",\"label\":\"x\",\"line\":\"fixed\"}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "before\n";
    AppendAnswer(out, c.format, c.query, c.answer);
    EXPECT_EQ(out, "before\n" + c.line);
  }
}

TEST(AppendUnanswered, WritesTheQueryAloneOrWhy) {
  std::string out;
  AppendUnanswered(out, OutputFormat::kTsv, BatchQuery("bei\rjing\t"), "never shown");
  AppendUnanswered(out, OutputFormat::kJson, BatchQuery("x\""), "No city matches \"x\".");
  EXPECT_EQ(out, "bei jing \t\n{\"query\":\"x\\\"\",\"error\":\"No city matches \\\"x\\\".\"}\n");
}

// What is known of a number without an entry: nothing in TSV, its fields
// before the error in JSON, alone for a single query.
TEST(AppendUnanswered, ShowsWhatIsKnownOfANumberInJson) {
  const NumberFacts nationwide = Facts(LineKind::kNationwide, "4008108888", "2");
  const NumberFacts mobile = Facts(LineKind::kMobile, "19912345678", "", &kTelecom);
  const NumberFacts mobile_virtual = Facts(LineKind::kMobile, "16512345678", "", &kVirtualTelecom);
  std::string out;
  AppendUnanswered(out, OutputFormat::kTsv, BatchQuery("400-810-8888转2", 7), "never", &nationwide);
  AppendUnanswered(out, OutputFormat::kJson, BatchQuery("400-810-8888转2"), "why", &nationwide);
  AppendUnanswered(out, OutputFormat::kJson, BatchQuery("19912345678", 2), "why", &mobile);
  AppendUnanswered(out, OutputFormat::kJson, BatchQuery("", 4), "too long");
  AppendNumberFacts(out, OutputFormat::kTsv, mobile);
  AppendNumberFacts(out, OutputFormat::kJson, mobile);
  AppendNumberFacts(out, OutputFormat::kJson, mobile_virtual);
  EXPECT_EQ(
      out,
      "7\t400-810-8888转2\t\n"
      "{\"query\":\"400-810-8888转2\",\"subscriber\":\"4008108888\",\"line\":\"nationwide\","
      "\"extension\":\"2\",\"error\":\"why\"}\n"
      "{\"input_line\":2,\"query\":\"19912345678\",\"subscriber\":\"19912345678\",\"line\":"
      "\"mobile\",\"carrier\":\"中国电信\",\"carrier_en\":\"China Telecom\",\"error\":\"why\"}\n"
      "{\"input_line\":4,\"query\":\"\",\"error\":\"too long\"}\n"
      "{\"subscriber\":\"19912345678\",\"line\":\"mobile\",\"carrier\":\"中国电信\","
      "\"carrier_en\":\"China Telecom\"}\n"
      "{\"subscriber\":\"16512345678\",\"line\":\"mobile\",\"carrier\":\"中国电信 (虚拟运营商)\","
      "\"carrier_en\":\"China Telecom (virtual operator)\",\"virtual\":true}\n");
}

TEST(AppendJsonString, WritesValidJsonForAnyBytes) {
  const std::string kFffd = "\xef\xbf\xbd";
  const struct {
    const char* name;
    std::string bytes, json;
  } cases[] = {
      {"empty", "", "\"\""},
      {"ASCII", "Xi'an 029", "\"Xi'an 029\""},
      {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"named escapes", "\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
      {"other control bytes and DEL", "\0\x01\x1f\x7f"s, "\"\\u0000\\u0001\\u001f\\u007f\""},
      {"a slash stays", "a/b", "\"a/b\""},
      {"two-byte character", "\xc3\xbc", "\"\xc3\xbc\""},
      {"Chinese", "北京市", "\"北京市\""},
      {"four-byte character", "\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
      {"highest character", "\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\""},
      {"lone continuation byte", "a\x80z", "\"a" + kFffd + "z\""},
      {"bytes that never begin a character", "\xc0\xc1\xf5\xff",
       "\"" + kFffd + kFffd + kFffd + kFffd + "\""},
      {"GBK", "\xb1\xb1\xbe\xa9", "\"" + kFffd + kFffd + kFffd + kFffd + "\""},
      {"character cut short by ASCII",
       "\xe5\x8c"
       "a",
       "\"" + kFffd + "a\""},
      {"character cut short at the end", "a\xf0\x9f\x98", "\"a" + kFffd + "\""},
      {"character cut short by another", "\xe5\xe5\x8c\x97", "\"" + kFffd + "\xe5\x8c\x97\""},
      {"overlong", "\xe0\x80\xaf", "\"" + kFffd + kFffd + kFffd + "\""},
      {"overlong at the edge of three bytes", "\xe0\x9f\xbf", "\"" + kFffd + kFffd + kFffd + "\""},
      {"the lowest of three bytes", "\xe0\xa0\x80", "\"\xe0\xa0\x80\""},
      {"overlong at the edge of four bytes", "\xf0\x8f\xbf\xbf",
       "\"" + kFffd + kFffd + kFffd + kFffd + "\""},
      {"the lowest of four bytes", "\xf0\x90\x80\x80", "\"\xf0\x90\x80\x80\""},
      {"overlong two bytes", "\xc0\xaf", "\"" + kFffd + kFffd + "\""},
      {"surrogate", "\xed\xa0\x80", "\"" + kFffd + kFffd + kFffd + "\""},
      {"above U+10FFFF", "\xf4\x90\x80\x80", "\"" + kFffd + kFffd + kFffd + kFffd + "\""},
      {"quote after a cut character", "\xe5\"", "\"" + kFffd + "\\\"\""},
  };
  for (const auto& c : cases) {
    std::string json = "x";
    AppendJsonString(json, c.bytes);
    EXPECT_EQ(json, "x" + c.json) << c.name;
  }
}

// In ASCII, for a reader whose encoding lacks characters: the same string with
// every character beyond ASCII as \u escapes, U+FFFD for ill-formed bytes.
TEST(AppendJsonString, InAsciiEscapesEveryOtherCharacter) {
  const struct {
    const char* name;
    std::string bytes, json;
  } cases[] = {
      {"ASCII", "Xi'an \"029\"\t", "\"Xi'an \\\"029\\\"\\t\""},
      {"two-byte character", "L\xc3\xbc", "\"L\\u00fc\""},
      {"Chinese", "北京市", "\"\\u5317\\u4eac\\u5e02\""},
      {"four-byte character", "\xf0\x9f\x98\x80", "\"\\ud83d\\ude00\""},
      {"highest character", "\xf4\x8f\xbf\xbf", "\"\\udbff\\udfff\""},
      {"ill-formed bytes",
       "\xb1\xb1"
       "a\xe5\x8c",
       "\"\\ufffd\\ufffda\\ufffd\""},
      {"control byte", "\x1b", "\"\\u001b\""},
  };
  for (const auto& c : cases) {
    std::string json;
    AppendJsonString(json, c.bytes, true);
    EXPECT_EQ(json, c.json) << c.name;
  }
}

// A JSON string ends where its view ends, even inside a character whose
// other bytes follow in memory.
TEST(AppendJsonString, EndsWhereTheViewEnds) {
  const std::string beijing = "\xe5\x8c\x97";
  std::string json;
  AppendJsonString(json, std::string_view(beijing).substr(0, 2));
  EXPECT_EQ(json, "\"\xef\xbf\xbd\"");
}

}  // namespace
