// The window back end. The game and both of its handlers run on the main
// thread, serialised like the interrupts they were: idle() presents a changed
// picture, blocks until the next tick's absolute deadline on the steady
// clock, takes the window events, delivers the key bytes that arrived and
// runs exactly one tick. Waking the same thread that runs the tick saves a
// second thread's wake-up and its scheduling delay on every tick.
//
// One tick per idle(), as in the headless build: the same key bytes at the
// same ticks make the same game, so a --record file replays it.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/png.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/x11_watch.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/user_dirs.h"
#include "platform/window.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Tick n begins n * 8192 counts of the 1,193,182 Hz timer input after tick 0:
// whole counts, no rounded milliseconds, so the deadlines never drift.
int64_t tick_offset_ns(uint64_t tick) {
  return static_cast<int64_t>((tick * PIT_COUNTS_PER_TICK * 1000000000ULL) / PIT_HZ);
}

// Further behind than this (a suspended machine, a debugger), the clock is
// moved on instead of racing through the missed ticks.
constexpr int64_t MAX_BEHIND_NS = 250'000'000;

// One frame of the game's own pacing: 4 wait counts of 2 ticks.
constexpr double FRAME_MS = 8.0 * PIT_COUNTS_PER_TICK * 1000.0 / PIT_HZ;
constexpr int MAX_FRAMES = 1 << 16;

constexpr const char* NO_DISPLAY_HINT = "use --headless for a run without one";

// Set (on the main thread) when the X server has gone away: from then on
// nothing is drawn or read from it, and the game quits through its own
// orderly path at the next idle().
bool g_display_lost = false;

