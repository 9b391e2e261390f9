// Replay files: the strict reader, the writer it must agree with, the pack
// digest, and the folder of kept replays with its pruning rule.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "base/sha256.h"
#include "platform/replay/replay.h"
#include "platform/replay/replay_store.h"

namespace fs = std::filesystem;

namespace {

const std::string HEADER = "voidway replay 1\ngame 0.1\nroads built-in\nwatch 0\nend 100\n";

TEST(ReplayFile, TheBuiltInRoadsAreNamedByTheirDigestOrByNoneInAnOlderReplay) {
  platform::Replay r;
  platform::ReplayFault fault;
  // The word after "built-in" is optional: eight lower-case hexadecimal digits that land in
  // roads_digest and come out again on the same line when written. HEADER has no such word, reads
  // just as well and leaves the digest empty.
  ASSERT_TRUE(platform::read_replay("voidway replay 1\ngame 0.1\nroads built-in 1a2b3c4d\nwatch 0\nend 9\n", r, fault))
      << fault.what;
  EXPECT_EQ(r.roads_digest, "1a2b3c4d");
  EXPECT_NE(platform::write_replay(r).find("\nroads built-in 1a2b3c4d\n"), std::string::npos);
  platform::Replay older;
  ASSERT_TRUE(platform::read_replay(HEADER, older, fault)) << fault.what;
  EXPECT_EQ(older.roads_digest, "");
  for (const char* bad : {"roads built-in 1a2b3c4", "roads built-in 1A2B3C4D", "roads built-in 1a2b3c4d x"}) {
    platform::Replay ignored;
    EXPECT_FALSE(
        platform::read_replay(std::string("voidway replay 1\ngame 0.1\n") + bad + "\nwatch 0\nend 9\n", ignored, fault))
        << bad;
    EXPECT_EQ(fault.line, 3) << bad;
  }
}

// One tour: the snapshot it starts from, split over lines, comes back byte
// for byte (every length of the last group of base64), and the stamps
// numbered before it may come again.
TEST(ReplayFile, ATourCarriesTheMachineAtItsStart) {
  // The remainder by three decides how the last base64 group is filled: 1, 3073 and 10000 leave
  // one byte over, 2 leaves two, 3 and 3072 leave none. The large sizes also make the text long
  // enough to test joining the pieces.
  for (size_t size : {size_t{1}, size_t{2}, size_t{3}, size_t{3072}, size_t{3073}, size_t{10000}}) {
    platform::Replay tour;
    tour.game_version = "0.1";
    tour.roads_digest = "1a2b3c4d";
    // i * 7 alone would repeat every 256 bytes; adding i >> 8 shifts each block by one, so byte 0
    // is 0 and byte 256 is 1. Pieces that are lost, doubled or swapped therefore show up in the
    // comparison.
    for (size_t i = 0; i < size; ++i) tour.snapshot.push_back(static_cast<uint8_t>(i * 7 + (i >> 8)));
    tour.from = 5000;
    // Stamps 0 and 1 were given out before the tour began, so the tour may open with stamp 1 again
    // and then take 2 as the next new number. With "stamps 0" the same opening is a fault, as the
    // last "snapshot" case below shows.
    tour.stamps_before = 2;
    tour.watch_from = 5100;
    tour.end = 6000;
    tour.stamps.push_back({5200, 1});
    tour.stamps.push_back({5300, 2});
    tour.claims.push_back({6000, "tour_end", "score=7 road=1 row=100 name=\"\"", 0});
    const std::string text = platform::write_replay(tour);
    // The caller sets no version: the writer picks 3 for a replay that carries a snapshot, and 2
    // for one that does not, as the next tests see.
    ASSERT_EQ(text.rfind("voidway replay 3\n", 0), 0u);
    platform::Replay back;
    platform::ReplayFault fault;
    ASSERT_TRUE(platform::read_replay(text, back, fault))
        << size << ": " << fault.line << ":" << fault.column << " " << fault.what;
    EXPECT_EQ(back.snapshot, tour.snapshot) << size;
    EXPECT_EQ(back.from, 5000u);
    EXPECT_EQ(back.stamps_before, 2u);
    // Writing the read replay again must give the same text. This covers what is not compared one
    // by one here, such as the end tick, the stamps and the claim.
    EXPECT_EQ(platform::write_replay(back), text);
  }
  const std::string head = "voidway replay 3\ngame 0.1\nroads built-in\nfrom 50\nstamps 0\n";
  const std::string tail = "watch 60\nend 70\n";
  struct Case {
    std::string text;
    int line;
    const char* what;
  };
  const Case cases[] = {
      {head + tail, 6, "expected the 'snapshot' lines"},
      {head + "snapshot AAA\n" + tail, 6, "groups of four"},
      {head + "snapshot AA=A\n" + tail, 6, "not base64"},
      {head + "snapshot AAAA\nsnapshot AAAA\n" + tail, 7, "only the last"},
      {head + "snapshot AAAA\nwatch 40\nend 70\n", 7, "before the tour's start"},
      {head + "snapshot AAAA\nwatch 60\nend 70\n55 stamp 1\n", 9, "numbered in order"},
      {"voidway replay 3\ngame 0.1\nroads built-in\nwatch 0\n", 4, "expected 'from'"},
  };
  for (const Case& c : cases) {
    platform::Replay ignored;
    platform::ReplayFault fault;
    EXPECT_FALSE(platform::read_replay(c.text, ignored, fault)) << c.text;
    EXPECT_EQ(fault.line, c.line) << c.text << fault.what;
    EXPECT_NE(fault.what.find(c.what), std::string::npos) << c.text << fault.what;
  }
}

TEST(ReplayFile, ReadsEveryKindOfLineAndWritesItBack) {
  // 544 hexadecimal digits make the 272 bytes checked below. The leading 'a' makes the first byte
  // a0, which shows that the high digit comes first.
  std::string hall(544, '0');
  hall[0] = 'a';
  const std::string text = "voidway replay 1\n# made by hand\ngame 0.1\nroads pack " + std::string(64, 'e') +
                           " First Flight\nwatch 10\nend 900\n"
                           "0 file ok " +
                           hall +
                           "\n5 file missing\n5 stamp 0\n5 stamp 1\n5 stamp 0\n6 lock failed\n"
                           "100 key 39 e0 48\n101 char e9\n"
                           "200 stick x 0 1200\n200 stick y 0 -1\n201 buttons 3 2\n202 mouse 0 320 100 1\n899 quit\n"
                           "900 claim tour_end score=747 road=2 row=100 name=\"A b,c.\"\n";
  platform::Replay r;
  platform::ReplayFault fault;
  ASSERT_TRUE(platform::read_replay(text, r, fault)) << fault.line << ":" << fault.column << " " << fault.what;
  EXPECT_EQ(r.pack_name, "First Flight");
  EXPECT_EQ(r.watch_from, 10u);
  EXPECT_EQ(r.end, 900u);
  // One key line may hold several bytes: "39 e0 48" gives three inputs and "char e9" the fourth,
  // which is marked as console input.
  ASSERT_EQ(r.inputs.size(), 4u);
  EXPECT_EQ(r.inputs[1].byte, 0xe0);
  EXPECT_TRUE(r.inputs[3].console);
  ASSERT_EQ(r.file_reads.size(), 2u);
  EXPECT_EQ(r.file_reads[0].bytes.size(), 272u);
  EXPECT_EQ(r.file_reads[0].bytes[0], 0xa0);
  EXPECT_EQ(r.file_reads[1].status, platform::ReplayFileStatus::missing);
  ASSERT_EQ(r.stamps.size(), 3u);
  EXPECT_EQ(r.stamps[1].id, 1u);
  ASSERT_EQ(r.locks.size(), 1u);
  EXPECT_FALSE(r.locks[0].ok);
  ASSERT_EQ(r.device_reads.size(), 4u);
  // A stick line has a single value, and it is stored in x whichever axis is named: the -1 read
  // for axis y is found in x. A mouse line fills both x and y.
  EXPECT_EQ(r.device_reads[1].x, -1);
  EXPECT_EQ(r.device_reads[3].y, 100);
  ASSERT_EQ(r.claims.size(), 1u);
  EXPECT_EQ(r.claims[0].line, 20);
  EXPECT_EQ(r.quits.size(), 1u);
  std::string name;
  EXPECT_TRUE(platform::claim_field(r.claims[0].fields, "name", &name));
  EXPECT_EQ(name, "A b,c.");
  // An older file has no seal; written again it is of the sealed version.
  EXPECT_FALSE(r.sealed);
  // The comment goes; everything else stands as it was, and the seal follows.
  std::string expected = text;
  // 15 is the length of the comment line with its line break, and the 16 characters replaced next
  // are the whole version line.
  expected.erase(expected.find("# made by hand\n"), 15);
  expected.replace(0, 16, "voidway replay 2");
  const std::string written = platform::write_replay(r);
  // The seal is the SHA-256 of all the text before the seal line, version line included. Changing
  // the version first is therefore necessary: a digest taken over the old heading would not match.
  EXPECT_EQ(written, expected + "seal " + platform::sha256_hex(expected) + "\n");
  platform::Replay again;
  ASSERT_TRUE(platform::read_replay(written, again, fault)) << fault.line << ":" << fault.column << " " << fault.what;
  EXPECT_TRUE(again.sealed);
}

// A sealed file read whole, or not at all: every cut at a line's end, a
// changed byte and anything after the seal are refused; a quiet session
// has a mark at least every REPLAY_MAX_QUIET_TICKS, and neither kind of
// file may claim more ticks than its lines lead up to.
TEST(ReplayFile, TheSealAndTheTicksAFileMayClaim) {
  platform::Replay r;
  r.game_version = "0.1";
  // The numbers in the expected text give a limit of 131072 ticks. The key at 100 puts marks at
  // 100 + 131072 = 131172 and at 262244; from there to the claim at 393223 are 130979 ticks, under
  // the limit, so no third mark is written.
  r.end = 3 * platform::REPLAY_MAX_QUIET_TICKS + 7;
  r.inputs.push_back({100, false, 0x39});
  r.claims.push_back({r.end, "tour_end", "score=5 road=1 row=0 name=\"A\"", 0});
  const std::string text = platform::write_replay(r);
  EXPECT_NE(text.find("\n131172 quiet\n262244 quiet\n393223 claim"), std::string::npos) << text;
  platform::Replay read;
  platform::ReplayFault fault;
  ASSERT_TRUE(platform::read_replay(text, read, fault)) << fault.line << ":" << fault.column << " " << fault.what;
  EXPECT_TRUE(read.sealed);
  EXPECT_EQ(read.end, r.end);
  // Cuts after each line break, keeping the break, so every part is made of whole lines. The text
  // ends in a line break and the condition stops the loop there, which leaves out the one cut that
  // would be the complete file.
  for (size_t cut = text.find('\n'); cut + 1 < text.size(); cut = text.find('\n', cut + 1)) {
    platform::Replay part;
    EXPECT_FALSE(platform::read_replay(text.substr(0, cut + 1), part, fault)) << "cut after byte " << cut + 1;
  }
  std::string changed = text;
  // The offset 6 skips "score=" and lands on the digit 5. With a 9 in its place the line is still
  // well formed and just as long, so nothing but the seal can tell.
  changed[changed.find("score=5") + 6] = '9';
  EXPECT_FALSE(platform::read_replay(changed, read, fault));
  EXPECT_NE(fault.what.find("the seal does not match"), std::string::npos) << fault.what;
  EXPECT_FALSE(platform::read_replay(text + "\n", read, fault));
  EXPECT_NE(fault.what.find("nothing may follow the seal"), std::string::npos) << fault.what;
  // A file through a Windows editor keeps its seal.
  std::string crlf;
  // Each line break becomes a carriage return and a line feed. The file still passes, so the
  // digest has to be taken over the text with plain line feeds, not over the raw bytes.
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  EXPECT_TRUE(platform::read_replay(crlf, read, fault)) << fault.what;

  struct Case {
    std::string text;
    int line, column;
    const char* what;
  };
  const Case cases[] = {
      {"voidway replay 1\ngame 0.1\nroads built-in\nwatch 0\nend 40000000\n", 5, 5, "after the last event"},
      {"voidway replay 1\ngame 0.1\nroads built-in\nwatch 0\nend 4294967294\n", 5, 5, "after the last event"},
      {"voidway replay 1\ngame 0.1\nroads built-in\nwatch 0\nend 4294967294\n500 key 39\n40000000 claim tour_end\n", 7,
       1, "without an event"},
      {"voidway replay 2\ngame 0.1\nroads built-in\nwatch 0\nend 5\n5 quit\n", 7, 1, "ends before its seal"},
      {"voidway replay 2\ngame 0.1\nroads built-in\nwatch 0\nend 5\nseal 00\n", 6, 6, "64 hexadecimal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(platform::read_replay(c.text, read, fault));
    EXPECT_EQ(fault.line, c.line);
    EXPECT_EQ(fault.column, c.column);
    EXPECT_NE(fault.what.find(c.what), std::string::npos) << fault.what;
  }
}

TEST(ReplayFile, FaultsNameTheirLineAndColumn) {
  struct Case {
    std::string text;
    int line, column;
    const char* what;
  };
  // Lines and columns count from 1. In "10 key 3" the byte starts after seven characters, hence
  // column 8. When something is absent at the end of a line, the column is one past its last
  // character: "10 mouse 0 1 2" has 14 characters and reports 15, and the unclosed quote reports
  // 27 for the same reason.
  const Case cases[] = {
      {"", 1, 1, "ends before the line 'voidway replay 3'"},
      {"voidway replay 4\n", 1, 16, "format version 4"},
      {"voidway keys\n", 1, 1, "not a replay"},
      {"voidway replay 1\ngame 0.1\nroads pack abc X\n", 3, 1, "SHA-256"},
      {"voidway replay 1\ngame 0.1\nroads built-in\nwatch 5\nend 4\n", 5, 5, "before the watch tick"},
      {"voidway replay 1\ngame 0.1\nroads built-in\nend 4\n", 4, 1, "expected 'watch'"},
      {HEADER + "10 key 3\n", 6, 8, "two hexadecimal digits"},
      {HEADER + "10 key 39  b9\n", 6, 11, "expected a word"},
      {HEADER + "10 key 39\n9 key b9\n", 7, 1, "must not decrease"},
      {HEADER + "101 key 39\n", 6, 1, "after the end tick"},
      {HEADER + "010 key 39\n", 6, 1, "expected a tick"},
      {HEADER + "10 jump\n", 6, 4, "expected key, char"},
      {HEADER + "10 file ok 0\n", 6, 12, "two hexadecimal"},
      {HEADER + "10 file gone\n", 6, 9, "ok, missing"},
      {HEADER + "10 stick z 0 5\n", 6, 10, "axis"},
      {HEADER + "10 stamp 0\n10 stamp 2\n", 7, 10, "numbered in order"},
      {HEADER + "10 lock maybe\n", 6, 9, "ok or failed"},
      {HEADER + "10 quit\n11 quit\n", 7, 4, "quits once"},
      {HEADER + "10 stick x 0 40000\n", 6, 14, "out of range"},
      {HEADER + "10 buttons 4 1\n10 buttons 4 0\n", 7, 12, "must grow"},
      {HEADER + "10 mouse 0 1 2\n", 6, 15, "expected one space"},
      {HEADER + "10 claim Tour score=1\n", 6, 10, "event name"},
      {HEADER + "10 claim tour_end score=\"x\n", 6, 27, "closing"},
      {HEADER + "10 claim tour_end score=1x\n", 6, 26, "space between fields"},
      {HEADER + "10 key 39\t\n", 6, 10, "not printable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform::Replay r;
    // A mark to show that a refused file leaves the caller's replay as it was, even when the fault
    // comes after a good game line that would have replaced it.
    r.game_version = "untouched";
    platform::ReplayFault fault;
    EXPECT_FALSE(platform::read_replay(c.text, r, fault));
    EXPECT_EQ(fault.line, c.line);
    EXPECT_EQ(fault.column, c.column);
    EXPECT_NE(fault.what.find(c.what), std::string::npos) << fault.what;
    EXPECT_EQ(r.game_version, "untouched");
  }
}

TEST(ReplayFile, WindowsLineBreaksAndTheFileNameInFaults) {
  platform::Replay r;
  platform::ReplayFault fault;
  EXPECT_TRUE(
      platform::read_replay("voidway replay 1\r\ngame 0.1\r\nroads built-in\r\nwatch 0\r\nend 9\r\n", r, fault));
  fs::path path = fs::temp_directory_path() / "voidway_bad.replay";
  std::ofstream(path) << HEADER << "10 key zz\n";
  std::string error;
  EXPECT_FALSE(platform::load_replay_file(path.c_str(), r, error));
  EXPECT_EQ(error, path.string() + ":6:8: expected a byte as two hexadecimal digits (0-9, a-f)");
  // A directory can exist and even be opened, so it is refused by its kind and not by a failed
  // read.
  EXPECT_FALSE(platform::load_replay_file(fs::temp_directory_path().c_str(), r, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos);
}

// The lengths matter: nothing at all, less than a block, 56 bytes, where the padding no longer
// fits the first 64-byte block and spills into a second, and a million bytes, exactly 15625
// blocks, where padding takes a block of its own.
TEST(ReplayFile, Sha256KnownDigests) {
  EXPECT_EQ(platform::sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(platform::sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(platform::sha256_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(platform::sha256_hex(std::string(1000000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(ReplayStore, FileNamesCarryScoreAndName) {
  // Outer spaces are dropped and inner ones become underscores. In "a/../b" the whole run "/../"
  // becomes a single underscore, so a player's name cannot lead out of the folder, and a name with
  // nothing left becomes "_" because the file name needs a non-empty part.
  EXPECT_EQ(platform::replay_file_name_part("  Ace of Space  "), "Ace_of_Space");
  EXPECT_EQ(platform::replay_file_name_part("a/../b"), "a_b");
  EXPECT_EQ(platform::replay_file_name_part("   "), "_");
  platform::KeptReplayName n;
  // The trailing "-2" is a counter that tells apart files otherwise named alike. It is not part of
  // the name, so name_part ends at "Space".
  ASSERT_TRUE(platform::parse_replay_file_name("20261218-223750-19447-Ace_of_Space-2.replay", &n));
  EXPECT_EQ(n.score, 19447);
  EXPECT_EQ(n.name_part, "Ace_of_Space");
  ASSERT_TRUE(platform::parse_replay_file_name("20261218-223750-0-_.replay", &n));
  EXPECT_EQ(n.name_part, "_");
  // In turn: another kind of file, an editor's backup ending, a date one digit short, an empty
  // name, a counter that is not a number, and another file of the game. Pruning must not take such
  // files for replays.
  for (const char* other : {"notes.txt", "20261218-223750-747-Ace.replay~", "2026121-223750-747-Ace.replay",
                            "20261218-223750-747-.replay", "20261218-223750-747-Ace-x.replay", "hiscores.zol"})
    EXPECT_FALSE(platform::parse_replay_file_name(other, &n)) << other;
}

// Twenty games ending a tour of one score and name in the same second each
// keep their own replay; and what killed writes left is cleared, unless its
// game still runs.
TEST(ReplayStore, ToursOfOneSecondNeverReplaceEachOtherAndDeadWritesAreCleared) {
  fs::path dir = fs::temp_directory_path() / ("voidway_unique_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  constexpr int GAMES = 20;
  std::vector<pid_t> children;
  for (int i = 0; i < GAMES; ++i) {
    // Separate processes, not threads, since the contest is between whole games sharing one
    // folder.
    pid_t pid = ::fork();
    if (pid == 0) {
      std::string error;
      // Each child writes a different text, so the number of distinct texts found later is the
      // number of replays that survived.
      const std::string text = "tour " + std::to_string(i) + "\n";
      // All children pass the same score, name and clock value, so they all want the same file
      // name first. An empty result means the replay was not kept, and error then tells why.
      const bool kept =
          !platform::keep_replay_file(dir.string(), text, {747, 4, "Ann"}, {}, 1800000000, &error, nullptr).empty();
      if (!kept) std::fprintf(stderr, "%s\n", error.c_str());
      // _exit ends the child at once. A return or exit would run the parent's test code or exit
      // handlers a second time and could flush copied output buffers.
      _exit(kept ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Counting files would not notice two with the same content; with a set of texts, a replay
  // overwritten or written twice leaves fewer than GAMES.
  std::set<std::string> texts;
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_NE(entry.path().filename().string().find("-747-Ann"), std::string::npos) << entry.path();
    std::ifstream in(entry.path());
    texts.insert(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  EXPECT_EQ(texts.size(), static_cast<size_t>(GAMES));

  // Gives a process number that belongs to nobody. The wait is needed: until the parent has
  // collected it, an ended child keeps its number and could still pass for a running game.
  pid_t gone = ::fork();
  if (gone == 0) _exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string stem = "20261218-100000-5-A.replay";
  const std::string dead = stem + "." + std::to_string(gone) + ".tmp";
  const std::string alive = stem + "." + std::to_string(::getpid()) + ".tmp";
  // A leftover is cleared only if its name is a replay's plus a process number and ".tmp", and
  // that process is gone. The second carries this test's own number, which is running; the third
  // has a dead number but "notes" is no replay name, so it stays.
  for (const std::string& name : {dead, alive, std::string("notes.") + std::to_string(gone) + ".tmp"})
    std::ofstream(dir / name) << "part";
  platform::remove_stale_replay_temps(dir.string());
  EXPECT_FALSE(fs::exists(dir / dead));
  EXPECT_TRUE(fs::exists(dir / alive));
  EXPECT_TRUE(fs::exists(dir / ("notes." + std::to_string(gone) + ".tmp")));
  fs::remove_all(dir);
}

// The hall of fame of the pruning test: two rows, and what they hold.
bool test_hall(int score, const std::string& name) {
  // The names are compared as they stand in file names, with underscores for spaces, since pruning
  // knows a tour only by its file name.
  return (score == 5000 && name == "Old_Champion") || (score == 4000 && name == "Second");
}

TEST(ReplayStore, PruningKeepsTheLastFiftyAndEachRowsFirstTour) {
  fs::path dir = fs::temp_directory_path() / ("voidway_prune_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto touch = [&](const std::string& name) { std::ofstream(dir / name) << "voidway replay 1\n"; };
  // 60 tours a minute apart; the two oldest hold places, as does the 9th.
  std::vector<std::string> names;
  // Since i stays below 60, the hour is always 10 and i is the minute: i = 8 gives
  // "20261218-100800-5000-Old_Champion.replay". The index is thus the age order, which the
  // expectations below rely on.
  for (int i = 0; i < 60; ++i) {
    char name[64];
    const char* who = i == 0 ? "Old_Champion" : i == 1 ? "Second" : "Player";
    int score = i == 0 ? 5000 : i == 1 ? 4000 : i == 8 ? 5000 : 100 + i;
    if (i == 8) who = "Old_Champion";
    std::snprintf(name, sizeof name, "20261218-%02d%02d00-%d-%s.replay", 10 + i / 60, i % 60, score, who);
    names.push_back(name);
    touch(name);
  }
  touch("notes.txt");  // not a replay: never removed
  platform::ReplayKeeping keeping;
  // Only the hall's test is set; the number of tours to keep is left at its default, which the
  // result shows to be fifty.
  keeping.hall_place_test = test_hall;
  std::vector<std::string> removed = platform::prune_replays(dir.string(), keeping).removed;
  // The newest 50 are 10..59; 0 and 1 made their rows; 8 only equalled 0's
  // row and goes with the other older ones.
  std::vector<std::string> expected_removed(names.begin() + 2, names.begin() + 10);
  EXPECT_EQ(removed, expected_removed);
  std::set<std::string> left;
  // A directory is listed in no fixed order, so the names go into a set before they are compared.
  for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename().string());
  std::set<std::string> expected(names.begin() + 10, names.end());
  expected.insert({names[0], names[1], "notes.txt"});
  EXPECT_EQ(left, expected);
  fs::remove_all(dir);
}

// The size budget: the newest stays whatever its size, then the rows'
// tours, then the others newest first until one does not fit; the line
// says the budget and what went.
TEST(ReplayStore, PruningHoldsTheFolderToItsBudget) {
  struct Case {
    const char* what;
    size_t newest_kb;
    std::vector<int> kept;  // of the six tours, 0 the oldest (row "Old_Champion")
  };
  // Tours other than the newest are 3 KB each and the budget is 10 KB. First case: 3 + 3 + 3 = 9
  // fits and a fourth would make 12. Second: 20 KB is already over, so even the row's tour goes.
  // Third: 6 + 3 = 9, and one more would again make 12.
  const Case cases[] = {
      {"newest, the row's tour, then one more fit 10 KB", 3, {0, 4, 5}},
      {"a newest larger than the budget stays alone", 20, {5}},
      {"a newest that leaves room for the row's tour only", 6, {0, 5}},
  };
  fs::path dir = fs::temp_directory_path() / ("voidway_budget_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
      char name[64];
      // Only tour 0 has the score and name that test_hall accepts, so it is kept for its row and
      // not for its age, being the oldest.
      std::snprintf(name, sizeof name, "20261218-10%02d00-%d-%s.replay", i, i == 0 ? 5000 : 100,
                    i == 0 ? "Old_Champion" : "Player");
      names.push_back(name);
      std::ofstream(dir / name) << std::string((i == 5 ? c.newest_kb : 3) * 1024, 'x');
    }
    // The second value is the budget in bytes. Six tours are far below the fifty of the count
    // rule, so only size can remove any here.
    const platform::ReplayPruning pruning = platform::prune_replays(dir.string(), {test_hall, 10 * 1024});
    const std::string line = platform::pruning_text(pruning);
    std::set<std::string> left, expected;
    for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename().string());
    for (int i : c.kept) expected.insert(names[i]);
    EXPECT_EQ(left, expected) << c.what;
    EXPECT_EQ(pruning.kept, c.kept.size()) << c.what;
    EXPECT_EQ(pruning.removed.size(), 6 - c.kept.size()) << c.what;
    // The line names the budget, the count and the newest removed first.
    EXPECT_NE(line.find("budget 10 KB"), std::string::npos) << line;
    // The counts are 3, 5 and 4 for the three cases.
    EXPECT_NE(line.find("removed " + std::to_string(6 - c.kept.size())), std::string::npos) << line;
    // The report has to stay a single line, however many files went.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
  fs::remove_all(dir);
}

}  // namespace
