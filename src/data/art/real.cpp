#include "data/art/real.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>

namespace art {
namespace {

[[noreturn]] void out_of_range(const char* what) {
  std::fprintf(stderr, "paint_pictures: %s\n", what);
  std::abort();
}

// An unsigned 128-bit whole number.
struct U128 {
  uint64_t hi = 0, lo = 0;
};

U128 wide(uint64_t v) { return {0, v}; }
bool is_zero(U128 a) { return a.hi == 0 && a.lo == 0; }
bool less(U128 a, U128 b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
U128 add(U128 a, U128 b) {
  U128 r{a.hi + b.hi, a.lo + b.lo};
  if (r.lo < a.lo) ++r.hi;
  return r;
}
U128 sub(U128 a, U128 b) {  // a >= b
  U128 r{a.hi - b.hi, a.lo - b.lo};
  if (a.lo < b.lo) --r.hi;
  return r;
}
U128 shl(U128 a, int n) {
  if (n == 0) return a;
  if (n >= 128) return {};
  if (n >= 64) return {a.lo << (n - 64), 0};
  return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}
U128 shr(U128 a, int n) {
  if (n == 0) return a;
  if (n >= 128) return {};
  if (n >= 64) return {0, a.hi >> (n - 64)};
  return {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
}
// a >> n, and whether any bit shifted out was set.
U128 shr_sticky(U128 a, int n, bool& sticky) {
  U128 r = shr(a, n);
  if (!is_zero(sub(a, shl(r, n)))) sticky = true;
  return r;
}
int bit_length(U128 a) { return a.hi != 0 ? 128 - std::countl_zero(a.hi) : 64 - std::countl_zero(a.lo); }
U128 mul(uint64_t a, uint64_t b) {
  const uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t mid = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xffffffffu)};
}

// Fixed point with W bits after the point, for the series and for reducing
// arguments (which stay below 2^7 here).
constexpr int W = 120;
const U128 ONE_W = {uint64_t{1} << (W - 64), 0};
const U128 LN2_W = {0xb17217f7d1cf79ULL, 0xabc9e3b39803f2f7ULL};         // ln 2 * 2^120
const U128 HALF_PI_W = {0x1921fb54442d184ULL, 0x69898cc51701b83aULL};    // pi/2 * 2^120
const U128 QUARTER_PI_W = {0xc90fdaa22168c2ULL, 0x34c4c6628b80dc1dULL};  // pi/4 * 2^120

// a * b / 2^W, to the nearest; a and b below 2^(W + 3).
U128 mul_w(U128 a, U128 b) {
  const U128 p00 = mul(a.lo, b.lo), p01 = mul(a.lo, b.hi), p10 = mul(a.hi, b.lo), p11 = mul(a.hi, b.hi);
  // The 256-bit product in four 64-bit limbs.
  uint64_t r[4] = {p00.lo, p00.hi, p11.lo, p11.hi};
  auto add_at = [&r](int limb, uint64_t v) {
    for (int i = limb; i < 4 && v != 0; ++i) {
      r[i] += v;
      v = r[i] < v ? 1 : 0;
    }
  };
  add_at(1, p01.lo);
  add_at(2, p01.hi);
  add_at(1, p10.lo);
  add_at(2, p10.hi);
  add_at(1, uint64_t{1} << (W - 64 - 1));  // to nearest
  const int s = W - 64;
  return {(r[2] >> s) | (r[3] << (64 - s)), (r[1] >> s) | (r[2] << (64 - s))};
}

// a / n for a small n, truncated.
U128 div_small(U128 a, uint64_t n) {
  const uint64_t part[4] = {a.hi >> 32, a.hi & 0xffffffffu, a.lo >> 32, a.lo & 0xffffffffu};
  uint64_t q[4], rest = 0;
  for (int i = 0; i < 4; ++i) {
    const uint64_t v = (rest << 32) | part[i];
    q[i] = v / n;
    rest = v % n;
  }
  return {(q[0] << 32) | q[1], (q[2] << 32) | q[3]};
}

}  // namespace

namespace {

// The Real nearest to (negative ? -1 : 1) * m * 2^e, where `sticky` says
// that the exact value lies a little above m (some lower bits were set).
Real round_to_real(bool negative, int e, U128 m, bool sticky);

}  // namespace

// Reaches the private fields for the helpers below.
struct RealParts {
  static Real make(bool negative, int exp, uint64_t mant) {
    Real r;
    r.negative_ = negative;
    r.exp_ = exp;
    r.mant_ = mant;
    return r;
  }
  static bool negative(Real r) { return r.negative_; }
  static int exp(Real r) { return r.exp_; }
  static uint64_t mant(Real r) { return r.mant_; }
};

namespace {

Real round_to_real(bool negative, int e, U128 m, bool sticky) {
  if (is_zero(m)) return RealParts::make(negative, 0, 0);
  int length = bit_length(m);
  // An approximation with few bits (a sine near a multiple of pi) is
  // rounded as it is: the set lower bits lie below its last one.
  if (sticky && length < 55) m = shl(m, 55 - length), e -= 55 - length, length = 55;
  uint64_t keep;
  if (length > 53) {
    const int shift = length - 53;
    const U128 kept = shr(m, shift);
    const U128 rest = sub(m, shl(kept, shift));
    const U128 half = shl(wide(1), shift - 1);
    keep = kept.lo;
    const bool up = less(half, rest) || (!less(rest, half) && (sticky || (keep & 1) != 0));
    e += shift;
    if (up && ++keep == (uint64_t{1} << 53)) keep >>= 1, ++e;
  } else {
    keep = m.lo << (53 - length);
    e -= 53 - length;
  }
  // Normal numbers only: their exponents, in this form, lie in -1074..971.
  if (e < -1074 || e > 971) out_of_range("a number outside the normal range");
  return RealParts::make(negative, e, keep);
}

// 1/n! for n = 0..33.
const U128* inverse_factorials() {
  static const std::array<U128, 34> table = [] {
    std::array<U128, 34> t{};
    t[0] = ONE_W;
    for (size_t n = 1; n < t.size(); ++n) t[n] = div_small(t[n - 1], uint64_t{n});
    return t;
  }();
  return table.data();
}

// c(0) - c(1) x + c(2) x^2 - ... +- c(count - 1) x^(count - 1) by Horner's
// rule, c(k) being 1/(first + step k)!. Every partial sum stays positive
// for the small x given here.
U128 alternating_series(U128 x, int first, int step, int count) {
  const U128* c = inverse_factorials();
  U128 p = c[first + step * (count - 1)];
  for (int k = count - 2; k >= 0; --k) p = sub(c[first + step * k], mul_w(x, p));
  return p;
}

// sin and cos of r (fixed point, 0 <= r <= pi/4), to past 2^-120.
U128 sin_w(U128 r) { return mul_w(r, alternating_series(mul_w(r, r), 1, 2, 17)); }
U128 cos_w(U128 r) { return alternating_series(mul_w(r, r), 0, 2, 17); }

// |a| with W bits after the point; |a| must be below 2^7.
U128 to_fixed_w(Real a) {
  const int e = RealParts::exp(a) + W;
  if (RealParts::exp(a) > 7 - 53) out_of_range("an argument too large for exp, sin or cos");
  const U128 m = wide(RealParts::mant(a));
  return e >= 0 ? shl(m, e) : shr(m, -e);
}

}  // namespace

Real::Real(int v) {
  if (v == 0) return;
  negative_ = v < 0;
  const uint64_t m = negative_ ? uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(v)) : uint64_t(v);
  *this = round_to_real(negative_, 0, wide(m), false);
}

