// What one run step asks the shell to do, in the order it asks: tones to
// queue, the ship frame to select, a view to draw (and the frame's pacing
// after it), the pause's text and its waits, the demo's caption hook, the
// dashboard's readings, a device chosen. The step only computes; the shell's
// run driver plays these back, and a step that asks for a wait (a drawn
// frame, a pause idle) ends with it, so whatever the step reads next it reads
// after the wait.
#pragma once

#include <cstdint>
#include <variant>

// The dashboard's readings of the run.
struct RunReadings {
  int16_t speed;  // the ship's own speed, without the landing assist's share
  int16_t oxygen;
  int16_t fuel;
  int16_t jump_power;
  int16_t distance;  // the tour's distance to the last position reached alive
};

// The devices J, K and M choose between.
enum class RunDevice : uint8_t { joystick, keyboard, mouse };

namespace effect {

struct ShipFrame {  // the sprite frame the next view shows
  int16_t frame;
};
struct Tone {  // a divisor into an effect queue slot
  uint16_t divisor;
  int16_t slot;
};
struct Engine {  // the engine's four divisors
  uint16_t divisor[4];
};
struct SpeakerGateOff {};  // the wreck has vanished, and with it the noise
struct SpeakerOff {};      // the pause silences everything
struct View {              // a view to draw, then the frame's pacing
  int16_t ship_x, z, height, force;
};
struct PauseText {};  // "Pausing" over the view
struct Idle {};       // nothing to do until the next tick or key
struct FrameHook {};  // the demo's captions
struct Dashboard {
  RunReadings readings;
  int16_t all;  // 1 draws every gauge
};
struct HudFrameEnd {  // the distance the next update compares against
  int16_t distance;
};
struct Progress {
  int16_t prev_z, z;
};
struct SelectDevice {  // J, K or M held: the device to take from now on
  RunDevice device;
};
struct CentreMouse {};  // the mouse back to the middle, to measure the next frame's movement

}  // namespace effect

using RunEffect =
    std::variant<effect::ShipFrame, effect::Tone, effect::Engine, effect::SpeakerGateOff, effect::SpeakerOff,
                 effect::View, effect::PauseText, effect::Idle, effect::FrameHook, effect::Dashboard,
                 effect::HudFrameEnd, effect::Progress, effect::SelectDevice, effect::CentreMouse>;

// A step asks for a few dozen effects at most (a sweep is eleven tones).
constexpr int MAX_RUN_EFFECTS = 64;

// The step's answer: its effects, and whether the frame ended with it.
struct RunStep {
  RunEffect effects[MAX_RUN_EFFECTS];
  int16_t effect_count = 0;
  bool frame_ended = false;
  int16_t outcome = -1;  // RUN_GOES_ON, or the RunOutcome once the run has ended

  // More effects than this in one step is a fault of the step, never a
  // thing to drop silently.
  void emit(const RunEffect& e);
  void tone(uint16_t divisor, int16_t slot) { emit(effect::Tone{divisor, slot}); }
  void clear() { effect_count = 0; }
};
