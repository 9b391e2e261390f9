// The cost of one road frame (drawing only: no pacing) on a busy stretch of
// road, and of turning the shown page into RGBA pixels for the window.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "gfx/draw.h"
#include "gfx/renderer.h"
#include "gfx/renderer_state.h"
#include "gfx/screen.h"
#include "gfx/shapes.h"
#include "gfx/sprite.h"
#include "gfx/stars.h"
#include "gfx/video.h"
#include "road/road.h"
#include "shell/shell.h"

namespace {

// Blocks, tunnels, gaps and slabs of every colour, repeating every 8 rows.
constexpr uint8_t BUSY[8][6] = {
    {1, 21, 3, 3, 21, 1}, {2, 15, 0, 0, 15, 2},   {18, 4, 15, 15, 4, 18}, {5, 0, 22, 22, 0, 5},
    {15, 7, 8, 8, 7, 15}, {9, 26, 10, 10, 26, 9}, {0, 11, 12, 12, 11, 0}, {13, 14, 15, 17, 14, 13},
};

void set_up_play_screen() {
  set_video_mode_and_palette();
  prepare_road_shapes();
  reset_program_state();
  show_picture(PIC_PLAY, 1);
  restore_backdrop(0);
  for (int r = 0; r < ROAD_ROWS; ++r)
    for (int c = 0; c < ROAD_COLUMNS; ++c) road_buffer[r * ROAD_COLUMNS + c] = BUSY[r % 8][c];
  select_ship_frame(14 + 12 * 3);
  render_frame(187, 4, 9, 0);  // spreads the stars
}

void BM_RenderFrame(benchmark::State& state) {
  set_up_play_screen();
  int16_t z = 5;
  for (auto _ : state) {
    render_frame(187, z, 9, 0);
    z = static_cast<int16_t>(z >= 700 ? 5 : z + 1);
  }
}
BENCHMARK(BM_RenderFrame);

void BM_ShownPageToRgba(benchmark::State& state) {
  set_up_play_screen();
  render_frame(187, 100, 9, 0);
  std::vector<uint32_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT);
  for (auto _ : state) {
    shown_page_rgba(pixels.data());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ShownPageToRgba);

}  // namespace