Real Real::from_bits(uint64_t bits) {
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0 && fraction == 0) return RealParts::make(negative, 0, 0);
  if (biased == 0 || biased == 0x7ff) out_of_range("a subnormal, infinite or NaN encoding");
  return RealParts::make(negative, biased - 1075, fraction | (uint64_t{1} << 52));
}

uint64_t Real::bits() const {
  const uint64_t sign = negative_ ? uint64_t{1} << 63 : 0;
  if (mant_ == 0) return sign;
  return sign | (static_cast<uint64_t>(exp_ + 1075) << 52) | (mant_ & ((uint64_t{1} << 52) - 1));
}

Real operator+(Real a, Real b) {
  if (b.mant_ == 0) return a.mant_ == 0 ? RealParts::make(a.negative_ && b.negative_, 0, 0) : a;
  if (a.mant_ == 0) return b;
  // a the larger in magnitude.
  if (a.exp_ < b.exp_ || (a.exp_ == b.exp_ && a.mant_ < b.mant_)) {
    Real t = a;
    a = b;
    b = t;
  }
  const int d = a.exp_ - b.exp_;
  const U128 big = shl(wide(a.mant_), 64);
  bool sticky = false;
  const U128 small = d <= 64 ? shl(wide(b.mant_), 64 - d) : shr_sticky(wide(b.mant_), d - 64, sticky);
  U128 m;
  if (a.negative_ == b.negative_) {
    m = add(big, small);
  } else {
    m = sub(big, small);
    // The part shifted out belongs to the smaller number: the difference is
    // a little below m.
    if (sticky) m = sub(m, wide(1));
    if (is_zero(m)) return Real();
  }
  return round_to_real(a.negative_, a.exp_ - 64, m, sticky);
}

