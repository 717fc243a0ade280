// The operator first given a range of mobile numbers: the first and last
// prefix of a range, the holes between ranges, the virtual operators' ranges,
// and text that is no mobile number. (tools/make-mobile-table-test.sh holds every prefix of the
// table to libphonenumber's own carrier lookup.)

#include "directory/mobile_carrier.h"

#include <gtest/gtest.h>

namespace {

TEST(MobileCarrierOf, GivesTheOperatorOfTheRange) {
  const struct {
    const char* national;
    const char* english;  // nullptr for none
    bool virtual_operator = false;
  } cases[] = {
      {"13000000000", "China Unicom"},   // the first prefix of the first range
      {"13299999999", "China Unicom"},   // the last of it
      {"13300000000", "China Telecom"},  // the next range begins
      {"13481234567", "China Mobile"},
      {"13491234567", nullptr},  // satellite, named by none
      {"13501234567", "China Mobile"},
      {"14012345678", nullptr},
      {"15312345678", "China Telecom"},
      {"15412345678", "China Mobile"},
      // The virtual operators' ranges, named after their host network.
      {"17001234567", "China Telecom (virtual operator)", true},
      {"17021234567", "China Telecom (virtual operator)", true},
      {"17031234567", "China Mobile (virtual operator)", true},
      {"17041234567", "China Unicom (virtual operator)", true},
      {"17061234567", "China Mobile (virtual operator)", true},
      {"17091234567", "China Unicom (virtual operator)", true},
      {"17112345678", "China Unicom (virtual operator)", true},
      {"16212345678", "China Telecom (virtual operator)", true},
      {"16512345678", "China Mobile (virtual operator)", true},
      {"16712345678", "China Unicom (virtual operator)", true},
      {"16612345678", "China Unicom"},  // between them, no virtual range
      {"17212345678", "China Mobile"},
      {"16312345678", nullptr},
      {"19212345678", "China Broadnet"},
      // 198 is China Mobile's, as libphonenumber's data of 2026 has it
      // (its data of 2022 gave China Telecom).
      {"19812345678", "China Mobile"},
      {"19712345678", "China Mobile"},
      {"19912345678", "China Telecom"},
      {"19412345678", nullptr},
      {"19999999999", "China Telecom"},  // the last prefix of the last range
      {"12999999999", nullptr},
      {"20012345678", nullptr},
      {"1999", "China Telecom"},  // four digits are enough
      {"199", nullptr},
      {"19x9", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.national);
    const MobileCarrier* carrier = MobileCarrierOf(c.national);
    if (c.english == nullptr) {
      EXPECT_EQ(carrier, nullptr);
    } else {
      ASSERT_NE(carrier, nullptr);
      EXPECT_EQ(carrier->english, c.english);
      EXPECT_EQ(carrier->virtual_operator, c.virtual_operator);
    }
  }
  ASSERT_NE(MobileCarrierOf("19212345678"), nullptr);
  EXPECT_EQ(MobileCarrierOf("19212345678")->chinese, "中国广电");
  EXPECT_EQ(MobileCarrierOf("13812345678")->chinese, "中国移动");
  EXPECT_EQ(MobileCarrierOf("19812345678")->chinese, "中国移动");
  EXPECT_EQ(MobileCarrierOf("16212345678")->chinese, "中国电信 (虚拟运营商)");
  EXPECT_EQ(MobileCarrierOf("17041234567")->chinese, "中国联通 (虚拟运营商)");
}

}  // namespace
