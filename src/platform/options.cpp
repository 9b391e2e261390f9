/*
 * Turns the command line into an Options record and supplies the help text. Arguments are taken
 * from left to right, and the first bad one prints a single line on standard error and ends the
 * parsing with false, leaving what was set before it in place. Numbers pass through one strict
 * digit parser, while file names are not opened or checked for existence here.
 */
#include "platform/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/user_dirs.h"

namespace platform {

namespace {

// The ranges quoted here are repeated as plain numbers in parse_options, so a changed limit has to
// be changed in both places.
constexpr const char* OPTIONS_HELP =
    "Usage: voidway [OPTION]...\n"
    "Fly a ship along 26 roads of coloured slabs floating in space.\n"
    "\n"
    "Window:\n"
    "  --scale N          start with the window N times the 320x200 picture (1..12)\n"
    "  --integer          scale by whole multiples only\n"
    "  --square-pixels    show pixels square (no 4:3 aspect correction)\n"
    "  --fullscreen       start in fullscreen (Alt+Enter or F11 toggles it)\n"
    "  --mute             no sound at all\n"
    "  --volume N         sound volume in percent (0..100, default 60)\n"
    "  --record FILE      write the keys you press as a keys script for --headless --keys\n"
    "  --stats            print start-up and frame timing, CPU use and audio latency\n"
    "  --no-settings      neither read nor save the window settings\n"
    "\n"
    "Headless harness (no window, no audio device, virtual clock):\n"
    "  --headless         run on a virtual clock of 145.65 ticks a second\n"
    "  --keys FILE        feed key bytes: lines 'TICK BYTE [BYTE ...]', bytes in hex\n"
    "  --stop-at TICK     end the program at that tick (exit code 0)\n"
    "  --shot TICK:FILE   write the shown page as an indexed PNG at that tick (repeatable)\n"
    "  --trace FILE       write the event trace\n"
    "  --audio FILE       write the speaker output as a 44,100 Hz 16-bit mono WAV\n"
    "  --no-adapter       behave as a machine without the display adapter\n"
    "\n"
    "General:\n"
    "  --hall FILE        keep the hall of fame in FILE\n"
    "  --roads FILE       play the roads of a road pack file (docs/road-packs.md)\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n";

}  // namespace

// The joined text is static, built on the first call, so the returned pointer stays good after the
// function returns.
const char* help_text() {
  // Where the files live is the system's own (user_dirs.h).
  static const std::string text = std::string(OPTIONS_HELP) + files_help();
  return text.c_str();
}

namespace {

// Plain decimal digits only: no sign, space or prefix.
bool parse_int(const char* text, int64_t low, int64_t high, int64_t* out) {
  if (text == nullptr || *text == '\0') return false;
  int64_t v = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + (*p - '0');
    // Checking after every digit keeps v from overflowing however long the text is. With a limit
    // of 12, "13" goes 1, then 13, and is refused.
    if (v > high) return false;
  }
  // The lower bound can only be judged once all digits are in, since the start of a valid number
  // may lie below it. Leading zeros pass: "007" is 7.
  if (v < low) return false;
  *out = v;
  return true;
}

// Returns false in every case, so that a caller can report and give up in one statement.
bool fail(const char* option, const char* why) {
  std::fprintf(stderr, "voidway: %s: %s (see --help)\n", option, why);
  return false;
}

}  // namespace