Real operator-(Real a) {
  a.negative_ = !a.negative_;
  return a;
}

Real operator-(Real a, Real b) { return a + -b; }

Real operator*(Real a, Real b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.mant_ == 0 || b.mant_ == 0) return RealParts::make(negative, 0, 0);
  return round_to_real(negative, a.exp_ + b.exp_, mul(a.mant_, b.mant_), false);
}

Real operator/(Real a, Real b) {
  if (b.mant_ == 0) out_of_range("a division by zero");
  const bool negative = a.negative_ != b.negative_;
  if (a.mant_ == 0) return RealParts::make(negative, 0, 0);
  // 64 more bits of the quotient by long division, a byte at a time (the
  // remainder stays below 2^53, so it takes a byte more inside 64 bits).
  uint64_t r = a.mant_ % b.mant_;
  U128 q = wide(a.mant_ / b.mant_);
  for (int i = 0; i < 8; ++i) {
    r <<= 8;
    q = shl(q, 8);
    q.lo |= r / b.mant_;
    r %= b.mant_;
  }
  return round_to_real(negative, a.exp_ - b.exp_ - 64, q, r != 0);
}

bool operator<(Real a, Real b) {
  // Zeros of either sign are equal and below every positive number.
  const bool a_negative = a.mant_ != 0 && a.negative_, b_negative = b.mant_ != 0 && b.negative_;
  if (a_negative != b_negative) return a_negative;
  if (a.mant_ == 0 || b.mant_ == 0) return a_negative ? a.mant_ != 0 : b.mant_ != 0;
  if (a.exp_ == b.exp_ && a.mant_ == b.mant_) return false;
  const bool magnitude_less = a.exp_ != b.exp_ ? a.exp_ < b.exp_ : a.mant_ < b.mant_;
  return a_negative ? !magnitude_less : magnitude_less;
}

bool operator==(Real a, Real b) {
  if (a.mant_ == 0 && b.mant_ == 0) return true;
  return a.negative_ == b.negative_ && a.exp_ == b.exp_ && a.mant_ == b.mant_;
}

namespace {

// The Real nearest to the square root of m * 2^e (e even, m below 2^127),
// `sticky` as for round_to_real.
Real sqrt_wide(U128 m, int e, bool sticky) {
  if (is_zero(m)) return Real();
  // Bring m up to 125 or 126 bits, keeping e even.
  int up = 126 - bit_length(m);
  if (up % 2 != 0) --up;
  if (up > 0) m = shl(m, up), e -= up;
  uint64_t root = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const uint64_t trial = root | (uint64_t{1} << bit);
    if (!less(m, mul(trial, trial))) root = trial;
  }
  const bool inexact = sticky || less(mul(root, root), m);
  return round_to_real(false, e / 2, wide(root), inexact);
}

}  // namespace

Real sqrt(Real a) {
  if (a.mant_ == 0) return a;
  if (a.negative_) out_of_range("the square root of a negative number");
  U128 m = wide(a.mant_);
  int e = a.exp_;
  if (e % 2 != 0) m = shl(m, 1), --e;
  return sqrt_wide(m, e, false);
}

