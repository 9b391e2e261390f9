// The program: picks the back end from the command line, finds the player's
// files and hands over to the game's own entry.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/options.h"
#include "app/user_dirs.h"
#include "base/terminal_text.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/replay/replay.h"
#include "platform/replay/replay_session.h"
#include "platform/replay/replay_store.h"
#include "platform/system.h"
#include "platform/trace.h"
#include "platform/window.h"
#include "platform/window/settings.h"
#include "shell/ghost.h"
#include "shell/hall.h"
#include "shell/road_packs.h"
#include "shell/shell.h"
#include "shell/snapshot.h"

namespace {

// A row of the hall of fame holds this score under this name.
bool holds_place(int score, const std::string& name_part) {
  for (const HallEntry& row : hall.rows)
    if (row.score != 0 && row.score == score &&
        platform::replay_file_name_part(std::string(row.name, strnlen(row.name, HALL_NAME_LENGTH))) == name_part)
      return true;
  return false;
}

// What the program runs with, kept for its whole life in one record: the
// game and the back ends keep pointers into these texts and options.
struct Program {
  platform::Options options;
  platform::Options merged;  // the settings file's, the command line over them
  std::string settings_path;
  std::string hall_path;
  std::string pack_hall;
  std::string replays_folder;
  std::string replays_root;  // every road set's replays, a pack's in a folder of its own
  platform::Replay replay;
  std::string played_path;
};
Program program;

// Where the finished tours go: --replays or the data folder's replays/, a
// pack's in a folder of its own there (the harness has one only when
// --replays names it). Empty when there is none.
std::string replays_folder(const platform::Options& options) {
  std::string folder;
  if (options.replays_dir != nullptr) {
    folder = options.replays_dir;
  } else {
    if (options.headless) return {};
    std::string data = platform::user_data_dir();
    if (data.empty()) return {};
    folder = data + "/replays";
  }
  program.replays_root = folder;
  if (!pack_stem().empty()) folder += "/" + pack_stem();
  return folder;
}

// The window keeps the finished tours unless told not to, the harness only
// when --replays names a folder.
bool keep_replays(platform::Options* options) {
  std::string& folder = program.replays_folder;
  if (options->no_replays) return false;
  folder = replays_folder(*options);
  if (folder.empty()) return false;
  options->replays_dir = folder.c_str();
  platform::remove_stale_replay_temps(folder);
  return true;
}

// Reads the replay and checks that the roads in play are the ones it was
// flown on: empty, or why it cannot be played here. Notes that do not stop
// it go to standard error.
std::string replay_refusal(const char* path, const platform::Options& options, platform::Replay* replay) {
  std::string error;
  if (!platform::load_replay_file(path, *replay, error)) return error;
  if (!replay->pack_digest.empty() && options.roads_path == nullptr)
    return std::string(path) + ": flown on the road pack \"" + replay->pack_name + "\" (sha256 " + replay->pack_digest +
           "): give that pack with --roads FILE";
  if (replay->pack_digest.empty() && options.roads_path != nullptr)
    return std::string(path) + ": flown on the built-in roads, not on a road pack: leave out --roads";
  // The built-in roads change between versions of the game: a replay made
  // with other ones (or by a version that named no digest) would depart
  // from its claims at the first road that differs.
  if (replay->pack_digest.empty() && replay->roads_digest != builtin_roads_digest())
    return std::string(path) + ": flown on other built-in roads (" +
           (replay->roads_digest.empty() ? "named by no digest" : "roads " + replay->roads_digest) +
           ") than this game's (roads " + builtin_roads_digest() + "), made by version " + replay->game_version +
           " of the game: it plays only there";
  if (replay->pack_digest != pack_digest())
    return std::string(path) + ": flown on the road pack \"" + replay->pack_name + "\" (sha256 " + replay->pack_digest +
           "), but " + options.roads_path + " is another (sha256 " + pack_digest() + ")";
  if (!replay->sealed)
    platform::tell_terminal(
        stderr, "voidway: %s: an older replay without a seal: a copy cut short at a line's end would not be told\n",
        path);
  if (replay->game_version != platform::game_version())
    platform::tell_terminal(stderr,
                            "voidway: %s: made by version %s of the game, this is %s: it may play out otherwise\n",
                            path, replay->game_version.c_str(), platform::game_version());
  return {};
}

// The same, told in one line on standard error: false when refused.
bool open_replay(const char* path, const platform::Options& options, platform::Replay* replay) {
  const std::string refusal = replay_refusal(path, options, replay);
  if (refusal.empty()) return true;
  platform::tell_terminal(stderr, "voidway: %s\n", refusal.c_str());
  return false;
}

// Recording: each tour begins from the machine as it stands then, so that
// its replay holds that tour alone.
void note_tour_start() { platform::session_tour_start(snapshot_save()); }

// The replay being played, and its file's name for messages.
struct Played {
  const platform::Replay* replay = nullptr;
  const char* path = nullptr;
  bool in_window = false;  // chosen from the window's list of kept replays
};
Played played;

// Playing a replay of one tour: the machine as its snapshot holds it, then
// the tour; the session ends with it.
[[noreturn]] void play_replayed_tour() {
  // What the program sets up once before anything else: the handlers, the
  // video mode, the road shapes, and the way out of a closed window.
  // Played from the window's list the program goes on after the replay's
  // own quit: its tour is kept as the quit kept it, and no more.
  if (played.in_window)
    platform::set_quit_handler(keep_tour_on_quit);
  else
    platform::set_quit_handler([] {
      keep_tour_on_quit();
      quit_game();
    });
  install_handlers();
  // Each time from the start: the viewer's jump back comes here again.
  platform::session_play(played.replay, hall_file_path());
  std::string why;
  if (!replay_tour_from(played.replay->snapshot, &why)) {
    std::fprintf(stderr, "voidway: %s: the machine at the tour's start cannot be put back: %s\n", played.path,
                 why.c_str());
    platform::exit_program(2, "snapshot refused");
  }
  // The tour is over: the back end ends the session at the replay's end
  // tick, or holds the last picture for the viewer.
  for (;;) platform::idle();
}

// --verify: what the replay gives against what it claims. 0 when they agree.
int report_verify(const char* path, const platform::Replay& replay) {
  const platform::ReplayVerdict verdict = platform::session_verdict(replay);
  if (verdict.as_claimed()) {
    platform::tell_terminal(stdout, "%s: %s, as claimed\n", path, verdict.gives.c_str());
    return 0;
  }
  platform::tell_terminal(stdout, "%s: the replay gives %s; the file claims %s\n", path, verdict.gives.c_str(),
                          verdict.claims.c_str());
  platform::tell_terminal(stdout, "%s: departs from the claim: %s\n", path, verdict.departure.c_str());
  return 1;
}

// ---- the window's kept replays --------------------------------------------
// The window plays a kept replay in this program: the game is put aside (a
// tour under way is not), the replay played as --watch or --verify plays it,
// and the game taken up again from its start, recording as before.

// A replay of a whole session (an older version) from the program's start.
[[noreturn]] void play_replayed_session() {
  platform::reset_seam();
  reset_program_state();
  platform::session_play(played.replay, hall_file_path());
  program_entry();
}

[[noreturn]] void fresh_program_entry() {
  platform::reset_seam();
  reset_program_state();
  program_entry();
}

bool play_kept_replay(const char* path, std::string* why) {
  if (shell.in_tour != 0 || shell.naming != 0) {
    *why = "a tour is under way: end it first";
    return false;
  }
  platform::Replay replay;
  std::string refusal = replay_refusal(path, program.options, &replay);
  if (!refusal.empty()) {
    *why = refusal;
    return false;
  }
  program.replay = std::move(replay);
  program.played_path = path;
  played = Played{&program.replay, program.played_path.c_str(), true};
  tour_start_hook = nullptr;
  platform::session_play(played.replay, hall_file_path());
  platform::restart_program_at(program.replay.snapshot.empty() ? play_replayed_session : play_replayed_tour);
}

[[noreturn]] void resume_game() {
  played = Played{};
  platform::session_record(hall_file_path(), platform::game_version(), pack_name(), pack_digest(),
                           builtin_roads_digest());
  tour_start_hook = note_tour_start;
  platform::restart_program_at(fresh_program_entry);
}

// What the program wrote on standard output reached it (a full disk or a
// closed pipe is told, not taken for success): `code`, else 2 after one line
// on standard error.
int output_done(int code) {
  const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  const int error = errno;
  if (std::fclose(stdout) == 0 && written) return code;
  platform::tell_terminal(stderr, "voidway: cannot write to standard output: %s\n",
                          std::strerror(written ? errno : error));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  platform::start_process(&argc, &argv);
  platform::Options& options = program.options;
  if (!platform::parse_options(argc, argv, &options)) return 2;
  if (options.help) {
    std::fputs(platform::help_text(), stdout);
    return output_done(0);
  }
  if (options.version) {
    std::fputs(platform::version_text(), stdout);
    return output_done(0);
  }
  if (options.watch_path != nullptr && (options.headless || options.verify_path != nullptr)) {
    platform::tell_terminal(stderr, "voidway: --watch shows a replay in the window: not with --headless or --verify\n");
    return 2;
  }
  if (options.verify_path != nullptr && options.keys_path != nullptr) {
    platform::tell_terminal(stderr, "voidway: --verify plays the replay's own keys: not with --keys\n");
    return 2;
  }
  // A replay is checked on the headless harness.
  if (options.verify_path != nullptr) options.headless = true;
  // The window remembers its settings; the command line, parsed again over
  // them, wins.
  std::string& settings_path = program.settings_path;
  if (!options.headless && !options.no_settings) settings_path = platform::settings_location();
  if (!settings_path.empty()) {
    platform::WindowSettings settings;
    const bool damaged = platform::load_settings(settings_path, &settings) == platform::SettingsFile::damaged;
    platform::Options& merged = program.merged;
    platform::apply_settings(settings, &merged);
    platform::parse_options(argc, argv, &merged);
    options = merged;
    // A file that was damaged or unreadable at the start was told about
    // once and is never written over.
    if (!damaged) options.settings_path = settings_path.c_str();
  }
  std::string& hall_path = program.hall_path;
  hall_path = platform::hall_location(options, !options.headless);
  // The data folder is made at the first save; a named file's folder must be there.
  const bool make_hall_folder = options.hall_path == nullptr && hall_path != HALL_FILE_NAME;
  set_hall_file_path(hall_path.c_str(), make_hall_folder);
  // A pack is read whole before anything starts; a faulty one ends here. Its
  // tours are kept beside the main table, in a file of its own.
  if (options.roads_path != nullptr) {
    if (!play_road_pack(options.roads_path)) return 2;
    program.pack_hall = pack_hall_file(hall_file_path());
    set_hall_file_path(program.pack_hall.c_str(), make_hall_folder);
  }

  const char* replay_path = options.watch_path != nullptr ? options.watch_path : options.verify_path;
  platform::Replay& replay = program.replay;
  if (replay_path != nullptr) {
    if (!open_replay(replay_path, options, &replay)) return 2;
    platform::session_play(&replay, hall_file_path());
    played = Played{&replay, replay_path};
  } else if (keep_replays(&options)) {
    platform::session_record(hall_file_path(), platform::game_version(), pack_name(), pack_digest(),
                             builtin_roads_digest());
    tour_start_hook = note_tour_start;
    options.replays_root = program.replays_root.c_str();
    options.play_kept_replay = play_kept_replay;
    options.resume_game = resume_game;
  }
  options.hall_place_test = holds_place;
  // The ghost follows the runs kept where this game keeps its replays; a
  // watched tour races them too, but not itself.
  if (replay_path != nullptr) program.replays_folder = replays_folder(options);
  if (!program.replays_folder.empty()) set_ghost_folder(program.replays_folder.c_str());

  if (options.trace_path != nullptr && !platform::trace_open(options.trace_path)) {
    platform::tell_terminal(stderr, "voidway: --trace %s: cannot create\n", options.trace_path);
    return 2;
  }
  int failed_code = 2;
  platform::Backend* backend = options.headless ? platform::make_headless_backend(options)
                                                : platform::make_window_backend(options, &failed_code);
  if (backend == nullptr) {
    platform::trace_close();
    return failed_code;
  }
  // Alone, the harness plays the attract loop for ever, silently: a person
  // at a terminal is told how it ends.
  if (options.headless && options.keys_path == nullptr && options.stop_at < 0 && options.verify_path == nullptr &&
      platform::error_output_is_terminal())
    std::fputs("voidway: headless with no --keys and no --stop-at: the title and the demo take turns until Ctrl+C\n",
               stderr);
  platform::set_backend(backend);
  // A replay of one tour starts at the tour; an older one, of the whole
  // session, at the program's start.
  const bool one_tour = played.replay != nullptr && !played.replay->snapshot.empty();
  int code = platform::run_program(one_tour ? play_replayed_tour : program_entry);
  if (options.verify_path == nullptr || code == 2) return code;
  platform::session_finish_play();
  return output_done(report_verify(options.verify_path, replay));
}
