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
constexpr int kStateDown = 0x80;
constexpr int kStateToggled = 0x01;

// Keys other than letters, digits and function keys (those follow a pattern, see sFind).
constexpr QS_KEY kKeys[] = {
    // Editing and control keys.
    {SDLK_BACKSPACE, 8, 0}, {SDLK_TAB, 9, L'\t'}, {SDLK_RETURN, 13, 0}, {SDLK_KP_ENTER, 13, 0},
    {SDLK_LSHIFT, VK_SHIFT, 0}, {SDLK_RSHIFT, VK_SHIFT, 0}, {SDLK_LCTRL, VK_CONTROL, 0},
    {SDLK_RCTRL, VK_CONTROL, 0}, {SDLK_LALT, VK_MENU, 0}, {SDLK_RALT, VK_MENU, 0}, {SDLK_PAUSE, 19, 0},
    {SDLK_CAPSLOCK, VK_CAPITAL, 0}, {SDLK_ESCAPE, 27, 0}, {SDLK_SPACE, 32, L' '},
    // Navigation.
    {SDLK_PAGEUP, 33, 0}, {SDLK_PAGEDOWN, 34, 0}, {SDLK_END, 35, 0}, {SDLK_HOME, 36, 0}, {SDLK_LEFT, 37, 0},
    {SDLK_UP, 38, 0}, {SDLK_RIGHT, 39, 0}, {SDLK_DOWN, 40, 0}, {SDLK_PRINTSCREEN, 44, 0}, {SDLK_INSERT, 45, 0},
    {SDLK_DELETE, 46, 0}, {SDLK_LGUI, 91, 0}, {SDLK_RGUI, 92, 0}, {SDLK_APPLICATION, 93, 0},
    // Number pad.
    {SDLK_KP_0, VK_NUMPAD0, L'0'}, {SDLK_KP_1, VK_NUMPAD0 + 1, L'1'}, {SDLK_KP_2, VK_NUMPAD0 + 2, L'2'},
    {SDLK_KP_3, VK_NUMPAD0 + 3, L'3'}, {SDLK_KP_4, VK_NUMPAD0 + 4, L'4'}, {SDLK_KP_5, VK_NUMPAD0 + 5, L'5'},
    {SDLK_KP_6, VK_NUMPAD0 + 6, L'6'}, {SDLK_KP_7, VK_NUMPAD0 + 7, L'7'}, {SDLK_KP_8, VK_NUMPAD0 + 8, L'8'},
    {SDLK_KP_9, VK_NUMPAD0 + 9, L'9'}, {SDLK_KP_MULTIPLY, 0x6A, L'*'}, {SDLK_KP_PLUS, 0x6B, L'+'},
    {SDLK_KP_MINUS, 0x6D, L'-'}, {SDLK_KP_PERIOD, 0x6E, L'.'}, {SDLK_KP_DIVIDE, 0x6F, L'/'},
    {SDLK_NUMLOCKCLEAR, 0x90, 0}, {SDLK_SCROLLLOCK, 0x91, 0},
    // Punctuation (the US layout's places).
    {SDLK_SEMICOLON, 0xBA, L';'}, {SDLK_EQUALS, 0xBB, L'='}, {SDLK_COMMA, 0xBC, L','}, {SDLK_MINUS, 0xBD, L'-'},
    {SDLK_PERIOD, 0xBE, L'.'}, {SDLK_SLASH, 0xBF, L'/'}, {SDLK_BACKQUOTE, 0xC0, L'`'},
    {SDLK_LEFTBRACKET, 0xDB, L'['}, {SDLK_BACKSLASH, 0xDC, L'\\'}, {SDLK_RIGHTBRACKET, 0xDD, L']'},
    {SDLK_QUOTE, 0xDE, L'\''},
};

// The virtual-key number of a layout key code, 0 when it has none.
int sVirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return VK_A + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return VK_0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  for (const QS_KEY& entry : kKeys) {
    if (entry._iSdl == key) return entry._iVirtual;
  }
  return 0;
}