void on_display_lost() {
  g_display_lost = true;
  request_quit();
}

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const Options& options) : options_(options) {}

  // 0 when the window is open, else the exit code (1: no display).
  int open() {
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "voidway: cannot open a window: %s (%s)\n", SDL_GetError(), NO_DISPLAY_HINT);
      return 1;
    }
    // Without a display SDL falls back to drivers that show nothing; a game
    // that runs unseen for ever is no use unless the user asked for one.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
      std::fprintf(stderr, "voidway: cannot open a window: no display (%s)\n", NO_DISPLAY_HINT);
      return 1;
    }
    if (!video_.open(options_)) return 2;
    watch_x_server(video_.window(), on_display_lost);
    input_.open();
    input_.set_picture_width(video_.picture_width_in_window());
    if (options_.record_path != nullptr) {
      record_ = open_file(options_.record_path, "w");
      if (record_ == nullptr) {
        std::fprintf(stderr, "voidway: --record %s: cannot create\n", options_.record_path);
        return 2;
      }
      std::fputs("# voidway keys: TICK BYTE...\n", record_);
    }
    start_ns_.store(now_ns());
    if (!options_.mute && options_.volume > 0 && !audio_.open(options_.volume, &start_ns_))
      std::fprintf(stderr, "voidway: no sound device (%s): the game plays silently\n", SDL_GetError());
    return 0;
  }

  void idle() override {
    if (video_dirty_ && !g_display_lost) present();
    uint64_t due = ticks_run_ + 1;
    int64_t behind = now_ns() - deadline_ns(due);
    if (behind > MAX_BEHIND_NS) start_ns_.fetch_add(behind);
    // Block until this tick's absolute deadline. Key bytes are handed to the
    // game at tick boundaries anyway, so the window events are taken once the
    // tick is due, without an X round trip per tick.
    {
      std::unique_lock<std::mutex> lock(clock_mutex_);
      while (!stop_ && now_ns() < deadline_ns(due))
        clock_cv_.wait_until(lock, Clock::time_point(std::chrono::nanoseconds(deadline_ns(due))));
    }
    handle_events();
    poll_quit();
    // One key event per tick (with its prefix), as the keyboard's interrupts
    // came one by one: a tap whose press and release fall into the same tick
    // is still seen pressed by the game's polls. Typed characters of name
    // entry go together. Taken out first: a key handler may wait and come
    // back into idle().
    uint8_t bytes[512];
    int n = input_.take(bytes, sizeof bytes, !console_keyboard());
    if (n > 0) {
      if (record_ != nullptr) record_keys(bytes, n);
      for (int i = 0; i < n; ++i) deliver_key(bytes[i]);
    }
    ++ticks_run_;
    run_tick();
  }

  void speaker_changed(uint16_t divisor, bool gate) override {
    audio_.speaker_changed(uint64_t(tick_count()) * PIT_COUNTS_PER_TICK, divisor, gate);
  }

  void video_changed() override { video_dirty_ = true; }

  void text_mode_changed(bool text) override {
    text_mode_ = text;
    if (!g_display_lost) present();
  }

  void console_keyboard_changed(bool console) override { input_.set_console(console); }

  int joystick_axis(int axis) override { return input_.joystick_axis(axis); }
  int joystick_buttons() override { return input_.joystick_buttons(); }
  void mouse_reset() override { input_.mouse_reset(); }
  void mouse_get(int* x, int* y, int* buttons) override { input_.mouse_get(x, y, buttons); }
  void mouse_set(int x, int y) override { input_.mouse_set(x, y); }
  void mouse_select(bool selected) override { input_.mouse_select(selected); }

  void shutdown(int) override {
    {
      std::lock_guard<std::mutex> lock(clock_mutex_);
      stop_ = true;
    }
    if (options_.stats) print_stats();
    save_settings();
    if (record_ != nullptr) std::fclose(record_);
    record_ = nullptr;
    audio_.close();
    if (g_display_lost) return;
    input_.close();
    video_.close();
    SDL_Quit();
  }

 private:
  int64_t deadline_ns(uint64_t tick) const { return start_ns_.load() + tick_offset_ns(tick); }

  void handle_events() {
    if (g_display_lost) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle_event(event);
  }

  void handle_event(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: request_quit(); break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            input_.set_picture_width(video_.picture_width_in_window());
            video_.refresh();
            video_.window_changed();
            break;
          case SDL_WINDOWEVENT_MOVED: video_.window_changed(); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: input_.set_focus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: input_.set_focus(false); break;
          default: break;
        }
        break;
      case SDL_AUDIODEVICEREMOVED:
        if (event.adevice.iscapture == 0) audio_.device_removed(event.adevice.which);
        break;
      default:
        switch (input_.handle(event)) {
          case SdlInput::Action::toggle_fullscreen:
            video_.toggle_fullscreen();
            input_.set_picture_width(video_.picture_width_in_window());
            break;
          case SdlInput::Action::screenshot: screenshot(); break;
          case SdlInput::Action::none: break;
        }
        break;
    }
  }

  void present() {
    video_dirty_ = false;
    const DisplaySource& source = display_source();
    if (text_mode_ || source.read_rgba == nullptr) {
      video_.present(nullptr);
    } else {
      source.read_rgba(frame_);
      video_.present(frame_);
      if (first_frame_age_ms_ < 0) {
        first_frame_age_ms_ = process_age_ms();
        first_frame_in_main_ms_ = static_cast<double>(now_ns() - main_start_ns_) / 1e6;
        first_frame_wall_s_ = wall_clock_s();
      }
    }
    if (options_.stats && frame_count_ < MAX_FRAMES) frame_ns_[frame_count_++] = now_ns();
  }

  // F12: the shown picture as --shot writes it, into the data folder under
  // the time it was taken.
  void screenshot() {
    const DisplaySource& source = display_source();
    if (source.read_indexed == nullptr || source.palette_rgb == nullptr) return;
    std::string dir = user_data_dir();
    if (dir.empty()) dir = ".";
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local = local_time(now);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string path = dir + "/voidway-" + stamp + ".png";
    for (int n = 2; path_exists(path.c_str()); ++n) path = dir + "/voidway-" + stamp + "-" + std::to_string(n) + ".png";
    static uint8_t pixels[320 * 200];
    uint32_t palette[16];
    if (text_mode_)
      std::memset(pixels, 0, sizeof pixels);
    else
      source.read_indexed(pixels);
    for (int i = 0; i < 16; ++i) palette[i] = source.palette_rgb(i);
    if (file_make_folder(path.c_str()) == 0 && write_indexed_png(path.c_str(), pixels, 320, 200, palette, 16))
      std::fprintf(stderr, "voidway: screenshot %s\n", path.c_str());
    else
      std::fprintf(stderr, "voidway: cannot write the screenshot %s: %s\n", path.c_str(), std::strerror(errno));
  }

  void save_settings() {
    if (options_.settings_path == nullptr || video_.window() == nullptr) return;
    int result = save_window_state(options_.settings_path, video_.windowed_w(), video_.windowed_h(),
                                   video_.windowed_x(), video_.windowed_y(), video_.fullscreen());
    // A damaged file was told about at the start and is left as it is.
    if (result != 0 && result != EINVAL)
      std::fprintf(stderr, "voidway: cannot save %s: %s\n", options_.settings_path, std::strerror(result));
  }

  void record_keys(const uint8_t* bytes, int n) {
    std::fprintf(record_, "%u", tick_count());
    for (int i = 0; i < n; ++i) std::fprintf(record_, " %02x", bytes[i]);
    std::fputc('\n', record_);
  }

  void print_stats() {
    if (first_frame_age_ms_ >= 0)
      std::fprintf(stderr,
                   "voidway stats: start-up: first frame shown %.0f ms after exec (%.1f ms after main), "
                   "at %.6f s of the real-time clock\n",
                   first_frame_age_ms_, first_frame_in_main_ms_, first_frame_wall_s_);
    double cpu = 0, peak_mb = 0;
    process_usage(&cpu, &peak_mb);
    double wall = static_cast<double>(now_ns() - start_ns_.load()) / 1e9;
    std::fprintf(stderr, "voidway stats: %u ticks in %.1f s, CPU %.2f s (%.2f%% of one core), peak resident %.1f MB\n",
                 tick_count(), wall, cpu, wall > 0 ? 100.0 * cpu / wall : 0.0, peak_mb);
    // Frame intervals: the last 1000 presents that were 1..2 frames apart
    // (the game draws at its own pace; pauses between screens are not frames).
    static double deviation[MAX_FRAMES];
    int n = 0;
    double sum = 0.0;
    for (int i = frame_count_ - 1; i > 0 && n < 1000; --i) {
      double ms = static_cast<double>(frame_ns_[i] - frame_ns_[i - 1]) / 1e6;
      if (ms < 0.5 * FRAME_MS || ms > 1.5 * FRAME_MS) continue;
      sum += ms;
      deviation[n++] = std::fabs(ms - FRAME_MS);
    }
    if (n > 0) {
      std::sort(deviation, deviation + n);
      double p99 = deviation[std::min(n - 1, static_cast<int>(std::ceil(0.99 * n)) - 1)];
      std::fprintf(stderr,
                   "voidway stats: %d frame intervals: mean %.3f ms (target %.3f), deviation p50 %.3f ms, p99 %.3f "
                   "ms, max %.3f ms\n",
                   n, sum / n, FRAME_MS, deviation[n / 2], p99, deviation[n - 1]);
    } else {
      std::fprintf(stderr, "voidway stats: no paced frames shown (%d presents)\n", frame_count_);
    }
    if (audio_.active())
      std::fprintf(stderr, "voidway stats: audio latency %.1f ms\n", audio_.latency_ms());
    else
      std::fprintf(stderr, "voidway stats: no audio\n");
  }

  Options options_;
  SdlVideo video_;
  SdlAudio audio_;
  SdlInput input_;
  std::FILE* record_ = nullptr;
  std::atomic<int64_t> start_ns_{0};
  uint64_t ticks_run_ = 0;
  bool video_dirty_ = true;
  bool text_mode_ = false;
  uint32_t frame_[320 * 200] = {};
  int64_t frame_ns_[MAX_FRAMES] = {};
  int frame_count_ = 0;
  int64_t main_start_ns_ = now_ns();
  double first_frame_age_ms_ = -1, first_frame_in_main_ms_ = 0, first_frame_wall_s_ = 0;

  // The tick wait: a timed wait on the steady clock's absolute deadline.
  std::mutex clock_mutex_;
  std::condition_variable clock_cv_;
  bool stop_ = false;
};

}  // namespace

Backend* make_window_backend(const Options& options, int* exit_code) {
  auto* backend = new SdlBackend(options);
  *exit_code = backend->open();
  if (*exit_code != 0) {
    backend->shutdown(*exit_code);
    delete backend;
    return nullptr;
  }
  return backend;
}

}  // namespace platform
