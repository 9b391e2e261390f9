// The star field: 120 stars in three layers moving at three speeds along 55
// straight paths from the vanishing point to the border of the left half
// (right-half stars are drawn mirrored), advanced only while the camera moves.
#include "gfx/stars.h"

#include <array>

#include "gfx/renderer_state.h"
#include "gfx/shapes.h"
#include "gfx/video.h"
#include "platform/platform.h"

namespace {

// Where each path ends and in how many steps it gets there: about the larger
// of |dx| / 3 and |dy| / 2, so a star moves at most 3 pixels sideways and 2
// lines a step, with a few paths slower than that (9 and 39).
struct PathEnd {
  int16_t pixel, band_line, steps;
};
// clang-format off
constexpr PathEnd STAR_PATH_ENDS[STAR_PATH_COUNT] = {
    // 0..19: the top of the band
    {159, 1, 22}, {151, 1, 22}, {143, 1, 22}, {136, 1, 22}, {128, 1, 22},
    {120, 1, 22}, {112, 1, 22}, {104, 1, 22}, { 97, 1, 22}, { 88, 1, 26},
    { 81, 1, 26}, { 73, 1, 29}, { 63, 1, 32}, { 57, 1, 34}, { 48, 1, 37},
    { 39, 1, 40}, { 33, 1, 42}, { 24, 1, 45}, { 15, 1, 48}, {  9, 1, 50},
    // 20..35: the left edge
    {0,   0, 53}, {0,   8, 53}, {0,  16, 53}, {0,  24, 53}, {0,  32, 53}, {0,  40, 53}, {0,  48, 53}, {0,  56, 53},
    {0,  64, 53}, {0,  72, 53}, {0,  80, 53}, {0,  88, 53}, {0,  96, 53}, {0, 104, 53}, {0, 112, 53}, {0, 124, 53},
    // 36..54: just above the dashboard
    { 10, 123, 50}, { 18, 123, 47}, { 26, 123, 45}, { 33, 123, 47}, { 42, 123, 39},
    { 50, 123, 39}, { 57, 123, 39}, { 65, 123, 39}, { 73, 123, 39}, { 81, 123, 39},
    { 89, 123, 39}, { 97, 123, 39}, {105, 123, 39}, {113, 123, 39}, {120, 123, 39},
    {128, 123, 39}, {136, 123, 39}, {144, 123, 39}, {152, 123, 39},
};
// Vertical step in bytes by bits 4..7 of a step byte (halved).
constexpr int16_t STAR_STEPS[8] = {0, -40, -80, -120, 0, 120, 80, 40};
// The additive generator's addends.
constexpr uint8_t RANDOM_ADDENDS[16] = {0xB1, 0x31, 0x51, 0xB3, 0x13, 0xF3, 0x15, 0x35,
                                        0xF5, 0x0B, 0xCB, 0xED, 0x0D, 0x2F, 0x4F, 0xAF};
// clang-format on

constexpr int SPAWN_PIXEL = 159, SPAWN_LINE = 45;

constexpr int round_div(int a, int b) { return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b)); }
// No step of a path moves more than 3 pixels sideways or 2 lines.
constexpr bool steps_within_limits() {
  for (const PathEnd& end : STAR_PATH_ENDS) {
    const int dx = SPAWN_PIXEL - end.pixel;
    const int dy = end.band_line > SPAWN_LINE ? end.band_line - SPAWN_LINE : SPAWN_LINE - end.band_line;
    if (3 * end.steps < dx || 2 * end.steps < dy) return false;
  }
  return true;
}
static_assert(steps_within_limits());

struct StarPaths {
  std::array<uint8_t, STAR_PATH_BYTES> bytes{};
  std::array<uint16_t, STAR_PATH_COUNT> start{};
};

// Each path is the straight line from the spawn point to its end, rounded to
// whole pixels at every step.
constexpr StarPaths make_star_paths() {
  StarPaths paths{};
  int at = 0;
  for (int p = 0; p < STAR_PATH_COUNT; ++p) {
    const PathEnd end = STAR_PATH_ENDS[p];
    const int n = end.steps;
    const int dx = end.pixel - SPAWN_PIXEL, dy = end.band_line - SPAWN_LINE;
    paths.start[p] = static_cast<uint16_t>(at);
    int x = SPAWN_PIXEL, line = SPAWN_LINE;
    for (int i = 1; i <= n; ++i) {
      const int nx = SPAWN_PIXEL + round_div(dx * i, n), nline = SPAWN_LINE + round_div(dy * i, n);
      const int dl = nline - line;
      const int vertical = dl == -2 ? 4 : dl == -1 ? 2 : dl == 1 ? 14 : dl == 2 ? 12 : 0;
      const int outward = (nx >> 3) < (x >> 3) ? 8 : 0;
      paths.bytes[at++] = static_cast<uint8_t>(vertical << 4 | outward | (7 - (nx & 7)));
      x = nx, line = nline;
    }
    paths.bytes[at++] = 0;
  }
  return paths;
}
constexpr StarPaths STAR_PATHS = make_star_paths();
static_assert(STAR_FIRST_STEP == STAR_PATHS.start[42] + 26);
// A star anywhere in the bytes meets a path's end before their end.
static_assert(STAR_PATHS.bytes.back() == 0);

