// The kinds of number by their first digits and length: the rows of the
// numbering plan's table, and the numbers just outside them.

#include "directory/number_kinds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(KindOfNationalNumber, MobileAndNationwideByTheirDigitsAndLength) {
  const struct {
    const char* national;
    LineKind kind;
  } cases[] = {
      {"13012345678", LineKind::kMobile},
      {"19912345678", LineKind::kMobile},
      {"14012345678", LineKind::kMobile},
      {"1381234567", LineKind::kFixed},
      {"138123456789", LineKind::kFixed},
      {"12012345678", LineKind::kFixed},
      {"10123456789", LineKind::kFixed},
      {"4008108888", LineKind::kNationwide},
      {"8008108888", LineKind::kNationwide},
      {"400810888", LineKind::kFixed},
      {"40081088881", LineKind::kFixed},
      {"4018108888", LineKind::kFixed},
      {"8128108888", LineKind::kFixed},
      {"95588", LineKind::kFixed},
      {"110", LineKind::kFixed},
      {"", LineKind::kFixed},
      {"1", LineKind::kFixed},
      {"x3812345678", LineKind::kFixed},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfNationalNumber(c.national), c.kind) << c.national;
}

TEST(KindOfShortNumber, ServiceAndEmergencyNumbersAsDialled) {
  const struct {
    const char* digits;
    std::optional<LineKind> kind;
  } cases[] = {
      {"110", LineKind::kEmergency},
      {"119", LineKind::kEmergency},
      {"120", LineKind::kEmergency},
      {"122", LineKind::kEmergency},
      {"111", std::nullopt},
      {"1100", std::nullopt},
      {"10086", LineKind::kService},
      {"10000", LineKind::kService},
      {"1008", std::nullopt},
      {"100861", std::nullopt},
      {"12345", LineKind::kService},
      {"12306", LineKind::kService},
      {"123456", std::nullopt},
      {"95588", LineKind::kService},
      {"95105555", LineKind::kService},
      {"951055551", std::nullopt},
      {"9558", std::nullopt},
      {"96123", LineKind::kService},
      {"97123", std::nullopt},
      {"4008108888", std::nullopt},
      {"13812345678", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfShortNumber(c.digits), c.kind) << c.digits;
}

}  // namespace
