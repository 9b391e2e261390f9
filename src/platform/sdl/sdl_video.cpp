#include "platform/sdl/sdl_video.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/window_icon.h"

namespace platform {
namespace {

// True when an OpenGL renderer is really a software rasteriser (as on a
// virtual X server): SDL's own software renderer with the CPU scaler costs
// a fraction of it there.
bool emulated_gpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return false;
  const char* name = reinterpret_cast<const char*>(get_string(0x1F01));  // GL_RENDERER
  if (name == nullptr) return false;
  return std::strstr(name, "llvmpipe") != nullptr || std::strstr(name, "softpipe") != nullptr ||
         std::strstr(name, "Software Rasterizer") != nullptr;
}

// A graphics processor the window could use: a kernel rendering device. On
// a machine without one (a virtual machine, a virtual X server) an OpenGL
// renderer would only be a software rasteriser, whose start alone (LLVM,
// a pool of threads, tens of megabytes) costs more than the whole CPU path,
// so it is not even loaded. SDL_RENDER_DRIVER set by the player still rules.
bool gpu_device_present() {
  if (std::getenv("SDL_RENDER_DRIVER") != nullptr) return true;
  const char* video = SDL_GetCurrentVideoDriver();
  if (video == nullptr ||
      (std::strcmp(video, "x11") != 0 && std::strcmp(video, "wayland") != 0 && std::strcmp(video, "kmsdrm") != 0))
    return true;  // other systems: their own drivers decide
  DIR* dri = opendir("/dev/dri");
  if (dri == nullptr) return false;
  bool found = false;
  while (dirent* entry = readdir(dri)) {
    if (std::strncmp(entry->d_name, "renderD", 7) == 0 || std::strncmp(entry->d_name, "card", 4) == 0) {
      std::string path = std::string("/dev/dri/") + entry->d_name;
      if (access(path.c_str(), R_OK | W_OK) == 0) found = true;
    }
  }
  closedir(dri);
  return found;
}

}  // namespace

