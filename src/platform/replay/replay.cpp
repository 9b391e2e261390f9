/*
 * Turns a Replay into lines of text and reads such text back, stopping at the first fault with its
 * line and column. write_replay puts out the header, merges the event lists by tick and closes
 * with a digest of all the text before it. read_replay cuts the text into lines and hands them in
 * order to one ReplayReader, whose stage_ says which header line is due until the events begin;
 * finish must come after the last line, and only it fills the caller's Replay. The steps share a
 * LineReader as their cursor, and copies of it remember the column a fault should point to.
 */
#include "platform/replay/replay.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/sha256.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace platform {
namespace {

// Lower case on purpose: hex_byte refuses A to F, and the seal is compared as text.
constexpr char HEX[] = "0123456789abcdef";

// file_read matches these same words, so a change here needs the same change there.
const char* status_word(ReplayFileStatus status) {
  switch (status) {
    case ReplayFileStatus::ok: return "ok";
    case ReplayFileStatus::missing: return "missing";
    case ReplayFileStatus::short_file: return "short";
    case ReplayFileStatus::unreadable: return "unreadable";
  }
  return "unreadable";
}

// The stick words hold two words in one: event() takes "stick" and device_read then takes the axis
// after the space.
const char* device_word(ReplayDevice device) {
  switch (device) {
    case ReplayDevice::stick_x: return "stick x";
    case ReplayDevice::stick_y: return "stick y";
    case ReplayDevice::buttons: return "buttons";
    case ReplayDevice::mouse: return "mouse";
  }
  return "mouse";
}

void append_hex(std::string& out, uint8_t byte) {
  out += HEX[byte >> 4];
  out += HEX[byte & 15];
}

constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters, and a last group of one or two bytes is filled up with '='.
// The single byte 0x4D gives n = 0x4D0000, whose upper six-bit parts are 19 and 16, so the text is
// "TQ==".
std::string base64(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t n = uint32_t{bytes[i]} << 16 | (i + 1 < bytes.size() ? uint32_t{bytes[i + 1]} << 8 : 0) |
                       (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += BASE64[n >> 18 & 63];
    out += BASE64[n >> 12 & 63];
    out += i + 1 < bytes.size() ? BASE64[n >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? BASE64[n & 63] : '=';
  }
  return out;
}

// The bytes of base64 text in whole groups of four; false at the first
// character that is not one, or padding anywhere but at the very end.
bool unbase64(std::string_view text, std::vector<uint8_t>* out) {
  if (text.size() % 4 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t n = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char ch = text[i + k];
      // strchr also finds the string's closing zero, which would pass for a 65th digit, so a zero
      // character is ruled out first.
      const char* at = ch == '\0' ? nullptr : std::strchr(BASE64, ch);
      // Padding is taken in the last group alone, at its fourth place, or at its third when the
      // fourth is '=' too. Each one shifts in six zero bits, so n has the same layout as in a full
      // group.
      if (ch == '=' && i + 4 == text.size() && k >= 2 && (k == 3 || text[i + 3] == '=')) {
        ++pad;
        n <<= 6;
        continue;
      }
      if (at == nullptr || pad > 0) return false;
      n = n << 6 | static_cast<uint32_t>(at - BASE64);
    }
    // "TQ==" makes n 0x4D0000 with pad 2, so just the top byte 0x4D is put out; one '=' gives two
    // bytes and none gives three.
    out->push_back(static_cast<uint8_t>(n >> 16));
    if (pad < 2) out->push_back(static_cast<uint8_t>(n >> 8));
    if (pad < 1) out->push_back(static_cast<uint8_t>(n));
  }
  return true;
}

}  // namespace

