/*
 * Turns SDL events into QS_PLATFORM_EVENT records carrying virtual-key numbers, and builds SDL
 * events from those numbers to push into the same queue. Both directions share kKeys: sVirtualKey
 * maps an SDL key code to a virtual key and sLayoutKey maps one back, while letters, digits and
 * function keys are found by offset. Every entry point checks that SDL's events subsystem is
 * running, so a queue that never started reads as empty and refuses pushes. fPollEvent clears the
 * record first, so any event left untranslated comes back as OTHER with zeroed fields.
 */
#include "framework/platform/QC_EVENT_PUMP.h"

#include <SDL.h>

#include <cstring>
#include <cwchar>

namespace QEL {
namespace PLATFORM {

namespace {

// One key of the map: the layout's key code, its virtual-key number and its unshifted text (0: none).
struct QS_KEY {
  SDL_Keycode _iSdl;
  int _iVirtual;
  wchar_t _wcText;
};

constexpr int kLetters = 26;
constexpr int kDigits = 10;
constexpr int kFunctionKeys = 12;
// Bits of a key-state entry as fKeyToText reads them: held down, and toggled on.
constexpr int kStateDown = 0x80;
constexpr int kStateToggled = 0x01;

// Keys other than letters, digits and function keys (those follow a pattern, see sFind).
constexpr QS_KEY kKeys[] = {
    // Editing and control keys.
    {SDLK_BACKSPACE, VK_BACK, 0}, {SDLK_TAB, VK_TAB, L'\t'}, {SDLK_RETURN, VK_RETURN, 0},
    {SDLK_KP_ENTER, VK_RETURN, 0}, {SDLK_LSHIFT, VK_SHIFT, 0}, {SDLK_RSHIFT, VK_SHIFT, 0},
    {SDLK_LCTRL, VK_CONTROL, 0}, {SDLK_RCTRL, VK_CONTROL, 0}, {SDLK_LALT, VK_MENU, 0}, {SDLK_RALT, VK_MENU, 0},
    {SDLK_PAUSE, VK_PAUSE, 0}, {SDLK_CAPSLOCK, VK_CAPITAL, 0}, {SDLK_ESCAPE, VK_ESCAPE, 0},
    {SDLK_SPACE, VK_SPACE, L' '},
    // Navigation.
    {SDLK_PAGEUP, VK_PRIOR, 0}, {SDLK_PAGEDOWN, VK_NEXT, 0}, {SDLK_END, VK_END, 0}, {SDLK_HOME, VK_HOME, 0},
    {SDLK_LEFT, VK_LEFT, 0}, {SDLK_UP, VK_UP, 0}, {SDLK_RIGHT, VK_RIGHT, 0}, {SDLK_DOWN, VK_DOWN, 0},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT, 0}, {SDLK_INSERT, VK_INSERT, 0}, {SDLK_DELETE, VK_DELETE, 0},
    {SDLK_LGUI, VK_LWIN, 0}, {SDLK_RGUI, VK_RWIN, 0}, {SDLK_APPLICATION, VK_APPS, 0},
    // Number pad.
    {SDLK_KP_0, fVkNumpad(0), L'0'}, {SDLK_KP_1, fVkNumpad(1), L'1'}, {SDLK_KP_2, fVkNumpad(2), L'2'},
    {SDLK_KP_3, fVkNumpad(3), L'3'}, {SDLK_KP_4, fVkNumpad(4), L'4'}, {SDLK_KP_5, fVkNumpad(5), L'5'},
    {SDLK_KP_6, fVkNumpad(6), L'6'}, {SDLK_KP_7, fVkNumpad(7), L'7'}, {SDLK_KP_8, fVkNumpad(8), L'8'},
    {SDLK_KP_9, fVkNumpad(9), L'9'}, {SDLK_KP_MULTIPLY, VK_MULTIPLY, L'*'}, {SDLK_KP_PLUS, VK_ADD, L'+'},
    {SDLK_KP_MINUS, VK_SUBTRACT, L'-'}, {SDLK_KP_PERIOD, VK_DECIMAL, L'.'}, {SDLK_KP_DIVIDE, VK_DIVIDE, L'/'},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK, 0}, {SDLK_SCROLLLOCK, VK_SCROLL, 0},
    // Punctuation (the US layout's places).
    {SDLK_SEMICOLON, VK_OEM_1, L';'}, {SDLK_EQUALS, VK_OEM_PLUS, L'='}, {SDLK_COMMA, VK_OEM_COMMA, L','},
    {SDLK_MINUS, VK_OEM_MINUS, L'-'}, {SDLK_PERIOD, VK_OEM_PERIOD, L'.'}, {SDLK_SLASH, VK_OEM_2, L'/'},
    {SDLK_BACKQUOTE, VK_OEM_3, L'`'}, {SDLK_LEFTBRACKET, VK_OEM_4, L'['}, {SDLK_BACKSLASH, VK_OEM_5, L'\\'},
    {SDLK_RIGHTBRACKET, VK_OEM_6, L']'}, {SDLK_QUOTE, VK_OEM_7, L'\''},
};

// The virtual-key number of a layout key code, 0 when it has none.
int sVirtualKey(SDL_Keycode key) {
  // Each group's SDL codes and virtual-key numbers run in the same order, so an offset carries
  // over: SDLK_c, two past SDLK_a, gives VK_A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return VK_A + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return VK_0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  // The first table entry with the code wins; codes found nowhere give 0.
  for (const QS_KEY& entry : kKeys) {
    if (entry._iSdl == key) return entry._iVirtual;
  }
  return 0;
}

// The first layout key code of a virtual-key number, SDLK_UNKNOWN when it has none.
SDL_Keycode sLayoutKey(int virtualKey) {
  // The ranges are half-open through the counts, so VK_A + 25 is the last letter.
  if (virtualKey >= VK_A && virtualKey < VK_A + kLetters) return SDLK_a + (virtualKey - VK_A);
  if (virtualKey >= VK_0 && virtualKey < VK_0 + kDigits) return SDLK_0 + (virtualKey - VK_0);
  if (virtualKey >= VK_F1 && virtualKey < VK_F1 + kFunctionKeys) return SDLK_F1 + (virtualKey - VK_F1);
  // Several entries share a virtual key, so table order decides: VK_SHIFT gives SDLK_LSHIFT and
  // VK_RETURN gives SDLK_RETURN, not keypad Enter.
  for (const QS_KEY& entry : kKeys) {
    if (entry._iVirtual == virtualKey) return entry._iSdl;
  }
  return SDLK_UNKNOWN;
}

// Only left, right and middle map; other buttons give 0, which fPollEvent turns into an OTHER
// event.
int sButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return VK_LBUTTON;
    case SDL_BUTTON_RIGHT: return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return VK_MBUTTON;
    default: return 0;
  }
}

