// The game's arithmetic is signed 16-bit: every value that can leave the
// range goes back through wrap16, so the wrap is visible where it happens.
#pragma once

#include <cstdint>

constexpr int16_t wrap16(int v) { return static_cast<int16_t>(v); }