// The event lists must each be in tick order already: the merge looks at the head of each list and
// does not sort. A replay with a snapshot is written as a tour, one without in the session format,
// which has no from, stamps or snapshot lines.
std::string write_replay(const Replay& r) {
  const bool tour = !r.snapshot.empty();
  std::string out = "voidway replay " + std::to_string(tour ? REPLAY_FORMAT_VERSION : REPLAY_SESSION_VERSION) + "\n";
  out += "game " + r.game_version + "\n";
  // The pack's name goes last on its line because it may hold spaces; the reader takes everything
  // after the digest as the name.
  if (r.pack_name.empty() && r.pack_digest.empty())
    out += r.roads_digest.empty() ? "roads built-in\n" : "roads built-in " + r.roads_digest + "\n";
  else
    out += "roads pack " + r.pack_digest + " " + r.pack_name + "\n";
  if (tour) {
    out += "from " + std::to_string(r.from) + "\n";
    out += "stamps " + std::to_string(r.stamps_before) + "\n";
    // Encoded as a whole and then cut, so padding can stand only at the end of the last line. The
    // reader wants a multiple of four characters on each line, which REPLAY_SNAPSHOT_LINE must
    // therefore be.
    const std::string text = base64(r.snapshot);
    for (size_t at = 0; at < text.size(); at += REPLAY_SNAPSHOT_LINE)
      out += "snapshot " + text.substr(at, REPLAY_SNAPSHOT_LINE) + "\n";
  }
  out += "watch " + std::to_string(r.watch_from) + "\n";
  out += "end " + std::to_string(r.end) + "\n";
  // The lists merged by tick; within a tick each keeps its order. A quiet
  // stretch longer than a reader takes is marked on the way.
  uint32_t last = r.from;
  // With a limit of L, going from tick 0 to 2L + 5 writes marks at L and 2L and leaves a gap of 5;
  // a gap of exactly L needs no mark. The subtraction is unsigned, so a tick below `last` would
  // wrap to a huge gap.
  auto quiet_until = [&out, &last](uint32_t tick) {
    while (tick - last > REPLAY_MAX_QUIET_TICKS) {
      last += REPLAY_MAX_QUIET_TICKS;
      out += std::to_string(last) + " quiet\n";
    }
    last = tick;
  };
  size_t i = 0, f = 0, st = 0, lk = 0, q = 0, d = 0, c = 0;
  const uint32_t NONE = UINT32_MAX;
  // A list that is used up reports NONE, which lies above MAX_TICK, so it cannot win the minimum
  // against an event the reader would accept.
  auto tick_of = [](const auto& list, size_t at) { return at < list.size() ? list[at].tick : NONE; };
  for (;;) {
    const uint32_t ti = tick_of(r.inputs, i), tf = tick_of(r.file_reads, f), ts = tick_of(r.stamps, st),
                   tl = tick_of(r.locks, lk), tq = tick_of(r.quits, q), td = tick_of(r.device_reads, d),
                   tc = tick_of(r.claims, c);
    // The end is judged by the indices, not by the minimum being NONE, so the loop stops when the
    // last item is written.
    if (i >= r.inputs.size() && f >= r.file_reads.size() && st >= r.stamps.size() && lk >= r.locks.size() &&
        q >= r.quits.size() && d >= r.device_reads.size() && c >= r.claims.size())
      break;
    const uint32_t t = std::min({ti, tf, ts, tl, tq, td, tc});
    quiet_until(t);
    const std::string at = std::to_string(t) + " ";
    // The order of these branches is the order of kinds within one tick: file reads, stamps,
    // locks, quits, device reads, inputs, claims. Except for inputs one item is written per pass,
    // so two file reads at tick 7 both come before a stamp at tick 7.
    if (f < r.file_reads.size() && tf == t) {
      const ReplayFileRead& read = r.file_reads[f++];
      out += at + "file " + status_word(read.status);
      if (read.status == ReplayFileStatus::ok) {
        out += ' ';
        for (uint8_t b : read.bytes) append_hex(out, b);
      }
      out += '\n';
    } else if (st < r.stamps.size() && ts == t) {
      out += at + "stamp " + std::to_string(r.stamps[st++].id) + "\n";
    } else if (lk < r.locks.size() && tl == t) {
      out += at + "lock " + (r.locks[lk++].ok ? "ok" : "failed") + "\n";
    } else if (q < r.quits.size() && tq == t) {
      ++q;
      out += at + "quit\n";
    } else if (d < r.device_reads.size() && td == t) {
      const ReplayDeviceRead& read = r.device_reads[d++];
      out += at + device_word(read.device) + " " + std::to_string(read.read) + " " + std::to_string(read.x);
      // device_read expects y and the buttons for the mouse alone; the other devices end their
      // line after x.
      if (read.device == ReplayDevice::mouse) {
        out += ' ';
        out += std::to_string(read.y);
        out += ' ';
        out += std::to_string(read.buttons);
      }
      out += '\n';
    } else if (i < r.inputs.size() && ti == t) {
      // The bytes of one tick and one kind on one line.
      bool console = r.inputs[i].console;
      out += at + (console ? "char" : "key");
      // The line stops where the kind changes, so key, char, key in one tick become three lines
      // and the order of the bytes is kept.
      while (i < r.inputs.size() && r.inputs[i].tick == t && r.inputs[i].console == console) {
        out += ' ';
        append_hex(out, r.inputs[i++].byte);
      }
      out += '\n';
    } else {
      // Reached when no other list has an item at this tick, so the minimum came from the claims
      // and c is in range.
      const ReplayClaim& claim = r.claims[c++];
      out += at + "claim " + claim.event;
      if (!claim.fields.empty()) out += " " + claim.fields;
      out += '\n';
    }
  }
  // finish() refuses an end too far after the last event, so the stretch up to it gets its marks
  // too.
  quiet_until(r.end);
  // The seal covers the text as it stands here; anything added to `out` before it is sealed, and
  // anything after it would be refused on reading.
  out += replay_seal_line(out);
  return out;
}

// Used for writing and for checking, so both digest the same form. `body` includes the line feed
// of its last line, and seal() relies on "seal " being five characters long.
std::string replay_seal_line(std::string_view body) { return "seal " + sha256_hex(body) + "\n"; }

namespace {

// One line being read, with the column of the next character.
class LineReader {
 public:
  // Keeps a view, not a copy, so the text must outlive the reader. That makes copies cheap, and
  // the steps take one before a word to report its column later.
  LineReader(std::string_view line, int number) : line_(line), number_(number) {}

