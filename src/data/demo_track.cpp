// The demo track: what the demo ship does at each position of the demo road,
// as runs of positions with one command each. It slows down and steers under
// the first captions, jumps the gaps and the wall, weaves through the block
// field, hops along the dark red slabs, lets the blue slabs win over the
// brake, slides straight over the violet field, follows the single slabs into
// the tunnel, keeps clear of the flashing slabs and finally, sliding on the
// violet ground with no way to turn, drifts onto the light red slabs.
#include <array>

#include "data/road_store.h"

namespace {

enum Command : int8_t { LEFT, RIGHT, FASTER, SLOWER, JUMP, LEFT_JUMP, RIGHT_JUMP };

struct TrackRun {
  int16_t from_z, to_z;
  Command command;
};

// 35 left, 37 right, 602 faster, 36 slower, 39 jump
// clang-format off
constexpr TrackRun DEMO_RUNS[] = {
    {  4,  16, FASTER},
    { 17,  26, SLOWER},
    { 27,  28, LEFT},
    { 29,  31, RIGHT},
    { 32,  34, LEFT},
    { 35,  53, FASTER},
    { 54,  54, JUMP},
    { 55,  78, FASTER},
    { 79,  79, JUMP},
    { 80,  92, FASTER},
    { 93,  93, JUMP},
    { 94, 100, FASTER},
    {101, 107, LEFT},
    {108, 108, FASTER},
    {109, 114, LEFT},
    {115, 176, FASTER},
    {177, 181, RIGHT},
    {182, 184, FASTER},
    {185, 220, JUMP},
    {221, 472, FASTER},
    {473, 478, RIGHT},
    {479, 508, FASTER},
    {509, 513, LEFT},
    {514, 532, FASTER},
    {533, 537, RIGHT},
    {538, 615, FASTER},
    {616, 623, RIGHT},
    {624, 624, LEFT},
    {625, 625, RIGHT},
    {626, 626, LEFT},
    {627, 627, RIGHT},
    {628, 628, LEFT},
    {629, 629, RIGHT},
    {630, 630, LEFT},
    {631, 631, RIGHT},
    {632, 632, LEFT},
    {633, 633, RIGHT},
    {634, 634, LEFT},
    {635, 635, RIGHT},
    {636, 636, LEFT},
    {637, 637, RIGHT},
    {638, 638, LEFT},
    {639, 639, RIGHT},
    {640, 663, SLOWER},
    {664, 664, LEFT},
    {665, 665, RIGHT},
    {666, 666, LEFT},
    {667, 667, RIGHT},
    {668, 668, LEFT},
    {669, 669, SLOWER},
    {670, 670, FASTER},
    {671, 671, SLOWER},
    {672, 672, LEFT},
    {673, 752, FASTER},
};
// clang-format on

constexpr std::array<int8_t, DEMO_TRACK_SIZE> build_track() {
  // past the end of the road the track asks for speed
  std::array<int8_t, DEMO_TRACK_SIZE> track{};
  for (auto& v : track) v = FASTER;
  for (const TrackRun& r : DEMO_RUNS)
    for (int z = r.from_z; z <= r.to_z; ++z) track[z - 4] = r.command;
  return track;
}

}  // namespace

const std::array<int8_t, DEMO_TRACK_SIZE> DEMO_TRACK = build_track();