Real hypot(Real a, Real b) {
  a = abs(a), b = abs(b);
  if (a < b) {
    Real t = a;
    a = b;
    b = t;
  }
  if (b.mant_ == 0) return a;
  // a^2 + b^2, exactly when b is not far smaller, else with the lost bits
  // noted.
  const U128 a2 = mul(a.mant_, a.mant_), b2 = mul(b.mant_, b.mant_);
  const int d = 2 * (a.exp_ - b.exp_);
  bool sticky = false;
  const U128 low = d <= 20 ? shl(b2, 20 - d) : shr_sticky(b2, d - 20, sticky);
  return sqrt_wide(add(shl(a2, 20), low), 2 * a.exp_ - 20, sticky);
}

Real exp(Real a) {
  if (a.mant_ == 0) return 1;
  if (!a.negative_) out_of_range("exp of a positive number");
  // e^-u = 2^-k e^-r, with u = k ln 2 + r and 0 <= r < ln 2.
  U128 u = to_fixed_w(a);
  int k = 0;
  while (!less(u, LN2_W)) u = sub(u, LN2_W), ++k;
  const U128 e = alternating_series(u, 0, 1, 31);
  return round_to_real(false, -W - k, e, true);
}

namespace {

// sin (want_cos false) or cos of a, by the quarter turn it lies in.
Real sin_or_cos(Real a, bool want_cos) {
  U128 x = to_fixed_w(a);
  int quarter = 0;
  while (!less(x, HALF_PI_W)) x = sub(x, HALF_PI_W), ++quarter;
  // Past pi/4, the other function of the rest to pi/2.
  const bool swap = less(QUARTER_PI_W, x);
  if (swap) x = sub(HALF_PI_W, x);
  // sin(q pi/2 + r) is sin r, cos r, -sin r, -cos r for q = 0, 1, 2, 3;
  // cos(q pi/2 + r) is cos r, -sin r, -cos r, sin r.
  if (want_cos) quarter += 1;
  const bool use_cos = (quarter % 2 == 1) != swap;
  bool negative = (quarter / 2) % 2 == 1;
  if (!want_cos && RealParts::negative(a)) negative = !negative;  // sin is odd, cos even
  return round_to_real(negative, -W, use_cos ? cos_w(x) : sin_w(x), true);
}

}  // namespace

Real sin(Real a) { return a.mant_ == 0 ? a : sin_or_cos(a, false); }
Real cos(Real a) { return a.mant_ == 0 ? Real(1) : sin_or_cos(a, true); }

int truncate(Real a) {
  if (a.mant_ == 0) return 0;
  if (a.exp_ > 30 - 52) out_of_range("a number too large for an int");
  const uint64_t whole = a.exp_ >= 0 ? a.mant_ << a.exp_ : (a.exp_ <= -64 ? 0 : a.mant_ >> -a.exp_);
  const int v = static_cast<int>(whole);
  return a.negative_ ? -v : v;
}

int round(Real a) {
  if (a.mant_ == 0) return 0;
  if (a.exp_ > 30 - 52) out_of_range("a number too large for an int");
  if (a.exp_ >= 0) return truncate(a);
  // |a| + 1/2, truncated.
  const int shift = -a.exp_;
  const uint64_t whole = shift >= 64 ? 0 : (a.mant_ + (uint64_t{1} << (shift - 1))) >> shift;
  const int v = shift > 54 ? 0 : static_cast<int>(whole);
  return a.negative_ ? -v : v;
}

Real operator""_r(const char* digits) {
  int64_t num = 0, den = 1;
  bool point = false;
  for (const char* p = digits; *p != 0; ++p) {
    if (*p == '.') {
      point = true;
    } else if (*p >= '0' && *p <= '9') {
      num = num * 10 + (*p - '0');
      if (point) den *= 10;
      if (num >= (int64_t{1} << 31) || den >= (int64_t{1} << 31)) out_of_range("a literal with too many digits");
    } else {
      out_of_range("a literal that is not plain decimal");
    }
  }
  // Both exact, so their quotient is rounded once.
  return Real(static_cast<int>(num)) / Real(static_cast<int>(den));
}

Real pi() { return Real::from_bits(0x400921fb54442d18ULL); }

}  // namespace art