bool SdlVideo::open(const Options& options) {
  square_ = options.square_pixels;
  integer_ = options.integer_scaling;
  SDL_Rect usable{0, 0, 1280, 960};
  SDL_GetDisplayUsableBounds(0, &usable);
  int w = 0, h = 0;
  window_size_for_scale(options.scale, square_, usable.w, usable.h, &w, &h);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  // The last window of the settings, unless --scale asks for a size; kept
  // on a display that is still there.
  if (options.scale == 0 && options.window_w > 0 && options.window_h > 0) {
    w = std::min(options.window_w, usable.w);
    h = std::min(options.window_h, usable.h);
    if (options.window_x != WINDOW_NO_POSITION && options.window_y != WINDOW_NO_POSITION) {
      for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds;
        SDL_Point corner{options.window_x, options.window_y};
        if (SDL_GetDisplayUsableBounds(d, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
          x = options.window_x;
          y = options.window_y;
        }
      }
    }
  }
  windowed_w_ = w;
  windowed_h_ = h;
  // Started fullscreen, the window keeps the place it had (or none).
  windowed_x_ = x == SDL_WINDOWPOS_CENTERED ? WINDOW_NO_POSITION : x;
  windowed_y_ = y == SDL_WINDOWPOS_CENTERED ? WINDOW_NO_POSITION : y;
  uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Voidway", x, y, w, h, flags);
  if (window_ == nullptr) {
    std::fprintf(stderr, "voidway: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  placed_x_ = windowed_x_;
  placed_y_ = windowed_y_;
  set_icon();
  SDL_SetWindowMinimumSize(window_, 320, square_ ? 200 : 240);
  // Vsync without a queue of frames: each picture is presented as soon as it
  // is drawn, at most 18.2 times a second, so it never waits behind another.
  if (gpu_device_present())
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ != nullptr && emulated_gpu(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (renderer_ == nullptr) {
    // The window's own surface, not one drawn through the emulated GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    cpu_scaling_ = SDL_GetWindowSurface(window_) != nullptr;
  }
  if (cpu_scaling_) {
    if (options.fullscreen) SDL_ShowCursor(SDL_DISABLE);
    for (auto& p : last_) p = 0xff000000u;
    draw();
    return true;
  }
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
  if (notice_texture_) SDL_DestroyTexture(notice_texture_);
  notice_texture_ = nullptr;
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
  if (picture_ != nullptr) SDL_UpdateTexture(picture_, nullptr, last_, 320 * sizeof(uint32_t));
  draw();
}

void SdlVideo::refresh() {
  surface_full_ = true;
  if (renderer_ != nullptr || cpu_scaling_) draw();
}

void SdlVideo::draw_on_surface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (surface != surface_ || surface->w != surface_w_ || surface->h != surface_h_) {
    surface_ = surface;
    surface_w_ = surface->w;
    surface_h_ = surface->h;
    surface_full_ = true;
  }
  bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0x00ff0000u &&
                surface->format->Gmask == 0x0000ff00u && surface->format->Bmask == 0x000000ffu;
  if (!direct) return;  // X servers and desktops give 32-bit RGB; nothing else is drawn
  PictureFit fit = fit_picture(surface->w, surface->h, square_, integer_);
  // Clipped to the surface when the window is smaller than the picture.
  int x0 = fit.x < 0 ? 0 : fit.x, y0 = fit.y < 0 ? 0 : fit.y;
  if (fit.x < 0 || fit.y < 0 || fit.w > surface->w || fit.h > surface->h) {
    fit = fit_picture(surface->w, surface->h, square_, false);
    x0 = fit.x;
    y0 = fit.y;
  }
  // A notice is laid over the whole picture drawn afresh, so its veil never
  // darkens rows the scaler left alone.
  bool notice = notice_.visible(static_cast<int64_t>(SDL_GetTicks64()));
  if (notice) surface_full_ = true;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (surface_full_) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  scaler_.configure(fit.w, fit.h, fit.nearest_x, fit.nearest_y);
  int pitch = surface->pitch / 4;
  uint32_t* origin = static_cast<uint32_t*>(surface->pixels) + static_cast<size_t>(y0) * pitch + x0;
  int first = 0, last = 0;
  scaler_.scale(last_, origin, pitch, !surface_full_, &first, &last);
  if (notice) {
    int k = notice_scale(fit);
    notice_.blend(static_cast<uint32_t*>(surface->pixels), pitch, surface->w, surface->h, x0 + 4 * k, y0 + 4 * k, k);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (surface_full_) {
    SDL_UpdateWindowSurface(window_);
  } else if (last > first) {
    SDL_Rect band{x0, y0 + first, fit.w, last - first};
    SDL_UpdateWindowSurfaceRects(window_, &band, 1);
  }
  surface_full_ = false;
}

void SdlVideo::draw() {
  if (cpu_scaling_) {
    draw_on_surface();
    return;
  }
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
  if (notice_.visible(static_cast<int64_t>(SDL_GetTicks64()))) {
    if (notice_texture_ == nullptr) {
      notice_texture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Notice::MAX_W, Notice::H);
      if (notice_texture_ != nullptr) {
        SDL_SetTextureBlendMode(notice_texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(notice_texture_, SDL_ScaleModeNearest);
      }
    }
    if (notice_texture_ != nullptr) {
      SDL_UpdateTexture(notice_texture_, nullptr, notice_.pixels(), Notice::MAX_W * sizeof(uint32_t));
      int k = notice_scale(fit);
      SDL_Rect from{0, 0, notice_.width(), Notice::H};
      SDL_Rect to{fit.x + 4 * k, fit.y + 4 * k, notice_.width() * k, Notice::H * k};
      SDL_RenderCopy(renderer_, notice_texture_, &from, &to);
    }
  }
  SDL_RenderPresent(renderer_);
}

void SdlVideo::show_notice(const char* text, int64_t shown_ms) {
  notice_.show(text, display_source().glyph, static_cast<int64_t>(SDL_GetTicks64()), shown_ms);
  refresh();
}

void SdlVideo::expire_notice() {
  if (notice_.expired(static_cast<int64_t>(SDL_GetTicks64()))) refresh();
}

bool SdlVideo::fullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The position kept is the frame's corner, where the window manager puts a
// new window: kept as the picture's corner, the window would creep down by
// its title bar at every start. Once the frame is known, a window manager
// that placed the picture's corner there instead is corrected.
void SdlVideo::window_changed() {
  if (window_ == nullptr || fullscreen()) return;
  int top = 0, left = 0, x = 0, y = 0;
  bool framed = SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0 && (top > 0 || left > 0);
  SDL_GetWindowPosition(window_, &x, &y);
  if (framed && placed_x_ != WINDOW_NO_POSITION) {
    int want_x = placed_x_ + left, want_y = placed_y_ + top;
    placed_x_ = placed_y_ = WINDOW_NO_POSITION;
    if (x != want_x || y != want_y) {
      SDL_SetWindowPosition(window_, want_x, want_y);
      x = want_x;
      y = want_y;
    }
  }
  SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
  windowed_x_ = x - left;
  windowed_y_ = y - top;
}

void SdlVideo::set_icon() {
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(WINDOW_ICON_RGBA), WINDOW_ICON_SIZE, WINDOW_ICON_SIZE,
                                         32, WINDOW_ICON_SIZE * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlVideo::toggle_fullscreen() {
  if (window_ == nullptr) return;
  bool full = !fullscreen();
  if (full) window_changed();
  SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_ShowCursor(full ? SDL_DISABLE : SDL_ENABLE);
  surface_full_ = true;
  draw();
}

int SdlVideo::picture_width_in_window() const {
  if (window_ == nullptr) return 320;
  int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  if (renderer_ != nullptr) {
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  } else {
    out_w = win_w;
    out_h = win_h;
  }
  PictureFit fit = fit_picture(out_w, out_h, square_, integer_);
  if (out_w <= 0) return 320;
  int w = static_cast<int>(static_cast<long long>(fit.w) * win_w / out_w);
  return w > 0 ? w : 320;
}

}  // namespace platform
