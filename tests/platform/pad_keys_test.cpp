// A pad's buttons as the keys a player would press where the player is, and
// a name typed letter by letter through the game's own typing rules.
#include "platform/window/pad_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Scene;

// The bytes the presses (one mask after another, each let go) give, in hex.
std::string keys_of(std::initializer_list<uint16_t> presses, Scene scene, bool console) {
  platform::KeyQueue q(0);
  platform::PadKeys pad;
  for (uint16_t held : presses) {
    pad.update(held, scene, console, q);
    pad.update(0, scene, console, q);
  }
  std::string out;
  uint8_t bytes[256];
  int n = q.take(0, bytes, sizeof bytes, true);
  char hex[4];
  for (int i = 0; i < n; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    out += (out.empty() ? "" : " ") + std::string(hex);
  }
  return out;
}

TEST(PadKeys, ButtonsAreTheKeysOfWhereThePlayerIs) {
  struct Case {
    const char* what;
    uint16_t button;
    Scene scene;
    const char* keys;
  };
  const Case cases[] = {
      {"Start plays from the title", platform::PAD_START, Scene::title, "39 b9"},
      {"A plays from the menu", platform::PAD_A, Scene::menu, "39 b9"},
      {"Start pauses a run", platform::PAD_START, Scene::run, "19 99"},
      {"A in a run is the joystick's button, no key", platform::PAD_A, Scene::run, ""},
      {"Start resumes a paused run (any key but P)", platform::PAD_START, Scene::paused, "1c 9c"},
      {"Back is Esc anywhere", platform::PAD_BACK, Scene::run, "01 81"},
      {"any button ends the credits", platform::PAD_OTHER, Scene::other, "1c 9c"},
      {"the D-pad is no key in the credits", platform::PAD_UP, Scene::other, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(keys_of({c.button}, c.scene, false), c.keys) << c.what;
}

TEST(PadKeys, ANameIsTypedLetterByLetter) {
  using namespace platform;
  // Up: A; up: B (A rubbed out); A takes it; down from none: 9; Start: Enter.
  EXPECT_EQ(keys_of({PAD_UP, PAD_UP, PAD_A, PAD_DOWN, PAD_START}, Scene::other, true),
            "2a 1e 9e aa 0e 8e 2a 30 b0 aa 0a 8a 1c 9c");
  // Right with no letter chosen is a space; left rubs out.
  EXPECT_EQ(keys_of({PAD_RIGHT, PAD_LEFT}, Scene::other, true), "39 b9 0e 8e");
}

}  // namespace
