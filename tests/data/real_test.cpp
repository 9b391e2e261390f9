// The painter's numbers give the bits of IEEE 754 doubles rounded to
// nearest: ties to even, the bits a subtraction shifts out, quotients and
// roots, and the functions rounded from far past the last place.
#include "data/art/real.h"

#include <gtest/gtest.h>

namespace {

using art::Real;
using art::operator""_r;
// Wraps a raw bit pattern, so an operand such as 2^-53 (exponent field 1023 - 53 = 0x3ca) is exact
// and owes nothing to the parsing of literals.
Real bits(uint64_t b) { return Real::from_bits(b); }

// 1 + 2^-53 lies halfway between the patterns ending in 0 and 1, and the even one wins; 1 + 3 *
// 2^-53 lies between 1 and 2 and goes up to 2. Just below 2^60 doubles are 128 apart, so taking 1
// away changes nothing.
TEST(Real, RoundsAsTheStandardDoes) {
  const Real one = 1, two_to_60 = bits(0x43b0000000000000);
  const struct {
    const char* what;
    Real value;
    uint64_t want;
  } cases[] = {
      {"1 + 2^-53, a tie, to even", one + bits(0x3ca0000000000000), 0x3ff0000000000000},
      {"1 + 3 * 2^-53, a tie, to even", one + bits(0x3cb8000000000000), 0x3ff0000000000002},
      {"(1 + 2^-52) + 2^-53, a tie, to even", bits(0x3ff0000000000001) + bits(0x3ca0000000000000), 0x3ff0000000000002},
      {"2^60 - 1", two_to_60 - one, 0x43b0000000000000},
      {"(1 + 2^-52) - 1, exact", bits(0x3ff0000000000001) - one, 0x3cb0000000000000},
      {"0.1 * 3", 0.1_r * 3, 0x3fd3333333333334},
      {"1 / 3", one / 3, 0x3fd5555555555555},
      {"the literal 0.55", 0.55_r, 0x3fe199999999999a},
      {"sqrt 2", sqrt(Real(2)), 0x3ff6a09e667f3bcd},
      {"sqrt 16", sqrt(Real(16)), 0x4010000000000000},
      {"hypot(3, 4)", hypot(Real(3), Real(-4)), 0x4014000000000000},
      {"sin pi, just above zero", sin(art::pi()), 0x3ca1a62633145c07},
      {"cos 1", cos(one), 0x3fe14a280fb5068c},
      {"sin 100", sin(Real(100)), 0xbfe03425b78c4db8},
      {"exp -1", exp(-one), 0x3fd78b56362cef38},
  };
  // Compares bits, not values, so an error in the last place or a wrong sign of zero fails.
  for (const auto& c : cases) EXPECT_EQ(c.value.bits(), c.want) << c.what;
}

TEST(Real, ComparesAndTurnsIntoWholeNumbers) {
  // The two zeros differ in their sign bit, so equality cannot be a plain comparison of patterns.
  EXPECT_TRUE(-Real(0) == Real(0));
  EXPECT_FALSE(-Real(0) < Real(0));
  // Among negatives the larger pattern is the smaller number, so the order of the bits must be
  // turned round.
  EXPECT_TRUE(-0.5_r < -0.25_r);
  EXPECT_TRUE(Real(-3) < 0.5_r);
  EXPECT_FALSE(2.5_r < 2.5_r);
  const struct {
    Real value;
    int truncated, rounded;
  } cases[] = {{2.5_r, 2, 3}, {-2.5_r, -2, -3}, {-2.7_r, -2, -3}, {0.49_r, 0, 0}, {1000.5_r, 1000, 1001}};
  // truncate drops the fraction towards zero, while round takes halves away from zero: -2.5 gives
  // -2 and -3. This is not the ties-to-even rule of the arithmetic.
  for (const auto& c : cases) {
    EXPECT_EQ(truncate(c.value), c.truncated) << c.value.bits();
    EXPECT_EQ(round(c.value), c.rounded) << c.value.bits();
  }
}

}  // namespace
