// Where the dashboard's needles end: the cockpit panel's dial faces must be
// black along every line from a dial's centre to these tips.
#pragma once

#include <cstdint>

// clang-format off
// Needle tips on the speed and oxygen dials: a circle of radius 16 around
// (118, 172), clockwise from lower left over the top to lower right; entry 25
// repeats entry 24. The oxygen dial is the same circle moved 70 to the right.
constexpr int16_t DIAL_TIP_X[26] = {107, 105, 103, 102, 102, 102, 103, 105, 107, 109, 112, 115, 118,
                                    121, 124, 127, 129, 131, 133, 134, 134, 134, 133, 131, 129, 129};
constexpr int16_t DIAL_TIP_Y[26] = {183, 181, 178, 175, 172, 169, 166, 163, 161, 159, 157, 156, 156,
                                    156, 157, 159, 161, 163, 166, 169, 172, 175, 178, 181, 183, 183};
// The fuel needle's small arc below (153, 160), from empty (left) to full (right).
constexpr int16_t FUEL_TIP_X[8] = {147, 148, 150, 152, 154, 156, 158, 159};
constexpr int16_t FUEL_TIP_Y[8] = {163, 165, 166, 167, 167, 166, 165, 163};
// clang-format on
