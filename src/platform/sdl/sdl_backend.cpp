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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <thread>

#include "base/terminal_text.h"
#include "platform/config.h"
#include "platform/png_file.h"
#include "platform/replay/replay_list.h"
#include "platform/replay/replay_session.h"
#include "platform/replay/replay_store.h"
#include "platform/replay/watch_line.h"
#include "platform/replay/watch_speed.h"
#include "platform/sdl/pad_script.h"
#include "platform/sdl/scancodes.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/x11_watch.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/window/ghost_overlay.h"
#include "platform/window/key_bindings.h"
#include "platform/window/options_screen.h"
#include "platform/window/overlay_text.h"
#include "platform/window/pad_keys.h"
#include "platform/window/replay_list_screen.h"
#include "platform/window/settings.h"
#include "platform/window/vision_palette.h"
#include "platform/window/window_clock.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// The tick wait: the thread sleeps to the absolute deadline on the steady
// clock (early wake-ups sleep again), so no time is lost or gained per tick.
void sleep_until_ns(int64_t deadline) {
  while (now_ns() < deadline) std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(deadline)));
}

// One frame of the game's own pacing: 4 wait counts of 2 ticks.
constexpr double FRAME_MS = 8.0 * PIT_COUNTS_PER_TICK * 1000.0 / PIT_HZ;
constexpr int MAX_FRAMES = 1 << 16;

constexpr const char* DESKTOP_ID = "org.voidway.Voidway";

constexpr const char* NO_DISPLAY_HINT = "use --headless for a run without one";
// A notice that a result was lost stays long enough to be read.
constexpr int64_t RESULT_NOTICE_MS = 10000;

// Set (on the main thread) when the X server has gone away: from then on
// nothing is drawn or read from it, and the game quits through its own
// orderly path at the next idle().
bool g_display_lost = false;

void on_display_lost() {
  g_display_lost = true;
  request_quit();
}

