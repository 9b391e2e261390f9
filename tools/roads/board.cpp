/*
 * Turns a folder of replays into a static leaderboard. do_board gathers replay and pack files,
 * reads each replay into an Entry, has the game play the acceptable ones again in parallel
 * processes, then copies the verified ones beside the page and writes the page last. The steps
 * share one vector of entries, and an entry's refused text is its verdict: empty means still
 * accepted, anything else keeps it out of the copies and the tables. Packs are looked up by the
 * sha256 of their bytes, which is the digest a replay carries.
 */
#include "tools/roads/board.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/sha256.h"
#include "data/road_pack.h"
#include "platform/replay/replay.h"
#include "tools/roads/processes.h"
#include "tools/roads/tool_report.h"

namespace road_tools {
namespace {

namespace fs = std::filesystem;

struct Pack {
  std::string path;  // whole
  std::string name;  // its name: line
};

// One replay of the folder, and what became of it.
struct Entry {
  std::string path;   // whole, as the game is given it
  std::string shown;  // as the folder names it, for the lines and the page
  std::string digest, pack_name, version, date;
  std::string name;
  int score = 0, road = 0;
  // Points into do_board's map of packs, whose nodes stay in place, so it holds as long as that
  // map does. It stays null for a tour on the built-in roads.
  const Pack* pack = nullptr;
  std::string refused;  // why not, once it is known
  std::string output;   // the verifying game's lines
  std::string kept_as;  // its name in the board's replays/
};

// Returns at most limit bytes, and an empty string when the file cannot be opened. Callers that
// must notice an oversized file pass their maximum plus one and look at the size, since a cut-off
// read looks like a whole one.
std::string read_file(const std::string& path, size_t limit) {
  std::ifstream in(fs::path(path), std::ios::binary);
  std::string text;
  if (!in) return text;
  text.resize(limit);
  in.read(text.data(), static_cast<std::streamsize>(limit));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

// Escapes both kinds of quotes as well, so the result fits inside an attribute value and not just
// between tags.
std::string html(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += ch;
    }
  }
  return out;
}

// A URL's query value: everything but letters, digits and -._~/ escaped.
std::string url_part(const std::string& text) {
  static const char* HEX = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char would be invalid for isalnum and would index HEX
  // below its start. A space (0x20) becomes %20, and a two-byte UTF-8 letter such as C3 A9 becomes
  // %C3%A9.
  for (unsigned char ch : text) {
    if (std::isalnum(ch) != 0 || ch == '-' || ch == '.' || ch == '_' || ch == '~' || ch == '/') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += HEX[ch >> 4];
      out += HEX[ch & 15];
    }
  }
  return out;
}

// The tour's end as a kept replay's name has it (YYYYMMDD-HHMMSS-...),
// "2026-12-18 22:37"; empty for any other name.
std::string date_of(const std::string& file) {
  // The length test comes first because the digits are read up to index 14. For 20261218-223755-x
  // the seconds are checked as digits but left out of the result.
  if (file.size() < 15 || file[8] != '-') return {};
  for (size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14})
    if (file[i] < '0' || file[i] > '9') return {};
  return file.substr(0, 4) + "-" + file.substr(4, 2) + "-" + file.substr(6, 2) + " " + file.substr(9, 2) + ":" +
         file.substr(11, 2);
}

// The reason the game gave, from its lines: where it departs, or its one
// line of failure, without the program's and the file's names before it.
std::string reason_of(const std::string& output, const std::string& path, int code) {
  std::istringstream lines(output);
  std::string reason;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    const size_t departs = line.find("departs from the claim: ");
    // The searched text is 24 characters long, so this returns what follows it. A departure wins
    // over a failure line found earlier, because it returns at once.
    if (departs != std::string::npos) return line.substr(departs + 24);
    if (reason.empty() && code == 2 && line.rfind("voidway: ", 0) == 0) {
      reason = line.substr(9);
      if (reason.rfind(path, 0) == 0 && reason.size() > path.size()) reason = reason.substr(path.size());
      if (!reason.empty() && reason[0] == ':') reason = "line " + reason.substr(1);
    }
  }
  if (!reason.empty()) return reason;
  return code < 0 ? "the game did not end by itself" : "the game ended with exit code " + std::to_string(code);
}

