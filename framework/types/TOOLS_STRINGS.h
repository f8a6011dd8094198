// Narrow-text tools of the engine: splitting at a separator, counting blanks, in-place character
// replacement, slash conversion and hexadecimal parsing. Free functions without state; any thread.
// Bad input gets a quiet answer: an empty text splits into nothing, a null output list or null
// text is ignored (no pieces, value 0), and a hexadecimal text without digits reads as 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QEL {
namespace TOOLS {
namespace STRINGS {

// Splits the text at every separator, left to right. With dropSeparator a piece holds the characters
// before its separator; otherwise it also holds the separator. A trailing separator adds no piece.
std::vector<std::string> fParseString(std::string text, char separator, bool dropSeparator);
// The same, appending the pieces to *out (nothing when out is null).
void fParseString(std::string text, char separator, bool dropSeparator, std::vector<std::string>* out);

// Number of blanks (code 32) in the text.
int fGetSpaseCount(const std::string& text);

// Replaces the first character of every occurrence of pattern by replacement. Meant for
// one-character patterns; an empty pattern changes nothing, and the inserted text is not searched
// again, so a replacement that holds the pattern cannot loop.
void fReplaceStrings(std::string& text, const std::string& pattern, const std::string& replacement);

// Every '\' becomes '/'.
void fReplaceSlash(std::string& text);

// Reads a hexadecimal number as an input stream in hexadecimal mode does: leading white space
// skipped, optional sign (minus negates modulo 2^32), optional 0x / 0X, digits in either case,
// stops at the first other character. No digits (or a null text) gives 0; a value beyond 32 bits
// gives 0xFFFFFFFF.
uint32_t fStringToHex(const char* text);
uint32_t fStringToHex(const std::string& text);

// Reads the first count blank-separated tokens of the text as numbers by the standard text-to-number
// conversions (the leading number of a token, 0 when there is none; integers clamped to 32 bits).
// Two blanks in a row make an empty token. With fewer than count tokens (or a null text) nothing is
// written and the answer is false. The text forms of the value types are read with these.
bool fReadFloats(const char* text, float* out, int count);
bool fReadInts(const char* text, int32_t* out, int count);

}  // namespace STRINGS
}  // namespace TOOLS
}  // namespace QEL
