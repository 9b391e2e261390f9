/*
 * Builds the list of kept replays from a root folder and the folders directly inside it, and
 * deletes or copies out the file of one entry. Listing turns each name that parses as a replay's
 * into an entry, filled first from the name and then from the file's text, whose tour claims take
 * precedence. Sorting happens once, after the last folder is in. Listing and copying share one
 * bounded reader. Nothing is kept between calls, so an entry can name a file that has since gone;
 * deleting and copying then fail with a reason in `why`.
 */
#include "platform/replay/replay_list.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/replay/replay.h"
#include "platform/replay/replay_store.h"
#include "platform/system.h"

namespace platform {
namespace {

// The file's bytes, at most REPLAY_MAX_BYTES + 1 of them: false with the
// reason when it cannot be read.
bool read_text(const std::string& path, std::string* text, std::string* why) {
  int error = 0;
  std::FILE* f = open_regular_file(path.c_str(), &error);
  if (f == nullptr) {
    *why = error == FILE_NOT_REGULAR ? "not a regular file" : std::string("cannot open: ") + std::strerror(error);
    return false;
  }
  char chunk[65536];
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, f);
    // Zero bytes mean either the end or an error, and only ferror tells them apart. The reason is
    // taken before fclose, which may change errno.
    if (got == 0 && std::ferror(f) != 0) {
      *why = std::string("cannot read: ") + std::strerror(errno);
      std::fclose(f);
      return false;
    }
    if (got == 0) break;
    text->append(chunk, got);
    // The test follows the append, so memory stays bounded at the limit plus at most one chunk.
    if (text->size() > REPLAY_MAX_BYTES) break;
  }
  std::fclose(f);
  return true;
}

// The date is cut from fixed positions: "20261218-223750-..." gives "2026-12-18 22:37:50". The
// name must have been parsed first, since substr throws when it starts past the end.
KeptReplay describe(const std::string& folder_path, const std::string& folder, const std::string& file,
                    const KeptReplayName& parsed) {
  KeptReplay r;
  r.path = folder_path + "/" + file;
  r.file = file;
  r.folder = folder;
  // YYYYMMDD-HHMMSS-...
  r.date = file.substr(0, 4) + "-" + file.substr(4, 2) + "-" + file.substr(6, 2) + " " + file.substr(9, 2) + ":" +
           file.substr(11, 2) + ":" + file.substr(13, 2);
  // Set before the file is opened, so that an entry returned early with a fault still shows a
  // score and a road set.
  r.score = parsed.score;
  r.roads = "built-in";
  std::string text;
  if (!read_text(r.path, &text, &r.fault)) return r;
  Replay replay;
  ReplayFault fault;
  if (!read_replay(text, replay, fault)) {
    r.fault = "line " + std::to_string(fault.line) + ": " + fault.what;
    return r;
  }
  // The digest, not the name, decides whether a pack was flown.
  if (!replay.pack_digest.empty()) {
    r.roads = replay.pack_name.empty() ? "pack" : replay.pack_name;
    r.pack_digest = replay.pack_digest;
  }
  // With several finished tours the last one wins. The name is cleared each time, so a tour
  // without a row does not inherit the name of an earlier one.
  for (const ReplayClaim& claim : replay.claims) {
    if (claim.event != "tour_end") continue;
    std::string v;
    if (claim_field(claim.fields, "score", &v)) r.score = std::atoi(v.c_str());
    if (claim_field(claim.fields, "road", &v)) r.road = std::atoi(v.c_str());
    r.name.clear();
    if (claim_field(claim.fields, "name", &v)) r.name = v;
  }
  return r;
}

void add_folder(const std::string& path, const std::string& folder, std::vector<KeptReplay>* out) {
  for (const std::string& name : folder_names(path.c_str())) {
    KeptReplayName parsed;
    if (parse_replay_file_name(name, &parsed)) out->push_back(describe(path, folder, name, parsed));
  }
}

}  // namespace

std::vector<KeptReplay> list_kept_replays(const std::string& root) {
  std::vector<KeptReplay> out;
  add_folder(root, "", &out);
  for (const std::string& name : folder_names(root.c_str())) {
    // Skipping names with a dot also leaves out "." and "..", through which the root's own replays
    // would be listed again.
    if (name == "." || name == ".." || name.find('.') != std::string::npos) continue;
    add_folder(root + "/" + name, name, &out);
  }
  // Newest first: the names begin with the time; of one second, the counter
  // (a longer name after the same stem came later).
  std::sort(out.begin(), out.end(), [](const KeptReplay& x, const KeptReplay& y) {
    const int by_time = x.file.compare(0, 15, y.file, 0, 15);
    if (by_time != 0) return by_time > 0;
    if (x.file.size() != y.file.size()) return x.file.size() > y.file.size();
    if (x.file != y.file) return x.file > y.file;
    // Equal names in two folders still need a fixed order; the main folder, being empty, comes
    // first.
    return x.folder < y.folder;
  });
  return out;
}

bool delete_kept_replay(const KeptReplay& replay, std::string* why) {
  if (remove_file(replay.path.c_str())) return true;
  *why = std::strerror(errno);
  return false;
}

std::string export_kept_replay(const KeptReplay& replay, const std::string& folder, std::string* why) {
  std::string text;
  if (!read_text(replay.path, &text, why)) return {};
  const std::string ext = REPLAY_EXTENSION;
  const std::string stem = replay.file.substr(0, replay.file.size() - ext.size());
  // The folder's own separator (a Windows folder's is a backslash).
  const std::string sep = folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos ? "\\" : "/";
  std::string path = folder + sep + replay.file;
  // The first try uses the plain name, later ones "-2", "-3" and so on up to "-999". Only EEXIST
  // leads to another try; a different error ends the copying at once.
  for (int n = 2;; ++n) {
    const int result = file_write_new(path.c_str(), reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (result == 0) return path;
    if (result != EEXIST || n > 999) {
      *why = file_error_text(result);
      return {};
    }
    path = folder + sep + stem + "-" + std::to_string(n) + ext;
  }
}

}  // namespace platform