// The board's rows: best first; of equal scores, the earlier tour.
bool better(const Entry* a, const Entry* b) {
  if (a->score != b->score) return a->score > b->score;
  // Dates compare as text, which is also their order in time because every part has a fixed width.
  // An entry without a date sorts before dated ones of the same score.
  if (a->date != b->date) return a->date < b->date;
  return a->shown < b->shown;
}

std::string page_text(const std::vector<Entry>& entries, const std::map<std::string, Pack>& packs,
                      const std::string& page, size_t refused) {
  // The rows link to the browser build with the replay's address beside it;
  // a page given by a relative address finds the board one folder per step
  // up, and a short script makes the addresses whole for any other.
  std::string up;
  // For "play/" this gives "../", and for "a/b/index.html" it gives "../../". An address with a
  // scheme, a leading slash or a ".." leaves it empty, and the script at the end of the page then
  // works out the addresses in the browser.
  if (page.find("://") == std::string::npos && page.rfind("/", 0) != 0 && page.find("..") == std::string::npos)
    for (char ch : page.substr(0, page.rfind('/') + 1))
      if (ch == '/') up += "../";
  // Groups by digest, so two packs that share a name but differ in their bytes get separate
  // tables. Built-in tours have the empty digest as their key.
  std::map<std::string, std::vector<const Entry*>> sets;
  for (const Entry& e : entries)
    if (e.refused.empty()) sets[e.digest].push_back(&e);
  std::string out =
      "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Voidway: verified tours</title>\n<style>\n"
      "body{background:#000;color:#ddd;font:15px/1.4 system-ui,sans-serif;margin:1.5em auto;max-width:60em;"
      "padding:0 1em}\n"
      "h1{color:#fff;font-size:1.6em}h2{color:#5ff;font-size:1.2em;margin-top:1.6em}\n"
      "table{border-collapse:collapse;width:100%}th,td{padding:.25em .6em;text-align:left}\n"
      "th{color:#aaa;border-bottom:1px solid #555}th.n{text-align:right}tr:nth-child(even) td{background:#111}\n"
      "td.n{text-align:right;font-variant-numeric:tabular-nums}a{color:#ff5}.digest{color:#888;font-size:.8em;"
      "word-break:break-all}\n</style>\n</head>\n<body data-page=\"" +
      html(page) + "\">\n<h1>Verified tours</h1>\n";
  size_t verified = 0;
  for (const auto& [digest, rows] : sets) verified += rows.size();
  out += "<p>Every tour here was played again by the game from its replay, and gave the score it claims: " +
         std::to_string(verified) + " verified, " + std::to_string(refused) +
         " refused. <em>Watch</em> plays the replay in the browser; <em>File</em> is the replay itself, for "
         "<code>voidway --verify</code>.</p>\n";
  if (sets.empty()) out += "<p>No verified tours yet.</p>\n";
  // The built-in roads first (no digest), then the packs by name.
  std::vector<std::string> order;
  for (const auto& [digest, rows] : sets) order.push_back(digest);
  std::sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
    // The empty digest must be settled before the lookups, since the built-in roads have no entry
    // in packs and at() would throw. Any other digest here was found in packs by read_entry. Equal
    // names fall back to the digest, which keeps the order strict.
    if (a.empty() || b.empty()) return a.empty() && !b.empty();
    const std::string &na = packs.at(a).name, &nb = packs.at(b).name;
    return na != nb ? na < nb : a < b;
  });
  for (const std::string& digest : order) {
    std::vector<const Entry*> rows = sets[digest];
    std::sort(rows.begin(), rows.end(), better);
    if (digest.empty())
      out += "<h2>The built-in roads</h2>\n";
    else
      out += "<h2>Road pack " + html(packs.at(digest).name) + "</h2>\n<p class=\"digest\">sha256 " + digest +
             " &middot; <a href=\"packs/" + digest + ".pack\">the pack</a></p>\n";
    out +=
        "<table>\n<tr><th>#</th><th>Name</th><th class=\"n\">Score</th><th class=\"n\">Road</th><th>Date</th>"
        "<th>Version</th><th>Replay</th></tr>\n";
    int rank = 0;
    for (const Entry* e : rows) {
      const std::string replay = "replays/" + e->kept_as;
      // Two layers of escaping apply: url_part makes the path fit a query value, and html, applied
      // when the row is written, makes the whole address fit the attribute. The data attributes
      // hold the same paths without the climb, for the script to resolve against the board's own
      // address.
      std::string watch = page + "?replay=" + url_part(up + replay);
      std::string data = " data-replay=\"" + html(url_part(replay)) + "\"";
      if (!digest.empty()) {
        watch += "&pack=" + url_part(up + "packs/" + digest + ".pack");
        data += " data-pack=\"packs/" + digest + ".pack\"";
      }
      // The rank simply counts rows, so tours with equal scores still get successive numbers.
      out += "<tr><td class=\"n\">" + std::to_string(++rank) + "</td><td>" +
             html(e->name.empty() ? "(no name)" : e->name) + "</td><td class=\"n\">" + std::to_string(e->score) +
             "</td><td class=\"n\">" + std::to_string(e->road) + "</td><td>" + html(e->date) + "</td><td>" +
             html(e->version) + "</td><td><a class=\"watch\" href=\"" + html(watch) + "\"" + data +
             ">Watch</a> &middot; <a href=\"" + html(url_part(replay)) + "\" download>File</a></td></tr>\n";
    }
    out += "</table>\n";
  }
  out +=
      "<script>\n"
      "// The browser build fetches the replay (and its pack) from their whole addresses.\n"
      "for (const a of document.querySelectorAll('a.watch')) {\n"
      "  const u = new URL(document.body.dataset.page, location.href);\n"
      "  u.searchParams.set('replay', new URL(a.dataset.replay, location.href).href);\n"
      "  if (a.dataset.pack) u.searchParams.set('pack', new URL(a.dataset.pack, location.href).href);\n"
      "  a.href = u.href;\n"
      "}\n</script>\n</body>\n</html>\n";
  return out;
}

