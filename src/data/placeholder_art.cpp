// PLACEHOLDER art until the art content lands: a box-shaped ship in every
// frame, and black pictures of the stored sizes.
#include <array>

#include "data/pictures.h"
#include "data/sprites.h"


namespace {

constexpr std::array<uint8_t, SPRITE_STORE_SIZE> build_sprites() {
  std::array<uint8_t, SPRITE_STORE_SIZE> s{};
  for (int f = 0; f < SPRITE_FRAME_COUNT; ++f)
    for (int c = 3; c < 23; ++c)
      for (int r = 2; r < 8; ++r) s[1 + f * SPRITE_FRAME_BYTES + c * SPRITE_HEIGHT + r] = f < 14 ? 7 : 9;
  return s;
}
const uint8_t BLACK_61[4 * 40 * 61] = {};
const uint8_t BLACK_139[4 * 40 * 139] = {};
const uint8_t BLACK_200[4 * 40 * 200] = {};

}  // namespace

const std::array<uint8_t, SPRITE_STORE_SIZE> SPRITE_FRAMES = build_sprites();
const PlanarPicture PICTURES[5] = {{61, BLACK_61}, {61, BLACK_61}, {200, BLACK_200}, {200, BLACK_200}, {200, BLACK_200}};
const PlanarPicture BACKDROP = {139, BLACK_139};
