/*
 * Flies a road frame by frame with the game's own run loop, without showing it, and lets a caller
 * go back to an earlier frame. start_road loads a road and returns its first Snapshot, step plays
 * one frame, and take and put save and restore the state. All of it works on the game's globals,
 * so there is one flight at a time.
 */
#include "tools/roads/flight.h"

#include "data/flash_list.h"
#include "input/keyboard.h"
#include "road/road.h"
#include "shell/run_driver.h"
#include "sim/run_loop.h"
#include "tools/roads/solutions.h"

namespace road_solver {

namespace {

// The flashing cells of a road are all on or all off: one flag restores them.
struct FlashCells {
  FlashList list;
  void load(int road) { list = decode_flash_record(flash_record(road)); }
  // A road without flashing cells counts as shown; show then changes nothing.
  bool shown() const { return list.count == 0 || road_buffer[list.entries[0].cell] != 0; }
  void show(bool s) const {
    for (int i = 0; i < list.count; ++i)
      road_buffer[list.entries[i].cell] = static_cast<uint8_t>(s ? list.entries[i].on_value : 0);
  }
};

// What the tools' flight keeps between frames.
struct Flight {
  FlashCells flash;
  int16_t last_outcome = RUN_GOES_ON;
};
Flight flight;

}  // namespace

void hold_keys(uint8_t cmd) {
  // Bit 0x80 on top of the scan code marks a key as held.
  for (const KeyUse& k : KEYS) key_table[k.key] = static_cast<uint8_t>(k.scan | ((cmd & k.bit) ? 0x80 : 0));
  key_table[KEY_ANY] = static_cast<uint8_t>(cmd ? 0x80 : 0);
}

Snapshot take() { return {run, flight.flash.shown()}; }

// The snapshot holds no road cells, so its road must still be the loaded one.
void put(const Snapshot& s) {
  run = s.run;
  flight.flash.show(s.flash_shown);
}

Step step(uint8_t cmd) {
  hold_keys(cmd);
  flight.last_outcome = run_frame_unshown(run, sample_run_input(run));
  if (flight.last_outcome == RUN_COMPLETED) return Step::won;
  // A dying ship already counts as lost, though the run loop would go on.
  if (flight.last_outcome != RUN_GOES_ON || run.dying) return Step::lost;
  return Step::goes_on;
}

int16_t last_outcome() { return flight.last_outcome; }

void load_road_cells(int n) {
  load_numbered_road(n);
  flight.flash.load(n);
}

Snapshot start_road(int n) {
  load_road_cells(n);
  run.road_no = static_cast<int16_t>(n);
  run.demo_mode = 0;
  run.checkpoint_reached = 0;
  hold_keys(0);
  run_begin(run);
  return take();
}

LossCause loss_cause() {
  // Several flags may be set at once, so the order decides: burnt with crash_frame gives
  // burning_slab, and edge remains for a death no flag explains.
  if (run.landed_on_top) return LossCause::block_top;
  if (run.out_of_fuel) return LossCause::fuel;
  if (run.out_of_oxygen) return LossCause::oxygen;
  if (run.burnt) return LossCause::burning_slab;
  if (run.crash_frame) return LossCause::block_front;
  if (run.fell) return LossCause::gap;
  if (run.dying) return LossCause::edge;
  if (flight.last_outcome == RUN_ABANDONED) return LossCause::idle;
  return LossCause::none;
}

}  // namespace road_solver