// The keys that move through a screen over the picture (the options, the
// list of kept replays).
enum class ScreenKey { other, up, down, left, right, page_up, page_down, select, back };
ScreenKey screen_key(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_KP_8: return ScreenKey::up;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_KP_2: return ScreenKey::down;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_KP_4: return ScreenKey::left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_KP_6: return ScreenKey::right;
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_KP_9: return ScreenKey::page_up;
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_KP_3: return ScreenKey::page_down;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: return ScreenKey::select;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_BACKSPACE: return ScreenKey::back;
    default: return ScreenKey::other;
  }
}

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const Options& options) : options_(options) {}

  // 0 when the window is open, else the exit code (1: no display).
  int open() {
    // The window's class (X) and app id (Wayland) are the desktop entry's
    // name, which the desktop matches the window to (StartupWMClass).
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", DESKTOP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", DESKTOP_ID, 0);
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
    if (options_.pad_script_path != nullptr) {
      std::string why;
      if (!pad_script_.load(options_.pad_script_path, &why)) {
        tell_terminal(stderr, "voidway: --pad-script %s: %s\n", options_.pad_script_path, why.c_str());
        return 2;
      }
    }
    if (!video_.open(options_)) return 2;
    watch_x_server(video_.window(), on_display_lost);
    input_.open();
    input_.set_tap_hold(options_.exact_keys ? 0 : TAP_HOLD_TICKS);
    input_.set_key_mappings(options_.key_mappings, options_.key_mapping_count,
                            options_.settings_path != nullptr ? options_.settings_path : "settings.conf");
    input_.set_pad_swap(options_.pad_swap);
    // The mappings the window took, as the options screen shows and edits them.
    for (int i = 0; i < options_.key_mapping_count; ++i)
      if (find_key_command(options_.key_mappings[i].command) != nullptr)
        key_mappings_[key_mapping_count_++] = options_.key_mappings[i];
    input_.set_picture_width(video_.picture_width_in_window());
    input_.set_mouse_sensitivity(options_.mouse_sensitivity);
    if (options_.record_path != nullptr) {
      record_ = open_file(options_.record_path, "w");
      if (record_ == nullptr) {
        std::fprintf(stderr, "voidway: --record %s: cannot create: %s\n", terminal_text(options_.record_path).c_str(),
                     std::strerror(errno));
        return 2;
      }
      // A recording that cannot be written (a full disk, /dev/full) is told
      // before the window opens rather than found empty afterwards.
      if (std::fputs("# voidway keys: TICK BYTE...\n", record_) < 0 || std::fflush(record_) != 0) {
        std::fprintf(stderr, "voidway: --record %s: cannot write: %s\n", terminal_text(options_.record_path).c_str(),
                     std::strerror(errno));
        std::fclose(record_);
        record_ = nullptr;
        return 2;
      }
    }
    start_ns_.store(now_ns());
    watching_ = session_replay() != nullptr;
    options_at_start_ = current_options();
    // Opened at volume 0 as well: F10 may raise it.
    if (!options_.mute && !audio_.open(options_.volume, &start_ns_))
      std::fprintf(stderr, "voidway: no sound device (%s): the game plays silently\n", SDL_GetError());
    return 0;
  }

  void idle() override {
    if (watching_) {
      watch_idle();
      return;
    }
    if (video_dirty_ && !g_display_lost) present();
    uint64_t due = ticks_run_ + 1;
    int64_t behind = now_ns() - deadline_ns(due);
    if (behind > MAX_BEHIND_NS) start_ns_.fetch_add(behind);
    // Block until this tick's absolute deadline. Key bytes are handed to the
    // game at tick boundaries anyway, so the window events are taken once the
    // tick is due, without an X round trip per tick.
    sleep_until_ns(deadline_ns(due));
    if (options_.pad_script_path != nullptr) {
      pad_script_.step((now_ns() - main_start_ns_) / 1000000);
      // The virtual controller's changes arrive as events.
      handle_events();
    }
    handle_events();
    poll_quit();
    options_pad();
    list_pad();
    if (!options_screen_.is_open() && !list_.is_open()) input_.update_pad(scene_);
    choose_device_again();
    if (!g_display_lost) video_.expire_notice();
    if (ghost_shown_.line_expired(tick_count())) video_dirty_ = true;
    // One key event per tick (with its prefix), as the keyboard's interrupts
    // came one by one, and a tap held until the game has polled it. Typed
    // characters of name entry go together. Taken out first: a key handler
    // may wait and come back into idle(). The recording is of the bytes as
    // the game gets them, so it replays headless.
    uint8_t bytes[512];
    int n = input_.take(tick_count(), bytes, sizeof bytes, console_keyboard());
    if (n > 0) {
      if (record_ != nullptr) record_keys(bytes, n);
      for (int i = 0; i < n; ++i) deliver_key(bytes[i]);
    }
    ++ticks_run_;
    run_tick();
  }

  void speaker_changed(uint16_t divisor, bool gate) override {
    // A replay watched faster or slower than the game is silent.
    if (watching_ && !watch_sound()) return;
    // With the music off a tune plays in silence; the effects still sound.
    if (tune_playing_ && !music_) gate = false;
    audio_.speaker_changed(audio_time(), divisor, gate);
  }

  void tune_playing(bool playing) override {
    tune_playing_ = playing;
    speaker_changed(speaker_divisor(), speaker_gate());
  }

  void scene_changed(Scene scene) override {
    // The pause notice comes and goes with the pause.
    if ((scene == Scene::paused) != (scene_ == Scene::paused)) video_dirty_ = true;
    scene_ = scene;
  }
  // A replay's game choosing a device is not the player's choice.
  void device_chosen(Device device) override {
    if (!watching_) device_ = static_cast<int>(device);
  }

  void video_changed() override { video_dirty_ = true; }

  // The ghost of the player's best run; a watched tour races it too.
  bool ghost_wanted() override { return ghost_on_; }
  void ghost_changed(const GhostOverlay& overlay) override {
    if (ghost_shown_.take(overlay, tick_count())) video_dirty_ = true;
  }
  // Turned off, it goes at once; turned on, it comes at the next road.
  void set_ghost(bool on) {
    ghost_on_ = on;
    if (!on && ghost_shown_.clear(tick_count())) video_dirty_ = true;
  }

  void text_mode_changed(bool text) override {
    text_mode_ = text;
    if (!g_display_lost) present();
  }

  // A replay's name entry takes its characters from the replay: the viewer's
  // typing goes nowhere.
  void console_keyboard_changed(bool console) override {
    if (!watching_) input_.set_console(console);
  }

  int joystick_axis(int axis) override { return input_.joystick_axis(axis); }
  int joystick_buttons() override { return input_.joystick_buttons(); }
  void mouse_reset() override { input_.mouse_reset(); }
  void mouse_get(int* x, int* y, int* buttons) override { input_.mouse_get(x, y, buttons); }
  void mouse_set(int x, int y) override { input_.mouse_set(x, y); }
  void mouse_select(bool selected) override { input_.mouse_select(selected); }

  // Every finished tour, into the replays folder; a failure is told and the
  // game goes on.
  // Told on standard error by the hall already; here where the player looks,
  // long enough to be read.
  void result_unsaved(const char* text) override { video_.show_notice(text, RESULT_NOTICE_MS); }

  void keep_replay(const std::string& text, const ReplaySummary& summary) override {
    if (options_.replays_dir == nullptr) return;
    std::string path = keep_replay_now(options_, text, summary);
    if (!path.empty()) std::fprintf(stderr, "voidway: replay %s\n", terminal_text(path).c_str());
  }

  void shutdown(int) override {
    if (options_.stats) print_stats();
    pad_script_.close();
    save_settings();
    if (record_ != nullptr && std::fclose(record_) != 0) output_failed("--record", options_.record_path, errno);
    record_ = nullptr;
    audio_.close();
    if (g_display_lost) return;
    input_.close();
    video_.close();
    SDL_Quit();
  }

 private:
  int64_t deadline_ns(uint64_t tick) const { return start_ns_.load() + tick_offset_ns(tick); }
  // The sound's time: the ticks run, which the clock the sound follows
  // counts from start_ns_ (the game's own tick count goes back when a
  // replay is played again from its start, or when the game starts afresh).
  uint64_t audio_time() const { return ticks_run_ * PIT_COUNTS_PER_TICK; }

  void handle_events() {
    if (g_display_lost) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle_event(event);
  }

  void handle_event(const SDL_Event& event) {
    if (watching_ && watch_key(event)) return;
    if (!watching_ && (options_event(event) || list_event(event))) return;
    switch (event.type) {
      case SDL_QUIT:
        if (watching_)
          watch_quit_ = true;
        else
          request_quit();
        break;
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
          case SDL_WINDOWEVENT_FOCUS_LOST:
            input_.set_focus(false);
            // A run waits for the player to come back, paused as P pauses it.
            if (scene_ == Scene::run && options_.focus_pause) {
              input_.tap(0x19);
              notice("Paused - the window lost focus");
            }
            break;
          default: break;
        }
        break;
      case SDL_AUDIODEVICEREMOVED:
        if (event.adevice.iscapture == 0) audio_.device_removed(event.adevice.which);
        break;
      default:
        switch (SdlInput::Action action = input_.handle(event); action) {
          case SdlInput::Action::toggle_fullscreen:
            video_.toggle_fullscreen();
            input_.set_picture_width(video_.picture_width_in_window());
            break;
          case SdlInput::Action::screenshot: screenshot(); break;
          case SdlInput::Action::music:
            music_ = !music_;
            speaker_changed(speaker_divisor(), speaker_gate());
            notice(music_ ? "Music on" : "Music off");
            break;
          case SdlInput::Action::ghost:
            ghost_on_ = !ghost_on_;
            set_ghost(ghost_on_);
            notice(ghost_on_ ? "Ghost of your best on - from the next road" : "Ghost of your best off");
            break;
          case SdlInput::Action::volume_down:
          case SdlInput::Action::volume_up: {
            int step = action == SdlInput::Action::volume_up ? 10 : -10;
            volume_ = std::clamp((volume_ + step) / 10 * 10, 0, 100);
            audio_.set_volume(volume_);
            char text[32];
            std::snprintf(text, sizeof text, "Volume %d of 100", volume_);
            notice(text);
            break;
          }
          case SdlInput::Action::pad_added: {
            // A controller is the joystick at once, chosen (and calibrated)
            // where the game takes J.
            pending_device_ = DEVICE_JOYSTICK;
            char text[96];
            std::snprintf(text, sizeof text, "Controller connected - %s", input_.pad_name());
            notice(text);
            break;
          }
          case SdlInput::Action::pad_removed:
            // A run without its controller waits for the player, as it
            // does for a window that lost the focus.
            if (scene_ == Scene::run && options_.focus_pause) {
              input_.tap(0x19);
              notice("Paused - the controller was removed");
            } else {
              notice("Controller removed");
            }
            break;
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
      shown_picture(palette_, frame_, indexed_);
      ghost_shown_.draw(frame_, tick_count(), watching_);
      if (scene_ == Scene::paused && !watching_ && !options_screen_.is_open() && !list_.is_open())
        draw_pause_notice(frame_, source.glyph);
      options_screen_.draw(frame_, source.glyph);
      list_.draw(frame_, source.glyph);
      if (watching_) {
        // the speed, then the tour's time and road
        char place[24];
        watch_place_text(*session_replay(), tick_count(), place, sizeof place);
        std::snprintf(watch_line_, sizeof watch_line_, "%s %s", watch_text(), place);
        draw_watch_line(frame_, watch_line_);
      }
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
    if (dir.empty()) dir.push_back('.');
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
    if (file_make_folder(path.c_str()) == 0 && write_indexed_png(path.c_str(), pixels, 320, 200, palette, 16)) {
      tell_terminal(stderr, "voidway: screenshot %s\n", path.c_str());
      std::string text = "Screenshot " + path.substr(path.rfind('/') + 1);
      video_.show_notice(text.c_str());
    } else {
      video_.show_notice("No screenshot - cannot write it");
      tell_terminal(stderr, "voidway: cannot write the screenshot %s: %s\n", path.c_str(), std::strerror(errno));
    }
  }

  // The device chosen at start comes back where the game takes J, K and M:
  // the title, the menu and the runs.
  void choose_device_again() {
    if (pending_device_ == DEVICE_KEYBOARD || console_keyboard()) return;
    if (scene_ != Scene::title && scene_ != Scene::menu && scene_ != Scene::run && scene_ != Scene::demo) return;
    if (pending_device_ == DEVICE_JOYSTICK && input_.pad_present()) input_.tap(0x24);
    if (pending_device_ == DEVICE_MOUSE) input_.tap(0x32);
    pending_device_ = DEVICE_KEYBOARD;
  }

  void notice(const char* text) {
    std::fprintf(stderr, "voidway: %s\n", text);
    video_.show_notice(text);
  }

  struct Choices {
    WindowState window;
    int device, volume, music, ghost;  // -1: unchanged
    // What the options screen changed (nullptr: it never opened), against
    // the values at the start.
    const OptionValues* chosen;
    const OptionValues* at_start;
    const KeyMapping* mappings;
    int mapping_count;
  };
  static void put_choices(WindowSettings* s, const void* context) {
    const auto& c = *static_cast<const Choices*>(context);
    put_window_state(s, &c.window);
    s->device = c.device;
    // Only what the keys changed: a --volume of one session is not kept.
    if (c.volume >= 0) s->volume = c.volume;
    if (c.music >= 0) s->music = c.music != 0;
    if (c.ghost >= 0) s->ghost = c.ghost != 0;
    if (c.chosen == nullptr) return;
    const OptionValues &now = *c.chosen, &was = *c.at_start;
    if (now.palette != was.palette) s->palette = now.palette;
    if (now.mouse_sensitivity != was.mouse_sensitivity) s->mouse_sensitivity = now.mouse_sensitivity;
    if (now.focus_pause != was.focus_pause) s->focus_pause = now.focus_pause;
    if (now.integer_scaling != was.integer_scaling) s->integer_scaling = now.integer_scaling;
    if (now.square_pixels != was.square_pixels) s->square_pixels = now.square_pixels;
    if (now.exact_keys != was.exact_keys) s->exact_keys = now.exact_keys;
    if (now.pad_swap != was.pad_swap) s->pad_swap = now.pad_swap;
    bool keys_changed = false;
    for (int i = 0; i < OptionValues::MAX_COMMANDS; ++i)
      keys_changed = keys_changed || std::strcmp(now.keys[i], was.keys[i]) != 0;
    if (!keys_changed) return;
    // The commands' keys as the window has them; lines of commands this
    // version does not know stay.
    int n = 0;
    KeyMapping kept[MAX_KEY_MAPPINGS];
    for (int i = 0; i < s->key_mapping_count; ++i)
      if (find_key_command(s->key_mappings[i].command) == nullptr && n < MAX_KEY_MAPPINGS)
        kept[n++] = s->key_mappings[i];
    for (int i = 0; i < c.mapping_count && n < MAX_KEY_MAPPINGS; ++i) kept[n++] = c.mappings[i];
    for (int i = 0; i < n; ++i) s->key_mappings[i] = kept[i];
    s->key_mapping_count = n;
  }

  void save_settings() {
    if (options_.settings_path == nullptr || video_.window() == nullptr) return;
    Choices choices{
        {video_.windowed_w(), video_.windowed_h(), video_.windowed_x(), video_.windowed_y(), video_.fullscreen()},
        device_,
        volume_ != options_.volume ? volume_ : -1,
        music_ != options_.music ? int(music_) : -1,
        ghost_on_ != options_.ghost ? int(ghost_on_) : -1,
        options_opened_ ? &options_screen_.values() : nullptr,
        &options_at_start_,
        key_mappings_,
        key_mapping_count_};
    std::string why;
    int result = save_settings_change(options_.settings_path, put_choices, &choices, &why);
    if (result == SETTINGS_DAMAGED)
      std::fprintf(stderr, "voidway: %s: %s; the file is left as it is\n",
                   terminal_text(options_.settings_path).c_str(), terminal_text(why).c_str());
    else if (result != 0)
      std::fprintf(stderr, "voidway: cannot save %s: %s\n", terminal_text(options_.settings_path).c_str(), why.c_str());
  }

  // ---- the options screen -------------------------------------------------
  // F1 or the pad's Y opens it over the picture; a run pauses as it does for
  // a lost focus. While it is open the keys, the pad and the mouse are its
  // own; a key's release goes to the game when the game had its press.
  OptionValues current_options() const {
    OptionValues v;
    v.volume = volume_;
    v.music = music_;
    v.palette = palette_;
    v.mouse_sensitivity = input_.mouse_sensitivity();
    v.focus_pause = options_.focus_pause;
    v.integer_scaling = video_.integer_scaling();
    v.square_pixels = video_.square_pixels();
    v.fullscreen = video_.fullscreen();
    v.exact_keys = exact_keys_;
    v.pad_swap = pad_swap_;
    v.ghost = ghost_on_;
    const auto commands = key_commands();
    for (size_t i = 0; i < commands.size() && i < OptionValues::MAX_COMMANDS; ++i) {
      const char* key = commands[i].default_key;
      for (int m = 0; m < key_mapping_count_; ++m)
        if (std::strcmp(key_mappings_[m].command, commands[i].name) == 0) key = key_mappings_[m].key;
      std::snprintf(v.keys[i], sizeof v.keys[i], "%s", key);
    }
    return v;
  }

  void open_options() {
    if (scene_ == Scene::run) input_.tap(0x19);
    options_screen_.open(current_options());
    options_opened_ = true;
    input_.withhold(true);
    video_dirty_ = true;
  }

  void close_options() {
    options_screen_.close();
    input_.withhold(false);
    video_dirty_ = true;
    save_settings();
  }

  void apply_option(OptionsChange change) {
    const OptionValues& v = options_screen_.values();
    video_dirty_ = true;
    switch (change) {
      case OptionsChange::volume:
        volume_ = v.volume;
        audio_.set_volume(volume_);
        break;
      case OptionsChange::music:
        music_ = v.music;
        speaker_changed(speaker_divisor(), speaker_gate());
        break;
      case OptionsChange::palette: palette_ = v.palette; break;
      case OptionsChange::mouse_sensitivity: input_.set_mouse_sensitivity(v.mouse_sensitivity); break;
      case OptionsChange::focus_pause: options_.focus_pause = v.focus_pause; break;
      case OptionsChange::scaling:
      case OptionsChange::pixels:
        video_.set_fit(v.integer_scaling, v.square_pixels);
        input_.set_picture_width(video_.picture_width_in_window());
        break;
      case OptionsChange::fullscreen:
        if (v.fullscreen != video_.fullscreen()) video_.toggle_fullscreen();
        input_.set_picture_width(video_.picture_width_in_window());
        break;
      case OptionsChange::exact_keys:
        exact_keys_ = v.exact_keys;
        input_.set_tap_hold(exact_keys_ ? 0 : TAP_HOLD_TICKS);
        break;
      case OptionsChange::pad_swap:
        pad_swap_ = v.pad_swap;
        input_.set_pad_swap(pad_swap_);
        break;
      case OptionsChange::ghost: set_ghost(v.ghost); break;
      case OptionsChange::closed: close_options(); break;
      case OptionsChange::replays:
        close_options();
        open_list();
        break;
      case OptionsChange::none: break;
    }
  }

  // The key pressed for the command waiting for one: refused by the name
  // of the command (or the window's key) that has it, else bound.
  void bind_key(const SDL_Keysym& keysym) {
    const KeyCommand& command = key_commands()[static_cast<size_t>(options_screen_.binding())];
    const SDL_Keycode key = keysym.sym;
    const char* name = SDL_GetKeyName(key);
    const SDL_Scancode sc = keysym.scancode;
    if (name == nullptr || name[0] == '\0') return;
    const bool window_key = sc == SDL_SCANCODE_F1 || sc == SDL_SCANCODE_F2 || sc == SDL_SCANCODE_F7 ||
                            sc == SDL_SCANCODE_F8 || sc == SDL_SCANCODE_F9 || sc == SDL_SCANCODE_F10 ||
                            sc == SDL_SCANCODE_F11 || sc == SDL_SCANCODE_F12 || sc == SDL_SCANCODE_LALT ||
                            sc == SDL_SCANCODE_RALT;
    if (window_key) {
      options_screen_.key_refused(name, "the window");
      std::fprintf(stderr, "voidway: options: %s\n", options_screen_.message());
      return;
    }
    // The command's own mapping goes first: it is what is being replaced.
    KeyMapping others[MAX_KEY_MAPPINGS];
    int n = 0;
    for (int m = 0; m < key_mapping_count_; ++m)
      if (std::strcmp(key_mappings_[m].command, command.name) != 0) others[n++] = key_mappings_[m];
    input_.set_key_mappings(others, n);
    if (const KeyCommand* owner = input_.owner_of(&command, key, others, n); owner != nullptr) {
      input_.set_key_mappings(key_mappings_, key_mapping_count_);
      options_screen_.key_refused(name, owner->name);
      std::fprintf(stderr, "voidway: options: %s\n", options_screen_.message());
      return;
    }
    // Its own default key needs no line.
    if (SDL_GetKeyFromName(command.default_key) != key && n < MAX_KEY_MAPPINGS) {
      KeyMapping& m = others[n++];
      std::snprintf(m.command, sizeof m.command, "%s", command.name);
      std::snprintf(m.key, sizeof m.key, "%s", name);
    }
    for (int m = 0; m < n; ++m) key_mappings_[m] = others[m];
    key_mapping_count_ = n;
    input_.set_key_mappings(key_mappings_, key_mapping_count_);
    options_screen_.key_bound(name);
    std::fprintf(stderr, "voidway: options: %s\n", options_screen_.message());
  }

  // True when the event was the options screen's.
  bool options_event(const SDL_Event& event) {
    const bool open = options_screen_.is_open();
    switch (event.type) {
      case SDL_KEYDOWN: {
        const SDL_Scancode sc = event.key.keysym.scancode;
        if (open && options_screen_.binding() >= 0) {
          options_swallowed_[sc] = true;
          if (event.key.repeat != 0) return true;
          if (sc == SDL_SCANCODE_ESCAPE)
            options_screen_.binding_cancelled();
          else
            bind_key(event.key.keysym);
          video_dirty_ = true;
          return true;
        }
        // Over the list of kept replays F1 is the list's (it takes no key).
        if (sc == SDL_SCANCODE_F1 && !list_.is_open()) {
          options_swallowed_[sc] = true;
          if (event.key.repeat == 0) open ? close_options() : open_options();
          return true;
        }
        if (!open) return false;
        options_swallowed_[sc] = true;
        OptionsInput in;
        switch (screen_key(sc)) {
          case ScreenKey::up: in = OptionsInput::up; break;
          case ScreenKey::down: in = OptionsInput::down; break;
          case ScreenKey::left: in = OptionsInput::left; break;
          case ScreenKey::right: in = OptionsInput::right; break;
          case ScreenKey::select: in = OptionsInput::select; break;
          case ScreenKey::back: in = OptionsInput::back; break;
          default: return true;
        }
        // Held keys step through the list; only the arrows repeat.
        if (event.key.repeat != 0 && (in == OptionsInput::select || in == OptionsInput::back)) return true;
        apply_option(options_screen_.input(in));
        video_dirty_ = true;
        return true;
      }
      default: return screen_took(event, open);
    }
  }

  // Besides the keys: the release of a key whose press a screen took, and
  // while one is open the typing and the mouse, are the screen's.
  bool screen_took(const SDL_Event& event, bool open) {
    switch (event.type) {
      case SDL_KEYUP: {
        const SDL_Scancode sc = event.key.keysym.scancode;
        if (!options_swallowed_[sc]) return false;
        options_swallowed_[sc] = false;
        return true;
      }
      case SDL_TEXTINPUT:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: return open;
      default: return false;
    }
  }

  // Once a tick: the pad's Y opens and closes the screen, and while it is
  // open the D-pad, A and B move through it.
  void options_pad() {
    const uint16_t held = input_.pad_held();
    const auto pressed = static_cast<uint16_t>(held & ~options_pad_held_);
    options_pad_held_ = held;
    if (pressed == 0 || watching_ || list_.is_open()) return;
    if (pressed & PAD_OPTIONS) {
      options_screen_.is_open() ? close_options() : open_options();
      return;
    }
    if (!options_screen_.is_open() || options_screen_.binding() >= 0) return;
    static constexpr struct {
      uint16_t button;
      OptionsInput in;
    } PAD_STEPS[] = {
        {PAD_UP, OptionsInput::up},       {PAD_DOWN, OptionsInput::down},    {PAD_LEFT, OptionsInput::left},
        {PAD_RIGHT, OptionsInput::right}, {PAD_A, OptionsInput::select},     {PAD_B, OptionsInput::back},
        {PAD_BACK, OptionsInput::back},   {PAD_START, OptionsInput::select},
    };
    for (const auto& step : PAD_STEPS)
      if ((pressed & step.button) != 0 && options_screen_.is_open()) {
        apply_option(options_screen_.input(step.in));
        video_dirty_ = true;
      }
  }

  // Each line goes out as it is made, so a failing disk is told at once (one
  // line; the exit code becomes 2) and the game plays on unrecorded.
  void record_keys(const uint8_t* bytes, int n) {
    bool ok = std::fprintf(record_, "%u", tick_count()) >= 0;
    for (int i = 0; i < n && ok; ++i) ok = std::fprintf(record_, " %02x", bytes[i]) >= 0;
    ok = ok && std::fputc('\n', record_) != EOF && std::fflush(record_) == 0;
    if (ok) return;
    const int error = errno;
    std::fclose(record_);
    record_ = nullptr;
    output_failed("--record", options_.record_path, error);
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

  // ---- watching a replay ------------------------------------------------
  // The session up to shortly before the tour runs unseen at full speed;
  // from there ticks follow the clock at the chosen speed. The viewer's keys
  // steer the watching and never reach the game, which takes its keys from
  // the replay.
  bool watch_sound() const {
    return watch_shown_ && !watch_jumping_ && tick_count() >= session_replay()->watch_from && watch_speed_.audible();
  }

  // Ticks from here on follow the clock at the speed now chosen.
  void watch_rebase() {
    watch_anchor_tick_ = ticks_run_;
    watch_anchor_ns_ = now_ns();
    start_ns_.store(watch_anchor_ns_ - tick_offset_ns(ticks_run_));
  }

  int64_t watch_deadline_ns(uint64_t tick) const {
    int64_t span = tick_offset_ns(tick) - tick_offset_ns(watch_anchor_tick_);
    return watch_anchor_ns_ + span * watch_speed_.den() / watch_speed_.num();
  }

  // The speaker as the game has it now, or silent, as the speed allows.
  void watch_sound_changed() {
    const uint64_t now = audio_time();
    if (watch_sound())
      audio_.speaker_changed(now, speaker_divisor(), speaker_gate());
    else
      audio_.speaker_changed(now, speaker_divisor(), false);
  }

  void watch_changed() {
    watch_rebase();
    watch_sound_changed();
    video_dirty_ = true;
  }

  // A jump: on, unseen, to its tick; back, the tour again from its start
  // up to it (the game's stack goes with the restart). A frame's step only
  // while paused.
  void watch_jump(WatchKey key) {
    if (key == WatchKey::step && !watch_speed_.paused()) return;
    const uint32_t now = tick_count();
    watch_jump_to_ = watch_jump_target(key, *session_replay(), now);
    watch_jumping_ = watch_jump_to_ != now;
    if (watch_jumping_ && watch_jump_to_ < now) restart_program();
    watch_sound_changed();
  }

  const char* watch_text() const {
    if (tick_count() < session_replay()->end) return watch_speed_.text();
    return from_list_ ? "REPLAY OVER - ESC GOES BACK" : "REPLAY OVER - ESC CLOSES";
  }

  // The viewer's keys: true when the event was one of them.
  bool watch_key(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const PcScanCode pc = pc_scan_code(event.key.keysym.scancode);
    const WatchKey key = watch_key_for(pc.code, pc.extended);
    if (key == WatchKey::none) return false;
    if (event.type == SDL_KEYUP || event.key.repeat != 0) return true;
    watch_command(key);
    return true;
  }

  void watch_command(WatchKey key) {
    // Watched from the list, the viewer goes back to it; the window's
    // close still ends the program.
    if (key == WatchKey::quit) (from_list_ ? watch_return_ : watch_quit_) = true;
    if (is_watch_jump(key)) {
      watch_jump(key);
      return;
    }
    watch_speed_.press(key);
    watch_changed();
  }

  // The pad steers the viewer too: A or Start pauses, B or Back goes back
  // (or quits), right and left are faster and slower, up and down the next
  // road and this road's start, X a frame's step while paused.
  void watch_pad() {
    if (options_.pad_script_path != nullptr) {
      pad_script_.step((now_ns() - main_start_ns_) / 1000000);
      handle_events();
    }
    const uint16_t held = input_.pad_held();
    const auto pressed = static_cast<uint16_t>(held & ~watch_pad_held_);
    watch_pad_held_ = held;
    static constexpr struct {
      uint16_t buttons;
      WatchKey key;
    } PAD_WATCH[] = {
        {PAD_A | PAD_START, WatchKey::pause}, {PAD_B | PAD_BACK, WatchKey::quit}, {PAD_RIGHT, WatchKey::faster},
        {PAD_LEFT, WatchKey::slower},         {PAD_UP, WatchKey::next_road},      {PAD_DOWN, WatchKey::road},
        {PAD_REPLAYS, WatchKey::step},
    };
    for (const auto& step : PAD_WATCH)
      if ((pressed & step.buttons) != 0) watch_command(step.key);
  }

  void watch_idle() {
    const Replay& replay = *session_replay();
    // Told once the replay is being played: a refused one never is.
    if (from_list_ && !watch_told_) {
      watch_told_ = true;
      tell_terminal(stderr, "voidway: %s %s\n", verifying_ ? "verifying" : "watching", watched_.path.c_str());
    }
    if (verifying_) {
      verify_idle(replay);
      return;
    }
    if (watch_jumping_ && tick_count() >= watch_jump_to_) {
      watch_jumping_ = false;
      watch_changed();
    }
    const bool shown = tick_count() >= replay.watch_from && !watch_jumping_;
    if (shown && !watch_shown_) {
      watch_shown_ = true;
      watch_changed();
    }
    if (shown) {
      if (video_dirty_ && !g_display_lost) present();
      // Paused, or at the end of the replay: the picture stands until the
      // viewer goes on or quits.
      while (!watch_quit_ && !watch_return_ && !g_display_lost && !quit_requested() && !watch_jumping_ &&
             (watch_speed_.paused() || tick_count() >= replay.end)) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 100) != 0) handle_event(event);
        handle_events();
        watch_pad();
        if (video_dirty_) present();
      }
      uint64_t due = ticks_run_ + 1;
      if (now_ns() - watch_deadline_ns(due) > MAX_BEHIND_NS) watch_rebase();
      sleep_until_ns(watch_deadline_ns(due));
    }
    // While unseen the window is still asked for its events now and then.
    if (shown || (ticks_run_ & 255) == 0) {
      handle_events();
      watch_pad();
    }
    if (from_list_ && replays_quit(replay)) play_replayed_quit();
    if (watch_return_) back_to_list({});
    // A signal ends the watching as Esc does: the replay's game has nothing
    // of the player's to keep.
    if (watch_quit_ || g_display_lost || quit_requested()) exit_program(0, "quit");
    uint8_t discarded[512];
    input_.take(tick_count(), discarded, sizeof discarded, false);
    session_deliver_due(tick_count());
    ++ticks_run_;
    run_tick();
  }

  // ---- the list of kept replays ------------------------------------------
  // F2, the pad's X or the options screen open it over the picture; a run
  // pauses as for the options. Watching or verifying one puts the game
  // aside (the program plays the replay, watched or unseen) and takes it
  // up again from its start, the list open with what came of it.
  void open_list() {
    if (options_.replays_root == nullptr) {
      notice("No replays are kept (--no-replays or no data folder)");
      return;
    }
    if (scene_ == Scene::run) input_.tap(0x19);
    list_.open(list_kept_replays(options_.replays_root));
    input_.withhold(true);
    video_dirty_ = true;
  }

  void close_list() {
    list_.close();
    input_.withhold(false);
    video_dirty_ = true;
  }

  // A reason as the list shows it: without the file's path, which the row
  // already names.
  static std::string without_path(const std::string& why, const std::string& path) {
    return why.compare(0, path.size() + 2, path + ": ") == 0 ? why.substr(path.size() + 2) : why;
  }

  void list_action(ReplayListAction action) {
    video_dirty_ = true;
    const KeptReplay* chosen = list_.selected();
    switch (action) {
      case ReplayListAction::closed: close_list(); return;
      case ReplayListAction::none: return;
      default: break;
    }
    if (chosen == nullptr) return;
    const KeptReplay replay = *chosen;
    if (action == ReplayListAction::export_file) {
      const std::string folder = user_export_dir();
      std::string why;
      const std::string path = folder.empty() ? std::string() : export_kept_replay(replay, folder, &why);
      if (path.empty()) {
        list_.set_message("Not exported: " + (folder.empty() ? std::string("no folder to put it in") : why));
        return;
      }
      tell_terminal(stderr, "voidway: replay exported to %s\n", path.c_str());
      // The home folder as ~, so that the path fits the list's lines.
      const char* home = std::getenv("HOME");
      const size_t at = home != nullptr && home[0] != '\0' && path.rfind(home, 0) == 0 ? std::strlen(home) : 0;
      list_.set_message("Exported to " + (at > 0 ? "~" + path.substr(at) : path));
      return;
    }
    if (action == ReplayListAction::remove) {
      std::string why;
      if (!delete_kept_replay(replay, &why)) {
        list_.set_message("Not deleted: " + why);
        return;
      }
      tell_terminal(stderr, "voidway: replay deleted: %s\n", replay.path.c_str());
      list_.open(list_kept_replays(options_.replays_root));
      list_.set_message("Deleted " + replay.file);
      return;
    }
    const bool verify = action == ReplayListAction::verify;
    if (!replay.fault.empty()) {
      tell_terminal(stderr, "voidway: %s: %s\n", replay.path.c_str(), replay.fault.c_str());
      list_.set_message((verify ? "Refused: damaged, " : "Cannot watch it: damaged, ") + replay.fault);
      return;
    }
    if (verify) {
      // The list stays up while the replay plays unseen.
      list_.set_message("Verifying...");
      if (!g_display_lost) present();
    }
    // From here the game is the replay's until the viewer goes back.
    watching_ = true;
    from_list_ = true;
    verifying_ = verify;
    watch_shown_ = watch_jumping_ = watch_quit_ = watch_return_ = watch_told_ = false;
    watch_speed_ = WatchSpeed{};
    watch_pad_held_ = input_.pad_held();
    watched_ = replay;
    audio_.speaker_changed(audio_time(), 0, false);
    if (!verify) close_list();
    std::string why = "the program plays no kept replays";
    if (options_.play_kept_replay != nullptr) options_.play_kept_replay(replay.path.c_str(), &why);
    // Refused: the game goes on as it was, the list open with the reason.
    watching_ = from_list_ = verifying_ = false;
    tell_terminal(stderr, "voidway: %s\n", why.c_str());
    if (!list_.is_open()) {
      list_.open(list_kept_replays(options_.replays_root));
      input_.withhold(true);
    }
    list_.set_message((verify ? "Refused: " : "Cannot watch it: ") + without_path(why, replay.path));
  }

  // The replay's own quit (a tour ended by closing the window) at its end,
  // not the player's.
  bool replays_quit(const Replay& replay) const {
    return quit_requested() && !replay.quits.empty() && tick_count() >= replay.quits[0].tick;
  }

  // Verifying: the replay plays unseen and unheard at full speed to its end
  // or its first departure, and the verdict is the list's message.
  void verify_idle(const Replay& replay) {
    if ((ticks_run_ & 255) == 0) handle_events();
    if (watch_quit_ || g_display_lost) exit_program(0, "quit");
    // As --verify plays it: the replay's input of this tick and its quit,
    // then the verdict at the first departure or at the end.
    const uint32_t now = tick_count();
    uint8_t discarded[512];
    input_.take(now, discarded, sizeof discarded, false);
    session_deliver_due(now);
    if (replays_quit(replay)) play_replayed_quit();
    if (!session_departure().empty() || now >= replay.end) {
      session_finish_play();
      const ReplayVerdict verdict = session_verdict(replay);
      back_to_list(verdict.as_claimed() ? "Verified: " + verdict.gives + ", as claimed"
                                        : "Not as claimed: it gives " + verdict.gives + "; " + verdict.departure);
    }
    if (quit_requested()) exit_program(0, "quit");
    ++ticks_run_;
    run_tick();
  }

  // The game again from its start, the list open over it.
  [[noreturn]] void back_to_list(const std::string& message) {
    if (verifying_)
      tell_terminal(stderr, "voidway: %s: %s\n", watched_.path.c_str(), message.c_str());
    else
      tell_terminal(stderr, "voidway: back from watching %s\n", watched_.path.c_str());
    watching_ = from_list_ = verifying_ = false;
    watch_return_ = watch_jumping_ = false;
    audio_.speaker_changed(audio_time(), 0, false);
    // The game's ticks follow the clock from here, whatever speed the
    // viewer chose.
    start_ns_.store(now_ns() - tick_offset_ns(ticks_run_));
    list_.open(list_kept_replays(options_.replays_root));
    list_.set_message(message);
    input_.withhold(true);
    // The button that came back is not the list's.
    list_pad_held_ = options_pad_held_ = input_.pad_held();
    video_dirty_ = true;
    options_.resume_game();
    exit_program(0, "quit");
  }

  // True when the event was the list's.
  bool list_event(const SDL_Event& event) {
    const bool open = list_.is_open();
    switch (event.type) {
      case SDL_KEYDOWN: {
        const SDL_Scancode sc = event.key.keysym.scancode;
        if (sc == SDL_SCANCODE_F2) {
          options_swallowed_[sc] = true;
          if (event.key.repeat == 0) open ? close_list() : open_list();
          return true;
        }
        if (!open) return false;
        options_swallowed_[sc] = true;
        // By ScreenKey, from `other` (never looked up) on.
        static constexpr ReplayListInput INPUTS[] = {
            ReplayListInput::up,        ReplayListInput::up,     ReplayListInput::down,
            ReplayListInput::left,      ReplayListInput::right,  ReplayListInput::page_up,
            ReplayListInput::page_down, ReplayListInput::select, ReplayListInput::back,
        };
        static_assert(std::size(INPUTS) == static_cast<size_t>(ScreenKey::back) + 1);
        const ScreenKey key = screen_key(sc);
        if (key == ScreenKey::other) return true;
        const ReplayListInput in = INPUTS[static_cast<int>(key)];
        // Held keys step through the list; only the moves repeat.
        if (event.key.repeat != 0 && (in == ReplayListInput::select || in == ReplayListInput::back)) return true;
        list_action(list_.input(in));
        return true;
      }
      default: return screen_took(event, open);
    }
  }

  // Once a tick: the pad's X opens and closes the list, and while it is
  // open the D-pad, A and B move through it.
  void list_pad() {
    const uint16_t held = input_.pad_held();
    const auto pressed = static_cast<uint16_t>(held & ~list_pad_held_);
    list_pad_held_ = held;
    if (pressed == 0 || watching_ || options_screen_.is_open()) return;
    if (pressed & PAD_REPLAYS) {
      list_.is_open() ? close_list() : open_list();
      return;
    }
    if (!list_.is_open()) return;
    static constexpr struct {
      uint16_t button;
      ReplayListInput in;
    } PAD_STEPS[] = {
        {PAD_UP, ReplayListInput::up},       {PAD_DOWN, ReplayListInput::down}, {PAD_LEFT, ReplayListInput::left},
        {PAD_RIGHT, ReplayListInput::right}, {PAD_A, ReplayListInput::select},  {PAD_START, ReplayListInput::select},
        {PAD_B, ReplayListInput::back},      {PAD_BACK, ReplayListInput::back},
    };
    for (const auto& step : PAD_STEPS)
      if ((pressed & step.button) != 0 && list_.is_open()) list_action(list_.input(step.in));
  }

  ReplayListScreen list_;
  uint16_t list_pad_held_ = 0;
  bool from_list_ = false;  // watching a replay the list chose
  bool verifying_ = false;  // and unseen, for its verdict
  bool watch_return_ = false;
  bool watch_told_ = false;
  uint16_t watch_pad_held_ = 0;
  KeptReplay watched_;

  bool watching_ = false;
  bool watch_jumping_ = false;
  uint32_t watch_jump_to_ = 0;
  char watch_line_[64] = {};
  bool watch_shown_ = false;
  bool watch_quit_ = false;
  WatchSpeed watch_speed_;
  uint64_t watch_anchor_tick_ = 0;
  int64_t watch_anchor_ns_ = 0;

  Options options_;
  SdlVideo video_;
  SdlAudio audio_;
  SdlInput input_;
  PadScript pad_script_;
  Scene scene_ = Scene::other;
  int device_ = options_.device;
  int pending_device_ = options_.device;
  int volume_ = options_.volume;
  bool music_ = options_.music;
  bool ghost_on_ = options_.ghost;
  GhostShown ghost_shown_;
  bool tune_playing_ = false;
  std::FILE* record_ = nullptr;
  std::atomic<int64_t> start_ns_{0};
  uint64_t ticks_run_ = 0;
  bool video_dirty_ = true;
  bool text_mode_ = false;
  uint32_t frame_[320 * 200] = {};
  uint8_t indexed_[320 * 200] = {};
  int palette_ = options_.palette;
  bool exact_keys_ = options_.exact_keys;
  bool pad_swap_ = options_.pad_swap;
  OptionsScreen options_screen_;
  OptionValues options_at_start_;
  bool options_opened_ = false;
  bool options_swallowed_[SDL_NUM_SCANCODES] = {};
  uint16_t options_pad_held_ = 0;
  KeyMapping key_mappings_[MAX_KEY_MAPPINGS] = {};
  int key_mapping_count_ = 0;
  int64_t frame_ns_[MAX_FRAMES] = {};
  int frame_count_ = 0;
  int64_t main_start_ns_ = now_ns();
  double first_frame_age_ms_ = -1, first_frame_in_main_ms_ = 0, first_frame_wall_s_ = 0;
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
