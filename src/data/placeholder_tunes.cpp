// PLACEHOLDER scores until the music content lands: the stored sizes and
// timing of both tunes (tune 1: 576 notes of 7 ticks, tune 2: 544 notes of 6
// ticks), on a plain rising scale.
#include <array>

#include "sound/music.h"

namespace {

template <int N>
constexpr std::array<uint16_t, N + 1> scale(uint16_t low, int steps, bool rests) {
  std::array<uint16_t, N + 1> d{};
  for (int i = 0; i < N; ++i) d[i] = (rests && i % 4 == 3) ? 2 : static_cast<uint16_t>(low - 300 * (i % steps));
  d[N] = 0;
  return d;
}

template <int N>
constexpr std::array<uint16_t, N + 1> lengths(uint16_t length, bool tie_most) {
  std::array<uint16_t, N + 1> l{};
  for (int i = 0; i < N; ++i) l[i] = static_cast<uint16_t>(length | ((tie_most && i % 6 != 5) ? TIED : 0));
  l[N] = 0;
  return l;
}

constexpr auto DIVISORS_1 = scale<576>(16000, 27, false);
constexpr auto LENGTHS_1 = lengths<576>(2, true);
constexpr auto DIVISORS_2 = scale<544>(12000, 21, true);
constexpr auto LENGTHS_2 = lengths<544>(4, true);

}  // namespace

const Tune TUNE_1 = {33, 2, DIVISORS_1.data(), LENGTHS_1.data()};
const Tune TUNE_2 = {43, 12, DIVISORS_2.data(), LENGTHS_2.data()};
