/*
 * Stores finished tours as files whose names alone carry the time, score and player name, and
 * keeps their folder within a budget. Keeping a tour writes its file first and prunes the folder
 * afterwards. Pruning and the clearing of temporaries learn what a file is only through the name
 * parser, so both leave alone a name that does not parse. Nothing is held between calls: the
 * folder is the whole record, and so the form the writer gives a name and the form the parser
 * takes must change together.
 */
#include "platform/replay/replay_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>

#include "base/terminal_text.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace platform {
namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_alnum(char ch) { return is_digit(ch) || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// The range is checked first, so a caller may ask past the end of a short string. A count of 0
// inside the string gives true, so a caller that needs a digit must test for emptiness itself.
bool all_digits(const std::string& s, size_t from, size_t count) {
  if (from + count > s.size()) return false;
  for (size_t i = from; i < from + count; ++i)
    if (!is_digit(s[i])) return false;
  return true;
}

}  // namespace

// A '_' is added only after a kept character, so a leading run vanishes and an inner run becomes
// one; the loop after it drops a trailing one. "Jo--Ann!" gives "Jo_Ann" and "!!!" gives "_". The
// result never holds a '-', which the parser relies on to tell the name from a counter.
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

ReplayKeeping replay_keeping(const Options& options) {
  ReplayKeeping keeping;
  keeping.hall_place_test = options.hall_place_test;
  // Zero or less leaves the struct's default budget. The value is widened before the shift because
  // 2048 MB would already overflow a 32-bit int.
  if (options.replays_budget_mb > 0) keeping.budget = uint64_t(options.replays_budget_mb) << 20;
  return keeping;
}

// DATE-TIME-SCORE-NAME[-N].replay, DATE 8 digits, TIME 6, NAME letters,
// digits and '_' (or just "_"), N a counter for two tours ending in one
// second.
bool parse_replay_file_name(const std::string& file, KeptReplayName* out) {
  const std::string ext = REPLAY_EXTENSION;
  if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) return false;
  std::string stem = file.substr(0, file.size() - ext.size());
  // The length test stands before the fixed positions are read: dashes at 8 and 15, so the score
  // begins at 16.
  if (!all_digits(stem, 0, 8) || stem.size() < 16 || stem[8] != '-' || !all_digits(stem, 9, 6) || stem[15] != '-')
    return false;
  size_t at = 16, digits = 0;
  while (at + digits < stem.size() && is_digit(stem[at + digits])) ++digits;
  // At most five digits are taken, which keeps std::stoi below from overflowing; the dash after
  // them is required even when the name is only "_".
  if (digits == 0 || digits > 5 || at + digits >= stem.size() || stem[at + digits] != '-') return false;
  int score = std::stoi(stem.substr(at, digits));
  std::string rest = stem.substr(at + digits + 1);
  // A counter after the name.
  size_t dash = rest.rfind('-');
  // A name part has no dash, so the last one can only begin a counter: "ALICE-2" becomes "ALICE",
  // while "ALICE-" is refused. The counter's value is dropped, so such twins parse to the same
  // score and name.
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
  // Written only once every check has passed; on false the caller's struct is unchanged.
  out->score = score;
  out->name_part = rest;
  return true;
}

