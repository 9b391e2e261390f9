// zlib streams in the browser build: under Node (the harness) from Node's
// zlib module. The page has no synchronous zlib of its host, yet it takes and
// plays snapshots of the machine (a replay starts from one), so there the
// game packs into stored blocks and unpacks any stream itself.
#include <emscripten.h>

#include <array>
#include <cstdlib>

#include "base/deflate.h"
#include "base/inflate.h"

// clang-format off
EM_JS(int, node_host, (), { return typeof process !== 'undefined' && typeof require === 'function' ? 1 : 0; });

EM_JS(int, web_zlib_pack, (const uint8_t* data, int size, int level, uint8_t** out), {
  if (typeof process === 'undefined' || typeof require !== 'function') return -1;
  const packed = require('zlib').deflateSync(HEAPU8.subarray(data, data + size), {level});
  const p = _malloc(packed.length);
  HEAPU8.set(packed, p);
  HEAPU32[out >> 2] = p;
  return packed.length;
});

EM_JS(int, web_zlib_unpack, (const uint8_t* data, int size, uint8_t* out, int out_size), {
  if (typeof process === 'undefined' || typeof require !== 'function') return -1;
  let raw;
  try {
    raw = require('zlib').inflateSync(HEAPU8.subarray(data, data + size));
  } catch (e) {
    return -1;
  }
  if (raw.length !== out_size) return -1;
  HEAPU8.set(raw, out);
  return raw.length;
});
// clang-format on

namespace platform {

bool zlib_pack(const uint8_t* data, size_t size, std::vector<uint8_t>* out, ZlibEffort effort) {
  uint8_t* packed = nullptr;
  int n = web_zlib_pack(data, static_cast<int>(size), static_cast<int>(effort), &packed);
  if (n < 0) {
    zlib_pack_stored(data, size, out);
    return true;
  }
  out->assign(packed, packed + n);
  free(packed);
  return true;
}

bool zlib_unpack(const uint8_t* data, size_t size, std::vector<uint8_t>* out) {
  if (node_host())
    return web_zlib_unpack(data, static_cast<int>(size), out->data(), static_cast<int>(out->size())) >= 0;
  return zlib_inflate(data, size, out);
}

// The CRC-32 of PNG chunks: reflected polynomial EDB88320, one table entry
// per byte value.
constexpr std::array<uint32_t, 256> CRC_TABLE = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

uint32_t crc32_of(const uint8_t* data, size_t size) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) c = CRC_TABLE[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

}  // namespace platform
