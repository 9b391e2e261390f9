// SHA-256 of a byte string, as 64 lower-case hexadecimal digits: the digest
// that names a road pack in a replay.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string sha256_hex(std::string_view bytes);

}  // namespace platform
