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

// A kept run made ready to follow: its road and replay, the view of each of
// its frames, the frames at whose end it passed the checkpoint and ended.
struct Followed {
  int road = 0;
  std::string path;
  uint32_t run_start = 0;
  std::vector<GhostPlace> places;
  int checkpoint_frame = -1;
  int end_frame = -1;
  // While its tour is played: whether it is one of the runs noted, whether
  // its run has ended, and whether the tour had kept to its claims up to
  // then.
  bool in_play = false;
  bool ended = false;
  bool held = false;
  bool serves() const { return held && end_frame >= 0 && checkpoint_frame >= 0; }
};

struct Ghost {
  const char* folder = nullptr;
  platform::GhostIndex index;
  // The runs made ready, one a road at most. A replay's tour is played once
  // for all the roads whose best run it holds, so the next road's ghost is
  // mostly ready before it starts.
  std::vector<Followed> followed;
  int current = -1;  // the one the road in hand follows; -1: none
  // Preparing: the replay played, the one of its runs under way that is
  // followed (-1: none), the last view it drew, how many runs are to end.
  const platform::Replay* replay = nullptr;
  bool preparing = false;
  int noting = -1;
  int runs_left = 0;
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

int followed_of(int road) {
  for (size_t i = 0; i < ghost.followed.size(); ++i)
    if (ghost.followed[i].road == road) return static_cast<int>(i);
  return -1;
}

// The runs whose tour has been played so far and ended while it kept to
// its claims.
void confirm_ended(bool held) {
  for (Followed& f : ghost.followed)
    if (f.ended && !f.held) {
      f.held = held;
      f.ended = false;
    }
}

// Plays the tour of the picked run from its snapshot, up to the end of the
// last of its runs that is the best of its road, noting the views of each;
// the machine is put back after. A run whose tour departs before its end
// serves no ghost, and its road is not prepared again for the same run.
void prepare(const platform::GhostPick& pick, const platform::Replay* passed_over) {
  std::vector<int> targets;
  for (const platform::GhostIndex::File& file : ghost.index.files) {
    if (std::string(ghost.folder) + "/" + file.name != pick.path) continue;
    for (const platform::GhostIndex::Run& run : file.runs) {
      platform::GhostPick best;
      if (!platform::best_ghost_run(ghost.index, ghost.folder, run.road, passed_over, &best) ||
          best.path != pick.path || best.run_start != run.start)
        continue;
      int at = followed_of(run.road);
      if (at < 0) {
        at = static_cast<int>(ghost.followed.size());
        ghost.followed.emplace_back();
      }
      Followed& f = ghost.followed[static_cast<size_t>(at)];
      f.road = run.road;
      f.path = pick.path;
      f.run_start = run.start;
      f.places.clear();
      f.places.reserve(run.ticks / FRAME_TICKS + 16);
      f.checkpoint_frame = f.end_frame = -1;
      f.ended = f.held = false;
      f.in_play = true;
      targets.push_back(at);
    }
  }
  platform::Replay replay;
  std::string error;
  if (!targets.empty() && platform::load_replay_file(pick.path.c_str(), replay, error)) {
    ghost.replay = &replay;
    const std::vector<uint8_t> here = snapshot_save();
    void (*const tour_hook)() = tour_start_hook;
    tour_start_hook = nullptr;
    ghost.preparing = true;
    ghost.noting = -1;
    ghost.runs_left = static_cast<int>(targets.size());
    const bool held = platform::play_replay_aside(replay, [] { replay_tour_from(ghost.replay->snapshot); });
    confirm_ended(held);
    ghost.preparing = false;
    tour_start_hook = tour_hook;
    ghost.replay = nullptr;
    snapshot_load(here);
  }
  for (const int at : targets) {
    Followed& f = ghost.followed[static_cast<size_t>(at)];
    f.ended = f.in_play = false;
    if (!f.serves()) {
      f.places.clear();
      f.places.shrink_to_fit();
    }
  }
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
  ghost.current = -1;
  // A watched tour races the best kept runs, never itself.
  const platform::Replay* passed_over = platform::session_replay();
  if (!platform::pick_ghost_run(&ghost.index, ghost.folder, roads, run.road_no, passed_over, &pick)) return;
  int at = followed_of(pick.road);
  if (at < 0 || ghost.followed[static_cast<size_t>(at)].path != pick.path ||
      ghost.followed[static_cast<size_t>(at)].run_start != pick.run_start) {
    prepare(pick, passed_over);
    at = followed_of(pick.road);
  }
  if (at >= 0 && ghost.followed[static_cast<size_t>(at)].serves()) ghost.current = at;
}

void ghost_run_begins(const RunState& run) {
  if (ghost.preparing) {
    // Every run ended before this one began kept to its claims.
    confirm_ended(platform::session_departure().empty());
    ghost.noting = -1;
    if (run.demo_mode != 0) return;
    for (size_t i = 0; i < ghost.followed.size(); ++i) {
      const Followed& f = ghost.followed[i];
      if (f.in_play && !f.ended && f.run_start == platform::tick_count()) ghost.noting = static_cast<int>(i);
    }
    return;
  }
  show({});
  ghost.active = false;
  if (run.demo_mode != 0 || ghost.current < 0 || ghost.followed[static_cast<size_t>(ghost.current)].road != run.road_no)
    return;
  const Followed& f = ghost.followed[static_cast<size_t>(ghost.current)];
  ghost.active = true;
  ghost.frame = 0;
  ghost.checkpoint_was = run.checkpoint_reached != 0;
  // A run from the checkpoint stands beside the ghost's frames from there.
  ghost.offset = run.ship_z == CHECKPOINT_Z ? f.checkpoint_frame + 1 : 0;
}

void ghost_view(int16_t ship_x, int16_t z, int16_t height) {
  if (ghost.preparing) {
    if (ghost.noting >= 0) ghost.last_view = {ship_x, z, height};
    return;
  }
  if (!ghost.active) return;
  const Followed& f = ghost.followed[static_cast<size_t>(ghost.current)];
  platform::GhostOverlay overlay = ghost.shown;
  overlay.marker = false;
  if (!platform::ghost_wanted()) {
    overlay = {};
  } else {
    const size_t at = static_cast<size_t>(ghost.frame + ghost.offset);
    if (at < f.places.size()) {
      const GhostPlace& g = f.places[at];
      ghost_marker_place(z, g.ship_x, g.z, g.height, &overlay);
    }
  }
  show(overlay);
}

void ghost_frame_ends(const RunState& run, int16_t outcome) {
  if (ghost.preparing) {
    if (ghost.noting < 0) return;
    Followed& f = ghost.followed[static_cast<size_t>(ghost.noting)];
    const int frame = static_cast<int>(f.places.size());
    if (f.places.size() < f.places.capacity()) f.places.push_back(ghost.last_view);
    if (f.checkpoint_frame < 0 && run.checkpoint_reached != 0) f.checkpoint_frame = frame;
    if (outcome == RUN_GOES_ON) return;
    if (outcome == RUN_COMPLETED) f.end_frame = frame;
    f.ended = true;
    ghost.noting = -1;
    if (--ghost.runs_left <= 0) platform::end_replay_aside();
    return;
  }
  if (!ghost.active) return;
  const Followed& f = ghost.followed[static_cast<size_t>(ghost.current)];
  const int frame = ghost.frame + ghost.offset;
  ++ghost.frame;
  platform::GhostOverlay overlay = ghost.shown;
  const bool wanted = platform::ghost_wanted();
  if (!ghost.checkpoint_was && run.checkpoint_reached != 0 && wanted)
    ghost_time_line("CHECKPOINT", frame - f.checkpoint_frame, &overlay);
  ghost.checkpoint_was = run.checkpoint_reached != 0;
  if (outcome != RUN_GOES_ON) {
    ghost.active = false;
    overlay.marker = false;
    if (outcome == RUN_COMPLETED && wanted) ghost_time_line("ROAD END", frame - f.end_frame, &overlay);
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
