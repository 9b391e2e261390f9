/*
 * Turns settings text into a WindowSettings and back, and carries the values between the file, the
 * options and the window. load_settings reads the text whole, parse_settings cuts it into lines,
 * and parse_line stores a value once parse_int, parse_pair or parse_choice has accepted it. Saving
 * reads the file afresh in save_settings_change, lets a callback edit the result and writes it
 * back through format_settings. What format_settings writes must stay readable by parse_line, so a
 * new setting needs a change in both. One bad line rejects the whole text.
 */
#include "platform/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace platform {
namespace {

// A settings file is a few lines; anything longer is not one.
constexpr size_t MAX_SETTINGS_BYTES = 4096;
constexpr int MAX_WINDOW_SIDE = 16384;
constexpr int MAX_POSITION = 65535;

// Carriage returns are cut with the blanks, so a file with CRLF line ends parses the same. Text of
// blanks alone gives an empty string.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The text must be one whole decimal number from low to high, both included; out is written only
// on success.
bool parse_int(const std::string& text, int low, int high, int* out) {
  // strtol would take empty text as 0 with nothing left over.
  if (text.empty()) return false;
  // strtol does not clear errno, so an older error would look like an overflow here.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // The range is checked on the long, before the cast could cut the value down. For 12ab, end
  // stops at the a and the text is refused.
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  *out = static_cast<int>(v);
  return true;
}

// Splits at the first separator: 640x480 gives 640 and 480, and 1x2x3 fails because its second
// half is 2x3. When only the second number is bad, a has already been written, so callers must
// drop the result on false.
bool parse_pair(const std::string& text, char separator, int low, int high, int* a, int* b) {
  size_t at = text.find(separator);
  if (at == std::string::npos) return false;
  return parse_int(trim(text.substr(0, at)), low, high, a) && parse_int(trim(text.substr(at + 1)), low, high, b);
}

// The match is exact, case included; out keeps its value when neither word fits.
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

// One "key = value" line; false with the reason.
bool parse_line(const std::string& key, const std::string& value, WindowSettings* s, std::string* why) {
  if (key == "window") {
    if (!parse_pair(value, 'x', 1, MAX_WINDOW_SIDE, &s->width, &s->height)) {
      *why = "'window' needs WIDTHxHEIGHT";
      return false;
    }
  } else if (key == "position") {
    if (value == "centred") {
      s->x = s->y = WINDOW_NO_POSITION;
    } else if (!parse_pair(value, ',', -MAX_POSITION, MAX_POSITION, &s->x, &s->y)) {
      *why = "'position' needs X,Y or centred";
      return false;
    }
  } else if (key == "fullscreen") {
    if (!parse_choice(value, "no", "yes", &s->fullscreen)) {
      *why = "'fullscreen' needs yes or no";
      return false;
    }
  } else if (key == "scaling") {
    if (!parse_choice(value, "sharp", "integer", &s->integer_scaling)) {
      *why = "'scaling' needs sharp or integer";
      return false;
    }
  } else if (key == "pixels") {
    if (!parse_choice(value, "4:3", "square", &s->square_pixels)) {
      *why = "'pixels' needs 4:3 or square";
      return false;
    }
  } else if (key == "volume") {
    if (!parse_int(value, 0, 100, &s->volume)) {
      *why = "'volume' needs a percentage from 0 to 100";
      return false;
    }
  } else if (key.compare(0, 4, "key.") == 0) {
    // Checked by the window, which knows the keys' names: a bad one is a
    // warning there, never a damaged file.
    if (s->key_mapping_count == MAX_KEY_MAPPINGS || key.size() >= sizeof(KeyMapping::command) + 4 ||
        value.size() >= sizeof(KeyMapping::key)) {
      *why = "too many or too long key mappings";
      return false;
    }
    // Mappings pile up in file order, even when a command repeats, while any other setting given
    // twice keeps its last value.
    KeyMapping& m = s->key_mappings[s->key_mapping_count++];
    // Skips the four characters of the prefix. The length checks above leave room for the closing
    // zero, so neither copy is cut short.
    std::snprintf(m.command, sizeof m.command, "%s", key.c_str() + 4);
    std::snprintf(m.key, sizeof m.key, "%s", value.c_str());
  } else if (key == "exact_keys") {
    if (!parse_choice(value, "no", "yes", &s->exact_keys)) {
      *why = "'exact_keys' needs yes or no";
      return false;
    }
  } else if (key == "device") {
    if (value == "keyboard") {
      s->device = DEVICE_KEYBOARD;
    } else if (value == "joystick") {
      s->device = DEVICE_JOYSTICK;
    } else if (value == "mouse") {
      s->device = DEVICE_MOUSE;
    } else {
      *why = "'device' needs keyboard, joystick or mouse";
      return false;
    }
  } else if (key == "focus_pause") {
    if (!parse_choice(value, "no", "yes", &s->focus_pause)) {
      *why = "'focus_pause' needs yes or no";
      return false;
    }
  } else if (key == "music") {
    if (!parse_choice(value, "off", "on", &s->music)) {
      *why = "'music' needs on or off";
      return false;
    }
  } else if (key == "replays") {
    if (!parse_choice(value, "off", "keep", &s->keep_replays)) {
      *why = "'replays' needs keep or off";
      return false;
    }
  } else {
    *why = "unknown setting '" + key + "'";
    return false;
  }
  return true;
}

// 0 and the text, ENOENT, or the reason it cannot be read.
int read_text(const std::string& path, std::string* text) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // fopen need not set errno on failure, and a 0 returned here would pass for success.
  if (f == nullptr) return errno != 0 ? errno : EIO;
  // The extra byte tells a full file from an overlong one: 4096 bytes pass, 4097 or more fill the
  // buffer and give EFBIG.
  char buffer[MAX_SETTINGS_BYTES + 1];
  size_t n = std::fread(buffer, 1, sizeof buffer, f);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return EIO;
  if (n > MAX_SETTINGS_BYTES) return EFBIG;
  text->assign(buffer, n);
  return 0;
}

}  // namespace

