/*
 * Keeps one constant table of commands and answers lookups on it by name, by default scan code or
 * as a whole. The pointers handed out lead into that table and stay valid for the whole run, so
 * two commands are the same exactly when their addresses are, which key_owner relies on.
 */
#include "platform/window/key_bindings.h"

#include <cstring>

namespace platform {
namespace {

// clang-format off
constexpr KeyCommand COMMANDS[] = {
    {"left",     0x4b, true,  "Left"},
    {"right",    0x4d, true,  "Right"},
    {"faster",   0x48, true,  "Up"},
    {"slower",   0x50, true,  "Down"},
    {"jump",     0x39, false, "Space"},
    {"pause",    0x19, false, "P"},
    {"sound",    0x1f, false, "S"},
    {"joystick", 0x24, false, "J"},
    {"keyboard", 0x25, false, "K"},
    {"mouse",    0x32, false, "M"},
    {"demo",     0x20, false, "D"},
    {"play",     0x1c, false, "Return"},
    {"quit",     0x01, false, "Escape"},
};
// clang-format on

}  // namespace

std::span<const KeyCommand> key_commands() { return COMMANDS; }

const KeyCommand* find_key_command(const char* name) {
  for (const KeyCommand& c : COMMANDS)
    if (std::strcmp(c.name, name) == 0) return &c;
  return nullptr;
}

const KeyCommand* default_command_of(uint8_t code, bool extended) {
  for (const KeyCommand& c : COMMANDS)
    if (c.code == code && c.extended == extended) return &c;
  return nullptr;
}

const KeyCommand* key_owner(const KeyCommand* command, const KeyCommand* mapped_to, const KeyCommand* by_default,
                            bool by_default_moved) {
  // A mapping outranks the default: if pause was mapped to Space, jump asking for Space gets pause
  // back. A command asking for a key it already has is no conflict.
  if (mapped_to != nullptr) return mapped_to == command ? nullptr : mapped_to;
  // A command moved to a key of its own leaves its default key free.
  if (by_default == nullptr || by_default == command || by_default_moved) return nullptr;
  return by_default;
}

}  // namespace platform
