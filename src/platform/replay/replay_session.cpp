/*
 * Stands between the game and its keys, its file and its device readings, through one global
 * session that is off, recording or playing. Recording adds what the game takes to a log, with
 * ticks, and hands the written log on at each tour_end event. Playing answers the same calls from
 * a replay through cursors that only move forward, and compares traced events with the claims in
 * order, keeping the first difference as the departure. Starting a session also installs the trace
 * listener on which both depend. One session can be set aside while another plays, and has to be
 * put back before the next is set aside.
 */
#include "platform/replay/replay_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/trace.h"

namespace platform {
namespace {

// When off, the hooks let live values through and log nothing.
enum class Mode { off, recording, playing };

// Stands for "no run yet" in `tour_first_run`, where 0 would be a valid tick.
constexpr uint32_t NONE = UINT32_MAX;
// Watching begins this long (one second) before the tour's first run, so the
// menu's start is seen.
constexpr uint32_t WATCH_LEAD_TICKS = 146;
// Must equal the number of ReplayDevice values, which index the arrays below.
constexpr int DEVICES = 4;

struct Session {
  Mode mode = Mode::off;
  std::string game_file;
  Replay log;  // recording: everything so far
  // Device readings: how many reads so far, and (recording) the last value
  // noted.
  uint32_t reads[DEVICES] = {};
  // Tells "nothing noted yet" from a last value that happens to be all zeros, so the first reading
  // is logged whatever it is.
  bool noted[DEVICES] = {};
  ReplayDeviceRead last[DEVICES] = {};
  std::vector<FileStamp> stamps_seen;  // recording: the stamps numbered so far
  // Tick of the first run_start with demo=0 since the last tour ended.
  uint32_t tour_first_run = NONE;
  uint32_t last_tour_end = 0;

