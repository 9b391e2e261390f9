#include "platform/sdl/sdl_audio.h"

#include <chrono>
#include <cmath>

#include "platform/platform.h"
#include "platform/sdl/alsa_quiet.h"

namespace platform {
namespace {

constexpr int WANTED_RATE = 48000;
constexpr int WANTED_SAMPLES = 256;  // 5.3 ms a buffer
// Room for the tick's late wake-up before its changes are needed.
constexpr double MARGIN_SECONDS = 0.006;
// Farther than this off the clock, the mapping jumps instead of slewing.
constexpr double RESYNC_SECONDS = 0.1;
// Share of the mapping error corrected per callback, and the largest change
// of the sample step that the correction may make.
constexpr double SLEW = 0.05;
constexpr double MAX_RATE_CHANGE = 0.005;

double steady_ns() {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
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
  double buffer_seconds = static_cast<double>(have.samples) / have.freq;
  lag_pit_ = (buffer_seconds + MARGIN_SECONDS) * PIT_HZ;
  // The lag behind the clock, plus one buffer waiting in the device.
  latency_ms_ = (2 * buffer_seconds + MARGIN_SECONDS) * 1000.0;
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
  double nominal = synth_->nominal_pit_step();
  double now_pit = (steady_ns() - static_cast<double>(clock_start_ns_->load())) * PIT_HZ / 1e9;
  double target = now_pit - lag_pit_;
  double error = target - position_;
  double step = nominal;
  if (!started_ || std::fabs(error) > RESYNC_SECONDS * PIT_HZ) {
    position_ = target;
    started_ = true;
  } else {
    // Spread a share of the error over this buffer, within a small rate
    // change, so the sound card's drift never piles up.
    double change = SLEW * error / (count * nominal);
    if (change > MAX_RATE_CHANGE) change = MAX_RATE_CHANGE;
    if (change < -MAX_RATE_CHANGE) change = -MAX_RATE_CHANGE;
    step = nominal * (1.0 + change);
  }
  synth_->render(out, count, position_, step);
  position_ += count * step;
}

}  // namespace platform
