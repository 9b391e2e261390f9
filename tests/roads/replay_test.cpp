// The roads replayed through the whole program: the demo flies itself through
// its captions into the light red slabs, and the solver's tour wins all 26
// roads in a row. A change to the physics or the roads that makes a road
// unwinnable, or moves a demo caption off its slab, fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/session.h"

namespace {

session::Result run_program(const std::string& tag, const std::string& keys, long stop_at,
                            std::filesystem::path* dir_out = nullptr) {
  const std::filesystem::path dir = session::fresh_dir(tag);
  if (dir_out) *dir_out = dir;
  const std::string trace = (dir / "trace.txt").string();
  std::string command = "cd '" + dir.string() + "' && '" + VOIDWAY_EXE + "' --headless";
  if (!keys.empty()) command += " --keys '" + std::string(VOIDWAY_TEST_DATA) + "/" + keys + "'";
  command += " --trace '" + trace + "' --stop-at " + std::to_string(stop_at) + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  session::Result r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.events = session::parse_trace(trace);
  return r;
}

}  // namespace

TEST(DemoReplay, ShowsEveryCaptionOnItsPositionAndBurnsAtTheEnd) {
  // no input: credits, two title flights, then the demo
  const session::Result r = run_program("demo", "", 80000);
  const auto starts = r.all("run_start");
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts[0]->num("demo"), 1);

  constexpr int CAPTION_Z[22] = {19,  29,  38,  105, 137, 150, 180, 188, 189, 228, 238,
                                 285, 309, 310, 360, 400, 410, 572, 625, 660, 720, 730};
  const auto captions = r.all("caption");
  ASSERT_GE(captions.size(), 22u);
  for (int i = 0; i < 22; ++i) {
    EXPECT_EQ(captions[i]->num("index"), i);
    EXPECT_EQ(captions[i]->num("z"), CAPTION_Z[i]) << "caption " << i;
  }

  const auto ends = r.all("run_end");
  ASSERT_FALSE(ends.empty());
  const session::Event& end = *ends[0];
  EXPECT_EQ(end.num("outcome"), 1);
  EXPECT_EQ(end.num("burnt"), 1);
  EXPECT_EQ(end.num("fell"), 0);
  EXPECT_EQ(end.num("reached_z"), 733);  // right after the last two captions
  EXPECT_LT(captions[21]->num("tick"), end.num("tick"));
}

TEST(FullTourReplay, WinsRoadsOneToTwentySixAndReachesTheHallOfFame) {
  std::filesystem::path dir;
  const session::Result r = run_program("tour", "golden/full-tour.keys", 400000, &dir);
  EXPECT_EQ(r.exit_code, 0);

  const auto starts = r.all("run_start");
  const auto ends = r.all("run_end");
  ASSERT_EQ(starts.size(), 26u) << "every road is won at the first attempt";
  ASSERT_EQ(ends.size(), 26u);
  for (int n = 1; n <= 26; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(starts[n - 1]->num("road"), n);
    EXPECT_EQ(starts[n - 1]->num("demo"), 0);
    EXPECT_EQ(ends[n - 1]->num("outcome"), 0);
    EXPECT_EQ(ends[n - 1]->num("reached_z"), 751);
  }

  // the finale plays tune 2 after the last road, before the name is saved
  long finale_tune = -1;
  for (const auto& e : r.events)
    if (e.name == "tune" && e.num("n") == 2 && e.num("tick") > ends.back()->num("tick")) {
      finale_tune = e.num("tick");
      break;
    }
  EXPECT_GT(finale_tune, 0);
  const session::Event* saved = r.last("hall_saved");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->num("ok"), 1);
  EXPECT_GT(saved->num("tick"), finale_tune);
  const auto exit = r.last("exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->text("reason"), "quit");

  // The file is scrambled with one constant byte; max_road's high byte is 0,
  // so the second byte of the file is the constant itself.
  const std::vector<uint8_t> file = session::read_bytes(dir / "hiscores.zol");
  ASSERT_EQ(file.size(), 272u);
  const uint8_t key = file[1];
  auto plain = [&](int at) { return static_cast<uint8_t>(file[at] ^ key); };
  const int score = static_cast<int16_t>(plain(2 + 26) | (plain(2 + 27) << 8));
  EXPECT_EQ(score, 19447);  // shown as "Starmaster"
  EXPECT_EQ(std::string({char(plain(2)), char(plain(3)), char(plain(4))}), "Ace");
}