bool parse_settings(const std::string& text, WindowSettings* settings, std::string* why) {
  // Values gather in a local copy that starts at the defaults, so a failure on a later line leaves
  // the caller's settings untouched.
  WindowSettings s;
  size_t start = 0;
  // Blank and comment lines are counted too, so the number reported matches the one in an editor.
  // Empty text skips the loop and yields the defaults.
  for (int line_no = 1; start < text.size(); ++line_no) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = trim(text.substr(start, end - start));
    // After a last line without a newline this lies one past the size, which ends the loop.
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    // Only the first equals sign splits the line; further ones belong to the value.
    size_t eq = line.find('=');
    std::string reason;
    if (eq == std::string::npos) {
      reason = "not 'key = value'";
    } else if (!parse_line(trim(line.substr(0, eq)), trim(line.substr(eq + 1)), &s, &reason)) {
      // reason given
    } else {
      continue;
    }
    *why = "line " + std::to_string(line_no) + ": " + reason;
    return false;
  }
  *settings = s;
  return true;
}

std::string format_settings(const WindowSettings& s) {
  std::string out =
      "# Voidway window settings, written when the game ends. Options on the\n"
      "# command line win over them; --no-settings leaves this file alone.\n";
  // Without a known size the line is left out: parse_line takes sides from 1 up, so a written 0x0
  // would make the file count as damaged.
  if (s.width > 0 && s.height > 0) out += "window = " + std::to_string(s.width) + "x" + std::to_string(s.height) + "\n";
  if (s.x == WINDOW_NO_POSITION || s.y == WINDOW_NO_POSITION)
    out += "position = centred\n";
  else
    out += "position = " + std::to_string(s.x) + "," + std::to_string(s.y) + "\n";
  out += std::string("fullscreen = ") + (s.fullscreen ? "yes" : "no") + "\n";
  out += std::string("# sharp: as large as fits; integer: whole multiples only\n");
  out += std::string("scaling = ") + (s.integer_scaling ? "integer" : "sharp") + "\n";
  out += std::string("# 4:3 as on the monitors of the time, or square\n");
  out += std::string("pixels = ") + (s.square_pixels ? "square" : "4:3") + "\n";
  out += "volume = " + std::to_string(s.volume) + "\n";
  out += "# yes: a tap between two of the game's looks at the keys is lost, as it was\n";
  out += std::string("exact_keys = ") + (s.exact_keys ? "yes" : "no") + "\n";
  // Indexed by device, so the order must follow the DEVICE_ constants and the words must be those
  // parse_line accepts.
  static const char* const DEVICE_NAMES[] = {"keyboard", "joystick", "mouse"};
  out += "# the device J, K or M chose last; a game controller is the joystick\n";
  out += std::string("device = ") + DEVICE_NAMES[s.device] + "\n";
  out += "# no: the run goes on when the window loses focus\n";
  out += std::string("focus_pause = ") + (s.focus_pause ? "yes" : "no") + "\n";
  out += std::string("music = ") + (s.music ? "on" : "off") + "\n";
  out += "# keep: every finished tour is kept as a replay in the data folder's replays/\n";
  out += std::string("replays = ") + (s.keep_replays ? "keep" : "off") + "\n";
  for (int i = 0; i < s.key_mapping_count; ++i)
    out += std::string("key.") + s.key_mappings[i].command + " = " + s.key_mappings[i].key + "\n";
  return out;
}

