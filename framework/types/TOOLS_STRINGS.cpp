/*
 * Implements the text helpers over std::string and C strings. Splitting is the common base: the
 * float and integer readers split at blanks through one helper and then convert each token with
 * the C library. Hexadecimal parsing accumulates in 64 bits, so overflow past 32 bits is detected
 * after each digit.
 */
#include "framework/types/TOOLS_STRINGS.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <utility>

namespace QEL {
namespace TOOLS {
namespace STRINGS {

namespace {

constexpr uint32_t kHexMax = 0xFFFFFFFFu;

// Value of a hexadecimal digit, -1 for any other character.
int sHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The blank-separated tokens of a text, or nothing when the text is null or has too few.
bool sTokens(const char* text, size_t count, std::vector<std::string>* tokens) {
  if (text == nullptr) return false;
  // Separators are dropped, so two adjacent blanks give an empty token that still counts toward
  // count.
  fParseString(text, ' ', true, tokens);
  return tokens->size() >= count;
}

}  // namespace

std::vector<std::string> fParseString(std::string text, char separator, bool dropSeparator) {
  std::vector<std::string> pieces;
  fParseString(std::move(text), separator, dropSeparator, &pieces);
  return pieces;
}

void fParseString(std::string text, char separator, bool dropSeparator, std::vector<std::string>* out) {
  if (out == nullptr) return;
  size_t start = 0;
  // Each search resumes just after the previous separator. For "a,b," with ',' and dropping, the
  // pieces are "a" and "b"; start ends at 4, the size, so no empty last piece is added.
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    out->push_back(text.substr(start, at - start + (dropSeparator ? 0 : 1)));
    start = at + 1;
  }
  if (start < text.size()) out->push_back(text.substr(start));
}

int fGetSpaseCount(const std::string& text) {
  int count = 0;
  for (char c : text) {
    if (c == ' ') ++count;
  }
  return count;
}

void fReplaceStrings(std::string& text, const std::string& pattern, const std::string& replacement) {
  if (pattern.empty()) return;
  size_t at = text.find(pattern);
  while (at != std::string::npos) {
    // One character is replaced per match, and the next search starts after the inserted text. So
    // "aa" with pattern "a" and replacement "ab" becomes "abab".
    text.replace(at, 1, replacement);
    at = text.find(pattern, at + replacement.size());
  }
}

void fReplaceSlash(std::string& text) {
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
}

uint32_t fStringToHex(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const bool negative = (*p == '-');
  if (*p == '-' || *p == '+') ++p;
  // The prefix is skipped only when a digit follows, so "0x" alone reads the 0, stops at x and
  // gives 0.
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && sHexDigit(p[2]) >= 0) p += 2;
  uint64_t value = 0;
  for (int digit = sHexDigit(*p); digit >= 0; digit = sHexDigit(*++p)) {
    value = value * 16 + static_cast<uint64_t>(digit);
    // Checking after each digit keeps value below 2^36, well inside 64 bits.
    if (value > kHexMax) return kHexMax;
  }
  // As the stream does for unsigned values, a minus sign negates modulo 2^32.
  const uint32_t result = static_cast<uint32_t>(value);
  // Unsigned negation wraps, so "-1" gives 0xFFFFFFFF.
  return negative ? 0u - result : result;
}

uint32_t fStringToHex(const std::string& text) { return fStringToHex(text.c_str()); }

bool fReadFloats(const char* text, float* out, int count) {
  std::vector<std::string> tokens;
  // Output is written only once enough tokens are known to exist, so a short text leaves out
  // unchanged.
  if (out == nullptr || count < 0 || !sTokens(text, static_cast<size_t>(count), &tokens)) return false;
  for (int i = 0; i < count; ++i) out[i] = static_cast<float>(std::strtod(tokens[i].c_str(), nullptr));
  return true;
}

bool fReadInts(const char* text, int32_t* out, int count) {
  std::vector<std::string> tokens;
  if (out == nullptr || count < 0 || !sTokens(text, static_cast<size_t>(count), &tokens)) return false;
  for (int i = 0; i < count; ++i) {
    long value = std::strtol(tokens[i].c_str(), nullptr, 10);
    // long can be wider than 32 bits, so the value is clamped before narrowing.
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    out[i] = static_cast<int32_t>(value);
  }
  return true;
}

}  // namespace STRINGS
}  // namespace TOOLS
}  // namespace QEL