// Reads what verifying needs from the file itself; false with the reason
// for one it cannot be.
bool read_entry(Entry& e, const std::map<std::string, Pack>& packs) {
  platform::Replay replay;
  std::string error;
  if (!platform::load_replay_file(e.path.c_str(), replay, error)) {
    e.refused =
        error.rfind(e.path, 0) == 0 ? error.substr(e.path.size() + (error.size() > e.path.size() ? 1 : 0)) : error;
    if (!e.refused.empty() && e.refused[0] >= '0' && e.refused[0] <= '9') e.refused = "line " + e.refused;
    e.refused.erase(0, e.refused.find_first_not_of(' '));
    return false;
  }
  e.digest = replay.pack_digest;
  e.pack_name = replay.pack_name;
  e.version = replay.game_version;
  if (!e.digest.empty()) {
    auto found = packs.find(e.digest);
    // Without the pack the game has no roads to fly the tour on, so the replay is refused here and
    // no process is spent on it.
    if (found == packs.end()) {
      e.refused = "flown on the road pack " + shown(e.pack_name) + " (sha256 " + e.digest +
                  "), which is not at hand: give it with --roads";
      return false;
    }
    e.pack = &found->second;
  }
  bool tour = false;
  // Score, road and name are only what the replay claims; the game's exit code decides later
  // whether they stand. Should there be several tour_end claims, fields of a later one replace
  // those of an earlier one.
  for (const platform::ReplayClaim& claim : replay.claims) {
    if (claim.event != "tour_end") continue;
    tour = true;
    std::string v;
    if (platform::claim_field(claim.fields, "score", &v)) e.score = std::atoi(v.c_str());
    if (platform::claim_field(claim.fields, "road", &v)) e.road = std::atoi(v.c_str());
    if (platform::claim_field(claim.fields, "name", &v)) e.name = v;
  }
  if (!tour) e.refused = "claims no finished tour";
  return tour;
}

}  // namespace

