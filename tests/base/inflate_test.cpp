// The page's own zlib: what zlib packs (stored, fixed and dynamic blocks)
// unpacks to the same bytes, stored blocks unpack anywhere, and a damaged or
// short stream is refused rather than read on.
#include "base/inflate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "base/deflate.h"

namespace {

std::vector<uint8_t> sample(size_t size, int kind) {
  std::vector<uint8_t> bytes(size);
  std::mt19937 random(static_cast<unsigned>(size * 31 + kind));
  for (size_t i = 0; i < size; ++i) {
    switch (kind) {
      case 0: bytes[i] = static_cast<uint8_t>(random()); break;                    // stored by zlib
      case 1: bytes[i] = static_cast<uint8_t>("road "[i % 5]); break;              // long matches
      default: bytes[i] = static_cast<uint8_t>(i % 977 < 600 ? 0 : random() & 7);  // a picture's planes
    }
  }
  return bytes;
}

TEST(Inflate, UnpacksWhatZlibAndTheStoredPackerMake) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{5}, size_t{300}, size_t{70000}, size_t{262144}})
    for (int kind = 0; kind < 3; ++kind) {
      const std::vector<uint8_t> bytes = sample(size, kind);
      std::vector<uint8_t> zlib, stored;
      ASSERT_TRUE(platform::zlib_pack(bytes.data(), bytes.size(), &zlib));
      platform::zlib_pack_stored(bytes.data(), bytes.size(), &stored);
      for (const std::vector<uint8_t>* packed : {&zlib, &stored}) {
        std::vector<uint8_t> out(bytes.size(), 0xee);
        EXPECT_TRUE(platform::zlib_inflate(packed->data(), packed->size(), &out)) << size << " " << kind;
        EXPECT_EQ(out, bytes) << size << " " << kind;
      }
      // zlib itself reads the stored blocks
      std::vector<uint8_t> back(bytes.size());
      EXPECT_TRUE(platform::zlib_unpack(stored.data(), stored.size(), &back));
      EXPECT_EQ(back, bytes);
    }
}

TEST(Inflate, RefusesDamagedShortAndOtherLengthStreams) {
  const std::vector<uint8_t> bytes = sample(5000, 2);
  std::vector<uint8_t> packed;
  ASSERT_TRUE(platform::zlib_pack(bytes.data(), bytes.size(), &packed));
  std::vector<uint8_t> out(bytes.size());
  // every byte changed in turn: the stream breaks or its checksum differs
  for (size_t at = 0; at < packed.size(); at += 7) {
    std::vector<uint8_t> damaged = packed;
    damaged[at] ^= 0x5a;
    EXPECT_FALSE(platform::zlib_inflate(damaged.data(), damaged.size(), &out)) << at;
  }
  EXPECT_FALSE(platform::zlib_inflate(packed.data(), packed.size() - 9, &out));
  std::vector<uint8_t> longer(bytes.size() + 1), shorter(bytes.size() - 1);
  EXPECT_FALSE(platform::zlib_inflate(packed.data(), packed.size(), &longer));
  EXPECT_FALSE(platform::zlib_inflate(packed.data(), packed.size(), &shorter));
}

}  // namespace
