// The page back end. The game runs on the browser's main thread and sleeps
// in idle() through Asyncify, so the page stays responsive and no loop
// spins. It does not wake for every tick: at a wake it runs every tick that
// has come due since the last one, in order, each with the key events of its
// own time, then shows the picture they made, hands over their sound in one
// piece and sleeps until the next wake (platform/web/wake_plan.h) — sooner when a
// key or a pointer event arrives. The page's own script (web/page.js) owns
// the canvas, the keyboard, the gamepad, the pointer lock and the audio
// output; this file talks to it through Module.page. That script starts the
// program once the player has clicked or pressed a key (browsers start sound
// only then) and the hall of fame has been loaded from the browser's storage.
// The key events wait in a KeyQueue, so a tap is held until the game has seen
// it, and a pad's buttons become keys as in the window (PadKeys).
#include <emscripten.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/audio/speaker_synth.h"
#include "platform/replay/replay_store.h"
#include "platform/replay/watch_line.h"
#include "platform/replay/watch_speed.h"
#include "platform/web/wake_plan.h"
#include "platform/window.h"
#include "platform/window/ghost_overlay.h"
#include "platform/window/key_queue.h"
#include "platform/window/overlay_text.h"
#include "platform/window/pad_keys.h"
#include "platform/window/picture_fit.h"
#include "platform/window/plain_letter.h"
#include "platform/window/vision_palette.h"
#include "platform/window/window_clock.h"

// clang-format off
EM_JS(void, page_output_size, (int* w, int* h), {
  const s = Module.page.outputSize();
  HEAP32[w >> 2] = s[0];
  HEAP32[h >> 2] = s[1];
});
EM_JS(void, page_present, (uint32_t tick, const uint32_t* rgba, int x, int y, int w, int h, int nx, int ny, double due), {
  Module.page.present(tick, rgba ? HEAPU8.subarray(rgba, rgba + 320 * 200 * 4) : null, x, y, w, h, nx, ny, due);
});
EM_JS(void, page_place, (int x, int y, int w, int h, int nx, int ny), {
  Module.page.place(x, y, w, h, nx, ny);
});
EM_JS(int, page_take_input, (uint32_t tick, double until, int16_t* out, int room, int one_event), {
  const items = Module.page.takeInput(tick, until, room, one_event !== 0);
  for (let i = 0; i < items.length; ++i) HEAP16[(out >> 1) + i] = items[i];
  return items.length;
});
EM_JS(void, page_log_keys, (uint32_t tick, const uint8_t* bytes, int n), {
  Module.page.logKeys(tick, Array.from(HEAPU8.subarray(bytes, bytes + n)));
});
EM_JS(void, page_console, (int console), { Module.page.setConsole(console !== 0); });
EM_JS(int, page_gamepad_axis, (int axis), { return Module.page.gamepadAxis(axis); });
EM_JS(int, page_gamepad_buttons, (), { return Module.page.gamepadButtons(); });
EM_JS(int, page_pad_state, (), { return Module.page.padState(); });
EM_JS(int, page_comforts, (), { return Module.page.comforts(); });
EM_JS(void, page_notice, (const char* text), { Module.page.notice(UTF8ToString(text)); });
EM_JS(int, page_ghost_on, (), { return Module.page.ghostOn() ? 1 : 0; });
EM_JS(void, page_notice_for, (const char* text, int ms), { Module.page.notice(UTF8ToString(text), ms); });
EM_JS(void, page_text_shown, (const char* text), { Module.page.said(UTF8ToString(text)); });
EM_JS(void, page_device_chosen, (int device), { Module.page.deviceChosen(device); });
EM_JS(int, page_saved_device, (), { return Module.page.savedDevice(); });
EM_JS(void, page_mouse_select, (int selected), { Module.page.mouseSelect(selected !== 0); });
EM_JS(int, page_mouse_take, (int* dx, int* dy), {
  const m = Module.page.mouseTake();
  HEAP32[dx >> 2] = m[0];
  HEAP32[dy >> 2] = m[1];
  return m[2];
});
EM_JS(void, page_watch_state, (int state, const char* text), { Module.page.watchState(state, UTF8ToString(text)); });
EM_JS(void, page_hall_unlock, (), { voidwayHallLock.unlock(); });
EM_JS(void, page_replay_kept, (const char* path), { Module.page.replayKept(UTF8ToString(path)); });
EM_JS(int, page_audio_rate, (), { return Module.page.audioRate(); });
EM_JS(void, page_audio_push, (const int16_t* samples, int n), {
  Module.page.audioPush(HEAP16.subarray(samples >> 1, (samples >> 1) + n));
});
// clang-format on

