// A typed letter as the plain letters the game's font has: an accented
// Latin letter becomes its letter without the accent ("é" is "e"), and the
// few that stand for two letters become both ("ß" is "ss", "Æ" is "AE").
// Name entry in the window and the page types what this gives.
#pragma once

#include <cstdint>

namespace platform {

// The plain letters for code point `cp` (up to two, NUL-terminated in
// `out`); false when it is no accented Latin letter (an ASCII character is
// left to the caller, as is anything else).
bool plain_letters(uint32_t cp, char out[3]);

}  // namespace platform
