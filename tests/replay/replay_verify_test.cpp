// Replays kept by the harness and checked with --verify: the score a tour
// really gives, a forged claim found at its point of departure, the player's
// hall of fame untouched, and a pack's replay tied to the pack's very bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/replay/replay.h"
#include "shell/session.h"

namespace fs = std::filesystem;

namespace {

struct Ran {
  int code;
  std::string out, err;
};

Ran voidway(const fs::path& dir, const std::string& args) {
  std::string command = "cd '" + dir.string() + "' && '" + VOIDWAY_EXE + "' " + args + " >out.txt 2>err.txt";
  int status = std::system(command.c_str());
  return Ran{WIFEXITED(status) ? WEXITSTATUS(status) : -1, session::read_text(dir / "out.txt"),
             session::read_text(dir / "err.txt")};
}

// The one replay a session kept in `folder`.
fs::path kept(const fs::path& folder) {
  fs::path found;
  int count = 0;
  if (fs::exists(folder))
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".replay") found = e.path(), ++count;
  EXPECT_EQ(count, 1) << folder;
  return found;
}

std::string data(const std::string& name) { return (fs::path(VOIDWAY_TEST_DATA) / name).string(); }

// A changed replay sealed again, as anyone can: the seal tells a cut or
// damaged file, not a forged one, which only playing it finds.
std::string resealed(const std::string& text) {
  std::string body = text.substr(0, text.rfind("seal "));
  return body + platform::replay_seal_line(body);
}

// The trace up to and including the tour's end.
std::string up_to_tour_end(const std::string& trace) {
  size_t at = trace.find("tour_end ");
  return at == std::string::npos ? trace : trace.substr(0, trace.find('\n', at) + 1);
}

TEST(Verify, TheFullTourGivesItsScoreAndAForgedOneDeparts) {
  fs::path dir = session::fresh_dir("verify_full");
  Ran made =
      voidway(dir, "--headless --keys '" + data("golden/full-tour.keys") + "' --replays kept --trace made.trace");
  ASSERT_EQ(made.code, 0) << made.err;
  fs::path replay = kept(dir / "kept");
  EXPECT_NE(replay.filename().string().find("-19447-Ace.replay"), std::string::npos) << replay;

  // The player's table as the session left it: --verify never writes it.
  std::vector<uint8_t> hall = session::read_bytes(dir / "hiscores.zol");
  auto hall_time = fs::last_write_time(dir / "hiscores.zol");
  Ran ok = voidway(dir, "--verify '" + replay.string() + "' --trace verify.trace");
  EXPECT_EQ(ok.code, 0) << ok.out << ok.err;
  EXPECT_EQ(ok.out, replay.string() + ": score 19447, road 1, name \"Ace\", as claimed\n");
  // The replay holds the tour alone: playing it gives the session's trace
  // from the tour's start on.
  const std::string verified = up_to_tour_end(session::read_text(dir / "verify.trace")),
                    made_trace = up_to_tour_end(session::read_text(dir / "made.trace"));
  ASSERT_GT(verified.size(), 1000u);
  ASSERT_LT(verified.size(), made_trace.size());
  EXPECT_EQ(made_trace.substr(made_trace.size() - verified.size()), verified);
  EXPECT_EQ(verified.rfind("tune tick=", 0), 0u) << verified.substr(0, 200);
  EXPECT_EQ(session::read_bytes(dir / "hiscores.zol"), hall);
  EXPECT_EQ(fs::last_write_time(dir / "hiscores.zol"), hall_time);

  // A higher score claimed: found where the game gives its own.
  std::string text = session::read_text(replay);
  size_t at = text.find("claim tour_end score=19447");
  ASSERT_NE(at, std::string::npos);
  std::string forged = text;
  forged.replace(at, 26, "claim tour_end score=19999");
  std::ofstream(dir / "forged.replay") << resealed(forged);
  Ran bad = voidway(dir, "--verify forged.replay");
  EXPECT_EQ(bad.code, 1) << bad.out << bad.err;
  const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
  EXPECT_NE(bad.out.find("the replay gives score 19447, road 1, name \"Ace\"; the file claims score 19999"),
            std::string::npos)
      << bad.out;
  EXPECT_NE(bad.out.find("line " + std::to_string(line) + " claims tour_end at tick 178080"), std::string::npos)
      << bad.out;
  EXPECT_NE(bad.out.find("(score differs)"), std::string::npos) << bad.out;

  // The first jump of road 3 taken out: the run that comes out otherwise is
  // named.
  std::string cut = text;
  size_t jump = cut.find(" key 39\n", cut.find("claim run_start road=3"));
  ASSERT_NE(jump, std::string::npos);
  size_t line_start = cut.rfind('\n', jump) + 1;
  cut.erase(line_start, cut.find('\n', jump) + 1 - line_start);
  std::ofstream(dir / "cut.replay") << resealed(cut);
  Ran departs = voidway(dir, "--verify cut.replay");
  EXPECT_EQ(departs.code, 1) << departs.out;
  EXPECT_NE(departs.out.find("claims run_end"), std::string::npos) << departs.out;
}

