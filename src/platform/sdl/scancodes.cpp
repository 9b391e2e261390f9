/*
 * Translates SDL's physical key positions into PC set 1 make codes through one stateless switch.
 * Since positions count and not the letters printed on the keys, a French keyboard's A key, which
 * sits where a US one has Q, gives 0x10. The same code can stand for two keys, told apart by the
 * extended flag, so callers need both fields. Press and release are not distinguished here.
 */
#include "platform/sdl/scancodes.h"

namespace platform {

PcScanCode pc_scan_code(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return {0x01, false};
    case SDL_SCANCODE_1: return {0x02, false};
    case SDL_SCANCODE_2: return {0x03, false};
    case SDL_SCANCODE_3: return {0x04, false};
    case SDL_SCANCODE_4: return {0x05, false};
    case SDL_SCANCODE_5: return {0x06, false};
    case SDL_SCANCODE_6: return {0x07, false};
    case SDL_SCANCODE_7: return {0x08, false};
    case SDL_SCANCODE_8: return {0x09, false};
    case SDL_SCANCODE_9: return {0x0a, false};
    // The codes follow the key row from left to right, so 0 comes after 9 and not before 1.
    case SDL_SCANCODE_0: return {0x0b, false};
    case SDL_SCANCODE_MINUS: return {0x0c, false};
    case SDL_SCANCODE_EQUALS: return {0x0d, false};
    case SDL_SCANCODE_BACKSPACE: return {0x0e, false};
    case SDL_SCANCODE_TAB: return {0x0f, false};
    case SDL_SCANCODE_Q: return {0x10, false};
    case SDL_SCANCODE_W: return {0x11, false};
    case SDL_SCANCODE_E: return {0x12, false};
    case SDL_SCANCODE_R: return {0x13, false};
    case SDL_SCANCODE_T: return {0x14, false};
    case SDL_SCANCODE_Y: return {0x15, false};
    case SDL_SCANCODE_U: return {0x16, false};
    case SDL_SCANCODE_I: return {0x17, false};
    case SDL_SCANCODE_O: return {0x18, false};
    // SdlBackend taps 0x19 itself to pause a run when the window loses focus, so this value and
    // that one must agree.
    case SDL_SCANCODE_P: return {0x19, false};
    case SDL_SCANCODE_LEFTBRACKET: return {0x1a, false};
    case SDL_SCANCODE_RIGHTBRACKET: return {0x1b, false};
    case SDL_SCANCODE_RETURN: return {0x1c, false};
    // Numbering goes on from Return to left Ctrl before the next letter row, so A is 0x1e and not
    // 0x1d.
    case SDL_SCANCODE_LCTRL: return {0x1d, false};
    case SDL_SCANCODE_A: return {0x1e, false};
    case SDL_SCANCODE_S: return {0x1f, false};
    case SDL_SCANCODE_D: return {0x20, false};
    case SDL_SCANCODE_F: return {0x21, false};
    case SDL_SCANCODE_G: return {0x22, false};
    case SDL_SCANCODE_H: return {0x23, false};
    // SdlBackend taps this same code to choose the joystick again.
    case SDL_SCANCODE_J: return {0x24, false};
    case SDL_SCANCODE_K: return {0x25, false};
    case SDL_SCANCODE_L: return {0x26, false};
    case SDL_SCANCODE_SEMICOLON: return {0x27, false};
    case SDL_SCANCODE_APOSTROPHE: return {0x28, false};
    case SDL_SCANCODE_GRAVE: return {0x29, false};
    case SDL_SCANCODE_LSHIFT: return {0x2a, false};
    case SDL_SCANCODE_BACKSLASH: return {0x2b, false};
    case SDL_SCANCODE_Z: return {0x2c, false};
    case SDL_SCANCODE_X: return {0x2d, false};
    case SDL_SCANCODE_C: return {0x2e, false};
    case SDL_SCANCODE_V: return {0x2f, false};
    case SDL_SCANCODE_B: return {0x30, false};
    case SDL_SCANCODE_N: return {0x31, false};
    // Likewise tapped by SdlBackend, to choose the mouse again.
    case SDL_SCANCODE_M: return {0x32, false};
    case SDL_SCANCODE_COMMA: return {0x33, false};
    case SDL_SCANCODE_PERIOD: return {0x34, false};
    case SDL_SCANCODE_SLASH: return {0x35, false};
    case SDL_SCANCODE_RSHIFT: return {0x36, false};
    case SDL_SCANCODE_KP_MULTIPLY: return {0x37, false};
    case SDL_SCANCODE_LALT: return {0x38, false};
    case SDL_SCANCODE_SPACE: return {0x39, false};
    case SDL_SCANCODE_CAPSLOCK: return {0x3a, false};
    case SDL_SCANCODE_F1: return {0x3b, false};
    case SDL_SCANCODE_F2: return {0x3c, false};
    case SDL_SCANCODE_F3: return {0x3d, false};
    case SDL_SCANCODE_F4: return {0x3e, false};
    case SDL_SCANCODE_F5: return {0x3f, false};
    case SDL_SCANCODE_F6: return {0x40, false};
    case SDL_SCANCODE_F7: return {0x41, false};
    case SDL_SCANCODE_F8: return {0x42, false};
    case SDL_SCANCODE_F9: return {0x43, false};
    case SDL_SCANCODE_F10: return {0x44, false};
    // Num Lock and Scroll Lock take the two codes after F10, which is why F11 cannot carry on from
    // 0x44.
    case SDL_SCANCODE_NUMLOCKCLEAR: return {0x45, false};
    case SDL_SCANCODE_SCROLLLOCK: return {0x46, false};
    // The keypad is numbered row by row from the top, with minus and plus closing the first two
    // rows: 7 8 9 - are 0x47 to 0x4a, 4 5 6 + are 0x4b to 0x4e. Num Lock makes no difference to
    // the result, since SDL reports the same position either way.
    case SDL_SCANCODE_KP_7: return {0x47, false};
    case SDL_SCANCODE_KP_8: return {0x48, false};
    case SDL_SCANCODE_KP_9: return {0x49, false};
    case SDL_SCANCODE_KP_MINUS: return {0x4a, false};
    case SDL_SCANCODE_KP_4: return {0x4b, false};
    case SDL_SCANCODE_KP_5: return {0x4c, false};
    case SDL_SCANCODE_KP_6: return {0x4d, false};
    case SDL_SCANCODE_KP_PLUS: return {0x4e, false};
    case SDL_SCANCODE_KP_1: return {0x4f, false};
    case SDL_SCANCODE_KP_2: return {0x50, false};
    case SDL_SCANCODE_KP_3: return {0x51, false};
    case SDL_SCANCODE_KP_0: return {0x52, false};
    case SDL_SCANCODE_KP_PERIOD: return {0x53, false};
    // F11 and F12 stand apart from F1 to F10, after the keypad's last code, 0x53.
    case SDL_SCANCODE_F11: return {0x57, false};
    case SDL_SCANCODE_F12: return {0x58, false};
    // grey keys: the E0 prefix, then the code of the keypad key they mirror
    case SDL_SCANCODE_KP_ENTER: return {0x1c, true};
    // Without the flag this would be left Ctrl, which has the same 0x1d.
    case SDL_SCANCODE_RCTRL: return {0x1d, true};
    // Shares 0x35 with the main block's slash, not with a keypad key.
    case SDL_SCANCODE_KP_DIVIDE: return {0x35, true};
    case SDL_SCANCODE_RALT: return {0x38, true};
    // From here the codes are those of the keypad digits: Home is 7, Up is 8, Page Up is 9. The
    // values skip 0x4a, 0x4c and 0x4e because minus, 5 and plus have no grey twin.
    case SDL_SCANCODE_HOME: return {0x47, true};
    case SDL_SCANCODE_UP: return {0x48, true};
    case SDL_SCANCODE_PAGEUP: return {0x49, true};
    case SDL_SCANCODE_LEFT: return {0x4b, true};
    case SDL_SCANCODE_RIGHT: return {0x4d, true};
    case SDL_SCANCODE_END: return {0x4f, true};
    case SDL_SCANCODE_DOWN: return {0x50, true};
    case SDL_SCANCODE_PAGEDOWN: return {0x51, true};
    case SDL_SCANCODE_INSERT: return {0x52, true};
    case SDL_SCANCODE_DELETE: return {0x53, true};
    // Keys without an entry, such as Pause, Print Screen and the Windows keys, end here; code 0 is
    // used by no entry above, so it can mean "none".
    default: return {0, false};
  }
}

}  // namespace platform
