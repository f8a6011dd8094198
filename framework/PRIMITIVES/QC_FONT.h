// A bitmap font: one texture holding every glyph and a BMFont-style XML description of where each
// glyph lies. Draws wide (UTF-16 code units) and narrow text with one shared glyph sprite, so a line
// becomes one run of quads with one texture and draw set; measures lines and places text by an
// anchor (QETEC::HOT_SPOT). Owns its glyph records, the glyph sprite and its two format buffers;
// not the texture. Main thread only. A description without glyphs leaves a font that draws nothing
// and measures 0; glyphs the font lacks draw nothing; null text draws nothing.
#pragma once

#include <map>
#include <vector>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/render/QS_TEXTURE.h"
#include "framework/types/QS_COLOR.h"

namespace pugi {
class xml_node;
}

namespace QEL {

// One glyph: its code, texel rectangle, pixel size and offsets.
struct QS_LETTER {
  int _iId = 0;
  float _fU0 = 0.0f;
  float _fV0 = 0.0f;
  float _fU1 = 0.0f;
  float _fV1 = 0.0f;
  int _iWidth = 0;
  int _iHeight = 0;
  int _iOffsetX = 0;
  int _iOffsetY = 0;
};

class QC_FONT {
 public:
  static constexpr float DEFAULT_VERTICAL_DIVISOR = 4.0f;
  // Per-character width of the quick length estimate once loaded.
  static constexpr int ESTIMATED_WIDTH = 20;
  // Room the narrow formatter leaves unused at the end of its buffer.
  static constexpr int NARROW_RESERVE = 4;
  static constexpr int MIN_BUFFER_SIZE = NARROW_RESERVE + 1;
  static constexpr int MAX_BUFFER_SIZE = 1 << 16;
  static constexpr wchar_t LINE_FEED = L'\n';

  // `font` is the description's font element; the buffer size is clamped to the limits above.
  QC_FONT(const pugi::xml_node& font, QS_TEXTURE* texture, int bufferSize);
  ~QC_FONT();
  QC_FONT(const QC_FONT&) = delete;
  QC_FONT& operator=(const QC_FONT&) = delete;

  // 1, or -1 when the description has no glyph.
  int Load(const pugi::xml_node& font, QS_TEXTURE* texture);
  // Loading from a path is not supported: -1.
  int Load(const char* path);

  // Formats (qStringFormat; at most the buffer size) and draws.
  void fRender(int x, int y, const wchar_t* format, ...);
  // Formats printf-style (at most the buffer size - 4 chars) and draws.
  void fRender(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
  void Render(int x, int y, const wchar_t* text);
  void Render(int x, int y, const char* text);
  // Draws one glyph with its top-left-based quad's hot spot at (x, y); its width, 0 without glyph.
  int fRenderLetter(int code, int x, int y);

  void fSetColor(int argb);
  QS_COLOR fGetColor() const;
  void fSetSize(float size);
  void fSetHotSpot(QETEC::HOT_SPOT anchor) { _eHotSpot = anchor; }
  QETEC::HOT_SPOT fGetHotSpot() const { return _eHotSpot; }

  int fGetLineHeight() const { return _iLineHeight; }
  QS_LETTER* fGetLetter(int code) const;
  int fGetLetterWidth(int code) const;
  // Scaled pixel width of the first line.
  int fGetLineLenPix(const wchar_t* text) const;
  // Quick estimate: every code unit of the whole text counts the estimated width plus spacing.
  int GetLineLen(const wchar_t* text) const;
  // Unscaled width of the first line, a missing glyph counting 0 plus spacing.
  int GetLineLen(const char* text) const;
  int GetLinesCount(const wchar_t* text) const;
  int GetLinesCount(const char* text) const;
  // Offsets that place the text by the anchor.
  int GetSpeshalOffsetX(const wchar_t* text) const;
  int GetSpeshalOffsetY(const wchar_t* text) const;
  int GetSpeshalOffsetX(const char* text) const;
  int GetSpeshalOffsetY(const char* text) const;

  QC_SPRITE* _pSprite = nullptr;  // owned glyph sprite
  int _iLetterCount = 0;
  int _iLetterSpacing = 0;
  int _iLineHeight = 0;
  int _iEstimatedWidth = 0;
  std::map<int, QS_LETTER*> _mLetters;  // owned
  int _iTextureWidth = 0;
  int _iTextureHeight = 0;
  QETEC::HOT_SPOT _eHotSpot = QETEC::HS_TOP_LEFT;
  float _fVerticalDivisor = DEFAULT_VERTICAL_DIVISOR;
  int _iBufferSize = 0;

 private:
  void fClearLetters();
  float fScaleX() const;
  float fScaleY() const;
  std::vector<char> _pcBuffer;
  std::vector<wchar_t> _pwcBuffer;
};

}  // namespace QEL