// Verifying ends at the first departure, whatever end the file claims; an
// older file without a seal is played with a note; a cut one is refused.
TEST(Verify, StopsAtTheFirstDepartureAndTellsAnUnsealedFile) {
  fs::path dir = session::fresh_dir("verify_stop");
  Ran made = voidway(dir, "--headless --keys '" + data("sessions/esc_in_run.keys") + "' --replays kept");
  ASSERT_EQ(made.code, 0) << made.err;
  const std::string text = session::read_text(kept(dir / "kept"));
  // The first run claimed on another road, and the end (with the quiet marks
  // that lead there) put hours later.
  std::string forged = text.substr(0, text.rfind("seal "));
  size_t road = forged.find("claim run_start road=1");
  ASSERT_NE(road, std::string::npos);
  forged.replace(road, 22, "claim run_start road=2");
  platform::Replay replay;
  platform::ReplayFault fault;
  ASSERT_TRUE(platform::read_replay(resealed(forged + "seal "), replay, fault)) << fault.what;
  replay.end += 200 * platform::REPLAY_MAX_QUIET_TICKS;
  std::ofstream(dir / "long.replay") << platform::write_replay(replay);
  Ran departs = voidway(dir, "--verify long.replay --trace long.trace");
  EXPECT_EQ(departs.code, 1) << departs.out << departs.err;
  EXPECT_NE(departs.out.find("(road differs)"), std::string::npos) << departs.out;
  const std::string trace = session::read_text(dir / "long.trace");
  const size_t exit_at = trace.find("exit tick=");
  ASSERT_NE(exit_at, std::string::npos);
  EXPECT_LT(std::stol(trace.substr(exit_at + 10)), 2000) << trace.substr(exit_at);
  EXPECT_NE(trace.find("reason=\"replay departs\""), std::string::npos);

  // The same session kept by an older version, from the program's start:
  // verified as it was, and without its seal (older still) with a note. It
  // flies road 1 only, so it is given the digest of this game's built-in
  // roads (as the tour just made carries it): a change to the other roads
  // does not make it a replay of other roads.
  std::string session_text = session::read_text(data("golden/esc-in-run-session.replay"));
  ASSERT_EQ(session_text.rfind("voidway replay 2\n", 0), 0u);
  const size_t roads_at = text.find("\nroads built-in "), old_roads_at = session_text.find("\nroads built-in ");
  ASSERT_NE(roads_at, std::string::npos);
  ASSERT_NE(old_roads_at, std::string::npos);
  session_text =
      resealed(session_text.substr(0, old_roads_at) + text.substr(roads_at, text.find('\n', roads_at + 1) - roads_at) +
               session_text.substr(session_text.find('\n', old_roads_at + 1)));
  std::ofstream(dir / "session.replay") << session_text;
  Ran whole = voidway(dir, "--verify session.replay");
  EXPECT_EQ(whole.code, 0) << whole.out << whole.err;
  EXPECT_NE(whole.out.find("score 0, road 1, name \"Abqwertyuiopasdfghjklzxc\", as claimed"), std::string::npos)
      << whole.out;
  std::string older = session_text.substr(0, session_text.rfind("seal "));
  older.replace(0, 16, "voidway replay 1");
  std::ofstream(dir / "older.replay") << older;
  Ran unsealed = voidway(dir, "--verify older.replay");
  EXPECT_EQ(unsealed.code, 0) << unsealed.out << unsealed.err;
  EXPECT_NE(unsealed.err.find("an older replay without a seal"), std::string::npos) << unsealed.err;
  // A sealed one cut at a line's end is refused.
  std::ofstream(dir / "cut.replay") << text.substr(0, text.rfind("seal "));
  Ran cut = voidway(dir, "--verify cut.replay");
  EXPECT_EQ(cut.code, 2) << cut.out;
  EXPECT_NE(cut.err.find("ends before its seal"), std::string::npos) << cut.err;
}

