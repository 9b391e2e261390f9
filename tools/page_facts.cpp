// Writes the page's facts.js: the game's own figures, names and texts that the page
// needs before the game runs, from the constants the game uses (and the
// error numbers of the system it is built for), so the page holds no copy
// of its own.
//   page_facts FILE
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "data/road_pack.h"
#include "platform/platform.h"
#include "platform/replay/replay.h"
#include "platform/replay/watch_speed.h"
#include "shell/hall.h"

namespace {

// A JavaScript string of the text, in double quotes.
std::string js_string(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: page_facts FILE\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  // The viewer's keys that the page takes, as the help tells them.
  std::string viewer_keys;
  for (const std::string& part : platform::viewer_key_parts(false))
    viewer_keys += (viewer_keys.empty() ? "" : ", ") + js_string(part);
  std::fprintf(out,
               "// Written by page_facts from the game's own constants; do not edit.\n"
               "/* exported voidwayFacts */\n"
               "const voidwayFacts = Object.freeze({\n"
               "  hallFile: '%s',\n"
               "  hallBytes: %zu,\n"
               "  packMaxBytes: %zu,\n"
               "  replayMaxBytes: %zu,\n"
               "  lockBusy: %d,\n"
               "  noLocks: %d,\n"
               "  viewerKeys: [%s],\n"
               "});\n",
               HALL_FILE_NAME, HALL_BYTES, PACK_MAX_BYTES, platform::REPLAY_MAX_BYTES, platform::FILE_LOCK_BUSY, ENOSYS,
               viewer_keys.c_str());
  return std::fclose(out) == 0 ? 0 : 1;
}
