// The program in the page: the page's script starts it once the player has
// clicked or pressed a key (browsers start sound only then) and the hall of
// fame has been loaded from the browser's storage. Its arguments come from
// the page (--mute, --volume, --trace).
#include <cstdio>

#include "platform/options.h"
#include "platform/trace.h"
#include "platform/web/web_backend.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  static platform::Options options;
  if (!platform::parse_options(argc, argv, &options)) return 2;
  if (options.trace_path != nullptr && !platform::trace_open(options.trace_path)) {
    std::fprintf(stderr, "voidway: --trace %s: cannot create\n", options.trace_path);
    return 2;
  }
  platform::set_backend(platform::make_web_backend(options));
  program_entry();
}
