#include "sim/run_effects.h"

#include <cstdio>
#include <cstdlib>

RunStep run_step_out;

void emit_effect(RunEffectKind kind, int32_t v0, int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5) {
  RunStep& s = run_step_out;
  // The bound is checked before the write: more effects than this in one
  // step is a fault of the step, never a thing to drop silently.
  if (s.effect_count >= MAX_RUN_EFFECTS) {
    std::fputs("voidway: a run step asked for more effects than it can hold\n", stderr);
    std::abort();
  }
  s.effects[s.effect_count++] = RunEffect{kind, {v0, v1, v2, v3, v4, v5}};
}

void clear_run_effects() { run_step_out.effect_count = 0; }
