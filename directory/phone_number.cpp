#include "directory/phone_number.h"

#include <utility>

namespace {

constexpr std::string_view kCountryCode = "86";
constexpr std::string_view kInternationalPrefix = "00";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) {
  return c == ' ' || c == '-' || c == '.' || c == '/' || c == '(' || c == ')';
}

PhoneNumber NoNumber(PhoneNumber::Problem problem, char character = '\0') {
  return PhoneNumber{PhoneNumber::NotANumber, {}, problem, character};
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
      if (plus || digits > 0) return NoNumber(PhoneNumber::Problem::kPlusNotFirst);
      plus = true;
    } else if (!IsSeparator(c)) {
      return NoNumber(PhoneNumber::Problem::kCharacter, c);
    }
  }
  if (digits == 0) return PhoneNumber{};
  if (digits > kKept) return NoNumber(PhoneNumber::Problem::kTooManyDigits);

  std::string_view number(kept, digits);
  if (plus) {
    if (number.substr(0, 2) != kCountryCode) return NoNumber(PhoneNumber::Problem::kForeign);
    number.remove_prefix(2);
  } else if (number.substr(0, 2) == kInternationalPrefix) {
    if (number.substr(2, 2) != kCountryCode) return NoNumber(PhoneNumber::Problem::kForeign);
    number.remove_prefix(4);
  } else if (number.substr(0, 2) == kCountryCode && number.size() - 2 >= kShortestNationalNumber) {
    number.remove_prefix(2);
  }
  if (!number.empty() && number[0] == '0') number.remove_prefix(1);
  if (!number.empty() && number[0] == '0') return NoNumber(PhoneNumber::Problem::kZeroAreaCode);
  if (number.size() < kShortestNationalNumber) return NoNumber(PhoneNumber::Problem::kTooFewDigits);
  if (number.size() > kLongestNationalNumber) return NoNumber(PhoneNumber::Problem::kTooManyDigits);

  const bool mobile = number.size() == 11 && number[0] == '1' && number[1] >= '3';
  return PhoneNumber{mobile ? PhoneNumber::Mobile : PhoneNumber::National, std::string(number),
                     PhoneNumber::Problem::kNone, '\0'};
}
