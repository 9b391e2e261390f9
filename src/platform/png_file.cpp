/*
 * Encodes pictures to PNG wholly in memory and passes the finished bytes to file_write_atomic in
 * one call, so a failed encoding leaves the file at the path untouched; reading likewise loads the
 * whole file before decoding.
 */
#include "platform/png_file.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "base/png.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace platform {
namespace {

bool write_whole(const char* path, bool coded, const std::vector<uint8_t>& file, int* error = nullptr) {
  const int result = coded ? file_write_atomic(path, file.data(), file.size()) : ENOMEM;
  // The FILE_ codes are negative and mean nothing as errno, so they reach the caller only through
  // `error`.
  if (result > 0) errno = result;
  if (error != nullptr) *error = result;
  return result == 0;
}

}  // namespace

bool write_indexed_png(const char* path, const uint8_t* pixels, int width, int height, const uint32_t* palette,
                       int colours, int* error) {
  std::vector<uint8_t> file;
  // `file` is bound by reference, so write_whole sees the bytes the encoder put there while the
  // arguments were evaluated.
  return write_whole(path, indexed_png(pixels, width, height, palette, colours, &file), file, error);
}

bool write_rgb_png(const char* path, const uint32_t* pixels, int width, int height) {
  std::vector<uint8_t> file;
  return write_whole(path, rgb_png(pixels, width, height, &file), file);
}

bool write_rgba_png(const char* path, const uint32_t* pixels, int width, int height) {
  std::vector<uint8_t> file;
  return write_whole(path, rgba_png(pixels, width, height, &file), file);
}

bool read_indexed_png(const char* path, uint8_t* pixels, int width, int height) {
  std::FILE* f = open_file(path, "rb");
  if (f == nullptr) return false;
  std::vector<uint8_t> file;
  uint8_t buf[4096];
  // A 10000-byte file arrives as 4096, 4096 and 1808 bytes; the next read gives 0 and ends the
  // loop.
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) file.insert(file.end(), buf, buf + n);
  std::fclose(f);
  return decode_indexed_png(file, pixels, width, height);
}

}  // namespace platform