constexpr uint16_t BAND_BASE = STAR_BAND_FIRST_LINE * 40;

uint16_t star_byte(const Star& s, bool left) {
  return static_cast<uint16_t>(left ? s.offset - s.out : s.offset + s.out + 1);
}

void move_star_layer(int first, int count) {
  const uint16_t hidden = page_base(renderer.draw_page);
  for (int i = 0; i < count; ++i) {
    Star& s = star_field.stars[first + i];
    const bool left = i < count / 2;
    if (s.offset < STAR_BAND_END && !star_field.star_quiet) {
      const uint16_t at = star_byte(s, left);
      latched_copy(static_cast<uint16_t>(hidden + BAND_BASE + at), static_cast<uint16_t>(STAGING_PAGE + BAND_BASE + at),
                   1);
      if (star_field.erase_count < STAR_ERASE_LIST_SIZE) star_field.erase_list[star_field.erase_count++] = at;
    }
    if (STAR_PATHS.bytes[s.path_pos] == 0) {
      s.offset = STAR_SPAWN_OFFSET;
      s.out = 0;
      s.mask = 0x01;
      int r;
      do r = star_random() % 64;
      while (r >= STAR_PATH_COUNT);
      s.path_pos = STAR_PATHS.start[r];
    }
    const uint8_t step = STAR_PATHS.bytes[s.path_pos++];
    if (step & 8) ++s.out;
    s.offset = static_cast<int16_t>(s.offset + STAR_STEPS[step >> 5]);
    s.mask = static_cast<uint8_t>(1 << (step & 7));
  }
}

// Of every 8 ticks layer 1 moves on 4, layer 2 on 2, layer 3 on 1.
void movement() {
  if ((star_field.star_tick & 1) == 0)
    move_star_layer(0, 20);
  else if ((star_field.star_tick & 3) == 1)
    move_star_layer(20, 40);
  else if ((star_field.star_tick & 7) == 3)
    move_star_layer(60, 60);
}

// The previous frame erased these on its own page; this page still shows them.
void erase_old_stars() {
  const uint16_t hidden = page_base(renderer.draw_page);
  while (star_field.erase_count > 0) {
    const uint16_t at = star_field.erase_list[--star_field.erase_count];
    latched_copy(static_cast<uint16_t>(hidden + BAND_BASE + at), static_cast<uint16_t>(STAGING_PAGE + BAND_BASE + at),
                 1);
  }
}

void draw_star_records(int first, int count, bool left, uint16_t page) {
  for (int i = first; i < first + count; ++i) {
    const Star& s = star_field.stars[i];
    colour_write(static_cast<uint16_t>(page + BAND_BASE + star_byte(s, left)), left ? s.mask : BIT_REVERSE[s.mask], 9);
  }
}

}  // namespace

constinit StarFieldState star_field;

const uint8_t* star_path_bytes() { return STAR_PATHS.bytes.data(); }
uint16_t star_path_start(int path) { return STAR_PATHS.start[path]; }

uint8_t star_random() {
  const int i = star_field.random_last & 15;
  star_field.random_sums[i] = static_cast<uint8_t>(star_field.random_sums[i] + RANDOM_ADDENDS[i]);
  star_field.random_last = star_field.random_sums[i];
  return star_field.random_last;
}

void star_frame_step() {
  ++star_field.star_tick;
  star_field.star_quiet = false;
  if (star_field.star_warmup != 0) {
    // The first frame spreads the stars along their paths, unseen.
    star_field.star_quiet = true;
    while (star_field.star_warmup != 0) {
      movement();
      ++star_field.star_tick;
      --star_field.star_warmup;
    }
    return;
  }
  if (!renderer.title_mode) erase_old_stars();
  const bool still = renderer.frame_z == renderer.last_z;
  renderer.last_z = renderer.frame_z;
  if (still) return;  // the camera has not moved
  if (renderer.title_mode) star_field.star_quiet = true;
  movement();
}

void draw_stars(int half, uint16_t page) {
  if (renderer.title_mode || renderer.repeat_count >= 2) return;
  const bool left = half == LEFT_PASS;
  draw_star_records(left ? 0 : 10, 10, left, page);
  draw_star_records(left ? 20 : 40, 20, left, page);
  draw_star_records(left ? 60 : 90, 30, left, page);
}

void restore_backdrop(int first_line) {
  const uint16_t from = static_cast<uint16_t>(first_line * 40);
  const int bytes = (139 - first_line) * 40;
  latched_copy(static_cast<uint16_t>(PAGE_0 + from), static_cast<uint16_t>(STAGING_PAGE + from), bytes);
  latched_copy(static_cast<uint16_t>(PAGE_1 + from), static_cast<uint16_t>(STAGING_PAGE + from), bytes);
  if (star_field.backdrop_stars_off) {
    star_field.backdrop_stars_off = false;  // the stars have not been spread yet
  } else {
    const uint16_t shown = page_base(renderer.draw_page ^ 1);
    draw_stars(LEFT_PASS, shown);
    draw_stars(RIGHT_PASS, shown);
  }
  platform::video_changed();
}
