// The zlib stream and checksum the PNG writer and reader need. The native
// build takes them from zlib; the browser build from its JavaScript host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// How hard the packing tries: the smallest stream (pictures, written once),
// or a fast one (a snapshot taken as a tour starts, where the time shows).
enum class ZlibEffort : int { fast = 1, best = 9 };
// A zlib stream (RFC 1950) of `size` bytes; either effort unpacks the same.
bool zlib_pack(const uint8_t* data, size_t size, std::vector<uint8_t>* out, ZlibEffort effort = ZlibEffort::best);
// Unpacks a zlib stream into exactly `out->size()` bytes: false when it is
// broken or of another length.
bool zlib_unpack(const uint8_t* data, size_t size, std::vector<uint8_t>* out);
// The CRC-32 of PNG chunks.
uint32_t crc32_of(const uint8_t* data, size_t size);

}  // namespace platform
