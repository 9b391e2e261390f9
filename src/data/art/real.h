// The painter's numbers: the 64-bit binary floating point of IEEE 754,
// computed in whole numbers. Every operation gives the exactly rounded
// result (to nearest, ties to even), as the standard asks of + - * / and
// sqrt, so the pictures do not depend on the build machine's processor or
// compiler (x87's wider registers, fused multiply-adds, a library's own sin).
// exp, sin, cos and hypot are computed to well past the last place and then
// rounded. Only what the painter needs is here: finite numbers of moderate
// size; anything outside (a division by zero, an exponent past the normal
// range) stops the program.
#pragma once

#include <cstdint>

namespace art {

class Real {
 public:
  constexpr Real() = default;
  Real(int v);  // exact (implicit, as an int in a double expression)
  // The number whose IEEE 754 binary64 encoding is `bits`.
  static Real from_bits(uint64_t bits);
  uint64_t bits() const;

  friend Real operator+(Real a, Real b);
  friend Real operator-(Real a, Real b);
  friend Real operator*(Real a, Real b);
  friend Real operator/(Real a, Real b);
  friend Real operator-(Real a);
  friend bool operator<(Real a, Real b);
  friend bool operator==(Real a, Real b);
  friend Real sqrt(Real a);
  friend Real hypot(Real a, Real b);
  friend Real exp(Real a);
  friend Real sin(Real a);
  friend Real cos(Real a);
  // Toward zero, and to the nearest with halves away from zero.
  friend int truncate(Real a);
  friend int round(Real a);

 private:
  friend struct RealParts;
  // value = (negative ? -1 : 1) * mant * 2^exp, mant in [2^52, 2^53), or 0
  // when mant is 0.
  bool negative_ = false;
  int exp_ = 0;
  uint64_t mant_ = 0;
};

Real sqrt(Real a);
Real hypot(Real a, Real b);
Real exp(Real a);
Real sin(Real a);
Real cos(Real a);
int truncate(Real a);
int round(Real a);

inline bool operator>(Real a, Real b) { return b < a; }
inline bool operator<=(Real a, Real b) { return !(b < a); }
inline bool operator>=(Real a, Real b) { return !(a < b); }
inline bool operator!=(Real a, Real b) { return !(a == b); }
inline Real& operator+=(Real& a, Real b) { return a = a + b; }
inline Real& operator*=(Real& a, Real b) { return a = a * b; }
inline Real abs(Real a) { return a < 0 ? -a : a; }

// A decimal number written in the source, 0.55_r: the Real nearest to it.
Real operator""_r(const char* digits);

// The Real nearest to pi.
Real pi();

}  // namespace art