// Sleeps (through Asyncify) until the page's clock reads `deadline`, in
// milliseconds, or until an input event arrives, but not before `earliest`
// (page_sleep.js).
extern "C" void page_sleep_until(double deadline, double earliest);
// Takes the browser's lock around a save of the hall of fame, with the table
// of the other tabs brought in: 0, or the reason (page_hall_lock.js).
extern "C" int page_hall_lock();

namespace platform {
// How the page fits the picture, as its options say (square pixels, whole
// multiples only); the same for every picture and every refit.
struct PageFit {
  bool square = false;
  bool integer = false;
};
PageFit page_fit;
}  // namespace platform

namespace platform {
namespace {

// The window build's tick deadlines, in the page's milliseconds.
double tick_offset_ms(uint64_t tick) { return static_cast<double>(tick_offset_ns(tick)) / 1e6; }
constexpr double MAX_BEHIND_MS = static_cast<double>(MAX_BEHIND_NS) / 1e6;
// Catching up, the page still gets its turn after this many ticks.
constexpr int MAX_TICKS_UNSEEN = 8;
// Samples held for one hand-over: a catch-up's worth at 96 kHz.
constexpr int SOUND_HELD = 6144;

class WebBackend final : public Backend {
 public:
  explicit WebBackend(const Options& options) : options_(options) {
    int rate = page_audio_rate();
    if (rate > 0 && !options_.mute && options_.volume > 0) {
      synth_ = new SpeakerSynth(rate);
      synth_->set_volume(options_.volume);
    }
    start_ms_ = emscripten_get_now();
    keys_.set_hold_ticks(options_.exact_keys ? 0 : TAP_HOLD_TICKS);
    pending_device_ = page_saved_device();
  }

  void idle() override {
    if (const Replay* replay = session_replay()) {
      watch_idle(*replay);
      return;
    }
    uint64_t due = ticks_run_ + 1;
    double now = emscripten_get_now();
    double behind = now - deadline_ms(due);
    if (behind > MAX_BEHIND_MS) start_ms_ += behind;
    if (deadline_ms(due) > now) {
      // Nothing more is due: show and play what the ticks made, then sleep.
      hand_over();
      page_sleep_until(deadline_ms(plan_.next_wake(ticks_run_)), deadline_ms(due));
    } else if (unseen_ >= MAX_TICKS_UNSEEN) {
      hand_over();
      page_sleep_until(now, now);
    }
    ++unseen_;
    take_comforts();
    take_input(deadline_ms(due));
    poll_quit();
    ++ticks_run_;
    run_tick();
    if (synth_ != nullptr) render_sound(tick_count());
  }

  void speaker_changed(uint16_t divisor, bool gate) override {
    // A watched replay is heard only from the tour on, at normal speed.
    if (session_replay() != nullptr && !watch_heard_) return;
    // With the music off a tune plays in silence; the effects still sound.
    if (tune_playing_ && !music_) gate = false;
    if (synth_ != nullptr) synth_->change(sound_time(), divisor, gate);
  }

  void tune_playing(bool playing) override {
    tune_playing_ = playing;
    speaker_changed(speaker_divisor(), speaker_gate());
  }

  // The game's words go to the page's live region; a watched replay's too.
  void text_shown(const char* text) override {
    if (session_replay() == nullptr || watch_shown_) page_text_shown(text);
  }

  void scene_changed(Scene scene) override {
    // The pause notice comes and goes with the pause.
    if ((scene == Scene::paused) != (scene_ == Scene::paused)) video_dirty_ = true;
    scene_ = scene;
  }
  void device_chosen(Device device) override {
    if (static_cast<int>(device) == device_) return;
    device_ = static_cast<int>(device);
    page_device_chosen(device_);
  }

