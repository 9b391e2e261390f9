// The whole game machine as bytes and back: every record of the game (the
// run, the shell, the dashboard, the renderer, video memory, the stars, the
// timer service, the music, the keys and the devices, the hall of fame as
// the game holds it, the road buffer) and the seam's own state (the tick
// count, the console, the speaker).
//
// The bytes are versioned and the same on every build: each field is
// written little-endian in its own width, and the whole is compressed. A
// snapshot names the roads it was taken on; it loads only where the same
// roads are in play. Outside the machine stay the back end, the options,
// the hall-of-fame file itself, the trace and the replay session.
//
// Taken at a tour's start (tour_start_hook), a snapshot plays that tour
// again: replay_tour_from puts the machine back and calls play_tour, and with
// the same keys from the same tick on the tour gives the same trace,
// pictures and speaker as it did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The format's version, the first field after the magic.
constexpr uint16_t SNAPSHOT_VERSION = 1;

// The machine now, as bytes.
std::vector<uint8_t> snapshot_save();

// Puts the machine back as the bytes hold it. False, leaving the machine as
// it was, when they are not a snapshot of this version, are damaged, or were
// taken on other roads; `why` then says which in a few words.
bool snapshot_load(const uint8_t* bytes, size_t size, std::string* why = nullptr);
inline bool snapshot_load(const std::vector<uint8_t>& bytes, std::string* why = nullptr) {
  return snapshot_load(bytes.data(), bytes.size(), why);
}

// A snapshot's fields as they stand unpacked, and the machine put back from
// them as snapshot_load does: what the fuzz target and the tests of bad
// values work on, beneath the compression. False when the bytes are no
// snapshot or damaged.
bool snapshot_fields(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* fields);
bool snapshot_load_fields(const uint8_t* fields, size_t size, std::string* why = nullptr);

// The tick a snapshot was taken at; false when the bytes are not a snapshot.
bool snapshot_tick(const std::vector<uint8_t>& bytes, uint32_t* tick);

// Plays the tour a snapshot taken at its start holds again, on the back end
// in place, which gives the keys from the snapshot's tick on: loads it,
// gives the keyboard and the tick back to the game's handlers and calls
// play_tour, which returns at the tour's end (after its hall of fame). The
// back end ends it earlier through exit_program, as it ends a session (a
// --stop-at tick). False when the snapshot does not load.
bool replay_tour_from(const std::vector<uint8_t>& snapshot, std::string* why = nullptr);
