// The flashing-slab lists as the game reads them: one 50-byte record per road
// number 0..26 (0 = the demo road), a signed count (0..12), a reserved byte,
// then 12 entries of (cell index, on-value), each a little-endian 16-bit
// word; entries at and past the count are zero.
#pragma once

#include <cstdint>

constexpr int FLASH_RECORD_SIZE = 50;
constexpr int FLASH_MAX_ENTRIES = 12;

struct FlashEntry {
  int16_t cell;
  int16_t on_value;
};

struct FlashList {
  int count = 0;
  FlashEntry entries[FLASH_MAX_ENTRIES] = {};
};

// The one reading of a record. A record holds at most 12 entries; a count
// outside 0..12 never comes out of the store or a loaded pack, and is cut to
// that range rather than read past the record.
constexpr FlashList decode_flash_record(const uint8_t* record) {
  FlashList list;
  int count = static_cast<int8_t>(record[0]);
  if (count < 0) count = 0;
  if (count > FLASH_MAX_ENTRIES) count = FLASH_MAX_ENTRIES;
  list.count = count;
  for (int i = 0; i < count; ++i) {
    const uint8_t* e = record + 2 + 4 * i;
    list.entries[i].cell = static_cast<int16_t>(e[0] | (e[1] << 8));
    list.entries[i].on_value = static_cast<int16_t>(e[2] | (e[3] << 8));
  }
  return list;
}

// Writes a whole record, unused entries and the reserved byte zero.
constexpr void encode_flash_record(const FlashList& list, uint8_t* record) {
  for (int i = 0; i < FLASH_RECORD_SIZE; ++i) record[i] = 0;
  record[0] = static_cast<uint8_t>(list.count);
  for (int i = 0; i < list.count; ++i) {
    uint8_t* e = record + 2 + 4 * i;
    const auto cell = static_cast<uint16_t>(list.entries[i].cell);
    const auto on = static_cast<uint16_t>(list.entries[i].on_value);
    e[0] = static_cast<uint8_t>(cell & 0xff);
    e[1] = static_cast<uint8_t>(cell >> 8);
    e[2] = static_cast<uint8_t>(on & 0xff);
    e[3] = static_cast<uint8_t>(on >> 8);
  }
}
