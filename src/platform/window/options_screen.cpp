/*
 * Runs a two-page menu as a small state machine and draws it over the picture. open() takes a copy
 * of the values, input() moves the selection or changes that copy, and the returned OptionsChange
 * tells the caller which value to read back. Choosing a command on the keys page stops input()
 * until the caller reports a key through key_bound or gives up through binding_cancelled;
 * key_refused keeps the wait going. The draw pass changes no state and gets its rows from
 * row_text.
 */
#include "platform/window/options_screen.h"

#include <cstdio>
#include <cstring>

#include "platform/window/vision_palette.h"

namespace platform {
namespace {

// Indexed by OptionsScreen::Item, so the order must follow the enum. One label too few would still
// compile and leave a null pointer at the end.
constexpr const char* LABELS[OptionsScreen::ITEM_COUNT] = {
    "Volume",     "Music",      "Colours",    "Mouse sensitivity", "Pause on focus loss", "Scaling",
    "Pixels",     "Fullscreen", "Exact keys", "Pad jump button",   "Ghost of your best",  "Keys...",
    "Replays...", "Close",
};
constexpr int VOLUME_STEP = 10;
constexpr int MOUSE_STEP = 10;

// The box and its rows.
constexpr int BOX_X = 12, BOX_Y = 8, BOX_W = 296, BOX_H = 184;
// Both pages come to 14 rows, so the last is at 30 + 13 * 10 = 160, right above the help line at
// 170. One more row would be drawn over the help.
constexpr int ROW_X = 24, FIRST_ROW_Y = 30, ROW_STEP = 10, VALUE_X = 200;

int clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }
const char* yes_no(bool b) { return b ? "yes" : "no"; }

}  // namespace

// The cursor of the keys page isn't reset here, since input() sets it to 0 on entering that page.
void OptionsScreen::open(const OptionValues& values) {
  values_ = values;
  open_ = true;
  keys_page_ = false;
  waiting_ = false;
  item_ = 0;
  message_[0] = '\0';
}

int OptionsScreen::row_count() const {
  return keys_page_ ? static_cast<int>(key_commands().size()) + 1 : static_cast<int>(ITEM_COUNT);
}

OptionsChange OptionsScreen::input(OptionsInput in) {
  // While a key is awaited the arrows, Enter and Esc may themselves be the answer, so no step is
  // taken until the wait ends.
  if (!open_ || waiting_) return OptionsChange::none;
  int& row = keys_page_ ? key_row_ : item_;
  const int rows = row_count();
  switch (in) {
    case OptionsInput::up:
      // Adding the row count before subtracting keeps the remainder from going negative: from row
      // 0 of 14, (0 + 14 - 1) % 14 is 13, the last row.
      row = (row + rows - 1) % rows;
      message_[0] = '\0';
      return OptionsChange::none;
    case OptionsInput::down:
      row = (row + 1) % rows;
      message_[0] = '\0';
      return OptionsChange::none;
    case OptionsInput::left: return keys_page_ ? OptionsChange::none : step(-1);
    case OptionsInput::right: return keys_page_ ? OptionsChange::none : step(+1);
    case OptionsInput::back:
      if (keys_page_) {
        keys_page_ = false;
        message_[0] = '\0';
        return OptionsChange::none;
      }
      open_ = false;
      return OptionsChange::closed;
    case OptionsInput::select:
      if (keys_page_) {
        // The row after the last command is "Back", which has no entry in key_commands() and must
        // be caught before the lookup below.
        if (key_row_ == rows - 1) {
          keys_page_ = false;
          message_[0] = '\0';
          return OptionsChange::none;
        }
        // From here binding() gives this row's index instead of -1, which is how the caller learns
        // that a key is wanted.
        waiting_ = true;
        std::snprintf(message_, sizeof message_, "Press a key for %s, Esc keeps it", key_commands()[key_row_].name);
        return OptionsChange::none;
      }
      if (item_ == KEYS) {
        keys_page_ = true;
        key_row_ = 0;
        message_[0] = '\0';
        return OptionsChange::none;
      }
      if (item_ == CLOSE) {
        open_ = false;
        return OptionsChange::closed;
      }
      if (item_ == REPLAYS) return OptionsChange::replays;
      // Select on a value row acts as a step to the right, so it flips a switch but can't lower
      // the volume.
      return step(+1);
  }
  return OptionsChange::none;
}