  // playing
  const Replay* replay = nullptr;
  // Each cursor is the index of the next entry to use, so entries are taken strictly in the order
  // of the replay.
  size_t next_input = 0;
  size_t next_file_read = 0;
  size_t next_stamp = 0;
  size_t next_lock = 0;
  // Split by device, because read numbers are counted per device and each list needs its own
  // cursor.
  std::vector<ReplayDeviceRead> device_reads[DEVICES];
  size_t device_cursor[DEVICES] = {};
  ReplayDeviceRead current[DEVICES] = {};
  size_t next_claim = 0;
  std::string departure;
  bool gave_tour = false;
  ReplaySummary tour;
};

Session session;
// The session in hand while a replay plays beside it.
Session set_aside;

void describe(std::string& out, uint32_t tick, const std::string& event, const std::string& fields) {
  out += event + " at tick " + std::to_string(tick);
  if (!fields.empty()) out += " (" + fields + ")";
}

// A field that is not there leaves its default: 0 for the score and the road, an empty name.
ReplaySummary summary_of(const std::string& fields) {
  ReplaySummary s;
  std::string v;
  if (claim_field(fields, "score", &v)) s.score = std::atoi(v.c_str());
  if (claim_field(fields, "road", &v)) s.road = std::atoi(v.c_str());
  if (claim_field(fields, "name", &v)) s.name = v;
  return s;
}

// Every claimed field must have the claimed value; fields the game gives
// beyond the claim (a later version's) are not looked at.
bool matches(const ReplayClaim& claim, uint32_t tick, const char* name, const char* fields, std::string* which) {
  if (claim.event != name) {
    *which = "event";
    return false;
  }
  if (claim.tick != tick) {
    *which = "tick";
    return false;
  }
  // Walks the claim's fields, not the game's. A claim of "score=747 road=4" against "score=747
  // road=5" stops at `road` and names it in `which`; a field the game does not give counts as
  // different too.
  std::string_view rest = claim.fields, key, claimed;
  std::string given;
  while (next_claim_field(rest, &key, &claimed)) {
    if (!claim_field(fields, key, &given) || given != claimed) {
      *which = std::string(key);
      return false;
    }
  }
  return true;
}

// Called for the events replay_claims_event lets through. Recording stores each as a claim;
// playing checks each against the next claim.
void on_trace(const char* name, uint32_t tick, const char* fields) {
  Session& s = session;
  if (s.mode == Mode::recording) {
    s.log.claims.push_back(ReplayClaim{tick, name, fields, 0});
    if (std::strcmp(name, "run_start") == 0) {
      std::string demo;
      // Demo runs do not count as the tour's first run, so watching does not begin at one.
      if (s.tour_first_run == NONE && claim_field(fields, "demo", &demo) && demo == "0") s.tour_first_run = tick;
    } else if (std::strcmp(name, "tour_end") == 0) {
      uint32_t first = s.tour_first_run == NONE ? tick : s.tour_first_run;
      // A first run at tick 1000 gives 854; one at tick 100 gives 0, since the subtraction would
      // wrap around. The next line then keeps the start from reaching back into the previous tour.
      uint32_t from = first > WATCH_LEAD_TICKS ? first - WATCH_LEAD_TICKS : 0;
      s.log.watch_from = from < s.last_tour_end ? s.last_tour_end : from;
      s.log.end = tick;
      s.tour_first_run = NONE;
      s.last_tour_end = tick;
      // The tour_end claim is already in the log here, so the written file includes it. The log is
      // not emptied: the next tour's file holds this one too, unless session_tour_start clears it
      // in between.
      backend_keep_replay(write_replay(s.log), summary_of(fields));
    }
    return;
  }
  if (s.mode != Mode::playing) return;
  // Done before the departure test, so that the verdict can tell what the game gave even after it
  // departed.
  if (std::strcmp(name, "tour_end") == 0) {
    s.gave_tour = true;
    s.tour = summary_of(fields);
  }
  // Only the first difference is kept; what follows it may be no more than its consequence.
  if (!s.departure.empty()) return;
  const std::vector<ReplayClaim>& claims = s.replay->claims;
  if (s.next_claim >= claims.size()) {
    s.departure = "the game gives ";
    describe(s.departure, tick, name, fields);
    s.departure += ", which the replay does not claim";
    return;
  }
  const ReplayClaim& claim = claims[s.next_claim++];
  std::string which;
  if (matches(claim, tick, name, fields, &which)) return;
  s.departure = "line " + std::to_string(claim.line) + " claims ";
  describe(s.departure, claim.tick, claim.event, claim.fields);
  s.departure += "; the game gives ";
  describe(s.departure, tick, name, fields);
  s.departure += " (" + which + " differs)";
}

void note_input(uint8_t byte, bool console) {
  if (session.mode != Mode::recording) return;
  session.log.inputs.push_back(ReplayInput{tick_count(), console, byte});
}

// Recording: a reading is noted where it differs from the device's last.
void note_device(ReplayDevice device, int x, int y, int buttons) {
  Session& s = session;
  // Unchanged readings are counted as well, because an entry is placed by its read number.
  // Readings 50, 50, 60 give two entries: read 0 with 50 and read 2 with 60.
  auto d = static_cast<size_t>(device);
  uint32_t read = s.reads[d]++;
  if (s.mode != Mode::recording) return;
  ReplayDeviceRead& last = s.last[d];
  if (s.noted[d] && last.x == x && last.y == y && last.buttons == buttons) return;
  s.noted[d] = true;
  last = ReplayDeviceRead{tick_count(), device, read, x, y, buttons};
  s.log.device_reads.push_back(last);
}

// Playing: the reading that read number n of the device gave.
const ReplayDeviceRead& replayed(ReplayDevice device) {
  // Moves on to the last entry whose number is not above this read's. With entries at reads 0 and
  // 2, read 1 still gets the first and read 2 the second. Before any entry the resting values set
  // by session_play stand; after the last, its values stay. The entries must be in rising order of
  // `read`.
  Session& s = session;
  auto d = static_cast<size_t>(device);
  uint32_t read = s.reads[d]++;
  const std::vector<ReplayDeviceRead>& list = s.device_reads[d];
  while (s.device_cursor[d] < list.size() && list[s.device_cursor[d]].read <= read)
    s.current[d] = list[s.device_cursor[d]++];
  return s.current[d];
}

bool is_game_file(const char* name) { return name != nullptr && session.game_file == name; }

// The stamp of number `id`, the same recording and playing.
FileStamp numbered_stamp(uint32_t id) {
  // Built from the number alone, so the game sees identical stamps whatever the real file's were.
  FileStamp stamp;
  stamp.inode = uint64_t{id} + 1;
  return stamp;
}

}  // namespace

// Also the listener's filter: recording logs whatever event reaches it, so a name added here
// becomes a claim in new replays.
bool replay_claims_event(const char* name) {
  return std::strcmp(name, "run_start") == 0 || std::strcmp(name, "run_end") == 0 || std::strcmp(name, "tour_end") == 0;
}

void session_record(const char* game_file, const char* game_version, const std::string& pack_name,
                    const std::string& pack_digest, const std::string& roads_digest) {
  // Starting from a fresh Session drops the cursors, counts and stamp numbers of the one before.
  session = Session{};
  session.mode = Mode::recording;
  session.game_file = game_file;
  session.log.game_version = game_version;
  session.log.pack_name = pack_name;
  session.log.pack_digest = pack_digest;
  // The roads' digest is kept only without a pack; otherwise the pack's digest identifies them.
  if (pack_digest.empty()) session.log.roads_digest = roads_digest;
  // Key events come at most one a tick; a long evening's fits without growing.
  session.log.inputs.reserve(1 << 16);
  session.log.device_reads.reserve(1 << 12);
  session.log.claims.reserve(1 << 10);
  set_trace_listener(on_trace, replay_claims_event);
}

void session_tour_start(std::vector<uint8_t> snapshot) {
  Session& s = session;
  // Without a snapshot the replays go on holding the session from its start.
  if (s.mode != Mode::recording || snapshot.empty()) return;
  // The tour's own events only; the stamps keep their numbers.
  Replay& log = s.log;
  log.inputs.clear();
  log.file_reads.clear();
  log.stamps.clear();
  log.locks.clear();
  log.quits.clear();
  log.device_reads.clear();
  log.claims.clear();
  log.snapshot = std::move(snapshot);
  log.from = tick_count();
  // `stamps_seen` is not cleared. After three different stamps this is 3, and the next new stamp
  // gets number 3.
  log.stamps_before = static_cast<uint32_t>(s.stamps_seen.size());
  // Device reads are counted from the tour's start, and its first of each
  // device is kept.
  for (int d = 0; d < DEVICES; ++d) {
    s.reads[d] = 0;
    s.noted[d] = false;
  }
  s.tour_first_run = NONE;
  // Keeps `watch_from` from falling before the snapshot, where this replay has nothing to play.
  s.last_tour_end = log.from;
}

// Only the pointer to the replay is kept, so the caller must keep it alive and unchanged while the
// session plays. The file name is copied.
void session_play(const Replay* replay, const char* game_file) {
  session = Session{};
  session.mode = Mode::playing;
  session.game_file = game_file;
  session.replay = replay;
  // At rest until the replay says otherwise: no stick, no buttons.
  session.current[0].x = session.current[1].x = -1;
  // Appending keeps each device's entries in the replay's order, on which the cursors rely.
  for (const ReplayDeviceRead& read : replay->device_reads)
    session.device_reads[static_cast<size_t>(read.device)].push_back(read);
  set_trace_listener(on_trace, replay_claims_event);
}

bool session_playing() { return session.mode == Mode::playing; }

void session_play_aside(const Replay* replay) {
  // The session is moved out first because session_play overwrites it; the file name is therefore
  // read from the copy set aside.
  set_aside = std::move(session);
  session_play(replay, set_aside.game_file.c_str());
}

void session_put_back() {
  // The listener is global and not part of the session, so it has to be set again to suit the mode
  // that comes back.
  session = std::move(set_aside);
  set_aside = Session{};
  if (session.mode == Mode::off)
    set_trace_listener(nullptr, nullptr);
  else
    set_trace_listener(on_trace, replay_claims_event);
}

const Replay* session_replay() { return session.replay; }

void session_deliver_due(uint32_t now) {
  Session& s = session;
  if (s.mode != Mode::playing) return;
  const std::vector<ReplayInput>& inputs = s.replay->inputs;
  // Takes everything up to `now`, not just this tick's inputs, so none is lost if a tick is passed
  // over.
  while (s.next_input < inputs.size() && inputs[s.next_input].tick <= now) {
    const ReplayInput& input = inputs[s.next_input++];
    if (input.console)
      push_console_char(input.byte);
    else
      deliver_key(input.byte);
  }
  // Comes after the inputs, so keys of the quit's own tick are delivered before it.
  if (!s.replay->quits.empty() && s.replay->quits[0].tick <= now) request_quit();
}

// Only adds to the log; the quit reaches a file when a later tour_end writes it.
void session_quitting() {
  if (session.mode == Mode::recording) session.log.quits.push_back(ReplayQuit{tick_count()});
}

const std::string& session_departure() { return session.departure; }

// `tour` is left untouched when no tour was finished.
bool session_gave_tour(ReplaySummary* tour) {
  if (session.gave_tour) *tour = session.tour;
  return session.gave_tour;
}

// To be called once playing is over: a claim still waiting then is an event the game never gave.
// An earlier departure is kept.
void session_finish_play() {
  Session& s = session;
  if (s.mode != Mode::playing || !s.departure.empty() || s.next_claim >= s.replay->claims.size()) return;
  const ReplayClaim& claim = s.replay->claims[s.next_claim];
  s.departure = "line " + std::to_string(claim.line) + " claims ";
  describe(s.departure, claim.tick, claim.event, claim.fields);
  s.departure += "; the game does not give it";
}

namespace {

std::string describe_tour(const ReplaySummary& tour) {
  return "score " + std::to_string(tour.score) + ", road " + std::to_string(tour.road) + ", name \"" + tour.name + "\"";
}

}  // namespace

// Compares the last tour claimed with the last one given. It reads the session in hand, so it must
// come before session_put_back or the start of another session.
ReplayVerdict session_verdict(const Replay& replay) {
  ReplayVerdict verdict;
  bool claims_tour = false;
  ReplaySummary claimed;
  for (const ReplayClaim& claim : replay.claims) {
    if (claim.event != "tour_end") continue;
    claims_tour = true;
    claimed = summary_of(claim.fields);
  }
  verdict.claims = claims_tour ? describe_tour(claimed) : "no finished tour";
  ReplaySummary given;
  verdict.gives = session_gave_tour(&given) ? describe_tour(given) : "no finished tour";
  verdict.departure = session_departure();
  return verdict;
}

void session_key_delivered(uint8_t byte) { note_input(byte, false); }
void session_console_char(uint8_t ch) { note_input(ch, true); }

// True means `result` is set and the read is answered; false leaves it to the caller.
bool session_answer_file_read(const char* name, uint8_t* buffer, size_t size, int* result) {
  Session& s = session;
  if (s.mode != Mode::playing || !is_game_file(name)) return false;
  const std::vector<ReplayFileRead>& reads = s.replay->file_reads;
  // More reads than the replay holds are answered as if the file were missing.
  if (s.next_file_read >= reads.size()) {
    *result = ENOENT;
    return true;
  }
  const ReplayFileRead& read = reads[s.next_file_read++];
  switch (read.status) {
    case ReplayFileStatus::ok:
      // Asking for more bytes than were recorded gives FILE_SHORT and leaves the buffer alone, so
      // nothing is copied from beyond the recorded bytes.
      if (read.bytes.size() < size) {
        *result = FILE_SHORT;
      } else {
        std::memcpy(buffer, read.bytes.data(), size);
        *result = 0;
      }
      break;
    case ReplayFileStatus::missing: *result = ENOENT; break;
    case ReplayFileStatus::short_file: *result = FILE_SHORT; break;
    // Recording keeps no error code for other failures, so EACCES stands for them all.
    case ReplayFileStatus::unreadable: *result = EACCES; break;
  }
  return true;
}

void session_note_file_read(const char* name, const uint8_t* buffer, size_t size, int result) {
  Session& s = session;
  if (s.mode != Mode::recording || !is_game_file(name)) return;
  // The buffer is looked at only when the read succeeded; otherwise just the kind of failure is
  // kept.
  ReplayFileRead read{tick_count(), ReplayFileStatus::ok, {}};
  if (result == 0)
    read.bytes.assign(buffer, buffer + std::min(size, REPLAY_MAX_FILE_BYTES));
  else
    read.status = result == ENOENT       ? ReplayFileStatus::missing
                  : result == FILE_SHORT ? ReplayFileStatus::short_file
                                         : ReplayFileStatus::unreadable;
  s.log.file_reads.push_back(std::move(read));
}

bool session_answer_stamp(const char* name, FileStamp* stamp) {
  Session& s = session;
  if (s.mode != Mode::playing || !is_game_file(name)) return false;
  const std::vector<ReplayStamp>& stamps = s.replay->stamps;
  // Past the last one the file stays as it was.
  uint32_t id = 0;
  // With no stamps in the replay the number stays 0.
  if (s.next_stamp < stamps.size())
    id = stamps[s.next_stamp++].id;
  else if (!stamps.empty())
    id = stamps.back().id;
  *stamp = numbered_stamp(id);
  return true;
}

FileStamp session_note_stamp(const char* name, const FileStamp& stamp) {
  Session& s = session;
  if (s.mode != Mode::recording || !is_game_file(name)) return stamp;
  // A stamp's number is its position in `stamps_seen`: stamps A, B, A are logged as 0, 1, 0. The
  // game gets the numbered stamp instead of the real one, so it compares the same values when
  // recording as when playing.
  size_t id = std::find(s.stamps_seen.begin(), s.stamps_seen.end(), stamp) - s.stamps_seen.begin();
  if (id == s.stamps_seen.size()) s.stamps_seen.push_back(stamp);
  s.log.stamps.push_back(ReplayStamp{tick_count(), static_cast<uint32_t>(id)});
  return numbered_stamp(static_cast<uint32_t>(id));
}

bool session_answer_lock(const char* name, int* lock, int* result) {
  Session& s = session;
  if (s.mode != Mode::playing || !is_game_file(name)) return false;
  const std::vector<ReplayLock>& locks = s.replay->locks;
  // Requests beyond the recorded ones are granted.
  bool ok = s.next_lock < locks.size() ? locks[s.next_lock++].ok : true;
  *lock = REPLAYED_LOCK;
  *result = ok ? 0 : EAGAIN;
  return true;
}

// Only success or failure is kept; when played, a failure comes back as EAGAIN whatever its cause
// was.
void session_note_lock(const char* name, int result) {
  Session& s = session;
  if (s.mode != Mode::recording || !is_game_file(name)) return;
  s.log.locks.push_back(ReplayLock{tick_count(), result == 0});
}

bool session_keeps_file_away(const char* name) { return session.mode == Mode::playing && is_game_file(name); }

// While playing, `live` is not called, so the real stick has no influence. The buttons and the
// mouse below work the same way.
int session_stick(int axis, int (*live)(int)) {
  ReplayDevice device = axis == 0 ? ReplayDevice::stick_x : ReplayDevice::stick_y;
  if (session.mode == Mode::playing) return replayed(device).x;
  int v = live(axis);
  note_device(device, v, 0, 0);
  return v;
}

int session_buttons(int (*live)()) {
  if (session.mode == Mode::playing) return replayed(ReplayDevice::buttons).x;
  int v = live();
  note_device(ReplayDevice::buttons, v, 0, 0);
  return v;
}

void session_mouse(int* x, int* y, int* buttons, void (*live)(int*, int*, int*)) {
  if (session.mode == Mode::playing) {
    const ReplayDeviceRead& read = replayed(ReplayDevice::mouse);
    *x = read.x;
    *y = read.y;
    *buttons = read.buttons;
    return;
  }
  // The live values must be in place before they are noted, since the log takes them from the
  // caller's variables.
  live(x, y, buttons);
  note_device(ReplayDevice::mouse, *x, *y, *buttons);
}

}  // namespace platform
