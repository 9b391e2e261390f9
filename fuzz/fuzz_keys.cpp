// Keys scripts of any shape: every line through the line parser, and the
// whole input through the reader, which must agree with the lines: the same
// events when every line is good, a refusal otherwise. Ticks never go back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace {

char g_path[64];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where there is such a file system: a disk's rewrite of a
  // truncated file waits for the disk.
  const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::snprintf(g_path, sizeof g_path, "%s/voidway_fuzz_keys_%ld", folder, static_cast<long>(::getpid()));
  std::atexit([] { std::remove(g_path); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  std::vector<platform::KeyEvent> by_lines;
  uint32_t last_tick = 0;
  bool good = std::memchr(text, '\0', size) == nullptr;
  for (size_t start = 0; good && start < size;) {
    const char* end = static_cast<const char*>(std::memchr(text + start, '\n', size - start));
    size_t length = end != nullptr ? static_cast<size_t>(end - (text + start)) : size - start;
    std::string line(text + start, length);
    size_t before = by_lines.size();
    good = platform::parse_keys_line(line.c_str(), &last_tick, &by_lines);
    if (!good && by_lines.size() != before) std::abort();  // a refused line adds nothing
    start += length + 1;
  }
  for (size_t i = 1; i < by_lines.size(); ++i)
    if (by_lines[i].tick < by_lines[i - 1].tick) std::abort();

  std::FILE* f = std::fopen(g_path, "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  std::vector<platform::KeyEvent> by_reader;
  bool read = platform::read_keys_script(g_path, &by_reader);
  if (read != good) std::abort();
  if (read) {
    if (by_reader.size() != by_lines.size()) std::abort();
    for (size_t i = 0; i < by_lines.size(); ++i)
      if (by_reader[i].tick != by_lines[i].tick || by_reader[i].byte != by_lines[i].byte) std::abort();
  }
  return 0;
}
