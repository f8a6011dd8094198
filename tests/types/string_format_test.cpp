// The wide formatter: conversions, padding, abandoned conversions, truncation and termination.
#include <gtest/gtest.h>

#include <string>

#include "framework/types/qStringFormat.h"

namespace QEL {
namespace {

// The size of the scratch buffer. ExpectCases passes it as the size limit unless told otherwise.
constexpr int kBuffer = 64;

struct Formatted {
  std::wstring text;
  int written;
};

template <typename... ARGS>
Formatted Format(int size, const wchar_t* format, ARGS... args) {
  // Filling the buffer with '#' first makes any unwritten slot visible. The text is cut at the
  // first terminator, or at the end of the buffer if none was written.
  wchar_t buffer[kBuffer];
  std::fill(buffer, buffer + kBuffer, L'#');
  const int written = qStringFormat(buffer, size, format, args...);
  return {std::wstring(buffer, std::find(buffer, buffer + kBuffer, L'\0')), written};
}

template <typename ARG>
struct Case {
  const wchar_t* format;
  ARG arg;
  const wchar_t* result;
};

template <typename ARG>
void ExpectCases(std::initializer_list<Case<ARG>> cases, int size = kBuffer) {
  for (const Case<ARG>& c : cases) {
    const Formatted f = Format(size, c.format, c.arg);
    EXPECT_EQ(f.text, c.result) << c.format;
    // The return value must equal the length actually left in the buffer, also when the output was
    // cut short.
    EXPECT_EQ(f.written, static_cast<int>(f.text.size())) << c.format;
  }
}

TEST(StringFormat, Integers) {
  // Zero padding counts the sign in the width, so -42 in a width of 5 gives "-0042". A width
  // smaller than the number never cuts it.
  ExpectCases<int>({
      {L"%03d", 7, L"007"},
      {L"%5d", 42, L"   42"},
      {L"%d", 12345, L"12345"},
      {L"%1d", 12345, L"12345"},
      {L"%i of 10", 3, L"3 of 10"},
      {L"%ld", 9, L"9"},
      {L"%.3d", 5, L"5"},  // precision is not used for integers
      {L"%d", -42, L"-42"},
      {L"%05d", -42, L"-0042"},
  });
}

TEST(StringFormat, Texts) {
  ExpectCases<const wchar_t*>({
      {L"%5s", L"ab", L"   ab"},
      {L"[%s]", L"text", L"[text]"},
      {L"%2s", L"abcd", L"abcd"},
      {L"%ls!", L"\u00e9t\u00e9", L"\u00e9t\u00e9!"},
      {L"%.1s", L"abc", L"abc"},  // precision is not used for texts
  });
  // A null text ends the output at once: 0 is returned, the buffer holds what came before.
  const Formatted f = Format(kBuffer, L"ab%sxy", static_cast<const wchar_t*>(nullptr));
  // A null text returns 0 even though two characters were already written.
  EXPECT_EQ(f.written, 0);
  EXPECT_EQ(f.text, L"ab");
}

TEST(StringFormat, DoublesUseStandardFormatting) {
  ExpectCases<double>({
      {L"%.2f", 3.14159, L"3.14"},
      {L"%08.3f", -3.14159, L"-003.142"},
      {L"%f", 0.5, L"0.500000"},
      {L"%lf%%", 12.5, L"12.500000%"},
  });
  // A size of 4 leaves room for three characters and the terminator, so "3.142" is cut to "3.1".
  ExpectCases<double>({{L"%.3f", 3.14159, L"3.1"}}, 4);
}

TEST(StringFormat, PercentAbandonedConversionsAndTruncation) {
  // "%5x" loses its percent sign and width but keeps the x. In "a%-5d" the minus is not taken as a
  // flag, so only the percent sign goes and "-5d" is copied. A lone percent sign at the end
  // disappears.
  ExpectCases<int>({
      {L"%%d", 0, L"%d"},
      {L"%5x", 0, L"x"},  // loses its percent sign and width
      {L"a%-5d", 0, L"a-5d"},
      {L"100%", 0, L"100"},
  });
  // With size 4 every output stops after three characters, padding included, so "%5d" of 42 keeps
  // only the first three blanks.
  ExpectCases<int>({{L"abcdef", 0, L"abc"}, {L"%5d", 42, L"   "}, {L"%03d", 1234, L"123"}}, 4);
  // A size of 1 holds only the terminator.
  ExpectCases<int>({{L"abc", 0, L""}}, 1);
}

TEST(StringFormat, BadArgumentsWriteNothing) {
  wchar_t buffer[4] = {L'#', L'#', L'#', L'#'};
  // A zero or negative size, a null format or a null buffer returns 0 before anything is written.
  EXPECT_EQ(qStringFormat(buffer, 0, L"abc"), 0);
  EXPECT_EQ(qStringFormat(buffer, -3, L"abc"), 0);
  EXPECT_EQ(qStringFormat(buffer, 4, nullptr), 0);
  EXPECT_EQ(qStringFormat(nullptr, 4, L"abc"), 0);
  EXPECT_EQ(buffer[0], L'#');
}

}  // namespace
}  // namespace QEL
