// Random key sessions through the whole program: whatever a player presses,
// in any state (credits, title, demo, menu, runs, pauses, name entry), the
// program keeps running and ends in order. In the sanitizer build this also
// checks every path those keys reach for memory and arithmetic faults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

// The keys the game watches, with grey-key prefixes and a few it does not.
constexpr uint8_t CODES[] = {0x4b, 0x4d, 0x48, 0x50, 0x39, 0x19, 0x1c, 0x49, 0x51, 0x47, 0x4f,
                             0x20, 0x1f, 0x24, 0x25, 0x32, 0x1e, 0x0e, 0x2a, 0x10, 0x3b};

std::string random_script(uint32_t seed, long ticks) {
  std::mt19937 rng(seed);
  std::ostringstream out;
  bool held[256] = {};
  for (long t = 50; t < ticks; t += 1 + long(rng() % 40)) {
    uint8_t code = CODES[rng() % (sizeof CODES)];
    // Esc now and then: it abandons runs and may quit from the title or menu.
    if (rng() % 400 == 0) code = 0x01;
    out << t;
    if (rng() % 5 == 0) out << " e0";
    out << ' ' << std::hex << int(held[code] ? (code | 0x80) : code) << std::dec << '\n';
    held[code] = !held[code];
  }
  return out.str();
}

TEST(RandomKeys, TheProgramRunsOnAndEndsInOrder) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Named by process too: other builds may run the same test at the same time.
    std::string dir =
        ::testing::TempDir() + "voidway_random_keys_" + std::to_string(::getpid()) + "_" + std::to_string(seed);
    std::string keys = dir + "/keys.txt", trace = dir + "/trace.txt";
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    std::ofstream(keys) << random_script(seed, 60000);
    std::string command = "cd '" + dir + "' && '" + VOIDWAY_EXE + "' --headless --keys '" + keys + "' --trace '" +
                          trace + "' --stop-at 60000 >/dev/null 2>'" + dir + "/stderr.txt'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(trace);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(last.rfind("exit ", 0), 0u) << last;
    EXPECT_NE(last.find("code=0"), std::string::npos) << last;
    std::system(("rm -rf '" + dir + "'").c_str());
  }
}

}  // namespace
