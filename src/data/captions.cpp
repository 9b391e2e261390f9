// The demo road teaches the game: at these positions the demo stops and
// explains what the ship is about to meet.
#include "data/captions.h"

#include <string_view>

// clang-format off
constexpr CaptionEntry CAPTION_TABLE[CAPTION_COUNT] = {
    // z    text (40 characters)
    {19,  " By pressing up arrow,you can add speed "},
    {29,  "By pressing down arrow,you can slow down"},
    {38,  "    You can move by using arrow keys    "},
    {105, "   You can jump by pressing space bar   "},
    {137, "         Phew! That was lucky!          "},
    {150, "  Light green slabs fill up fuel tank   "},
    {180, "      White slabs fill up all tanks     "},
    {188, "  Dark red slabs decrease jump power    "},
    {189, "  To minimize this,I'll start jumping   "},
    {228, " With low jump power,it was a nice job! "},
    {238, " Brown slabs increase jump power again  "},
    {285, "       I try to slow down,but...        "},
    {309, "       Blue slabs increase speed!       "},
    {310, "         O.K. Full throttle!            "},
    {360, "        Pink slabs slow you down        "},
    {400, "        This field is slippery          "},
    {410, " You cannot make turns on violet slabs  "},
    {572, "           Entering tunnel!             "},
    {625, "Light blue slabs fill up the oxygen tank"},
    {660, "  As you can see,some slabs may flash   "},
    {720, "       HEEEEEEEELP!!!!!!!!!!!!!!        "},
    {730, "      Light red slabs are lethal!       "},
};
// clang-format on

constexpr char BLANK_CAPTION[CAPTION_LENGTH + 1] = "                                        ";

namespace {
// The view is built from a plain pointer, so its size counts characters up to the first zero byte.
// A caption one space short gives 39 and fails, which is why the padding inside the quotes must be
// kept when a text is edited.
constexpr bool every_caption_fills_its_line() {
  for (const CaptionEntry& entry : CAPTION_TABLE)
    if (std::string_view(entry.text).size() != CAPTION_LENGTH) return false;
  // The array bound rejects a blank line that is too long, but a shorter one would be padded with
  // zero bytes and still compile, so its length is measured too.
  return std::string_view(BLANK_CAPTION).size() == CAPTION_LENGTH;
}
constexpr bool captions_in_road_order() {
  // Starts at 1 because each entry is compared with the one before it. Neighbours such as 309 and
  // 310 pass, while equal positions fail. A row removed without lowering CAPTION_COUNT leaves a
  // last entry with z 0, which fails after 730.
  for (int i = 1; i < CAPTION_COUNT; ++i)
    if (CAPTION_TABLE[i - 1].z >= CAPTION_TABLE[i].z) return false;
  return true;
}
// Both checks run at compile time, so a bad edit to the table stops the build.
static_assert(every_caption_fills_its_line());
static_assert(captions_in_road_order());
}  // namespace
