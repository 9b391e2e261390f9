/*
 * Lets a player step through a list of replays drawn over a picture, and reports what they ask for
 * without carrying it out. open() takes the list, input() turns a step into changed state or an
 * action for the caller, and the caller works on selected() and answers through set_message() or a
 * fresh open(). Row changes go through choose(), which keeps the chosen row and the scroll
 * position inside the list, so the drawing code can index by them. draw() changes no state.
 */
#include "platform/window/replay_list_screen.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// In the order of the header's Action enum, since draw() compares an index into this table with
// action_.
constexpr const char* ACTION_NAMES[ReplayListScreen::ACTION_COUNT] = {"Watch", "Verify", "Export", "Delete"};

// The box and its parts.
constexpr int BOX_X = 0, BOX_Y = 0, BOX_W = 320, BOX_H = 200;
constexpr int TEXT_X = 8;
// Ten rows from 30 in steps of 10 put the last at 120, above the details at 132.
constexpr int TITLE_Y = 6, HEADER_Y = 19, FIRST_ROW_Y = 30, ROW_STEP = 10;
constexpr int DETAIL_Y = 132, ACTIONS_Y = 155, MESSAGE_Y = 170, MESSAGE_STEP = 9;
constexpr uint32_t BAR = 0xff0000aau;
// The box is filled, not veiled: the rows stay readable over any picture.
constexpr uint32_t BOX_FILL = 0xff080810u;

// A character is 8 pixels wide, so "Kept" takes 32 and starts 16 pixels left of the middle.
void centred(uint32_t* pixels, int y, const char* text, uint32_t ink, GlyphFn glyph) {
  overlay_text(pixels, (OVERLAY_W - 8 * static_cast<int>(std::strlen(text))) / 2, y, text, ink, glyph);
}

}  // namespace

// When the old path is gone, as after a removal, the old row number stands and the next replay
// moves under the bar; choose() pulls it back if it was the last row.
void ReplayListScreen::open(std::vector<KeptReplay> replays) {
  // Copied as a string, because selected() points into the list that the move below replaces.
  const std::string was = selected() != nullptr ? selected()->path : std::string();
  const int was_row = row_;
  replays_ = std::move(replays);
  // A refresh of an open list keeps the message, so the outcome of an action stays readable.
  if (!open_) message_.clear();
  open_ = true;
  confirming_ = false;
  int row = was_row;
  for (size_t i = 0; i < replays_.size(); ++i)
    if (replays_[i].path == was) row = static_cast<int>(i);
  choose(row);
}

// The pointer leads into replays_ and holds until the next open(). It is null for an empty list,
// where choose() leaves row_ at 0.
const KeptReplay* ReplayListScreen::selected() const {
  return row_ >= 0 && static_cast<size_t>(row_) < replays_.size() ? &replays_[static_cast<size_t>(row_)] : nullptr;
}

// Clamps the row, then scrolls as little as needed: with 25 replays and top_ at 0, row 12 sets
// top_ to 3 and rows 3 to 12 show.
void ReplayListScreen::choose(int row) {
  const int count = static_cast<int>(replays_.size());
  row_ = count == 0 ? 0 : row < 0 ? 0 : row >= count ? count - 1 : row;
  if (row_ < top_) top_ = row_;
  if (row_ >= top_ + VISIBLE_ROWS) top_ = row_ - VISIBLE_ROWS + 1;
  // A shrunken list can leave top_ too far down: 12 replays with top_ at 8 give 2, so the ten rows
  // stay filled.
  if (top_ > count - VISIBLE_ROWS) top_ = count > VISIBLE_ROWS ? count - VISIBLE_ROWS : 0;
}

void ReplayListScreen::set_message(const std::string& text) { message_ = text; }

