// The key table and the game's keyboard handler, and the routines that hand
// the keyboard over between the game and the system.
//
// Each table byte holds a key's scan code in bits 0..6 and its state in bit 7
// (1 = held down). Only keyboard_handler writes the table; everyone else
// polls single bytes with key_down().
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

enum KeyIndex : int {
  KEY_LEFT = 0,
  KEY_RIGHT = 1,
  KEY_UP = 2,
  KEY_DOWN = 3,
  KEY_SPACE = 4,
  KEY_ESC = 5,
  KEY_P = 6,
  KEY_ENTER = 7,
  KEY_PGUP = 8,
  KEY_PGDN = 9,
  KEY_HOME = 10,
  KEY_END = 11,
  KEY_D = 12,
  KEY_S = 13,
  KEY_J = 14,
  KEY_K = 15,
  KEY_M = 16,
  KEY_ANY = 17,  // terminator: bit 7 set when the last key event was a press
  KEY_TABLE_SIZE = 18
};

// The initial bytes: every key released.
constexpr uint8_t KEY_TABLE_INIT[KEY_TABLE_SIZE] = {
    0x4b, 0x4d, 0x48, 0x50, 0x39, 0x01, 0x19, 0x1c, 0x49, 0x51, 0x47, 0x4f, 0x20, 0x1f, 0x24, 0x25, 0x32, 0x00,
};

// The table itself. A new table holds KEY_TABLE_INIT, so `key_table = {}`
// puts every key back to released. The keyboard handler and the game run on
// one thread, so the bytes are plain.
struct KeyTable {
  std::array<uint8_t, KEY_TABLE_SIZE> keys = std::to_array(KEY_TABLE_INIT);

  uint8_t& operator[](int index) { return keys[static_cast<std::size_t>(index)]; }

  bool operator==(const KeyTable&) const = default;
};
extern KeyTable key_table;

inline bool key_down(int index) { return (key_table[index] & 0x80) != 0; }

// Runs once per scan-code byte from the keyboard.
void keyboard_handler(uint8_t scan_code);

// Sound on or off: inverted by keyboard_handler on every key event while S is
// down; the timer service reads it. One switch for the program, so it stands
// beside the table rather than in it.
extern std::atomic<bool> sound_on;

// Gives the keyboard to keyboard_handler, which writes key_table from then
// on; unhook_keyboard takes it away again.
void hook_keyboard();
void unhook_keyboard();
// Name entry: the system's console gets the keyboard, the table stands still.
void bios_keyboard_on();
void game_keyboard_on();
// One console character; a key without a character gives 0, then its code.
uint8_t read_bios_key();
