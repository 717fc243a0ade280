#ifndef AREACODE_FUZZ_STRICT_UTF8_H_
#define AREACODE_FUZZ_STRICT_UTF8_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

// UTF-8 as the fuzz targets' own checks read it, apart from the program's
// readers that they check.

// Decodes one UTF-8 character strictly (no overlong forms, no surrogates,
// nothing above U+10FFFF); gives its length, or 0.
inline std::size_t Utf8Character(std::string_view text, std::size_t i, std::uint32_t& value) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const std::size_t length = lead < 0x80                   ? 1
                             : lead >= 0xC0 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF8 ? 4
                                                           : 0;
  if (length == 0 || i + length > text.size()) return 0;
  value = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    value = value << 6 | (byte(i + k) & 0x3F);
  }
  constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  return length;
}

#endif  // AREACODE_FUZZ_STRICT_UTF8_H_
