// The engine's own small wide-text formatter, used by the fonts and the pack screen's page counter.
// Knows %%, %s (wide text, right-aligned in the width), %d / %i (int, zero- or blank-padded) and %f
// (double, standard formatting of the conversion exactly as written), each with an optional 0 flag,
// width, .precision and l. Any other conversion letter abandons the conversion: the text from that
// letter on is copied as it stands. Output stops one character before the buffer's end and is always
// terminated. Any thread (no shared state). A null buffer or format, or a size below 1, writes
// nothing and answers 0; a null %s text ends the output there and answers 0.
#pragma once

#include <cstdarg>

namespace QEL {

// Formats into buffer (size in characters, terminator included); returns the characters written
// before the terminator.
int qStringFormat(wchar_t* buffer, int size, const wchar_t* format, ...);
// The same with an argument list, for callers that take their own variable arguments.
int qStringFormatV(wchar_t* buffer, int size, const wchar_t* format, va_list args);

}  // namespace QEL
