/*
 * Turns the command line into an Options record by way of one table, whose rows hold an option's
 * name, its help text and the function that stores its value. parse_options looks each argument up
 * there and lets the row's function fill the record; the first refusal prints one line on standard
 * error and ends the parse with false. The same rows make the --help text and are handed out for
 * the manual page, so a new option needs one row here. Text values are kept as pointers into argv,
 * which must outlive the record. An option that isn't given leaves its field alone, which lets
 * main parse the same arguments again over the saved settings.
 */
#include "app/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/terminal_text.h"
#include "platform/replay/replay_store.h"
#include "platform/replay/watch_speed.h"

#ifndef VOIDWAY_VERSION
#error "the build passes VOIDWAY_VERSION, the project's version"
#endif
#ifndef VOIDWAY_DOC_ROAD_PACKS
#error "the build passes VOIDWAY_DOC_ROAD_PACKS and the other documents' places on this system"
#endif

namespace platform {

namespace {

// Plain decimal digits only: no sign, space or prefix.
bool parse_int(const char* text, int64_t low, int64_t high, int64_t* out) {
  // Without this an empty text would pass as 0 wherever low is 0.
  if (text == nullptr || *text == '\0') return false;
  int64_t v = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + (*p - '0');
    // Tested after each digit, so v is at most high before the next multiplication and a long row
    // of digits can't overflow: with high 12, "130" stops at 13. Leading zeros pass, so "007" is
    // 7.
    if (v > high) return false;
  }
  // The lower bound has to wait for the last digit, since the first digits of a valid number may
  // lie below it. *out is written only on success.
  if (v < low) return false;
  *out = v;
  return true;
}

// Splits at the first colon, so the file name may hold others: "100:a:b.png" is tick 100 and file
// "a:b.png". The name is kept as a pointer into value, not copied.
const char* parse_shot(const char* value, Options* o) {
  const char* colon = std::strchr(value, ':');
  if (colon == nullptr || colon[1] == '\0') return "needs TICK:FILE.png";
  char tick_text[24];
  size_t len = static_cast<size_t>(colon - value);
  // A length of 0 is a value such as ":a.png". The upper test leaves room for the terminator
  // written below; the highest tick has ten digits, so only one padded with zeros is too long for
  // the buffer.
  if (len == 0 || len >= sizeof tick_text) return "needs TICK:FILE.png";
  std::memcpy(tick_text, value, len);
  tick_text[len] = '\0';
  int64_t n = 0;
  if (!parse_int(tick_text, 0, 0xffffffffLL, &n)) return "needs TICK:FILE.png";
  // shot_count is also the index of the next free place, so it is tested before the store.
  if (o->shot_count == MAX_SHOTS) return "too many shots";
  o->shots[o->shot_count++] = Shot{static_cast<uint32_t>(n), colon + 1};
  return nullptr;
}

// The field is a template argument, so each flag gets a plain function of the type the table
// needs. The value is ignored: parse_options passes null for an option without a value name.
template <bool Options::*field>
const char* set_flag(const char*, Options* o) {
  o->*field = true;
  return nullptr;
}

// Takes an empty text as it is; options that must refuse one have a function of their own in the
// table.
template <const char* Options::*field>
const char* set_text(const char* value, Options* o) {
  o->*field = value;
  return nullptr;
}

constexpr const char* WINDOW = "Window";
constexpr const char* HARNESS = "Headless harness (no window, no audio device, virtual clock)";
constexpr const char* GENERAL = "General";

// Listed in --help's order, group by group.
// --watch's text: the viewer's keys as their table has them (watch_speed),
// the first kind on the option's own line.
char WATCH_DESCRIPTION[512];
// The variable exists for its initialiser, which fills the buffer before main runs. The constexpr
// table can hold the buffer's address though the text is only known at run time. Text past 511
// bytes is cut off.
[[maybe_unused]] const bool watch_described = [] {
  std::string text = "play a replay in the window: ";
  // Five parts a to e give "a,", then "b, c, d," and then "e", each on its own line.
  const std::vector<std::string> parts = viewer_key_parts();
  // a line of the help holds the first kind, then three kinds each
  for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i % 3 == 1 ? ",\n" : ", ") + parts[i];
  std::snprintf(WATCH_DESCRIPTION, sizeof WATCH_DESCRIPTION, "%s", text.c_str());
  return true;
}();

