// The desktop events of typing one character, as a keyboard gives them: letters and digits of the
// key table by their keys (Shift around them for upper case), every other character as a key of the
// layout without a virtual-key number; the press followed by its text event. Pushed into the
// platform's queue; header only. Test thread only.
#pragma once

#include <cwctype>
#include <string>

#include "framework/platform/QC_EVENT_PUMP.h"

namespace QT {

// Pushes one edge (press or release) of the key that types c; false when the queue refused the key.
inline bool fPushTypedKey(wchar_t c, bool down) {
  namespace P = QEL::PLATFORM;
  const wchar_t lower = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  const bool shift = lower != c;
  int key = 0;
  if (lower >= L'a' && lower <= L'z') key = P::VK_A + (lower - L'a');
  if (c >= L'0' && c <= L'9') key = P::VK_0 + (c - L'0');
  if (c == L' ') key = P::VK_SPACE;
  if (shift && down) P::fPushKey(P::VK_SHIFT, true);
  const bool pushed = key ? P::fPushKey(key, down) : P::fPushCharacterKey(lower, down, shift);
  if (down) P::fPushText(std::wstring(1, c).c_str());
  if (shift && !down) P::fPushKey(P::VK_SHIFT, false);
  return pushed;
}

}  // namespace QT
