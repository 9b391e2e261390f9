#include "platform/window/key_bindings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/window/settings.h"

namespace {

using platform::find_key_command;
using platform::KeyCommand;
using platform::KeyMapping;

KeyMapping mapping(const char* command, const char* key) {
  KeyMapping m{};
  std::strncpy(m.command, command, sizeof m.command - 1);
  std::strncpy(m.key, key, sizeof m.key - 1);
  return m;
}

// Every command keeps a key: a key that gives one command is refused to
// another, by the name of the one that has it, unless that one has moved.
TEST(KeyBindings, ATakenKeyIsRefusedByItsOwner) {
  const KeyCommand* pause = find_key_command("pause");
  const KeyCommand* sound = find_key_command("sound");
  const KeyCommand* jump = find_key_command("jump");
  ASSERT_NE(pause, nullptr);
  ASSERT_EQ(platform::default_command_of(0x1f, false), sound);
  ASSERT_EQ(platform::default_command_of(0x39, false), jump);
  EXPECT_EQ(platform::default_command_of(0x1f, true), nullptr);

  struct Case {
    const char* what;
    const KeyCommand* mapped_to;
    const KeyCommand* by_default;
    bool moved;
    const KeyCommand* owner;
  } cases[] = {
      {"S gives sound, which has no other key", nullptr, sound, false, sound},
      {"sound moved to F", nullptr, sound, true, nullptr},
      {"a key of no command", nullptr, nullptr, false, nullptr},
      {"pause's own key", nullptr, pause, false, nullptr},
      {"mapped to jump already", jump, nullptr, false, jump},
      {"mapped to jump, on sound's moved key", jump, sound, true, jump},
      {"mapped to pause already", pause, sound, false, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::key_owner(pause, c.mapped_to, c.by_default, c.moved), c.owner) << c.what;
}

// The file as written names every command's key: the player's own as
// lines, the defaults as comments, and it keeps what the player wrote.
TEST(KeyBindings, TheSettingsListEveryCommandsKey) {
  platform::WindowSettings s;
  s.key_mappings[0] = mapping("jump", "Left Ctrl");
  s.key_mapping_count = 1;
  const std::string fresh = platform::format_settings(s);
  for (const KeyCommand& c : platform::key_commands()) {
    const std::string line =
        std::string(c.name == std::string("jump") ? "key.jump = Left Ctrl"
                                                  : "# key." + std::string(c.name) + " = " + c.default_key) +
        "\n";
    EXPECT_NE(fresh.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(platform::parse_settings_text(fresh).values.key_mapping_count, 1);

  // A player's file: a mapping taken away is commented out, a new one takes
  // the commented line's place, the rest are added once.
  const std::string mine =
      "volume = 20\r\n"
      "key.pause = Q\r\n"
      "  # key.sound = S\n"
      "key.nothing = X\n";
  s.key_mappings[0] = mapping("sound", "F");
  s.key_mappings[1] = mapping("nothing", "X");
  s.key_mapping_count = 2;
  s.volume = 20;
  const std::string out = platform::update_settings_text(mine, s);
  EXPECT_EQ(out.substr(0, 74),
            "volume = 20\r\n"
            "# key.pause = P\r\n"
            "  key.sound = F\n"
            "key.nothing = X\n"
            "# The game's");
  // The lines added end as the file's first line does.
  EXPECT_NE(out.find("\n# key.left = Left\r\n"), std::string::npos);
  EXPECT_EQ(out.find("key.pause", 20), std::string::npos);
  EXPECT_EQ(platform::update_settings_text(out, s), out);
}

}  // namespace
