#include "platform/headless/headless.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/terminal_text.h"
#include "platform/headless/wav_recorder.h"
#include "platform/png_file.h"
#include "platform/replay/replay_store.h"
#include "platform/system.h"

namespace platform {
namespace {

// Digits of `base` only (no sign, no space, no prefix): the value in `*out`
// and the first character after them, or nullptr when there are none or the
// value exceeds `max`. Counted in 64 bits, where a digit more than `max`
// allows cannot wrap (a long has 32 on some machines).
const char* parse_number(const char* p, int base, uint64_t max, uint64_t* out) {
  uint64_t v = 0;
  const char* start = p;
  for (;; ++p) {
    int d = *p >= '0' && *p <= '9' ? *p - '0' : -1;
    if (base == 16 && *p >= 'a' && *p <= 'f') d = *p - 'a' + 10;
    if (base == 16 && *p >= 'A' && *p <= 'F') d = *p - 'A' + 10;
    if (d < 0) break;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    if (v > max) return nullptr;
  }
  if (p == start) return nullptr;
  *out = v;
  return p;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool parse_keys_line(const char* line, uint32_t* last_tick, std::vector<KeyEvent>* events) {
  const char* p = line;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '#' || *p == '\0' || *p == '\n' || *p == '\r') return true;
  uint64_t tick = 0;
  p = parse_number(p, 10, 0xffffffffU, &tick);
  if (p == nullptr || (*p != ' ' && *p != '\t') || tick < *last_tick) return false;
  size_t first = events->size();
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '\0' || *p == '\n' || *p == '\r' || *p == '#') break;
    uint64_t b = 0;
    p = parse_number(p, 16, 0xff, &b);
    if (p == nullptr || (*p != '\0' && !is_blank(*p))) {
      events->resize(first);
      return false;
    }
    events->push_back(KeyEvent{static_cast<uint32_t>(tick), static_cast<uint8_t>(b)});
  }
  // Only the line break may follow the bytes.
  while (is_blank(*p)) ++p;
  if ((*p != '\0' && *p != '#') || events->size() == first) {
    events->resize(first);
    return false;
  }
  *last_tick = static_cast<uint32_t>(tick);
  return true;
}

// Reads a keys script: lines "TICK BYTE [BYTE ...]", TICK decimal and
// non-decreasing, bytes hexadecimal; blank lines and '#' lines are ignored.
// Lines may be of any length. A folder or a file with zero bytes in it (no
// text at all) is refused.
bool read_keys_script(const char* path, std::vector<KeyEvent>* events) {
  std::FILE* f = open_file(path, "rb");
  struct stat st;
  if (f == nullptr || ::fstat(fileno(f), &st) != 0) {
    tell_terminal(stderr, "voidway: --keys %s: cannot open: %s\n", path, std::strerror(errno));
    if (f != nullptr) std::fclose(f);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    tell_terminal(stderr, "voidway: --keys %s: is a directory\n", path);
    std::fclose(f);
    return false;
  }
  // Whole lines, however long; a zero byte ends the reading at once, so a
  // device that never ends (/dev/zero) is refused rather than read for ever.
  std::string pending;
  char chunk[4096];
  int line_no = 0;
  uint32_t last_tick = 0;
  const char* problem = nullptr;
  bool at_end = false;
  while (problem == nullptr && !at_end) {
    size_t got = std::fread(chunk, 1, sizeof chunk, f);
    if (got == 0) {
      at_end = true;
      if (std::ferror(f) != 0) {
        tell_terminal(stderr, "voidway: --keys %s: cannot read: %s\n", path, std::strerror(errno));
        std::fclose(f);
        return false;
      }
      if (pending.empty()) break;
      pending.push_back('\n');  // the last line without its line break
    } else if (const void* zero = std::memchr(chunk, '\0', got)) {
      size_t before = static_cast<size_t>(static_cast<const char*>(zero) - chunk);
      line_no += 1 + static_cast<int>(std::count(chunk, chunk + before, '\n'));
      problem = "holds a zero byte: not a text file";
      break;
    } else {
      pending.append(chunk, got);
    }
    size_t start = 0, end;
    while (problem == nullptr && (end = pending.find('\n', start)) != std::string::npos) {
      ++line_no;
      pending[end] = '\0';
      if (!parse_keys_line(pending.c_str() + start, &last_tick, events)) problem = "is not 'TICK BYTE [BYTE ...]'";
      start = end + 1;
    }
    pending.erase(0, start);
  }
  std::fclose(f);
  if (problem != nullptr) tell_terminal(stderr, "voidway: --keys %s: line %d %s\n", path, line_no, problem);
  return problem == nullptr;
}