ReplayListAction ReplayListScreen::input(ReplayListInput in) {
  if (!open_) return ReplayListAction::none;
  // The row and the action must not move while the question stands, or the answer would meet
  // another replay than the one named.
  if (confirming_ && in != ReplayListInput::select && in != ReplayListInput::back) return ReplayListAction::none;
  switch (in) {
    case ReplayListInput::up:
    case ReplayListInput::down:
    case ReplayListInput::page_up:
    case ReplayListInput::page_down: {
      const int step = in == ReplayListInput::up        ? -1
                       : in == ReplayListInput::down    ? 1
                       : in == ReplayListInput::page_up ? -VISIBLE_ROWS
                                                        : VISIBLE_ROWS;
      choose(row_ + step);
      message_.clear();
      return ReplayListAction::none;
    }
    case ReplayListInput::left:
    case ReplayListInput::right:
      // Adding ACTION_COUNT - 1 steps back without a negative remainder: from 0, (0 + 3) % 4 is 3,
      // so left of Watch comes Delete.
      action_ = (action_ + (in == ReplayListInput::left ? ACTION_COUNT - 1 : 1)) % ACTION_COUNT;
      message_.clear();
      return ReplayListAction::none;
    case ReplayListInput::back:
      if (confirming_) {
        confirming_ = false;
        message_ = "Kept";
        return ReplayListAction::none;
      }
      open_ = false;
      return ReplayListAction::closed;
    case ReplayListInput::select: {
      const KeptReplay* replay = selected();
      if (replay == nullptr) {
        message_ = "No replays kept yet: every finished tour is kept";
        return ReplayListAction::none;
      }
      // The replay is still in the list and still selected() here; the caller removes it and
      // passes the new list to open().
      if (confirming_) {
        confirming_ = false;
        return ReplayListAction::remove;
      }
      switch (action_) {
        case WATCH: return ReplayListAction::watch;
        case VERIFY: return ReplayListAction::verify;
        case EXPORT: return ReplayListAction::export_file;
        default:
          confirming_ = true;
          message_ = "Delete " + replay->file + "? Enter/A yes, Esc/B no";
          return ReplayListAction::none;
      }
    }
  }
  return ReplayListAction::none;
}

// The widths 11, 8, 5, 2 and 8 with four spaces make 38, which is COLUMNS, and line up with the
// header text in draw().
void ReplayListScreen::row_text(int row, char* out, size_t size) const {
  out[0] = '\0';
  if (row < 0 || static_cast<size_t>(row) >= replays_.size()) return;
  const KeptReplay& r = replays_[static_cast<size_t>(row)];
  // "MM-DD HH:MM" of "YYYY-MM-DD HH:MM:SS".
  const std::string date = r.date.size() >= 16 ? r.date.substr(5, 11) : r.date;
  char road[16] = "-";
  if (r.road > 0) std::snprintf(road, sizeof road, "%d", r.road);
  if (!r.fault.empty())
    std::snprintf(out, size, "%-11s %-8.8s %5d %2s %-8.8s", date.c_str(), "?", r.score, "-", "damaged");
  else
    std::snprintf(out, size, "%-11s %-8.8s %5d %2s %-8.8s", date.c_str(), r.name.empty() ? "-" : r.name.c_str(),
                  r.score, road, r.roads.c_str());
}

void ReplayListScreen::detail_text(int line, char* out, size_t size) const {
  out[0] = '\0';
  const KeptReplay* r = selected();
  if (r == nullptr) return;
  if (line == 0) {
    std::snprintf(out, size, "%s %s", r->date.c_str(), r->name.empty() ? "(no name)" : r->name.c_str());
  } else if (!r->fault.empty()) {
    std::snprintf(out, size, "damaged: %s", r->fault.c_str());
  } else if (!r->pack_digest.empty()) {
    std::snprintf(out, size, "pack %s %.8s", r->roads.c_str(), r->pack_digest.c_str());
  } else {
    std::snprintf(out, size, "the built-in roads");
  }
  if (std::strlen(out) > static_cast<size_t>(COLUMNS) && size > static_cast<size_t>(COLUMNS)) out[COLUMNS] = '\0';
}

