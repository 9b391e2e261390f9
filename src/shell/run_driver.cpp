/*
 * Shows a run by feeding sampled input to the simulation's run_step() and carrying out, in order,
 * the effects each step returns. run_road() prepares everything through begin_shown_run(), then
 * repeats play_frame() until the outcome is no longer RUN_GOES_ON. Steps, traces, dashboard and
 * ghost calls work on the one global run, while hud keeps what the dashboard has drawn. A run has
 * to be begun before its first frame is played, since that sets up both records.
 */
#include "shell/run_driver.h"

#include <variant>

#include "gfx/dashboard.h"
#include "gfx/draw.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "gfx/stars.h"
#include "input/devices.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "shell/ghost.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"
#include "sound/timer.h"

RunState run = {};
void (*run_frame_hook)() = nullptr;

namespace {

void trace_frame() {
  platform::trace_event("frame",
                        "z=%d zf=%d x=%d y=%d speed=%d vx=%d vy=%d fuel=%d oxygen=%d jp=%d assist=%d dying=%d "
                        "crash=%d idle=%d active=%d",
                        run.ship_z, run.ship_z_frac, run.ship_x, run.ship_y, run.speed, run.vel_x, run.vel_y, run.fuel,
                        run.oxygen, run.jump_power, run.assist_speed, run.dying, run.crash_frame, run.idle_frames,
                        run.player_active);
}

void trace_end(int16_t outcome) {
  platform::trace_event("run_end",
                        "outcome=%d z=%d reached_z=%d y=%d dying=%d crash=%d top=%d fuel_out=%d oxygen_out=%d "
                        "burnt=%d fell=%d anim=%d",
                        outcome, run.ship_z, run.reached_z, run.ship_y, run.dying, run.crash_frame, run.landed_on_top,
                        run.out_of_fuel, run.out_of_oxygen, run.burnt, run.fell, run.anim_counter);
}

// Overloads for std::visit, one per kind of effect.
template <class... F>
struct Each : F... {
  using F::operator()...;
};
// Lets std::visit take Each{...} without naming the lambdas' types. The inherited call operators
// form one overload set, so a kind of effect that no lambda accepts stops the build.
template <class... F>
Each(F...) -> Each<F...>;

}  // namespace

// Copies the keys into one record, so a step works from a single reading even if the key table
// changes while it runs.
RunKeys run_keys() {
  RunKeys k;
  k.left = key_down(KEY_LEFT);
  k.right = key_down(KEY_RIGHT);
  k.up = key_down(KEY_UP);
  k.down = key_down(KEY_DOWN);
  k.home = key_down(KEY_HOME);
  k.end = key_down(KEY_END);
  k.pgup = key_down(KEY_PGUP);
  k.pgdn = key_down(KEY_PGDN);
  k.space = key_down(KEY_SPACE);
  k.esc = key_down(KEY_ESC);
  k.p = key_down(KEY_P);
  k.j = key_down(KEY_J);
  k.k = key_down(KEY_K);
  k.m = key_down(KEY_M);
  k.any = key_down(KEY_ANY);
  return k;
}

RunInput read_run_input(bool with_devices) {
  RunInput in;
  in.keys = run_keys();
  in.joystick_on = input_devices.joystick_on != 0;
  in.mouse_on = input_devices.mouse_on != 0;
  in.joy_centre_x = input_devices.joy_centre_x;
  in.joy_centre_y = input_devices.joy_centre_y;
  // Starting from the centre makes an unread stick look undeflected.
  in.stick_x = input_devices.joy_centre_x;
  in.stick_y = input_devices.joy_centre_y;
  if (with_devices) {
    in.stick_x = read_joystick_axis(1);
    in.stick_y = read_joystick_axis(2);
    in.stick_buttons = joystick_buttons();
    mouse_read(&in.mouse_x, &in.mouse_y, &in.mouse_buttons);
  }
  return in;
}

// Only the rest of a frame, after its view, reads the devices: a step that
// starts anywhere else would not look at them, and each reading is one the
// replays count.
RunInput sample_run_input(const RunState& state) { return read_run_input(state.phase == PHASE_FRAME_REST); }

