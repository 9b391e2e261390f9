/*
 * Reads, checks and rewrites a text file of "key = value" lines that holds the window's settings,
 * keeping what the player wrote in it. The KEYS table gives each setting its parser and formatter,
 * and both directions work from it. load_settings() reads the file into a WindowSettings and
 * apply_settings() copies that into the options. Saving goes through save_settings_change(), which
 * reads the file again, lets a callback change the values, and has update_settings_text() alter
 * just the lines that need it. A damaged file yields defaults on loading and is not written to on
 * saving.
 */
#include "platform/window/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/terminal_text.h"
#include "platform/platform.h"
#include "platform/replay/replay_store.h"
#include "platform/window/key_bindings.h"
#include "platform/window/vision_palette.h"

namespace platform {
namespace {

// A settings file is a few lines; one this long is not one. The game never
// writes a longer one: a file it writes is always one it reads again.
constexpr size_t MAX_SETTINGS_BYTES = size_t{64} << 10;
// Lines told at start for one file; the rest are counted.
constexpr size_t WARNINGS_TOLD = 5;
// The largest side the "window" key takes; the smallest is 1, so a 0 in WindowSettings can stand
// for no size and writes no line.
constexpr int MAX_WINDOW_SIDE = 16384;
// Positions are taken from minus this to plus this, as a window may lie left of or above the
// origin.
constexpr int MAX_POSITION = 65535;

// Dropping '\r' as well lets lines from a file with CRLF ends parse like the others.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Takes a whole decimal number in the range and leaves *out alone on failure. An empty text is
// refused first, because strtol would end on its terminator and pass it as 0.
bool parse_int(const std::string& text, int low, int high, int* out) {
  // strtol stops at a NUL, so "5", NUL, "9" would otherwise pass for a clean 5.
  if (text.empty() || text.find('\0') != std::string::npos) return false;
  // strtol sets errno on overflow but does not clear it on success, so an older error would be
  // taken for this call's.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // The range is checked on the long, before the cast to int could change the value.
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  *out = static_cast<int>(v);
  return true;
}

// Splits at the first separator: "640x480" gives 640 and 480, while "640x480x2" fails on its
// second half. *a may already be written when the second number fails, so a caller that keeps its
// values must restore them.
bool parse_pair(const std::string& text, char separator, int low, int high, int* a, int* b) {
  size_t at = text.find(separator);
  if (at == std::string::npos) return false;
  return parse_int(trim(text.substr(0, at)), low, high, a) && parse_int(trim(text.substr(at + 1)), low, high, b);
}

// The match is exact, capitals included; any other text leaves *out as it was.
bool parse_choice(const std::string& text, const char* off, const char* on, bool* out) {
  if (text == off) {
    *out = false;
  } else if (text == on) {
    *out = true;
  } else {
    return false;
  }
  return true;
}

// One key of the file: how its value is read, what it needs when it cannot
// be, how it is written (empty: not written), and the comment a new file
// gives it.
struct SettingKey {
  const char* name;
  const char* needs;
  bool (*parse)(const std::string& value, WindowSettings* s);
  std::string (*format)(const WindowSettings& s);
  const char* comment;
};

const char* yes_no(bool b) { return b ? "yes" : "no"; }

// By DEVICE_KEYBOARD, DEVICE_JOYSTICK, DEVICE_MOUSE.
constexpr const char* DEVICE_NAMES[] = {"keyboard", "joystick", "mouse"};

// clang-format off
const SettingKey KEYS[] = {
    {"window", "WIDTHxHEIGHT",
     [](const std::string& v, WindowSettings* s) { return parse_pair(v, 'x', 1, MAX_WINDOW_SIDE, &s->width, &s->height); },
     [](const WindowSettings& s) {
       // No known size gives an empty text, which update_settings_text() takes as nothing to
       // write.
       return s.width > 0 && s.height > 0 ? std::to_string(s.width) + "x" + std::to_string(s.height) : std::string();
     },
     nullptr},
    {"position", "X,Y or centred",
     [](const std::string& v, WindowSettings* s) {
       if (v != "centred") return parse_pair(v, ',', -MAX_POSITION, MAX_POSITION, &s->x, &s->y);
       s->x = s->y = WINDOW_NO_POSITION;
       return true;
     },
     [](const WindowSettings& s) {
       // One missing coordinate is enough for "centred", since half a position cannot be written.
       return s.x == WINDOW_NO_POSITION || s.y == WINDOW_NO_POSITION ? std::string("centred")
                                                                      : std::to_string(s.x) + "," + std::to_string(s.y);
     },
     nullptr},
    {"fullscreen", "yes or no",
     [](const std::string& v, WindowSettings* s) { return parse_choice(v, "no", "yes", &s->fullscreen); },
     [](const WindowSettings& s) { return std::string(yes_no(s.fullscreen)); },
     nullptr},
    {"scaling", "sharp or integer",
     [](const std::string& v, WindowSettings* s) { return parse_choice(v, "sharp", "integer", &s->integer_scaling); },
     [](const WindowSettings& s) { return std::string(s.integer_scaling ? "integer" : "sharp"); },
     "sharp: as large as fits; integer: whole multiples only"},
    {"pixels", "4:3 or square",
     [](const std::string& v, WindowSettings* s) { return parse_choice(v, "4:3", "square", &s->square_pixels); },
     [](const WindowSettings& s) { return std::string(s.square_pixels ? "square" : "4:3"); },
     "4:3 as on the monitors of the time, or square"},
    {"volume", "a percentage from 0 to 100",
     [](const std::string& v, WindowSettings* s) { return parse_int(v, 0, 100, &s->volume); },
     [](const WindowSettings& s) { return std::to_string(s.volume); },
     nullptr},
    {"exact_keys", "yes or no",
     [](const std::string& v, WindowSettings* s) { return parse_choice(v, "no", "yes", &s->exact_keys); },
     [](const WindowSettings& s) { return std::string(yes_no(s.exact_keys)); },
     "yes: a tap between two of the game's looks at the keys is lost, as it was"},
    {"device", "keyboard, joystick or mouse",
     [](const std::string& v, WindowSettings* s) {
       for (int d = 0; d < 3; ++d)
         if (v == DEVICE_NAMES[d]) {
           s->device = d;
           return true;
         }
       return false;
     },
     [](const WindowSettings& s) { return std::string(DEVICE_NAMES[s.device]); },
     "the device J, K or M chose last; a game controller is the joystick"},
    {"focus_pause", "yes or no",
     [](const std::string& v, WindowSettings* s) { return parse_choice(v, "no", "yes", &s->focus_pause); },
     [](const WindowSettings& s) { return std::string(yes_no(s.focus_pause)); },
     "no: the run goes on when the window loses focus"},
    {"music", "on or off",
     [](const std::string& v, WindowSettings* s) { return parse_choice(v, "off", "on", &s->music); },
     [](const WindowSettings& s) { return std::string(s.music ? "on" : "off"); },
     nullptr},
    {"mouse_sensitivity", "a percentage from 10 to 400",
     [](const std::string& v, WindowSettings* s) {
       return parse_int(v, MOUSE_SENSITIVITY_MIN, MOUSE_SENSITIVITY_MAX, &s->mouse_sensitivity);
     },
     [](const WindowSettings& s) { return std::to_string(s.mouse_sensitivity); },
     "how much of the mouse's motion the game gets, in percent"},
    {"palette", "game, deuteranopia, protanopia or tritanopia",
     [](const std::string& v, WindowSettings* s) {
       for (int p = 0; p < PALETTE_COUNT; ++p)
         if (v == vision_palette_name(p)) {
           // The palette is stored as its number but written by name, so the file does not depend
           // on the order of the palettes.
           s->palette = p;
           return true;
         }
       return false;
     },
     [](const WindowSettings& s) { return std::string(vision_palette_name(s.palette)); },
     "the colours shown: the game's, or ones told apart with that colour vision"},
    {"pad_jump", "A or B",
     [](const std::string& v, WindowSettings* s) { return parse_choice(v, "A", "B", &s->pad_swap); },
     [](const WindowSettings& s) { return std::string(s.pad_swap ? "B" : "A"); },
     "the pad's button that is the joystick's first (jump, play): A, or B with A as B"},
    {"replays", "keep or off",
     [](const std::string& v, WindowSettings* s) { return parse_choice(v, "off", "keep", &s->keep_replays); },
     [](const WindowSettings& s) { return std::string(s.keep_replays ? "keep" : "off"); },
     "keep: every finished tour is kept as a replay in the data folder's replays/"},
    {"replays_budget", "a size in MB from 1 to 1000000",
     [](const std::string& v, WindowSettings* s) {
       return parse_int(v, REPLAYS_BUDGET_MB_MIN, REPLAYS_BUDGET_MB_MAX, &s->replays_budget_mb);
     },
     [](const WindowSettings& s) { return std::to_string(s.replays_budget_mb); },
     "MB the replays may take: the newest and the hall of fame's go last"},
    {"ghost", "on or off",
     [](const std::string& v, WindowSettings* s) { return parse_choice(v, "off", "on", &s->ghost); },
     [](const WindowSettings& s) { return std::string(s.ghost ? "on" : "off"); },
     "on: where your best kept run of the road was, over the picture (F7)"},
};
// clang-format on

const SettingKey* find_key(const std::string& name) {
  for (const SettingKey& key : KEYS)
    if (name == key.name) return &key;
  return nullptr;
}

// The text's lines without their line feeds; a last line without one counts.
std::vector<std::string> split_lines(const std::string& text) {
  // "a\nb" and "a\nb\n" both give two lines, and an empty text gives none. A '\r' stays at the end
  // of its line, so that the line can be written back as it was.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A line that holds a setting: its key and value, trimmed.
bool split_setting(const std::string& line, std::string* key, std::string* value) {
  const std::string t = trim(line);
  // Blank lines and comments hold no setting.
  if (t.empty() || t[0] == '#') return false;
  // The first '=' divides, so a later one belongs to the value.
  const size_t eq = t.find('=');
  // A line without '=' still returns true, with the whole line as key and an empty value; callers
  // look for the '=' themselves to tell it from "key =".
  if (eq == std::string::npos) {
    *key = t;
    value->clear();
    return true;
  }
  *key = trim(t.substr(0, eq));
  *value = trim(t.substr(eq + 1));
  return true;
}

// The command of a "key.NAME = KEY" line, or of one commented out with '#'
// (`commented`); nullptr: not a key line of a known command.
const KeyCommand* key_line_command(const std::string& line, bool* commented) {
  std::string t = trim(line);
  *commented = !t.empty() && t[0] == '#';
  if (*commented)
    t = t.find_first_not_of('#') == std::string::npos ? std::string() : trim(t.substr(t.find_first_not_of('#')));
  const size_t eq = t.find('=');
  // The prefix test comes first and makes sure that a found '=' lies at 4 or later, so `eq - 4`
  // below cannot wrap round.
  if (t.compare(0, 4, "key.") != 0 || eq == std::string::npos) return nullptr;
  return find_key_command(trim(t.substr(4, eq - 4)).c_str());
}

// Where a command is mapped twice, the first mapping is the one found.
const KeyMapping* mapping_of(const WindowSettings& values, const char* command) {
  for (int i = 0; i < values.key_mapping_count; ++i)
    if (std::strcmp(values.key_mappings[i].command, command) == 0) return &values.key_mappings[i];
  return nullptr;
}

// A command's line: its own key, or its default one commented out.
std::string key_line(const KeyCommand& command, const KeyMapping* mapping) {
  if (mapping != nullptr) return std::string("key.") + command.name + " = " + mapping->key;
  return std::string("# key.") + command.name + " = " + command.default_key;
}

// 0 and the text, ENOENT, or the reason it cannot be read.
int read_text(const std::string& path, std::string* text) {
  // Static to keep 64 KB off the stack. All calls share it, so two threads must not read at the
  // same time; the text is copied out before returning.
  static uint8_t buffer[MAX_SETTINGS_BYTES];
  size_t size = 0;
  int result = file_read_whole(path.c_str(), buffer, sizeof buffer, &size);
  if (result == 0) text->assign(reinterpret_cast<const char*>(buffer), size);
  return result;
}

std::string read_failure(int result) {
  return result == FILE_TOO_LARGE ? "longer than 64 KB, too long for a settings file" : file_error_text(result);
}

// The line of each known key that counts: the last one whose value it
// takes (-1: none). Earlier lines of a key, and lines whose value it cannot
// take, stay as the player wrote them.
std::vector<int> counting_lines(const std::vector<std::string>& lines) {
  std::vector<int> last(sizeof KEYS / sizeof KEYS[0], -1);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string key, value;
    if (!split_setting(lines[i], &key, &value) || lines[i].find('=') == std::string::npos) continue;
    const SettingKey* known = find_key(key);
    // Just the parser's verdict matters here; the value goes into a throwaway.
    WindowSettings scratch;
    if (known != nullptr && known->parse(value, &scratch)) last[known - KEYS] = static_cast<int>(i);
  }
  return last;
}

}  // namespace

// Lines are applied in order, so a later good line of a setting wins over an earlier one. Trouble
// comes in two degrees: a warning costs one line, while damage ends the reading and gives up the
// values.
SettingsText parse_settings_text(const std::string& text) {
  SettingsText out;
  const std::vector<std::string> lines = split_lines(text);
  bool seen[sizeof KEYS / sizeof KEYS[0]] = {};
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    if (lines[i].find('\0') != std::string::npos) {
      out.damage = where + "a NUL byte";
      break;
    }
    std::string key, value;
    if (!split_setting(lines[i], &key, &value)) continue;
    // A line the game cannot use costs only itself: it stays in the file
    // as it stands, and the other lines count.
    if (lines[i].find('=') == std::string::npos) {
      out.warnings.push_back(where + "not 'key = value' (left as it stands)");
      continue;
    }
    // Comes before the table lookup, as the names after "key." are not in KEYS and would be
    // reported as unknown settings.
    if (key.compare(0, 4, "key.") == 0) {
      // Checked by the window, which knows the keys' names: a bad one is a
      // warning there, never a damaged file. The lines stay as written.
      if (out.values.key_mapping_count == MAX_KEY_MAPPINGS || key.size() >= sizeof(KeyMapping::command) + 4 ||
          value.size() >= sizeof(KeyMapping::key)) {
        out.damage = where + "too many or too long key mappings";
        break;
      }
      KeyMapping& m = out.values.key_mappings[out.values.key_mapping_count++];
      std::snprintf(m.command, sizeof m.command, "%s", key.c_str() + 4);
      std::snprintf(m.key, sizeof m.key, "%s", value.c_str());
      continue;
    }
    const SettingKey* known = find_key(key);
    if (known == nullptr) {
      out.unknown_keys.push_back(key);
      continue;
    }
    // A parser may fail halfway: "window = 800xabc" has stored the width 800 by the time the
    // height is refused. Putting the copy back keeps the earlier size whole.
    WindowSettings before = out.values;
    if (!known->parse(value, &out.values)) {
      out.values = before;
      out.warnings.push_back(where + "'" + known->name + "' needs " + known->needs +
                             " (left as it stands; the setting keeps its value)");
      continue;
    }
    // Set after a successful parse, so a refused line followed by a good one gives no "again"
    // warning.
    if (seen[known - KEYS]) out.warnings.push_back(where + "'" + known->name + "' again: this line counts");
    seen[known - KEYS] = true;
  }
  // Values read before the damage are dropped too, so a caller gets the defaults and not half a
  // file. The warnings gathered so far stay.
  if (!out.damage.empty()) out.values = WindowSettings{};
  return out;
}

