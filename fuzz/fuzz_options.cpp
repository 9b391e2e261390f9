// Command lines of any shape: the input split at zero bytes into arguments.
// Whatever is accepted stays within the ranges the program relies on.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"voidway"};
  std::string word;
  // Two zero bytes in a row give an empty argument: a,0,0,b becomes "a", "", "b". The limit of 64
  // counts the program's name, and input past it is ignored.
  for (size_t i = 0; i < size && words.size() < 64; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  // The last argument needs no closing zero byte.
  if (!word.empty()) words.push_back(word);
  std::vector<char*> argv;
  // These pointers reach into the strings of `words`, which must not change from here on.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  static platform::Options options;
  // The static options outlive a call, so values from the previous input are cleared first.
  options = platform::Options{};
  if (platform::parse_options(static_cast<int>(words.size()), argv.data(), &options)) {
    // The upper bound is the largest 32-bit tick.
    if (options.stop_at < -1 || options.stop_at > 0xffffffffLL) std::abort();
    if (options.shot_count < 0 || options.shot_count > platform::MAX_SHOTS) std::abort();
    for (int i = 0; i < options.shot_count; ++i)
      if (options.shots[i].path == nullptr || options.shots[i].path[0] == '\0') std::abort();
    if (options.scale < 0 || options.scale > 12) std::abort();
    if (options.volume < 0 || options.volume > 100) std::abort();
  }
  return 0;
}
