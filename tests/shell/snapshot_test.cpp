// A snapshot taken at a tour's start plays the tour again: random sessions
// of the whole program on the fake machine, each of their tours played again
// from its snapshot with the same keys, give the same events, pictures and
// speaker as in the session.
#include "shell/snapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "data/tunes.h"
#include "gfx/renderer_state.h"
#include "gfx/stars.h"
#include "gfx/video.h"
#include "input/keyboard.h"
#include "platform/trace.h"
#include "shell/hall.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sound/music.h"
#include "sound/timer.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// What one play leaves: its events, a digest of video memory at the end of
// every run and tour, and the speaker's changes.
struct Log {
  std::vector<std::string> events;
  std::vector<uint64_t> pictures;
  std::vector<std::string> speaker;
};

struct Tour {
  std::vector<uint8_t> snapshot;
  std::vector<uint8_t> hall_file;  // as it stood
  bool had_hall_file = false;
  size_t events = 0, pictures = 0, speaker = 0;  // where the tour begins in the session's log
};

// The fake machine with a speaker that notes its changes.
struct Machine : test_support::FakeMachine {
  Log* log = nullptr;
  void speaker_changed(uint16_t divisor, bool gate) override {
    if (log != nullptr)
      log->speaker.push_back(std::to_string(platform::tick_count()) + " " + std::to_string(divisor) + " " +
                             std::to_string(gate));
  }
};

Machine machine;
Log* log_now = nullptr;
std::vector<Tour>* tours_now = nullptr;
fs::path hall_path;
std::string hall_name;  // the game keeps the pointer
uint32_t stop_tick = 0;
const std::vector<uint8_t>* replaying = nullptr;

uint64_t picture_digest() {
  uint64_t h = 1469598103934665603ull;
  for (uint32_t v : vga.mem) h = (h ^ v) * 1099511628211ull;
  return h;
}

void listen(const char* name, uint32_t tick, const char* fields) {
  log_now->events.push_back(std::string(name) + " tick=" + std::to_string(tick) + " " + fields);
  const std::string n = name;
  if (n == "run_end" || n == "tour_end") log_now->pictures.push_back(picture_digest());
}

std::vector<uint8_t> read_file(const fs::path& path, bool* there) {
  std::ifstream in(path, std::ios::binary);
  *there = static_cast<bool>(in);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_hall_file(const Tour& t) {
  fs::remove(hall_path);
  if (!t.had_hall_file) return;
  std::ofstream out(hall_path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(t.hall_file.data()), static_cast<std::streamsize>(t.hall_file.size()));
}

void at_tour_start() {
  if (tours_now == nullptr) return;
  Tour t;
  t.snapshot = snapshot_save();
  t.hall_file = read_file(hall_path, &t.had_hall_file);
  t.events = log_now->events.size();
  t.pictures = log_now->pictures.size();
  t.speaker = log_now->speaker.size();
  tours_now->push_back(std::move(t));
}

// Presses and releases of the game's keys at rising ticks, as a restless
// player gives them: arrows, Space, Enter, P, S, J, K, M, digits, letters of
// a name, a rare Esc once the session is under way.
std::vector<std::pair<uint32_t, uint8_t>> random_keys(unsigned seed) {
  static const uint8_t KEYS[] = {0x48, 0x50, 0x4b, 0x4d, 0x39, 0x39, 0x39, 0x1c, 0x19, 0x1f, 0x24,
                                 0x25, 0x32, 0x02, 0x03, 0x1e, 0x48, 0x50, 0x4b, 0x4d, 0x01};
  std::mt19937 random(seed);
  std::vector<std::pair<uint32_t, uint8_t>> keys;
  uint32_t tick = 300;
  for (int i = 0; i < 700; ++i) {
    tick += random() % 90;
    uint8_t key = KEYS[random() % std::size(KEYS)];
    if (key == 0x01 && (tick < 8000 || random() % 10 != 0)) key = 0x39;
    keys.emplace_back(tick, key);
    keys.emplace_back(tick + 1 + random() % 60, static_cast<uint8_t>(key | 0x80));
  }
  std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return keys;
}

// Plays `entry` on the fake machine with these keys from tick `from` on,
// until it ends or the stop tick.
int play(void (*entry)(), const std::vector<std::pair<uint32_t, uint8_t>>& keys, uint32_t from, Log* log) {
  machine.reset();
  for (const auto& k : keys)
    if (k.first >= from) machine.keys.push_back(k);
  machine.log = log;
  machine.before_tick = [](uint32_t tick) {
    if (tick >= stop_tick) platform::exit_program(0, "stop-at");
  };
  log_now = log;
  platform::set_backend(&machine);
  platform::set_trace_listener(listen, [](const char*) { return true; });
  int code = platform::run_program(entry);
  platform::set_trace_listener(nullptr, nullptr);
  machine.log = nullptr;
  return code;
}

void replay_entry() {
  ASSERT_TRUE(replay_tour_from(*replaying));
  platform::exit_program(0, "tour replayed");
}

template <class T>
std::vector<T> slice(const std::vector<T>& v, size_t from, size_t n) {
  if (from >= v.size()) return {};
  return std::vector<T>(v.begin() + static_cast<long>(from),
                        v.begin() + static_cast<long>(std::min(v.size(), from + n)));
}

class Snapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    hall_path = fs::path(::testing::TempDir()) / "snapshot_test_hall.dat";
    fs::remove(hall_path);
    hall_name = hall_path.string();
    set_hall_file_path(hall_name.c_str(), false);
    tour_start_hook = at_tour_start;
  }
  void TearDown() override {
    tour_start_hook = nullptr;
    tours_now = nullptr;
    fs::remove(hall_path);
    set_hall_file_path(HALL_FILE_NAME, false);
  }
};

