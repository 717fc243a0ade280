#ifndef AREACODE_DIRECTORY_MOBILE_CARRIER_H_
#define AREACODE_DIRECTORY_MOBILE_CARRIER_H_

#include <string_view>

// The operator of a Chinese mobile number: the one that was first given the
// range it belongs to, by its first two to four digits, from libphonenumber's
// carrier data (mobile_carrier_table.inc, written by
// tools/make-mobile-table.py). A number moved to another operator keeps the
// first one here; nothing tells which operator serves it today.
//
// A virtual operator (虚拟运营商) sells numbers of ranges set apart for such
// operators (170, 171, 162, 165, 167), carried on the network of one of the
// others: its range is named after that host network and says that it is
// virtual.
struct MobileCarrier {
  std::string_view chinese;  // "中国移动", "中国电信 (虚拟运营商)"
  std::string_view english;  // "China Mobile", "China Telecom (virtual operator)"
  bool virtual_operator;     // a virtual operator's range, on the network named
};

// The operator first given the range of the mobile number that national
// begins with, or nullptr when the data names none (1349, 140-144, 146, 148,
// 149, 160, 161, 163, 164, 168, 169, 179, 194 in the shipped data) or national
// does not begin with four digits from 1300 to 1999. Costs a look in a table
// of 700 bytes.
const MobileCarrier* MobileCarrierOf(std::string_view national);

#endif  // AREACODE_DIRECTORY_MOBILE_CARRIER_H_