  int column() const { return static_cast<int>(at_) + 1; }
  bool at_end() const { return at_ == line_.size(); }
  char peek() const { return at_ < line_.size() ? line_[at_] : '\0'; }
  std::string_view rest() const { return line_.substr(at_); }
  // Does not check the length: callers skip what they have already seen, since rest() needs at_ to
  // stay within the line.
  void skip(size_t n) { at_ += n; }

  // Returns false so that a caller can report and leave in one statement. The column is that of
  // the cursor, so a fault in a whole word is reported through a copy taken before the word was
  // read.
  bool fail(ReplayFault& fault, const std::string& what) const {
    fault.line = number_;
    fault.column = column();
    fault.what = what;
    return false;
  }

  // One space between words, none at the end of the line.
  bool space(ReplayFault& fault) {
    if (peek() != ' ') return fail(fault, "expected one space");
    ++at_;
    if (peek() == ' ' || at_end()) return fail(fault, "expected a word after the space");
    return true;
  }

  bool end(ReplayFault& fault) const {
    if (!at_end()) return fail(fault, "expected the end of the line");
    return true;
  }

  // The next word up to a space or the end.
  std::string_view word() {
    // At the end of the line the word is empty; callers that need one go through space() first,
    // which refuses that.
    size_t start = at_;
    while (at_ < line_.size() && line_[at_] != ' ') ++at_;
    return line_.substr(start, at_ - start);
  }

  // Decimal digits (an optional '-' when `low` is negative), no leading zeros.
  bool number(ReplayFault& fault, int64_t low, int64_t high, int64_t* out, const char* what) {
    size_t start = at_;
    bool negative = low < 0 && peek() == '-';
    if (negative) ++at_;
    size_t digits = at_;
    int64_t v = 0;
    while (at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9') {
      v = v * 10 + (line_[at_] - '0');
      ++at_;
      // Stops the sum long before int64_t could overflow. The bound is above every `high` passed
      // in, so a number cut off here fails the range check below.
      if (v > (int64_t{1} << 40)) break;
    }
    // Gives each number a single spelling: "0" and "-5" pass, while "007", "-0" and a lone "-" are
    // refused. The cursor goes back first, so the fault points to the start of the number.
    if (at_ == digits || (line_[digits] == '0' && at_ - digits > 1) || (negative && v == 0)) {
      at_ = start;
      return fail(fault, std::string("expected ") + what);
    }
    if (negative) v = -v;
    if (v < low || v > high || (at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9')) {
      at_ = start;
      return fail(fault, std::string(what) + " out of range " + std::to_string(low) + ".." + std::to_string(high));
    }
    *out = v;
    return true;
  }

  bool hex_byte(ReplayFault& fault, uint8_t* out) {
    auto digit = [](char ch) {
      if (ch >= '0' && ch <= '9') return ch - '0';
      if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
      return -1;
    };
    // Both digits are looked at before the cursor moves, so a fault points to the first of them.
    // "4f" gives 4 and 15, which make 4 * 16 + 15 = 79.
    int hi = at_ < line_.size() ? digit(line_[at_]) : -1;
    int lo = at_ + 1 < line_.size() ? digit(line_[at_ + 1]) : -1;
    if (hi < 0 || lo < 0) return fail(fault, "expected a byte as two hexadecimal digits (0-9, a-f)");
    at_ += 2;
    *out = static_cast<uint8_t>(hi << 4 | lo);
    return true;
  }

 private:
  std::string_view line_;
  int number_;
  size_t at_ = 0;
};

// Shared by event names and field names; read_fields also takes digits, but not as the first
// character.
bool name_char(char ch) { return (ch >= 'a' && ch <= 'z') || ch == '_'; }

// "key=value" pairs: integers or quoted texts of printable characters.
bool read_fields(LineReader& in, ReplayFault& fault) {
  while (!in.at_end()) {
    // Each field brings its own leading space, which is why the first one follows the event name
    // directly and claim() drops one character afterwards.
    if (!in.space(fault)) return false;
    size_t n = 0;
    std::string_view rest = in.rest();
    while (n < rest.size() && (name_char(rest[n]) || (n > 0 && rest[n] >= '0' && rest[n] <= '9'))) ++n;
    if (n == 0) return in.fail(fault, "expected a field name (a-z, _)");
    in.skip(n);
    if (in.peek() != '=') return in.fail(fault, "expected '=' after the field name");
    in.skip(1);
    if (in.peek() == '"') {
      in.skip(1);
      size_t length = 0;
      // There is no escape: the next quote ends the text, and next_claim_field relies on that when
      // it looks for the closing one.
      while (!in.at_end() && in.peek() != '"') {
        char ch = in.peek();
        if (ch < 0x20 || ch > 0x7e) return in.fail(fault, "a text holds only printable characters");
        if (++length > REPLAY_MAX_TEXT) return in.fail(fault, "text too long");
        in.skip(1);
      }
      if (in.at_end()) return in.fail(fault, "the text has no closing '\"'");
      in.skip(1);
    } else {
      int64_t v = 0;
      // The range is that of a 32-bit int, so a field's number can later be converted to one
      // without overflow.
      if (!in.number(fault, INT32_MIN, INT32_MAX, &v, "a whole number or a \"text\"")) return false;
    }
    // Catches something glued to a closing quote, such as a="x"b, which would otherwise be blamed
    // on the next field.
    if (!in.at_end() && in.peek() != ' ') return in.fail(fault, "expected a space between fields");
  }
  return true;
}

// One below the largest value, which write_replay uses as the mark of a list that is used up.
constexpr uint32_t MAX_TICK = UINT32_MAX - 1;

std::string quiet_fault() {
  return "more than " + std::to_string(REPLAY_MAX_QUIET_TICKS) +
         " ticks (15 minutes) without an event: a replay marks a quiet stretch with a 'quiet' line at least that "
         "often";
}

bool read_header(LineReader& in, const char* keyword, ReplayFault& fault) {
  // in.word() moves the cursor past the wrong word, so the copy reports the column where the
  // keyword should stand.
  LineReader start = in;
  if (in.word() != keyword) return start.fail(fault, std::string("expected '") + keyword + "'");
  return in.space(fault);
}

// The lines of a replay file, read one at a time: the header lines in their
// order, then the events, each by its own step.
class ReplayReader {
 public:
  // Holds the caller's fault by reference and writes to it when a step fails, so it must outlive
  // the reader.
  explicit ReplayReader(ReplayFault& fault) : fault_(fault) {}