bool parse_options(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* value = (i + 1 < argc) ? argv[i + 1] : nullptr;
    // Stepping i here makes the loop skip the value, while value itself still points at it. The
    // next argument is taken whatever it looks like: "--keys --mute" reads a script named "--mute"
    // and does not mute.
    auto need = [&](const char* name) -> bool {
      if (value == nullptr) return fail(name, "needs a value");
      ++i;
      return true;
    };
    int64_t n = 0;
    if (std::strcmp(a, "--headless") == 0) {
      o->headless = true;
    } else if (std::strcmp(a, "--keys") == 0) {
      if (!need(a)) return false;
      o->keys_path = value;
    } else if (std::strcmp(a, "--stop-at") == 0) {
      if (!need(a)) return false;
      if (!parse_int(value, 0, 0xffffffffLL, &n)) return fail(a, "needs a tick number");
      // Kept wider than the 32-bit tick, because the headless back end takes a negative stop_at as
      // no stop at all. Tick 0 is therefore a real stopping point.
      o->stop_at = n;
    } else if (std::strcmp(a, "--shot") == 0) {
      if (!need(a)) return false;
      // The first colon divides the two parts, so the file name may hold more of them:
      // "300:a:b.png" is tick 300 and file "a:b.png".
      const char* colon = std::strchr(value, ':');
      if (colon == nullptr || colon[1] == '\0') return fail(a, "needs TICK:FILE.png");
      char tick_text[24];
      size_t len = static_cast<size_t>(colon - value);
      // The length is checked before the copy so that the digits and their closing zero fit in
      // tick_text.
      if (len == 0 || len >= sizeof tick_text) return fail(a, "needs TICK:FILE.png");
      std::memcpy(tick_text, value, len);
      tick_text[len] = '\0';
      if (!parse_int(tick_text, 0, 0xffffffffLL, &n)) return fail(a, "needs TICK:FILE.png");
      if (o->shot_count == MAX_SHOTS) return fail(a, "too many shots");
      // The path points into the argument itself, not to a copy, so argv has to outlive the
      // options. Shots are stored in the order given; the headless back end sorts them by tick.
      o->shots[o->shot_count++] = Shot{static_cast<uint32_t>(n), colon + 1};
    } else if (std::strcmp(a, "--trace") == 0) {
      if (!need(a)) return false;
      o->trace_path = value;
    } else if (std::strcmp(a, "--audio") == 0) {
      if (!need(a)) return false;
      o->audio_path = value;
    } else if (std::strcmp(a, "--no-adapter") == 0) {
      o->no_adapter = true;
    } else if (std::strcmp(a, "--scale") == 0) {
      if (!need(a)) return false;
      if (!parse_int(value, 1, 12, &n)) return fail(a, "needs a whole number from 1 to 12");
      o->scale = static_cast<int>(n);
    } else if (std::strcmp(a, "--integer") == 0) {
      o->integer_scaling = true;
    } else if (std::strcmp(a, "--square-pixels") == 0) {
      o->square_pixels = true;
    } else if (std::strcmp(a, "--fullscreen") == 0) {
      o->fullscreen = true;
    } else if (std::strcmp(a, "--mute") == 0) {
      o->mute = true;
    } else if (std::strcmp(a, "--volume") == 0) {
      if (!need(a)) return false;
      if (!parse_int(value, 0, 100, &n)) return fail(a, "needs a percentage from 0 to 100");
      o->volume = static_cast<int>(n);
    } else if (std::strcmp(a, "--record") == 0) {
      if (!need(a)) return false;
      o->record_path = value;
    } else if (std::strcmp(a, "--stats") == 0) {
      o->stats = true;
    } else if (std::strcmp(a, "--hall") == 0) {
      if (!need(a)) return false;
      if (*value == '\0') return fail(a, "needs a file name");
      o->hall_path = value;
    } else if (std::strcmp(a, "--no-settings") == 0) {
      o->no_settings = true;
    } else if (std::strcmp(a, "--roads") == 0) {
      if (!need(a)) return false;
      o->roads_path = value;
    } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      // Only a flag is set and parsing goes on, so a bad option after this one still makes the
      // whole call fail.
      o->help = true;
    } else if (std::strcmp(a, "--version") == 0) {
      o->version = true;
    } else {
      return fail(a, "unknown option");
    }
  }
  // Combinations are not examined: window options are accepted along with --headless. When an
  // option that takes a value is repeated, the last one wins, except --shot, which adds another
  // picture.
  return true;
}

}  // namespace platform
