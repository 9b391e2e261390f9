/*
 * Turns the simulation's steps into pictures, sound and waits. run_road first calls
 * begin_shown_run, which resets the run and draws its opening, then repeats play_frame until the
 * outcome is no longer RUN_GOES_ON. play_frame passes a step's effects one by one to
 * perform_run_effect. The run state and the dashboard's hud record are shared by these functions.
 */
#include "shell/run_driver.h"

#include "gfx/dashboard.h"
#include "gfx/draw.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "gfx/stars.h"
#include "input/devices.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"
#include "sound/timer.h"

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

// Holds what show_result_message picks its text from: the loss flags, y, and anim, whose lowest
// bit selects the wording.
void trace_end(int16_t outcome) {
  platform::trace_event("run_end",
                        "outcome=%d z=%d reached_z=%d y=%d dying=%d crash=%d top=%d fuel_out=%d oxygen_out=%d "
                        "burnt=%d fell=%d anim=%d",
                        outcome, run.ship_z, run.reached_z, run.ship_y, run.dying, run.crash_frame, run.landed_on_top,
                        run.out_of_fuel, run.out_of_oxygen, run.burnt, run.fell, run.anim_counter);
}

// Effect values travel as 32-bit integers and are cut to their low 16 bits here: i16(40000) gives
// -25536 and u16(-1) gives 65535.
int16_t i16(int32_t v) { return static_cast<int16_t>(v); }
uint16_t u16(int32_t v) { return static_cast<uint16_t>(v); }

}  // namespace

// The meaning of v depends on the kind, so the indexes here must match the order in which the
// simulation emits the values.
void perform_run_effect(const RunEffect& e) {
  const int32_t* v = e.v;
  switch (e.kind) {
    case RunEffectKind::SHIP_FRAME: select_ship_frame(i16(v[0])); break;
    case RunEffectKind::TONE: effect_tone(u16(v[0]), v[1]); break;
    case RunEffectKind::ENGINE: engine_tones(u16(v[0]), u16(v[1]), u16(v[2]), u16(v[3])); break;
    case RunEffectKind::SPEAKER_GATE_OFF: platform::speaker_set_gate(false); break;
    case RunEffectKind::SPEAKER_OFF: speaker_off(); break;
    // test_position emits x, z, y with the bounce added, and the flash flag, in this order. Pacing
    // follows the drawing.
    case RunEffectKind::VIEW:
      render_run_view(i16(v[0]), i16(v[1]), i16(v[2]), i16(v[3]));
      pace_frame();
      break;
    case RunEffectKind::PAUSE_TEXT: draw_text(130, 65, "Pausing", 0); break;
    case RunEffectKind::IDLE: platform::idle(); break;
    case RunEffectKind::FRAME_HOOK:
      if (run_frame_hook != nullptr) run_frame_hook();
      break;
    case RunEffectKind::DASHBOARD:
      update_dashboard({i16(v[0]), i16(v[1]), i16(v[2]), i16(v[3]), i16(v[4])}, i16(v[5]));
      break;
    // begin_shown_run sets digits_all; clearing it here limits that request to the frames up to
    // this effect.
    case RunEffectKind::HUD_FRAME_END:
      hud.digits_all = 0;
      hud.distance_drawn = i16(v[0]);
      break;
    case RunEffectKind::PROGRESS: advance_progress_bar(i16(v[0]), i16(v[1])); break;
  }
}

// The five readings go in the same order as v[0] to v[4] of a DASHBOARD effect, with all in the
// place of v[5].
void show_dashboard(int16_t all) {
  const RunReadings r = dashboard_readings();
  update_dashboard({r.speed, r.oxygen, r.fuel, r.jump_power, r.distance}, all);
}

namespace {

// The back end's comforts follow the run: the player's or the demo's, and
// whether it is paused.
void tell_scene() {
  // Pause is tested before the demo, so a paused demo is reported as paused.
  bool paused = run.phase == PHASE_PAUSE_HELD || run.phase == PHASE_PAUSED;
  platform::set_scene(paused ? platform::Scene::paused : run.demo_mode ? platform::Scene::demo : platform::Scene::run);
}

}  // namespace

// run_begin comes first because the drawing below reads the run state.
void begin_shown_run() {
  run_begin();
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
  wait_ticks(25);
  restore_backdrop(10);
  mouse_reset();
  mouse_set_position(160, 100);

  tell_scene();
  if (platform::tracing())
    platform::trace_event("run_start", "road=%d demo=%d z=%d jp=%d", run.road_no, run.demo_mode, run.ship_z,
                          run.jump_power);
}

// One frame may take several steps, so the loop runs on until a step reports frame_ended.
int16_t play_frame() {
  for (;;) {
    const RunStep& step = run_step();
    for (int i = 0; i < step.effect_count; ++i) perform_run_effect(step.effects[i]);
    // Told after each step, not each frame, so a change of pause reaches the platform even when
    // the step ends no frame.
    tell_scene();
    if (!step.frame_ended) continue;
    if (platform::tracing()) {
      if (step.outcome == RUN_GOES_ON) {
        trace_frame();
      } else {
        trace_end(step.outcome);
      }
    }
    return step.outcome;
  }
}

int16_t run_road() {
  begin_shown_run();
  int16_t outcome;
  do {
    outcome = play_frame();
  } while (outcome == RUN_GOES_ON);
  // Without this the platform would still be told of a run while the result message or finale is
  // up.
  platform::set_scene(platform::Scene::other);
  return outcome;
}
