// A game controller's buttons as the keys a player would press: the pad
// alone plays the whole game. The stick and the D-pad, A and B are also the
// joystick the game reads once J has chosen it; here they stand in for keys
// only where the game reads no joystick (name entry, the credits).
//
//   Start   the title and the menu: Space (play); a run: P (pause); paused:
//           Enter (any key but P resumes)
//   Back    Esc
//   A       the title and the menu: Space (play)
//   any     the credits and the other screens: Enter (any key goes on)
//   name entry: up and down change the letter at the cursor, right or A
//           accepts it (with no letter chosen: a space), left or B rubs out,
//           Start ends the name
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/window/key_queue.h"

namespace platform {

enum PadButton : uint16_t {
  PAD_A = 1 << 0,
  PAD_B = 1 << 1,
  PAD_START = 1 << 2,
  PAD_BACK = 1 << 3,
  PAD_UP = 1 << 4,  // the D-pad, or the stick past half way
  PAD_DOWN = 1 << 5,
  PAD_LEFT = 1 << 6,
  PAD_RIGHT = 1 << 7,
  PAD_OTHER = 1 << 8,     // any other button
  PAD_OPTIONS = 1 << 9,   // Y: the window's options screen, never a key of the game's
  PAD_REPLAYS = 1 << 10,  // X: the window's list of kept replays, never a key of the game's
};

class PadKeys {
 public:
  // The buttons held now; the keys for those newly pressed go into `keys`.
  void update(uint16_t held, Scene scene, bool console, KeyQueue& keys);
  // The buttons held now, giving no keys (the window has the pad).
  void hold(uint16_t held) { held_ = held; }

 private:
  void name_entry(uint16_t pressed, KeyQueue& keys);
  void type(uint8_t ch, KeyQueue& keys);

  uint16_t held_ = 0;
  int letter_ = -1;  // the letter at the name's cursor being chosen
};

}  // namespace platform
