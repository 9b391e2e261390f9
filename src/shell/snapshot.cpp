#include "shell/snapshot.h"

#include <cstring>
#include <memory>
#include <type_traits>

#include "base/deflate.h"
#include "base/field_bytes.h"
#include "data/captions.h"
#include "data/tunes.h"
#include "gfx/dashboard.h"
#include "gfx/draw.h"
#include "gfx/renderer_state.h"
#include "gfx/shapes.h"
#include "gfx/stars.h"
#include "gfx/video.h"
#include "input/devices.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "road/road.h"
#include "shell/hall.h"
#include "shell/road_packs.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_state.h"
#include "sound/music.h"
#include "sound/timer.h"

namespace {

using platform::FieldReader;
using platform::FieldWriter;

// "VWSNAP", the version, the size of the fields unpacked, then the fields
// as one zlib stream.
constexpr char MAGIC[6] = {'V', 'W', 'S', 'N', 'A', 'P'};
constexpr size_t HEADER_BYTES = sizeof MAGIC + 2 + 4 + 4;
// Far more than the machine holds: a header that claims more is damaged.
constexpr uint32_t MOST_FIELD_BYTES = 1u << 22;

template <class A, class E>
void enum_field(A& a, E& e) {
  auto v = static_cast<std::underlying_type_t<E>>(e);
  a(v);
  e = static_cast<E>(v);
}

// A new field of a record needs its place in the list below: these sizes
// catch one that has none.
// What a snapshot holds is checked as it loads, each record's values beside
// its field list: every value the game takes as an index, a count, a choice
// or a flag must be one the game itself keeps, or the snapshot is refused
// (it may come from outside, in a replay). A check gives the fault in a few
// words, or nullptr. Values the game takes only through wrapping arithmetic,
// clamps or comparisons are left as they are.
bool flag(int16_t v) { return v == 0 || v == 1; }
bool within(int v, int first, int last) { return v >= first && v <= last; }

static_assert(sizeof(RunState) == 63 * 2);
static_assert(sizeof(HudState) == 11 * 2);

template <class A>
void fields(A& a, RunState& r) {
  a(r.ship_z);
  a(r.ship_z_frac);
  a(r.ship_x);
  a(r.ship_y);
  a(r.prev_z);
  a(r.prev_x);
  a(r.prev_y);
  a(r.speed);
  a(r.vel_x);
  a(r.vel_y);
  a(r.steer);
  a(r.throttle);
  a(r.jump_impulse);
  a(r.jump_power);
  a(r.fuel);
  a(r.oxygen);
  a(r.no_turn);
  a(r.assist_speed);
  a(r.assist_active);
  a(r.bounce_offset);
  a(r.bounce_vel);
  a(r.bounce_amp);
  a(r.cell_mid);
  a(r.cell_left);
  a(r.cell_right);
  a(r.floor_under);
  a(r.column_offset);
  a(r.tunnel_clash);
  a(r.dying);
  a(r.dying_frames);
  a(r.crash_frame);
  a(r.wreck_frozen);
  a(r.landed_on_top);
  a(r.out_of_fuel);
  a(r.out_of_oxygen);
  a(r.burnt);
  a(r.fell);
  a(r.checkpoint_reached);
  a(r.checkpoint_jump_power);
  a(r.idle_frames);
  a(r.player_active);
  a(r.anim_counter);
  a(r.flash_timer);
  a(r.flash_phase);
  a(r.flash_in_view);
  a(r.caption_index);
  a(r.road_no);
  a(r.demo_mode);
  enum_field(a, r.phase);
  a(r.distance_base);
  a(r.reached_z);
  a(r.joy_left_now);
  a(r.joy_left_prev);
  a(r.joy_left);
  a(r.joy_right_now);
  a(r.joy_right_prev);
  a(r.joy_right);
  a(r.joy_up_now);
  a(r.joy_up_prev);
  a(r.joy_up);
  a(r.joy_down_now);
  a(r.joy_down_prev);
  a(r.joy_down);
}

// A run's top jump power: steps of 7 from below 119, a refill to START_JUMP_POWER.
constexpr int16_t MOST_JUMP_POWER = 125;
// The crash sequence's last frame.
constexpr int16_t LAST_CRASH_FRAME = 35;

const char* fault(const RunState& r) {
  if (r.phase < PHASE_FRAME_START || r.phase > PHASE_FRAME_END) return "the run's phase";
  // The road in play picks the road loaded and its flashing list, the
  // demo's being the one before road 1 (0 until the program first sets it).
  if (!within(r.road_no, 0, playable_roads())) return "the road number";
  if (!flag(r.demo_mode) || r.demo_mode > r.road_no) return "the demo switch";
  // The tour's distance is shown digit by digit: it never falls below 0.
  if (!within(r.distance_base, 0, ROAD_SCORE * playable_roads())) return "the tour's distance";
  if (!within(r.caption_index, 0, CAPTION_COUNT)) return "the caption";
  if (!within(r.anim_counter, 0, 4)) return "the engine's animation";
  if (!within(r.crash_frame, 0, LAST_CRASH_FRAME)) return "the crash frame";
  if (!flag(r.checkpoint_reached)) return "the checkpoint";
  if (!within(r.jump_power, 0, MOST_JUMP_POWER) || !within(r.checkpoint_jump_power, 0, MOST_JUMP_POWER))
    return "the jump power";
  return nullptr;
}

template <class A>
void fields(A& a, ShellState& s) {
  a(s.attract_done);
  a(s.tour_score);
  a(s.tour_start_road);
  a(s.last_road);
  a(s.tour_row);
  a(s.menu_shown_road);
  a(s.recorded_score);
  a(s.recorded_road);
  a(s.in_tour);
  a(s.attempt_open);
  a(s.finale_reached);
  a(s.naming);
  a(s.last_name);
  a(s.title_pass);
  a(s.title_z);
  a(s.help_scroller.scroll_first);
  a(s.help_scroller.scroll_offset);
  a(s.menu_name_first_cell);
  a(s.menu_name_cells);
}

const char* fault(const ShellState& s) {
  if (s.tour_row != NO_ROW && !within(s.tour_row, 0, HALL_ROWS - 1)) return "the tour's row";
  if (!within(s.tour_start_road, 0, playable_roads()) || !within(s.last_road, 0, playable_roads()))
    return "the tour's roads";
  if (!flag(s.attract_done) || !flag(s.in_tour) || !flag(s.attempt_open) || !flag(s.finale_reached) || !flag(s.naming))
    return "the tour's switches";
  return nullptr;
}

template <class A>
void fields(A& a, HudState& h) {
  a(h.speed_level);
  a(h.speed_drawn);
  a(h.oxygen_level);
  a(h.oxygen_drawn);
  a(h.fuel_level);
  a(h.fuel_drawn);
  a(h.jump_level);
  a(h.jump_drawn);
  a(h.distance);
  a(h.distance_drawn);
  a(h.digits_all);
}

const char* fault(const HudState& h) { return flag(h.digits_all) ? nullptr : "the dashboard"; }

template <class A>
void fields(A& a, RendererState& r) {
  a(r.draw_page);
  a(r.shown_page);
  a(r.frame_x);
  a(r.frame_z);
  a(r.frame_y);
  a(r.last_x);
  a(r.last_z);
  a(r.last_y);
  a(r.ship_frame);
  a(r.last_frame);
  a(r.repeat_count);
  a(r.ship_slot);
  a(r.straddle);
  a(r.shadow_pending);
  a(r.pass);
  a(r.title_mode);
}

const char* fault(const RendererState& r) {
  if (!flag(r.draw_page) || r.shown_page > 1) return "the renderer's pages";
  if (r.straddle > 2 || r.shadow_pending > 1 || (r.pass != LEFT_PASS && r.pass != RIGHT_PASS))
    return "the renderer's pass";
  return nullptr;
}

template <class A>
void fields(A& a, VideoAdapter& v) {
  a(v.mem);
  a(v.latch);
  a(v.map_mask);
  a(v.set_reset);
  a(v.enable_set_reset);
  a(v.read_map);
  a(v.bit_mask);
  a(v.display_page);
  a(v.palette);
}

const char* fault(const VideoAdapter& v) { return v.display_page > 1 ? "the shown page" : nullptr; }

template <class A>
void fields(A& a, StarFieldState& f) {
  for (Star& s : f.stars) {
    a(s.path_pos);
    a(s.offset);
    a(s.out);
    a(s.mask);
  }
  a(f.star_tick);
  a(f.star_warmup);
  a(f.star_quiet);
  a(f.backdrop_stars_off);
  a(f.erase_count);
  a(f.erase_list);
  a(f.random_sums);
  a(f.random_last);
}

const char* fault(const StarFieldState& f) {
  for (const Star& s : f.stars)
    if (s.path_pos >= STAR_PATH_BYTES) return "a star's path";
  if (!within(f.star_warmup, 0, StarFieldState{}.star_warmup)) return "the stars' spreading";
  if (!within(f.erase_count, 0, STAR_ERASE_LIST_SIZE)) return "the stars to erase";
  return nullptr;
}

template <class A>
void fields(A& a, TimerService& t) {
  a(t.tick_phase);
  a(t.wait_counter);
  a(t.effect_queue);
  a(t.effect_pos);
  a(t.effects_active);
}

const char* fault(const TimerService& t) {
  return within(t.effect_pos, 0, EFFECT_QUEUE_SLOTS - 1) ? nullptr : "the tone queue";
}

// The tune playing is one of the game's own, kept by its number; a number
// that is none of them reads back as UNKNOWN_TUNE, which no snapshot loads with.
const Tune* const TUNES[] = {nullptr, &TUNE_1, &TUNE_2};
const Tune UNKNOWN_TUNE{};

template <class A>
void fields(A& a, MusicPlayer& m) {
  a(m.state);
  uint8_t tune = 0;
  for (uint8_t i = 0; i < std::size(TUNES); ++i)
    if (m.tune == TUNES[i]) tune = i;
  a(tune);
  m.tune = tune < std::size(TUNES) ? TUNES[tune] : &UNKNOWN_TUNE;
  a(m.note_index);
  a(m.note_countdown);
  a(m.cut_at);
}

// The notes of a tune before the zero that ends it.
int tune_notes(const Tune& t) {
  int n = 0;
  while (t.divisors[n] != 0) ++n;
  return n;
}

const char* fault(const MusicPlayer& m) {
  if (!within(m.state, 0, 2) || m.tune == &UNKNOWN_TUNE) return "the music";
  // A tune playing is one of the game's, at one of its notes or at its end.
  if (m.state == 1 && (m.tune == nullptr || m.note_index > tune_notes(*m.tune))) return "the music";
  return nullptr;
}

template <class A>
void fields(A& a, InputDevices& d) {
  a(d.joystick_on);
  a(d.mouse_on);
  a(d.joy_centre_x);
  a(d.joy_centre_y);
}

const char* fault(const InputDevices& d) { return flag(d.joystick_on) && flag(d.mouse_on) ? nullptr : "the devices"; }

// Every key keeps its scan code and the table its end, which the keyboard
// handler looks for; only the held bits change.
const char* fault(const KeyTable& k) {
  for (int i = 0; i < KEY_TABLE_SIZE; ++i)
    if ((k.keys[static_cast<size_t>(i)] & 0x7f) != KEY_TABLE_INIT[i]) return "the key table";
  return nullptr;
}

template <class A>
void fields(A& a, HallOfFame& h) {
  a(h.max_road);
  for (HallEntry& row : h.rows) {
    a(row.name);
    a(row.score);
    a(row.road);
    a(row.reserved);
  }
}

template <class A>
void fields(A& a, platform::FileStamp& s) {
  a(s.device);
  a(s.inode);
  a(s.size);
  a(s.modified_ns);
  a(s.changed_ns);
}

template <class A>
void fields(A& a, HallFileState& f) {
  a(f.left_alone);
  a(f.reported);
  a(f.reported_count);
  a(f.lock_failure_told);
  fields(a, f.seen);
  fields(a, f.seen_stamp);
}

// The hall of fame holds what its file held, which the game takes as it
// comes; only the count of failures told is a bound.
const char* fault(const HallFileState& f) {
  return within(f.reported_count, 0, HallFileState::REPORTED_KINDS) ? nullptr : "the hall file's reports";
}

template <class A>
void fields(A& a, platform::SeamState& s) {
  a(s.ticks);
  a(s.console);
  a(s.console_queue);
  a(s.console_head);
  a(s.console_count);
  a(s.shift_left);
  a(s.shift_right);
  a(s.extended);
  a(s.divisor);
  a(s.gate);
}

const char* fault(const platform::SeamState& s) {
  if (!within(s.console_head, 0, platform::SEAM_CONSOLE_QUEUE - 1) ||
      !within(s.console_count, 0, platform::SEAM_CONSOLE_QUEUE))
    return "the console's queue";
  return nullptr;
}

// The machine's records in one place, so that saving and loading list them
// once, in one order.
struct Records {
  std::string roads;  // the pack's digest; empty for the built-in roads
  platform::SeamState seam;
  RunState run;
  ShellState shell;
  HudState hud;
  RendererState renderer;
  StarFieldState star_field;
  TimerService timer_service;
  MusicPlayer music;
  KeyTable key_table;
  bool sound_on;
  InputDevices input_devices;
  HallOfFame hall;
  HallFileState hall_file;
  DrawState draw_state;
  bool demo_captions;  // the run's frame hook shows the demo's captions
  uint8_t road_buffer[ROAD_CELLS];
};

template <class A>
void fields(A& a, Records& r) {
  a(r.roads);
  fields(a, r.seam);
  fields(a, r.run);
  fields(a, r.shell);
  fields(a, r.hud);
  fields(a, r.renderer);
  fields(a, r.star_field);
  fields(a, r.timer_service);
  fields(a, r.music);
  a(r.key_table.keys);
  a(r.sound_on);
  fields(a, r.input_devices);
  fields(a, r.hall);
  fields(a, r.hall_file);
  a(r.draw_state.colour);
  a(r.draw_state.shape_base);
  a(r.demo_captions);
  a(r.road_buffer);
}

// The first fault of the records, as the checks above find it; the roads
// in play are the snapshot's own by now.
const char* fault(const Records& r, const VideoAdapter& video) {
  for (const char* what :
       {fault(r.seam), fault(r.run), fault(r.shell), fault(r.hud), fault(r.renderer), fault(r.star_field),
        fault(r.timer_service), fault(r.music), fault(r.key_table), fault(r.input_devices), fault(r.hall_file),
        r.draw_state.colour < 16 ? nullptr : "the drawing colour", fault(video)})
    if (what != nullptr) return what;
  return nullptr;
}

// Video memory is the one large record: it is kept beside the others rather
// than copied into them.
template <class A>
void all_fields(A& a, Records& r, VideoAdapter& video) {
  fields(a, r);
  fields(a, video);
}

void put_u16(std::vector<uint8_t>& out, uint16_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint32_t get_u32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }

bool fail(std::string* why, const std::string& what) {
  if (why != nullptr) *why = what;
  return false;
}

}  // namespace

