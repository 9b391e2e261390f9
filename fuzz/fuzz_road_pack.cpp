// Fuzz target: the road-pack reader on any bytes. It must never crash, hang
// or grow without bound; a pack it takes is written back and read again to
// the same roads, and the full check agrees with the strict reading.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/road_pack.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static RoadPack pack, again, checked;
  PackFault fault;
  const bool read = read_road_pack(text, pack, fault);
  const bool clean = check_road_pack(text, checked).empty();
  if (read != clean) std::abort();
  if (!read) {
    if (fault.line < 1 || fault.column < 1 || fault.what.empty()) std::abort();
    return 0;
  }
  const std::string written = write_road_pack(pack.name, pack.author, pack.road_count, pack.road_names,
                                              pack.store.data(), pack.flash_lists.data());
  if (!read_road_pack(written, again, fault)) std::abort();
  if (again.store != pack.store || again.flash_lists != pack.flash_lists || again.road_count != pack.road_count)
    std::abort();
  return 0;
}
