#include "platform/replay/replay_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/terminal_text.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace platform {
namespace {

HallPlaceTest hall_place_test = nullptr;

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_alnum(char ch) { return is_digit(ch) || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

bool all_digits(const std::string& s, size_t from, size_t count) {
  if (from + count > s.size()) return false;
  for (size_t i = from; i < from + count; ++i)
    if (!is_digit(s[i])) return false;
  return true;
}

}  // namespace

std::string replay_file_name_part(const std::string& name) {
  std::string out;
  for (char ch : name) {
    if (is_alnum(ch))
      out += ch;
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "_" : out;
}

void set_hall_place_test(HallPlaceTest test) { hall_place_test = test; }

// DATE-TIME-SCORE-NAME[-N].replay, DATE 8 digits, TIME 6, NAME letters,
// digits and '_' (or just "_"), N a counter for two tours ending in one
// second.
bool parse_replay_file_name(const std::string& file, KeptReplayName* out) {
  const std::string ext = REPLAY_EXTENSION;
  if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) return false;
  std::string stem = file.substr(0, file.size() - ext.size());
  if (!all_digits(stem, 0, 8) || stem.size() < 16 || stem[8] != '-' || !all_digits(stem, 9, 6) || stem[15] != '-')
    return false;
  size_t at = 16, digits = 0;
  while (at + digits < stem.size() && is_digit(stem[at + digits])) ++digits;
  if (digits == 0 || digits > 5 || at + digits >= stem.size() || stem[at + digits] != '-') return false;
  int score = std::stoi(stem.substr(at, digits));
  std::string rest = stem.substr(at + digits + 1);
  // A counter after the name.
  size_t dash = rest.rfind('-');
  if (dash != std::string::npos) {
    if (dash + 1 == rest.size() || !all_digits(rest, dash + 1, rest.size() - dash - 1)) return false;
    rest.resize(dash);
  }
  if (rest.empty()) return false;
  if (rest != "_") {
    for (char ch : rest)
      if (!is_alnum(ch) && ch != '_') return false;
    if (rest.front() == '_' || rest.back() == '_') return false;
  }
  out->score = score;
  out->name_part = rest;
  return true;
}

std::string keep_replay_file(const std::string& folder, const std::string& text, const ReplaySummary& summary,
                             std::time_t when, std::string* error) {
  char stamp[32];
  std::tm local = local_time(when);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = folder + "/" + stamp + "-" + std::to_string(summary.score < 0 ? 0 : summary.score) + "-" +
                     replay_file_name_part(summary.name);
  std::string path = base + REPLAY_EXTENSION;
  for (int n = 2; path_exists(path.c_str()) && n < 1000; ++n) path = base + "-" + std::to_string(n) + REPLAY_EXTENSION;
  int result = file_make_folder(path.c_str());
  if (result == 0) result = file_write_atomic(path.c_str(), reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (result != 0) {
    *error = file_error_text(result);
    return {};
  }
  prune_replays(folder);
  return path;
}

std::vector<std::string> prune_replays(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : folder_names(folder.c_str())) {
    KeptReplayName parsed;
    if (parse_replay_file_name(name, &parsed)) names.push_back(name);
  }
  // Newest first: the names begin with the time; of one second, the counter.
  auto order = [](const std::string& a, const std::string& b) {
    if (a.compare(0, 15, b, 0, 15) != 0) return a.compare(0, 15, b, 0, 15) > 0;
    return a.size() != b.size() ? a.size() > b.size() : a > b;
  };
  std::sort(names.begin(), names.end(), order);
  std::vector<std::string> removed;
  for (size_t i = REPLAYS_KEPT; i < names.size(); ++i) {
    KeptReplayName parsed;
    parse_replay_file_name(names[i], &parsed);
    if (hall_place_test != nullptr && hall_place_test(parsed.score, parsed.name_part)) continue;
    if (remove_file((folder + "/" + names[i]).c_str())) removed.push_back(names[i]);
  }
  std::reverse(removed.begin(), removed.end());
  return removed;
}

std::string keep_replay_now(const char* folder, const std::string& text, const ReplaySummary& summary) {
  std::string error;
  std::string path = keep_replay_file(folder, text, summary, std::time(nullptr), &error);
  if (path.empty())
    std::fprintf(stderr, "voidway: cannot keep the replay in %s: %s\n", terminal_text(folder).c_str(), error.c_str());
  return path;
}

}  // namespace platform
