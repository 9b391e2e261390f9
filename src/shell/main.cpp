// The program: picks the back end from the command line and hands over to
// the game's own entry.
#include <cstdio>
#include <string>

#include "platform/headless/headless.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "shell/hall.h"
#include "shell/road_packs.h"
#include "shell/shell.h"
#ifdef VOIDWAY_HAVE_SDL
#include "platform/sdl/sdl_backend.h"
#endif

int main(int argc, char** argv) {
  static platform::Options options;
  if (!platform::parse_options(argc, argv, &options)) return 2;
  if (options.help) {
    std::fputs(platform::help_text(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("voidway 0.1");
    return 0;
  }
  // A pack is read whole before anything starts; a faulty one ends here. Its
  // tours are kept beside the main table, in a file of its own.
  if (options.roads_path != nullptr) {
    if (!play_road_pack(options.roads_path)) return 2;
    static const std::string pack_hall = pack_hall_path(hall_file_path(), pack_stem());
    set_hall_file_path(pack_hall.c_str());
  }
  if (options.trace_path != nullptr && !platform::trace_open(options.trace_path)) {
    std::fprintf(stderr, "voidway: --trace %s: cannot create\n", options.trace_path);
    return 2;
  }
  platform::Backend* backend = nullptr;
  if (options.headless) {
    backend = platform::make_headless_backend(options);
  } else {
#ifdef VOIDWAY_HAVE_SDL
    backend = platform::make_sdl_backend(options);
#else
    std::fputs("voidway: built without a window back end; use --headless\n", stderr);
#endif
  }
  if (backend == nullptr) return 2;
  platform::set_backend(backend);
  return platform::run_program(program_entry);
}
