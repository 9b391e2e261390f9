#include "shell/ghost.h"

#include <cstdio>
#include <string>
#include <vector>

#include "gfx/renderer_state.h"
#include "gfx/shapes.h"
#include "platform/replay/ghost_pick.h"
#include "platform/replay/replay.h"
#include "platform/replay/replay_aside.h"
#include "platform/replay/replay_session.h"
#include "road/world.h"
#include "shell/road_packs.h"
#include "shell/shell.h"
#include "shell/snapshot.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"

namespace {

// The depth edge of the ship's own place on the road: the view's z sits on
// it, 4 edges a row, nearer edges further down.
constexpr int SHIP_EDGE = 36;
// The sprite at the ship's depth: its size, how far its middle is left of
// ship_x, and the road's width of a column there.
constexpr int SPRITE_W = 26, SPRITE_H = 9, SPRITE_MIDDLE = 32;
constexpr int SHIP_EDGE_COLUMN = 51;
constexpr int ROAD_MIDDLE_X = ROAD_LEFT_X + 3 * COLUMN_WIDTH;  // 192
// A frame is 8 ticks of the game's pacing.
constexpr int FRAME_TICKS = 8;

struct GhostPlace {
  int16_t ship_x, z, height;
};

struct Ghost {
  const char* folder = nullptr;
  platform::GhostIndex index;
  // The run followed: its road and replay, the view of each of its frames,
  // the frames at whose end it passed the checkpoint and ended.
  int road = 0;
  std::string path;
  uint32_t run_start = 0;
  std::vector<GhostPlace> places;
  int checkpoint_frame = -1;
  int end_frame = -1;
  // Preparing: the replay played, whether its run under way is the one
  // followed, the last view it drew.
  const platform::Replay* replay = nullptr;
  bool preparing = false;
  bool noting = false;
  GhostPlace last_view{};
  // The player's run: whether the ghost follows it, its frames so far, the
  // frame of the ghost's its first frame stands beside, and the checkpoint.
  bool active = false;
  int frame = 0;
  int offset = 0;
  bool checkpoint_was = false;
  platform::GhostOverlay shown;
};
Ghost ghost;

void show(const platform::GhostOverlay& overlay) {
  if (overlay == ghost.shown) return;
  ghost.shown = overlay;
  platform::show_ghost(overlay);
}

void forget() {
  ghost.road = 0;
  ghost.path.clear();
  ghost.places.clear();
  ghost.checkpoint_frame = ghost.end_frame = -1;
}

// Plays the followed run's tour from its snapshot, up to the end of that
// run, noting its views; the machine is put back after.
void prepare(const platform::GhostPick& pick) {
  platform::Replay replay;
  std::string error;
  forget();
  if (!platform::load_replay_file(pick.path.c_str(), replay, error)) return;
  ghost.places.reserve(pick.ticks / FRAME_TICKS + 16);
  ghost.run_start = pick.run_start;
  ghost.replay = &replay;
  const std::vector<uint8_t> here = snapshot_save();
  void (*const tour_hook)() = tour_start_hook;
  tour_start_hook = nullptr;
  ghost.preparing = true;
  ghost.noting = false;
  const bool held = platform::play_replay_aside(replay, [] { replay_tour_from(ghost.replay->snapshot); });
  ghost.preparing = false;
  tour_start_hook = tour_hook;
  ghost.replay = nullptr;
  snapshot_load(here);
  if (!held || ghost.end_frame < 0 || ghost.checkpoint_frame < 0) {
    forget();
    return;
  }
  ghost.road = pick.road;
  ghost.path = pick.path;
}

}  // namespace

void set_ghost_folder(const char* folder) {
  ghost = Ghost{};
  ghost.folder = folder;
}

void ghost_before_road(const RunState& run) {
  if (ghost.preparing || ghost.folder == nullptr || run.demo_mode != 0 || !platform::ghost_wanted()) return;
  platform::GhostRoads roads{builtin_roads_digest(), pack_digest()};
  platform::GhostPick pick;
  // A watched tour races the best kept runs, never itself.
  if (!platform::pick_ghost_run(&ghost.index, ghost.folder, roads, run.road_no, platform::session_replay(), &pick)) {
    forget();
    return;
  }
  if (pick.road == ghost.road && pick.path == ghost.path && pick.run_start == ghost.run_start) return;
  prepare(pick);
}

void ghost_run_begins(const RunState& run) {
  if (ghost.preparing) {
    ghost.noting = platform::tick_count() == ghost.run_start && run.demo_mode == 0;
    return;
  }
  show({});
  ghost.active = false;
  if (run.demo_mode != 0 || ghost.road == 0 || ghost.road != run.road_no) return;
  ghost.active = true;
  ghost.frame = 0;
  ghost.checkpoint_was = run.checkpoint_reached != 0;
  // A run from the checkpoint stands beside the ghost's frames from there.
  ghost.offset = run.ship_z == CHECKPOINT_Z ? ghost.checkpoint_frame + 1 : 0;
}

