// Where the player's files live: the hall of fame's location rules and the
// window settings file (round trip, damage, the command line winning).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/user_dirs.h"
#include "base/terminal_text.h"
#include "platform/window/settings.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder as the current directory and home, with the XDG
// variables cleared; everything is put back afterwards.
class UserFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("voidway_user_files_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "home");
    fs::current_path(dir_);
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* v = std::getenv(name);
      saved_.push_back({name, v != nullptr, v != nullptr ? v : ""});
      ::unsetenv(name);
    }
    ::setenv("HOME", (dir_ / "home").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& s : saved_) {
      if (s.set)
        ::setenv(s.name, s.value.c_str(), 1);
      else
        ::unsetenv(s.name);
    }
    fs::current_path(old_cwd_);
    fs::remove_all(dir_);
  }
  static std::string write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  struct Saved {
    const char* name;
    bool set;
    std::string value;
  };
  std::vector<Saved> saved_;
  fs::path old_cwd_, dir_;
};

TEST_F(UserFiles, HallOfFameLocation) {
  const std::string home_data = (dir_ / "home/.local/share/voidway/hiscores.zol").string();
  struct Case {
    const char* what;
    bool window;
    bool file_in_cwd;
    const char* xdg_data_home;  // nullptr: unset
    const char* hall_option;
    std::string expected;
  };
  const Case cases[] = {
      {"headless keeps the current directory", false, false, nullptr, nullptr, "hiscores.zol"},
      {"window, a table already here stays here", true, true, nullptr, nullptr, "hiscores.zol"},
      {"window, none here: the data folder under HOME", true, false, nullptr, nullptr, home_data},
      {"window, XDG_DATA_HOME", true, false, "/xdg/data", nullptr, "/xdg/data/voidway/hiscores.zol"},
      {"window, a trailing slash", true, false, "/xdg/data/", nullptr, "/xdg/data/voidway/hiscores.zol"},
      {"window, a relative XDG_DATA_HOME counts as unset", true, false, "rel", nullptr, home_data},
      {"--hall wins in the window", true, true, "/xdg/data", "my.zol", "my.zol"},
      {"--hall wins headless", false, true, nullptr, "/tmp/x.zol", "/tmp/x.zol"},
      {"--hall DIR/ is the table in that folder", true, false, nullptr, "saves/", "saves/hiscores.zol"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("hiscores.zol");
    if (c.file_in_cwd) std::ofstream("hiscores.zol") << "x";
    if (c.xdg_data_home != nullptr)
      ::setenv("XDG_DATA_HOME", c.xdg_data_home, 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    platform::Options o;
    o.hall_path = c.hall_option;
    EXPECT_EQ(platform::hall_location(o, c.window), c.expected);
  }
  // A folder of that name is not a table kept from before.
  ::unsetenv("XDG_DATA_HOME");
  fs::remove("hiscores.zol");
  fs::create_directory("hiscores.zol");
  EXPECT_EQ(platform::hall_location(platform::Options{}, true), home_data);
}

TEST_F(UserFiles, SettingsRoundTripAndTheirPlace) {
  EXPECT_EQ(platform::settings_location(), (dir_ / "home/.config/voidway/settings.conf").string());
  ::setenv("XDG_CONFIG_HOME", (dir_ / "cfg").c_str(), 1);
  const std::string path = platform::settings_location();
  EXPECT_EQ(path, (dir_ / "cfg/voidway/settings.conf").string());

  platform::WindowSettings s;
  EXPECT_EQ(platform::load_settings(path, &s), platform::SettingsFile::missing);
  // The first save makes the folder and a file of the defaults around the window.
  ASSERT_EQ(platform::save_window_state(path, 960, 720, 40, -12, true), 0);
  ASSERT_EQ(platform::load_settings(path, &s), platform::SettingsFile::read);
  EXPECT_EQ(s.width, 960);
  EXPECT_EQ(s.height, 720);
  EXPECT_EQ(s.x, 40);
  EXPECT_EQ(s.y, -12);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.volume, 60);

  // Values edited by the player stay through the next save.
  std::string text = platform::format_settings(s);
  text.replace(text.find("volume = 60"), 11, "volume = 25");
  text.replace(text.find("scaling = sharp"), 15, "scaling = integer");
  text.replace(text.find("exact_keys = no"), 15, "exact_keys = yes");
  // The player's comforts and key mappings, kept as written.
  text.replace(text.find("device = keyboard"), 17, "device = joystick");
  text.replace(text.find("focus_pause = yes"), 17, "focus_pause = no");
  text.replace(text.find("music = on"), 10, "music = off");
  text += "key.jump = Left Ctrl\nkey.nothing = X\n";
  write(path, text);
  ASSERT_EQ(platform::save_window_state(path, 640, 480, 0, 0, false), 0);
  ASSERT_EQ(platform::load_settings(path, &s), platform::SettingsFile::read);
  EXPECT_EQ(s.volume, 25);
  EXPECT_TRUE(s.integer_scaling);
  EXPECT_TRUE(s.exact_keys);
  EXPECT_EQ(s.device, platform::DEVICE_JOYSTICK);
  EXPECT_FALSE(s.focus_pause);
  EXPECT_FALSE(s.music);
  ASSERT_EQ(s.key_mapping_count, 2);
  EXPECT_STREQ(s.key_mappings[0].command, "jump");
  EXPECT_STREQ(s.key_mappings[0].key, "Left Ctrl");
  EXPECT_STREQ(s.key_mappings[1].command, "nothing");
  EXPECT_FALSE(s.square_pixels);
  EXPECT_EQ(s.width, 640);
  EXPECT_FALSE(s.fullscreen);
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(UserFiles, DamagedSettingsGiveTheDefaultsAndAreLeftAlone) {
  static const std::string too_long(70000, '#');
  const std::string with_nul("volume = 5\0junk\n", 17);
  const std::string damaged[] = {too_long, with_nul};
  const std::string path = (dir_ / "settings.conf").string();
  for (const std::string& text : damaged) {
    SCOPED_TRACE(platform::terminal_text(text.substr(0, 40)));
    write(path, std::string("fullscreen = yes\nvolume = 30\n") + text);
    platform::WindowSettings s;
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::load_settings(path, &s), platform::SettingsFile::damaged);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(path), std::string::npos) << err;
    // Defaults throughout, not the good lines before the damaged one.
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.volume, 60);
    // A file damaged since the start is not written over either, and says why.
    std::string before = std::string("fullscreen = yes\nvolume = 30\n") + text;
    std::string why;
    EXPECT_NE(platform::save_window_state(path, 640, 480, 0, 0, false, &why), 0);
    EXPECT_NE(why, "");
    std::ifstream in(path, std::ios::binary);
    std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, before);
  }
  // Unreadable without waiting: a folder, a pipe, a device, each in one line
  // that says so.
  struct Unreadable {
    const char* what;
    std::function<void()> make;
  } unreadable[] = {
      {"a folder", [&] { fs::create_directory(path); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", path); }},
  };
  for (const Unreadable& u : unreadable) {
    SCOPED_TRACE(u.what);
    fs::remove_all(path);
    u.make();
    platform::WindowSettings s;
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::load_settings(path, &s), platform::SettingsFile::damaged);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  // Comments, blank lines, spaces and CRLF line ends are all fine.
  fs::remove_all(path);
  write(path, "# mine\r\n\r\n   volume=15  \r\n\tpixels = square\r\nposition = centred\n");
  platform::WindowSettings s;
  ASSERT_EQ(platform::load_settings(path, &s), platform::SettingsFile::read);
  EXPECT_EQ(s.volume, 15);
  EXPECT_TRUE(s.square_pixels);
  EXPECT_EQ(s.x, platform::WINDOW_NO_POSITION);
}

// A line the game cannot use costs only itself: it is told, stays in the
// file as written, and every other line still counts; the setting it meant
// keeps its value, and a line for it is added when the game writes one.
TEST_F(UserFiles, ABadSettingsLineCostsOnlyItself) {
  const std::string bad[] = {
      "window = 800\n",
      "window = 0x600\n",
      "position = 1;2\n",
      "fullscreen = maybe\n",
      "scaling = smooth\n",
      "pixels = 16:9\n",
      "volume = 101\n",
      "volume = -1\n",
      "volume = 5x\n",
      "volume = 5 junk\n",
      "just words\n",
      "exact_keys = 1\n",
      "device = pad\n",
      "focus_pause = 0\n",
      "music = loud\n",
      "window = 99999x600\n",
      "palette = purple\n",
      "mouse_sensitivity = 5\n",
      "mouse_sensitivity = 401\n",
      "pad_jump = C\n",
  };
  const std::string path = (dir_ / "settings.conf").string();
  for (const std::string& line : bad) {
    SCOPED_TRACE(line);
    const std::string text = "fullscreen = yes\nvolume = 30\n" + line + "music = off\nkey.jump = J\n";
    write(path, text);
    platform::WindowSettings s;
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::load_settings(path, &s), platform::SettingsFile::read);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(path + ": line 3: "), std::string::npos) << err;
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.volume, 30);
    EXPECT_FALSE(s.music);
    ASSERT_EQ(s.key_mapping_count, 1);
    EXPECT_STREQ(s.key_mappings[0].key, "J");
    ASSERT_EQ(platform::save_window_state(path, 640, 480, 5, 6, true), 0);
    const std::string after = read(path);
    EXPECT_EQ(after.substr(0, text.size() - 12), text.substr(0, text.size() - 12)) << after;
    EXPECT_NE(after.find("window = 640x480\n"), std::string::npos) << after;
    platform::WindowSettings again;
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::load_settings(path, &again), platform::SettingsFile::read);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(again.volume, 30);
    EXPECT_EQ(again.width, 640);
  }
}