  // `before`: the file up to this line; `more`: whether anything follows it.
  bool line(std::string_view line, int line_no, std::string_view before, bool more) {
    LineReader in(line, line_no);
    // Runs before any step, so the steps and the stored texts see printable ASCII only; a tab is
    // refused, as is a carriage return that is not the last character of its line.
    for (size_t i = 0; i < line.size(); ++i)
      if (static_cast<unsigned char>(line[i]) < 0x20 || static_cast<unsigned char>(line[i]) > 0x7e) {
        in.skip(i);
        return in.fail(fault_, "holds a byte that is not printable text");
      }
    // Comes before the test for blank lines and '#', so the format line must be the very first
    // one.
    if (stage_ == MAGIC) return magic(in);
    // Such lines are skipped in all later stages, yet they count in the line numbers and are part
    // of what the seal covers.
    if (line.empty() || line[0] == '#') return true;
    // In a format without a seal this line falls through to event(), which refuses it because it
    // does not start with a tick.
    if (stage_ == EVENTS && sealed_format_ && line.substr(0, 5) == "seal ")
      return seal(in, LineReader(line, line_no), before, more, line_no);
    switch (stage_) {
      case GAME: return game(in);
      case ROADS: return roads(in, LineReader(line, line_no));
      case FROM:
      case STAMPS: return from_or_stamps(in);
      case SNAPSHOT:
        // Nothing marks the end of the snapshot: the first line of another kind ends it, is
        // checked through snapshot_end and is then itself read as the 'watch' line.
        if (line.substr(0, 9) == "snapshot ") return snapshot_line(in, LineReader(line, line_no));
        if (!snapshot_end(LineReader(line, line_no), line_no)) return false;
        return watch_or_end(in, line_no);
      case WATCH:
      case END: return watch_or_end(in, line_no);
      default: return event(in, LineReader(line, line_no), line_no);
    }
  }

  bool finish(int line_no, Replay& out) {
    if (stage_ != EVENTS) {
      // Indexed by stage_, so the entries must follow the order of Stage, one for each value
      // before EVENTS.
      static const char* const MISSING[] = {
          "the line 'voidway replay 3'", "the 'game' line",      "the 'roads' line", "the 'from' line",
          "the 'stamps' line",           "the 'snapshot' lines", "the 'watch' line", "the 'end' line"};
      fault_ = {line_no + 1, 1, std::string("the replay ends before ") + MISSING[stage_]};
      return false;
    }
    // A file cut at a line boundary still reads line by line: only the seal
    // tells it.
    if (sealed_format_ && !r_.sealed) {
      fault_ = {line_no + 1, 1, "the replay ends before its seal: the file was cut short"};
      return false;
    }
    // Playing a replay takes a time that grows with its ticks: an end no event
    // leads up to would hold the player for as long as it says.
    if (r_.end - last_tick_ > REPLAY_MAX_QUIET_TICKS) {
      fault_ = {end_line_, 5,
                "the end is more than " + std::to_string(REPLAY_MAX_QUIET_TICKS) +
                    " ticks (15 minutes) after the last event: nothing in the file leads up to it"};
      return false;
    }
    // The one place that writes to `out`, so a replay that fails any check leaves the caller's
    // object as it was.
    out = std::move(r_);
    return true;
  }

 private:
  bool magic(LineReader& in) {
    const std::string magic = "voidway replay ";
    if (in.rest().substr(0, magic.size()) != magic) return in.fail(fault_, "not a replay: expected 'voidway replay 3'");
    in.skip(magic.size());
    int64_t version = 0;
    // Copied before the number is read, so an unsupported version is reported at its own column
    // and not behind it.
    LineReader at_version = in;
    if (!in.number(fault_, 1, 1000000, &version, "the format version")) return false;
    if (version < REPLAY_UNSEALED_VERSION || version > REPLAY_FORMAT_VERSION) {
      return at_version.fail(fault_, "format version " + std::to_string(version) + ": this game reads versions " +
                                         std::to_string(REPLAY_UNSEALED_VERSION) + " to " +
                                         std::to_string(REPLAY_FORMAT_VERSION));
    }
    // The oldest readable format has no seal, the session format added it, and the newest added
    // the tour's start. The tests rely on the version constants rising in that order.
    sealed_format_ = version >= REPLAY_SESSION_VERSION;
    tour_format_ = version == REPLAY_FORMAT_VERSION;
    if (!in.end(fault_)) return false;
    stage_ = GAME;
    return true;
  }

