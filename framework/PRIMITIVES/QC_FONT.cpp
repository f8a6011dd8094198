/*
 * Loads glyph records from a font description into a map keyed by code, then draws text one code
 * unit at a time, handing each glyph's texel rectangle to the shared sprite's font quad call.
 * Placing and measuring work together: Render asks GetSpeshalOffsetX/Y for the anchor offset of
 * the whole text, and asks X again after each line feed; those offsets come from the line-length
 * and line-count helpers. Load creates the sprite that the scale and colour calls dereference, and
 * the constructor runs it. The formatting fRender overloads write into the font's own buffers, so
 * each call overwrites the previous formatted text.
 */
#include "framework/PRIMITIVES/QC_FONT.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <limits>

#include "framework/types/qStringFormat.h"

namespace QEL {

namespace {

// Truncates toward zero into the int range (not-a-number gives 0), so that hostile metrics from a
// description can never overflow.
int sToInt(double value) {
  // Checked first because every comparison with not-a-number is false, so such a value would
  // otherwise reach the cast.
  if (std::isnan(value)) return 0;
  // The limits are compared as doubles, which hold int's range exactly, so 3e9 gives the int
  // maximum instead of an out-of-range cast.
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Turns a pixel coordinate into a texture coordinate, e.g. 64 in a 256-wide texture gives 0.25. A
// zero or negative size (no texture) gives 0 instead of dividing by zero.
float sTexel(int pixels, int size) { return size > 0 ? static_cast<float>(pixels) / static_cast<float>(size) : 0.0f; }

// Code units of the first line (up to the first line feed or the end).
template <typename CHAR>
size_t sFirstLineLength(const CHAR* text) {
  // Stops at the terminator or the first line feed, so "ab\ncd" gives 2.
  size_t length = 0;
  while (text[length] != 0 && text[length] != static_cast<CHAR>(QC_FONT::LINE_FEED)) ++length;
  return length;
}

template <typename CHAR>
int sLinesCount(const CHAR* text) {
  // Null and empty text both count as one line, and each line feed adds one, so "a\n" gives 2.
  if (!text) return 1;
  int lines = 1;
  for (; *text; ++text) {
    if (*text == static_cast<CHAR>(QC_FONT::LINE_FEED)) ++lines;
  }
  return lines;
}

// These three tests group the anchors by column or row; an anchor in no group is treated as left
// or top.
bool sIsCentreColumn(int anchor) {
  return anchor == QETEC::HS_TOP_CENTER || anchor == QETEC::HS_CENTER || anchor == QETEC::HS_BOTTOM_CENTER;
}

bool sIsRightColumn(int anchor) {
  return anchor == QETEC::HS_TOP_RIGHT || anchor == QETEC::HS_MIDDLE_RIGHT || anchor == QETEC::HS_BOTTOM_RIGHT;
}

bool sIsMiddleRow(int anchor) {
  return anchor == QETEC::HS_MIDDLE_LEFT || anchor == QETEC::HS_CENTER || anchor == QETEC::HS_MIDDLE_RIGHT;
}

}  // namespace

// The size is clamped before the two buffers are sized from it, which relies on _iBufferSize being
// declared before them. Load's result is dropped, so a description without glyphs still yields a
// font that draws nothing.
QC_FONT::QC_FONT(const pugi::xml_node& font, QS_TEXTURE* texture, int bufferSize)
    : _iBufferSize(std::clamp(bufferSize, MIN_BUFFER_SIZE, MAX_BUFFER_SIZE)),
      _pcBuffer(static_cast<size_t>(_iBufferSize), 0),
      _pwcBuffer(static_cast<size_t>(_iBufferSize), 0) {
  Load(font, texture);
}

// Frees each glyph record and the sprite; the texture stays with whoever passed it in.
QC_FONT::~QC_FONT() {
  fClearLetters();
  delete _pSprite;
}

void QC_FONT::fClearLetters() {
  for (auto& entry : _mLetters) delete entry.second;
  _mLetters.clear();
  _iLetterCount = 0;
}

// Can be called again: the previous sprite and glyphs are freed first. A missing lineHeight reads
// as 0.
int QC_FONT::Load(const pugi::xml_node& font, QS_TEXTURE* texture) {
  _iLineHeight = font.child("common").attribute("lineHeight").as_int();
  _iLetterSpacing = 0;
  delete _pSprite;
  _pSprite = new QC_SPRITE(texture);
  _iTextureWidth = texture ? texture->fGetWidth() : 0;
  _iTextureHeight = texture ? texture->fGetHeight() : 0;
  _iEstimatedWidth = 0;
  fClearLetters();

  const pugi::xml_node chars = font.child("chars");
  // Starts at the first child whatever its name, then steps only to following char siblings.
  for (pugi::xml_node glyph = chars.first_child(); glyph; glyph = glyph.next_sibling("char")) {
    QS_LETTER* letter = new QS_LETTER();
    letter->_iId = glyph.attribute("id").as_int();
    const int x = glyph.attribute("x").as_int();
    const int y = glyph.attribute("y").as_int();
    letter->_iWidth = glyph.attribute("width").as_int();
    letter->_iHeight = glyph.attribute("height").as_int();
    letter->_iOffsetX = glyph.attribute("xoffset").as_int();
    letter->_iOffsetY = glyph.attribute("yoffset").as_int();
    // The right and bottom edges are x + width and y + height, summed in double and clamped. For
    // example, x 32 and width 16 in a 128-wide texture give U from 0.25 to 0.375.
    letter->_fU0 = sTexel(x, _iTextureWidth);
    letter->_fV0 = sTexel(y, _iTextureHeight);
    letter->_fU1 = sTexel(sToInt(static_cast<double>(x) + letter->_iWidth), _iTextureWidth);
    letter->_fV1 = sTexel(sToInt(static_cast<double>(y) + letter->_iHeight), _iTextureHeight);
    // A later glyph with the same code replaces the earlier one.
    QS_LETTER*& slot = _mLetters[letter->_iId];
    // Deleting the old occupant (null for a new code) keeps a duplicate code from leaking.
    // _iLetterCount still counts every glyph element read, duplicates included.
    delete slot;
    slot = letter;
    ++_iLetterCount;
  }
  // Without glyphs the estimate width stays 0, the sprite keeps its frame, and the anchor keeps
  // its previous value.
  if (_mLetters.empty()) return -1;

  // The ordered map begins at the lowest code, and that glyph's size becomes the sprite's frame.
  const QS_LETTER* smallest = _mLetters.begin()->second;
  _pSprite->_iFrameWidth = smallest->_iWidth;
  _pSprite->_iFrameHeight = smallest->_iHeight;
  _pSprite->fCalculateHotSpotE(QETEC::HS_CENTER, 0.0f, 0.0f);
  _iEstimatedWidth = ESTIMATED_WIDTH;
  // Every successful load resets the text anchor to top-left.
  _eHotSpot = QETEC::HS_TOP_LEFT;
  return 1;
}

int QC_FONT::Load(const char*) { return -1; }

float QC_FONT::fScaleX() const { return _pSprite->_pTransform->_vScale.x; }

float QC_FONT::fScaleY() const { return _pSprite->_pTransform->_vScale.y; }

// Formats into the wide buffer, limited to _iBufferSize, then draws from it.
void QC_FONT::fRender(int x, int y, const wchar_t* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  qStringFormatV(_pwcBuffer.data(), _iBufferSize, format, args);
  va_end(args);
  Render(x, y, _pwcBuffer.data());
}

void QC_FONT::fRender(int x, int y, const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  // Leaves NARROW_RESERVE chars unused; the constructor's clamp keeps this count at 1 or more.
  std::vsnprintf(_pcBuffer.data(), static_cast<size_t>(_iBufferSize - NARROW_RESERVE), format, args);
  va_end(args);
  Render(x, y, _pcBuffer.data());
}

// The quad keeps x as given and moves y down by the scaled y offset, e.g. an offset of 3 at scale
// 2 adds 6. The width returned is unscaled, so callers add scale and spacing themselves.
int QC_FONT::fRenderLetter(int code, int x, int y) {
  const QS_LETTER* letter = fGetLetter(code);
  if (!letter) return 0;
  const float top = static_cast<float>(y) + fScaleY() * static_cast<float>(letter->_iOffsetY);
  _pSprite->CheatRender4Font(static_cast<float>(x), top, letter->_fU0, letter->_fV0, letter->_fU1, letter->_fV1,
                             letter->_iWidth, letter->_iHeight);
  return letter->_iWidth;
}

// Each line after a line feed gets its own x offset and starts one unscaled line height lower. The
// pen advances by the scaled width plus spacing, and a missing or zero-width glyph does not
// advance it at all.
void QC_FONT::Render(int x, int y, const wchar_t* text) {
  if (!text) return;
  int offsetX = GetSpeshalOffsetX(text);
  const int offsetY = GetSpeshalOffsetY(text);
  int line = 0;
  float pen = 0.0f;
  for (const wchar_t* code = text; *code; ++code) {
    if (*code == LINE_FEED) {
      offsetX = GetSpeshalOffsetX(code + 1);
      ++line;
      pen = 0.0f;
      continue;
    }
    // The sum is taken in double and clamped, so very large coordinates saturate instead of
    // overflowing.
    const int penX = sToInt(static_cast<double>(offsetX) + x + pen);
    const int penY = sToInt(static_cast<double>(y) + static_cast<double>(line) * _iLineHeight + offsetY);
    const int width = fRenderLetter(static_cast<int>(*code), penX, penY);
    if (width != 0) pen += fScaleX() * static_cast<float>(width + static_cast<double>(_iLetterSpacing));
  }
}

void QC_FONT::Render(int x, int y, const char* text) {
  if (!text) return;
  int offsetX = GetSpeshalOffsetX(text);
  const int offsetY = GetSpeshalOffsetY(text);
  int line = 0;
  double pen = 0.0;
  // Each char is looked up as a signed char, so bytes above 127 become negative codes.
  for (const char* code = text; *code; ++code) {
    if (*code == static_cast<char>(LINE_FEED)) {
      offsetX = GetSpeshalOffsetX(code + 1);
      ++line;
      pen = 0.0;
      continue;
    }
    const int penX = sToInt(static_cast<double>(offsetX) + x + sToInt(pen));
    const int penY = sToInt(static_cast<double>(y) + static_cast<double>(line) * _iLineHeight + offsetY);
    // Narrow text advances by every char, a missing glyph included, without scale.
    pen += fRenderLetter(static_cast<signed char>(*code), penX, penY) + static_cast<double>(_iLetterSpacing);
  }
}

// The int's bit pattern is passed unchanged as an unsigned 32-bit colour value.
void QC_FONT::fSetColor(int argb) { _pSprite->fSetColor(QS_COLOR(static_cast<uint32_t>(argb))); }

QS_COLOR QC_FONT::fGetColor() const { return _pSprite->fGetColor(0); }

// Scales all three axes the same. Wide drawing and fGetLineLenPix use this scale; the narrow
// measures and the narrow advance do not.
void QC_FONT::fSetSize(float size) { _pSprite->_pTransform->fSetScale(size, size, size); }

// A code with no glyph gives null, which the callers treat as width 0.
QS_LETTER* QC_FONT::fGetLetter(int code) const {
  const auto found = _mLetters.find(code);
  return found == _mLetters.end() ? nullptr : found->second;
}

int QC_FONT::fGetLetterWidth(int code) const {
  const QS_LETTER* letter = fGetLetter(code);
  return letter ? letter->_iWidth : 0;
}

// Each step adds the scaled width plus spacing to the running sum and truncates the result. At
// scale 1.5 with spacing 2, widths 10 and 12 give 18 and then 39. Missing glyphs, and glyphs of
// width 0 or less, add no spacing either.
int QC_FONT::fGetLineLenPix(const wchar_t* text) const {
  if (!text || _mLetters.empty()) return 0;
  const size_t length = sFirstLineLength(text);
  int sum = 0;
  for (size_t i = 0; i < length; ++i) {
    const QS_LETTER* letter = fGetLetter(static_cast<int>(text[i]));
    if (!letter || letter->_iWidth <= 0) continue;
    sum = sToInt(static_cast<double>(fScaleX()) * (static_cast<double>(letter->_iWidth) + _iLetterSpacing) + sum);
  }
  return sum;
}

int QC_FONT::GetLineLen(const wchar_t* text) const {
  if (!text || _mLetters.empty()) return 0;
  // Counts every code unit of the whole text, line feeds included. For example, 5 units with
  // estimate 20 and spacing 2 give 110.
  return sToInt(static_cast<double>(std::wcslen(text)) * (static_cast<double>(_iEstimatedWidth) + _iLetterSpacing));
}

// The sum is kept in double and clamped once at the end; unlike the wide overloads, it has no
// empty-font check.
int QC_FONT::GetLineLen(const char* text) const {
  if (!text) return 0;
  const size_t length = sFirstLineLength(text);
  double sum = 0.0;
  for (size_t i = 0; i < length; ++i) {
    sum += static_cast<double>(fGetLetterWidth(static_cast<signed char>(text[i]))) + _iLetterSpacing;
  }
  return sToInt(sum);
}

int QC_FONT::GetLinesCount(const wchar_t* text) const { return sLinesCount(text); }

int QC_FONT::GetLinesCount(const char* text) const { return sLinesCount(text); }

// Centre anchors shift left by half the scaled first-line width, truncated toward zero, so a width
// of 45 gives -22. Right anchors shift by the full width.
int QC_FONT::GetSpeshalOffsetX(const wchar_t* text) const {
  if (sIsCentreColumn(_eHotSpot)) return sToInt(-static_cast<double>(fGetLineLenPix(text)) / 2.0);
  if (sIsRightColumn(_eHotSpot)) return sToInt(-static_cast<double>(fGetLineLenPix(text)));
  return 0;
}

// Top-centre moves the text down by half its total height, so 3 lines of 20 give 30. Middle-row
// anchors move it up: one line by lineHeight / divisor (20 / 4 gives -5), and several lines by 2 *
// lines * lineHeight / divisor (3 lines of 20 give -30).
int QC_FONT::GetSpeshalOffsetY(const wchar_t* text) const {
  const double lines = GetLinesCount(text);
  if (_eHotSpot == QETEC::HS_TOP_CENTER) return sToInt(lines * _iLineHeight / 2.0);
  if (!sIsMiddleRow(_eHotSpot)) return 0;
  const double divisor = _fVerticalDivisor;
  if (lines == 1.0) return sToInt(-static_cast<double>(_iLineHeight) / divisor);
  return sToInt(-2.0 * lines * _iLineHeight / divisor);
}

// Uses the unscaled GetLineLen. Of the right-column anchors, only middle-right shifts.
int QC_FONT::GetSpeshalOffsetX(const char* text) const {
  if (sIsCentreColumn(_eHotSpot)) return sToInt(-0.5 * GetLineLen(text));
  if (_eHotSpot == QETEC::HS_MIDDLE_RIGHT) return sToInt(-static_cast<double>(GetLineLen(text)));
  return 0;
}

// Middle rows use one formula for any line count, -trunc(lines * lineHeight / divisor), so 3 lines
// of 20 with divisor 4 give -15.
int QC_FONT::GetSpeshalOffsetY(const char* text) const {
  const double lines = GetLinesCount(text);
  if (_eHotSpot == QETEC::HS_TOP_CENTER) return sToInt(lines * _iLineHeight / 2.0);
  if (!sIsMiddleRow(_eHotSpot)) return 0;
  return sToInt(-std::trunc(lines * _iLineHeight / static_cast<double>(_fVerticalDivisor)));
}

}  // namespace QEL
