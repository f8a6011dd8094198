// A one-line text entry: proportional wide text with a blinking caret over a background picture,
// typed through the input service (the current key and the typed character of the tick), with a
// refused-character list handed in by its owner, a length limit and a pixel limit. Owns its
// background sprite, input area with its transform, text transform and, when _bOwnFont, the font;
// the background texture is released through _eResourceRelease. Main thread only. Characters the
// font lacks, refused ones and those that would pass a limit are dropped silently.
#pragma once

#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/gui/QC_GUI_OBJECT.h"
#include "framework/gui/QC_UI.h"

namespace QEL {

class QC_GUI_LINEBOX : public QC_GUI_OBJECT {
 public:
  static constexpr float DEFAULT_BLINK_TIME = 0.5f;
  static constexpr float DEFAULT_MARGIN = 4.0f;
  static constexpr int NO_LIMIT = 2147483647;
  // The caret glyph, drawn this far left of the place it marks.
  static constexpr wchar_t CARET = L'|';
  static constexpr int CARET_SHIFT = 2;

  QC_GUI_LINEBOX(int id, QS_TEXTURE* background, QC_FONT* font);
  ~QC_GUI_LINEBOX() override;

  void fSetInputArea(float left, float top, float right, float bottom);
  void fSetMargin(float margin) { fSetInputArea(margin, margin, margin, margin); }
  // Left (0, 3, 6), right (2, 5, 8) or centre; above 8 ignored.
  void fSetAlignment(QETEC::HOT_SPOT alignment);
  QETEC::HOT_SPOT fGetAlignment() const { return _eAlignment; }
  // 0 means no limit.
  void fSetMaxLen(int length) { _iMaxLen = length > 0 ? length : NO_LIMIT; }
  void fSetCarryBlinkTime(float time);
  void fSetCarryVisible(bool visible) { _bCaretVisible = visible; }
  void fSetCarryPosition(int position);
  int fGetCarryPosition() const { return _iCaret; }
  bool fGetCarryVisible() const { return _bCaretVisible; }
  void fSetPermanentFocus(bool permanent) { _bPermanentFocus = permanent; }
  void fSetForbiddenSymbols(const std::wstring& symbols) { _sForbidden = symbols; }
  const std::wstring& fGetForbiddenSymbols() const { return _sForbidden; }
  // False (nothing changes) when longer than the limit or wider than the input area.
  bool fSetText(const std::wstring& text);
  std::wstring fGetText() const { return _sText; }
  bool fIsEmpty() const { return _sText.empty(); }
  void fClear();
  // The font is not owned unless own is set.
  void fSetFont(QC_FONT* font, bool own = false);
  QC_FONT* fGetFont() const { return _pFont; }
  bool fIsAcceptableSymbol(wchar_t c) const;
  const QC_UI* fGetInputArea() const { return _pInputArea; }

  QS_GUI_EVENT* OnKeyDown() override;
  QS_GUI_EVENT* OnMouseMove() override;
  QS_GUI_EVENT* OnUpdate() override;
  void OnRender() override;
  float fGetWidth() const override;
  float fGetHeight() const override;

 private:
  // Inserts the typed character when every limit allows it.
  void fType(wchar_t c);
  // Pixel width of one glyph plus the font's spacing, 0 without a font.
  int fGlyphAdvance(wchar_t c) const;

  std::wstring _sText;
  std::wstring _sForbidden;
  QC_UI* _pInputArea;                 // owned, on _pAreaTransform
  QS_TRANSFORM3* _pAreaTransform;     // owned, child of the widget's transform
  QC_FONT* _pFont;                    // owned only when _bOwnFont
  QC_SPRITE* _pBackground;            // owned, shares the widget's transform
  const int* _piMouseX;               // not owned: the input service's mouse position
  const int* _piMouseY;
  QS_TRANSFORM3* _pTextTransform;     // owned, child of the input area's transform
  QETEC::HOT_SPOT _eAlignment = QETEC::HS_MIDDLE_LEFT;
  int _iCaret = 0;
  int _iMaxLen = NO_LIMIT;
  bool _bCaretVisible = true;
  bool _bPermanentFocus = false;
  float _fBlinkTime = DEFAULT_BLINK_TIME;
  float _fBlinkTimer = DEFAULT_BLINK_TIME;
  bool _bOwnFont = false;
  float _fMarginLeft = DEFAULT_MARGIN;
  float _fMarginTop = DEFAULT_MARGIN;
  float _fMarginRight = DEFAULT_MARGIN;
  float _fMarginBottom = DEFAULT_MARGIN;
};

}  // namespace QEL
