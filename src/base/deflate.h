// The zlib stream and checksum the PNG writer and reader need. The native
// build takes them from zlib; the browser build from its JavaScript host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A zlib stream (RFC 1950) of `size` bytes at best compression.
bool zlib_pack(const uint8_t* data, size_t size, std::vector<uint8_t>* out);
// Unpacks a zlib stream into exactly `out->size()` bytes: false when it is
// broken or of another length.
bool zlib_unpack(const uint8_t* data, size_t size, std::vector<uint8_t>* out);
// The CRC-32 of PNG chunks.
uint32_t crc32_of(const uint8_t* data, size_t size);

}  // namespace platform