Uint8 sSdlButton(int button) {
  switch (button) {
    case VK_LBUTTON: return SDL_BUTTON_LEFT;
    case VK_RBUTTON: return SDL_BUTTON_RIGHT;
    case VK_MBUTTON: return SDL_BUTTON_MIDDLE;
    default: return 0;
  }
}

bool sQueueRunning() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

// SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
// value on error; only 1 counts.
bool sPush(SDL_Event& event) { return sQueueRunning() && SDL_PushEvent(&event) == 1; }

void sTranslateKey(const SDL_KeyboardEvent& key, QS_PLATFORM_EVENT& event) {
  const int virtualKey = sVirtualKey(key.keysym.sym);
  // Alt, F10 and keys typed with Alt held are the desktop's system keys: they never reach the
  // key table.
  if (virtualKey == 0 || virtualKey == VK_MENU || virtualKey == fVkFunction(10) || (key.keysym.mod & KMOD_ALT)) return;
  // Key repeats arrive as further KEY_DOWN records; the repeat flag is not carried over.
  event._eKind = key.type == SDL_KEYDOWN ? QS_PLATFORM_EVENT::KEY_DOWN : QS_PLATFORM_EVENT::KEY_UP;
  event._iKey = virtualKey;
}

// Window events other than focus and close stay OTHER.
void sTranslateWindow(const SDL_WindowEvent& window, QS_PLATFORM_EVENT& event) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: event._eKind = QS_PLATFORM_EVENT::FOCUS_GAINED; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: event._eKind = QS_PLATFORM_EVENT::FOCUS_LOST; break;
    case SDL_WINDOWEVENT_CLOSE: event._eKind = QS_PLATFORM_EVENT::CLOSE_REQUEST; break;
    default: break;
  }
}

// The UTF-8 text of a text event as wide characters into the event (cut to its buffer).
void sTranslateText(const SDL_TextInputEvent& input, QS_PLATFORM_EVENT& event) {
  // The length includes the terminating zero, so the converted text ends in a wide zero; a failed
  // conversion leaves the event as OTHER.
  char* wide = SDL_iconv_string("WCHAR_T", "UTF-8", input.text, std::strlen(input.text) + 1);
  if (!wide) return;
  const wchar_t* text = reinterpret_cast<const wchar_t*>(wide);
  int length = 0;
  // At most TEXT_SIZE - 1 = 7 code units are copied, leaving room for the terminator; longer text
  // is cut.
  while (length < QS_PLATFORM_EVENT::TEXT_SIZE - 1 && text[length] != 0) {
    event._wsText[length] = text[length];
    ++length;
  }
  event._wsText[length] = 0;
  SDL_free(wide);
  // Text that converts to nothing stays OTHER.
  if (length > 0) event._eKind = QS_PLATFORM_EVENT::TEXT;
}

}  // namespace