  void video_changed() override {
    video_dirty_ = true;
    picture_tick_ = tick_count();
  }

  // The ghost of the player's best run, as the page's options have it; a
  // watched tour races it too.
  bool ghost_wanted() override { return ghost_on_; }
  void ghost_changed(const GhostOverlay& overlay) override {
    if (ghost_shown_.take(overlay, tick_count())) video_dirty_ = true;
  }

  void text_mode_changed(bool text) override {
    text_mode_ = text;
    present();
  }

  // A replay's name entry takes its characters from the replay: the viewer's
  // keys stay keys, which steer the watching.
  void console_keyboard_changed(bool console) override {
    if (session_replay() == nullptr) page_console(console ? 1 : 0);
  }

  int joystick_axis(int axis) override {
    int value = page_gamepad_axis(axis);  // -32768..32767, or below that without a pad
    if (value < -32768) return -1;
    return JOY_REST + (value * JOY_REST) / 32768;
  }
  int joystick_buttons() override { return page_gamepad_buttons(); }

  // Every tab of the page saves its hall of fame under one lock.
  int file_lock(const char*, int* lock) override {
    *lock = 0;
    return page_hall_lock();
  }
  void file_unlock(int) override { page_hall_unlock(); }

  void mouse_reset() override {
    mouse_x_ = 320.0;
    mouse_y_ = 100.0;
  }
  void mouse_get(int* x, int* y, int* buttons) override {
    int dx = 0, dy = 0;
    int b = page_mouse_take(&dx, &dy);
    if (mouse_selected_) {
      // Pointer-lock motion in game pixels of the picture on the page.
      mouse_x_ = clamp(mouse_x_ + dx * 320.0 / picture_w_, 0, MOUSE_MAX_X);
      mouse_y_ = clamp(mouse_y_ + dy * 320.0 / picture_w_, 0, MOUSE_MAX_Y);
    }
    *x = static_cast<int>(mouse_x_);
    *y = static_cast<int>(mouse_y_);
    *buttons = mouse_selected_ ? b : 0;
  }
  void mouse_set(int x, int y) override {
    mouse_x_ = x;
    mouse_y_ = y;
  }
  void mouse_select(bool selected) override {
    mouse_selected_ = selected;
    page_mouse_select(selected ? 1 : 0);
  }

  void shutdown(int) override {
    if (synth_ != nullptr) flush_sound();
    std::fflush(nullptr);
    delete synth_;
    synth_ = nullptr;
  }

 private:
  // ---- watching a replay ------------------------------------------------
  // The session up to shortly before the tour runs unseen as fast as the
  // page allows; the tour then plays at the speed the viewer chooses (at x1
  // with its sound), and the picture stands while paused and at the end. The
  // page's keys never reach the game: the viewer's keys among them steer the
  // watching as in the window. Esc and Q, which close the window, do nothing
  // here: "Play again" leaves the replay.
  void watch_idle(const Replay& replay) {
    double now = emscripten_get_now();
    if (watch_jumping_ && tick_count() >= watch_jump_to_) {
      watch_jumping_ = false;
      watch_changed();
    }
    if (tick_count() < replay.watch_from || watch_jumping_) {
      // The page still has its turn now and then.
      if (++unseen_ >= WATCH_TICKS_UNSEEN) {
        unseen_ = 0;
        page_sleep_until(now, now);
      }
      watch_tick(now);
      return;
    }
    if (!watch_shown_) {
      watch_shown_ = true;
      watch_changed();
    }
    // Paused, or at the end: no tick runs, and the page sleeps until a key
    // comes (or a while has passed).
    while (!watch_jumping_ && (watch_speed_.paused() || tick_count() >= replay.end)) {
      watch_tell();
      hand_over();
      double t = emscripten_get_now();
      page_sleep_until(t + WATCH_STILL_MS, t);
      watch_take_keys(emscripten_get_now());
    }
    now = emscripten_get_now();
    uint64_t due = ticks_run_ + 1;
    if (now - watch_deadline_ms(due) > MAX_BEHIND_MS) watch_rebase(now);
    if (watch_deadline_ms(due) > now) {
      hand_over();
      page_sleep_until(watch_deadline_ms(watch_next_wake(now)), watch_deadline_ms(due));
    } else if (++unseen_ >= MAX_TICKS_UNSEEN * watch_speed_.num()) {
      hand_over();
      page_sleep_until(now, now);
    }
    watch_tick(watch_deadline_ms(due));
    if (synth_ != nullptr && !watch_heard_ && watch_speed_.audible()) watch_sound_changed();
    if (synth_ != nullptr && watch_heard_) render_sound(tick_count());
  }