// An empty old text makes the update write a complete new file, with its heading and comments.
std::string format_settings(const WindowSettings& s) { return update_settings_text("", s); }

// Copies the old text line by line and replaces a line where its value differs from the new one,
// then appends what has no line yet. Comments, unknown settings and refused lines pass through as
// they are. An empty text gets the full listing instead.
std::string update_settings_text(const std::string& text, const WindowSettings& values) {
  std::string out;
  if (text.empty())
    out =
        "# Voidway window settings, written when the game ends. Options on the\n"
        "# command line win over them; --no-settings leaves this file alone.\n";
  // Marks the settings that have a counting line, so the loop after the copying does not add them
  // a second time.
  bool written[sizeof KEYS / sizeof KEYS[0]] = {};
  const std::span<const KeyCommand> commands = key_commands();
  const std::vector<std::string> lines = split_lines(text);
  const std::vector<int> counting = counting_lines(lines);
  // Lines the game adds end as the file's first line does.
  const char* eol = !lines.empty() && !lines[0].empty() && lines[0].back() == '\r' ? "\r\n" : "\n";
  // Indexed by a command's place in key_commands(), so that table may hold 32 commands at most.
  bool command_written[32] = {};
  // A commented line takes a command's new key only where no line of it
  // is in force.
  bool command_active[32] = {};
  // A pass of its own, because a commented line can stand above the active line of the same
  // command.
  for (const std::string& line : lines) {
    bool commented = false;
    const KeyCommand* command = key_line_command(line, &commented);
    if (command != nullptr && !commented) command_active[command - commands.data()] = true;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const bool crlf = !line.empty() && line.back() == '\r';
    // The blanks before the text are kept, so a replaced line stays where the player indented it.
    const std::string indent = line.substr(0, line.find_first_not_of(" \t"));
    std::string key, value;
    bool commented = false;
    const KeyCommand* command = key_line_command(line, &commented);
    if (command != nullptr) {
      // A reference, so setting `done` below marks the command for later lines and for the listing
      // at the end.
      bool& done = command_written[command - commands.data()];
      if (commented && command_active[command - commands.data()]) {
        out += line + "\n";
        continue;
      }
      const KeyMapping* mapping = mapping_of(values, command->name);
      // Without a mapping this is the commented default, so an active line whose command has lost
      // its own key turns into a comment.
      std::string now = key_line(*command, mapping);
      // A commented line stays as it is unless its command now has a key.
      if (done || now == trim(line) || (commented && mapping == nullptr))
        now = line;
      else
        now = indent + now + (crlf ? "\r" : "");
      out += now + "\n";
      // Set for unchanged lines as well: the command is already listed, and later lines of it are
      // copied as they stand.
      done = true;
      continue;
    }
    // Blank lines, comments, unknown settings and lines of unknown commands end up with a null
    // `known` and are copied.
    const SettingKey* known = split_setting(line, &key, &value) ? find_key(key) : nullptr;
    // Earlier duplicates and refused lines are treated as unknown here, so they are neither
    // changed nor counted as written.
    if (known != nullptr && counting[known - KEYS] != static_cast<int>(i)) known = nullptr;
    const std::string now = known != nullptr ? known->format(values) : std::string();
    // Compares spelling, not number: "volume = 080" reads as 80 and is rewritten as "volume = 80"
    // even if nobody changed the volume.
    if (known == nullptr || now.empty() || now == value) {
      // The line still carries its own '\r' if it had one. A last line without a line feed gains
      // one here, which makes the result differ from the old text.
      out += line + "\n";
    } else {
      // The line keeps its indentation, its key's spelling and its line end.
      out += indent + key + " = " + now + (crlf ? "\r\n" : "\n");
    }
    if (known != nullptr) written[known - KEYS] = true;
  }
  const WindowSettings defaults;
  for (const SettingKey& key : KEYS) {
    const std::string now = key.format(values);
    // A new file lists each setting that has a text, defaults included. An existing file gains a
    // line just for a setting that differs from its default, so an untouched setting the player
    // left out stays out.
    if (written[&key - KEYS] || now.empty() || (!text.empty() && now == key.format(defaults))) continue;
    if (text.empty() && key.comment != nullptr) out += std::string("# ") + key.comment + "\n";
    out += std::string(key.name) + " = " + now + eol;
  }
  // Every command's key is listed, the ones on their default keys as
  // comments a player can take the '#' from.
  bool heading = false;
  for (const KeyCommand& command : commands) {
    if (command_written[&command - commands.data()]) continue;
    // Written before the first command that has no line yet, and not at all when each has one.
    if (!heading) out += std::string("# The game's commands and their keys (by the key's name in the window):") + eol;
    heading = true;
    out += key_line(command, mapping_of(values, command.name)) + eol;
  }
  // Lines of commands this version does not know stay the player's own.
  if (text.empty())
    for (int i = 0; i < values.key_mapping_count; ++i)
      if (find_key_command(values.key_mappings[i].command) == nullptr)
        out += std::string("key.") + values.key_mappings[i].command + " = " + values.key_mappings[i].key + "\n";
  return out;
}

