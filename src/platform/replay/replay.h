// Replay files: what one session of the game took from the machine (key
// bytes and typed characters at their ticks, the hall-of-fame file as it was
// read, joystick and mouse readings), so that the session can be played
// again exactly, and the events it gave (runs and tours, as the trace writes
// them) as a claim that playing it again checks. Text, versioned, read
// strictly; the format is described in docs/replays.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Version 3 holds one tour: the machine as it was at the tour's start (a
// snapshot) and what the tour took from then on. Version 2 holds the session
// from the program's start; both end in a seal. Version 1 files, a session
// without a seal, still read.
constexpr int REPLAY_FORMAT_VERSION = 3;
constexpr int REPLAY_SESSION_VERSION = 2;
constexpr int REPLAY_UNSEALED_VERSION = 1;
// The largest snapshot a replay holds, and the longest of the lines its
// text is written in.
constexpr size_t REPLAY_MAX_SNAPSHOT_BYTES = size_t{4} << 20;
constexpr size_t REPLAY_SNAPSHOT_LINE = 4096;
// The longest stretch of ticks between two events (and before the first and
// after the last): about 15 minutes. A quieter session is written with a
// `quiet` line at least this often, so playing a file takes time in
// proportion to its size, whatever its `end` says.
constexpr uint32_t REPLAY_MAX_QUIET_TICKS = uint32_t{1} << 17;
constexpr size_t REPLAY_MAX_BYTES = size_t{32} << 20;
// The largest file read a replay holds (the hall of fame is 272 bytes).
constexpr size_t REPLAY_MAX_FILE_BYTES = 4096;
constexpr size_t REPLAY_MAX_TEXT = 200;  // a claimed text value, in bytes
// A road pack's name as the pack itself allows it, and its digest's length.
constexpr size_t REPLAY_MAX_PACK_NAME = 40;
constexpr size_t REPLAY_DIGEST_LENGTH = 64;
// The built-in roads' digest (eight hexadecimal digits of their cells).
constexpr size_t REPLAY_ROADS_DIGEST_LENGTH = 8;

// What a kept replay is about, for its file name and for pruning.
struct ReplaySummary {
  int score = 0;
  int road = 0;
  std::string name;  // as typed, trailing spaces removed; empty without a row
};

// A key byte for the keyboard handler, or (console) a character the console
// gave without a key behind it.
struct ReplayInput {
  uint32_t tick;
  bool console;
  uint8_t byte;
};

enum class ReplayFileStatus : uint8_t { ok, missing, short_file, unreadable };
struct ReplayFileRead {
  uint32_t tick;
  ReplayFileStatus status;
  std::vector<uint8_t> bytes;  // the bytes read, when ok
};

// The game looked at its file's stamp (to see whether another game wrote
// it) and got stamp number `id`: stamps are numbered in the order they first
// appear, so equal stamps have equal numbers on any machine.
struct ReplayStamp {
  uint32_t tick;
  uint32_t id;
};
// The game asked for the lock around a save of its file.
struct ReplayLock {
  uint32_t tick;
  bool ok;
};

// The window was closed or the program told to end (a signal): the game
// quits as it does then, keeping the tour under way.
struct ReplayQuit {
  uint32_t tick;
};

// Device readings are kept where they change: read number `read` (counted
// from 0, per device) gave these values, and every later read the same until
// the next entry of that device.
enum class ReplayDevice : uint8_t { stick_x, stick_y, buttons, mouse };
struct ReplayDeviceRead {
  uint32_t tick;
  ReplayDevice device;
  uint32_t read;
  int32_t x;        // the axis reading, the buttons, or the mouse's x
  int32_t y;        // mouse only
  int32_t buttons;  // mouse only
};

// An event the session gave: its trace name and its fields as the trace
// writes them ("score=747 road=4 name=\"ALICE\"").
struct ReplayClaim {
  uint32_t tick;
  std::string event;
  std::string fields;
  int line = 0;  // where it stands in the file it was read from
};

struct Replay {
  // Read from a file that ends in its seal, which every line before it
  // matches: the file is whole. Files of version 1 have none.
  bool sealed = false;
  std::string game_version;
  std::string pack_name;    // empty with the built-in roads
  std::string pack_digest;  // SHA-256 of the pack file, lower-case hex
  // With the built-in roads, the digest of the roads it was flown on; empty
  // in a replay older versions wrote, which named no digest.
  std::string roads_digest;
  // One tour (version 3): the machine at its start, the tick it was taken
  // at, and how many file stamps the session had numbered before it. Empty
  // for a session from the program's start.
  std::vector<uint8_t> snapshot;
  uint32_t from = 0;
  uint32_t stamps_before = 0;
  uint32_t watch_from = 0;  // where watching begins: shortly before the tour's first run
  uint32_t end = 0;         // the tick the session was kept at
  std::vector<ReplayInput> inputs;
  std::vector<ReplayFileRead> file_reads;
  std::vector<ReplayStamp> stamps;
  std::vector<ReplayLock> locks;
  std::vector<ReplayQuit> quits;  // at most one
  std::vector<ReplayDeviceRead> device_reads;
  std::vector<ReplayClaim> claims;
};

struct ReplayFault {
  int line = 0;  // from 1
  int column = 0;
  std::string what;
};

// The file's text, ending in its seal. Events of one tick stand in the
// order they were taken.
std::string write_replay(const Replay& replay);
// The seal line that ends a file whose text before it is `body` (each line
// ending in a line feed): "seal " and the SHA-256 of the body.
std::string replay_seal_line(std::string_view body);
// Reads a replay from its text; on the first fault returns false, fills
// `fault` and leaves `replay` as it was.
bool read_replay(std::string_view text, Replay& replay, ReplayFault& fault);
// Reads the file at `path`: false with `error` = "PATH:LINE:COLUMN: what is
// wrong" (or "PATH: what" when it cannot be read).
bool load_replay_file(const char* path, Replay& replay, std::string& error);

// The next "key=value" of a claim's fields, taken off the front of `rest`
// (a quoted text's value without its quotes); false at the end.
bool next_claim_field(std::string_view& rest, std::string_view* key, std::string_view* value);
// One field of a claim's text: true with the value's text (a quoted text
// without its quotes) when `key` is there.
bool claim_field(std::string_view fields, std::string_view key, std::string* value);

}  // namespace platform
