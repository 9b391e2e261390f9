// Records the speaker in virtual time into a 44,100 Hz 16-bit mono WAV file.
#pragma once

#include <cstdint>

namespace platform {

class WavRecorder {
 public:
  virtual ~WavRecorder() = default;
  virtual void speaker_changed(uint32_t tick, uint16_t divisor, bool gate) = 0;
  // Renders all samples up to the start of `tick`: false (the reason in
  // errno) when the file cannot take them.
  virtual bool advance_to_tick(uint32_t tick) = 0;
  // Writes the header sizes and closes the file: false as above.
  virtual bool finish() = 0;
};

// nullptr when the file cannot be created.
WavRecorder* make_wav_recorder(const char* path);

}  // namespace platform
