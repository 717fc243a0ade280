#include "directory/mobile_carrier.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "directory/number_digits.h"

namespace {

// The numbers whose first four digits run from first to last were given to
// carrier, an index of kCarriers.
struct CarrierRange {
  std::uint16_t first, last;
  std::uint8_t carrier;
};

// kCarriers and kCarrierRanges, the latter within 1300 to 1999.
#include "directory/mobile_carrier_table.inc"

constexpr std::uint16_t kFirst = 1300, kLast = 1999;

// For each prefix from kFirst to kLast, one more than the index of its
// operator in kCarriers, or 0: a mobile number of a batch finds its operator
// with one look.
constexpr auto kCarrierOfPrefix = [] {
  std::array<std::uint8_t, kLast - kFirst + 1> carriers{};
  for (const CarrierRange& range : kCarrierRanges) {
    for (std::uint16_t prefix = range.first; prefix <= range.last; ++prefix)
      carriers[prefix - kFirst] = static_cast<std::uint8_t>(range.carrier + 1);
  }
  return carriers;
}();

}  // namespace

const MobileCarrier* MobileCarrierOf(std::string_view national) {
  if (national.size() < 4) return nullptr;
  unsigned prefix = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = national[i];
    if (!IsAsciiDigit(c)) return nullptr;
    prefix = prefix * 10 + static_cast<unsigned>(c - '0');
  }
  if (prefix < kFirst || prefix > kLast) return nullptr;
  const std::uint8_t carrier = kCarrierOfPrefix[prefix - kFirst];
  return carrier == 0 ? nullptr : &kCarriers[carrier - 1];
}