std::vector<uint8_t> snapshot_save() {
  Records r;
  r.roads = pack_digest();
  r.seam = platform::seam_state();
  r.run = run;
  r.shell = shell;
  r.hud = hud;
  r.renderer = renderer;
  r.star_field = star_field;
  r.timer_service = timer_service;
  r.music = music;
  r.key_table = key_table;
  r.sound_on = sound_on.load();
  r.input_devices = input_devices;
  r.hall = hall;
  r.hall_file = hall_file;
  r.draw_state = draw_state;
  r.demo_captions = run_frame_hook != nullptr;
  std::memcpy(r.road_buffer, road_buffer, sizeof road_buffer);
  FieldWriter w;
  all_fields(w, r, vga);

  std::vector<uint8_t> out(MAGIC, MAGIC + sizeof MAGIC);
  put_u16(out, SNAPSHOT_VERSION);
  put_u32(out, static_cast<uint32_t>(w.bytes().size()));
  put_u32(out, r.seam.ticks);
  std::vector<uint8_t> packed;
  // Taken as a tour starts, between two ticks: the fast packing takes well
  // under a millisecond where the smallest takes tens.
  if (!platform::zlib_pack(w.bytes().data(), w.bytes().size(), &packed, platform::ZlibEffort::fast)) return {};
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

bool snapshot_tick(const std::vector<uint8_t>& bytes, uint32_t* tick) {
  if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) return false;
  *tick = get_u32(bytes.data() + sizeof MAGIC + 6);
  return true;
}

