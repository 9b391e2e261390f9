// PLACEHOLDER art until the art content lands: black pictures of the stored sizes.
#include <array>

#include "data/pictures.h"


namespace {

const uint8_t BLACK_61[4 * 40 * 61] = {};
const uint8_t BLACK_139[4 * 40 * 139] = {};
const uint8_t BLACK_200[4 * 40 * 200] = {};

}  // namespace

const PlanarPicture PICTURES[5] = {{61, BLACK_61}, {61, BLACK_61}, {200, BLACK_200}, {200, BLACK_200}, {200, BLACK_200}};
const PlanarPicture BACKDROP = {139, BLACK_139};