// Trouble with a single replay or pack is told and passed over. Trouble with the run itself, such
// as no scratch folder or a game that cannot be started, returns EXIT_FILE before the page is
// written.
int do_board(const BoardSetup& setup) {
  std::error_code ec;
  if (!fs::is_directory(setup.folder, ec)) {
    tell(path_text(setup.folder) + ": not a folder of replays");
    return EXIT_FILE;
  }
  // The replays and the packs: in the folder and its folders, in the order
  // of their names.
  std::vector<std::string> replay_files, pack_files = setup.packs;
  for (auto it = fs::recursive_directory_iterator(setup.folder, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string ext = it->path().extension().string();
    if (ext == ".replay") replay_files.push_back(it->path().string());
    if (ext == ".pack") pack_files.push_back(it->path().string());
  }
  // Sorting makes the outcome independent of the order in which the directory is listed: it
  // decides which of two identical replays counts and which of two equal file names keeps its
  // plain form.
  std::sort(replay_files.begin(), replay_files.end());
  std::map<std::string, Pack> packs;
  for (const std::string& file : pack_files) {
    // One byte beyond the maximum is enough to tell an oversized pack from one that just fits.
    const std::string bytes = read_file(file, PACK_MAX_BYTES + 1);
    auto pack = std::make_unique<RoadPack>();
    PackFault fault;
    if (bytes.empty() || bytes.size() > PACK_MAX_BYTES || !read_road_pack(bytes, *pack, fault)) {
      tell(path_text(file) + ": not a road pack the game plays; its replays cannot be verified");
      continue;
    }
    // The key comes from the bytes and not from the file name, so a renamed pack is still found.
    // The same pack given twice takes one place in the map, with the path of the later file.
    packs[platform::sha256_hex(bytes)] = Pack{fs::absolute(file, ec).string(), pack->name};
  }

  // Sized once and never grown, because references into it and the index arithmetic after each
  // game ends depend on the elements staying where they are.
  std::vector<Entry> entries(replay_files.size());
  std::vector<size_t> to_verify;
  // A tour pooled twice (the same bytes under two names) counts once.
  std::map<std::string, size_t> seen;
  for (size_t i = 0; i < replay_files.size(); ++i) {
    Entry& e = entries[i];
    e.path = fs::absolute(replay_files[i], ec).string();
    e.shown = fs::path(replay_files[i]).lexically_relative(setup.folder).generic_string();
    e.date = date_of(fs::path(replay_files[i]).filename().string());
    // emplace leaves an existing digest alone and returns its place, so first leads to the earlier
    // replay and fresh is false for a repeat. The repeat is refused even if the earlier one is
    // refused as well.
    const auto [first, fresh] =
        seen.emplace(platform::sha256_hex(read_file(e.path, platform::REPLAY_MAX_BYTES + 1)), i);
    if (!fresh)
      e.refused = "the same replay as " + entries[first->second].shown;
    else if (read_entry(e, packs))
      to_verify.push_back(i);
  }

  // The game verifies each in a scratch folder of its own, its lines in a
  // file there; as many at once as asked.
  ScratchFolder scratch(fs::temp_directory_path(ec).string());
  if (!scratch.made()) {
    tell("cannot make a scratch folder for the verifying games");
    return EXIT_FILE;
  }
  // Maps each running game to the index of its entry. That index also names the game's output
  // file, so concurrent games do not share one.
  std::map<pid_t, size_t> running;
  size_t next = 0;
  while (next < to_verify.size() || !running.empty()) {
    // Refills free places before each wait. With jobs at 4 and ten replays, four games start, and
    // then one more starts for each that ends. It needs jobs to be at least 1, or nothing would
    // ever start.
    while (next < to_verify.size() && static_cast<int>(running.size()) < setup.jobs) {
      const size_t i = to_verify[next++];
      Entry& e = entries[i];
      std::vector<std::string> argv = {setup.exe, "--verify", e.path};
      if (e.pack != nullptr) {
        argv.push_back("--roads");
        argv.push_back(e.pack->path);
      }
      const pid_t pid = start_program(argv, scratch.path(), scratch.path() + "/" + std::to_string(i) + ".out");
      if (pid < 0) {
        tell("cannot start " + path_text(setup.exe));
        end_children([&] {
          std::vector<pid_t> pids;
          for (const auto& [p, at] : running) pids.push_back(p);
          return pids;
        }());
        return EXIT_FILE;
      }
      running[pid] = i;
    }
    int status = 0;
    const pid_t pid = wait_child(status);
    // A pid of 0 ends the board instead of being matched to an entry: the games still running are
    // ended and no page is written.
    if (pid == 0) {
      std::vector<pid_t> pids;
      for (const auto& [p, at] : running) pids.push_back(p);
      end_children(pids);
      return EXIT_FILE;
    }
    auto found = running.find(pid);
    if (found == running.end()) continue;
    Entry& e = entries[found->second];
    running.erase(found);
    const int code = exit_code(status);
    // The entry's distance from the start of the vector is the index its output file was named
    // with. At most 65536 bytes of the output are read.
    e.output = read_file(scratch.path() + "/" + std::to_string(&e - entries.data()) + ".out", 1 << 16);
    if (code == 127) {
      tell("cannot start " + path_text(setup.exe));
      return EXIT_FILE;
    }
    // Exit code 0 is the only one that verifies a replay; it leaves refused empty, which is what
    // the steps below test.
    if (code != 0) e.refused = reason_of(e.output, e.path, code);
  }

  // The verified replays and their packs go beside the page, so any static
  // host serves the whole board.
  size_t refused = 0;
  std::map<std::string, int> taken;
  for (Entry& e : entries) {
    if (!e.refused.empty()) {
      ++refused;
      std::printf("refused %s: %s\n", path_text(e.shown).c_str(), path_text(e.refused).c_str());
      continue;
    }
    std::string base = fs::path(e.path).stem().string();
    // Replays from different folders may share a file name, but all are kept in one: the first
    // run.replay keeps its name and the second becomes run-2.replay.
    const int n = ++taken[base];
    e.kept_as = (n == 1 ? base : base + "-" + std::to_string(n)) + ".replay";
  }
  fs::create_directories(fs::path(setup.out) / "replays", ec);
  if (!packs.empty()) fs::create_directories(fs::path(setup.out) / "packs", ec);
  for (const Entry& e : entries) {
    if (!e.refused.empty()) continue;
    if (!write_output(setup.out + "/replays/" + e.kept_as, read_file(e.path, platform::REPLAY_MAX_BYTES)))
      return EXIT_FILE;
    // The file is named by the digest of its content, so one already there is taken as the same
    // pack. Several tours on one pack therefore copy it once.
    if (e.pack != nullptr && !fs::exists(setup.out + "/packs/" + e.digest + ".pack", ec) &&
        !write_output(setup.out + "/packs/" + e.digest + ".pack", read_file(e.pack->path, PACK_MAX_BYTES)))
      return EXIT_FILE;
  }
  const std::string index = setup.out + "/index.html";
  // Written after the copies, so a copy that fails returns before a page linking to it is made.
  if (!write_output(index, page_text(entries, packs, setup.page, refused))) return EXIT_FILE;
  std::printf("%zu replay%s: %zu verified, %zu refused; the board is %s\n", entries.size(),
              entries.size() == 1 ? "" : "s", entries.size() - refused, refused, path_text(index).c_str());
  return stdout_written() ? EXIT_DONE : EXIT_FILE;
}

}  // namespace road_tools
