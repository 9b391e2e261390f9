// Two games (or two tabs) may keep one table. Each save merges what the file
// holds now with this game's table, against the table this game last saw in
// the file: a row that either side added stays, a row that either side
// replaced or pushed out goes. Rows are counted, not matched: two games that
// each added the same name, score and road made two results, and both stand.
// This holds because `base` is always exactly the file's table that this
// game's record last took in (see save_hall), so a row counted once more in
// both is one each side added. So the last writer no longer wins: every
// result of both games that ranks among the nine best is in the table.
#include <cstring>

#include "shell/hall.h"

bool same_hall_row(const HallEntry& a, const HallEntry& b) {
  return std::memcmp(a.name, b.name, sizeof a.name) == 0 && a.score == b.score && a.road == b.road &&
         a.reserved == b.reserved;
}

namespace {

constexpr int MAX_ROWS = 2 * HALL_ROWS;

bool same_row(const HallEntry& a, const HallEntry& b) { return same_hall_row(a, b); }

// The filler of a table that has fewer than nine results.
bool empty_row(const HallEntry& row) { return same_row(row, HallEntry{}); }

int count_of(const HallOfFame& table, const HallEntry& row) {
  int n = 0;
  for (const HallEntry& r : table.rows) n += same_row(r, row) ? 1 : 0;
  return n;
}

// How often a row stands in the merged table: each side's additions and
// removals since `base` both apply.
int merged_count(const HallOfFame& base, const HallOfFame& disk, const HallOfFame& mine, const HallEntry& row) {
  const int b = count_of(base, row), d = count_of(disk, row), m = count_of(mine, row);
  const int n = m + d - b;
  return n > 0 ? n : 0;
}

}  // namespace

void merge_hall(const HallOfFame& base, const HallOfFame& disk, HallOfFame& mine) {
  HallEntry rows[MAX_ROWS];
  int n = 0;
  // This game's rows first, so that of two equal scores the one saved now,
  // the newer, stands higher.
  const HallOfFame* sides[] = {&mine, &disk};
  for (const HallOfFame* side : sides) {
    for (const HallEntry& row : side->rows) {
      if (empty_row(row)) continue;
      int taken = 0;
      for (int i = 0; i < n; ++i) taken += same_row(rows[i], row) ? 1 : 0;
      if (taken < merged_count(base, disk, mine, row)) rows[n++] = row;
    }
  }
  // Best first; a stable insertion keeps the order of equal scores.
  for (int i = 1; i < n; ++i) {
    HallEntry row = rows[i];
    int j = i;
    for (; j > 0 && rows[j - 1].score < row.score; --j) rows[j] = rows[j - 1];
    rows[j] = row;
  }
  for (int i = 0; i < HALL_ROWS; ++i) mine.rows[i] = i < n ? rows[i] : HallEntry{};
  if (disk.max_road > mine.max_road) mine.max_road = disk.max_road;
}
