#include "platform/window/picture_fit.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int PIC_W = 320;
constexpr int PIC_H = 200;
constexpr int CORRECTED_H = 240;

// Rows per column multiple for whole-multiple aspect correction: the nearest
// whole number to 1.2 times the column multiple (5 columns : 6 rows is exact).
int corrected_rows(int kx) { return (6 * kx + 2) / 5; }

}  // namespace

PictureFit fit_picture(int out_w, int out_h, bool square_pixels, bool integer_only) {
  out_w = std::max(out_w, 1);
  out_h = std::max(out_h, 1);
  PictureFit f{};
  if (integer_only) {
    int kx = 1, ky = 1;
    if (square_pixels) {
      kx = ky = std::max(1, std::min(out_w / PIC_W, out_h / PIC_H));
    } else {
      for (int k = out_w / PIC_W; k >= 1; --k) {
        if (PIC_H * corrected_rows(k) <= out_h) {
          kx = k;
          ky = corrected_rows(k);
          break;
        }
      }
    }
    f.w = PIC_W * kx;
    f.h = PIC_H * ky;
    f.nearest_x = kx;
    f.nearest_y = ky;
  } else {
    int aspect_h = square_pixels ? PIC_H : CORRECTED_H;
    f.w = out_w;
    f.h = static_cast<int>(static_cast<long long>(out_w) * aspect_h / PIC_W);
    if (f.h > out_h) {
      f.h = out_h;
      f.w = static_cast<int>(static_cast<long long>(out_h) * PIC_W / aspect_h);
    }
    f.w = std::max(f.w, 1);
    f.h = std::max(f.h, 1);
    f.nearest_x = std::max(1, f.w / PIC_W);
    f.nearest_y = std::max(1, f.h / PIC_H);
  }
  f.x = (out_w - f.w) / 2;
  f.y = (out_h - f.h) / 2;
  return f;
}

void window_size_for_scale(int scale, bool square_pixels, int desk_w, int desk_h, int* w, int* h) {
  int aspect_h = square_pixels ? PIC_H : CORRECTED_H;
  if (scale <= 0) {
    // The largest whole multiple that leaves room for the desktop's frame.
    scale = 1;
    while (PIC_W * (scale + 1) <= desk_w * 9 / 10 && aspect_h * (scale + 1) <= desk_h * 9 / 10) ++scale;
  }
  *w = PIC_W * scale;
  *h = aspect_h * scale;
}

}  // namespace platform
