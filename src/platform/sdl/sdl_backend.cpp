// The window back end. The game and both of its handlers run on the main
// thread: idle() waits for the next tick's absolute deadline (a timer thread
// wakes the event wait exactly then), delivers the key bytes that arrived,
// and runs the tick. One tick per idle() as in the headless build, so a
// recorded key script replays the same session.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/sdl/scancodes.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// One tick is 8192 counts of the 1,193,182 Hz timer input.
Clock::time_point tick_deadline(Clock::time_point start, uint64_t tick) {
  auto ns = (tick * PIT_COUNTS_PER_TICK * 1000000000ULL) / PIT_HZ;
  return start + std::chrono::nanoseconds(ns);
}

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const Options& options) : options_(options) {}

  bool open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "voidway: cannot start SDL: %s\n", SDL_GetError());
      return false;
    }
    int scale = options_.scale > 0 ? options_.scale : 3;
    int h = options_.square_pixels ? 200 * scale : 240 * scale;
    window_ = SDL_CreateWindow("Voidway", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (window_ == nullptr) {
      std::fprintf(stderr, "voidway: cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
      std::fprintf(stderr, "voidway: cannot draw in the window: %s\n", SDL_GetError());
      return false;
    }
    SDL_RenderSetLogicalSize(renderer_, 320, options_.square_pixels ? 200 : 240);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200);
    tick_event_ = SDL_RegisterEvents(1);
    start_ = Clock::now();
    waker_ = std::thread([this] { wake_loop(); });
    return true;
  }

  void idle() override {
    uint64_t due = ticks_run_ + 1;
    // Wait until the next tick's deadline, handling window events meanwhile.
    for (;;) {
      handle_events();
      if (Clock::now() >= tick_deadline(start_, due)) break;
      {
        std::lock_guard<std::mutex> lock(wake_mutex_);
        wake_at_ = due;
      }
      wake_cv_.notify_one();
      SDL_Event event;
      if (SDL_WaitEvent(&event) != 0) handle_event(event);
    }
    poll_quit();
    for (int i = 0; i < pending_count_; ++i) deliver_key(pending_[i]);
    pending_count_ = 0;
    run_tick();
    ++ticks_run_;
    if (video_dirty_) present();
  }

  void speaker_changed(uint16_t, bool) override {}

  void video_changed() override { video_dirty_ = true; }

  void text_mode_changed(bool text) override {
    text_mode_ = text;
    present();
  }

  void shutdown(int) override {
    {
      std::lock_guard<std::mutex> lock(wake_mutex_);
      stop_ = true;
    }
    wake_cv_.notify_one();
    if (waker_.joinable()) waker_.join();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

 private:
  // Pushes one event at each requested tick deadline, so the main thread's
  // event wait returns exactly then and never spins.
  void wake_loop() {
    std::unique_lock<std::mutex> lock(wake_mutex_);
    while (!stop_) {
      uint64_t target = wake_at_;
      if (target == 0) {
        wake_cv_.wait(lock);
        continue;
      }
      auto deadline = tick_deadline(start_, target);
      if (wake_cv_.wait_until(lock, deadline, [&] { return stop_ || wake_at_ != target; })) continue;
      wake_at_ = 0;
      SDL_Event event{};
      event.type = tick_event_;
      SDL_PushEvent(&event);
    }
  }

  void handle_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle_event(event);
  }

  void handle_event(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        request_quit();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        PcScanCode pc = pc_scan_code(event.key.keysym.scancode);
        if (pc.code == 0) break;
        bool release = event.type == SDL_KEYUP;
        if (pc.extended) queue_key(0xe0);
        queue_key(static_cast<uint8_t>(pc.code | (release ? 0x80 : 0)));
        break;
      }
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          present();
        break;
      default:
        break;
    }
  }

  void queue_key(uint8_t byte) {
    if (pending_count_ < static_cast<int>(sizeof pending_)) pending_[pending_count_++] = byte;
  }

  void present() {
    video_dirty_ = false;
    const DisplaySource& source = display_source();
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
      static uint32_t frame[320 * 200];
      if (text_mode_ || source.read_rgba == nullptr) {
        for (auto& p : frame) p = 0xff000000u;
      } else {
        source.read_rgba(frame);
      }
      for (int y = 0; y < 200; ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + y * pitch, frame + y * 320, 320 * sizeof(uint32_t));
      SDL_UnlockTexture(texture_);
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  uint32_t tick_event_ = 0;
  Clock::time_point start_;
  uint64_t ticks_run_ = 0;
  uint8_t pending_[256];
  int pending_count_ = 0;
  bool video_dirty_ = true;
  bool text_mode_ = false;

  std::thread waker_;
  std::mutex wake_mutex_;
  std::condition_variable wake_cv_;
  uint64_t wake_at_ = 0;
  bool stop_ = false;
};

}  // namespace

Backend* make_sdl_backend(const Options& options) {
  auto* backend = new SdlBackend(options);
  if (!backend->open()) {
    delete backend;
    return nullptr;
  }
  return backend;
}

}  // namespace platform
