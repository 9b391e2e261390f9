// A replay's tour played beside the game in hand, unseen and unheard, as
// fast as the processor allows: the back end, the session and the trace
// file are set aside meanwhile and given back after, so nothing of it
// reaches the player, the trace or the replay being recorded. What the game
// in hand was, the caller keeps and puts back itself (a snapshot).
#pragma once

#include "platform/replay/replay.h"

namespace platform {

// Runs `play`, which puts the machine where the replay begins and plays it
// (replay_tour_from), with the replay's keys, file reads and readings at
// their ticks. Playing ends at the replay's end tick, before its quit, at
// the first departure from its claims, or when `play` ends it (end_aside).
// False when it departed.
bool play_replay_aside(const Replay& replay, void (*play)());
// Ends the playing from inside `play`, wherever it stands.
[[noreturn]] void end_replay_aside();

}  // namespace platform
