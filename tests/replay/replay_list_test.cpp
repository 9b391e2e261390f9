// The list of kept replays built from a folder the game filled: its tours
// (one on a road pack, in the pack's folder), a damaged copy and files of
// other names; removing one; copying one out without ever replacing a file.
#include "platform/replay/replay_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/session.h"

namespace fs = std::filesystem;

namespace {

std::string data(const std::string& name) { return (fs::path(VOIDWAY_TEST_DATA) / name).string(); }

void run(const fs::path& dir, const std::string& args) {
  const std::string command =
      "cd '" + dir.string() + "' && '" + VOIDWAY_EXE + "' --headless " + args + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << args;
}

void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The game's own replays: the full tour and the pack's tour, kept under
// names of their own times, with an older copy, a copy cut short and files
// the list leaves alone.
struct Folder {
  fs::path dir, root;
  std::string full, pack;  // the tours' file names
};

Folder filled(const std::string& tag) {
  Folder f;
  f.dir = session::fresh_dir(tag);
  f.root = f.dir / "replays";
  run(f.dir, "--keys '" + data("golden/full-tour.keys") + "' --hall a.zol --replays replays");
  run(f.dir, "--roads '" + data("../examples/first-flight.pack") + "' --keys '" +
                 data("golden/first-flight-tour.keys") + "' --hall b.zol --replays replays");
  for (const auto& e : fs::directory_iterator(f.root))
    if (e.path().extension() == ".replay") f.full = e.path().filename().string();
  for (const auto& e : fs::directory_iterator(f.root / "first-flight")) f.pack = e.path().filename().string();
  const std::string text = session::read_text(f.root / f.full);
  write(f.root / "20200101-080000-19447-Old.replay", text);
  write(f.root / "20200102-080000-700-Cut.replay", text.substr(0, text.size() / 2));
  write(f.root / "notes.txt", "not a replay");
  write(f.root / "20200103-080000-1-Old.replay.tmp", "a write that never ended");
  return f;
}

TEST(ReplayList, ListsEveryRoadSetsReplaysNewestFirstWithWhatTheyClaim) {
  const Folder f = filled("replay_list");
  ASSERT_FALSE(f.full.empty());
  ASSERT_FALSE(f.pack.empty());
  const auto list = platform::list_kept_replays(f.root.string());
  ASSERT_EQ(list.size(), 4u);
  // The two tours of this run first (of one second, the pack's after the
  // main folder's), then the older files by their names' times.
  EXPECT_EQ(list[2].file, "20200102-080000-700-Cut.replay");
  EXPECT_EQ(list[3].file, "20200101-080000-19447-Old.replay");

  const platform::KeptReplay* full = nullptr;
  const platform::KeptReplay* pack = nullptr;
  for (const auto& r : list) {
    if (r.file == f.full && r.folder.empty()) full = &r;
    if (r.file == f.pack && r.folder == "first-flight") pack = &r;
  }
  ASSERT_NE(full, nullptr);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(full->score, 19447);
  EXPECT_EQ(full->road, 1);
  EXPECT_EQ(full->name, "Ace");
  EXPECT_EQ(full->roads, "built-in");
  EXPECT_TRUE(full->pack_digest.empty());
  EXPECT_TRUE(full->fault.empty()) << full->fault;
  EXPECT_EQ(full->date.size(), 19u);
  EXPECT_EQ(full->date.substr(0, 2), "20");
  EXPECT_EQ(pack->roads, "First Flight");
  EXPECT_EQ(pack->pack_digest.size(), 64u);
  EXPECT_EQ(pack->path, (f.root / "first-flight" / f.pack).string());
  EXPECT_TRUE(pack->fault.empty()) << pack->fault;

  // A damaged file stays in the list with its fault and its name's score.
  EXPECT_EQ(list[2].score, 700);
  EXPECT_NE(list[2].fault.find("line "), std::string::npos) << list[2].fault;
  EXPECT_EQ(list[3].date, "2020-01-01 08:00:00");
  EXPECT_TRUE(list[3].fault.empty());

  // A folder that is not there lists nothing.
  EXPECT_TRUE(platform::list_kept_replays((f.dir / "none").string()).empty());
}

TEST(ReplayList, DeleteRemovesOnlyThatFile) {
  const Folder f = filled("replay_list_delete");
  auto list = platform::list_kept_replays(f.root.string());
  const platform::KeptReplay cut = list[2];
  std::string why;
  ASSERT_TRUE(platform::delete_kept_replay(cut, &why)) << why;
  EXPECT_FALSE(fs::exists(cut.path));
  EXPECT_EQ(platform::list_kept_replays(f.root.string()).size(), 3u);
  EXPECT_TRUE(fs::exists(f.root / "notes.txt"));
  // Gone already: told, not taken for done.
  EXPECT_FALSE(platform::delete_kept_replay(cut, &why));
  EXPECT_FALSE(why.empty());
}

TEST(ReplayList, ExportNeverReplacesAFile) {
  const Folder f = filled("replay_list_export");
  const auto list = platform::list_kept_replays(f.root.string());
  const platform::KeptReplay& old = list[3];
  const fs::path out = f.dir / "Downloads";
  fs::create_directories(out);
  // A file of the player's under the replay's name stays as it is.
  write(out / old.file, "mine");
  std::string why;
  const std::string first = platform::export_kept_replay(old, out.string(), &why);
  const std::string second = platform::export_kept_replay(old, out.string(), &why);
  EXPECT_EQ(first, (out / "20200101-080000-19447-Old-2.replay").string()) << why;
  EXPECT_EQ(second, (out / "20200101-080000-19447-Old-3.replay").string()) << why;
  EXPECT_EQ(session::read_text(out / old.file), "mine");
  EXPECT_EQ(session::read_text(first), session::read_text(old.path));
  // No folder to put it in: the reason, no path.
  EXPECT_TRUE(platform::export_kept_replay(old, (f.dir / "none").string(), &why).empty());
  EXPECT_FALSE(why.empty());
}

}  // namespace