// The file may grow to 64 KB, and the game never makes it longer than
// that; of a key set twice the last line counts and is the one rewritten;
// lines added to a file of CRLF lines end so too.
TEST_F(UserFiles, SettingsStayWithinTheirLimitAndTheirLines) {
  const std::string path = (dir_ / "settings.conf").string();
  // Near the limit: the window's lines would not fit, so nothing is written.
  const std::string full = std::string(65536 - 40, '#') + "\nvolume = 30\nmusic = off\n";
  write(path, full);
  platform::WindowSettings s;
  ASSERT_EQ(platform::load_settings(path, &s), platform::SettingsFile::read);
  EXPECT_EQ(s.volume, 30);
  std::string why;
  EXPECT_EQ(platform::save_window_state(path, 1024, 768, 10, 20, true, &why), platform::FILE_TOO_LARGE);
  EXPECT_NE(why.find("64 KB"), std::string::npos) << why;
  EXPECT_EQ(read(path), full);
  // A file of 4,081 bytes takes the window's lines, and reads again.
  const std::string grown = std::string(4081 - 26, '#') + "\nvolume = 30\nmusic = off\n";
  write(path, grown);
  ASSERT_EQ(platform::save_window_state(path, 1024, 768, 10, 20, true), 0);
  ASSERT_EQ(platform::load_settings(path, &s), platform::SettingsFile::read);
  EXPECT_EQ(s.volume, 30);
  EXPECT_FALSE(s.music);
  EXPECT_EQ(s.width, 1024);

  write(path, "volume = 20\r\nmusic = off\r\nvolume = 40\r\n");
  testing::internal::CaptureStderr();
  ASSERT_EQ(platform::load_settings(path, &s), platform::SettingsFile::read);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("line 3: 'volume' again: this line counts"), std::string::npos);
  EXPECT_EQ(s.volume, 40);
  ASSERT_EQ(platform::save_settings_change(
                path, [](platform::WindowSettings* w, const void*) { w->volume = 70; }, nullptr),
            0);
  const std::string after = read(path);
  EXPECT_EQ(after.substr(0, 39), "volume = 20\r\nmusic = off\r\nvolume = 70\r\n") << after;
  for (size_t at = after.find('\n'); at != std::string::npos; at = after.find('\n', at + 1))
    EXPECT_EQ(after[at - 1], '\r') << "line end at " << at << " of\n" << after;
}