TEST_F(Snapshot, EveryTourPlaysAgainFromItsSnapshot) {
  size_t tours_played = 0, largest = 0, smallest = SIZE_MAX;
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    const auto keys = random_keys(seed);
    stop_tick = keys.back().first + 3000;
    Log session;
    std::vector<Tour> tours;
    tours_now = &tours;
    platform::reset_seam();
    reset_program_state();
    play(program_entry, keys, 0, &session);
    tours_now = nullptr;

    for (size_t i = 0; i < tours.size(); ++i) {
      const Tour& t = tours[i];
      largest = std::max(largest, t.snapshot.size());
      smallest = std::min(smallest, t.snapshot.size());
      uint32_t from = 0;
      ASSERT_TRUE(snapshot_tick(t.snapshot, &from));
      // The machine is another one by now: the tour must come from the snapshot alone.
      platform::reset_seam();
      reset_program_state();
      put_hall_file(t);
      replaying = &t.snapshot;
      Log again;
      std::vector<Tour> marks;
      tours_now = &marks;  // marks where the replayed tour begins in its own log
      play(replay_entry, keys, from, &again);
      tours_now = nullptr;
      ASSERT_EQ(marks.size(), 1u);
      // The replay's log from its tour's start, up to its end (the last
      // event is the replay's own way out unless the session stopped too).
      std::vector<std::string> events = slice(again.events, marks[0].events, again.events.size());
      if (!events.empty() && events.back().rfind("exit ", 0) == 0 &&
          events.back().find("tour replayed") != std::string::npos)
        events.pop_back();
      ASSERT_FALSE(events.empty());
      const std::string what =
          "seed " + std::to_string(seed) + ", tour " + std::to_string(i) + " from tick " + std::to_string(from);
      EXPECT_EQ(events, slice(session.events, t.events, events.size())) << what;
      const auto pictures = slice(again.pictures, marks[0].pictures, again.pictures.size());
      EXPECT_EQ(pictures, slice(session.pictures, t.pictures, pictures.size())) << what;
      const auto speaker = slice(again.speaker, marks[0].speaker, again.speaker.size());
      EXPECT_EQ(speaker, slice(session.speaker, t.speaker, speaker.size())) << what;
      ++tours_played;
    }
  }
  EXPECT_GE(tours_played, 4u);
  std::printf("tours played again from their snapshots: %zu; snapshots of %zu to %zu bytes\n", tours_played, smallest,
              largest);
  RecordProperty("largest_snapshot_bytes", static_cast<int>(largest));
}

