#ifndef AREACODE_DIRECTORY_NUMBER_KINDS_H_
#define AREACODE_DIRECTORY_NUMBER_KINDS_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "directory/number_digits.h"

// The kinds of Chinese telephone number, told apart by their first digits and
// their length as the national numbering plan allots them (kRules below).
// Only a fixed line's number has an area code; every other kind is reached the
// same way from the whole country.
enum class LineKind {
  kFixed,       // an area code and a local number
  kMobile,      // eleven digits beginning 13 to 19
  kNationwide,  // 400 and 800 numbers of ten digits
  kService,     // 95xxx and 96xxx, the operators' 100xx, the 12xxx public hotlines
  kEmergency,   // 110, 119, 120 and 122
};

// The table and its index stand in this header so that the look-ups below
// are compiled into the reading of every number, which a batch does a million
// times.
namespace number_kinds {

// How a number of the row is dialled: as a national number, after the country
// code and the trunk 0 (so "+86 400 810 8888" is nationwide too), or as it
// stands, a short number that takes neither.
enum class Dialled { kNational, kAsItStands };

struct KindRule {
  std::string_view prefix;
  std::size_t shortest, longest;  // digits, prefix included
  Dialled dialled;
  LineKind kind;
};

// From the telecommunication network numbering plan of the Ministry of
// Industry and Information Technology (MIIT, 电信网编号计划): the first digits
// and the length of every kind of number that has no area code. The first
// row that matches wins; a national number that none matches is a fixed
// line's.
inline constexpr KindRule kRules[] = {
    // Mobile networks: 1 and a second digit from 3 to 9, eleven digits.
    {"13", 11, 11, Dialled::kNational, LineKind::kMobile},
    {"14", 11, 11, Dialled::kNational, LineKind::kMobile},
    {"15", 11, 11, Dialled::kNational, LineKind::kMobile},
    {"16", 11, 11, Dialled::kNational, LineKind::kMobile},
    {"17", 11, 11, Dialled::kNational, LineKind::kMobile},
    {"18", 11, 11, Dialled::kNational, LineKind::kMobile},
    {"19", 11, 11, Dialled::kNational, LineKind::kMobile},
    // Intelligent-network numbers for the whole country: 400 (the caller
    // pays a local call's price) and 800 (free to the caller).
    {"400", 10, 10, Dialled::kNational, LineKind::kNationwide},
    {"800", 10, 10, Dialled::kNational, LineKind::kNationwide},
    // Emergency services: police, fire, ambulance, road accidents.
    {"110", 3, 3, Dialled::kAsItStands, LineKind::kEmergency},
    {"119", 3, 3, Dialled::kAsItStands, LineKind::kEmergency},
    {"120", 3, 3, Dialled::kAsItStands, LineKind::kEmergency},
    {"122", 3, 3, Dialled::kAsItStands, LineKind::kEmergency},
    // The operators' own customer services (10000, 10010, 10086, ...).
    {"100", 5, 5, Dialled::kAsItStands, LineKind::kService},
    // Public-service hotlines of the government (12345, 12315, 12306, ...).
    {"12", 5, 5, Dialled::kAsItStands, LineKind::kService},
    // Customer-service numbers of companies: 95 for the whole country, 96
    // for a province or a city.
    {"95", 5, 8, Dialled::kAsItStands, LineKind::kService},
    {"96", 5, 8, Dialled::kAsItStands, LineKind::kService},
};

// The rows of kRules of one way of dialling by the first two digits of their
// prefix, in the table's order, each list ended by kNoRow, and the shortest
// and longest numbers of those rows: every number of a batch is compared
// with a row or two, not with the whole table.
inline constexpr std::size_t kNoRow = std::size(kRules);
inline constexpr std::size_t kMostRowsPerStart = 4;
struct RowIndex {
  std::size_t shortest, longest;
  std::array<std::array<unsigned char, kMostRowsPerStart + 1>, 100> rows;  // 500 bytes
};
static_assert(kNoRow < 256);
constexpr RowIndex IndexOf(Dialled dialled) {
  RowIndex index{~std::size_t{0}, 0, {}};
  for (auto& list : index.rows) list.fill(static_cast<unsigned char>(kNoRow));
  for (std::size_t row = 0; row < std::size(kRules); ++row) {
    const KindRule& rule = kRules[row];
    if (rule.dialled != dialled) continue;
    index.shortest = std::min(index.shortest, rule.shortest);
    index.longest = std::max(index.longest, rule.longest);
    auto& list =
        index.rows[static_cast<std::size_t>((rule.prefix[0] - '0') * 10 + (rule.prefix[1] - '0'))];
    std::size_t end = 0;
    while (list[end] != kNoRow) ++end;
    // More rows with one start than a list holds fail to compile here.
    if (end == kMostRowsPerStart) throw "too many rows begin with the same two digits";
    list[end] = static_cast<unsigned char>(row);
  }
  return index;
}
inline constexpr RowIndex kNationalRows = IndexOf(Dialled::kNational);
inline constexpr RowIndex kShortRows = IndexOf(Dialled::kAsItStands);

inline const KindRule* Match(std::string_view digits, const RowIndex& index) {
  if (digits.size() < index.shortest || digits.size() > index.longest || !IsAsciiDigit(digits[0]) ||
      !IsAsciiDigit(digits[1]))
    return nullptr;
  const auto& rows =
      index.rows[static_cast<std::size_t>((digits[0] - '0') * 10 + (digits[1] - '0'))];
  for (std::size_t i = 0; rows[i] != kNoRow; ++i) {
    const KindRule& rule = kRules[rows[i]];
    if (digits.size() < rule.shortest || digits.size() > rule.longest) continue;
    // The first two digits are the list's; a byte at a time for the rest.
    bool same = true;
    for (std::size_t k = 2; k < rule.prefix.size(); ++k) same = same && digits[k] == rule.prefix[k];
    if (same) return &rule;
  }
  return nullptr;
}

}  // namespace number_kinds

// The kind of a national number (the digits after the country code and the
// trunk 0): kMobile or kNationwide when the table names it, otherwise kFixed,
// which the directory then answers or not. Costs a comparison with a row or
// two.
inline LineKind KindOfNationalNumber(std::string_view national) {
  const number_kinds::KindRule* rule = number_kinds::Match(national, number_kinds::kNationalRows);
  return rule == nullptr ? LineKind::kFixed : rule->kind;
}

// The kind of a short number dialled as it stands, digits only, without a
// country code or trunk 0: kService or kEmergency, or nothing when the table
// names no such number.
inline std::optional<LineKind> KindOfShortNumber(std::string_view digits) {
  const number_kinds::KindRule* rule = number_kinds::Match(digits, number_kinds::kShortRows);
  if (rule == nullptr) return std::nullopt;
  return rule->kind;
}

#endif  // AREACODE_DIRECTORY_NUMBER_KINDS_H_
