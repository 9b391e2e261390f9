// The hall of fame from whatever file a player may have: the input's first
// 272 bytes are the file (fewer: a short file, none: no file), the rest a
// tour's end (score, road, the tour's row) and the keys typed for a name.
// The file is loaded, the table drawn, the result recorded with its name
// entry, and the save read back: it must give the same record.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/options.h"
#include "input/keyboard.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "road/road.h"
#include "shell/hall.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_state.h"
#include "sound/music.h"
#include "sound/timer.h"

namespace {

// Room for the typed name and its two Enters in the console's type-ahead.
constexpr size_t MAX_TYPED = 60;

void write_file(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(HALL_FILE_NAME, "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A folder of its own, in memory where there is such a file system: every
  // input saves the file twice.
  static char dir[] = "/dev/shm/voidway_fuzz_hall_XXXXXX";
  static char fallback[] = "/tmp/voidway_fuzz_hall_XXXXXX";
  static const char* made = ::mkdtemp(dir);
  if (made == nullptr) made = ::mkdtemp(fallback);
  if (made == nullptr || ::chdir(made) != 0) std::abort();
  // The folder goes with the process: the table, its lock file, any
  // temporary file of a save.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(made, ignored);
  });
  static platform::Options options;
  platform::set_backend(platform::make_headless_backend(options));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reset_program_state();
  platform::install_tick_handler(timer_handler);
  platform::install_key_handler(keyboard_handler);
  platform::console_flush();

  const size_t file_size = size < HALL_BYTES ? size : HALL_BYTES;
  if (size == 0)
    std::remove(HALL_FILE_NAME);
  else
    write_file(data, file_size);
  load_hall_of_fame();
  if (hall.max_road > ROAD_COUNT) std::abort();
  show_hall_of_fame();

  const uint8_t* rest = data + file_size;
  size_t left = size - file_size;
  if (left >= 4) {
    shell.tour_score = static_cast<int16_t>(rest[0] | rest[1] << 8);
    run.road_no = static_cast<int16_t>(1 + rest[2] % ROAD_COUNT);
    shell.tour_row = rest[3] % 10 == 9 ? NO_ROW : static_cast<int16_t>(rest[3] % 10);
    shell.recorded_score = 0;
    shell.recorded_road = 0;
    rest += 4;
    left -= 4;
    for (size_t i = 0; i < left && i < MAX_TYPED; ++i) platform::push_console_char(rest[i]);
    // The name always ends: a typed 0 takes the next character as its scan
    // code, so a lone 0 at the end would swallow one Enter, never two.
    platform::push_console_char(13);
    platform::push_console_char(13);
    record_score();
    if (hall.max_road > ROAD_COUNT) std::abort();
    if (shell.tour_row != NO_ROW && (shell.tour_row < 0 || shell.tour_row >= HALL_ROWS)) std::abort();
  }

  // The save cycle: what is written reads back as the same record.
  uint8_t before[HALL_BYTES];
  pack_hall(hall, before);
  if (write_hall_file() != 0) std::abort();
  hall = {};
  load_hall_of_fame();
  uint8_t after[HALL_BYTES];
  pack_hall(hall, after);
  if (std::memcmp(before, after, HALL_BYTES) != 0) std::abort();
  return 0;
}