  // A jump: on, unseen, to its tick; back, the tour again from its start up
  // to it. A frame's step only while paused.
  void watch_jump(WatchKey key) {
    if (key == WatchKey::step && !watch_speed_.paused()) return;
    const uint32_t now = tick_count();
    watch_jump_to_ = watch_jump_target(key, *session_replay(), now);
    watch_jumping_ = watch_jump_to_ != now;
    if (watch_jumping_ && watch_jump_to_ < now) restart_program();
    watch_sound_changed();
  }

  void watch_tick(double until) {
    watch_take_keys(until);
    poll_quit();
    session_deliver_due(tick_count());
    ++ticks_run_;
    run_tick();
  }

  // The key events that arrived by `until`: the makes of the viewer's keys
  // steer the watching (a make while the key is down is the keyboard's
  // repeat); everything else goes nowhere.
  void watch_take_keys(double until) {
    int16_t items[256];
    int n = page_take_input(tick_count(), until, items, 256, 0);
    for (int i = 0; i < n; ++i) {
      if (items[i] >= 256) continue;
      auto b = static_cast<uint8_t>(items[i]);
      if (b == 0xe0) {
        watch_extended_ = true;
        continue;
      }
      bool& down = watch_down_[watch_extended_ ? 1 : 0][b & 0x7f];
      const WatchKey key = watch_key_for(b & 0x7f, watch_extended_);
      watch_extended_ = false;
      const bool make = (b & 0x80) == 0;
      const bool repeat = make && down;
      down = make;
      if (!make || repeat || key == WatchKey::none || key == WatchKey::quit) continue;
      if (is_watch_jump(key)) {
        watch_jump(key);
        continue;
      }
      watch_speed_.press(key);
      if (watch_shown_) watch_changed();
    }
  }

  // Faster than the game's own pace there is no sound to keep flowing and
  // more pictures than a screen shows: the page then wakes no more often than
  // once a screen's frame, for the ticks and the last picture due by then.
  uint64_t watch_next_wake(double now) const {
    uint64_t wake = plan_.next_wake(ticks_run_);
    if (watch_speed_.num() > 1)
      while (watch_deadline_ms(wake) < now + FAST_WAKE_MS) ++wake;
    return wake;
  }

  // Ticks from here on follow the page's clock at the speed now chosen.
  void watch_rebase(double now) {
    watch_anchor_tick_ = ticks_run_;
    watch_anchor_ms_ = now;
    start_ms_ = now - tick_offset_ms(ticks_run_);
  }

  double watch_deadline_ms(uint64_t tick) const {
    double span = tick_offset_ms(tick) - tick_offset_ms(watch_anchor_tick_);
    return watch_anchor_ms_ + span * watch_speed_.den() / watch_speed_.num();
  }

  void watch_changed() {
    watch_rebase(emscripten_get_now());
    watch_sound_changed();
    watch_tell();
  }

  // The sound starts and stops with normal speed. It starts at the tick now
  // running, never with the ticks run unheard, and stops with the fade of
  // the gate, not with a click.
  void watch_sound_changed() {
    // After a jump back the tour's ticks lie before the sound made so far:
    // the sound's clock goes on from where it stood, so it is heard at once.
    if (synth_ != nullptr && !watch_heard_ && !watch_jumping_ && sound_target(tick_count()) < samples_) {
      const uint64_t rate = static_cast<uint64_t>(synth_->sample_rate());
      const uint64_t made = (samples_ * PIT_HZ + rate - 1) / rate;
      sound_offset_ = made - uint64_t(tick_count()) * PIT_COUNTS_PER_TICK;
    }
    const bool heard =
        watch_speed_.audible() && !watch_jumping_ && (synth_ == nullptr || sound_target(tick_count()) >= samples_);
    if (heard == watch_heard_ || synth_ == nullptr) {
      watch_heard_ = heard;
      return;
    }
    const uint64_t now = sound_time();
    if (heard) {
      if (samples_ < sound_target(tick_count())) samples_ = sound_target(tick_count());
      watch_heard_ = true;
      speaker_changed(speaker_divisor(), speaker_gate());
    } else {
      synth_->change(now, speaker_divisor(), false);
      render_samples(sound_target(tick_count()) + static_cast<uint64_t>(synth_->sample_rate()) / 250);
      watch_heard_ = false;
    }
  }