bool fPollEvent(QS_PLATFORM_EVENT& event) {
  if (!sQueueRunning()) return false;
  SDL_Event raw;
  if (!SDL_PollEvent(&raw)) return false;
  // Without this reset, fields from the caller's previous event would survive into an OTHER or
  // partly filled record.
  event = QS_PLATFORM_EVENT();
  switch (raw.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: sTranslateKey(raw.key, event); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      event._iKey = sButton(raw.button.button);
      // An unmapped button leaves the record as OTHER with _iKey 0 and no position.
      if (event._iKey != 0) {
        event._eKind =
            raw.type == SDL_MOUSEBUTTONDOWN ? QS_PLATFORM_EVENT::BUTTON_DOWN : QS_PLATFORM_EVENT::BUTTON_UP;
        event._iX = raw.button.x;
        event._iY = raw.button.y;
      }
      break;
    case SDL_MOUSEMOTION:
      event._eKind = QS_PLATFORM_EVENT::MOUSE_MOVE;
      event._iX = raw.motion.x;
      event._iY = raw.motion.y;
      break;
    case SDL_WINDOWEVENT: sTranslateWindow(raw.window, event); break;
    case SDL_QUIT: event._eKind = QS_PLATFORM_EVENT::CLOSE_REQUEST; break;
    case SDL_TEXTINPUT: sTranslateText(raw.text, event); break;
    default: break;
  }
  // True even for an OTHER record: an event was consumed, so callers keep polling until false.
  return true;
}

bool fTextInputActive() { return sQueueRunning() && SDL_IsTextInputActive() == SDL_TRUE; }

void fSetTextInput(bool on) {
  if (!sQueueRunning()) return;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

int fKeyToText(int virtualKey, const signed char* keyState, wchar_t* out, int size) {
  // Fewer than two units cannot hold a character and its terminator.
  if (!out || size < 2 || !keyState) return -1;
  wchar_t text = 0;
  if (virtualKey >= VK_A && virtualKey < VK_A + kLetters) {
    // Caps Lock and Shift cancel out: with Caps toggled and Shift up, VK_A + 1 gives 'B'; with
    // both, it gives 'b'.
    const bool caps = (keyState[VK_CAPITAL] & kStateToggled) != 0;
    const bool shift = (keyState[VK_SHIFT] & kStateDown) != 0;
    text = static_cast<wchar_t>((caps != shift ? L'A' : L'a') + (virtualKey - VK_A));
  } else if (virtualKey >= VK_0 && virtualKey < VK_0 + kDigits) {
    // Digits ignore Shift and always give the digit itself.
    text = static_cast<wchar_t>(L'0' + (virtualKey - VK_0));
  } else {
    // The first entry with text wins; keys such as VK_RETURN have none in the table and give -1.
    for (const QS_KEY& entry : kKeys) {
      if (entry._iVirtual == virtualKey && entry._wcText != 0) {
        text = entry._wcText;
        break;
      }
    }
  }
  if (text == 0) return -1;
  out[0] = text;
  out[1] = 0;
  return 1;
}

bool fPushKey(int virtualKey, bool down, bool repeat, bool altHeld) {
  // Virtual keys outside the ranges and the table cannot be pushed.
  const SDL_Keycode key = sLayoutKey(virtualKey);
  if (key == SDLK_UNKNOWN) return false;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = key;
  // The scancode is looked up from the key code in the current keymap.
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  // Left Alt is enough for sTranslateKey, which drops any key pressed with an Alt modifier.
  event.key.keysym.mod = altHeld ? KMOD_LALT : KMOD_NONE;
  return sPush(event);
}

bool fPushMouseButton(int button, bool down, int x, int y) {
  const Uint8 sdlButton = sSdlButton(button);
  if (sdlButton == 0) return false;
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = sdlButton;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  // Each injected press counts as a single click.
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  return sPush(event);
}

bool fPushMouseMove(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return sPush(event);
}

bool fPushFocus(bool gained) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  // No window id is set; fPollEvent does not read it.
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  return sPush(event);
}

bool fPushText(const wchar_t* text) {
  if (!text || text[0] == 0) return false;
  // The byte length covers the wide terminator, so the UTF-8 result is zero-terminated.
  char* utf8 = SDL_iconv_string("UTF-8", "WCHAR_T", reinterpret_cast<const char*>(text),
                                (std::wcslen(text) + 1) * sizeof(wchar_t));
  if (!utf8) return false;
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  const size_t length = std::strlen(utf8);
  // The length must be strictly below the fixed buffer size so that the zero fits; text that is
  // too long is refused whole, not cut.
  const bool fits = length < sizeof(event.text.text);
  if (fits) std::memcpy(event.text.text, utf8, length + 1);
  SDL_free(utf8);
  // The converted buffer is freed before the push, whatever its outcome.
  return fits && sPush(event);
}

bool fPushCharacterKey(wchar_t unshifted, bool down, bool shiftHeld) {
  if (unshifted == 0) return false;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // The character itself serves as the SDL key code; a character found in no range or table entry
  // maps to no virtual key and is polled as OTHER.
  event.key.keysym.sym = static_cast<SDL_Keycode>(unshifted);
  event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
  // Only the Shift modifier is set; no text event is produced here.
  event.key.keysym.mod = shiftHeld ? KMOD_LSHIFT : KMOD_NONE;
  return sPush(event);
}

bool fPushCloseRequest() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  // Polled as CLOSE_REQUEST, the same as SDL_QUIT.
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  return sPush(event);
}

}  // namespace PLATFORM
}  // namespace QEL
