// A short notice of the window over the scaled picture (a screenshot saved,
// the volume, a controller plugged in), never in the game's page, so shots
// and traces stay as they are. It is drawn once in the game's own font into
// a small picture of its own, which the window lays over the picture at the
// size of the game's text, and it goes after two seconds.
#pragma once

#include <cstdint>

namespace platform {

class Notice {
 public:
  static constexpr int MAX_CHARS = 72;
  static constexpr int PAD = 3;
  static constexpr int MAX_W = MAX_CHARS * 8 + 2 * PAD;
  static constexpr int H = 8 + 2 * PAD;
  static constexpr int64_t SHOWN_MS = 2000;

  // `glyph` gives a character's 8 rows (bit 7 leftmost), false for none.
  void show(const char* text, bool (*glyph)(uint8_t ch, uint8_t rows[8]), int64_t now_ms, int64_t shown_ms = SHOWN_MS);
  bool visible(int64_t now_ms) const { return width_ > 0 && now_ms < until_ms_; }
  // True once, when a notice that was shown has gone.
  bool expired(int64_t now_ms);
  int width() const { return width_; }
  // Its pixels as 0xAARRGGBB, MAX_W to a row: white text on a dark veil.
  const uint32_t* pixels() const { return pixels_; }
  // Lays it over 32-bit RGB pixels `k` times its size with its corner at
  // (x, y), clipped to w x h.
  void blend(uint32_t* dst, int pitch, int w, int h, int x, int y, int k) const;

 private:
  uint32_t pixels_[MAX_W * H] = {};
  int width_ = 0;
  int64_t until_ms_ = 0;
  bool pending_clear_ = false;
};

}  // namespace platform
