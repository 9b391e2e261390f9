#include "sim/run_effects.h"

#include <cstdio>
#include <cstdlib>

void RunStep::emit(const RunEffect& e) {
  // The bound is checked before the write.
  if (effect_count >= MAX_RUN_EFFECTS) {
    std::fputs("voidway: a run step asked for more effects than it can hold\n", stderr);
    std::abort();
  }
  effects[effect_count++] = e;
}
