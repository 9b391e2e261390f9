/*
 * Writes zlib streams without compressing and unpacks stored, fixed and dynamic blocks.
 * zlib_inflate walks the blocks through one BitReader, builds a pair of Code tables where a block
 * needs them, and lets inflate_codes append to the output. The caller sizes that output
 * beforehand; `written` marks how much is filled and is also the history that back-references copy
 * from. Adler-32 closes the stream in both directions.
 */
#include "base/inflate.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// The sum `a` starts at 1 and `b` adds up its successive values, so byte order matters. The single
// byte 0x61 gives a = b = 98, hence 0x00620062; no bytes give 1.
uint32_t adler32(const uint8_t* data, size_t size) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

// A zlib stream of stored blocks: no compression, every byte as it is.
// Reads a deflate stream's bits, least significant first.
struct BitReader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint32_t bits = 0;
  int count = 0;
  bool broken = false;

  // New bytes go above the bits still held. From byte 0x05, take(1) gives 1 and take(2) then gives
  // 2. Running out sets `broken` and returns 0, which looks like a valid value, so callers must
  // test the flag. Asking for 0 bits reads nothing.
  uint32_t take(int n) {
    while (count < n) {
      if (at == size) {
        broken = true;
        return 0;
      }
      bits |= uint32_t{data[at++]} << count;
      count += 8;
    }
    const uint32_t v = bits & ((uint32_t{1} << n) - 1);
    bits >>= n;
    count -= n;
    return v;
  }
};

// A canonical Huffman code: how many codes of each length, and the symbols
// in the order of their codes.
struct Code {
  uint16_t counts[16] = {};
  uint16_t symbols[320] = {};

  bool build(const uint8_t* lengths, int n) {
    std::memset(counts, 0, sizeof counts);
    for (int i = 0; i < n; ++i) ++counts[lengths[i]];
    counts[0] = 0;
    int left = 1;
    for (int len = 1; len < 16; ++len) {
      // `left` is the number of codes still free at this length, doubling with each added bit.
      // Lengths 1, 2, 2 leave 1, then 0: exactly full. A code with gaps is accepted here, and
      // decode returns -1 if the stream hits one.
      left = left * 2 - counts[len];
      if (left < 0) return false;  // more codes than the lengths allow
    }
    uint16_t offsets[16] = {};
    for (int len = 1; len < 15; ++len) offsets[len + 1] = static_cast<uint16_t>(offsets[len] + counts[len]);
    // Going through the symbols in rising order keeps those of equal length in numeric order,
    // which a canonical code relies on.
    for (int i = 0; i < n; ++i)
      if (lengths[i] != 0) symbols[offsets[lengths[i]]++] = static_cast<uint16_t>(i);
    return true;
  }

  // The next symbol; -1 for a code the table does not have.
  int decode(BitReader& in) const {
    // `first` is the lowest code of the current length and `index` the place of its symbol. With
    // lengths 1, 2, 2 and bits 1, 0: code 1 is past the single one-bit code, so index becomes 1
    // and first 2; the next bit makes code 2, giving symbols[1].
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      code |= static_cast<int>(in.take(1));
      if (in.broken) return -1;
      const int count = counts[len];
      if (code - first < count) return symbols[index + code - first];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return -1;
  }
};

// A length is its base plus the value of its extra bits: symbol 266 is entry 9, base 13 with one
// extra bit, so 13 or 14. Distances work the same way.
constexpr uint16_t LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t DISTANCE_BASE[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t DISTANCE_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives its code-length code's lengths.
constexpr uint8_t LENGTH_ORDER[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The symbols of one compressed block into out[*written..]; false when
// broken or when it would write past the end.
bool inflate_codes(BitReader& in, const Code& lengths, const Code& distances, std::vector<uint8_t>& out,
                   size_t& written) {
  for (;;) {
    int symbol = lengths.decode(in);
    if (symbol < 0) return false;
    if (symbol < 256) {
      if (written == out.size()) return false;
      out[written++] = static_cast<uint8_t>(symbol);
      continue;
    }
    if (symbol == 256) return true;
    symbol -= 257;
    // The fixed code also has symbols 286 and 287, which stand for no length.
    if (symbol >= 29) return false;
    const size_t length = LENGTH_BASE[symbol] + in.take(LENGTH_EXTRA[symbol]);
    const int d = distances.decode(in);
    if (d < 0 || d >= 30) return false;
    const size_t distance = DISTANCE_BASE[d] + in.take(DISTANCE_EXTRA[d]);
    // One test of `broken` covers both extra-bit reads. The distance may not reach before the
    // first output byte.
    if (in.broken || distance > written || length > out.size() - written) return false;
    // Copied byte by byte because source and target may overlap: distance 1 with length 5 repeats
    // the last byte five times. A block copy would break this.
    for (size_t i = 0; i < length; ++i, ++written) out[written] = out[written - distance];
  }
}

}  // namespace

void zlib_pack_stored(const uint8_t* data, size_t size, std::vector<uint8_t>* out) {
  out->assign({0x78, 0x01});
  size_t at = 0;
  // The body runs at least once, so empty input still gets its final block. The length field has
  // 16 bits: 70000 bytes become blocks of 65535 and 4465.
  do {
    const size_t n = std::min<size_t>(size - at, 65535);
    out->push_back(at + n == size ? 1 : 0);
    out->push_back(static_cast<uint8_t>(n));
    out->push_back(static_cast<uint8_t>(n >> 8));
    out->push_back(static_cast<uint8_t>(~n));
    out->push_back(static_cast<uint8_t>(~n >> 8));
    out->insert(out->end(), data + at, data + at + n);
    at += n;
  } while (at < size);
  const uint32_t check = adler32(data, size);
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(check >> shift));
}

