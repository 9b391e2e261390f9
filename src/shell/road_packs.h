// A road pack in play: its roads replace the built-in ones for the whole
// program, its tours go to a hall-of-fame file of its own, and the menu
// shows its roads' names.
#pragma once

#include <string>
#include <string_view>

#include "data/road_pack.h"

// Reads the pack file and puts its roads in play. On any fault writes
// "voidway: FILE:LINE:COLUMN: what is wrong" to standard error, changes
// nothing and returns false.
bool play_road_pack(const char* path);

// The text of the pack file at `path`, at most one byte more than a pack may
// hold (the reader tells a larger one); false with `error` = "PATH: what"
// when it cannot be read, PATH shown as platform::terminal_text() gives it.
bool read_pack_text(const char* path, std::string& text, std::string& error);

// Reads the pack file at `path`; on any fault returns false with
// `error` = "PATH:LINE:COLUMN: what is wrong" (or "PATH: what" when the file
// cannot be read).
bool load_road_pack_file(const char* path, RoadPack& pack, std::string& error);

// The name of road n of the pack in play; nullptr with the built-in roads.
const char* pack_road_name(int n);

// The pack's hall file beside the main one: the main file's name with a dash
// and the pack's stem before its extension ("hiscores.zol" becomes
// "hiscores-my-pack-1a2b3c4d.zol"), in the same folder.
std::string pack_hall_path(std::string_view main_path, const std::string& stem);

// A pack's hall stem: its name's file stem, a dash and eight hex digits of a
// digest of its roads (their number, cells and flashing lists), so that two
// packs of one name, or a pack and its shortened copy, never share a table.
std::string pack_hall_stem(const RoadPack& pack);

// The digest of the game's own 26 roads, as roads_digest() gives it: a
// replay of the built-in roads names them by it.
std::string builtin_roads_digest();

// The file stem of the pack in play's name; empty with the built-in roads.
const std::string& pack_stem();

// The pack in play's hall file beside the main one at `main_path`. A table
// kept under the name older versions gave it (the name's stem alone) is
// taken over once, by the first pack of that name to be played.
std::string pack_hall_file(const char* main_path);
// The pack's own name and the SHA-256 of its file's bytes (lower-case hex);
// empty with the built-in roads.
const std::string& pack_name();
const std::string& pack_digest();