SettingsFile load_settings(const std::string& path, WindowSettings* settings) {
  *settings = WindowSettings{};
  std::string text;
  int result = read_text(path, &text);
  if (result == ENOENT) return SettingsFile::missing;
  std::string why;
  if (result != 0) {
    why = result == EFBIG ? "too long for a settings file" : std::strerror(result);
  } else if (parse_settings(text, settings, &why)) {
    return SettingsFile::read;
  }
  *settings = WindowSettings{};
  std::fprintf(stderr, "voidway: %s: %s; the window starts with the defaults and the file is left as it is\n",
               path.c_str(), why.c_str());
  return SettingsFile::damaged;
}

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
  // The sense is reversed here: the file says whether to keep replays, the option says not to.
  o->no_replays = !s.keep_replays;
  for (int i = 0; i < s.key_mapping_count; ++i) o->key_mappings[i] = s.key_mappings[i];
  o->key_mapping_count = s.key_mapping_count;
}

// context must point to a WindowState. With a zero width or height the stored position is kept
// along with the size, while fullscreen is taken over regardless.
void put_window_state(WindowSettings* s, const void* context) {
  const auto& w = *static_cast<const WindowState*>(context);
  if (w.width > 0 && w.height > 0) {
    s->width = w.width;
    s->height = w.height;
    s->x = w.x;
    s->y = w.y;
  }
  s->fullscreen = w.fullscreen;
}

int save_window_state(const std::string& path, int width, int height, int x, int y, bool fullscreen) {
  // A local is enough, since the callback runs before save_settings_change returns.
  WindowState state{width, height, x, y, fullscreen};
  return save_settings_change(path, put_window_state, &state);
}

int save_settings_change(const std::string& path, void (*change)(WindowSettings* settings, const void* context),
                         const void* context) {
  WindowSettings s;
  std::string text, why;
  int result = read_text(path, &text);
  if (result == 0) {
    // Returns before anything is written. A missing file, by contrast, goes on with the defaults
    // in s, so the first save creates it.
    if (!parse_settings(text, &s, &why)) return EINVAL;
  } else if (result != ENOENT) {
    return result;
  }
  change(&s, context);
  // The text is built anew from the values, so comments a player added do not survive a save.
  std::string out = format_settings(s);
  // Takes the file's path and makes the folders before its last slash, which must exist before the
  // write.
  result = file_make_folder(path.c_str());
  if (result != 0) return result;
  return file_write_atomic(path.c_str(), reinterpret_cast<const uint8_t*>(out.data()), out.size());
}

}  // namespace platform