// *settings starts as the defaults and is replaced after a reading without damage, so the caller
// can use it whatever is returned. A missing file is reported by the return value alone, without a
// message.
SettingsFile load_settings(const std::string& path, WindowSettings* settings) {
  *settings = WindowSettings{};
  std::string text;
  int result = read_text(path, &text);
  if (result == ENOENT) return SettingsFile::missing;
  const std::string shown = terminal_text(path);
  std::string why;
  if (result != 0) {
    why = read_failure(result);
  } else {
    SettingsText read = parse_settings_text(text);
    for (const std::string& key : read.unknown_keys)
      std::fprintf(stderr, "voidway: %s: unknown setting '%s' (kept in the file)\n", shown.c_str(),
                   terminal_text(key).c_str());
    // Eight warnings print five lines and "and 3 more such lines". They are told even when damage
    // follows, as they were gathered before it.
    for (size_t i = 0; i < read.warnings.size() && i < WARNINGS_TOLD; ++i)
      std::fprintf(stderr, "voidway: %s: %s\n", shown.c_str(), terminal_text(read.warnings[i]).c_str());
    if (read.warnings.size() > WARNINGS_TOLD)
      std::fprintf(stderr, "voidway: %s: and %zu more such lines\n", shown.c_str(),
                   read.warnings.size() - WARNINGS_TOLD);
    if (read.damage.empty()) {
      *settings = read.values;
      return SettingsFile::read;
    }
    why = read.damage;
  }
  std::fprintf(stderr, "voidway: %s: %s; the window starts with the defaults and the file is left as it is\n",
               shown.c_str(), terminal_text(why).c_str());
  return SettingsFile::damaged;
}

