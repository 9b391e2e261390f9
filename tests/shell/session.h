// Scripted headless sessions: the voidway program run in a directory of its
// own with a keys script, its trace read back as events.
#pragma once

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace session {

namespace fs = std::filesystem;

struct Event {
  std::string name;
  std::map<std::string, std::string> fields;
  long num(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? -999999 : std::stol(it->second);
  }
  std::string text(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
  }
};

struct Result {
  int exit_code = -1;
  std::vector<Event> events;
  std::string error_output;
  std::vector<const Event*> all(const std::string& name) const {
    std::vector<const Event*> out;
    for (const Event& e : events)
      if (e.name == name) out.push_back(&e);
    return out;
  }
  const Event* last(const std::string& name) const {
    auto v = all(name);
    return v.empty() ? nullptr : v.back();
  }
};

inline std::vector<Event> parse_trace(const std::string& path) {
  std::vector<Event> events;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    Event e;
    size_t p = line.find(' ');
    e.name = line.substr(0, p);
    while (p != std::string::npos && p < line.size()) {
      size_t key_start = p + 1;
      size_t eq = line.find('=', key_start);
      if (eq == std::string::npos) break;
      std::string key = line.substr(key_start, eq - key_start);
      std::string value;
      if (eq + 1 < line.size() && line[eq + 1] == '"') {
        size_t close = line.find('"', eq + 2);
        value = line.substr(eq + 2, close - eq - 2);
        p = close + 1;
      } else {
        p = line.find(' ', eq + 1);
        value = line.substr(eq + 1, p == std::string::npos ? std::string::npos : p - eq - 1);
      }
      e.fields[key] = value;
    }
    events.push_back(e);
  }
  return events;
}

inline std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The colour numbers of a --shot picture (one IDAT, filter 0 on every line, as
// the harness writes it), 320 x 200; empty if the file is not such a picture.
inline std::vector<uint8_t> read_shot(const fs::path& path) {
  std::vector<uint8_t> png = read_bytes(path);
  std::vector<uint8_t> packed;
  for (size_t i = 8; i + 12 <= png.size();) {
    uint32_t n = uint32_t(png[i]) << 24 | uint32_t(png[i + 1]) << 16 | uint32_t(png[i + 2]) << 8 | png[i + 3];
    if (std::string(png.begin() + i + 4, png.begin() + i + 8) == "IDAT")
      packed.insert(packed.end(), png.begin() + i + 8, png.begin() + i + 8 + n);
    i += 12 + n;
  }
  std::vector<uint8_t> raw(200 * 321);
  uLongf size = raw.size();
  if (packed.empty() || uncompress(raw.data(), &size, packed.data(), packed.size()) != Z_OK || size != raw.size())
    return {};
  std::vector<uint8_t> pixels(320 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = raw[y * 321 + 1 + x];
  return pixels;
}

// A fresh, empty directory for one session.
inline fs::path fresh_dir(const std::string& tag) {
  fs::path dir = fs::temp_directory_path() / ("voidway_session_" + std::to_string(::getpid()) + "_" + tag);
  if (fs::exists(dir)) {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  fs::create_directories(dir);
  return dir;
}

// Runs the program in `dir` with tests/sessions/<keys>; `as_user` prefixes
// the command (to run it as another user), `extra` adds options. The trace
// and the error output go to `out_dir` (default: `dir`).
inline Result run_script(const fs::path& dir, const fs::path& script, long stop_at, const std::string& extra = "",
                         const std::string& as_user = "", fs::path out_dir = {});

inline Result run(const fs::path& dir, const std::string& keys, long stop_at, const std::string& extra = "",
                  const std::string& as_user = "", fs::path out_dir = {}) {
  return run_script(dir, fs::path(VOIDWAY_TEST_DATA) / "sessions" / keys, stop_at, extra, as_user, out_dir);
}

// The same with a keys script anywhere.
inline Result run_script(const fs::path& dir, const fs::path& script, long stop_at, const std::string& extra,
                         const std::string& as_user, fs::path out_dir) {
  if (out_dir.empty()) out_dir = dir;
  fs::path trace = out_dir / "trace.txt";
  fs::path errors = out_dir / "stderr.txt";
  std::string command = "cd '" + dir.string() + "' && " + as_user + " '" + VOIDWAY_EXE + "' --headless --keys '" +
                        script.string() + "' --trace '" + trace.string() + "' --stop-at " + std::to_string(stop_at) +
                        " " + extra + " 2>'" + errors.string() + "' >/dev/null";
  int status = std::system(command.c_str());
  Result r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.events = parse_trace(trace.string());
  r.error_output = read_text(errors);
  return r;
}

}  // namespace session