  // The end mark: the digest of every line before it, each with its line
  // feed (a carriage return before it does not count), and nothing after it.
  bool seal(LineReader& in, LineReader whole, std::string_view body, bool more, int line_no) {
    in.skip(5);
    std::string_view digest = in.rest();
    if (digest.size() != REPLAY_DIGEST_LENGTH || digest.find_first_not_of("0123456789abcdef") != std::string_view::npos)
      return in.fail(fault_, "expected the seal as 64 hexadecimal digits");
    // Declared outside the block because `body` becomes a view of it and is still used after the
    // block ends.
    std::string plain;
    // The digest was made over plain line feeds, so "end 5\r\n" is digested as "end 5\n" and a
    // file with Windows line breaks still matches.
    if (body.find('\r') != std::string_view::npos) {
      plain.reserve(body.size());
      for (char ch : body)
        if (ch != '\r') plain += ch;
      body = plain;
    }
    if (replay_seal_line(body).compare(5, REPLAY_DIGEST_LENGTH, digest) != 0)
      return whole.fail(fault_, "the seal does not match the lines before it: the file was changed");
    // Checked after the digest, so a changed file is reported as changed first. The fault names
    // the line after the seal, where the surplus begins.
    if (more) return LineReader(std::string_view(), line_no + 1).fail(fault_, "nothing may follow the seal");
    r_.sealed = true;
    return true;
  }

  bool game(LineReader& in) {
    if (!read_header(in, "game", fault_)) return false;
    // The version is one word: a space after it is caught by the check for the end of the line.
    std::string_view v = in.word();
    if (v.size() > 40) return in.fail(fault_, "game version too long");
    r_.game_version = std::string(v);
    if (!in.end(fault_)) return false;
    stage_ = ROADS;
    return true;
  }