bool zlib_inflate(const uint8_t* data, size_t size, std::vector<uint8_t>* out_bytes) {
  std::vector<uint8_t>& out = *out_bytes;
  // Two header bytes and four of checksum are the minimum. The header must name deflate, divide by
  // 31 as a 16-bit number, and ask for no preset dictionary.
  if (size < 6 || (data[0] & 0x0f) != 8 || (data[0] << 8 | data[1]) % 31 != 0 || (data[1] & 0x20) != 0) return false;
  BitReader in{data + 2, size - 6};
  size_t written = 0;
  for (bool last = false; !last;) {
    last = in.take(1) != 0;
    const uint32_t type = in.take(2);
    if (in.broken) return false;
    // take loads a byte only when it runs short, so fewer than 8 bits are left over and dropping
    // them lands on the next whole byte.
    if (type == 0) {
      // stored: from the next byte on
      in.bits = 0;
      in.count = 0;
      if (in.at + 4 > in.size) return false;
      const size_t n = in.data[in.at] | in.data[in.at + 1] << 8;
      const size_t check = in.data[in.at + 2] | in.data[in.at + 3] << 8;
      in.at += 4;
      if ((n ^ 0xffff) != check || n > in.size - in.at || n > out.size() - written) return false;
      // An empty stored block may come before any output: no copy then, as
      // memcpy takes no null pointer even for no bytes.
      if (n > 0) std::memcpy(out.data() + written, in.data + in.at, n);
      in.at += n;
      written += n;
    } else if (type == 1) {
      // Built once, on the first fixed block. Only 30 of the 32 five-bit distance codes get a
      // symbol; the other two decode to -1.
      static const auto fixed = [] {
        std::pair<Code, Code> codes;
        uint8_t lengths[288];
        for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        codes.first.build(lengths, 288);
        uint8_t distances[30];
        std::memset(distances, 5, sizeof distances);
        codes.second.build(distances, 30);
        return codes;
      }();
      if (!inflate_codes(in, fixed.first, fixed.second, out, written)) return false;
    } else if (type == 2) {
      const int literals = static_cast<int>(in.take(5)) + 257, dists = static_cast<int>(in.take(5)) + 1,
                codes = static_cast<int>(in.take(4)) + 4;
      // These limits also keep both sets of lengths, at most 316 together, inside the 320 entries
      // of `table`.
      if (literals > 286 || dists > 30) return false;
      uint8_t lengths[320] = {};
      for (int i = 0; i < codes; ++i) lengths[LENGTH_ORDER[i]] = static_cast<uint8_t>(in.take(3));
      Code length_code;
      if (in.broken || !length_code.build(lengths, 19)) return false;
      uint8_t table[320] = {};
      // Literal and distance lengths form one run, so a repeat may cross from one set into the
      // other. Symbol 16 repeats the previous length 3 to 6 times; 17 and 18 write 3 to 10 and 11
      // to 138 zeros.
      for (int i = 0; i < literals + dists;) {
        const int symbol = length_code.decode(in);
        if (symbol < 0) return false;
        if (symbol < 16) {
          table[i++] = static_cast<uint8_t>(symbol);
          continue;
        }
        int repeat = 0;
        uint8_t value = 0;
        if (symbol == 16) {
          if (i == 0) return false;
          value = table[i - 1];
          repeat = 3 + static_cast<int>(in.take(2));
        } else if (symbol == 17) {
          repeat = 3 + static_cast<int>(in.take(3));
        } else {
          repeat = 11 + static_cast<int>(in.take(7));
        }
        if (in.broken || i + repeat > literals + dists) return false;
        while (repeat-- > 0) table[i++] = value;
      }
      Code lit, dist;
      // Symbol 256 ends a block, so it must have a code.
      if (table[256] == 0 || !lit.build(table, literals) || !dist.build(table + literals, dists)) return false;
      if (!inflate_codes(in, lit, dist, out, written)) return false;
    } else {
      return false;
    }
  }
  if (written != out.size()) return false;
  // The checksum is stored high byte first, unlike the block lengths.
  const uint8_t* tail = data + size - 4;
  return (uint32_t{tail[0]} << 24 | uint32_t{tail[1]} << 16 | uint32_t{tail[2]} << 8 | tail[3]) ==
         adler32(out.data(), out.size());
}

}  // namespace platform