// A failure to make the folder or write the file returns before pruning, so no old replay is given
// up for one that was not stored; *pruning is then left as it was.
std::string keep_replay_file(const std::string& folder, const std::string& text, const ReplaySummary& summary,
                             const ReplayKeeping& keeping, std::time_t when, std::string* error,
                             ReplayPruning* pruning) {
  char stamp[32];
  std::tm local = local_time(when);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // A negative score is written as 0, since its minus sign would be read as a separator.
  std::string base = folder + "/" + stamp + "-" + std::to_string(summary.score < 0 ? 0 : summary.score) + "-" +
                     replay_file_name_part(summary.name);
  std::string path = base + REPLAY_EXTENSION;
  int result = file_make_folder(path.c_str());
  // Two tours that end in one second under one name (two games at once):
  // the name is taken by the write itself, so neither replaces the other.
  for (int n = 2; result == 0; ++n) {
    result = file_write_new(path.c_str(), reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // Pass n = 2 writes the plain name, n = 3 writes "-2", and so on up to "-999" at n = 1000. If
    // that is taken too, EEXIST stays in result and is reported as the error.
    if (result != EEXIST || n == 1000) break;
    result = 0;
    path = base + "-" + std::to_string(n) + REPLAY_EXTENSION;
  }
  if (result != 0) {
    *error = file_error_text(result);
    return {};
  }
  ReplayPruning done = prune_replays(folder, keeping);
  if (pruning != nullptr) *pruning = std::move(done);
  return path;
}

// Stems are gathered first and without repeats, since one replay may have left several
// temporaries. The call at the end is given the replay's own path, not the temporary's.
void remove_stale_replay_temps(const std::string& folder) {
  std::vector<std::string> stems;
  for (const std::string& name : folder_names(folder.c_str())) {
    // "<replay>.<pid>.tmp": a write that a killed game never finished.
    const size_t at = name.find(std::string(REPLAY_EXTENSION) + ".");
    if (at == std::string::npos || name.size() < 4 || name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
    std::string stem = name.substr(0, at + std::strlen(REPLAY_EXTENSION));
    KeptReplayName parsed;
    if (parse_replay_file_name(stem, &parsed) && std::find(stems.begin(), stems.end(), stem) == stems.end())
      stems.push_back(stem);
  }
  for (const std::string& stem : stems) file_remove_stale_temps((folder + "/" + stem).c_str());
}

ReplayPruning prune_replays(const std::string& folder, const ReplayKeeping& keeping) {
  struct Kept {
    std::string name;
    KeptReplayName parsed;
    uint64_t bytes;
  };
  std::vector<Kept> files;
  for (const std::string& name : folder_names(folder.c_str())) {
    Kept file{name, {}, 0};
    if (!parse_replay_file_name(name, &file.parsed)) continue;
    long long size = file_size((folder + "/" + name).c_str());
    // A size that cannot be had counts as 0 bytes, so the file still takes its place in the order.
    file.bytes = size > 0 ? static_cast<uint64_t>(size) : 0;
    files.push_back(std::move(file));
  }
  // Newest first: the names begin with the time; of one second, the counter.
  auto order = [](const Kept& x, const Kept& y) {
    const std::string &a = x.name, &b = y.name;
    // The first 15 characters are date and time in fixed width, so comparing text compares time.
    // Within one second the longer name goes first, which puts "-10" before "-9" and "-2" before
    // the plain name; text order alone would put "-9" ahead of "-10".
    if (a.compare(0, 15, b, 0, 15) != 0) return a.compare(0, 15, b, 0, 15) > 0;
    return a.size() != b.size() ? a.size() > b.size() : a > b;
  };
  std::sort(files.begin(), files.end(), order);

  // The order in which the files may fill the budget: the newest (the tour
  // just kept), the first tour of each row of the hall of fame (the one
  // that made it), best row first, then the newest REPLAYS_KEPT.
  std::vector<size_t> claim;
  if (!files.empty()) claim.push_back(0);
  if (keeping.hall_place_test != nullptr) {
    // Tours with the same score and name part share a row. The walk runs from newest to oldest and
    // overwrites, so the oldest index is left.
    std::map<std::pair<int, std::string>, size_t> first_of_row;
    for (size_t i = 0; i < files.size(); ++i)
      if (keeping.hall_place_test(files[i].parsed.score, files[i].parsed.name_part))
        first_of_row[{files[i].parsed.score, files[i].parsed.name_part}] = i;  // older ones come later
    std::vector<size_t> rows;
    for (const auto& [row, i] : first_of_row)
      if (i != 0) rows.push_back(i);
    std::sort(rows.begin(), rows.end(), [&](size_t a, size_t b) {
      return files[a].parsed.score != files[b].parsed.score ? files[a].parsed.score > files[b].parsed.score : a < b;
    });
    claim.insert(claim.end(), rows.begin(), rows.end());
  }
  // This counts places among the newest files, not claims: with 60 files and row tours at indices
  // 55 and 58, 52 files are claimed. The search keeps a file from being claimed, and its bytes
  // counted, twice.
  for (size_t i = 1; i < files.size() && i < static_cast<size_t>(REPLAYS_KEPT); ++i)
    if (std::find(claim.begin(), claim.end(), i) == claim.end()) claim.push_back(i);

  // The newest always stays; the others while they fit, and none after the
  // first that does not.
  std::vector<bool> keep(files.size(), false);
  ReplayPruning out;
  out.budget = keeping.budget;
  for (size_t i : claim) {
    // With a budget of 10 MB and claims of 4, 5, 3 and 1 MB, the first two stay; the third would
    // make 12, so it ends the loop and the 1 MB file goes as well. Index 0 skips the test and may
    // exceed the budget alone.
    if (i != 0 && out.kept_bytes + files[i].bytes > keeping.budget) break;
    keep[i] = true;
    out.kept_bytes += files[i].bytes;
    ++out.kept;
  }
  // Walks from the oldest file to the newest, which gives `removed` the order that pruning_text
  // counts on.
  for (size_t i = files.size(); i-- > 0;) {
    if (keep[i]) continue;
    if (remove_file((folder + "/" + files[i].name).c_str())) {
      out.removed.push_back(files[i].name);
      out.removed_bytes += files[i].bytes;
    } else {
      // A file that could not be removed is still there, so it is counted as kept; the total may
      // then exceed the budget.
      ++out.kept;
      out.kept_bytes += files[i].bytes;
    }
  }
  return out;
}

namespace {

// Sizes below 1 MB are rounded up to whole KB, so a single byte shows as "1 KB". One decimal is
// given only to uneven sizes under 10 MB.
std::string megabytes(uint64_t bytes) {
  char text[32];
  if (bytes < (uint64_t{1} << 20))
    std::snprintf(text, sizeof text, "%llu KB", static_cast<unsigned long long>((bytes + 1023) >> 10));
  else if (bytes % (uint64_t{1} << 20) == 0 || bytes >= (uint64_t{10} << 20))
    std::snprintf(text, sizeof text, "%.0f MB", static_cast<double>(bytes) / (1 << 20));
  else
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
  return text;
}

}  // namespace

std::string pruning_text(const ReplayPruning& pruning) {
  if (pruning.removed.empty()) return {};
  constexpr size_t NAMED = 3;
  std::string text = "replays: budget " + megabytes(pruning.budget) + ", " + std::to_string(pruning.kept) + " kept (" +
                     megabytes(pruning.kept_bytes) + "); removed " + std::to_string(pruning.removed.size()) + " (" +
                     megabytes(pruning.removed_bytes) + "): ";
  // The newest removed first: the ones a player may still remember.
  size_t named = std::min(NAMED, pruning.removed.size());
  for (size_t i = 0; i < named; ++i) {
    if (i > 0) text += ", ";
    // Read from the back because the list is oldest first: of five removed, indices 4, 3 and 2 are
    // named, then "and 2 older".
    text += pruning.removed[pruning.removed.size() - 1 - i];
  }
  if (pruning.removed.size() > named) text += " and " + std::to_string(pruning.removed.size() - named) + " older";
  return text;
}

// The folder option must not be null, as it is turned into a std::string. A tour kept without
// removing anything prints nothing.
std::string keep_replay_now(const Options& options, const std::string& text, const ReplaySummary& summary) {
  const char* folder = options.replays_dir;
  std::string error;
  ReplayPruning pruning;
  std::string path =
      keep_replay_file(folder, text, summary, replay_keeping(options), std::time(nullptr), &error, &pruning);
  if (path.empty())
    std::fprintf(stderr, "voidway: cannot keep the replay in %s: %s\n", terminal_text(folder).c_str(), error.c_str());
  else if (std::string told = pruning_text(pruning); !told.empty())
    std::fprintf(stderr, "voidway: %s\n", terminal_text(told).c_str());
  return path;
}

}  // namespace platform
