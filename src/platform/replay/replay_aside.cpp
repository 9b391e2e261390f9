#include "platform/replay/replay_aside.h"

#include "platform/backend.h"
#include "platform/replay/replay_session.h"
#include "platform/trace.h"

namespace platform {
namespace {

// Virtual time, one tick an idle(), as the harness has it; nothing is shown
// or heard, and the replay's quit is never asked for: the playing stops
// before it, so the game in hand is not told to quit.
class AsideBackend final : public Backend {
 public:
  void idle() override {
    const Replay& replay = *session_replay();
    const uint32_t now = tick_count();
    if (!session_departure().empty() || now >= replay.end || (!replay.quits.empty() && replay.quits[0].tick <= now))
      end_aside();
    session_deliver_due(now);
    run_tick();
  }
  void speaker_changed(uint16_t, bool) override {}
};

}  // namespace

bool play_replay_aside(const Replay& replay, void (*play)()) {
  session_play_aside(&replay);
  trace_set_aside(true);
  AsideBackend backend;
  run_aside(&backend, play);
  const bool departed = !session_departure().empty();
  trace_set_aside(false);
  session_put_back();
  return !departed;
}

[[noreturn]] void end_replay_aside() { end_aside(); }

}  // namespace platform