  // What the watching shows: on the picture, and to the page's banner when
  // it changes.
  const char* watch_text() const { return tick_count() >= session_replay()->end ? "REPLAY OVER" : watch_speed_.text(); }
  void watch_tell() {
    const char* text = watch_text();
    if (text == watch_told_) return;
    watch_told_ = text;
    video_dirty_ = true;
    page_watch_state(tick_count() >= session_replay()->end ? 2 : 1, text);
  }

  // The sound's clock in timer-input counts: the game's ticks, and after a
  // jump back how far the sound had gone beyond them (it never goes back).
  uint64_t sound_time() const { return uint64_t(tick_count()) * PIT_COUNTS_PER_TICK + sound_offset_; }
  uint64_t sound_target(uint32_t tick) const {
    const uint64_t rate = static_cast<uint64_t>(synth_->sample_rate());
    return ((uint64_t(tick) * PIT_COUNTS_PER_TICK + sound_offset_) * rate) / PIT_HZ;
  }

  // Every finished tour, into the page's storage (the page keeps it).
  // Long enough to be read: the result stays only in this page's memory.
  void result_unsaved(const char* text) override { page_notice_for(text, 10000); }

  void keep_replay(const std::string& text, const ReplaySummary& summary) override {
    if (options_.replays_dir == nullptr) return;
    std::string path = keep_replay_now(options_, text, summary);
    if (!path.empty()) page_replay_kept(path.c_str());
  }

  static constexpr int WATCH_TICKS_UNSEEN = 2048;
  // Paused, the page wakes at least this often without a key.
  static constexpr double WATCH_STILL_MS = 1000.0;
  // A screen's frame at 60 pictures a second.
  static constexpr double FAST_WAKE_MS = 1000.0 / 60.0;
  char watch_line_[64] = {};
  bool watch_shown_ = false;
  bool watch_heard_ = false;
  uint64_t sound_offset_ = 0;
  bool watch_jumping_ = false;
  uint32_t watch_jump_to_ = 0;
  WatchSpeed watch_speed_;
  uint64_t watch_anchor_tick_ = 0;
  double watch_anchor_ms_ = 0.0;
  bool watch_extended_ = false;
  bool watch_down_[2][128] = {};
  const char* watch_told_ = nullptr;

  static double clamp(double v, double low, double high) { return v < low ? low : v > high ? high : v; }

  double deadline_ms(uint64_t tick) const { return start_ms_ + tick_offset_ms(tick); }

  void hand_over() {
    unseen_ = 0;
    if (video_dirty_) present();
    flush_sound();
  }

  void present() {
    video_dirty_ = false;
    plan_.picture_made(picture_tick_);
    const double due = watch_shown_ ? watch_deadline_ms(picture_tick_) : deadline_ms(picture_tick_);
    int out_w = 0, out_h = 0;
    page_output_size(&out_w, &out_h);
    PictureFit fit = fit_picture(out_w, out_h, page_fit.square, page_fit.integer);
    picture_w_ = fit.w > 0 ? fit.w : 320;
    const DisplaySource& source = display_source();
    if (text_mode_ || source.read_rgba == nullptr) {
      page_present(picture_tick_, nullptr, fit.x, fit.y, fit.w, fit.h, fit.nearest_x, fit.nearest_y, due);
      return;
    }
    shown_picture(palette_, frame_, indexed_);
    ghost_shown_.draw(frame_, tick_count(), session_replay() != nullptr);
    if (scene_ == Scene::paused && !watch_shown_) draw_pause_notice(frame_, source.glyph);
    if (watch_shown_) {
      // the speed, then the tour's time and road
      char place[24];
      watch_place_text(*session_replay(), tick_count(), place, sizeof place);
      std::snprintf(watch_line_, sizeof watch_line_, "%s %s", watch_text(), place);
      draw_watch_line(frame_, watch_line_);
    }
    // 0xAARRGGBB words to the canvas's R, G, B, A bytes.
    for (uint32_t& p : frame_) p = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    page_present(picture_tick_, frame_, fit.x, fit.y, fit.w, fit.h, fit.nearest_x, fit.nearest_y, due);
  }