// Left and right change the row's value; a choice of two flips either way,
// the palettes go round.
OptionsChange OptionsScreen::step(int direction) {
  OptionValues& v = values_;
  switch (item_) {
    case VOLUME: {
      // The division brings an uneven volume back to a multiple of ten: 65 becomes 70 going right
      // and 50 going left. At 0 or 100 the clamp returns the old value, and none is reported so
      // that nothing is applied twice.
      int now = clamp((v.volume + direction * VOLUME_STEP) / VOLUME_STEP * VOLUME_STEP, 0, 100);
      if (now == v.volume) return OptionsChange::none;
      v.volume = now;
      return OptionsChange::volume;
    }
    case MUSIC: v.music = !v.music; return OptionsChange::music;
    // Adding PALETTE_COUNT first keeps a step left from palette 0 from going negative; it lands on
    // the last palette.
    case PALETTE: v.palette = (v.palette + PALETTE_COUNT + direction) % PALETTE_COUNT; return OptionsChange::palette;
    case MOUSE: {
      // Unlike the volume, an uneven value keeps its last digit here: 105 goes to 115.
      int now = clamp(v.mouse_sensitivity + direction * MOUSE_STEP, 10, 400);
      if (now == v.mouse_sensitivity) return OptionsChange::none;
      v.mouse_sensitivity = now;
      return OptionsChange::mouse_sensitivity;
    }
    case FOCUS_PAUSE: v.focus_pause = !v.focus_pause; return OptionsChange::focus_pause;
    case SCALING: v.integer_scaling = !v.integer_scaling; return OptionsChange::scaling;
    case PIXELS: v.square_pixels = !v.square_pixels; return OptionsChange::pixels;
    case FULLSCREEN: v.fullscreen = !v.fullscreen; return OptionsChange::fullscreen;
    case EXACT_KEYS: v.exact_keys = !v.exact_keys; return OptionsChange::exact_keys;
    case PAD_SWAP: v.pad_swap = !v.pad_swap; return OptionsChange::pad_swap;
    case GHOST: v.ghost = !v.ghost; return OptionsChange::ghost;
    // The rows that open something or close the screen have no value to step.
    default: return OptionsChange::none;
  }
}

void OptionsScreen::key_bound(const char* key_name) {
  if (!waiting_) return;
  // A name longer than 39 characters is cut to fit. Only the shown copy changes here; the mapping
  // itself is the caller's to make.
  std::snprintf(values_.keys[key_row_], sizeof values_.keys[key_row_], "%s", key_name);
  waiting_ = false;
  std::snprintf(message_, sizeof message_, "%s is on %s", key_commands()[key_row_].name, key_name);
}

void OptionsScreen::key_refused(const char* key_name, const char* owner) {
  // Still waiting: another key may do.
  std::snprintf(message_, sizeof message_, "%s is %s's, press another", key_name, owner);
}

// The stored key name was never touched during the wait, so the row shows the old key again.
void OptionsScreen::binding_cancelled() {
  waiting_ = false;
  message_[0] = '\0';
}

