// Fuzz target: the replay reader on any bytes. It must never crash, hang or
// grow without bound; a fault names a line and column; a replay it takes is
// written back and reads again to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/replay/replay.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::Replay replay, again;
  platform::ReplayFault fault;
  if (!platform::read_replay(text, replay, fault)) {
    if (fault.line < 1 || fault.column < 1 || fault.what.empty()) std::abort();
    return 0;
  }
  const std::string written = platform::write_replay(replay);
  if (!platform::read_replay(written, again, fault)) std::abort();
  if (platform::write_replay(again) != written) std::abort();
  if (again.inputs.size() != replay.inputs.size() || again.claims.size() != replay.claims.size() ||
      again.device_reads.size() != replay.device_reads.size() || again.file_reads.size() != replay.file_reads.size())
    std::abort();
  return 0;
}
