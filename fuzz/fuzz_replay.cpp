// Fuzz target: the replay reader on any bytes. It must never crash, hang or
// grow without bound; a fault names a line and column; a replay it takes
// claims no more ticks than its lines lead up to, and is written back
// sealed, reads again to the same text, and is refused when that text is cut
// at any line's end before its seal or has a byte changed.
#include <algorithm>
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
  // Every event, and the end, at most a quiet stretch after the one before.
  const uint64_t lines = static_cast<uint64_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (replay.end > lines * platform::REPLAY_MAX_QUIET_TICKS) std::abort();
  const std::string written = platform::write_replay(replay);
  if (!platform::read_replay(written, again, fault) || !again.sealed) std::abort();
  // A cut at a line's end chosen by the input, and a byte of the body changed.
  const size_t seal = written.rfind("seal ");
  size_t cut = written.find('\n', size % seal);
  if (cut != std::string::npos && cut + 1 < written.size()) {
    platform::Replay part;
    if (platform::read_replay(std::string_view(written).substr(0, cut + 1), part, fault)) std::abort();
  }
  std::string changed = written;
  const size_t at = size % seal;
  changed[at] = changed[at] == '0' ? '1' : '0';
  platform::Replay damaged;
  if (platform::read_replay(changed, damaged, fault)) std::abort();
  if (platform::write_replay(again) != written) std::abort();
  if (again.inputs.size() != replay.inputs.size() || again.claims.size() != replay.claims.size() ||
      again.device_reads.size() != replay.device_reads.size() || again.file_reads.size() != replay.file_reads.size())
    std::abort();
  return 0;
}