// The first layout key code of a virtual-key number, SDLK_UNKNOWN when it has none.
SDL_Keycode sLayoutKey(int virtualKey) {
  if (virtualKey >= VK_A && virtualKey < VK_A + kLetters) return SDLK_a + (virtualKey - VK_A);
  if (virtualKey >= VK_0 && virtualKey < VK_0 + kDigits) return SDLK_0 + (virtualKey - VK_0);
  if (virtualKey >= VK_F1 && virtualKey < VK_F1 + kFunctionKeys) return SDLK_F1 + (virtualKey - VK_F1);
  for (const QS_KEY& entry : kKeys) {
    if (entry._iVirtual == virtualKey) return entry._iSdl;
  }
  return SDLK_UNKNOWN;
}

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

bool sPush(SDL_Event& event) { return sQueueRunning() && SDL_PushEvent(&event) == 1; }

void sTranslateKey(const SDL_KeyboardEvent& key, QS_PLATFORM_EVENT& event) {
  const int virtualKey = sVirtualKey(key.keysym.sym);
  // Alt, F10 and keys typed with Alt held are the desktop's system keys: they never reach the
  // key table.
  if (virtualKey == 0 || virtualKey == VK_MENU || virtualKey == fVkFunction(10) || (key.keysym.mod & KMOD_ALT)) return;
  event._eKind = key.type == SDL_KEYDOWN ? QS_PLATFORM_EVENT::KEY_DOWN : QS_PLATFORM_EVENT::KEY_UP;
  event._iKey = virtualKey;
}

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
  char* wide = SDL_iconv_string("WCHAR_T", "UTF-8", input.text, std::strlen(input.text) + 1);
  if (!wide) return;
  const wchar_t* text = reinterpret_cast<const wchar_t*>(wide);
  int length = 0;
  while (length < QS_PLATFORM_EVENT::TEXT_SIZE - 1 && text[length] != 0) {
    event._wsText[length] = text[length];
    ++length;
  }
  event._wsText[length] = 0;
  SDL_free(wide);
  if (length > 0) event._eKind = QS_PLATFORM_EVENT::TEXT;
}

}  // namespace

bool fPollEvent(QS_PLATFORM_EVENT& event) {
  if (!sQueueRunning()) return false;
  SDL_Event raw;
  if (!SDL_PollEvent(&raw)) return false;
  event = QS_PLATFORM_EVENT();
  switch (raw.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: sTranslateKey(raw.key, event); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      event._iKey = sButton(raw.button.button);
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
  return true;
}

int fKeyToText(int virtualKey, const signed char* keyState, wchar_t* out, int size) {
  if (!out || size < 2 || !keyState) return -1;
  wchar_t text = 0;
  if (virtualKey >= VK_A && virtualKey < VK_A + kLetters) {
    const bool caps = (keyState[VK_CAPITAL] & kStateToggled) != 0;
    const bool shift = (keyState[VK_SHIFT] & kStateDown) != 0;
    text = static_cast<wchar_t>((caps != shift ? L'A' : L'a') + (virtualKey - VK_A));
  } else if (virtualKey >= VK_0 && virtualKey < VK_0 + kDigits) {
    text = static_cast<wchar_t>(L'0' + (virtualKey - VK_0));
  } else {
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
  const SDL_Keycode key = sLayoutKey(virtualKey);
  if (key == SDLK_UNKNOWN) return false;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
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
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  return sPush(event);
}

bool fPushText(const wchar_t* text) {
  if (!text || text[0] == 0) return false;
  char* utf8 = SDL_iconv_string("UTF-8", "WCHAR_T", reinterpret_cast<const char*>(text),
                                (std::wcslen(text) + 1) * sizeof(wchar_t));
  if (!utf8) return false;
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  const size_t length = std::strlen(utf8);
  const bool fits = length < sizeof(event.text.text);
  if (fits) std::memcpy(event.text.text, utf8, length + 1);
  SDL_free(utf8);
  return fits && sPush(event);
}

bool fPushCharacterKey(wchar_t unshifted, bool down, bool shiftHeld) {
  if (unshifted == 0) return false;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = static_cast<SDL_Keycode>(unshifted);
  event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
  event.key.keysym.mod = shiftHeld ? KMOD_LSHIFT : KMOD_NONE;
  return sPush(event);
}

bool fPushCloseRequest() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  return sPush(event);
}

}  // namespace PLATFORM
}  // namespace QEL
