// Regression by replay: whole-program sessions whose traces are kept as
// golden files. A difference is reported as the first event that differs,
// with the fields that differ, so a change in physics, timing or flow shows
// where it starts. Set VOIDWAY_UPDATE_GOLDENS=1 to rewrite the goldens; a
// golden changes only in a commit that says why.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// "name tick=1 a=2" -> its words.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// The first difference between two traces, in words; empty when equal.
std::string first_difference(const std::vector<std::string>& want, const std::vector<std::string>& got) {
  size_t n = std::min(want.size(), got.size());
  int frame = 0;
  for (size_t i = 0; i < n; ++i) {
    if (want[i].rfind("frame ", 0) == 0) ++frame;
    if (want[i] == got[i]) continue;
    std::ostringstream out;
    out << "event " << i + 1 << " (frame event " << frame << ")\n  golden: " << want[i] << "\n  now:    " << got[i]
        << "\n  fields:";
    std::vector<std::string> a = words_of(want[i]), b = words_of(got[i]);
    for (size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
      std::string x = k < a.size() ? a[k] : "-", y = k < b.size() ? b[k] : "-";
      if (x != y) out << " " << x << " -> " << y;
    }
    return out.str();
  }
  if (want.size() != got.size())
    return "the traces agree for " + std::to_string(n) + " events; golden has " + std::to_string(want.size()) +
           ", now " + std::to_string(got.size());
  return "";
}

struct Case {
  const char* golden;  // under tests/golden
  const char* keys;    // under tests/sessions, or "" for none
  long stop_at;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.golden; }

class GoldenTrace : public ::testing::TestWithParam<Case> {};

TEST_P(GoldenTrace, ReplayMatches) {
  const Case& c = GetParam();
  std::string dir = ::testing::TempDir() + "voidway_golden_trace_" + c.golden;
  std::string trace = dir + "/trace.txt";
  std::string command = "rm -rf '" + dir + "' && mkdir -p '" + dir + "' && cd '" + dir + "' && '" + VOIDWAY_EXE +
                        "' --headless --stop-at " + std::to_string(c.stop_at) + " --trace '" + trace + "'";
  if (c.keys[0] != '\0') command += std::string(" --keys '") + VOIDWAY_TEST_DATA + "/sessions/" + c.keys + "'";
  command += " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string golden = std::string(VOIDWAY_TEST_DATA) + "/golden/" + c.golden;
  if (std::getenv("VOIDWAY_UPDATE_GOLDENS") != nullptr) {
    std::ifstream src(trace, std::ios::binary);
    std::ofstream(golden, std::ios::binary) << src.rdbuf();
  }
  std::vector<std::string> want = lines_of(golden), got = lines_of(trace);
  ASSERT_FALSE(want.empty()) << "no golden trace " << golden;
  std::string difference = first_difference(want, got);
  EXPECT_EQ(difference, "") << "the replay of " << c.golden << " differs from its golden trace at " << difference;
}

// The attract mode without input: credits to their limit, two title flights,
// the whole demo with its captions and its burn, the title again. A run of
// road 1 from the menu: acceleration, a jump, the loss and the idle retry.
INSTANTIATE_TEST_SUITE_P(Sessions, GoldenTrace,
                         ::testing::Values(Case{"attract.trace", "", 46000},
                                           Case{"accelerate_jump_idle.trace", "accelerate_jump_idle.keys", 16000}),
                         [](const auto& info) {
                           std::string name = info.param.golden;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
