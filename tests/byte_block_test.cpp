// The scan's processor-specific byte comparisons against the plain loops they
// stand for, on every byte value and at every alignment: each kind of block
// that this build has, where this processor can run it.

#include "directory/byte_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;

// Bytes around the ones the scans look for and around bit 5 and bit 7.
const std::string kCommon = " -\r\n\t\0@`[{AaZz09wW\x7f\x80\xa0\xc0\xdf\xe0\xff"s;

template <typename Block>
class ByteBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CanRun(kBlocks)) GTEST_SKIP() << "this processor cannot run these blocks";
  }
  static const ByteBlocks kBlocks;
};

#if AREACODE_BYTE_BLOCK_SSE2
template <>
const ByteBlocks ByteBlockTest<Sse2ByteBlock>::kBlocks = ByteBlocks::kSse2;
#endif
#if AREACODE_BYTE_BLOCK_WIDE
template <>
const ByteBlocks ByteBlockTest<Avx2ByteBlock>::kBlocks = ByteBlocks::kAvx2;
template <>
const ByteBlocks ByteBlockTest<Avx512ByteBlock>::kBlocks = ByteBlocks::kAvx512;
#endif

using Blocks = ::testing::Types<
#if AREACODE_BYTE_BLOCK_WIDE
    Avx2ByteBlock, Avx512ByteBlock,
#endif
#if AREACODE_BYTE_BLOCK_SSE2
    Sse2ByteBlock
#endif
    >;
TYPED_TEST_SUITE(ByteBlockTest, Blocks);

TYPED_TEST(ByteBlockTest, GivesThePortableMasksForEveryByteValue) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> any_byte(0, 255),
      pick(0, static_cast<int>(kCommon.size()) - 1);
  for (int round = 0; round < 128; ++round) {
    std::string bytes(64 + 64, '\0');
    for (char& b : bytes)
      b = static_cast<char>(round % 2 == 0 ? any_byte(random) : kCommon[pick(random)]);
    const std::size_t offset = static_cast<std::size_t>(round) % 64;  // any alignment
    const TypeParam block(bytes.data() + offset);
    const PortableByteBlock portable(bytes.data() + offset);
    const TypeParam other(bytes.data() + 64 - offset);
    const PortableByteBlock portable_other(bytes.data() + 64 - offset);
    ASSERT_EQ(block.Above127(), portable.Above127());
    for (int value = 0; value < 256; ++value) {
      const char c = static_cast<char>(value);
      const char d = static_cast<char>(any_byte(random));
      SCOPED_TRACE("round " + std::to_string(round) + ", byte " + std::to_string(value));
      ASSERT_EQ(block.Equal(c), portable.Equal(c));
      ASSERT_EQ(block.EqualEither(c, d), portable.EqualEither(c, d));
      ASSERT_EQ(block.EqualIgnoringBit5(c), portable.EqualIgnoringBit5(c));
      ASSERT_EQ(TypeParam::PairIgnoringBit5(block, c, other, d),
                PortableByteBlock::PairIgnoringBit5(portable, c, portable_other, d));
    }
  }
}

// The skip over blocks where a byte never stands: the byte wanted in either
// case, or one that only bit 5 tells from it, placed at every offset of a run
// of blocks, and each count of blocks the run may be cut to.
TYPED_TEST(ByteBlockTest, SkipsTheBlocksThePortableLoopSkips) {
  const std::string filler(64 * 6 + 16, 'q');
  for (const char wanted : {'w', '9', '\0', '-', '\xe5'}) {
    for (const char placed :
         {wanted, static_cast<char>(wanted ^ 0x20), static_cast<char>(wanted ^ 1)}) {
      for (std::size_t at = 0; at < 64 * 6; ++at) {
        std::string bytes = filler;
        bytes[at] = placed;
        for (std::size_t offset : {0, 5}) {
          for (std::size_t blocks = 0; blocks <= 6 && 64 * blocks + offset <= bytes.size();
               ++blocks) {
            SCOPED_TRACE("byte " + std::to_string(static_cast<unsigned char>(placed)) + " at " +
                         std::to_string(at) + ", " + std::to_string(blocks) + " blocks from " +
                         std::to_string(offset));
            ASSERT_EQ(TypeParam::SkipBlocksWithout(bytes.data() + offset, blocks, wanted),
                      PortableByteBlock::SkipBlocksWithout(bytes.data() + offset, blocks, wanted));
          }
        }
      }
    }
  }
}

TEST(ByteBlocks, TheWidestIsOneThisProcessorRuns) {
  EXPECT_TRUE(CanRun(WidestByteBlocks()));
  EXPECT_TRUE(CanRun(ByteBlocks::kPortable));
#if AREACODE_BYTE_BLOCK_SSE2
  EXPECT_NE(WidestByteBlocks(), ByteBlocks::kPortable) << "every x86-64 processor has SSE2";
#endif
}

}  // namespace