// The game writes only its own values back: the player's comments, blank
// lines, spacing and the keys of other versions stay as they stand.
TEST_F(UserFiles, SettingsKeepWhatThePlayerWrote) {
  const std::string path = (dir_ / "settings.conf").string();
  const std::string mine =
      "# my own notes\n"
      "\n"
      "  window = 800x600\r\n"
      "gamepad.deadzone = 12\n"
      "volume = 25   \n"
      "\x1b[31mcolour = red\n";
  write(path, mine);
  platform::WindowSettings s;
  testing::internal::CaptureStderr();
  ASSERT_EQ(platform::load_settings(path, &s), platform::SettingsFile::read);
  std::string err = testing::internal::GetCapturedStderr();
  // One warning per unknown key, with its bytes escaped; the known values count.
  EXPECT_EQ(err, "voidway: " + path + ": unknown setting 'gamepad.deadzone' (kept in the file)\n" + "voidway: " + path +
                     ": unknown setting '\\x1b[31mcolour' (kept in the file)\n");
  EXPECT_EQ(s.width, 800);
  EXPECT_EQ(s.volume, 25);

  ASSERT_EQ(platform::save_window_state(path, 1024, 768, 10, 20, true), 0);
  std::ifstream in(path, std::ios::binary);
  std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after,
            "# my own notes\n"
            "\n"
            "  window = 1024x768\r\n"
            "gamepad.deadzone = 12\n"
            "volume = 25   \n"
            "\x1b[31mcolour = red\n"
            "position = 10,20\n"
            "fullscreen = yes\n"
            "# The game's commands and their keys (by the key's name in the window):\n"
            "# key.left = Left\n# key.right = Right\n# key.faster = Up\n# key.slower = Down\n"
            "# key.jump = Space\n# key.pause = P\n# key.sound = S\n# key.joystick = J\n# key.keyboard = K\n"
            "# key.mouse = M\n# key.demo = D\n# key.play = Return\n# key.quit = Escape\n");
  // Nothing changed: nothing written.
  const auto stamp = fs::last_write_time(path);
  ASSERT_EQ(platform::save_window_state(path, 1024, 768, 10, 20, true), 0);
  EXPECT_EQ(fs::last_write_time(path), stamp);
}

TEST_F(UserFiles, TheCommandLineWinsOverTheSettings) {
  platform::WindowSettings s;
  s.width = 1000;
  s.height = 750;
  s.volume = 20;
  s.fullscreen = false;
  s.square_pixels = true;
  const char* argv[] = {"voidway", "--volume", "80", "--fullscreen", "--scale", "2"};
  platform::Options o;
  platform::apply_settings(s, &o);
  ASSERT_TRUE(platform::parse_options(6, const_cast<char**>(argv), &o));
  EXPECT_EQ(o.volume, 80);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.scale, 2);         // --scale sets the size, over the remembered one
  EXPECT_TRUE(o.square_pixels);  // not said on the command line: the file's
  EXPECT_EQ(o.window_w, 1000);
}

}  // namespace
