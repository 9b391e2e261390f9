/*
 * Maps a code point to plain letters by direct index into two strings covering U+00C0 to U+017F,
 * with a short search for those that need two letters. A '*' in the strings must have its entry in
 * TWO_LETTERS, or the lookup fails.
 */
#include "platform/window/plain_letter.h"

#include <cstring>

namespace platform {
namespace {

// From U+00C0: one letter each, '*' for two (TWO_LETTERS), '-' for none
// (the multiplication and division signs).
constexpr char LATIN_1[] =
    "AAAAAA*CEEEEIIIIDNOOOOO-OUUUUY**"   // C0..DF
    "aaaaaa*ceeeeiiiidnooooo-ouuuuy*y";  // E0..FF
// From U+0100.
constexpr char LATIN_EXTENDED_A[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi"     // 0100..0131
    "**JjKkkLlLlLlLlLlNnNnNnnNn"                             // 0132..014B
    "OoOoOo**RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";  // 014C..017F
struct TwoLetters {
  uint32_t cp;
  const char* letters;
};
constexpr TwoLetters TWO_LETTERS[] = {
    {0xC6, "AE"},  {0xDE, "TH"},  {0xDF, "ss"},  {0xE6, "ae"},  {0xFE, "th"},
    {0x132, "IJ"}, {0x133, "ij"}, {0x152, "OE"}, {0x153, "oe"},
};

}  // namespace

bool plain_letters(uint32_t cp, char out[3]) {
  char one = '-';
  // The - 1 leaves out the string's NUL. For U+00E9 the index is 0xE9 - 0xC0 = 41, an 'e'.
  if (cp >= 0xC0 && cp < 0xC0 + sizeof LATIN_1 - 1) one = LATIN_1[cp - 0xC0];
  if (cp >= 0x100 && cp < 0x100 + sizeof LATIN_EXTENDED_A - 1) one = LATIN_EXTENDED_A[cp - 0x100];
  if (one == '-') return false;
  if (one != '*') {
    out[0] = one;
    out[1] = '\0';
    return true;
  }
  for (const TwoLetters& t : TWO_LETTERS)
    if (t.cp == cp) {
      // Three bytes are two letters and the NUL, so entries must be exactly two letters long.
      std::memcpy(out, t.letters, 3);
      return true;
    }
  return false;
}

}  // namespace platform