void ghost_view(int16_t ship_x, int16_t z, int16_t height) {
  if (ghost.preparing) {
    if (ghost.noting) ghost.last_view = {ship_x, z, height};
    return;
  }
  if (!ghost.active) return;
  platform::GhostOverlay overlay = ghost.shown;
  overlay.marker = false;
  if (!platform::ghost_wanted()) {
    overlay = {};
  } else {
    const size_t at = static_cast<size_t>(ghost.frame + ghost.offset);
    if (at < ghost.places.size()) {
      const GhostPlace& g = ghost.places[at];
      ghost_marker_place(z, g.ship_x, g.z, g.height, &overlay);
    }
  }
  show(overlay);
}

void ghost_frame_ends(const RunState& run, int16_t outcome) {
  if (ghost.preparing) {
    if (!ghost.noting) return;
    const int frame = static_cast<int>(ghost.places.size());
    if (ghost.places.size() < ghost.places.capacity()) ghost.places.push_back(ghost.last_view);
    if (ghost.checkpoint_frame < 0 && run.checkpoint_reached != 0) ghost.checkpoint_frame = frame;
    if (outcome == RUN_GOES_ON) return;
    if (outcome == RUN_COMPLETED) ghost.end_frame = frame;
    platform::end_replay_aside();
  }
  if (!ghost.active) return;
  const int frame = ghost.frame + ghost.offset;
  ++ghost.frame;
  platform::GhostOverlay overlay = ghost.shown;
  const bool wanted = platform::ghost_wanted();
  if (!ghost.checkpoint_was && run.checkpoint_reached != 0 && wanted)
    ghost_time_line("CHECKPOINT", frame - ghost.checkpoint_frame, &overlay);
  ghost.checkpoint_was = run.checkpoint_reached != 0;
  if (outcome != RUN_GOES_ON) {
    ghost.active = false;
    overlay.marker = false;
    if (outcome == RUN_COMPLETED && wanted) ghost_time_line("ROAD END", frame - ghost.end_frame, &overlay);
  }
  show(overlay);
}

bool ghost_marker_place(int16_t camera_z, int16_t ship_x, int16_t z, int16_t height, platform::GhostOverlay* out) {
  out->marker = false;
  const int edge = SHIP_EDGE + camera_z - z;
  if (edge < 0 || edge >= DEPTH_EDGES) return false;
  const EdgeLine& line = EDGE_LINES[edge];
  if (line.yf == EDGE_BELOW || line.w <= 0) return false;
  // Everything scales with the width of a column at that depth, as it is
  // at the ship's own depth.
  const int w = line.w;
  const int x = ROAD_MIDDLE_X - SPRITE_MIDDLE + (ship_x - ROAD_MIDDLE_X) * w / SHIP_EDGE_COLUMN;
  // The sprite's lowest line on the surface lies just above the edge.
  const int bottom = ROAD_AREA_FIRST_LINE + line.yf - 1 - (height - SURFACE_Y) * w / SHIP_EDGE_COLUMN;
  const int width = SPRITE_W * w / SHIP_EDGE_COLUMN, tall = SPRITE_H * w / SHIP_EDGE_COLUMN;
  if (bottom - tall > platform::GHOST_LAST_LINE || bottom < platform::GHOST_FIRST_LINE) return false;
  out->marker = true;
  out->x = static_cast<int16_t>(x);
  out->bottom = static_cast<int16_t>(bottom);
  out->width = static_cast<int16_t>(width < 3 ? 3 : width);
  out->height = static_cast<int16_t>(tall < 2 ? 2 : tall);
  return true;
}

void ghost_time_line(const char* where, int frames, platform::GhostOverlay* out) {
  // Tenths of a second, rounded, from the timer's own rate.
  const long long counts =
      static_cast<long long>(frames < 0 ? -frames : frames) * FRAME_TICKS * platform::PIT_COUNTS_PER_TICK * 10;
  long long tenths = (counts + platform::PIT_HZ / 2) / platform::PIT_HZ;
  // The line has room for three figures of seconds; no road's run is
  // longer, and a longer difference shows as 999.9.
  if (tenths > 9999) tenths = 9999;
  const char* sign = tenths == 0 ? "" : frames < 0 ? "-" : "+";
  // A line too long for its room is cut short; one that cannot be written
  // is not shown.
  if (std::snprintf(out->line, sizeof out->line, "%s %s%lld.%lld S", where, sign, tenths / 10, tenths % 10) < 0)
    out->line[0] = '\0';
  out->lead = static_cast<int8_t>(tenths == 0 ? 0 : frames < 0 ? -1 : 1);
}