// Overwrites these options without looking at what they held, so a value that is to win over the
// file has to be set after this call.
void apply_settings(const WindowSettings& s, Options* o) {
  o->window_w = s.width;
  o->window_h = s.height;
  o->window_x = s.x;
  o->window_y = s.y;
  o->fullscreen = s.fullscreen;
  o->integer_scaling = s.integer_scaling;
  o->square_pixels = s.square_pixels;
  o->volume = s.volume;
  o->exact_keys = s.exact_keys;
  o->device = s.device;
  o->focus_pause = s.focus_pause;
  o->music = s.music;
  // The option has the opposite sense of the setting.
  o->no_replays = !s.keep_replays;
  o->mouse_sensitivity = s.mouse_sensitivity;
  o->palette = s.palette;
  o->pad_swap = s.pad_swap;
  o->replays_budget_mb = s.replays_budget_mb;
  o->ghost = s.ghost;
  // Entries of o past the new count keep their old contents, so readers must stop at
  // key_mapping_count.
  for (int i = 0; i < s.key_mapping_count; ++i) o->key_mappings[i] = s.key_mappings[i];
  o->key_mapping_count = s.key_mapping_count;
}

// A callback for save_settings_change(); context must point to a WindowState.
void put_window_state(WindowSettings* s, const void* context) {
  const auto& w = *static_cast<const WindowState*>(context);
  // Without a usable size the position is not taken either, so the file keeps its last good pair.
  // The fullscreen flag is saved in both cases.
  if (w.width > 0 && w.height > 0) {
    s->width = w.width;
    s->height = w.height;
    s->x = w.x;
    s->y = w.y;
  }
  s->fullscreen = w.fullscreen;
}

