// What the page asks the compiled game, so that each rule the page needs has
// its one home in the game: called from JavaScript (Module._page_...), each
// answers in JSON, in a buffer that holds until the next call.
#pragma once

#include <cstdint>

extern "C" {

// A hall file the player offers the page: {"error": "why not"} when it is
// no table the game could have written, else {"rows": N, "line": "Ann 1200,
// Bob 900 (roads up to 7)"}.
const char* page_hall_file(const uint8_t* file, int size);

// The hall files the game keeps for the road pack of this text, beside the
// main one, the first the name it saves under: {"files": ["hiscores-my-pack-
// 1a2b3c4d.zol", "hiscores-my-pack.zol"]}, or {"error": "..."} for a pack
// the game refuses.
const char* page_pack_hall_files(const uint8_t* text, int size);
}
