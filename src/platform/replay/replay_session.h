// The session as a replay. Recording: the seam notes what the game takes
// from the machine (key bytes, console characters, the game's file as read,
// joystick and mouse readings) and the events of the trace that a replay
// claims (runs and tours); at the end of every tour the back end is handed
// the replay of the session so far. Playing: the seam answers the game from
// a replay instead of the machine, the game's file is never written, and the
// events the game gives are checked against the replay's claims.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/replay/replay.h"

namespace platform {

// The trace events a replay claims.
bool replay_claims_event(const char* name);

// Starts recording at program start. `game_file` is the path of the game's
// one file (the hall of fame); the texts describe the game and its roads
// (a pack's name and digest, or the built-in roads' digest).
void session_record(const char* game_file, const char* game_version, const std::string& pack_name,
                    const std::string& pack_digest, const std::string& roads_digest);
// Recording: a tour begins, and `snapshot` is the machine as it stands. From
// now on the replay kept at a tour's end holds that tour alone, played from
// the snapshot; without this call it holds the session from its start.
void session_tour_start(std::vector<uint8_t> snapshot);
// Starts playing `replay` (which must live as long as the program).
void session_play(const Replay* replay, const char* game_file);
bool session_playing();
// Plays `replay` beside the session in hand (a ghost's tour): the session is
// set aside whole and the replay played as session_play plays it, on the
// same game file, until session_put_back puts the session back as it was.
void session_play_aside(const Replay* replay);
void session_put_back();
// The replay being played, or nullptr.
const Replay* session_replay();

// Playing: delivers the key bytes and console characters due at `now`, and
// asks for the quit when the replay's is due.
void session_deliver_due(uint32_t now);

// The first point where the game departed from the replay's claims (empty
// while it has not), and the last tour the game gave.
const std::string& session_departure();
bool session_gave_tour(ReplaySummary* tour);
// Playing has reached the replay's end tick: any claims not yet given are a
// departure.
void session_finish_play();

// What playing `replay` (the one played, finished) gave against what it
// claims: the tour each names ("score 19447, road 1, name \"Ace\"", or "no
// finished tour") and the first point of departure (empty: as claimed).
struct ReplayVerdict {
  std::string gives;
  std::string claims;
  std::string departure;
  bool as_claimed() const { return departure.empty(); }
};
ReplayVerdict session_verdict(const Replay& replay);

// ---- hooks of the seam --------------------------------------------------
void session_key_delivered(uint8_t byte);
// A quit asked for (a closed window, a signal) is about to be run.
void session_quitting();
void session_console_char(uint8_t ch);
// Playing: true with the file read's result in *result when the replay
// answers a read of `name`.
bool session_answer_file_read(const char* name, uint8_t* buffer, size_t size, int* result);
void session_note_file_read(const char* name, const uint8_t* buffer, size_t size, int result);
// The file's stamp and the lock around a save: playing answers from the
// replay (and touches nothing), recording notes them.
bool session_answer_stamp(const char* name, FileStamp* stamp);
// Recording: the stamp the game is given for the file's real one: its
// number, as playing gives it, so that a stamp the game holds in a snapshot
// means the same when the snapshot is played.
FileStamp session_note_stamp(const char* name, const FileStamp& stamp);
bool session_answer_lock(const char* name, int* lock, int* result);
void session_note_lock(const char* name, int result);
// A lock that session_answer_lock gave: nothing to give back.
constexpr int REPLAYED_LOCK = -2;
// Playing: writes and folders of the game's file are not made.
bool session_keeps_file_away(const char* name);
// Device readings: playing gives the replayed reading, recording notes the
// live one (`live` is read only when not playing).
int session_stick(int axis, int (*live)(int axis));
int session_buttons(int (*live)());
void session_mouse(int* x, int* y, int* buttons, void (*live)(int*, int*, int*));

}  // namespace platform