int save_window_state(const std::string& path, int width, int height, int x, int y, bool fullscreen, std::string* why) {
  // A local is enough, because the callback runs before save_settings_change() returns.
  WindowState state{width, height, x, y, fullscreen};
  return save_settings_change(path, put_window_state, &state, why);
}

// Works on the file as it is now, not as it was at start, so edits made meanwhile are kept.
// Returns 0 when written or when nothing had to change; otherwise an error, with its reason in
// *why unless that is null.
int save_settings_change(const std::string& path, void (*change)(WindowSettings* settings, const void* context),
                         const void* context, std::string* why) {
  std::string text;
  int result = read_text(path, &text);
  // A missing file is no failure: the text stays empty and a new file is made.
  if (result != 0 && result != ENOENT) {
    if (why != nullptr) *why = read_failure(result);
    return result;
  }
  SettingsText read = parse_settings_text(text);
  // Writing over a damaged file would build on defaults and lose what the player had, so it is
  // refused.
  if (!read.damage.empty()) {
    if (why != nullptr) *why = read.damage;
    return SETTINGS_DAMAGED;
  }
  WindowSettings s = read.values;
  change(&s, context);
  const std::string out = update_settings_text(text, s);
  // Spares the write when the values are already in the file. A new file does not stop here, as
  // its heading alone makes the text differ.
  if (out == text) return 0;
  // The same limit as for reading, so a saved file can be loaded again.
  if (out.size() > MAX_SETTINGS_BYTES) {
    if (why != nullptr) *why = "the game's lines would make it longer than 64 KB";
    return FILE_TOO_LARGE;
  }
  // The folder may not exist before the first save. If it cannot be made, the write is skipped and
  // this error is the one reported.
  result = file_make_folder(path.c_str());
  if (result == 0) result = file_write_atomic(path.c_str(), reinterpret_cast<const uint8_t*>(out.data()), out.size());
  if (result != 0 && why != nullptr) *why = file_error_text(result);
  return result;
}

}  // namespace platform
