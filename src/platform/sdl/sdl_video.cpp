#include "platform/sdl/sdl_video.h"

#include <cstdio>
#include <cstring>

namespace platform {

bool SdlVideo::open(const Options& options) {
  square_ = options.square_pixels;
  integer_ = options.integer_scaling;
  SDL_Rect usable{0, 0, 1280, 960};
  SDL_GetDisplayUsableBounds(0, &usable);
  int w = 0, h = 0;
  window_size_for_scale(options.scale, square_, usable.w, usable.h, &w, &h);
  uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Voidway", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (window_ == nullptr) {
    std::fprintf(stderr, "voidway: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, square_ ? 200 : 240);
  // Vsync without a queue of frames: each picture is presented as soon as it
  // is drawn, at most 18.2 times a second, so it never waits behind another.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    std::fprintf(stderr, "voidway: cannot draw in the window: %s\n", SDL_GetError());
    return false;
  }
  targets_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200);
  if (picture_ == nullptr) {
    std::fprintf(stderr, "voidway: cannot draw in the window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
  if (options.fullscreen) SDL_ShowCursor(SDL_DISABLE);
  for (auto& p : last_) p = 0xff000000u;
  draw();
  return true;
}

void SdlVideo::close() {
  if (sharp_) SDL_DestroyTexture(sharp_);
  if (picture_) SDL_DestroyTexture(picture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  sharp_ = picture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void SdlVideo::present(const uint32_t* pixels) {
  if (pixels == nullptr) {
    for (auto& p : last_) p = 0xff000000u;
  } else {
    std::memcpy(last_, pixels, sizeof last_);
  }
  SDL_UpdateTexture(picture_, nullptr, last_, 320 * sizeof(uint32_t));
  draw();
}

void SdlVideo::refresh() {
  if (renderer_ != nullptr) draw();
}

void SdlVideo::draw() {
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);  // pixels, also on high-DPI screens
  PictureFit fit = fit_picture(out_w, out_h, square_, integer_);
  SDL_Rect dest{fit.x, fit.y, fit.w, fit.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  bool exact = fit.w == 320 * fit.nearest_x && fit.h == 200 * fit.nearest_y;
  if (exact || !targets_) {
    SDL_RenderCopy(renderer_, picture_, nullptr, &dest);
  } else {
    int sw = 320 * fit.nearest_x, sh = 200 * fit.nearest_y;
    if (sharp_ == nullptr || sw != sharp_w_ || sh != sharp_h_) {
      if (sharp_) SDL_DestroyTexture(sharp_);
      sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sw, sh);
      sharp_w_ = sw;
      sharp_h_ = sh;
      if (sharp_) SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
    }
    if (sharp_ != nullptr && SDL_SetRenderTarget(renderer_, sharp_) == 0) {
      SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, sharp_, nullptr, &dest);
    } else {
      SDL_RenderCopy(renderer_, picture_, nullptr, &dest);
    }
  }
  SDL_RenderPresent(renderer_);
}

bool SdlVideo::fullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlVideo::toggle_fullscreen() {
  if (window_ == nullptr) return;
  bool full = !fullscreen();
  SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_ShowCursor(full ? SDL_DISABLE : SDL_ENABLE);
  draw();
}

int SdlVideo::picture_width_in_window() const {
  if (window_ == nullptr || renderer_ == nullptr) return 320;
  int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  PictureFit fit = fit_picture(out_w, out_h, square_, integer_);
  if (out_w <= 0) return 320;
  int w = static_cast<int>(static_cast<long long>(fit.w) * win_w / out_w);
  return w > 0 ? w : 320;
}

}  // namespace platform
