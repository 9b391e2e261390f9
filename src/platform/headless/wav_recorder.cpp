/*
 * Speaker changes are stamped with timer-input time and held by the synthesiser until the run
 * advances, when the samples up to the new tick are rendered and appended to the file. A header
 * with zero sizes goes out first as a placeholder, and finishing goes back to fill in the real
 * ones. A tick's changes must arrive before the advance past that tick.
 */
#include "platform/headless/wav_recorder.h"

#include <cerrno>
#include <cstdio>

#include "platform/audio/speaker_synth.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace platform {
namespace {

constexpr int RATE = 44100;
constexpr int BLOCK = 1024;

void put16(std::FILE* f, uint16_t v) {
  std::fputc(v & 0xff, f);
  std::fputc(v >> 8, f);
}
void put32(std::FILE* f, uint32_t v) {
  put16(f, static_cast<uint16_t>(v & 0xffff));
  put16(f, static_cast<uint16_t>(v >> 16));
}

class FileWavRecorder final : public WavRecorder {
 public:
  explicit FileWavRecorder(std::FILE* f) : file_(f), synth_(RATE) { write_header(0); }

  void speaker_changed(uint32_t tick, uint16_t divisor, bool gate) override {
    synth_.change(uint64_t(tick) * PIT_COUNTS_PER_TICK, divisor, gate);
  }

  bool advance_to_tick(uint32_t tick) override {
    if (file_ == nullptr) return false;
    // The target is worked out from the start of the run, not added up tick by tick, so the
    // rounding down never accumulates. A tick already rendered writes nothing.
    uint64_t target = (uint64_t(tick) * PIT_COUNTS_PER_TICK * RATE) / PIT_HZ;
    int16_t buffer[BLOCK];
    uint8_t bytes[2 * BLOCK];
    while (samples_ < target) {
      uint64_t left = target - samples_;
      int n = left < BLOCK ? static_cast<int>(left) : BLOCK;
      // Sample s of the recording is heard at timer-input time s * PIT_HZ / RATE.
      synth_.render(buffer, n, SpeakerSynth::sample_time(samples_), SpeakerSynth::SAMPLE_STEP);
      // Little-endian whatever the machine, a block at a time.
      for (int i = 0; i < n; ++i) {
        uint16_t v = static_cast<uint16_t>(buffer[i]);
        bytes[2 * i] = static_cast<uint8_t>(v & 0xff);
        bytes[2 * i + 1] = static_cast<uint8_t>(v >> 8);
      }
      if (std::fwrite(bytes, 2, static_cast<size_t>(n), file_) != static_cast<size_t>(n)) return false;
      samples_ += static_cast<uint32_t>(n);
    }
    return std::ferror(file_) == 0;
  }

  bool finish() override {
    if (file_ == nullptr) return false;
    bool ok = std::ferror(file_) == 0;
    // The reason is saved at once because fclose may overwrite errno; it is put back at the end
    // for the caller.
    int error = ok ? 0 : errno;
    if (ok && std::fseek(file_, 0, SEEK_SET) != 0) ok = false, error = errno;
    if (ok) write_header(static_cast<uint32_t>(samples_));
    if (ok && std::ferror(file_) != 0) ok = false, error = errno;
    // Buffered bytes may reach the disk only here, so a failed close counts as a failed recording.
    if (std::fclose(file_) != 0 && ok) ok = false, error = errno;
    file_ = nullptr;
    if (!ok) errno = error != 0 ? error : EIO;
    return ok;
  }

 private:
  void write_header(uint32_t samples) {
    uint32_t data_bytes = samples * 2;
    std::fwrite("RIFF", 1, 4, file_);
    // The size leaves out its own field and the tag before it: 36 header bytes remain, so 1000
    // samples give 2036.
    put32(file_, 36 + data_bytes);
    std::fwrite("WAVEfmt ", 1, 8, file_);
    put32(file_, 16);
    put16(file_, 1);  // PCM
    put16(file_, 1);  // mono
    put32(file_, RATE);
    put32(file_, RATE * 2);
    put16(file_, 2);
    put16(file_, 16);
    std::fwrite("data", 1, 4, file_);
    put32(file_, data_bytes);
  }

  std::FILE* file_;
  SpeakerSynth synth_;
  uint64_t samples_ = 0;
};

}  // namespace

WavRecorder* make_wav_recorder(const char* path) {
  std::FILE* f = open_file(path, "wb");
  if (f == nullptr) return nullptr;
  return new FileWavRecorder(f);
}

}  // namespace platform