// A null value name means that the option takes no value. The last column returns null when it has
// stored the value, else the reason that the error line shows. Rows of one group must stay
// together, as a heading is written at each change of group.
constexpr OptionSpec OPTIONS[] = {
    {"--scale", nullptr, "N", "start with the window N times the 320x200 picture (1..12)", WINDOW,
     [](const char* v, Options* o) -> const char* {
       int64_t n = 0;
       if (!parse_int(v, 1, 12, &n)) return "needs a whole number from 1 to 12";
       o->scale = static_cast<int>(n);
       return nullptr;
     }},
    {"--integer", nullptr, nullptr, "scale by whole multiples only", WINDOW, set_flag<&Options::integer_scaling>},
    {"--square-pixels", nullptr, nullptr, "show pixels square (no 4:3 aspect correction)", WINDOW,
     set_flag<&Options::square_pixels>},
    {"--fullscreen", nullptr, nullptr, "start in fullscreen (Alt+Enter or F11 toggles it)", WINDOW,
     set_flag<&Options::fullscreen>},
    {"--mute", nullptr, nullptr, "no sound at all", WINDOW, set_flag<&Options::mute>},
    {"--volume", nullptr, "N", "sound volume in percent (0..100, default 60)", WINDOW,
     [](const char* v, Options* o) -> const char* {
       int64_t n = 0;
       if (!parse_int(v, 0, 100, &n)) return "needs a percentage from 0 to 100";
       o->volume = static_cast<int>(n);
       return nullptr;
     }},
    {"--record", nullptr, "FILE", "write the keys as the game got them, a keys script for --keys", WINDOW,
     set_text<&Options::record_path>},
    {"--exact-keys", nullptr, nullptr, "sample keys as the original did: a tap between two polls is lost", WINDOW,
     set_flag<&Options::exact_keys>},
    {"--pad-script", nullptr, "FILE",
     "test aid: attach a virtual game controller and move it by the\n"
     "lines 'MILLISECONDS CONTROL VALUE' of FILE (Game controllers in\n" VOIDWAY_DOC_README ")",
     WINDOW, set_text<&Options::pad_script_path>},
    {"--stats", nullptr, nullptr, "print start-up and frame timing, CPU use and audio latency", WINDOW,
     set_flag<&Options::stats>},
    {"--no-settings", nullptr, nullptr, "neither read nor save the window settings", WINDOW,
     set_flag<&Options::no_settings>},
    {"--watch", nullptr, "FILE", WATCH_DESCRIPTION, WINDOW, set_text<&Options::watch_path>},

    {"--headless", nullptr, nullptr,
     "run on a virtual clock of 145.65 ticks a second, until the\n"
     "game quits, --stop-at or Ctrl+C",
     HARNESS, set_flag<&Options::headless>},
    {"--keys", nullptr, "FILE", "feed key bytes: lines 'TICK BYTE [BYTE ...]', bytes in hex", HARNESS,
     set_text<&Options::keys_path>},
    {"--stop-at", nullptr, "TICK", "end the program at that tick (exit code 0)", HARNESS,
     [](const char* v, Options* o) -> const char* {
       int64_t n = 0;
       // Tick 0 is a real stop: main takes only a negative stop_at as none given.
       if (!parse_int(v, 0, 0xffffffffLL, &n)) return "needs a tick number";
       o->stop_at = n;
       return nullptr;
     }},
    {"--shot", nullptr, "TICK:FILE", "write the shown page as an indexed PNG at that tick (repeatable)", HARNESS,
     parse_shot},
    {"--trace", nullptr, "FILE", "write the event trace", HARNESS, set_text<&Options::trace_path>},
    {"--audio", nullptr, "FILE", "write the speaker output as a 44,100 Hz 16-bit mono WAV", HARNESS,
     set_text<&Options::audio_path>},
    {"--no-adapter", nullptr, nullptr, "behave as a machine without the display adapter", HARNESS,
     set_flag<&Options::no_adapter>},
    {"--verify", nullptr, "FILE",
     "replay FILE headless and check the score it claims\n"
     "(exit 0: as claimed, 1: not, with where it departs)",
     HARNESS, set_text<&Options::verify_path>},

    {"--hall", nullptr, "FILE", "keep the hall of fame in FILE (FILE ending in /: hiscores.zol there)", GENERAL,
     [](const char* v, Options* o) -> const char* {
       if (*v == '\0') return "needs a file name";
       o->hall_path = v;
       return nullptr;
     }},
    {"--roads", nullptr, "FILE", "play the roads of a road pack file; the format:\n" VOIDWAY_DOC_ROAD_PACKS, GENERAL,
     set_text<&Options::roads_path>},
    {"--replays", nullptr, "DIR", "keep a replay of every finished tour in DIR; the file:\n" VOIDWAY_DOC_REPLAYS,
     GENERAL,
     [](const char* v, Options* o) -> const char* {
       // main tests this pointer against null, so an empty name would count as given, and with a
       // road pack the folder would become "/" and the pack's stem.
       if (*v == '\0') return "needs a folder";
       o->replays_dir = v;
       return nullptr;
     }},
    {"--no-replays", nullptr, nullptr, "keep no replays", GENERAL, set_flag<&Options::no_replays>},
    {"--replays-budget", nullptr, "MB",
     "the replays folder's size budget (default 300): the newest and the\n"
     "hall of fame's tours are kept first, the oldest others go",
     GENERAL,
     [](const char* v, Options* o) -> const char* {
       int64_t n = 0;
       // The message spells the limits out and must change along with the two constants.
       if (!parse_int(v, REPLAYS_BUDGET_MB_MIN, REPLAYS_BUDGET_MB_MAX, &n))
         return "needs a size in MB from 1 to 1000000";
       o->replays_budget_mb = static_cast<int>(n);
       return nullptr;
     }},
    {"--ghost", nullptr, nullptr,
     "show where your best kept run of the road under way was at the\n"
     "same moment, and the time against it (F7 turns it on and off)",
     GENERAL, set_flag<&Options::ghost>},
    {"--help", "-h", nullptr, "show this help and exit", GENERAL, set_flag<&Options::help>},
    {"--version", nullptr, nullptr, "show the version and exit", GENERAL, set_flag<&Options::version>},
};

