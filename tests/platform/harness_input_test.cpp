// What the harness takes from its user: keys scripts and numbers on the
// command line, read whole and strictly.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/headless/headless.h"

namespace fs = std::filesystem;

namespace {

// Writes text to a fixed name in the temporary folder, replacing what an earlier run left there.
// Binary mode keeps line ends and zero bytes as given. The stream is a temporary, so the file is
// flushed and closed at the end of its statement, before a test reads it.
fs::path temp_file(const std::string& name, const std::string& text) {
  fs::path path = fs::temp_directory_path() / ("voidway_input_" + name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(KeysScript, LinesOfAnyLengthAreReadWhole) {
  // The first line grows to 2 + 3000 * 3 = 9002 characters, so a reader that works in short pieces
  // has to join them. Even i adds 39 and odd i adds b9, which makes b9 the byte of event 2999.
  std::string line = "10";
  for (int i = 0; i < 3000; ++i) line += i % 2 ? " b9" : " 39";
  fs::path path = temp_file("long.keys", line + "\n20 01\n30 81");  // the last line has no line break
  std::vector<platform::KeyEvent> events;
  ASSERT_TRUE(platform::read_keys_script(path.c_str(), &events));
  // 3000 events from the long line and one from each short line. This has to stop the test on
  // failure, because the checks below index up to 3001.
  ASSERT_EQ(events.size(), 3002u);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(events[i].tick, 10u) << i;
  EXPECT_EQ(events[2999].byte, 0xb9);
  EXPECT_EQ(events[3000].tick, 20u);
  EXPECT_EQ(events[3001].tick, 30u);
  EXPECT_EQ(events[3001].byte, 0x81);
}

TEST(KeysScript, FoldersAndBinaryFilesAreRefused) {
  fs::path dir = fs::temp_directory_path() / "voidway_input_dir";
  fs::create_directories(dir);
  // The zeros need the count constructor, since a literal would end at the first of them. The
  // lines on both sides are good ones, so only the zeros can be the reason for the refusal.
  fs::path zeros = temp_file("zeros.keys", std::string("10 39\n") + std::string(100, '\0') + "\n20 b9\n");
  // The pointers borrow from dir and zeros, which have to outlive the loop. /dev/zero has neither
  // a line break nor an end, so the reader must give up on its own.
  for (const char* path : {dir.c_str(), zeros.c_str(), "/dev/zero"}) {
    SCOPED_TRACE(path);
    std::vector<platform::KeyEvent> events;
    auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::read_keys_script(path, &events));
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(told.rfind("voidway: --keys ", 0), 0u) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  }
}

TEST(KeysScript, NumbersAreDigitsOnly) {
  struct Case {
    const char* line;
    bool ok;
    // Events the line should add. A refused line adds none, even when its tick was good, as in "10
    // 39x".
    int bytes;
  };
  // 4294967295 is the largest uint32_t, and one more is refused instead of wrapping to 0. Bytes
  // are hexadecimal: 0039 is still 0x39, but 100 is 256 and fits no byte. A blank or comment line
  // is good and empty, while a tick without bytes is an error.
  const Case cases[] = {
      {"10 39", true, 1},
      {"10\t39 b9\r", true, 2},
      {"  10 39 # Space", true, 1},
      {"# 10 39", true, 0},
      {"", true, 0},
      {"   ", true, 0},
      {"4294967295 01", true, 1},
      {"10 0039", true, 1},
      {"+10 39", false, 0},
      {"-1 39", false, 0},
      {"10 +39", false, 0},
      {"10 0x39", false, 0},
      {"10 39x", false, 0},
      {"10 100", false, 0},
      {"10", false, 0},
      {"10 ", false, 0},
      {"4294967296 01", false, 0},
      {"1e3 39", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<platform::KeyEvent> events;
    // Starts again at 0 for each case; carried over, the tick 4294967295 would make the lines
    // after it go back in time.
    uint32_t last = 0;
    EXPECT_EQ(platform::parse_keys_line(c.line, &last, &events), c.ok);
    EXPECT_EQ(events.size(), static_cast<size_t>(c.bytes));
  }
  std::vector<platform::KeyEvent> events;
  // Stands for the tick of the line before. 19 is below it and refused, 20 is equal and taken, so
  // several lines may share a tick.
  uint32_t last = 20;
  EXPECT_FALSE(platform::parse_keys_line("19 39", &last, &events)) << "ticks never go back";
  EXPECT_TRUE(platform::parse_keys_line("20 39", &last, &events));
}

TEST(CommandLine, TicksArePlainDigits) {
  struct Case {
    const char* value;
    bool ok;
  };
  const Case cases[] = {{"0", true},   {"4294967295", true}, {"4294967296", false}, {"+5", false}, {" 5", false},
                        {"5 ", false}, {"-0", false},        {"0x10", false},       {"", false},   {"5s", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.value + "'");
    for (std::string option : {"--stop-at", "--shot"}) {
      // --shot wants TICK:FILE, so the same number is tried in front of a file name; the empty
      // value becomes ":x.png", a shot without a tick.
      std::string value = option == "--shot" ? std::string(c.value) + ":x.png" : std::string(c.value);
      const char* argv[] = {"voidway", "--headless", option.c_str(), value.c_str(), nullptr};
      static platform::Options options;
      // The object outlives each pass, so it is reset, or an option taken earlier would still be
      // set.
      options = platform::Options{};
      testing::internal::CaptureStderr();
      EXPECT_EQ(platform::parse_options(4, const_cast<char**>(argv), &options), c.ok) << option;
      // The text is not needed, but the capture must be ended: gtest allows one at a time for a
      // stream.
      testing::internal::GetCapturedStderr();
    }
  }
}

// Every row of the option table is an entry of --help and is taken by the
// parser, under its name and its alias; a value option without its value and
// a name that is not in the table are refused, each in one line.
TEST(CommandLine, EveryOptionOfTheTableIsParsedAndListed) {
  const std::string help = platform::help_text();
  auto parse = [](std::vector<const char*> words, std::string* error) {
    words.insert(words.begin(), "voidway");
    static platform::Options options;
    options = platform::Options{};
    testing::internal::CaptureStderr();
    bool ok = platform::parse_options(static_cast<int>(words.size()), const_cast<char**>(words.data()), &options);
    *error = testing::internal::GetCapturedStderr();
    return ok;
  };
  std::string error;
  for (const platform::OptionSpec& option : platform::option_table()) {
    SCOPED_TRACE(option.name);
    // The line break and two spaces tie the name to the start of an entry, so a mention inside
    // another option's text does not count.
    EXPECT_NE(help.find(std::string("\n  ") + option.name + (option.value_name ? " " : "")), std::string::npos);
    const std::string value_name = option.value_name ? option.value_name : "";
    // A sample the parser should take: "5:x.png" for a tick and file, nothing for a plain switch,
    // "5" for the rest. A new option whose value cannot be "5" needs its own branch here.
    const char* value = value_name == "TICK:FILE" ? "5:x.png" : value_name.empty() ? nullptr : "5";
    for (const char* name : {option.name, option.alias}) {
      if (name == nullptr) continue;
      if (value == nullptr) {
        EXPECT_TRUE(parse({name}, &error)) << error;
      } else {
        EXPECT_TRUE(parse({name, value}, &error)) << error;
        EXPECT_FALSE(parse({name}, &error));
        EXPECT_EQ(error, std::string("voidway: ") + name + ": needs a value (see --help)\n");
      }
    }
  }
  EXPECT_FALSE(parse({"--no-such-option"}, &error));
  EXPECT_EQ(error, "voidway: --no-such-option: unknown option (see --help)\n");
  EXPECT_FALSE(parse({"--stop-at", "5", "-x"}, &error)) << "options after a good one are checked too";
}

TEST(CommandLine, TheVersionIsTheProjectsVersion) {
  // The literals are joined at compile time, so VOIDWAY_VERSION has to be defined as a quoted
  // string.
  EXPECT_STREQ(platform::version_text(), "voidway " VOIDWAY_VERSION "\n");
}

}  // namespace
