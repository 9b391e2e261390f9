/*
 * Formats a message in full before escaping it, so bytes brought in by the arguments are escaped
 * along with the format's own text.
 */
#include "base/terminal_text.h"

#include <cstdarg>
#include <vector>

namespace platform {

std::string terminal_text(std::string_view bytes) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    // Where char is signed, 0xe9 would be negative and its shifted value would index before HEX.
    const auto b = static_cast<unsigned char>(c);
    // Tested ahead of the printable range, which includes the backslash, so a typed \n stays
    // distinct from an escaped line feed.
    if (b == '\\') {
      out += "\\\\";
    } else if (b >= 0x20 && b < 0x7f) {
      out += c;
    } else if (b == '\t') {
      out += "\\t";
    } else if (b == '\n') {
      out += "\\n";
    } else if (b == '\r') {
      out += "\\r";
    } else {
      out += "\\x";
      out += HEX[b >> 4];
      out += HEX[b & 15];
    }
  }
  return out;
}

int tell_terminal(std::FILE* out, const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (size < 0) {
    va_end(again);
    return EOF;
  }
  std::vector<char> text(static_cast<size_t>(size) + 1);
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  std::string_view message(text.data(), static_cast<size_t>(size));
  // An inner line feed is still escaped; one at the end is set aside and put back raw.
  const bool line = !message.empty() && message.back() == '\n';
  if (line) message.remove_suffix(1);
  std::string shown = terminal_text(message);
  if (line) shown += '\n';
  return std::fwrite(shown.data(), 1, shown.size(), out) == shown.size() ? 0 : EOF;
}

}  // namespace platform