// Bytes to machine and back give the same bytes; damaged bytes are refused
// and leave the machine as it was.
TEST_F(Snapshot, BytesToMachineAndBackAreTheSame) {
  test_support::use_virtual_clock();
  platform::reset_seam();
  reset_program_state();
  const auto keys = random_keys(7);
  stop_tick = 12000;
  Log session;
  std::vector<Tour> tours;
  tours_now = &tours;
  play(program_entry, keys, 0, &session);
  tours_now = nullptr;
  ASSERT_FALSE(tours.empty());
  const std::vector<uint8_t> first = snapshot_save();  // where the session stopped
  for (const std::vector<uint8_t>* bytes : {static_cast<const std::vector<uint8_t>*>(&tours[0].snapshot), &first}) {
    ASSERT_TRUE(snapshot_load(*bytes));
    EXPECT_EQ(snapshot_save(), *bytes);
  }

  std::string why;
  std::vector<uint8_t> bad = first;
  bad[6] ^= 1;  // the version
  EXPECT_FALSE(snapshot_load(bad, &why));
  EXPECT_EQ(why, "a snapshot of another version");
  bad = first;
  bad[bad.size() / 2] ^= 0x55;
  EXPECT_FALSE(snapshot_load(bad, &why));
  EXPECT_EQ(why, "a damaged snapshot");
  bad.assign(first.begin(), first.begin() + 20);
  EXPECT_FALSE(snapshot_load(bad, &why));
  EXPECT_FALSE(snapshot_load(std::vector<uint8_t>{1, 2, 3}, &why));
  EXPECT_EQ(why, "not a snapshot");
  EXPECT_EQ(snapshot_save(), first);  // none of them changed the machine
}

// A snapshot may come from outside, in a replay: one with a value the game
// would take as an index, a count or a choice beyond what it ever keeps is
// refused, and the machine stays as it was. Each of these played on from
// the snapshot read or wrote outside the game's tables.
TEST_F(Snapshot, BadValuesAreRefused) {
  test_support::use_virtual_clock();
  platform::reset_seam();
  reset_program_state();
  const auto keys = random_keys(7);
  stop_tick = 12000;
  Log session;
  std::vector<Tour> tours;
  tours_now = &tours;
  play(program_entry, keys, 0, &session);
  tours_now = nullptr;
  ASSERT_FALSE(tours.empty());
  const std::vector<uint8_t> good = tours[0].snapshot;

  struct Case {
    const char* why;
    void (*spoil)();
  };
  const Case cases[] = {
      // The keyboard handler looks for the table's end, and each key's code.
      {"the key table", [] { key_table[KEY_ANY] = 0x05; }},
      {"the key table", [] { key_table[KEY_ESC] = 0x02; }},
      // A tune playing that is none, or beyond its last note.
      {"the music",
       [] {
         music = {1, nullptr, 0, 1};
       }},
      {"the music",
       [] {
         music = {1, &TUNE_1, 60000, 1};
       }},
      // The road loaded and its flashing list.
      {"the road number", [] { run.road_no = 27; }},
      {"the road number", [] { run.road_no = -1; }},
      {"the demo switch", [] { run.demo_mode = 2; }},
      // The dashboard's digits of the tour's distance.
      {"the tour's distance", [] { run.distance_base = -1000; }},
      {"the crash frame", [] { run.crash_frame = -3; }},
      {"the engine's animation", [] { run.anim_counter = -1; }},
      // The hall of fame's row of the tour.
      {"the tour's row", [] { shell.tour_row = 20; }},
      {"a star's path", [] { star_field.stars[5].path_pos = 60000; }},
      {"the stars' spreading", [] { star_field.star_warmup = -1; }},
      {"the stars to erase", [] { star_field.erase_count = 61; }},
      {"the tone queue", [] { timer_service.effect_pos = EFFECT_QUEUE_SLOTS; }},
      {"the renderer's pages", [] { renderer.draw_page = 2; }},
      {"the shown page", [] { vga.display_page = 3; }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(snapshot_load(good));
    c.spoil();
    const std::vector<uint8_t> bad = snapshot_save();
    ASSERT_TRUE(snapshot_load(good));
    std::string why;
    EXPECT_FALSE(snapshot_load(bad, &why)) << c.why;
    EXPECT_EQ(why, std::string("a snapshot with a bad value: ") + c.why);
    EXPECT_EQ(snapshot_save(), good) << c.why;
  }

  // A tune's number that is none of the game's, beneath the compression:
  // the one byte where no tune and tune 2 differ.
  ASSERT_TRUE(snapshot_load(good));
  music = {0, nullptr, 0, 1};
  std::vector<uint8_t> none, tune_2;
  ASSERT_TRUE(snapshot_fields(snapshot_save(), &none));
  music.tune = &TUNE_2;
  ASSERT_TRUE(snapshot_fields(snapshot_save(), &tune_2));
  ASSERT_EQ(none.size(), tune_2.size());
  size_t differ = 0;
  for (size_t i = 0; i < none.size(); ++i)
    if (none[i] != tune_2[i]) none[i] = 9, ++differ;
  ASSERT_EQ(differ, 1u);
  std::string why;
  EXPECT_FALSE(snapshot_load_fields(none.data(), none.size(), &why));
  EXPECT_EQ(why, "a snapshot with a bad value: the music");
}

}  // namespace