  // What the page noticed since the last tick: a pad plugged in, the page
  // hidden, the music switched.
  void take_comforts() {
    int c = page_comforts();
    if (c & 1) pending_device_ = DEVICE_JOYSTICK;
    // A run waits for the player to come back, paused as P pauses it.
    if ((c & 2) && scene_ == Scene::run && options_.focus_pause) {
      keys_.tap(0x19, false);
      page_notice("Paused - the page was hidden");
    }
    // A run whose pad was pulled out waits for the player too.
    if ((c & 32) && scene_ == Scene::run && options_.focus_pause) {
      keys_.tap(0x19, false);
      page_notice("Paused - the controller was removed");
    }
    // The page's options: the picture's fit, the taps, and the options open,
    // which pause a run as a hidden page does.
    const bool square = (c & 128) != 0, integer = (c & 64) != 0;
    if (square != page_fit.square || integer != page_fit.integer) {
      page_fit.square = square;
      page_fit.integer = integer;
      video_dirty_ = true;
    }
    if (((c & 256) != 0) != exact_keys_) {
      exact_keys_ = (c & 256) != 0;
      keys_.set_hold_ticks(exact_keys_ ? 0 : TAP_HOLD_TICKS);
    }
    // The ghost: turned off, it goes at once; turned on, it comes at the next road.
    const bool ghost = (c & 1024) != 0;
    if (ghost != ghost_on_) {
      ghost_on_ = ghost;
      if (!ghost && ghost_shown_.clear(tick_count())) video_dirty_ = true;
    }
    if (ghost_shown_.line_expired(tick_count())) video_dirty_ = true;
    const bool options_open = (c & 512) != 0;
    if (options_open && !options_open_ && scene_ == Scene::run) keys_.tap(0x19, false);
    options_open_ = options_open;
    if (((c >> 3) & 3) != palette_) {
      palette_ = (c >> 3) & 3;
      video_dirty_ = true;
    }
    bool music = (c & 4) != 0;
    if (music != music_) {
      music_ = music;
      speaker_changed(speaker_divisor(), speaker_gate());
    }
    pad_keys_.update(static_cast<uint16_t>(page_pad_state()), scene_, console_keyboard(), keys_);
    // The device of the last visit, or a new pad, is chosen where the game
    // takes J, K and M: the title, the menu and the runs.
    if (pending_device_ != DEVICE_KEYBOARD && !console_keyboard() &&
        (scene_ == Scene::title || scene_ == Scene::menu || scene_ == Scene::run || scene_ == Scene::demo)) {
      keys_.tap(pending_device_ == DEVICE_MOUSE ? 0x32 : 0x24, false);
      pending_device_ = DEVICE_KEYBOARD;
    }
  }

  // The key events that arrived by `until`, the time of the tick about to
  // run, go into the queue; the game gets them from there.
  void take_input(double until) {
    // Characters typed in name entry come as 256 + the character.
    int16_t items[256];
    int n = page_take_input(tick_count(), until, items, 256, 0);
    bool extended = false;
    for (int i = 0; i < n; ++i) {
      // Characters typed in name entry only count there.
      if (items[i] >= 256 && !console_keyboard()) continue;
      if (items[i] < 256) {
        auto b = static_cast<uint8_t>(items[i]);
        if (b == 0xe0) {
          extended = true;
          continue;
        }
        keys_.push(b, extended);
        extended = false;
        continue;
      }
      // An accented letter types its plain letters.
      const auto cp = static_cast<uint32_t>(items[i] - 256);
      char plain[3] = {};
      if (plain_letters(cp, plain)) {
        for (const char* c = plain; *c != '\0'; ++c) type_char(static_cast<uint8_t>(*c));
      } else if (cp <= 0xff) {
        type_char(static_cast<uint8_t>(cp));
      }
    }
    deliver_keys();
  }

