#ifndef AREACODE_DIRECTORY_CODE_PREFIXES_H_
#define AREACODE_DIRECTORY_CODE_PREFIXES_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "directory/directory.h"
#include "directory/scan.h"

// An area code of one to three digits: its value and its length.
struct CodeValue {
  std::size_t value;
  std::size_t length;
};
// The value of code when it is one to three digits; nothing for any other
// code, which begins no national number.
std::optional<CodeValue> ValueOfCode(std::string_view code);

// The entries whose code is the beginning of a national number (the digits
// after the country code and the trunk 0), found through a table of every
// code of one to three digits that the Directory holds. Built in one pass over
// the Directory, which it views: it lives no longer than the Directory is
// left unchanged.
class AreaCodePrefixes {
 public:
  explicit AreaCodePrefixes(const Directory& directory);

  // The entries whose code is a prefix of national, in file order: all of
  // them, or only the first. Codes that are empty or hold anything but digits
  // never match. Replaces found's content; costs no allocation once found
  // has room.
  void Find(std::string_view national, bool all, std::vector<LineEntry>& found) const;

 private:
  // Codes of one, two and three digits each have their slots, after those of
  // all shorter codes: "7" is 7, "75" is 10 + 75, "755" is 110 + 755.
  static constexpr std::size_t kFirstSlot[] = {0, 10, 110};
  static constexpr std::size_t kSlots = 10 + 100 + 1000;

  std::vector<LineEntry> entries_;  // in file order
  // The indexes in entries_ of the entries with each code, in file order.
  std::array<std::vector<std::size_t>, kSlots> by_code_;
};

#endif  // AREACODE_DIRECTORY_CODE_PREFIXES_H_
