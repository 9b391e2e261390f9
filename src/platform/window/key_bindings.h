// The commands a key.* line of the settings (or the options screen) can
// give a key of its own, the PC key each is on by default, and the rule
// that keeps every command on a key: a key already giving one command is
// refused to another, by the name of the command that has it.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

struct KeyCommand {
  const char* name;         // as in "key.NAME"
  uint8_t code;             // the PC key the game knows it by
  bool extended;            // that key's e0 prefix
  const char* default_key;  // the key it is on by default, by its window name
};
std::span<const KeyCommand> key_commands();
const KeyCommand* find_key_command(const char* name);
// The command the PC key gives when nothing is mapped to it; nullptr: none.
const KeyCommand* default_command_of(uint8_t code, bool extended);

// Who has a key already, for `command` asking for it: the command a
// mapping gave it before (`mapped_to`, nullptr: none), else the command it
// gives by default (`by_default`) unless that command has moved to a key of
// its own (`by_default_moved`). nullptr: the key is free for `command`.
const KeyCommand* key_owner(const KeyCommand* command, const KeyCommand* mapped_to, const KeyCommand* by_default,
                            bool by_default_moved);

}  // namespace platform
