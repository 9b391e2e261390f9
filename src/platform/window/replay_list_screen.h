// The list of kept replays in the window: one row a replay (date, name,
// score, road reached, roads), the chosen one's details, and its actions
// (watch, verify, export, delete, the last asked once), moved through by the
// keyboard or the pad over the picture, never in the game's page. It holds
// the list as shown and says what a step asks for; the window does it and
// tells the outcome back as the screen's message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/replay/replay_list.h"
#include "platform/window/overlay_text.h"

namespace platform {

enum class ReplayListInput { up, down, left, right, page_up, page_down, select, back };

enum class ReplayListAction { none, watch, verify, export_file, remove, closed };

class ReplayListScreen {
 public:
  enum Action { WATCH, VERIFY, EXPORT, DELETE, ACTION_COUNT };
  static constexpr int VISIBLE_ROWS = 10;
  static constexpr int COLUMNS = 38;  // characters of a row
  static constexpr int MESSAGE_LINES = 3;

  // Opens (or refreshes) the list; the row chosen before stays chosen where
  // it still is.
  void open(std::vector<KeptReplay> replays);
  void close() { open_ = false; }
  bool is_open() const { return open_; }
  // One step of the player's; what it asks the window to do with selected().
  ReplayListAction input(ReplayListInput in);

  const KeptReplay* selected() const;
  int selected_row() const { return row_; }
  int first_shown() const { return top_; }
  int action() const { return action_; }
  bool confirming() const { return confirming_; }
  size_t size() const { return replays_.size(); }

  // What the window did, or why it could not: shown under the actions.
  void set_message(const std::string& text);
  const std::string& message() const { return message_; }

  // Row `row`'s text ("12-18 22:37 Zed         747  1 built-i"), COLUMNS
  // characters at most.
  void row_text(int row, char* out, size_t size) const;
  // The chosen replay's two lines of details: its full date and name; its
  // roads (the pack's name and digest), or why it cannot be read.
  void detail_text(int line, char* out, size_t size) const;
  // The message's line `line` (from 0, below MESSAGE_LINES), cut at spaces
  // to fit COLUMNS, a word longer than a line where it must be.
  void message_line(int line, char* out, size_t size) const;

  // The screen over a 320x200 picture of 0xAARRGGBB pixels.
  void draw(uint32_t* pixels, GlyphFn glyph) const;

 private:
  void choose(int row);
  bool open_ = false;
  std::vector<KeptReplay> replays_;
  int row_ = 0;
  int top_ = 0;
  int action_ = WATCH;
  bool confirming_ = false;
  std::string message_;
};

}  // namespace platform
