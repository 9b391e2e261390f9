// The two tunes, written as scores in a small note notation and compiled to
// speaker divisors at build time. Each token is one note of the tune's fixed
// length: a pitch (letter, optional # or b, octave; A4 is 440 Hz, C4 middle
// C) or "-" for a rest. A note is tied (never cut) unless marked: a trailing
// ' detaches it, so the player's cut lets it breathe before the next one; a
// trailing ! is an accent, detached and carrying bit 13, which the player
// ignores. Rests are never tied.
//
// With one voice at about twenty notes a second, both tunes interleave a
// melody with broken chords: the melody takes every other step and the chord
// tones (bass root first) fill the steps between, so the ear hears a tune over
// its harmony. Each line is half a bar, four beats of eight steps; the
// comment names its chord.
#include "data/tunes.h"

#include <array>
#include <cstddef>

namespace {

// Speaker divisors (1,193,182 Hz / frequency) from D2 up to Eb5, tuned a hair
// sharp of A 440 so that every step of the scale rounds cleanly.
// clang-format off
constexpr int LOWEST_NOTE = 38;  // D2, counted in semitones from C-1
constexpr uint16_t NOTE_DIVISORS[] = {
    //  C      C#/Db  D      D#/Eb  E      F      F#/Gb  G      G#/Ab  A      A#/Bb  B
                      16241, 15330, 14469, 13657, 12891, 12167, 11484, 10840, 10231,  9657,  // octave 2
     9115,  8603,  8121,  7665,  7235,  6829,  6445,  6084,  5742,  5420,  5116,  4829,  // octave 3
     4558,  4302,  4060,  3832,  3617,  3414,  3223,  3042,  2871,  2710,  2558,  2414,  // octave 4
     2279,  2151,  2030,  1916,                                                          // octave 5
};
// clang-format on
constexpr int NOTE_COUNT = static_cast<int>(sizeof(NOTE_DIVISORS) / sizeof(NOTE_DIVISORS[0]));

constexpr uint16_t REST = 2;  // a divisor above hearing
constexpr uint16_t ACCENT = 0x2000;

template <int N>
struct Score {
  std::array<uint16_t, N + 1> divisors{};
  std::array<uint16_t, N + 1> lengths{};
};

constexpr bool is_space(char c) { return c == ' ' || c == '\n' || c == '|'; }

// Compiles a score of exactly N notes of `length` units; a malformed token
// or a wrong count stops the build.
template <int N>
constexpr Score<N> compile(const char* text, uint16_t length) {
  Score<N> s;
  int n = 0;
  const char* p = text;
  while (*p) {
    if (is_space(*p)) {
      ++p;
      continue;
    }
    if (n == N) throw "score has too many notes";
    uint16_t divisor = REST, word = length;
    if (*p == '-') {
      ++p;
    } else {
      constexpr int STEP[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
      if (*p < 'A' || *p > 'G') throw "bad note letter";
      int semitone = STEP[*p++ - 'A'];
      if (*p == '#')
        ++semitone, ++p;
      else if (*p == 'b')
        --semitone, ++p;
      if (*p < '0' || *p > '9') throw "note without octave";
      const int index = 12 * (*p++ - '0' + 1) + semitone - LOWEST_NOTE;
      if (index < 0 || index >= NOTE_COUNT) throw "note out of range";
      divisor = NOTE_DIVISORS[index];
      if (*p == '\'')
        ++p;
      else if (*p == '!')
        word |= ACCENT, ++p;
      else
        word |= TIED;
    }
    if (*p && !is_space(*p)) throw "bad note mark";
    s.divisors[n] = divisor;
    s.lengths[n] = word;
    ++n;
  }
  if (n != N) throw "score has too few notes";
  s.divisors[N] = 0;  // the end of the tune: the player goes back to the first note
  s.lengths[N] = 0;
  return s;
}

// Tune 1, for the title and the attract mode: D minor, urgent and bright.
// Four bars of bare broken chords, then the theme; the last bar's A7 leads
// back into the opening D minor, so the loop has no seam.
// clang-format off
constexpr const char TITLE_SCORE[] =
    "D4 D2' F4 F3 A4 A3 F4 D3  D4 D2' F4 F3 A4 A3 F4 D3 "  // Dm (bar 1)
    "D4 D2' F4 F3 A4 A3 F4 D3  D4 D2' F4 F3 A4 A3 F4 D3 "  // Dm
    "Bb3 Bb2' D4 D3 F4 F3 D4 Bb3  Bb3 Bb2' D4 D3 F4 F3 D4 Bb3 "  // Bb (bar 2)
    "Bb3 Bb2' D4 D3 F4 F3 D4 Bb3  Bb3 Bb2' D4 D3 F4 F3 D4 Bb3 "  // Bb
    "C4 C3' E4 E3 G4 G3 E4 C3  C4 C3' E4 E3 G4 G3 E4 C3 "  // C (bar 3)
    "C4 C3' E4 E3 G4 G3 E4 C3  C4 C3' E4 E3 G4 G3 E4 C3 "  // C
    "A3 A2' C#4 C#3 E4 G3 G4 E3  A3 A2' C#4 C#3 E4 G3 G4 E3 "  // A7 (bar 4)
    "A3 A2' C#4 C#3 E4 G3 G4 E3  A3 A2' C#4 C#3 E4 G3 G4 E3 "  // A7
    "D4' D2' D4 F3 D4 A3 D4 D3  F4' D2 F4 F3 A4' A3 A4 D3 "  // Dm (bar 5)
    "G4' D2 G4 F3 F4' A3 F4 D3  E4' D2 E4 F3 F4' A3 F4 D3 "  // Dm
    "F4' Bb2' F4 D3 F4 F3 F4 Bb3  F4 Bb2 F4 D3 D4' F3 D4 Bb3 "  // Bb (bar 6)
    "F4' Bb2 F4 D3 F4 F3 F4 Bb3  G4' Bb2 G4 D3 G4 F3 G4 Bb3 "  // Bb
    "E4' C3' E4 E3 E4 G3 E4 C3  G4' C3 G4 E3 G4 G3 G4 C3 "  // C (bar 7)
    "C4' C3 C4 E3 C4 G3 C4 C3  E4' C3 E4 E3 G4' G3 G4 C3 "  // C
    "A4' A2' A4 C3 A4 E3 A4 A3  A4 A2 A4 C3 A4 E3 A4 A3 "  // Am (bar 8)
    "E4' A2 E4 C3 E4 E3 E4 A3  C4' A2 C4 C3 C4 E3 C4 A3 "  // Am
    "D4' D2' D4 F3 D4 A3 D4 D3  F4' D2 F4 F3 A4' A3 A4 D3 "  // Dm (bar 9)
    "G4' D2 G4 F3 F4' A3 F4 D3  E4' D2 E4 F3 D4' A3 D4 D3 "  // Dm
    "F4' Bb2' F4 D3 F4 F3 F4 Bb3  D4' Bb2 D4 D3 D4 F3 D4 Bb3 "  // Bb (bar 10)
    "Eb4' Eb3 Eb4 G3 Eb4 Bb2 Eb4 Eb3  G4' Eb3 G4 G3 G4 Bb2 G4 Eb3 "  // Eb
    "G4' G2' G4 Bb2 G4 D3 G4 G3  D4' G2 D4 Bb2 D4 D3 D4 G3 "  // Gm (bar 11)
    "C#4' A2 C#4 C#3 C#4 G3 C#4 E3  E4' A2 E4 C#3 E4 G3 E4 E3 "  // A7
    "D4' D2' D4 F3 D4 A3 D4 D3  D4 D2' D4 F3 D4 A3 D4 D3 "  // Dm (bar 12)
    "D4 D2' D4 F3 D4 A3 D4 D3  A3' D2 A3 F3 A3 A3 A3 D3 "  // Dm
    "F4' Bb2' F4 D3 G4' F3 G4 Bb3  A4' Bb2 A4 D3 A4 F3 A4 Bb3 "  // Bb (bar 13)
    "G4' A2 G4 C3 F4' F3 F4 A3  C4' A2 C4 C3 C4 F3 C4 A3 "  // F
    "E4' C3' E4 E3 F4' G3 F4 C3  G4' C3 G4 E3 G4 G3 G4 C3 "  // C (bar 14)
    "F4' A2 F4 C3 E4' E3 E4 A3  C4' A2 C4 C3 C4 E3 C4 A3 "  // Am
    "G#4' E3' G#4 G#2 G#4 D3 G#4 B2  B3' E3 B3 G#2 B3 D3 B3 B2 "  // E7 (bar 15)
    "C4' A2 C4 C3 C4 E3 C4 A3  E4' A2 E4 C3 E4 E3 E4 A3 "  // Am
    "G4' G2' G4 Bb2 G4 D3 G4 G3  G4 G2 G4 Bb2 A4' D3 A4 G3 "  // Gm (bar 16)
    "F#4' D2 F#4 F#3 F#4 A3 F#4 D3  A4' D2 A4 F#3 A4 A3 A4 D3 "  // D
    "F4' Bb2' F4 D3 F4 F3 F4 Bb3  D4' Bb2 D4 D3 D4 F3 D4 Bb3 "  // Bb (bar 17)
    "E4' A2 E4 C#3 E4 G3 E4 E3  C#4' A2 C#4 C#3 C#4 G3 C#4 E3 "  // A7
    "A3' A2' A3 C#3 A3 G3 A3 E3  C#4' A2 C#4 C#3 C#4 G3 C#4 E3 "  // A7 (bar 18)
    "E4' A2 E4 C#3 E4 G3 E4 E3  G4' A2 G4 C#3 G4 G3 G4 E3 "  // A7
    ;
// clang-format on

// Tune 2, for the road menu and the finale: C minor, light on its feet. The
// melody shares each beat with the bass, a chord tone and two short silences.
// The first note of each phrase of the first thirteen bars is accented.
// clang-format off
constexpr const char MENU_SCORE[] =
    "C4! C3 C4 - C4 G3 C4 -  Eb4 C3 Eb4 - Eb4 G3 Eb4 - "  // Cm (bar 1)
    "G4 C3 G4 - G4 G3 G4 -  Eb4 C3 Eb4 - Eb4 G3 Eb4 - "  // Cm
    "C4! Ab2 C4 - C4 Eb3 C4 -  Eb4 Ab2 Eb4 - Eb4 Eb3 Eb4 - "  // Ab (bar 2)
    "D4 Bb2 D4 - D4 F3 D4 -  F4 Bb2 F4 - F4 F3 F4 - "  // Bb
    "G4! C3 G4 - G4 G3 G4 -  G4 C3 G4 - F4 G3 F4 - "  // Cm (bar 3)
    "Eb4 C3 Eb4 - Eb4 G3 Eb4 -  D4 C3 D4 - C4 G3 C4 - "  // Cm
    "C4! F3 C4 - C4 C3 C4 -  Ab4 F3 Ab4 - Ab4 C3 Ab4 - "  // Fm (bar 4)
    "G4 G2 G4 - G4 F3 G4 -  - G2 - - - F3 - - "  // G7
    "G4! C3 G4 - G4 G3 G4 -  C5 C3 C5 - C5 G3 C5 - "  // Cm (bar 5)
    "Bb4 Eb3 Bb4 - Bb4 Bb3 Bb4 -  G4 Eb3 G4 - G4 Bb3 G4 - "  // Eb
    "Ab4! Ab2 Ab4 - Ab4 Eb3 Ab4 -  Ab4 Ab2 Ab4 - G4 Eb3 G4 - "  // Ab (bar 6)
    "F4 Bb2 F4 - F4 F3 F4 -  D4 Bb2 D4 - D4 F3 D4 - "  // Bb
    "Eb4! Eb3 Eb4 - Eb4 Bb3 Eb4 -  G4 Eb3 G4 - Bb4 Bb3 Bb4 - "  // Eb (bar 7)
    "C5 C3 C5 - C5 G3 C5 -  Bb4 C3 Bb4 - G4 G3 G4 - "  // Cm
    "F4! F3 F4 - F4 C3 F4 -  F4 F3 F4 - F4 C3 F4 - "  // Fm (bar 8)
    "D4 G2 D4 - D4 D3 D4 -  D4 G2 - - - D3 - - "  // G
    "Eb5! Ab2 Eb5 - Eb5 Eb3 Eb5 -  C5 Ab2 C5 - C5 Eb3 C5 - "  // Ab (bar 9)
    "Ab4 Ab2 Ab4 - Ab4 Eb3 Ab4 -  C5 Ab2 C5 - C5 Eb3 C5 - "  // Ab
    "D5! Bb2 D5 - D5 F3 D5 -  Bb4 Bb2 Bb4 - Bb4 F3 Bb4 - "  // Bb (bar 10)
    "F4 Bb2 F4 - F4 F3 F4 -  Bb4 Bb2 Bb4 - Bb4 F3 Bb4 - "  // Bb
    "G4! Eb3 G4 - G4 Bb3 G4 -  Bb4 Eb3 Bb4 - C5 Bb3 C5 - "  // Eb (bar 11)
    "Bb4 Eb3 Bb4 - Bb4 Bb3 Bb4 -  G4 Eb3 G4 - G4 Bb3 G4 - "  // Eb
    "C5! C3 C5 - C5 G3 C5 -  C5 C3 C5 - Bb4 G3 Bb4 - "  // Cm (bar 12)
    "B4 G2 B4 - B4 D3 B4 -  D5 G2 D5 - D5 D3 D5 - "  // G
    "C4! C3 C4 - C4 G3 C4 -  Eb4 C3 Eb4 - Eb4 G3 Eb4 - "  // Cm (bar 13)
    "G4 C3 G4 - G4 G3 G4 -  Eb4 C3 Eb4 - Eb4 G3 Eb4 - "  // Cm
    "C4 Ab2 C4 - C4 Eb3 C4 -  Eb4 Ab2 Eb4 - Eb4 Eb3 Eb4 - "  // Ab (bar 14)
    "D4 Bb2 D4 - D4 F3 D4 -  F4 Bb2 F4 - F4 F3 F4 - "  // Bb
    "Eb4 F3 Eb4 - Eb4 C3 Eb4 -  D4 F3 D4 - D4 C3 D4 - "  // Fm (bar 15)
    "B3 G2 B3 - B3 D3 B3 -  D4 G2 D4 - D4 D3 D4 - "  // G
    "C4 C3 C4 - C4 G3 C4 -  C4 C3 C4 - C4 G3 C4 - "  // Cm (bar 16)
    "C4 C3 C4 - C4 G3 C4 -  C4 C3 C4 - - G3 - - "  // Cm
    "G3 G2 G3 - G3 D3 G3 -  D4 G2 D4 - D4 D3 D4 - "  // Gsus (bar 17)
    "F4 G2 F4 - F4 F3 F4 -  B3 G2 B3 - B3 F3 B3 - "  // G7
    ;
// clang-format on

constexpr Score<576> TITLE = compile<576>(TITLE_SCORE, 2);  // 7 ticks a note at tempo 33
constexpr Score<544> MENU = compile<544>(MENU_SCORE, 4);    // 6 ticks a note at tempo 43

}  // namespace

const Tune TUNE_1 = {33, 2, TITLE.divisors.data(), TITLE.lengths.data()};
const Tune TUNE_2 = {43, 12, MENU.divisors.data(), MENU.lengths.data()};