// Walks from the message's start on each call, since a line's beginning depends on the breaks
// before it. A line past the end comes out empty.
void ReplayListScreen::message_line(int line, char* out, size_t size) const {
  out[0] = '\0';
  // Cut at the last space that fits, else in the word.
  size_t from = 0;
  for (int l = 0; l <= line && from < message_.size(); ++l) {
    size_t take = message_.size() - from;
    if (take > static_cast<size_t>(COLUMNS)) {
      take = COLUMNS;
      const size_t space = message_.rfind(' ', from + COLUMNS);
      if (space != std::string::npos && space > from) take = space - from;
    }
    if (l == line) {
      std::snprintf(out, size, "%.*s", static_cast<int>(take), message_.c_str() + from);
      return;
    }
    from += take;
    while (from < message_.size() && message_[from] == ' ') ++from;
  }
}

void ReplayListScreen::draw(uint32_t* pixels, GlyphFn glyph) const {
  if (!open_) return;
  overlay_veil(pixels, BOX_X, BOX_Y, BOX_W, BOX_H, BOX_FILL);
  char text[96];
  if (replays_.empty())
    std::snprintf(text, sizeof text, "Replays");
  else
    std::snprintf(text, sizeof text, "Replays - %d of %zu", row_ + 1, replays_.size());
  centred(pixels, TITLE_Y, text, OVERLAY_YELLOW, glyph);
  overlay_text(pixels, TEXT_X, HEADER_Y, "Date        Name     Score Rd Roads", OVERLAY_GREY, glyph);
  if (replays_.empty()) overlay_text(pixels, TEXT_X, FIRST_ROW_Y, "No replays kept yet", OVERLAY_WHITE, glyph);
  for (int i = 0; i < VISIBLE_ROWS && top_ + i < static_cast<int>(replays_.size()); ++i) {
    const int row = top_ + i, y = FIRST_ROW_Y + i * ROW_STEP;
    if (row == row_) overlay_veil(pixels, TEXT_X - 2, y - 1, BOX_W - 12, 10, BAR);
    row_text(row, text, sizeof text);
    overlay_text(pixels, TEXT_X, y, text, row == row_ ? OVERLAY_YELLOW : OVERLAY_WHITE, glyph);
  }
  // More above or below: arrows at the right edge.
  if (top_ > 0) overlay_text(pixels, BOX_X + BOX_W - 8, FIRST_ROW_Y, "\x18", OVERLAY_GREY, glyph);
  if (top_ + VISIBLE_ROWS < static_cast<int>(replays_.size()))
    overlay_text(pixels, BOX_X + BOX_W - 8, FIRST_ROW_Y + (VISIBLE_ROWS - 1) * ROW_STEP, "\x19", OVERLAY_GREY, glyph);
  for (int line = 0; line < 2; ++line) {
    detail_text(line, text, sizeof text);
    overlay_text(pixels, TEXT_X, DETAIL_Y + line * ROW_STEP, text, OVERLAY_GREY, glyph);
  }
  // The actions, the chosen one on a bar.
  int x = (OVERLAY_W - 8 * 29) / 2;
  for (int a = 0; a < ACTION_COUNT; ++a) {
    const int w = 8 * static_cast<int>(std::strlen(ACTION_NAMES[a]));
    if (a == action_) overlay_veil(pixels, x - 4, ACTIONS_Y - 2, w + 8, 12, confirming_ ? 0xffaa0000u : BAR);
    overlay_text(pixels, x, ACTIONS_Y, ACTION_NAMES[a], a == action_ ? OVERLAY_YELLOW : OVERLAY_WHITE, glyph);
    // The names make 23 characters and the three gaps of 16 pixels another 6: the 29 that the
    // starting x centres.
    x += w + 16;
  }
  if (!message_.empty()) {
    for (int line = 0; line < MESSAGE_LINES; ++line) {
      message_line(line, text, sizeof text);
      centred(pixels, MESSAGE_Y + line * MESSAGE_STEP, text, OVERLAY_YELLOW, glyph);
    }
  } else {
    centred(pixels, MESSAGE_Y, "Arrows choose, Enter acts, Esc closes", OVERLAY_GREY, glyph);
    centred(pixels, MESSAGE_Y + MESSAGE_STEP, "Pad  D-pad, A acts, B closes", OVERLAY_GREY, glyph);
  }
}

}  // namespace platform
