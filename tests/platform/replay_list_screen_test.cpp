// The window's list of kept replays, driven as the keys and the pad drive
// it: the chosen row and the rows shown follow, an action is asked for the
// chosen replay, a delete only once confirmed, and the rows and messages fit
// the screen's 38 columns.
#include "platform/window/replay_list_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::KeptReplay;
using platform::ReplayListAction;
using platform::ReplayListInput;
using platform::ReplayListScreen;

std::vector<KeptReplay> replays(int n) {
  std::vector<KeptReplay> out;
  for (int i = 0; i < n; ++i) {
    KeptReplay r;
    r.file = "2026121" + std::to_string(i % 10) + "-223750-" + std::to_string(100 + i) + "-Ace.replay";
    r.path = "/r/" + r.file;
    r.date = "2026-12-18 22:37:50";
    r.score = 100 + i;
    r.road = 3;
    r.name = "Ace";
    r.roads = "built-in";
    out.push_back(r);
  }
  return out;
}

TEST(ReplayListScreen, TheChosenRowStaysShownAndActionsGoToIt) {
  ReplayListScreen screen;
  screen.open(replays(25));
  EXPECT_EQ(screen.input(ReplayListInput::up), ReplayListAction::none);
  EXPECT_EQ(screen.selected_row(), 0);
  for (int i = 0; i < 12; ++i) screen.input(ReplayListInput::down);
  EXPECT_EQ(screen.selected_row(), 12);
  EXPECT_EQ(screen.first_shown(), 12 - ReplayListScreen::VISIBLE_ROWS + 1);
  screen.input(ReplayListInput::page_down);
  screen.input(ReplayListInput::page_down);
  EXPECT_EQ(screen.selected_row(), 24);
  EXPECT_EQ(screen.first_shown(), 25 - ReplayListScreen::VISIBLE_ROWS);
  screen.input(ReplayListInput::page_up);
  screen.input(ReplayListInput::page_up);
  screen.input(ReplayListInput::page_up);
  EXPECT_EQ(screen.selected_row(), 0);
  EXPECT_EQ(screen.first_shown(), 0);

  // The actions go round; Enter asks for the one chosen.
  EXPECT_EQ(screen.input(ReplayListInput::select), ReplayListAction::watch);
  screen.input(ReplayListInput::right);
  EXPECT_EQ(screen.input(ReplayListInput::select), ReplayListAction::verify);
  screen.input(ReplayListInput::right);
  EXPECT_EQ(screen.input(ReplayListInput::select), ReplayListAction::export_file);
  screen.input(ReplayListInput::left);
  screen.input(ReplayListInput::left);
  screen.input(ReplayListInput::left);
  EXPECT_EQ(screen.action(), ReplayListScreen::DELETE);

  // Refreshed after a change, the same replay stays chosen.
  screen.input(ReplayListInput::down);
  auto fewer = replays(25);
  fewer.erase(fewer.begin());
  screen.open(fewer);
  EXPECT_EQ(screen.selected()->path, replays(25)[1].path);
  EXPECT_EQ(screen.input(ReplayListInput::back), ReplayListAction::closed);
  EXPECT_FALSE(screen.is_open());
}

TEST(ReplayListScreen, DeleteIsAskedOnce) {
  ReplayListScreen screen;
  screen.open(replays(3));
  screen.input(ReplayListInput::left);  // Delete
  EXPECT_EQ(screen.input(ReplayListInput::select), ReplayListAction::none);
  EXPECT_TRUE(screen.confirming());
  EXPECT_NE(screen.message().find(replays(3)[0].file), std::string::npos);
  // While it asks, nothing else moves.
  EXPECT_EQ(screen.input(ReplayListInput::down), ReplayListAction::none);
  EXPECT_EQ(screen.selected_row(), 0);
  // Esc keeps it and stays in the list; asked again, Enter deletes.
  EXPECT_EQ(screen.input(ReplayListInput::back), ReplayListAction::none);
  EXPECT_TRUE(screen.is_open());
  EXPECT_FALSE(screen.confirming());
  screen.input(ReplayListInput::select);
  EXPECT_EQ(screen.input(ReplayListInput::select), ReplayListAction::remove);
  EXPECT_FALSE(screen.confirming());

  // An empty list asks for nothing and says why.
  ReplayListScreen none;
  none.open({});
  EXPECT_EQ(none.input(ReplayListInput::select), ReplayListAction::none);
  EXPECT_FALSE(none.message().empty());
}

TEST(ReplayListScreen, RowsAndMessagesFitTheScreen) {
  auto list = replays(4);
  list[1].name = "Maximilian the Magnificent";
  list[1].roads = "First Flight";
  list[1].pack_digest = std::string(64, 'a');
  list[2].fault = "line 12: the file ends before its seal";
  list[3].road = 0;
  list[3].name.clear();
  ReplayListScreen screen;
  screen.open(list);
  const struct {
    int row;
    const char* text;
  } ROWS[] = {
      {0, "12-18 22:37 Ace        100  3 built-in"},
      {1, "12-18 22:37 Maximili   101  3 First Fl"},
      {2, "12-18 22:37 ?          102  - damaged "},
      {3, "12-18 22:37 -          103  - built-in"},
  };
  char text[96];
  for (const auto& row : ROWS) {
    screen.row_text(row.row, text, sizeof text);
    EXPECT_STREQ(text, row.text) << row.row;
    EXPECT_LE(std::strlen(text), size_t{ReplayListScreen::COLUMNS});
  }
  screen.input(ReplayListInput::down);
  screen.detail_text(1, text, sizeof text);
  EXPECT_STREQ(text, "pack First Flight aaaaaaaa");
  screen.input(ReplayListInput::down);
  screen.detail_text(1, text, sizeof text);
  EXPECT_STREQ(text, "damaged: line 12: the file ends before");

  // A long path breaks inside itself rather than running off the screen.
  screen.set_message("Exported to ~/Downloads/20261218-223750-19447-Maximilian.replay");
  std::string shown;
  for (int line = 0; line < ReplayListScreen::MESSAGE_LINES; ++line) {
    screen.message_line(line, text, sizeof text);
    EXPECT_LE(std::strlen(text), size_t{ReplayListScreen::COLUMNS});
    shown += text;
  }
  EXPECT_EQ(shown, "Exported to~/Downloads/20261218-223750-19447-Maximilian.replay");
}

}  // namespace
