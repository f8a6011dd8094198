/*
 * Edits one line of text. OnKeyDown takes focus from a left click on the input area and, while
 * focused, applies the tick's key or typed character at the caret. OnUpdate blinks the caret, and
 * OnRender draws the background, then the text and caret through the font. The text transform
 * hangs from the input area's transform, and only fSetAlignment moves it, from the area width and
 * the font's estimated width.
 */
#include "framework/gui/QC_GUI_LINEBOX.h"

#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/platform/QS_VKEYS.h"

namespace QEL {

QC_GUI_LINEBOX::QC_GUI_LINEBOX(int id, QS_TEXTURE* background, QC_FONT* font)
    : QC_GUI_OBJECT(id),
      _pAreaTransform(new QS_TRANSFORM3()),
      _pFont(font),
      _pBackground(new QC_SPRITE(background, _pTransform)),
      _piMouseX(_ptMousePos ? &_ptMousePos->x : nullptr),
      _piMouseY(_ptMousePos ? &_ptMousePos->y : nullptr),
      _pTextTransform(new QS_TRANSFORM3()) {
  _pBackground->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  _pAreaTransform->fSetParent(_pTransform);
  _pTextTransform->fSetParent(_pAreaTransform);
  // The area starts empty and is sized just below from the background less the default margins: a
  // 200 by 40 background gives 192 by 32.
  _pInputArea = new QC_UI(UI_RECTANGLE, _pAreaTransform, 0.0f, 0.0f, 0.0f, nullptr);
  fSetInputArea(DEFAULT_MARGIN, DEFAULT_MARGIN, DEFAULT_MARGIN, DEFAULT_MARGIN);
}

QC_GUI_LINEBOX::~QC_GUI_LINEBOX() {
  QS_EVENT::fRun(_eResourceRelease, reinterpret_cast<unsigned long>(_pBackground->fGetTexture()));
  delete _pAreaTransform;
  delete _pBackground;
  delete _pInputArea;
  delete _pTextTransform;
  if (_bOwnFont) delete _pFont;
}

void QC_GUI_LINEBOX::fSetInputArea(float left, float top, float right, float bottom) {
  _fMarginLeft = left;
  _fMarginTop = top;
  _fMarginRight = right;
  _fMarginBottom = bottom;
  const float width = _pBackground->fGetWidth() - left - right;
  const float height = _pBackground->fGetHeight() - top - bottom;
  _pInputArea->fSetWidth(width);
  _pInputArea->fSetHeight(height);
  // The area's centre moves by half the margin difference: left 10 and right 4 shift it 3 pixels
  // right of the background's centre.
  _pAreaTransform->fSetPos((left - right) / 2.0f, (top - bottom) / 2.0f, 0.0f);
  // The area is measured from its centre, like every hit area of the game.
  _pAreaTransform->fSetHot(width / 2.0f, height / 2.0f, 0.0f);
  fSetAlignment(_eAlignment);
}

void QC_GUI_LINEBOX::fSetAlignment(QETEC::HOT_SPOT alignment) {
  if (alignment > QETEC::HS_BOTTOM_RIGHT || alignment < QETEC::HS_TOP_LEFT) return;
  const float width = _pInputArea->fGetWidth();
  const float estimate = _pFont ? static_cast<float>(_pFont->_iEstimatedWidth / 2) : 0.0f;
  // Only the anchor's column counts: 5 gives column 2, the right edge, and the stored alignment
  // becomes the middle of that column.
  const int column = alignment % 3;
  if (column == 0) {
    _pTextTransform->fSetPos(-width / 2.0f + estimate, 0.0f, 0.0f);
    _eAlignment = QETEC::HS_MIDDLE_LEFT;
  } else if (column == 2) {
    _pTextTransform->fSetPos(width / 2.0f + estimate, 0.0f, 0.0f);
    _eAlignment = QETEC::HS_MIDDLE_RIGHT;
  } else {
    _pTextTransform->fSetPos(0.0f, 0.0f, 0.0f);
    _eAlignment = QETEC::HS_CENTER;
  }
}

void QC_GUI_LINEBOX::fSetCarryBlinkTime(float time) {
  _fBlinkTime = time;
  _fBlinkTimer = time;
  _bCaretVisible = true;
}

void QC_GUI_LINEBOX::fSetCarryPosition(int position) {
  const int length = static_cast<int>(_sText.size());
  // Clamped to the text: position 10 in a 6-character line gives 6, and -1 gives 0.
  _iCaret = position < 0 ? 0 : (position > length ? length : position);
}

bool QC_GUI_LINEBOX::fSetText(const std::wstring& text) {
  if (static_cast<long long>(text.size()) > _iMaxLen) return false;
  if (_pFont && static_cast<float>(_pFont->fGetLineLenPix(text.c_str())) > _pInputArea->fGetWidth()) return false;
  _sText = text;
  _iCaret = 0;
  return true;
}

void QC_GUI_LINEBOX::fClear() {
  _sText.clear();
  _iCaret = 0;
}

void QC_GUI_LINEBOX::fSetFont(QC_FONT* font, bool own) {
  // The old font is deleted only when it is owned and a different one is passed, so passing the
  // same font again only changes ownership.
  if (_bOwnFont && font != _pFont) delete _pFont;
  _pFont = font;
  _bOwnFont = own;
}

bool QC_GUI_LINEBOX::fIsAcceptableSymbol(wchar_t c) const {
  if (!_pFont) return false;
  const QS_LETTER* letter = _pFont->fGetLetter(static_cast<int>(c));
  // Without a font, or for a glyph the font lacks or draws with no width, nothing is accepted.
  if (!letter || letter->_iWidth <= 0) return false;
  return _sForbidden.find(c) == std::wstring::npos;
}

int QC_GUI_LINEBOX::fGlyphAdvance(wchar_t c) const {
  return _pFont ? _pFont->fGetLetterWidth(static_cast<int>(c)) + _pFont->_iLetterSpacing : 0;
}

void QC_GUI_LINEBOX::fType(wchar_t c) {
  if (c == 0 || c == L'\t' || static_cast<long long>(_sText.size()) >= _iMaxLen || !fIsAcceptableSymbol(c)) return;
  // Room for two more glyphs is kept free at the end of the area.
  const float needed = static_cast<float>(_pFont->fGetLineLenPix(_sText.c_str()) + 2 * fGlyphAdvance(c));
  // With a 192-pixel area, a 170-pixel line and a 10-pixel glyph, 190 is needed and the character
  // goes in; at 175 pixels it is refused.
  if (!(_pInputArea->fGetWidth() > needed)) return;
  _sText.insert(static_cast<size_t>(_iCaret), 1, c);
  ++_iCaret;
  // Only an insertion sets an event, so editing and caret keys report nothing.
  _tEvent._iEvent = EVENT_CHARACTER;
}

QS_GUI_EVENT* QC_GUI_LINEBOX::OnKeyDown() {
  _tEvent._iEvent = EVENT_NONE;
  const QC_INPUT* input = QC_INPUT::_context;
  if (!input) return nullptr;
  // A left click moves focus: on the area it takes focus and reports it; elsewhere it drops it.
  if (input->fKeyDown(PLATFORM::VK_LBUTTON)) {
    _bFocus = QC_AUTOBUTTON5::sMouseOver(_pInputArea, _piMouseX, _piMouseY);
    if (_bFocus) _tEvent._iEvent = EVENT_FOCUS_CLICK;
    return _bFocus ? &_tEvent : nullptr;
  }
  if (!_bFocus) return nullptr;
  const int key = input->_iLastKey;
  const wchar_t typed = input->_wsKeyText[0];
  if (key == 0 && typed == 0) return nullptr;
  // Any key restarts the blink with the caret shown, so the caret stays visible while typing.
  _bCaretVisible = true;
  _fBlinkTimer = _fBlinkTime;
  switch (key) {
    case PLATFORM::VK_BACK:
      if (_iCaret > 0) {
        _sText.erase(static_cast<size_t>(_iCaret - 1), 1);
        --_iCaret;
      }
      break;
    case PLATFORM::VK_LEFT:
      if (_iCaret > 0) --_iCaret;
      break;
    case PLATFORM::VK_RIGHT:
      if (_iCaret < static_cast<int>(_sText.size())) ++_iCaret;
      break;
    case PLATFORM::VK_DELETE:
      if (_iCaret < static_cast<int>(_sText.size())) _sText.erase(static_cast<size_t>(_iCaret), 1);
      break;
    default:
      if (!QC_INPUT::fIsSystemKey(key)) fType(typed);
      break;
  }
  return _tEvent._iEvent != EVENT_NONE ? &_tEvent : nullptr;
}

QS_GUI_EVENT* QC_GUI_LINEBOX::OnMouseMove() {
  _tEvent._iEvent = EVENT_NONE;
  // With permanent focus, every mouse move takes focus back, and the event lets the parent take
  // focus from the siblings.
  if (!_bPermanentFocus) return nullptr;
  _bFocus = true;
  _tEvent._iEvent = EVENT_FOCUS_MOVE;
  return &_tEvent;
}

QS_GUI_EVENT* QC_GUI_LINEBOX::OnUpdate() {
  _tEvent._iEvent = EVENT_NONE;
  if (!_bFocus) {
    _bCaretVisible = false;
    return nullptr;
  }
  // The timer counts down by the frame time; with the default 0.5, the caret toggles twice a
  // second.
  _fBlinkTimer -= sfDt;
  if (_fBlinkTimer <= 0.0f) {
    _fBlinkTimer = _fBlinkTime;
    _bCaretVisible = !_bCaretVisible;
  }
  return nullptr;
}

void QC_GUI_LINEBOX::OnRender() {
  _pBackground->fRenderInAbsolutePos(false, false, false);
  if (!_pFont || !_pFont->_pSprite) return;
  // The flattened transform stands alone: its parents are already in it.
  QS_TRANSFORM3 absolute = _pTextTransform->fGetAbsoluteTransform(false, false, false);
  absolute._pParent = nullptr;
  QS_TRANSFORM3* glyph = _pFont->_pSprite->fGetTransform();
  if (!glyph) return;
  // The font's glyph sprite hangs under the local flattened copy only for this draw, with its hot
  // spot swapped to the alignment; both are undone at the end, since the copy goes out of scope.
  glyph->fSetParent(&absolute);
  const QETEC::HOT_SPOT previous = _pFont->fGetHotSpot();
  _pFont->fSetHotSpot(_eAlignment);
  const wchar_t* text = _sText.c_str();
  int x = _pFont->GetSpeshalOffsetX(text);
  // The line's top sits on the text transform; the glyphs' own offsets place them in the line.
  const int y = 0;
  const int length = static_cast<int>(_sText.size());
  // The loop runs to length inclusive so the caret can be drawn after the last character.
  for (int i = 0; i <= length; ++i) {
    if (i == _iCaret && _bCaretVisible) _pFont->fRenderLetter(CARET, x - CARET_SHIFT, y);
    if (i == length) break;
    x += _pFont->fRenderLetter(static_cast<int>(text[i]), x, y) + _pFont->_iLetterSpacing;
  }
  _pFont->fSetHotSpot(previous);
  glyph->fSetParent(nullptr);
}

float QC_GUI_LINEBOX::fGetWidth() const { return _pBackground->fGetWidth(); }
float QC_GUI_LINEBOX::fGetHeight() const { return _pBackground->fGetHeight(); }

}  // namespace QEL
