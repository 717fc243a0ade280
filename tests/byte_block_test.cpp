// The scan's processor-specific byte comparisons against the plain loops they
// stand for, on every byte value and at every alignment.

#include "directory/byte_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;

TEST(ByteBlock, GivesThePortableMasksForEveryByteValue) {
#if AREACODE_BYTE_BLOCK_SSE2
  std::mt19937 random(7);
  // Bytes around the ones the scans look for and around bit 5 and bit 7.
  const std::string common = " -\r\n\t\0@`[{AaZz09\x7f\x80\xa0\xc0\xdf\xe0\xff"s;
  std::uniform_int_distribution<int> any_byte(0, 255), pick(0, static_cast<int>(common.size()) - 1);
  for (int round = 0; round < 64; ++round) {
    std::string bytes(64 + 16, '\0');
    for (char& b : bytes)
      b = static_cast<char>(round % 2 == 0 ? any_byte(random) : common[pick(random)]);
    const std::size_t offset = static_cast<std::size_t>(round) % 16;  // any alignment
    const Sse2ByteBlock block(bytes.data() + offset);
    const PortableByteBlock portable(bytes.data() + offset);
    const Sse2ByteBlock other(bytes.data() + 16 - offset);
    const PortableByteBlock portable_other(bytes.data() + 16 - offset);
    ASSERT_EQ(block.Above127(), portable.Above127());
    for (int value = 0; value < 256; ++value) {
      const char c = static_cast<char>(value);
      const char d = static_cast<char>(any_byte(random));
      SCOPED_TRACE("round " + std::to_string(round) + ", byte " + std::to_string(value));
      ASSERT_EQ(block.Equal(c), portable.Equal(c));
      ASSERT_EQ(block.EqualEither(c, d), portable.EqualEither(c, d));
      ASSERT_EQ(block.EqualIgnoringBit5(c), portable.EqualIgnoringBit5(c));
      ASSERT_EQ(Sse2ByteBlock::PairIgnoringBit5(block, c, other, d),
                PortableByteBlock::PairIgnoringBit5(portable, c, portable_other, d));
    }
  }
#else
  GTEST_SKIP() << "this processor has only the portable comparisons";
#endif
}

}  // namespace
