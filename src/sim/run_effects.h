// What one run step asks the shell to do, in the order it asks: tones to
// queue, the ship frame to select, a view to draw (and the frame's pacing
// after it), the pause's text and its waits, the demo's caption hook, the
// dashboard's readings. The step only computes; the shell's run driver plays
// these back, and a step that asks for a wait (a drawn frame, a pause idle)
// ends with it, so whatever the step reads next it reads after the wait.
#pragma once

#include <cstdint>

enum class RunEffectKind : uint8_t {
  SHIP_FRAME,        // v0: the sprite frame the next view shows
  TONE,              // v0: divisor, v1: effect queue slot
  ENGINE,            // v0..v3: the engine's four divisors
  SPEAKER_GATE_OFF,  // the wreck has vanished, and with it the noise
  SPEAKER_OFF,       // the pause silences everything
  VIEW,              // v0: ship_x, v1: z, v2: drawn height, v3: force; then the frame's pacing
  PAUSE_TEXT,        // "Pausing" over the view
  IDLE,              // nothing to do until the next tick or key
  FRAME_HOOK,        // the demo's captions
  DASHBOARD,         // v0..v4: speed, oxygen, fuel, jump power, distance; v5: 1 draws every gauge
  HUD_FRAME_END,     // v0: the distance the next update compares against
  PROGRESS,          // v0: prev_z, v1: ship_z
};

struct RunEffect {
  RunEffectKind kind;
  int32_t v[6];

  bool operator==(const RunEffect&) const = default;
};

// The dashboard's readings of the run.
struct RunReadings {
  int16_t speed;  // the ship's own speed, without the landing assist's share
  int16_t oxygen;
  int16_t fuel;
  int16_t jump_power;
  int16_t distance;  // the tour's distance to the last position reached alive
};

// A step asks for a few dozen effects at most (a sweep is eleven tones).
constexpr int MAX_RUN_EFFECTS = 64;

// The step's answer: its effects, and whether the frame ended with it.
struct RunStep {
  RunEffect effects[MAX_RUN_EFFECTS];
  int16_t effect_count = 0;
  bool frame_ended = false;
  int16_t outcome = -1;  // RUN_GOES_ON, or the RunOutcome once the run has ended

  bool operator==(const RunStep&) const = default;
};
extern RunStep run_step_out;

void emit_effect(RunEffectKind kind, int32_t v0 = 0, int32_t v1 = 0, int32_t v2 = 0, int32_t v3 = 0, int32_t v4 = 0,
                 int32_t v5 = 0);
inline void emit_tone(uint16_t divisor, int slot) { emit_effect(RunEffectKind::TONE, divisor, slot); }
// Drops what was asked so far (a new step, or a test that calls a part of it).
void clear_run_effects();
