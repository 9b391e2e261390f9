// The credits screen: the logo, who made the game, and a prompt that scrolls
// along the bottom line until a key is pressed or about 38 seconds pass.
#include "gfx/draw.h"
#include "input/keyboard.h"
#include "shell/shell.h"
#include "sound/timer.h"

namespace {

struct CreditLine {
  int16_t x, y;
  const char* text;
};

// The programming list goes on under its first name (x 162). '*' is drawn
// as the circled C.
// clang-format off
constexpr CreditLine CREDIT_LINES[7] = {
    // x   y     text
    {16,  110, "Copyright * the Voidway authors"},
    {50,  120, " Released under the MIT licence."},
    {50,  130, "Programming - the shell crew"},
    {162, 140, "the road crew"},
    {162, 150, "the ship crew"},
    {50,  160, "Graphics    - the art crew"},
    {50,  170, "Music       - the sound crew"},
};
// clang-format on

constexpr const char CREDITS_PROMPT[] = "Press any key to continue...";
constexpr int16_t CREDITS_PROMPT_LAST = 28;  // the terminating zero
constexpr int CREDITS_PROMPT_SCHEME = 4;
constexpr int CREDITS_MAX_STEPS = 700;

constexpr int line_length(const char* text) {
  int n = 0;
  while (text[n] != 0) ++n;
  return n;
}
constexpr bool every_line_fits() {
  for (const CreditLine& line : CREDIT_LINES)
    if (line.x + 8 * line_length(line.text) > 320) return false;
  return true;
}
static_assert(every_line_fits());
static_assert(line_length(CREDITS_PROMPT) == CREDITS_PROMPT_LAST);

}  // namespace

void show_credits() {
  show_picture(PIC_CREDITS, 1);
  for (const CreditLine& line : CREDIT_LINES) draw_text(line.x, line.y, line.text, 0);
  TextScroller prompt{SCROLL_START_INDEX, 0};
  // The key test comes before the wait: at most 700 steps.
  for (int steps = 0; !key_down(KEY_ANY) && steps < CREDITS_MAX_STEPS; ++steps) {
    wait_ticks(1);
    scroll_text_step(prompt, CREDITS_PROMPT, CREDITS_PROMPT_LAST, CREDITS_PROMPT_SCHEME);
  }
}
