#include "directory/phone_number.h"

#include <utility>

namespace {

constexpr std::string_view kCountryCode = "86";
constexpr std::string_view kInternationalPrefix = "00";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) {
  return c == ' ' || c == '-' || c == '.' || c == '/' || c == '(' || c == ')';
}

PhoneNumber Problem(std::string problem) {
  return PhoneNumber{PhoneNumber::NotANumber, {}, std::move(problem)};
}

// Names a byte that has no place in a number without echoing anything that
// could upset a terminal or a log line.
std::string NotAllowed(char c) {
  const auto byte = static_cast<unsigned char>(c);
  std::string what;
  if (byte >= 0x80) {
    what = "a character outside ASCII";
  } else if (byte < 0x20 || byte == 0x7f) {
    what = "a control character";
  } else {
    what = std::string("\"") + c + "\"";
  }
  return what + " is not a digit or a separator (space, \"-\", \".\", \"/\", \"(\", \")\")";
}

}  // namespace

PhoneNumber ParsePhoneNumber(std::string_view text) {
  // Every digit that can belong to a valid number: the longest national
  // number behind the longest prefix, "0086" and a trunk 0. More digits are
  // only counted.
  constexpr std::size_t kKept = kLongestNationalNumber + 5;
  char kept[kKept];
  std::size_t digits = 0;
  bool plus = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      if (digits < kKept) kept[digits] = c;
      ++digits;
    } else if (c == '+') {
      if (plus || digits > 0) return Problem("\"+\" may only come once, before the first digit");
      plus = true;
    } else if (!IsSeparator(c)) {
      return Problem(NotAllowed(c));
    }
  }
  if (digits == 0) return PhoneNumber{};
  if (digits > kKept) return Problem("it has too many digits for an area code and a local number");

  std::string_view number(kept, digits);
  if (plus) {
    if (number.substr(0, 2) != kCountryCode) return Problem("its country code is not 86");
    number.remove_prefix(2);
  } else if (number.substr(0, 2) == kInternationalPrefix) {
    if (number.substr(2, 2) != kCountryCode) return Problem("its country code is not 86");
    number.remove_prefix(4);
  } else if (number.substr(0, 2) == kCountryCode && number.size() - 2 >= kShortestNationalNumber) {
    number.remove_prefix(2);
  }
  if (!number.empty() && number[0] == '0') number.remove_prefix(1);
  if (!number.empty() && number[0] == '0') return Problem("no area code begins with 0");
  if (number.size() < kShortestNationalNumber)
    return Problem("it has too few digits for an area code and a local number");
  if (number.size() > kLongestNationalNumber)
    return Problem("it has too many digits for an area code and a local number");

  const bool mobile = number.size() == 11 && number[0] == '1' && number[1] >= '3';
  return PhoneNumber{mobile ? PhoneNumber::Mobile : PhoneNumber::National, std::string(number), {}};
}
