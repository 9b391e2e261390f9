#include "input/keyboard.h"

#include "platform/platform.h"

constinit KeyTable key_table;

std::atomic<bool> sound_on{true};

void keyboard_handler(uint8_t s) {
  KeyTable& table = key_table;
  // One comparison serves press and release: a released entry holds the
  // press code, a held one the press code + 80h, which is the release code.
  int i = 0;
  for (;; ++i) {
    uint8_t entry = table[i];
    if ((entry & 0x7f) == 0) break;  // the terminator
    if (entry == s) table[i] = static_cast<uint8_t>(entry ^ 0x80);
  }
  table[i] = (s & 0x80) == 0 ? 0x80 : 0x00;
  // While S is down every keyboard event flips the sound.
  if ((table[KEY_S] & 0x80) != 0) sound_on.store(!sound_on.load());
}

void hook_keyboard() { platform::install_key_handler(keyboard_handler); }

void unhook_keyboard() { platform::install_key_handler(nullptr); }

void bios_keyboard_on() { platform::set_console_keyboard(true); }

void game_keyboard_on() { platform::set_console_keyboard(false); }

uint8_t read_bios_key() { return platform::console_read_char(); }