bool snapshot_load(const uint8_t* bytes, size_t size, std::string* why) {
  if (size < HEADER_BYTES || std::memcmp(bytes, MAGIC, sizeof MAGIC) != 0) return fail(why, "not a snapshot");
  const uint16_t version = static_cast<uint16_t>(bytes[6] | bytes[7] << 8);
  if (version != SNAPSHOT_VERSION) return fail(why, "a snapshot of another version");
  const uint32_t field_bytes = get_u32(bytes + 8);
  if (field_bytes > MOST_FIELD_BYTES) return fail(why, "a damaged snapshot");
  std::vector<uint8_t> unpacked(field_bytes);
  if (!platform::zlib_unpack(bytes + HEADER_BYTES, size - HEADER_BYTES, &unpacked))
    return fail(why, "a damaged snapshot");
  return snapshot_load_fields(unpacked.data(), unpacked.size(), why);
}

bool snapshot_fields(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* fields) {
  if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) return false;
  const uint32_t field_bytes = get_u32(bytes.data() + 8);
  if (field_bytes > MOST_FIELD_BYTES) return false;
  fields->resize(field_bytes);
  return platform::zlib_unpack(bytes.data() + HEADER_BYTES, bytes.size() - HEADER_BYTES, fields);
}

bool snapshot_load_fields(const uint8_t* fields, size_t size, std::string* why) {
  // Read whole into a copy first, so that a snapshot that does not load
  // leaves the machine as it was.
  Records r;
  auto video = std::make_unique<VideoAdapter>();
  FieldReader in(fields, size);
  all_fields(in, r, *video);
  if (!in.ok() || in.left() != 0) return fail(why, "a damaged snapshot");
  if (r.roads != pack_digest()) return fail(why, "a snapshot taken on other roads");
  if (const char* what = fault(r, *video)) return fail(why, std::string("a snapshot with a bad value: ") + what);

  platform::restore_seam_state(r.seam);
  run = r.run;
  shell = r.shell;
  hud = r.hud;
  renderer = r.renderer;
  star_field = r.star_field;
  timer_service = r.timer_service;
  music = r.music;
  key_table = r.key_table;
  sound_on = r.sound_on;
  input_devices = r.input_devices;
  hall = r.hall;
  hall_file = r.hall_file;
  draw_state = r.draw_state;
  run_frame_hook = r.demo_captions ? demo_caption_step : nullptr;
  std::memcpy(road_buffer, r.road_buffer, sizeof road_buffer);
  vga = *video;
  platform::video_changed();
  return true;
}

bool replay_tour_from(const std::vector<uint8_t>& snapshot, std::string* why) {
  if (!snapshot_load(snapshot, why)) return false;
  // The handlers as the program installs them; the tick count stays the
  // snapshot's.
  const platform::SeamState seam = platform::seam_state();
  hook_keyboard();
  platform::install_tick_handler(timer_handler);
  platform::restore_seam_state(seam);
  play_tour();
  return true;
}
