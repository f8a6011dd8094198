/*
 * Implements a printf-like wide formatter in a single pass over the format. A bounded output
 * cursor takes every character and quietly drops those past its capacity. The padding and text
 * helpers write through that cursor. %f goes to the C library by rebuilding the conversion as a
 * narrow format string. Width and precision digits are parsed and clamped; only %f uses the
 * precision, since its conversion text is passed on whole.
 */
#include "framework/types/qStringFormat.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

namespace QEL {

namespace {

// Widths beyond this are read as this; nothing wider fits a text buffer anyway.
constexpr int kMaxWidth = 1 << 20;
// An int magnitude has at most 10 decimal digits, so 20 always suffice.
constexpr int kDecimalDigits = 20;

// Bounded output: keeps one character for the terminator.
struct QS_FORMAT_OUT {
  wchar_t* _pBuffer;
  // Set to the buffer size minus one, so the terminator written by fEnd always lands inside the
  // buffer.
  int _iCapacity;
  int _iUsed;

  bool fFull() const { return _iUsed >= _iCapacity; }
  void fPut(wchar_t c) {
    if (!fFull()) _pBuffer[_iUsed++] = c;
  }
  void fRepeat(wchar_t c, int count) {
    for (int i = 0; i < count && !fFull(); ++i) fPut(c);
  }
  int fEnd(int result) {
    _pBuffer[_iUsed] = L'\0';
    return result;
  }
};

int sReadNumber(const wchar_t*& p) {
  int value = 0;
  // Clamping at every step keeps value * 10 from overflowing int.
  for (; *p >= L'0' && *p <= L'9'; ++p) value = std::min(kMaxWidth, value * 10 + (*p - L'0'));
  return value;
}

void sPutText(QS_FORMAT_OUT& out, const wchar_t* text, int width) {
  const int length = static_cast<int>(std::min<size_t>(std::wcslen(text), kMaxWidth));
  // A negative difference repeats nothing, so text longer than the width is not cut.
  out.fRepeat(L' ', width - length);
  for (; *text != L'\0' && !out.fFull(); ++text) out.fPut(*text);
}

void sPutInt(QS_FORMAT_OUT& out, int value, int width, bool zeroPad) {
  long long magnitude = value;
  const bool negative = magnitude < 0;
  // Widening to long long first keeps the negation of INT_MIN in range.
  if (negative) magnitude = -magnitude;
  wchar_t digits[kDecimalDigits];
  int count = 0;
  do {
    digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  // For -42 with width 5: count is 2 and padding is 2, giving "-0042" with the 0 flag and "  -42"
  // without it.
  const int padding = width - count - (negative ? 1 : 0);
  if (!zeroPad) out.fRepeat(L' ', padding);
  if (negative) out.fPut(L'-');
  if (zeroPad) out.fRepeat(L'0', padding);
  while (count > 0) out.fPut(digits[--count]);
}

// Standard formatting of one double with the conversion text [begin, end] as written.
void sPutDouble(QS_FORMAT_OUT& out, const wchar_t* begin, const wchar_t* end, double value) {
  std::string conversion;
  // Copies from the '%' to the conversion letter, with flags, width, precision and l, narrowing
  // each wide character.
  for (const wchar_t* p = begin; p <= end; ++p) conversion += static_cast<char>(*p);
  const int needed = std::snprintf(nullptr, 0, conversion.c_str(), value);
  if (needed <= 0) return;
  const int room = out._iCapacity - out._iUsed;
  // The text is sized to the room left, so snprintf truncates instead of writing past it.
  std::string text(static_cast<size_t>(std::min(needed, room)) + 1, '\0');
  std::snprintf(&text[0], text.size(), conversion.c_str(), value);
  for (size_t i = 0; text[i] != '\0'; ++i) out.fPut(static_cast<wchar_t>(text[i]));
}

}  // namespace

int qStringFormat(wchar_t* buffer, int size, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int written = qStringFormatV(buffer, size, format, args);
  va_end(args);
  return written;
}

int qStringFormatV(wchar_t* buffer, int size, const wchar_t* format, va_list args) {
  if (buffer == nullptr || format == nullptr || size < 1) return 0;
  QS_FORMAT_OUT out{buffer, size - 1, 0};
  const wchar_t* p = format;
  while (*p != L'\0' && !out.fFull()) {
    if (*p != L'%') {
      out.fPut(*p++);
      continue;
    }
    // The position of the '%' is kept so %f can pass its whole conversion text on.
    const wchar_t* conversion = p++;
    if (*p == L'%') {
      out.fPut(*p++);
      continue;
    }
    const bool zeroPad = (*p == L'0');
    if (zeroPad) ++p;
    const int width = sReadNumber(p);
    if (*p == L'.') {
      ++p;
      // The precision is read and dropped here; only %f sees it, through the conversion text.
      sReadNumber(p);
    }
    if (*p == L'l') ++p;
    switch (*p) {
      case L's': {
        const wchar_t* text = va_arg(args, const wchar_t*);
        // The output so far is terminated, but 0 is reported.
        if (text == nullptr) return out.fEnd(0);
        sPutText(out, text, width);
        ++p;
        break;
      }
      case L'd':
      case L'i':
        sPutInt(out, va_arg(args, int), width, zeroPad);
        ++p;
        break;
      case L'f':
        sPutDouble(out, conversion, p, va_arg(args, double));
        ++p;
        break;
      default:
        // Abandoned: the text from this letter on is copied as ordinary text.
        break;
    }
  }
  // The count excludes the terminator and never exceeds size minus one.
  return out.fEnd(out._iUsed);
}

}  // namespace QEL