  // `whole` is a fresh reader at column 1, for faults that concern the line as a whole. Either
  // kind of roads fills its own members of the replay, and the digests are taken in lower case
  // only.
  bool roads(LineReader& in, LineReader whole) {
    if (!read_header(in, "roads", fault_)) return false;
    std::string_view kind = in.word();
    if (kind == "built-in") {
      // older versions wrote no digest of the roads
      if (!in.at_end()) {
        if (!in.space(fault_)) return false;
        std::string_view digest = in.word();
        if (digest.size() != REPLAY_ROADS_DIGEST_LENGTH ||
            digest.find_first_not_of("0123456789abcdef") != std::string_view::npos)
          return whole.fail(fault_, "expected the roads' digest as 8 hexadecimal digits");
        if (!in.end(fault_)) return false;
        r_.roads_digest = std::string(digest);
      }
    } else if (kind == "pack") {
      if (!in.space(fault_)) return false;
      std::string_view digest = in.word();
      if (digest.size() != REPLAY_DIGEST_LENGTH ||
          digest.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return whole.fail(fault_, "expected the pack's SHA-256 as 64 hexadecimal digits");
      if (!in.space(fault_)) return false;
      std::string_view name = in.rest();
      if (name.size() > REPLAY_MAX_PACK_NAME) return in.fail(fault_, "pack name too long");
      r_.pack_digest = std::string(digest);
      r_.pack_name = std::string(name);
    } else {
      return whole.fail(fault_, "expected 'roads built-in' or 'roads pack DIGEST NAME'");
    }
    // Formats without a tour skip three stages, so last_tick_ stays 0 and their events are
    // measured from tick 0.
    stage_ = tour_format_ ? FROM : WATCH;
    return true;
  }

  // A tour's start: its tick, and the stamps numbered before it, which may
  // come again in it.
  bool from_or_stamps(LineReader& in) {
    if (!read_header(in, stage_ == FROM ? "from" : "stamps", fault_)) return false;
    int64_t n = 0;
    if (!in.number(fault_, 0, MAX_TICK, &n, stage_ == FROM ? "a tick" : "a count of stamps")) return false;
    if (!in.end(fault_)) return false;
    if (stage_ == FROM) {
      // Setting last_tick_ too makes event() refuse ticks before the tour's start and measure the
      // first quiet stretch from there.
      r_.from = last_tick_ = static_cast<uint32_t>(n);
      stage_ = STAMPS;
    } else {
      r_.stamps_before = static_cast<uint32_t>(n);
      // With 5 stamps before the tour, the numbers 0 to 4 may come again, 5 is the next new one
      // and 6 is refused.
      stamps_seen_ = r_.stamps_before;
      stage_ = SNAPSHOT;
    }
    return true;
  }

  // The machine at the tour's start in base64, a line after another, every
  // one but the last of the full length.
  bool snapshot_line(LineReader& in, LineReader whole) {
    in.skip(9);
    std::string_view part = in.rest();
    // Starts out as the full length, so the first line passes; after a shorter one any further
    // 'snapshot' line is refused.
    if (last_snapshot_line_ != REPLAY_SNAPSHOT_LINE)
      return whole.fail(fault_, "only the last 'snapshot' line may be shorter");
    if (part.empty() || part.size() > REPLAY_SNAPSHOT_LINE || part.size() % 4 != 0)
      return in.fail(fault_, "a 'snapshot' line holds base64 in groups of four, at most " +
                                 std::to_string(REPLAY_SNAPSHOT_LINE) + " characters");
    // Tested before appending, so the text does not grow past the base64 length of the largest
    // snapshot allowed: every three bytes, or part of three, take four characters.
    if (snapshot_text_.size() + part.size() > (REPLAY_MAX_SNAPSHOT_BYTES + 2) / 3 * 4)
      return in.fail(fault_, "the snapshot is larger than " + std::to_string(REPLAY_MAX_SNAPSHOT_BYTES >> 20) + " MB");
    last_snapshot_line_ = part.size();
    snapshot_text_.append(part);
    return true;
  }

  // The line after the snapshot's: the snapshot is whole.
  bool snapshot_end(LineReader whole, int line_no) {
    if (snapshot_text_.empty()) return whole.fail(fault_, "expected the 'snapshot' lines");
    // Decoded in one piece once all lines are in. The fault is put on the line before the current
    // one, as the current one already belongs to the next stage.
    if (!unbase64(snapshot_text_, &r_.snapshot))
      return LineReader(std::string_view(), line_no - 1).fail(fault_, "the snapshot is not base64");
    snapshot_text_.clear();
    stage_ = WATCH;
    return true;
  }

  bool watch_or_end(LineReader& in, int line_no) {
    if (!read_header(in, stage_ == WATCH ? "watch" : "end", fault_)) return false;
    int64_t tick = 0;
    LineReader at_tick = in;
    if (!in.number(fault_, 0, MAX_TICK, &tick, "a tick")) return false;
    if (!in.end(fault_)) return false;
    if (stage_ == WATCH) {
      if (tick < r_.from) return at_tick.fail(fault_, "watching begins before the tour's start");
      r_.watch_from = static_cast<uint32_t>(tick);
      stage_ = END;
    } else {
      // Together with the test above this keeps from <= watch <= end, which the unsigned
      // subtraction in finish() depends on.
      if (tick < r_.watch_from) return at_tick.fail(fault_, "the end comes before the watch tick");
      r_.end = static_cast<uint32_t>(tick);
      // Kept because the distance from the last event to the end is known only in finish(), which
      // then reports it on this line.
      end_line_ = line_no;
      stage_ = EVENTS;
    }
    return true;
  }

  // TICK WHAT ...
  bool event(LineReader& in, LineReader whole, int line_no) {
    int64_t tick64 = 0;
    if (!in.number(fault_, 0, MAX_TICK, &tick64, "a tick")) return false;
    auto tick = static_cast<uint32_t>(tick64);
    // Must come before the test for quiet stretches: a smaller tick would wrap in that subtraction
    // and be reported as a long silence.
    if (tick < last_tick_) return whole.fail(fault_, "ticks must not decrease");
    if (tick > r_.end) return whole.fail(fault_, "an event after the end tick");
    if (tick - last_tick_ > REPLAY_MAX_QUIET_TICKS) return whole.fail(fault_, quiet_fault());
    // Moves on for a 'quiet' line as well, which is how such a mark starts a new stretch although
    // it stores nothing.
    last_tick_ = tick;
    if (!in.space(fault_)) return false;
    LineReader at_word = in;
    std::string_view what = in.word();
    if (what == "key" || what == "char") return inputs(in, tick, what == "char");
    if (what == "file") return file_read(in, tick);
    if (what == "stamp") return stamp(in, tick);
    if (what == "lock") return lock(in, tick);
    if (what == "quiet") return in.end(fault_);  // nothing happened: the mark that lets a quiet stretch be long
    if (what == "quit") return quit(in, tick, at_word);
    if (what == "stick" || what == "buttons" || what == "mouse") return device_read(in, tick, what);
    if (what == "claim") return claim(in, tick, line_no);
    return at_word.fail(fault_, "expected key, char, file, stamp, lock, quiet, quit, stick, buttons, mouse or claim");
  }

  bool inputs(LineReader& in, uint32_t tick, bool console) {
    // The body runs at least once, so a 'key' or 'char' line without a byte is refused by space().
    do {
      if (!in.space(fault_)) return false;
      uint8_t b = 0;
      if (!in.hex_byte(fault_, &b)) return false;
      if (!in.at_end() && in.peek() != ' ') return in.fail(fault_, "expected a space between bytes");
      r_.inputs.push_back(ReplayInput{tick, console, b});
    } while (!in.at_end());
    return true;
  }

  bool file_read(LineReader& in, uint32_t tick) {
    if (!in.space(fault_)) return false;
    LineReader at_status = in;
    std::string_view status = in.word();
    ReplayFileRead read{tick, ReplayFileStatus::ok, {}};
    if (status == "ok") {
      if (!in.space(fault_)) return false;
      // The bytes stand without spaces, so 4f0a is two bytes; an odd digit at the end is refused
      // by hex_byte.
      while (!in.at_end()) {
        // Tested before the next byte is read, so a read of exactly the maximum length passes.
        if (read.bytes.size() == REPLAY_MAX_FILE_BYTES) return in.fail(fault_, "file read too long");
        uint8_t b = 0;
        if (!in.hex_byte(fault_, &b)) return false;
        read.bytes.push_back(b);
      }
    } else if (status == "missing") {
      read.status = ReplayFileStatus::missing;
    } else if (status == "short") {
      read.status = ReplayFileStatus::short_file;
    } else if (status == "unreadable") {
      read.status = ReplayFileStatus::unreadable;
    } else {
      return at_status.fail(fault_, "expected ok, missing, short or unreadable");
    }
    if (!in.end(fault_)) return false;
    r_.file_reads.push_back(std::move(read));
    return true;
  }

  bool stamp(LineReader& in, uint32_t tick) {
    if (!in.space(fault_)) return false;
    int64_t id = 0;
    LineReader at_id = in;
    if (!in.number(fault_, 0, UINT32_MAX - 1, &id, "the stamp's number")) return false;
    // Numbered in order of first appearance: a new one is the next number.
    if (static_cast<uint64_t>(id) > stamps_seen_) return at_id.fail(fault_, "stamps are numbered in order from 0");
    // Counts up for a new number only: after 0 and 1 the next may be 0, 1 or 2, and just the 2
    // raises the count to 3.
    if (static_cast<uint64_t>(id) == stamps_seen_) ++stamps_seen_;
    if (!in.end(fault_)) return false;
    r_.stamps.push_back(ReplayStamp{tick, static_cast<uint32_t>(id)});
    return true;
  }

  bool lock(LineReader& in, uint32_t tick) {
    if (!in.space(fault_)) return false;
    LineReader at_result = in;
    std::string_view result = in.word();
    if (result != "ok" && result != "failed") return at_result.fail(fault_, "expected ok or failed");
    if (!in.end(fault_)) return false;
    r_.locks.push_back(ReplayLock{tick, result == "ok"});
    return true;
  }

  bool quit(LineReader& in, uint32_t tick, const LineReader& at_word) {
    if (!in.end(fault_)) return false;
    // The fault points to the word 'quit', because the cursor already stands at the end of the
    // line.
    if (!r_.quits.empty()) return at_word.fail(fault_, "a session quits once");
    r_.quits.push_back(ReplayQuit{tick});
    return true;
  }

  bool device_read(LineReader& in, uint32_t tick, std::string_view what) {
    // Starts as `buttons`, so only the stick and the mouse need to set their device. The fields a
    // device does not have stay 0.
    ReplayDeviceRead read{tick, ReplayDevice::buttons, 0, 0, 0, 0};
    if (what == "stick") {
      if (!in.space(fault_)) return false;
      LineReader at_axis = in;
      std::string_view axis = in.word();
      if (axis == "x")
        read.device = ReplayDevice::stick_x;
      else if (axis == "y")
        read.device = ReplayDevice::stick_y;
      else
        return at_axis.fail(fault_, "expected the axis, x or y");
    } else if (what == "mouse") {
      read.device = ReplayDevice::mouse;
    }
    if (!in.space(fault_)) return false;
    int64_t n = 0, x = 0, y = 0, b = 0;
    LineReader at_read = in;
    if (!in.number(fault_, 0, UINT32_MAX - 1, &n, "the read's number")) return false;
    // The device's value is the index into two arrays of four, so the values of ReplayDevice must
    // stay within 0 to 3.
    auto d = static_cast<size_t>(read.device);
    // any_read_ is needed because a first read may carry number 0, which last_read_ alone could
    // not tell from none. Reads 0, 3, 4 pass and another 4 is refused; gaps are allowed, and each
    // stick axis counts by itself.
    if (any_read_[d] && n <= last_read_[d]) return at_read.fail(fault_, "read numbers of a device must grow");
    any_read_[d] = true;
    last_read_[d] = static_cast<uint32_t>(n);
    read.read = static_cast<uint32_t>(n);
    if (!in.space(fault_)) return false;
    if (read.device == ReplayDevice::buttons) {
      if (!in.number(fault_, 0, 3, &x, "the buttons (0..3)")) return false;
    } else if (read.device == ReplayDevice::mouse) {
      if (!in.number(fault_, -32768, 32767, &x, "the mouse's x")) return false;
      if (!in.space(fault_) || !in.number(fault_, -32768, 32767, &y, "the mouse's y")) return false;
      if (!in.space(fault_) || !in.number(fault_, 0, 7, &b, "the mouse buttons (0..7)")) return false;
    } else {
      if (!in.number(fault_, -1, 32767, &x, "the axis reading (-1..32767)")) return false;
    }
    if (!in.end(fault_)) return false;
    read.x = static_cast<int32_t>(x);
    read.y = static_cast<int32_t>(y);
    read.buttons = static_cast<int32_t>(b);
    r_.device_reads.push_back(read);
    return true;
  }

  bool claim(LineReader& in, uint32_t tick, int line_no) {
    if (!in.space(fault_)) return false;
    LineReader at_event = in;
    std::string_view event = in.word();
    for (char ch : event)
      if (!name_char(ch)) return at_event.fail(fault_, "expected an event name (a-z, _)");
    // Taken before read_fields moves the cursor. That call only checks the form, and the text is
    // then stored unparsed: "claim run_end outcome=0" keeps the event "run_end" and the fields
    // "outcome=0", without the space between them.
    std::string_view fields = in.rest();
    if (!read_fields(in, fault_)) return false;
    if (!fields.empty()) fields.remove_prefix(1);
    r_.claims.push_back(ReplayClaim{tick, std::string(event), std::string(fields), line_no});
    return true;
  }

  // In the order of the file. finish() uses the value as an index and takes EVENTS to mean that
  // the header is complete.
  enum Stage { MAGIC, GAME, ROADS, FROM, STAMPS, SNAPSHOT, WATCH, END, EVENTS };
  ReplayFault& fault_;
  Replay r_;
  Stage stage_ = MAGIC;
  uint32_t last_tick_ = 0;
  uint32_t last_read_[4] = {};
  // Wider than the stamp numbers, so the count can pass the largest of them without wrapping.
  uint64_t stamps_seen_ = 0;
  bool any_read_[4] = {};
  bool sealed_format_ = false;
  bool tour_format_ = false;
  std::string snapshot_text_;
  size_t last_snapshot_line_ = REPLAY_SNAPSHOT_LINE;
  int end_line_ = 0;
};

}  // namespace

bool read_replay(std::string_view text, Replay& out, ReplayFault& fault) {
  if (text.size() > REPLAY_MAX_BYTES) {
    fault = {1, 1, "larger than " + std::to_string(REPLAY_MAX_BYTES >> 20) + " MB: not a replay"};
    return false;
  }
  ReplayReader reader(fault);
  size_t pos = 0;
  int line_no = 0;
  while (pos < text.size()) {
    const size_t line_start = pos;
    size_t nl = text.find('\n', pos);
    // A last line without a line feed is read like any other. An empty text skips the loop, and
    // finish() reports the missing first line.
    size_t stop = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(pos, stop - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    ++line_no;
    // A file that went through a Windows editor keeps its line breaks.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The lines are passed on without their line ends, but the text before them is passed
    // untouched, since the seal covers the line feeds.
    if (!reader.line(line, line_no, text.substr(0, line_start), pos < text.size())) return false;
  }
  return reader.finish(line_no, out);
}

bool load_replay_file(const char* path, Replay& replay, std::string& error) {
  // Never waits on a pipe or a device, and never reads one without end.
  int open_error = 0;
  std::FILE* f = open_regular_file(path, &open_error);
  if (f == nullptr) {
    error = std::string(path) + (open_error == FILE_NOT_REGULAR
                                     ? ": not a regular file"
                                     : ": cannot open: " + std::string(std::strerror(open_error)));
    return false;
  }
  std::string text;
  char chunk[65536];
  for (;;) {
    size_t got = std::fread(chunk, 1, sizeof chunk, f);
    // fread returns 0 both at the end and on an error, so ferror tells them apart. The message is
    // built before fclose, which may change errno.
    if (got == 0 && std::ferror(f) != 0) {
      error = std::string(path) + ": cannot read: " + std::strerror(errno);
      std::fclose(f);
      return false;
    }
    if (got == 0) break;
    text.append(chunk, got);
    // Stops at most one chunk past the limit, so a huge file is not held in memory; the text is
    // then long enough for read_replay to refuse it by size.
    if (text.size() > REPLAY_MAX_BYTES) break;
  }
  std::fclose(f);
  ReplayFault fault;
  if (read_replay(text, replay, fault)) return true;
  // Path, line and column are joined with colons, as in "a.txt:12:5: expected one space".
  error = std::string(path) + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column) + ": " + fault.what;
  return false;
}

bool next_claim_field(std::string_view& rest, std::string_view* key, std::string_view* value) {
  while (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
  // Gives views into the text behind `rest` and cuts the field off its front. From road=2 name="a
  // b" the first call gives road and 2, the second name and a b without the quotes, and the third
  // finds no '=' and returns false.
  size_t eq = rest.find('=');
  if (eq == std::string_view::npos) return false;
  *key = rest.substr(0, eq);
  size_t start = eq + 1, stop;
  if (start < rest.size() && rest[start] == '"') {
    stop = rest.find('"', start + 1);
    if (stop == std::string_view::npos) return false;
    *value = rest.substr(start + 1, stop - start - 1);
    ++stop;
  } else {
    // Without a further space find gives npos, and the minimum turns that into the end of the
    // text, so the last field is cut correctly.
    stop = std::min(rest.find(' ', start), rest.size());
    *value = rest.substr(start, stop - start);
  }
  rest.remove_prefix(stop);
  return true;
}

bool claim_field(std::string_view fields, std::string_view key, std::string* value) {
  std::string_view k, v;
  // `fields` is a copy of the view, so the caller's is not used up. The first field of that name
  // wins, and `value` stays as it was when there is none.
  while (next_claim_field(fields, &k, &v))
    if (k == key) {
      *value = std::string(v);
      return true;
    }
  return false;
}

}  // namespace platform