// Text for the help and the manual page only; no key is bound here.
constexpr FileSpec WINDOW_KEYS[] = {
    {"F1", "the options screen (a pad's Y too): volume, music, colours, keys..."},
    {"F2", "the kept replays (a pad's X too): watch, verify, export, delete"},
    {"F7", "the ghost of your best run on or off"},
    {"F8", "music on or off (the effects keep sounding)"},
    {"F9/F10", "volume down or up, in steps of 10"},
    {"F11/Alt+Enter", "fullscreen on or off"},
    {"F12", "save a screenshot in the data folder"},
};

// Entries are "  NAME VALUE" padded to the description column; a longer
// name keeps two spaces before its description.
constexpr size_t DESCRIPTION_COLUMN = 21;

void add_entry(std::string* out, std::string_view left, std::string_view description) {
  std::string line = "  ";
  line += left;
  // "--mute" makes 8 characters and gets 13 spaces; "--replays-budget MB" makes 21 and gets 2, its
  // description starting late. The test also keeps the unsigned subtraction from wrapping.
  line.append(line.size() + 2 > DESCRIPTION_COLUMN ? 2 : DESCRIPTION_COLUMN - line.size(), ' ');
  *out += line;
  for (size_t start = 0;;) {
    // On the last line end is npos, and substr cuts the huge count down to what is left.
    size_t end = description.find('\n', start);
    *out += description.substr(start, end - start);
    *out += '\n';
    // Leaves before the indent is added, which belongs only in front of a further line.
    if (end == std::string_view::npos) break;
    start = end + 1;
    out->append(DESCRIPTION_COLUMN, ' ');
  }
}

std::string make_help() {
  std::string text =
      "Usage: voidway [OPTION]...\n"
      "Fly a ship along 26 roads of coloured slabs floating in space.\n";
  const char* group = nullptr;
  for (const OptionSpec& option : OPTIONS) {
    // The null test comes first because strcmp may not be given a null pointer.
    if (group == nullptr || std::strcmp(group, option.group) != 0) {
      group = option.group;
      text += "\n";
      text += group;
      text += ":\n";
    }
    std::string left = option.name;
    if (option.value_name != nullptr) left += std::string(" ") + option.value_name;
    add_entry(&text, left, option.description);
  }
  text += "\nKeys of the window (never passed to the game):\n";
  for (const FileSpec& key : WINDOW_KEYS) add_entry(&text, key.name, key.description);
  text += "\nFiles:\n";
  for (const FileSpec& file : file_table()) add_entry(&text, file.name, file.description);
  return text;
}

// Returns false so that parse_options can report and leave in one statement.
bool fail(const char* option, const char* why) {
  tell_terminal(stderr, "voidway: %s: %s (see --help)\n", option, why);
  return false;
}

}  // namespace

// Both spans view static arrays and stay valid for the whole run.
std::span<const OptionSpec> option_table() { return OPTIONS; }
std::span<const FileSpec> window_key_table() { return WINDOW_KEYS; }

// Built at the first call and kept, so the pointer stays good after the return.
const char* help_text() {
  static const std::string text = make_help();
  return text.c_str();
}

const char* version_text() { return "voidway " VOIDWAY_VERSION "\n"; }
const char* game_version() { return VOIDWAY_VERSION; }

// Names must match whole, so "--scale=3" is unknown. A repeated option overwrites its earlier
// value, except --shot, which adds one. After a failure the options before it remain stored.
bool parse_options(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const OptionSpec* option = nullptr;
    for (const OptionSpec& candidate : OPTIONS)
      if (std::strcmp(a, candidate.name) == 0 || (candidate.alias != nullptr && std::strcmp(a, candidate.alias) == 0))
        option = &candidate;
    if (option == nullptr) return fail(a, "unknown option");
    const char* value = nullptr;
    if (option->value_name != nullptr) {
      if (i + 1 >= argc) return fail(a, "needs a value");
      // The next argument is taken whatever it looks like: "--keys --mute" names a file "--mute".
      // Moving i on keeps it from being read as an option.
      value = argv[++i];
    }
    if (const char* why = option->apply(value, o); why != nullptr) return fail(a, why);
  }
  return true;
}

}  // namespace platform
