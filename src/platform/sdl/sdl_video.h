// The SDL video path: the shown page in a resizable, high-DPI aware window,
// aspect-corrected or square, scaled sharp (nearest neighbour to the largest
// whole multiple, then one smooth pass to the window), presented with vsync.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/config.h"
#include "platform/sdl/notice.h"
#include "platform/sdl/sharp_scaler.h"
#include "platform/window/picture_fit.h"

namespace platform {

class SdlVideo {
 public:
  bool open(const Options& options);
  void close();
  // Shows a 320x200 picture of 0xAARRGGBB pixels; nullptr shows black.
  void present(const uint32_t* pixels);
  // Shows the last picture again (window exposed or resized).
  void refresh();
  void toggle_fullscreen();
  // A notice over the picture for two seconds (Notice).
  void show_notice(const char* text, int64_t shown_ms = Notice::SHOWN_MS);
  // Once a tick: the picture is drawn again when a notice has gone.
  void expire_notice();
  bool fullscreen() const;
  // The scaling rule (whole multiples only) and the pixels' shape, changed
  // from the options screen.
  bool integer_scaling() const { return integer_; }
  bool square_pixels() const { return square_; }
  void set_fit(bool integer, bool square) {
    integer_ = integer;
    square_ = square;
    refresh();
  }
  // The window was moved or resized: remembered unless it is fullscreen.
  void window_changed();
  // The window's last size and position out of fullscreen (for the settings).
  int windowed_w() const { return windowed_w_; }
  int windowed_h() const { return windowed_h_; }
  int windowed_x() const { return windowed_x_; }
  int windowed_y() const { return windowed_y_; }
  uint32_t window_id() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }
  SDL_Window* window() const { return window_; }
  // Width of the picture in window coordinates (mouse motion is scaled by it).
  int picture_width_in_window() const;

 private:
  void draw();
  void set_icon();
  // The notice's size: the game's text at the picture's scale, or smaller
  // where a long one would not fit across.
  int notice_scale(const PictureFit& fit) const {
    int k = fit.h / 200;
    while (k > 1 && (notice_.width() + 8) * k > fit.w) --k;
    return k > 0 ? k : 1;
  }
  Notice notice_;
  SDL_Texture* notice_texture_ = nullptr;

  int windowed_w_ = 0, windowed_h_ = 0;
  int windowed_x_ = WINDOW_NO_POSITION, windowed_y_ = WINDOW_NO_POSITION;
  // The frame's corner asked for at the start, until the frame is known.
  int placed_x_ = WINDOW_NO_POSITION, placed_y_ = WINDOW_NO_POSITION;
  bool square_ = false;
  bool integer_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* picture_ = nullptr;  // 320x200, sampled nearest
  SDL_Texture* sharp_ = nullptr;    // whole-multiple copy, sampled linear
  int sharp_w_ = 0, sharp_h_ = 0;
  bool targets_ = false;
  // Without a graphics processor there is no renderer: SharpScaler writes
  // straight into the window's surface, only the rows that changed.
  void draw_on_surface();
  bool cpu_scaling_ = false;
  SharpScaler scaler_;
  SDL_Surface* surface_ = nullptr;  // the window surface last drawn on
  int surface_w_ = 0, surface_h_ = 0;
  bool surface_full_ = true;  // next draw redraws everything
  uint32_t last_[320 * 200] = {};
};

}  // namespace platform