namespace {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(const Options& options) : options_(options) {}

  bool load() {
    if (options_.keys_path != nullptr && !read_keys_script(options_.keys_path, &keys_)) return false;
    for (int i = 0; i < options_.shot_count; ++i) {
      // A shot that could never be written is refused before the run.
      // The probe leaves nothing behind: a run that ends in a failure leaves
      // no empty picture.
      const char* path = options_.shots[i].path;
      int error = probe_writable(path);
      if (error != 0) {
        std::fprintf(stderr, "voidway: --shot %s: cannot create: %s\n", terminal_text(path).c_str(),
                     std::strerror(error));
        return false;
      }
      shots_.push_back(options_.shots[i]);
    }
    // Shots are taken in tick order whatever order they were given in.
    for (size_t i = 1; i < shots_.size(); ++i)
      for (size_t j = i; j > 0 && shots_[j - 1].tick > shots_[j].tick; --j) std::swap(shots_[j - 1], shots_[j]);
    if (options_.audio_path != nullptr) {
      audio_ = make_wav_recorder(options_.audio_path);
      if (audio_ == nullptr) {
        tell_terminal(stderr, "voidway: --audio %s: cannot create\n", options_.audio_path);
        return false;
      }
    }
    return true;
  }

  void idle() override {
    uint32_t now = tick_count();
    while (next_key_ < keys_.size() && keys_[next_key_].tick <= now) deliver_key(keys_[next_key_++].byte);
    if (const Replay* replay = session_replay()) {
      session_deliver_due(now);
      // A replay that quits keeps its tour as the quit did, at this tick.
      poll_quit();
      // The verdict is known at the first departure: playing on would only
      // spend the time a forged end asks for.
      if (!session_departure().empty()) exit_program(0, "replay departs");
      // The session was kept at its end tick: playing it stops there.
      if (now >= replay->end) {
        session_finish_play();
        exit_program(0, "replay end");
      }
    }
    while (next_shot_ < shots_.size() && shots_[next_shot_].tick <= now) take_shot(shots_[next_shot_++].path);
    if (options_.stop_at >= 0 && now >= options_.stop_at) exit_program(0, "stop-at");
    poll_quit();
    run_tick();
    if (audio_ != nullptr && !audio_->advance_to_tick(tick_count())) {
      output_failed("--audio", options_.audio_path, errno);
      exit_program(2, "output");
    }
  }

  void speaker_changed(uint16_t divisor, bool gate) override {
    if (audio_ != nullptr) audio_->speaker_changed(tick_count(), divisor, gate);
  }

  bool adapter_missing() override { return options_.no_adapter; }
  // The ghost is prepared as in the window, and nothing of it shown.
  bool ghost_wanted() override { return options_.ghost; }

  void keep_replay(const std::string& text, const ReplaySummary& summary) override {
    if (options_.replays_dir != nullptr) keep_replay_now(options_, text, summary);
  }

  void shutdown(int) override {
    // Shots still due when the program ends show the last picture.
    while (next_shot_ < shots_.size()) take_shot(shots_[next_shot_++].path);
    if (audio_ != nullptr) {
      if (!audio_->finish()) output_failed("--audio", options_.audio_path, errno);
      delete audio_;
      audio_ = nullptr;
    }
  }

 private:
  void take_shot(const char* path) {
    const DisplaySource& source = display_source();
    static uint8_t pixels[320 * 200];
    uint32_t palette[16];
    if (source.read_indexed == nullptr) {
      std::memset(pixels, 0, sizeof pixels);
      for (int n = 0; n < 16; ++n) palette[n] = 0;
    } else {
      source.read_indexed(pixels);
      for (int n = 0; n < 16; ++n) palette[n] = source.palette_rgb(n);
    }
    int error = 0;
    if (!write_indexed_png(path, pixels, 320, 200, palette, 16, &error)) {
      output_failed("--shot", path, error);
      if (!program_exiting()) exit_program(2, "output");
    }
  }

  Options options_;
  std::vector<KeyEvent> keys_;
  size_t next_key_ = 0;
  std::vector<Shot> shots_;
  size_t next_shot_ = 0;
  WavRecorder* audio_ = nullptr;
};

}  // namespace

Backend* make_headless_backend(const Options& options) {
  auto* backend = new HeadlessBackend(options);
  if (!backend->load()) {
    delete backend;
    return nullptr;
  }
  return backend;
}

}  // namespace platform
