// No include guard: byte_block.h includes this file once for each instruction
// set, each time in a namespace of its own and, for AVX2 and AVX-512, between
// AREACODE_COMPILE_FOR and AREACODE_COMPILE_FOR_END, so that each set's
// SimdByteBlock is compiled for its instructions. Include byte_block.h.

// PortableByteBlock's operations (byte_block.h), made of the registers and
// instructions of one set, its Lanes, which gives
//   Part, kWidth    a register of kWidth bytes; a block is 64 / kWidth of them
//   Load(at)        the register of the kWidth bytes from at on
//   Fill(c)         a register of bytes c
//   Or(a, b)        the bits of either register, by the set's own instruction
//                   (with | instead, GCC 12 builds one of the AVX-512 scan's
//                   constants again inside its loop, a few per cent slower)
//   Equal(a, b)     the Hits of a comparison, byte by byte: the bytes equal
//   Above127(a)     the Hits of the bytes above 127
//   Mask(hits)      the hits as bits, bit i for byte i of the register
// Hits take | and & as integers do. They are kept apart from their mask so
// that the hits of several registers can be joined first: a mask costs an
// instruction of its own where a comparison gives a register.
template <typename Lanes>
class SimdByteBlock {
 public:
  explicit SimdByteBlock(const char* bytes) {
    for (int i = 0; i < kParts; ++i) parts_[i] = Lanes::Load(bytes + Lanes::kWidth * i);
  }

  std::uint64_t Equal(char c) const {
    const Part wanted = Lanes::Fill(c);
    return Gather([&](int i) { return Lanes::Equal(parts_[i], wanted); });
  }

  std::uint64_t EqualEither(char c, char d) const {
    const Part wanted_c = Lanes::Fill(c);
    const Part wanted_d = Lanes::Fill(d);
    return Gather([&](int i) {
      return Lanes::Equal(parts_[i], wanted_c) | Lanes::Equal(parts_[i], wanted_d);
    });
  }

  std::uint64_t EqualIgnoringBit5(char c) const {
    const IgnoringBit5 equal(c);
    return Gather([&](int i) { return equal(parts_[i]); });
  }

  std::uint64_t Above127() const {
    return Gather([&](int i) { return Lanes::Above127(parts_[i]); });
  }

  static std::uint64_t PairIgnoringBit5(const SimdByteBlock& first, char c,
                                        const SimdByteBlock& second, char d) {
    const IgnoringBit5 equal_c(c);
    const IgnoringBit5 equal_d(d);
    return Gather([&](int i) { return equal_c(first.parts_[i]) & equal_d(second.parts_[i]); });
  }

  // The same as PortableByteBlock's, with one test of the hits of all the
  // registers of a block: the loop that skips the blocks where a rare byte of
  // the key never stands. With kBlocksAStep above 1, the hits of that many
  // blocks are tested at once (skip_bench compares it), and the blocks left
  // over one at a time.
  template <std::size_t kBlocksAStep = 1>
  static std::size_t SkipBlocksWithout(const char* bytes, std::size_t blocks, char c) {
    const IgnoringBit5 equal(c);
    std::size_t skipped = 0;
    for (; blocks - skipped >= kBlocksAStep; skipped += kBlocksAStep) {
      const char* const at = bytes + 64 * skipped;
      Hits any = equal(Lanes::Load(at));
      for (int i = 1; i < kParts * static_cast<int>(kBlocksAStep); ++i)
        any |= equal(Lanes::Load(at + Lanes::kWidth * i));
      if (Lanes::Mask(any) != 0) break;
    }
    if constexpr (kBlocksAStep == 1) {
      return 64 * skipped;
    } else {
      return 64 * skipped + SkipBlocksWithout<1>(bytes + 64 * skipped, blocks - skipped, c);
    }
  }

 private:
  using Part = typename Lanes::Part;
  using Hits = typename Lanes::Hits;
  static constexpr int kParts = 64 / Lanes::kWidth;

  // A register compared with c, bit 5 (0x20) set on both sides.
  class IgnoringBit5 {
   public:
    explicit IgnoringBit5(char c)
        : bit5_(Lanes::Fill(0x20)), wanted_(Lanes::Fill(static_cast<char>(c | 0x20))) {}
    Hits operator()(Part part) const { return Lanes::Equal(Lanes::Or(part, bit5_), wanted_); }

   private:
    Part bit5_, wanted_;
  };

  // The block's mask, of the hits that hits(i) gives for each register i.
  template <typename PartHits>
  static std::uint64_t Gather(PartHits hits) {
    std::uint64_t mask = 0;
    for (int i = 0; i < kParts; ++i) mask |= Lanes::Mask(hits(i)) << (Lanes::kWidth * i);
    return mask;
  }

  Part parts_[kParts];
};
