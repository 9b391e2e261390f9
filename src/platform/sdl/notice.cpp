/*
 * Draws a text once into a small picture, white on veil, then lays it over the window's pixels,
 * scaled and clipped, until a deadline on the caller's clock.
 */
#include "platform/sdl/notice.h"

#include <cstring>

namespace platform {
namespace {

constexpr uint32_t TEXT = 0xffffffffu;
constexpr uint32_t VEIL = 0xc0000000u;  // three quarters dark

}  // namespace

void Notice::show(const char* text, bool (*glyph)(uint8_t ch, uint8_t rows[8]), int64_t now_ms, int64_t shown_ms) {
  int n = static_cast<int>(std::strlen(text));
  if (n > MAX_CHARS) n = MAX_CHARS;
  width_ = n * 8 + 2 * PAD;
  for (auto& p : pixels_) p = VEIL;
  for (int i = 0; i < n; ++i) {
    uint8_t rows[8] = {};
    // A character without a glyph stays blank but still takes its 8 columns.
    if (glyph == nullptr || !glyph(static_cast<uint8_t>(text[i]), rows)) continue;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if (rows[r] & (0x80 >> c)) pixels_[(PAD + r) * MAX_W + PAD + 8 * i + c] = TEXT;
  }
  until_ms_ = now_ms + shown_ms;
  pending_clear_ = true;
}

// A new show() before the deadline replaces it, so the earlier notice never reports its end.
bool Notice::expired(int64_t now_ms) {
  if (!pending_clear_ || now_ms < until_ms_) return false;
  pending_clear_ = false;
  return true;
}

void Notice::blend(uint32_t* dst, int pitch, int w, int h, int x, int y, int k) const {
  for (int py = 0; py < H * k; ++py) {
    int ty = y + py;
    if (ty < 0 || ty >= h) continue;
    const uint32_t* src = pixels_ + (py / k) * MAX_W;
    // The pitch counts pixels, not bytes.
    uint32_t* row = dst + static_cast<long>(ty) * pitch;
    for (int px = 0; px < width_ * k; ++px) {
      int tx = x + px;
      if (tx < 0 || tx >= w) continue;
      uint32_t s = src[px / k];
      // The mask drops bits shifted in from the neighbouring channel; 0x80 becomes 0x20.
      row[tx] = s == TEXT ? 0xffffffu : (row[tx] >> 2) & 0x3f3f3fu;
    }
  }
}

}  // namespace platform