// `row` must be within 0..row_count() - 1, as the labels are indexed unchecked, and `value` needs
// room for at least its NUL. Rows without a value leave it empty.
void OptionsScreen::row_text(int row, char* label, int label_size, char* value, int value_size) const {
  value[0] = '\0';
  if (keys_page_) {
    const int commands = static_cast<int>(key_commands().size());
    std::snprintf(label, static_cast<size_t>(label_size), "%s", row < commands ? key_commands()[row].name : "Back");
    if (row < commands)
      std::snprintf(value, static_cast<size_t>(value_size), "%s",
                    waiting_ && row == key_row_ ? "press a key" : values_.keys[row]);
    return;
  }
  std::snprintf(label, static_cast<size_t>(label_size), "%s", LABELS[row]);
  const OptionValues& v = values_;
  const size_t n = static_cast<size_t>(value_size);
  switch (row) {
    case VOLUME: std::snprintf(value, n, "%d of 100", v.volume); break;
    case MUSIC: std::snprintf(value, n, "%s", v.music ? "on" : "off"); break;
    case PALETTE: std::snprintf(value, n, "%s", vision_palette_name(v.palette)); break;
    // Hundredths shown to one decimal without floating point: 250 gives 250 / 100 = 2 and 25 % 10
    // = 5, so "x2.5". The last digit is dropped, not rounded.
    case MOUSE: std::snprintf(value, n, "x%d.%d", v.mouse_sensitivity / 100, v.mouse_sensitivity / 10 % 10); break;
    case FOCUS_PAUSE: std::snprintf(value, n, "%s", yes_no(v.focus_pause)); break;
    case SCALING: std::snprintf(value, n, "%s", v.integer_scaling ? "integer" : "sharp"); break;
    case PIXELS: std::snprintf(value, n, "%s", v.square_pixels ? "square" : "4x3"); break;
    case FULLSCREEN: std::snprintf(value, n, "%s", yes_no(v.fullscreen)); break;
    case EXACT_KEYS: std::snprintf(value, n, "%s", yes_no(v.exact_keys)); break;
    case PAD_SWAP: std::snprintf(value, n, "%s", v.pad_swap ? "B" : "A"); break;
    case GHOST: std::snprintf(value, n, "%s", v.ghost ? "on" : "off"); break;
    default: break;
  }
}

void OptionsScreen::draw(uint32_t* pixels, GlyphFn glyph) const {
  if (!open_) return;
  // The veil darkens whatever is already there, so it goes before the text and needs a fresh
  // picture on each draw; a second pass over the same pixels would leave a sixteenth of the
  // brightness.
  overlay_veil(pixels, BOX_X, BOX_Y, BOX_W, BOX_H);
  overlay_veil(pixels, BOX_X, BOX_Y, BOX_W, 1, OVERLAY_GREY);
  overlay_veil(pixels, BOX_X, BOX_Y + BOX_H - 1, BOX_W, 1, OVERLAY_GREY);
  const char* title = keys_page_ ? "Options - Keys" : "Options";
  overlay_text(pixels, (320 - 8 * static_cast<int>(std::strlen(title))) / 2, BOX_Y + 8, title, OVERLAY_YELLOW, glyph);
  const int selected = keys_page_ ? key_row_ : item_;
  for (int row = 0; row < row_count(); ++row) {
    char label[40], value[40];
    row_text(row, label, sizeof label, value, sizeof value);
    const int y = FIRST_ROW_Y + row * ROW_STEP;
    if (row == selected) {
      // The chosen row on a bar of its own, with arrows where its value changes.
      overlay_veil(pixels, ROW_X - 8, y - 1, BOX_W - 8, 10, 0xff0000aau);
      overlay_text(pixels, ROW_X - 8, y, ">", OVERLAY_YELLOW, glyph);
    }
    overlay_text(pixels, ROW_X, y, label, OVERLAY_WHITE, glyph);
    // Key names start 40 pixels further left, which gives them room for five more characters
    // before the picture's edge.
    overlay_text(pixels, keys_page_ ? VALUE_X - 40 : VALUE_X, y, value,
                 row == selected ? OVERLAY_YELLOW : OVERLAY_WHITE, glyph);
  }
  const int help_y = BOX_Y + BOX_H - 22;
  if (message_[0] != '\0') {
    // More than 40 characters make x negative, and overlay_text then cuts both ends: 45 characters
    // start at (320 - 360) / 2 = -20.
    overlay_text(pixels, (320 - 8 * static_cast<int>(std::strlen(message_))) / 2, help_y, message_, OVERLAY_YELLOW,
                 glyph);
  } else {
    const char* help = keys_page_ ? "Enter takes a new key, Esc goes back" : "Arrows choose and change, Esc closes";
    overlay_text(pixels, (320 - 8 * static_cast<int>(std::strlen(help))) / 2, help_y, help, OVERLAY_GREY, glyph);
  }
  const char* pad = "Pad  D-pad, A, B back, Y closes";
  overlay_text(pixels, (320 - 8 * static_cast<int>(std::strlen(pad))) / 2, help_y + 10, pad, OVERLAY_GREY, glyph);
}

}  // namespace platform
