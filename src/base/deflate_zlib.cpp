/*
 * Wraps zlib's one-call functions, turning their status codes into true or false.
 */
#include <zlib.h>

#include "base/deflate.h"

namespace platform {

bool zlib_pack(const uint8_t* data, size_t size, std::vector<uint8_t>* out, ZlibEffort effort) {
  // The bound covers the worst case, so incompressible data still fits; the vector is trimmed
  // afterwards.
  uLongf packed_size = compressBound(static_cast<uLong>(size));
  out->resize(packed_size);
  if (compress2(out->data(), &packed_size, data, static_cast<uLong>(size), static_cast<int>(effort)) != Z_OK)
    return false;
  out->resize(packed_size);
  return true;
}

bool zlib_unpack(const uint8_t* data, size_t size, std::vector<uint8_t>* out) {
  // Goes in as the room available, comes out as the bytes written, which exposes a short stream.
  uLongf raw_size = static_cast<uLongf>(out->size());
  if (uncompress(out->data(), &raw_size, data, static_cast<uLong>(size)) != Z_OK) return false;
  return raw_size == out->size();
}

uint32_t crc32_of(const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(crc32(0, data, static_cast<uInt>(size)));
}

}  // namespace platform
