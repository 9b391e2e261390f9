// The program: picks the back end from the command line, finds the player's
// files and hands over to the game's own entry.
#include <cstdio>
#include <string>

#include "platform/headless/headless.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/trace.h"
#include "platform/user_dirs.h"
#include "platform/window.h"
#include "shell/hall.h"
#include "shell/road_packs.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  platform::start_process(&argc, &argv);
  static platform::Options options;
  if (!platform::parse_options(argc, argv, &options)) return 2;
  if (options.help) {
    std::fputs(platform::help_text(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(platform::version_text(), stdout);
    return 0;
  }
  // The window remembers its settings; the command line, parsed again over
  // them, wins.
  static std::string settings_path;
  if (!options.headless && !options.no_settings) settings_path = platform::settings_location();
  if (!settings_path.empty()) {
    platform::WindowSettings settings;
    platform::load_settings(settings_path, &settings);
    static platform::Options merged;
    platform::apply_settings(settings, &merged);
    platform::parse_options(argc, argv, &merged);
    options = merged;
    options.settings_path = settings_path.c_str();
  }
  static std::string hall_path;
  hall_path = platform::hall_location(options, !options.headless);
  // The data folder is made at the first save; a named file's folder must be there.
  const bool make_hall_folder = options.hall_path == nullptr && hall_path != HALL_FILE_NAME;
  set_hall_file_path(hall_path.c_str(), make_hall_folder);
  // A pack is read whole before anything starts; a faulty one ends here. Its
  // tours are kept beside the main table, in a file of its own.
  if (options.roads_path != nullptr) {
    if (!play_road_pack(options.roads_path)) return 2;
    static const std::string pack_hall = pack_hall_path(hall_file_path(), pack_stem());
    set_hall_file_path(pack_hall.c_str(), make_hall_folder);
  }

  if (options.trace_path != nullptr && !platform::trace_open(options.trace_path)) {
    std::fprintf(stderr, "voidway: --trace %s: cannot create\n", options.trace_path);
    return 2;
  }
  int failed_code = 2;
  platform::Backend* backend = options.headless ? platform::make_headless_backend(options)
                                                : platform::make_window_backend(options, &failed_code);
  if (backend == nullptr) {
    platform::trace_close();
    return failed_code;
  }
  platform::set_backend(backend);
  return platform::run_program(program_entry);
}
