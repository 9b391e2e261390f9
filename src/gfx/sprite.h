// The ship sprite and its shadow.
#pragma once

#include <cstdint>

// Chooses sprite frame n (0..97) for the following frames.
void select_ship_frame(int16_t n);
