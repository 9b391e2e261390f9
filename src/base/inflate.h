// zlib streams (RFC 1950) without zlib, for the browser's page, whose host
// has no synchronous zlib: a stream of stored blocks (no compression), and
// an unpacker of any stream (stored, fixed and dynamic Huffman blocks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The bytes as a zlib stream of stored blocks.
void zlib_pack_stored(const uint8_t* data, size_t size, std::vector<uint8_t>* out);
// Unpacks a zlib stream into exactly `out->size()` bytes: false when it is
// broken, of another length, or its checksum differs.
bool zlib_inflate(const uint8_t* data, size_t size, std::vector<uint8_t>* out);

}  // namespace platform
