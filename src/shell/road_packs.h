// A road pack in play: its roads replace the built-in ones for the whole
// program, its tours go to a hall-of-fame file of its own, and the menu
// shows its roads' names.
#pragma once

#include <string>
#include <string_view>

// Reads the pack file and puts its roads in play. On any fault writes
// "voidway: FILE:LINE:COLUMN: what is wrong" to standard error, changes
// nothing and returns false.
bool play_road_pack(const char* path);

// The name of road n of the pack in play; nullptr with the built-in roads.
const char* pack_road_name(int n);

// The pack's hall file beside the main one: the main file's name with a dash
// and the pack's file stem before its extension ("hiscores.zol" becomes
// "hiscores-my-pack.zol"), in the same folder.
std::string pack_hall_path(std::string_view main_path, const std::string& stem);

// The file stem of the pack in play; empty with the built-in roads.
const std::string& pack_stem();
// The pack's own name and the SHA-256 of its file's bytes (lower-case hex);
// empty with the built-in roads.
const std::string& pack_name();
const std::string& pack_digest();
