#include "platform/sdl/sdl_audio.h"

#include <chrono>

#include "platform/platform.h"
#include "platform/sdl/alsa_quiet.h"

namespace platform {
namespace {

constexpr int WANTED_RATE = 48000;
constexpr int WANTED_SAMPLES = 256;  // 5.3 ms a buffer
// Room for the tick's late wake-up before its changes are needed.
constexpr int64_t MARGIN_MS = 6;
// Farther than a tenth of a second off the clock, the mapping jumps instead
// of slewing.
constexpr int64_t RESYNC_PER_SECOND = 10;
// The mapping error is corrected by a twentieth per callback, and the
// correction changes the sample step by at most a two-hundredth.
constexpr int64_t SLEW_PARTS = 20;
constexpr int64_t MAX_RATE_PARTS = 200;

int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

bool SdlAudio::open(int volume, const std::atomic<int64_t>* clock_start_ns) {
  clock_start_ns_ = clock_start_ns;
  quiet_alsa_probe();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = WANTED_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = WANTED_SAMPLES;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  synth_ = new SpeakerSynth(have.freq);
  synth_->set_volume(volume);
  rate_ = have.freq;
  // In the synthesiser's time units: a sample is SAMPLE_STEP, a second
  // PIT_HZ * rate.
  lag_ = int64_t{have.samples} * SpeakerSynth::SAMPLE_STEP + MARGIN_MS * PIT_HZ * rate_ / 1000;
  // The lag behind the clock, plus one buffer waiting in the device.
  latency_ms_ = static_cast<double>(2 * int64_t{have.samples} * 1000 + MARGIN_MS * have.freq) / have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  delete synth_;
  synth_ = nullptr;
}

void SdlAudio::device_removed(SDL_AudioDeviceID id) {
  if (device_ != 0 && id == device_) close();
}

void SdlAudio::speaker_changed(uint64_t pit_time, uint16_t divisor, bool gate) {
  if (synth_ != nullptr) synth_->change(pit_time, divisor, gate);
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
  static_cast<SdlAudio*>(self)->fill(reinterpret_cast<int16_t*>(stream), len / 2);
}

void SdlAudio::fill(int16_t* out, int count) {
  if (count <= 0) return;
  const int64_t nominal = SpeakerSynth::SAMPLE_STEP;
  const int64_t second = int64_t{PIT_HZ} * rate_;
  // The steady clock in the synthesiser's units, by whole microseconds and
  // their remainder so that no product leaves 64 bits.
  const int64_t us = (steady_ns() - clock_start_ns_->load()) / 1000;
  const int64_t now = us / 1000000 * second + us % 1000000 * second / 1000000;
  const int64_t target = now - lag_;
  const int64_t error = target - position_;
  int64_t step = nominal;
  if (!started_ || error > second / RESYNC_PER_SECOND || error < -second / RESYNC_PER_SECOND) {
    position_ = target;
    started_ = true;
  } else {
    // Spread a share of the error over this buffer, within a small rate
    // change, so the sound card's drift never piles up.
    int64_t change = error / (SLEW_PARTS * count);
    if (change > nominal / MAX_RATE_PARTS) change = nominal / MAX_RATE_PARTS;
    if (change < -nominal / MAX_RATE_PARTS) change = -nominal / MAX_RATE_PARTS;
    step = nominal + change;
  }
  synth_->render(out, count, position_, step);
  position_ += count * step;
}

}  // namespace platform
