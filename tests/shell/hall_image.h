// A hall-of-fame record as the file holds it (packed and scrambled), and back.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "shell/hall.h"

inline std::vector<uint8_t> hall_image(const HallOfFame& record) {
  uint8_t bytes[HALL_BYTES];
  pack_hall(record, bytes);
  scramble_hall(bytes);
  return std::vector<uint8_t>(bytes, bytes + HALL_BYTES);
}

// The record in the first 272 bytes of a file image.
inline HallOfFame hall_from_image(const std::vector<uint8_t>& file) {
  HallOfFame record{};
  uint8_t bytes[HALL_BYTES];
  std::memcpy(bytes, file.data(), HALL_BYTES);
  scramble_hall(bytes);
  unpack_hall(bytes, record);
  return record;
}
