// The options screen of the window: the player's comforts in one list over
// the picture, moved through by the keyboard or the pad, never in the
// game's page. It holds the values as they are shown and says what a step
// changed; the window applies it and keeps it in the settings.
#pragma once

#include <cstdint>

#include "platform/window/key_bindings.h"
#include "platform/window/overlay_text.h"

namespace platform {

struct OptionValues {
  int volume = 60;  // 0..100
  bool music = true;
  int palette = 0;  // PALETTE_*
  int mouse_sensitivity = 100;
  bool focus_pause = true;
  bool integer_scaling = false;
  bool square_pixels = false;
  bool fullscreen = false;
  bool exact_keys = false;
  bool pad_swap = false;  // the pad's A and B change places
  bool ghost = false;     // the ghost of the player's best run
  // Each command's key by its window name, by key_commands().
  static constexpr int MAX_COMMANDS = 16;
  char keys[MAX_COMMANDS][40] = {};
};

enum class OptionsInput { up, down, left, right, select, back };

enum class OptionsChange {
  none,
  volume,
  music,
  palette,
  mouse_sensitivity,
  focus_pause,
  scaling,
  pixels,
  fullscreen,
  exact_keys,
  pad_swap,
  ghost,
  replays,  // the list of kept replays is asked for
  closed,
};

class OptionsScreen {
 public:
  enum Item {
    VOLUME,
    MUSIC,
    PALETTE,
    MOUSE,
    FOCUS_PAUSE,
    SCALING,
    PIXELS,
    FULLSCREEN,
    EXACT_KEYS,
    PAD_SWAP,
    GHOST,
    KEYS,
    REPLAYS,
    CLOSE,
    ITEM_COUNT
  };

  void open(const OptionValues& values);
  void close() { open_ = false; }
  bool is_open() const { return open_; }
  // One step of the player's; what it changed (values() has it).
  OptionsChange input(OptionsInput in);
  const OptionValues& values() const { return values_; }

  // Waiting for the key that `binding()` (an index of key_commands()) is
  // to get; -1: not waiting. The window answers with one of these.
  int binding() const { return waiting_ ? key_row_ : -1; }
  void key_bound(const char* key_name);
  void key_refused(const char* key_name, const char* owner);
  void binding_cancelled();

  int item() const { return keys_page_ ? -1 : item_; }
  bool on_keys_page() const { return keys_page_; }
  const char* message() const { return message_; }

  // The screen over a 320x200 picture of 0xAARRGGBB pixels.
  void draw(uint32_t* pixels, GlyphFn glyph) const;
  // Row `row`'s label and value as shown ("Volume", "60 of 100").
  void row_text(int row, char* label, int label_size, char* value, int value_size) const;
  int row_count() const;

 private:
  OptionsChange step(int direction);
  bool open_ = false;
  bool keys_page_ = false;
  bool waiting_ = false;
  int item_ = 0;
  int key_row_ = 0;
  OptionValues values_;
  char message_[64] = {};
};

}  // namespace platform
