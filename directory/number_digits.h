#ifndef AREACODE_DIRECTORY_NUMBER_DIGITS_H_
#define AREACODE_DIRECTORY_NUMBER_DIGITS_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

// Whether c is one of the digits 0 to 9, the only digits that a telephone
// number or an area code holds (full-width ones must have been folded
// first). One comparison.
constexpr bool IsAsciiDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The digits of a number or of its extension, kept in the PhoneNumber itself:
// a number has few, and a batch reads a million of them. Reads as a
// std::string_view.
class NumberDigits {
 public:
  static constexpr std::size_t kCapacity = 11;

  NumberDigits() = default;
  // The first kCapacity digits of digits.
  explicit NumberDigits(std::string_view digits) { Assign(digits); }
  // Replaces the digits with the first kCapacity of digits, in place.
  void Assign(std::string_view digits) {
    size_ = static_cast<unsigned char>(std::min(digits.size(), kCapacity));
    std::memcpy(digits_, digits.data(), size_);
  }

  std::string_view view() const { return std::string_view(digits_, size_); }
  operator std::string_view() const { return view(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  friend bool operator==(const NumberDigits& digits, std::string_view other) {
    return digits.view() == other;
  }

 private:
  char digits_[kCapacity] = {};
  unsigned char size_ = 0;
};

#endif  // AREACODE_DIRECTORY_NUMBER_DIGITS_H_
