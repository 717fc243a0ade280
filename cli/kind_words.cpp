/*
 * Looks up the wording of a number's kind in a constant table indexed by the enum's value, whose
 * order is checked at compile time.
 */
#include "cli/kind_words.h"

#include <iterator>

namespace {

struct KindRow {
  LineKind kind;
  KindWords words;
};

// In the order of LineKind.
constexpr KindRow kRows[] = {
    {LineKind::kFixed, {"fixed", "a fixed-line number"}},
    {LineKind::kMobile, {"mobile", "a mobile number"}},
    {LineKind::kNationwide, {"nationwide", "a nationwide number"}},
    {LineKind::kService, {"service", "a service number"}},
    {LineKind::kEmergency, {"emergency", "an emergency number"}},
};

constexpr bool InKindOrder() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (static_cast<std::size_t>(kRows[i].kind) != i) return false;
  }
  // Names the last LineKind: a kind added after it must take its place here, or its missing row
  // goes unnoticed.
  return static_cast<std::size_t>(LineKind::kEmergency) + 1 == std::size(kRows);
}
static_assert(InKindOrder(), "one row for each LineKind, in its order");

}  // namespace

// The index is unchecked: kMobile, value 1, picks the second row.
const KindWords& WordsOf(LineKind kind) { return kRows[static_cast<std::size_t>(kind)].words; }