void perform_run_effect(const RunEffect& e) {
  std::visit(Each{
                 [](const effect::ShipFrame& f) { select_ship_frame(f.frame); },
                 [](const effect::Tone& t) { effect_tone(t.divisor, t.slot); },
                 [](const effect::Engine& t) { engine_tones(t.divisor[0], t.divisor[1], t.divisor[2], t.divisor[3]); },
                 [](const effect::SpeakerGateOff&) { platform::speaker_set_gate(false); },
                 [](const effect::SpeakerOff&) { speaker_off(); },
                 [](const effect::View& v) {
                   ghost_view(v.ship_x, v.z, v.height);
                   render_run_view(v.ship_x, v.z, v.height, v.force);
                   pace_frame();
                 },
                 [](const effect::PauseText&) { draw_text(130, 65, "Pausing", 0); },
                 [](const effect::Idle&) { platform::idle(); },
                 [](const effect::FrameHook&) {
                   if (run_frame_hook != nullptr) run_frame_hook();
                 },
                 [](const effect::Dashboard& d) {
                   // The braces fill the dashboard's record by position, so the order speed,
                   // oxygen, fuel, jump power, distance has to match its fields.
                   const RunReadings& r = d.readings;
                   update_dashboard({r.speed, r.oxygen, r.fuel, r.jump_power, r.distance}, d.all);
                 },
                 [](const effect::HudFrameEnd& h) {
                   // Drops the flag that begin_shown_run() raises for the start of a run.
                   hud.digits_all = 0;
                   hud.distance_drawn = h.distance;
                 },
                 [](const effect::Progress& p) { advance_progress_bar(p.prev_z, p.z); },
                 [](const effect::SelectDevice& d) {
                   switch (d.device) {
                     case RunDevice::joystick: select_joystick(); break;
                     case RunDevice::keyboard: select_keyboard(); break;
                     case RunDevice::mouse: select_mouse(); break;
                   }
                 },
                 [](const effect::CentreMouse&) { mouse_set_position(160, 100); },
             },
             e);
}

// Takes its readings straight from run rather than from an effect, so it works before any step has
// been made.
void show_dashboard(int16_t all) {
  const RunReadings r = dashboard_readings(run);
  update_dashboard({r.speed, r.oxygen, r.fuel, r.jump_power, r.distance}, all);
}

namespace {

// The back end's comforts follow the run: the player's or the demo's, and
// whether it is paused.
void tell_scene() {
  // Pausing is tested before the demo switch: a paused demo is reported as paused, not as demo.
  bool paused = run.phase == PHASE_PAUSE_HELD || run.phase == PHASE_PAUSED;
  platform::set_scene(paused ? platform::Scene::paused : run.demo_mode ? platform::Scene::demo : platform::Scene::run);
}

}  // namespace

void begin_shown_run() {
  // Has to come first, as the dashboard, progress frame and caption below are drawn from run.
  run_begin(run);
  // Cleared before show_dashboard(1), so the gauges do not start from levels the previous run left
  // drawn.
  hud.fuel_drawn = 0;
  hud.oxygen_drawn = 0;
  hud.jump_drawn = 0;
  hud.digits_all = 1;
  hud.distance_drawn = 0;
  show_dashboard(1);
  draw_progress_frame(run.ship_z, run.demo_mode);
  if (!run.demo_mode) {
    set_color(15);
    draw_text(125, 55, " Road ", 0);
    draw_road_number(173, 55, 15, run.road_no);
  }
  // Stands outside the test above, so a demo waits the same 25 ticks without a caption.
  wait_ticks(25);
  restore_backdrop(10);
  // Comes after the wait, so mouse movement made meanwhile does not carry into the first frame.
  mouse_reset();
  mouse_set_position(160, 100);

  tell_scene();
  if (platform::tracing())
    platform::trace_event("run_start", "road=%d demo=%d z=%d jp=%d", run.road_no, run.demo_mode, run.ship_z,
                          run.jump_power);
  ghost_run_begins(run);
}

int16_t play_frame() {
  for (;;) {
    // Input is sampled afresh for each step, after the previous step's effects are done, so keys
    // pressed during an idle wait are seen by the next step.
    const RunStep step = run_step(run, sample_run_input(run));
    for (int i = 0; i < step.effect_count; ++i) perform_run_effect(step.effects[i]);
    // Told after every step, not once a frame, because a pause is spent inside a frame and would
    // otherwise go unreported until it was over.
    tell_scene();
    if (!step.frame_ended) continue;
    if (platform::tracing()) {
      // The last frame is traced as run_end instead of frame: a run of 100 frames gives 99 frame
      // events and one run_end.
      if (step.outcome == RUN_GOES_ON) {
        trace_frame();
      } else {
        trace_end(step.outcome);
      }
    }
    // The ghost is told of the final frame too, with its outcome, while run still holds that
    // frame's state.
    ghost_frame_ends(run, step.outcome);
    return step.outcome;
  }
}

int16_t run_road() {
  begin_shown_run();
  int16_t outcome;
  do {
    outcome = play_frame();
  } while (outcome == RUN_GOES_ON);
  // Without this the platform would stay in the run or demo scene after the run is over.
  platform::set_scene(platform::Scene::other);
  return outcome;
}
