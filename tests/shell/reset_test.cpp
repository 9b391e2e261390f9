// Every record of the game is back at its program-start value after
// reset_program_state(), whatever it held before: a second game in one
// process, a replay from the start and every test begin from there.
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "gfx/dashboard.h"
#include "gfx/draw.h"
#include "gfx/renderer_state.h"
#include "gfx/stars.h"
#include "input/devices.h"
#include "input/keyboard.h"
#include "shell/hall.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_state.h"
#include "sound/music.h"
#include "sound/timer.h"

namespace {

// Every byte of the record set to `byte`: no field keeps its default by luck.
template <typename Record>
void scribble(Record& record, int byte) {
  static_assert(std::is_trivially_copyable_v<Record>);
  std::memset(static_cast<void*>(&record), byte, sizeof record);
}

// Each record beside its default, built at compile time.
template <typename Record>
constexpr Record DEFAULT{};

template <typename Record>
void expect_default(const char* name, const Record& record) {
  EXPECT_TRUE(record == DEFAULT<Record>) << name << " is not its default after the reset";
}

void scribble_all(int byte) {
  scribble(run, byte);
  scribble(shell, byte);
  scribble(hud, byte);
  scribble(renderer, byte);
  scribble(timer_service, byte);
  scribble(music, byte);
  scribble(key_table, byte);
  scribble(input_devices, byte);
  scribble(star_field, byte);
  scribble(hall, byte);
  scribble(hall_file, byte);
  scribble(draw_state, byte);
  sound_on = false;
  run_frame_hook = [] {};
}

TEST(ProgramReset, PutsEveryRecordBackToItsDefault) {
  // Two patterns: a field whose default is all ones or all zeros still differs
  // from one of them.
  for (int byte : {0xa5, 0x00, 0xff}) {
    SCOPED_TRACE(byte);
    scribble_all(byte);
    reset_program_state();
    expect_default("run", run);
    expect_default("shell", shell);
    expect_default("hud", hud);
    expect_default("renderer", renderer);
    expect_default("timer_service", timer_service);
    expect_default("music", music);
    expect_default("key_table", key_table);
    expect_default("input_devices", input_devices);
    expect_default("star_field", star_field);
    expect_default("hall", hall);
    expect_default("hall_file", hall_file);
    expect_default("draw_state", draw_state);
    EXPECT_TRUE(sound_on);
    EXPECT_EQ(run_frame_hook, nullptr);
  }
  // The defaults the first frame depends on, spelled out.
  EXPECT_EQ(star_field.star_warmup, 700);
  EXPECT_TRUE(star_field.backdrop_stars_off);
  EXPECT_EQ(renderer.last_z, 1);
  EXPECT_EQ(hall.max_road, 2);
}

}  // namespace
