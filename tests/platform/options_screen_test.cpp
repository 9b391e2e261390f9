#include "platform/window/options_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/vision_palette.h"

namespace {

using platform::OptionsChange;
using platform::OptionsInput;
using platform::OptionsScreen;

std::string value_of(const OptionsScreen& screen, int row) {
  char label[40], value[40];
  screen.row_text(row, label, sizeof label, value, sizeof value);
  return value;
}

TEST(OptionsScreen, StepsChangeValuesWithinTheirRanges) {
  OptionsScreen screen;
  platform::OptionValues start;
  start.volume = 90;
  screen.open(start);
  ASSERT_TRUE(screen.is_open());
  // Volume: steps of 10, never past 100 or below 0.
  EXPECT_EQ(screen.input(OptionsInput::right), OptionsChange::volume);
  EXPECT_EQ(screen.values().volume, 100);
  EXPECT_EQ(screen.input(OptionsInput::right), OptionsChange::none);
  EXPECT_EQ(value_of(screen, OptionsScreen::VOLUME), "100 of 100");
  // Up from the first row wraps to Close; down again to the first.
  screen.input(OptionsInput::up);
  EXPECT_EQ(screen.item(), OptionsScreen::CLOSE);
  // The row above asks for the list of kept replays, leaving the screen to
  // the window.
  screen.input(OptionsInput::up);
  EXPECT_EQ(screen.input(OptionsInput::select), OptionsChange::replays);
  screen.input(OptionsInput::down);
  screen.input(OptionsInput::down);
  // The palettes go round both ways.
  screen.input(OptionsInput::down);
  screen.input(OptionsInput::down);
  ASSERT_EQ(screen.item(), OptionsScreen::PALETTE);
  EXPECT_EQ(screen.input(OptionsInput::left), OptionsChange::palette);
  EXPECT_EQ(screen.values().palette, platform::PALETTE_TRITANOPIA);
  EXPECT_EQ(value_of(screen, OptionsScreen::PALETTE), "tritanopia");
  screen.input(OptionsInput::right);
  EXPECT_EQ(screen.values().palette, platform::PALETTE_GAME);
  // Mouse sensitivity shown as a factor, within 10..400.
  screen.input(OptionsInput::down);
  for (int i = 0; i < 40; ++i) screen.input(OptionsInput::right);
  EXPECT_EQ(screen.values().mouse_sensitivity, 400);
  EXPECT_EQ(value_of(screen, OptionsScreen::MOUSE), "x4.0");
  // Enter flips a choice of two; Esc closes.
  screen.input(OptionsInput::down);
  EXPECT_EQ(screen.input(OptionsInput::select), OptionsChange::focus_pause);
  EXPECT_FALSE(screen.values().focus_pause);
  EXPECT_EQ(screen.input(OptionsInput::back), OptionsChange::closed);
  EXPECT_FALSE(screen.is_open());
  EXPECT_EQ(screen.input(OptionsInput::right), OptionsChange::none);
}

TEST(OptionsScreen, AKeyIsAskedForAndARefusalNamesItsOwner) {
  OptionsScreen screen;
  platform::OptionValues start;
  std::snprintf(start.keys[5], sizeof start.keys[5], "P");
  screen.open(start);
  for (int i = 0; i < OptionsScreen::KEYS; ++i) screen.input(OptionsInput::down);
  screen.input(OptionsInput::select);
  ASSERT_TRUE(screen.on_keys_page());
  for (int i = 0; i < 5; ++i) screen.input(OptionsInput::down);
  EXPECT_EQ(screen.binding(), -1);
  screen.input(OptionsInput::select);
  ASSERT_EQ(screen.binding(), 5);
  EXPECT_EQ(std::string(platform::key_commands()[5].name), "pause");
  EXPECT_EQ(value_of(screen, 5), "press a key");
  // While it waits, the screen's own steps do nothing.
  EXPECT_EQ(screen.input(OptionsInput::back), OptionsChange::none);
  screen.key_refused("S", "sound");
  EXPECT_EQ(std::string(screen.message()), "S is sound's, press another");
  EXPECT_EQ(screen.binding(), 5);
  screen.key_bound("F");
  EXPECT_EQ(screen.binding(), -1);
  EXPECT_EQ(value_of(screen, 5), "F");
  EXPECT_EQ(std::string(screen.message()), "pause is on F");
  // Esc leaves the list, then the screen.
  EXPECT_EQ(screen.input(OptionsInput::back), OptionsChange::none);
  EXPECT_FALSE(screen.on_keys_page());
  EXPECT_EQ(screen.input(OptionsInput::back), OptionsChange::closed);
}

// The screen is laid over the back end's copy of the picture inside its
// box; the rest of the picture stays as the game made it.
TEST(OptionsScreen, DrawsOnlyInsideItsBox) {
  OptionsScreen screen;
  screen.open(platform::OptionValues{});
  std::vector<uint32_t> picture(320 * 200, 0xff123456u);
  auto solid = [](uint8_t, uint8_t rows[8]) {
    for (int r = 0; r < 8; ++r) rows[r] = 0xff;
    return true;
  };
  screen.draw(picture.data(), solid);
  int changed_inside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool inside = x >= 12 && x < 308 && y >= 8 && y < 192;
      if (!inside) EXPECT_EQ(picture[y * 320 + x], 0xff123456u) << x << "," << y;
      changed_inside += inside && picture[y * 320 + x] != 0xff123456u;
    }
  EXPECT_EQ(changed_inside, 296 * 184);
}

}  // namespace
