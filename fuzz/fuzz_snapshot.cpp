// Fuzz target: a snapshot from outside, as a replay brings one. A real one,
// taken at a tour's start, has its fields (unpacked, beneath the
// compression) changed where the input says: every two bytes of offset and
// one of value set one byte of the records or of the adapter's registers
// (video memory itself is plain pixels). A snapshot refused leaves the
// machine as it was; one taken is played on for a while with a few keys,
// which must never crash, hang or grow without bound.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "gfx/dashboard.h"
#include "gfx/stars.h"
#include "gfx/video.h"
#include "input/keyboard.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "shell/hall.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "shell/snapshot.h"
#include "sound/music.h"
#include "sound/timer.h"

namespace {

// How long a snapshot taken plays on, in ticks (about five seconds).
constexpr uint32_t PLAY_TICKS = 800;
// The adapter's fields after video memory: the latches and its registers.
constexpr size_t REGISTER_BYTES = PLANES + 6 + 16;
constexpr size_t VIDEO_BYTES = sizeof(uint32_t) * WINDOW_BYTES + REGISTER_BYTES;

// A machine on virtual time: each idle delivers the keys due and runs a tick.
struct Machine : platform::Backend {
  std::vector<std::pair<uint32_t, uint8_t>> keys;
  size_t next = 0;
  uint32_t stop = 0;
  void idle() override {
    const uint32_t now = platform::tick_count();
    while (next < keys.size() && keys[next].first <= now) platform::deliver_key(keys[next++].second);
    if (now >= stop) platform::exit_program(0, "enough");
    platform::run_tick();
  }
  void speaker_changed(uint16_t, bool) override {}
};

Machine machine;
std::vector<uint8_t> real;  // the real snapshot's fields
std::vector<uint8_t> fields;

void take_snapshot() {
  std::vector<uint8_t> snapshot = snapshot_save();
  if (!snapshot_fields(snapshot, &real)) std::abort();
  platform::exit_program(0, "snapshot taken");
}

// Keys from `from` on: the throttle held, a turn each way and jumps, and
// Space for the screens after a run.
void give_keys(uint32_t from) {
  machine.keys.clear();
  machine.next = 0;
  const struct {
    uint32_t down, up;
    uint8_t code;
  } presses[] = {{60, 700, 0x48},  {200, 230, 0x4b}, {300, 310, 0x39},
                 {400, 440, 0x4d}, {500, 510, 0x39}, {720, 740, 0x39}};
  for (const auto& p : presses) {
    machine.keys.emplace_back(from + p.down, p.code);
    machine.keys.emplace_back(from + p.up, static_cast<uint8_t>(p.code | 0x80));
  }
  std::sort(machine.keys.begin(), machine.keys.end());
}

void play_from_fields() {
  if (!snapshot_load_fields(fields.data(), fields.size())) std::abort();
  give_keys(platform::tick_count());
  machine.stop = platform::tick_count() + PLAY_TICKS;
  const platform::SeamState seam = platform::seam_state();
  hook_keyboard();
  platform::install_tick_handler(timer_handler);
  platform::restore_seam_state(seam);
  play_tour();
  platform::exit_program(0, "tour over");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The hall of fame is never saved anywhere.
  set_hall_file_path("/nonexistent-voidway-fuzz/hiscores.zol", false);
  platform::set_backend(&machine);
  platform::reset_seam();
  reset_program_state();
  // Space until the credits, the attract mode and the menu lead to a tour.
  for (uint32_t t = 300; t < 30000; t += 150) {
    machine.keys.emplace_back(t, 0x39);
    machine.keys.emplace_back(t + 20, 0xb9);
  }
  machine.stop = 30000;
  tour_start_hook = take_snapshot;
  platform::run_program(program_entry);
  tour_start_hook = nullptr;
  if (real.size() <= VIDEO_BYTES) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fields = real;
  const size_t records = real.size() - VIDEO_BYTES;
  for (size_t i = 0; i + 3 <= size; i += 3) {
    size_t at = (data[i] | data[i + 1] << 8) % (records + REGISTER_BYTES);
    if (at >= records) at += VIDEO_BYTES - REGISTER_BYTES;
    fields[at] = data[i + 2];
  }

  platform::reset_seam();
  reset_program_state();
  std::string why;
  if (!snapshot_load_fields(fields.data(), fields.size(), &why)) {
    if (why.empty()) std::abort();
    // Refused: nothing of it reached the machine.
    if (!(run == RunState{}) || !(music == MusicPlayer{}) || !(key_table == KeyTable{}) ||
        !(star_field == StarFieldState{}) || !(shell == ShellState{}) || platform::tick_count() != 0)
      std::abort();
    return 0;
  }
  platform::reset_seam();
  reset_program_state();
  platform::run_program(play_from_fields);
  return 0;
}
