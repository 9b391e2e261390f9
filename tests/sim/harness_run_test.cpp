// A run through the whole program under the headless harness: the trace of
// a keys script shows the physics frame by frame.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Fields = std::map<std::string, long>;

std::vector<std::pair<std::string, Fields>> run_script(const std::string& keys, long stop_at) {
  std::string trace = ::testing::TempDir() + "voidway_accelerate_jump_idle.trace";
  std::string command = std::string("cd '") + ::testing::TempDir() + "' && '" + VOIDWAY_EXE + "' --headless --keys '" +
                        VOIDWAY_TEST_DATA + "/sessions/" + keys + "' --trace '" + trace + "' --stop-at " +
                        std::to_string(stop_at) + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::vector<std::pair<std::string, Fields>> events;
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name, word;
    words >> name;
    Fields f;
    while (words >> word) {
      size_t eq = word.find('=');
      if (eq != std::string::npos && word[eq + 1] != '"') f[word.substr(0, eq)] = std::stol(word.substr(eq + 1));
    }
    events.emplace_back(name, f);
  }
  std::remove(trace.c_str());
  return events;
}

TEST(HarnessRun, AccelerateJumpAndStandIdle) {
  auto events = run_script("accelerate_jump_idle.keys", 16000);
  std::vector<Fields> first_run, ends;
  int runs = 0;
  for (auto& [name, f] : events) {
    if (name == "run_start") ++runs;
    if (name == "frame" && runs == 1) first_run.push_back(f);
    if (name == "run_end") ends.push_back(f);
  }
  ASSERT_GE(first_run.size(), 60u);
  // Up held from the first frame: +5 a frame up to 255 (Down from frame 52).
  for (size_t k = 0; k < 52; ++k) EXPECT_EQ(first_run[k]["speed"], std::min<long>(5 * long(k + 1), 255)) << k;
  // Space in frame 10: from the surface with jump power 120 the ship rises
  // 15, 11, 7, 3 and comes down, paying 810 fuel for the jump.
  const long heights[] = {24, 35, 42, 45, 44, 39, 30, 17, 9};
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(first_run[10 + i]["y"], heights[i]) << "frame " << 10 + i;
  EXPECT_EQ(first_run[9]["fuel"] - first_run[10]["fuel"], 810);
  // Frames are 8 ticks apart.
  EXPECT_EQ(first_run[40]["tick"] - first_run[20]["tick"], 160);
  // The first run ends when the oxygen runs out; the retry stands idle and is
  // abandoned after exactly 790 frames.
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0]["outcome"], 1);
  EXPECT_EQ(ends[0]["oxygen_out"], 1);
  EXPECT_EQ(ends[1]["outcome"], 3);
  const Fields* last_frame = nullptr;
  for (auto& [name, f] : events)
    if (name == "frame") last_frame = &f;
  ASSERT_NE(last_frame, nullptr);
  EXPECT_EQ((*last_frame).at("idle"), 790);
  EXPECT_EQ((*last_frame).at("oxygen"), 400);
}

}  // namespace