TEST(Verify, APackReplayNeedsThePackOfItsDigest) {
  fs::path dir = session::fresh_dir("verify_pack");
  const std::string pack = data("../examples/first-flight.pack");
  Ran made = voidway(
      dir, "--headless --roads '" + pack + "' --keys '" + data("golden/first-flight-tour.keys") + "' --replays kept");
  ASSERT_EQ(made.code, 0) << made.err;
  fs::path replay = kept(dir / "kept" / "first-flight");
  ASSERT_FALSE(replay.empty());
  const std::string digest = session::read_text(replay).substr(0, 200);
  ASSERT_NE(digest.find("roads pack "), std::string::npos);

  Ran ok = voidway(dir, "--verify '" + replay.string() + "' --roads '" + pack + "'");
  EXPECT_EQ(ok.code, 0) << ok.out << ok.err;
  EXPECT_NE(ok.out.find(", as claimed"), std::string::npos) << ok.out;

  Ran without = voidway(dir, "--verify '" + replay.string() + "'");
  EXPECT_EQ(without.code, 2);
  EXPECT_NE(without.err.find("flown on the road pack \"First Flight\" (sha256 "), std::string::npos) << without.err;
  EXPECT_NE(without.err.find("give that pack with --roads FILE"), std::string::npos) << without.err;

  // The same roads with one more comment line: other bytes, another pack.
  std::ofstream(dir / "edited.pack") << session::read_text(pack) << "# edited\n";
  Ran other = voidway(dir, "--verify '" + replay.string() + "' --roads edited.pack");
  EXPECT_EQ(other.code, 2);
  EXPECT_NE(other.err.find("but edited.pack is another (sha256 "), std::string::npos) << other.err;

  // A replay of the built-in roads does not play on a pack.
  Ran builtin = voidway(dir, "--headless --keys '" + data("sessions/esc_in_run.keys") + "' --replays builtin");
  ASSERT_EQ(builtin.code, 0);
  Ran on_pack = voidway(dir, "--verify '" + kept(dir / "builtin").string() + "' --roads '" + pack + "'");
  EXPECT_EQ(on_pack.code, 2);
  EXPECT_NE(on_pack.err.find("flown on the built-in roads"), std::string::npos) << on_pack.err;

  // One made with other built-in roads, or by a version that named none, is
  // told so instead of departing at the first road that differs.
  const std::string text = session::read_text(kept(dir / "builtin"));
  const size_t at = text.find("roads built-in ");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string roads = text.substr(at + 15, 8);
  struct Other {
    const char* roads_line;
    const char* told;
  } others[] = {{"roads built-in", "(named by no digest)"}, {"roads built-in 0badf00d", "(roads 0badf00d)"}};
  for (const Other& o : others) {
    std::string old = text;
    old.replace(at, 23, o.roads_line);
    std::ofstream(dir / "old.replay") << resealed(old);
    Ran played = voidway(dir, "--verify old.replay");
    EXPECT_EQ(played.code, 2) << o.roads_line;
    EXPECT_NE(played.err.find(std::string("flown on other built-in roads ") + o.told + " than this game's (roads " +
                              roads + ")"),
              std::string::npos)
        << played.err;
  }
}

TEST(Verify, RefusesWhatItCannotCheck) {
  fs::path dir = session::fresh_dir("verify_refuse");
  std::ofstream(dir / "bad.replay") << "voidway replay 1\ngame 0.1\nroads built-in\nwatch 0\nend 10\n5 key zz\n";
  Ran bad = voidway(dir, "--verify bad.replay");
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(bad.err, "voidway: bad.replay:6:7: expected a byte as two hexadecimal digits (0-9, a-f)\n");
  EXPECT_EQ(voidway(dir, "--verify bad.replay --keys bad.replay").code, 2);
  EXPECT_EQ(voidway(dir, "--watch bad.replay --headless").code, 2);
  EXPECT_FALSE(fs::exists(dir / "hiscores.zol"));
}

}  // namespace
