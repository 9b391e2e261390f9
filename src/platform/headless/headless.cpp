#include "platform/headless/headless.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/png.h"
#include "platform/wav_recorder.h"

namespace platform {
namespace {

struct KeyEvent {
  uint32_t tick;
  uint8_t byte;
};

// Reads a keys script: lines "TICK BYTE [BYTE ...]", TICK decimal and
// non-decreasing, bytes hexadecimal; blank lines and '#' lines are ignored.
bool read_keys_script(const char* path, std::vector<KeyEvent>* events) {
  std::FILE* f = std::fopen(path, "r");
  if (f == nullptr) {
    std::fprintf(stderr, "voidway: --keys %s: cannot open\n", path);
    return false;
  }
  char line[4096];
  int line_no = 0;
  uint32_t last_tick = 0;
  bool ok = true;
  while (ok && std::fgets(line, sizeof line, f) != nullptr) {
    ++line_no;
    char* p = line;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '#' || *p == '\n' || *p == '\r' || *p == '\0') continue;
    char* end = nullptr;
    unsigned long tick = std::strtoul(p, &end, 10);
    if (end == p || (*end != ' ' && *end != '\t')) {
      ok = false;
      break;
    }
    if (tick < last_tick || tick > 0xffffffffUL) {
      ok = false;
      break;
    }
    last_tick = static_cast<uint32_t>(tick);
    p = end;
    int bytes = 0;
    for (;;) {
      while (*p == ' ' || *p == '\t') ++p;
      if (*p == '\n' || *p == '\r' || *p == '\0' || *p == '#') break;
      unsigned long b = std::strtoul(p, &end, 16);
      if (end == p || b > 0xff || (*end != ' ' && *end != '\t' && *end != '\n' && *end != '\r' && *end != '\0')) {
        ok = false;
        break;
      }
      events->push_back(KeyEvent{last_tick, static_cast<uint8_t>(b)});
      ++bytes;
      p = end;
    }
    if (bytes == 0) ok = false;
  }
  std::fclose(f);
  if (!ok) std::fprintf(stderr, "voidway: --keys %s: line %d is not 'TICK BYTE [BYTE ...]'\n", path, line_no);
  return ok;
}

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(const Options& options) : options_(options) {}

  bool load() {
    if (options_.keys_path != nullptr && !read_keys_script(options_.keys_path, &keys_)) return false;
    for (int i = 0; i < options_.shot_count; ++i) shots_.push_back(options_.shots[i]);
    // Shots are taken in tick order whatever order they were given in.
    for (size_t i = 1; i < shots_.size(); ++i)
      for (size_t j = i; j > 0 && shots_[j - 1].tick > shots_[j].tick; --j) std::swap(shots_[j - 1], shots_[j]);
    if (options_.audio_path != nullptr) {
      audio_ = make_wav_recorder(options_.audio_path);
      if (audio_ == nullptr) {
        std::fprintf(stderr, "voidway: --audio %s: cannot create\n", options_.audio_path);
        return false;
      }
    }
    return true;
  }

  void idle() override {
    uint32_t now = tick_count();
    while (next_key_ < keys_.size() && keys_[next_key_].tick <= now) deliver_key(keys_[next_key_++].byte);
    while (next_shot_ < shots_.size() && shots_[next_shot_].tick <= now) take_shot(shots_[next_shot_++].path);
    if (options_.stop_at >= 0 && now >= options_.stop_at) exit_program(0, "stop-at");
    poll_quit();
    run_tick();
    if (audio_ != nullptr) audio_->advance_to_tick(tick_count());
  }

  void speaker_changed(uint16_t divisor, bool gate) override {
    if (audio_ != nullptr) audio_->speaker_changed(tick_count(), divisor, gate);
  }

  bool adapter_missing() override { return options_.no_adapter; }

  void shutdown(int) override {
    // Shots still due when the program ends show the last picture.
    while (next_shot_ < shots_.size()) take_shot(shots_[next_shot_++].path);
    if (audio_ != nullptr) {
      audio_->finish();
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
    if (!write_indexed_png(path, pixels, 320, 200, palette, 16))
      std::fprintf(stderr, "voidway: --shot %s: cannot write\n", path);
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
