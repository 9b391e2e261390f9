// A fixture for integer_pixels_catches_float: floating point outside comments
// (a double, a float, a decimal literal and std::lround) on lines 5 to 8.
#pragma once

inline double half(int x) { return x / 2; }
inline int scale(float s, int x) { return static_cast<int>(s) * x; }
inline int tenth(int x) { return static_cast<int>(x * 0.1); }
inline long rounded(int x) { return std::lround(x); }
