// voidway-roads board: a folder of replays verified by the game, the
// refused ones told one line each, and only the verified tours on the page,
// one table per set of roads, best first.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/replay/replay.h"
#include "roads/pack_fixture.h"
#include "shell/session.h"

namespace {

namespace fs = std::filesystem;

const fs::path DATA = fs::path(VOIDWAY_TEST_DATA);
const fs::path EXAMPLE = DATA / ".." / "examples" / "first-flight.pack";

int run(const fs::path& dir, const std::string& command) {
  const int status = std::system(("cd '" + dir.string() + "' && " + command).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The replay the game keeps of the tour that `keys` plays.
std::string tour_replay(const fs::path& dir, const fs::path& keys, const std::string& more = "") {
  fs::create_directories(dir / "kept");
  EXPECT_EQ(
      run(dir, std::string("'") + VOIDWAY_EXE + "' --headless --hall h.zol --replays kept --stop-at 200000 --keys '" +
                   keys.string() + "' " + more + " >/dev/null 2>&1"),
      0);
  for (const auto& e : fs::recursive_directory_iterator(dir / "kept"))
    if (e.path().extension() == ".replay") return session::read_text(e.path());
  ADD_FAILURE() << "no replay kept in " << dir;
  return {};
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(RoadsBoard, OnlyVerifiedToursReachThePageAndEachRefusalSaysWhy) {
  const fs::path dir = session::fresh_dir("roads_board");
  const std::string built_in = tour_replay(dir / "a", DATA / "golden" / "full-tour.keys");
  const std::string on_pack =
      tour_replay(dir / "b", DATA / "golden" / "first-flight-tour.keys", "--roads '" + EXAMPLE.string() + "'");
  const fs::path in = dir / "in";
  fs::create_directories(in / "pack");
  auto put = [&](const std::string& name, const std::string& text) { pack_fixture::write_file(in / name, text); };
  put("20261218-223750-19447-Ace.replay", built_in);
  put("again.replay", built_in);  // the same tour pooled twice
  put("pack/flown.replay", on_pack);
  // Forged and sealed again, as anyone can: only verifying finds it.
  std::string forged = built_in.substr(0, built_in.rfind("seal "));
  forged.replace(forged.find("score=19447"), 11, "score=19448");
  forged += platform::replay_seal_line(forged);
  put("forged.replay", forged);
  put("cut.replay", built_in.substr(0, built_in.size() / 2));
  put("empty.replay", "");

  const std::string board = std::string("'") + VOIDWAY_ROADS_EXE + "' board in -o out -j 3 >out.txt 2>err.txt";
  // Without the pack its tour cannot be verified: it is refused and named.
  ASSERT_EQ(run(dir, board), 0) << session::read_text(dir / "err.txt");
  std::string out = session::read_text(dir / "out.txt");
  const char* refusals[] = {
      "refused again.replay: the same replay as 20261218-223750-19447-Ace.replay\n",
      "refused cut.replay: ",
      "refused empty.replay: ",
      "refused forged.replay: line ",
      "refused pack/flown.replay: flown on the road pack 'First Flight' (sha256 ",
  };
  for (const char* refusal : refusals) EXPECT_NE(out.find(refusal), std::string::npos) << refusal << "\n" << out;
  EXPECT_NE(out.find("(score differs)"), std::string::npos) << out;
  EXPECT_NE(out.find("6 replays: 1 verified, 5 refused; the board is out/index.html\n"), std::string::npos) << out;
  std::string page = session::read_text(dir / "out" / "index.html");
  EXPECT_EQ(count(page, "<tr><td"), 1u);
  EXPECT_NE(page.find("<td>2026-12-18 22:37</td>"), std::string::npos);
  EXPECT_EQ(page.find("Road pack"), std::string::npos);

  // With the pack beside its replay, the pack's table comes after the
  // built-in one, and both replays and the pack are served with the page.
  fs::copy_file(EXAMPLE, in / "pack" / "first-flight.pack");
  ASSERT_EQ(run(dir, board), 0) << session::read_text(dir / "err.txt");
  out = session::read_text(dir / "out.txt");
  EXPECT_NE(out.find("6 replays: 2 verified, 4 refused"), std::string::npos) << out;
  page = session::read_text(dir / "out" / "index.html");
  EXPECT_EQ(count(page, "<tr><td"), 2u);
  const size_t built_in_table = page.find("<h2>The built-in roads</h2>"), pack_table = page.find("<h2>Road pack First");
  ASSERT_NE(built_in_table, std::string::npos);
  ASSERT_NE(pack_table, std::string::npos);
  EXPECT_LT(built_in_table, pack_table);
  EXPECT_EQ(session::read_text(dir / "out" / "replays" / "flown.replay"), on_pack);
  EXPECT_EQ(count(page, "?replay="), 2u);
  EXPECT_EQ(count(page, "play/?replay=../replays/"), 2u);
  EXPECT_EQ(count(page, "&amp;pack=../packs/"), 1u);
  EXPECT_TRUE(fs::exists(dir / "out" / "replays" / "20261218-223750-19447-Ace.replay"));
  EXPECT_FALSE(fs::exists(dir / "out" / "replays" / "forged.replay"));

  EXPECT_EQ(run(dir, std::string("'") + VOIDWAY_ROADS_EXE + "' board nowhere -o out 2>/dev/null"), 3);
  EXPECT_EQ(run(dir, std::string("'") + VOIDWAY_ROADS_EXE + "' board in 2>/dev/null"), 2);
}