  void type_char(uint8_t ch) {
    uint8_t code = 0;
    bool shift = false;
    if (us_key_for_char(ch, &code, &shift)) {
      // As the keys of a US keyboard would type it, so a recording replays.
      if (shift) keys_.push(0x2a, false);
      keys_.tap(code, false);
      if (shift) keys_.push(0xaa, false);
    } else {
      deliver_keys();
      push_console_char(ch);
    }
  }

  // One key event per tick, a tap held until the game has seen it; typed
  // characters of name entry together.
  void deliver_keys() {
    uint8_t bytes[512];
    int count = keys_.take(tick_count(), bytes, sizeof bytes, console_keyboard());
    if (count == 0) return;
    page_log_keys(tick_count(), bytes, count);
    for (int i = 0; i < count; ++i) deliver_key(bytes[i]);
  }

  void render_sound(uint32_t tick) {
    // The samples of the tick just run, on the same clock as the headless
    // recording: sample s is heard at timer-input time s * PIT_HZ / rate.
    render_samples(sound_target(tick));
  }

  void render_samples(uint64_t target) {
    while (samples_ < target) {
      if (held_ == SOUND_HELD) flush_sound();
      uint64_t left = target - samples_;
      int room = SOUND_HELD - held_;
      int n = left < static_cast<uint64_t>(room) ? static_cast<int>(left) : room;
      synth_->render(sound_ + held_, n, SpeakerSynth::sample_time(samples_), SpeakerSynth::SAMPLE_STEP);
      held_ += n;
      samples_ += static_cast<uint64_t>(n);
    }
  }

  // The sound of the ticks since the last hand-over, in one piece.
  void flush_sound() {
    if (held_ > 0) page_audio_push(sound_, held_);
    held_ = 0;
  }

  Options options_;
  KeyQueue keys_;
  PadKeys pad_keys_;
  Scene scene_ = Scene::other;
  int device_ = DEVICE_KEYBOARD;
  int pending_device_ = DEVICE_KEYBOARD;
  bool music_ = true;
  bool tune_playing_ = false;
  SpeakerSynth* synth_ = nullptr;
  uint64_t samples_ = 0;
  double start_ms_ = 0.0;
  uint64_t ticks_run_ = 0;
  int unseen_ = 0;  // ticks run since the page last had its turn
  WakePlan plan_;
  uint32_t picture_tick_ = 0;
  int16_t sound_[SOUND_HELD] = {};
  int held_ = 0;
  bool video_dirty_ = true;
  bool text_mode_ = false;
  uint32_t frame_[320 * 200] = {};
  uint8_t indexed_[320 * 200] = {};
  int palette_ = PALETTE_GAME;
  bool exact_keys_ = options_.exact_keys;
  bool options_open_ = false;
  bool ghost_on_ = page_ghost_on() != 0;
  GhostShown ghost_shown_;
  int picture_w_ = 320;
  bool mouse_selected_ = false;
  double mouse_x_ = 320.0, mouse_y_ = 100.0;
};

}  // namespace

Backend* make_window_backend(const Options& options, int* exit_code) {
  *exit_code = 0;
  return new WebBackend(options);
}

}  // namespace platform

// For the page's script and its tests: the tick of the game's clock, and the
// files (the trace) written out so far.
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t web_tick_count() { return platform::tick_count(); }
extern "C" EMSCRIPTEN_KEEPALIVE void web_flush_files() { std::fflush(nullptr); }

// A resize or fullscreen while the picture is still (a pause, name entry, a
// caption): the page places the picture it has anew for its present size at
// once, by the same fitting rule, instead of at the next picture.
extern "C" EMSCRIPTEN_KEEPALIVE void web_refit() {
  int out_w = 0, out_h = 0;
  page_output_size(&out_w, &out_h);
  platform::PictureFit fit = platform::fit_picture(out_w, out_h, platform::page_fit.square, platform::page_fit.integer);
  page_place(fit.x, fit.y, fit.w, fit.h, fit.nearest_x, fit.nearest_y);
}
