/*
 * Turns newly pressed pad buttons into key events on a KeyQueue, choosing the keys by scene, or by
 * letter-picking rules while `console` is set. update() compares the buttons with those of the
 * last call, so a held button acts once; hold() refreshes that record without sending keys.
 */
#include "platform/window/pad_keys.h"

#include "platform/backend.h"

namespace platform {
namespace {

constexpr uint8_t KEY_ESC = 0x01;
constexpr uint8_t KEY_BACKSPACE = 0x0e;
constexpr uint8_t KEY_ENTER = 0x1c;
constexpr uint8_t KEY_P = 0x19;
constexpr uint8_t KEY_SPACE = 0x39;

constexpr char NAME_LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int NAME_LETTER_COUNT = sizeof NAME_LETTERS - 1;

}  // namespace

void PadKeys::type(uint8_t ch, KeyQueue& keys) {
  uint8_t code = 0;
  bool shift = false;
  if (!us_key_for_char(ch, &code, &shift)) return;
  // Shift goes down before the key and up after it (0xaa is 0x2a with the release bit), so the
  // queue must keep this order.
  if (shift) keys.push(0x2a, false);
  keys.tap(code, false);
  if (shift) keys.push(0xaa, false);
}

void PadKeys::name_entry(uint16_t pressed, KeyQueue& keys) {
  if (pressed & (PAD_UP | PAD_DOWN)) {
    // The letter shown at the cursor is rubbed out and the next one typed,
    // so the name is made by the game's own typing rules.
    if (letter_ >= 0) keys.tap(KEY_BACKSPACE, false);
    // Stepping by 35 in a ring of 36 is one step back: from 'A', (0 + 35) % 36 is 35, the '9'.
    // With no letter chosen, up starts at 'A' and down at '9'.
    int step = (pressed & PAD_UP) ? 1 : NAME_LETTER_COUNT - 1;
    letter_ = letter_ < 0 ? ((pressed & PAD_UP) ? 0 : NAME_LETTER_COUNT - 1) : (letter_ + step) % NAME_LETTER_COUNT;
    type(static_cast<uint8_t>(NAME_LETTERS[letter_]), keys);
  }
  if (pressed & (PAD_RIGHT | PAD_A)) {
    // A chosen letter has already been typed, so accepting it only forgets it; the next up or down
    // then starts a new letter without a backspace.
    if (letter_ < 0) type(' ', keys);
    letter_ = -1;
  }
  if (pressed & (PAD_LEFT | PAD_B)) {
    keys.tap(KEY_BACKSPACE, false);
    letter_ = -1;
  }
  if (pressed & PAD_START) {
    keys.tap(KEY_ENTER, false);
    letter_ = -1;
  }
}

void PadKeys::update(uint16_t held, Scene scene, bool console, KeyQueue& keys) {
  uint16_t pressed = static_cast<uint16_t>(held & ~held_);
  // Recorded before the early returns, so a button held across a change of scene doesn't count as
  // pressed again.
  held_ = held;
  if (!console) letter_ = -1;
  if (pressed == 0) return;
  if (console) {
    name_entry(pressed, keys);
    return;
  }
  if (pressed & PAD_BACK) {
    keys.tap(KEY_ESC, false);
    return;
  }
  switch (scene) {
    case Scene::title:
    case Scene::menu:
    case Scene::demo:
      if (pressed & (PAD_START | PAD_A)) keys.tap(KEY_SPACE, false);
      break;
    case Scene::run:
      if (pressed & PAD_START) keys.tap(KEY_P, false);
      break;
    case Scene::paused: keys.tap(KEY_ENTER, false); break;
    case Scene::other:
      if (pressed & (PAD_A | PAD_B | PAD_START | PAD_OTHER)) keys.tap(KEY_ENTER, false);
      break;
  }
}

}  // namespace platform
