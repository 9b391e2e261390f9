// PLACEHOLDER run loop until the simulation lands: a run that waits for Esc.
#include "input/keyboard.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"
#include "sound/timer.h"

int16_t run_road() {
  while (!key_down(KEY_ESC)) wait_ticks(1);
  return RUN_ABANDONED;
}
