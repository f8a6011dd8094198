/*
 * Drives the one platform window. The constructor reads the desktop size into the statics, and
 * fInit creates, styles, places and shows the window. fResizeWindow is the single path for mode
 * changes: it tries full screen first, which may fall back to windowed, then centres a windowed
 * client, and finally updateStretch recomputes the scale, offset and cursor clip. fGetLogicalPos
 * applies the inverse of that mapping to input positions.
 */
#include "framework/SERVICE/QC_APP.h"

#include <algorithm>

#include "framework/platform/QC_CLOCK.h"
#include "framework/platform/QC_EVENT_PUMP.h"
#include "framework/platform/QC_PLATFORM.h"

namespace QEL {

// Class-wide and filled by the constructor, so these stay 0 until a QC_APP exists.
int QC_APP::_physicalWidth = 0;
int QC_APP::_physicalHeight = 0;

QC_APP::QC_APP() {
  PLATFORM::fInitVideo();
  PLATFORM::fGetDesktopSize(_physicalWidth, _physicalHeight);
}

QC_APP::~QC_APP() { delete _hWnd; }

int QC_APP::fInit(const char* title) {
  // An empty rectangle means no clip; every later fClipCursor(_rcClip) call returns the cursor to
  // this state.
  _rcClip = PLATFORM::QS_RECT();
  _hWnd = PLATFORM::QC_WINDOW::fCreate(title ? title : "", 0, 0, _iWidth, _iHeight);
  if (!_hWnd) return 1;
  // The style is applied before placement so that fGetBorders in fResizeWindow measures the
  // borders of the final style.
  ApplyStyle();
  fResizeWindow(_iWidth, _iHeight, _bFullScreen, _bStretch);
  _hWnd->fShow();
  return 1;
}

void QC_APP::ApplyStyle() {
  // In full screen the popup style set by fResizeWindow must remain.
  if (_bFullScreen) return;
  uint32_t style = PLATFORM::STYLE_VISIBLE | PLATFORM::STYLE_OVERLAPPEDWINDOW;
  if (_bBorder) {
    if (!_bMinimize) style &= ~PLATFORM::STYLE_MINIMIZEBOX;
    if (!_bMaximize) style &= ~PLATFORM::STYLE_MAXIMIZEBOX;
    if (!_bResize) style &= ~PLATFORM::STYLE_SIZEFRAME;
  } else {
    style = PLATFORM::STYLE_VISIBLE | PLATFORM::STYLE_SYSMENU | PLATFORM::STYLE_MINIMIZEBOX |
            PLATFORM::STYLE_MAXIMIZEBOX;
  }
  _ulStyle = style;
  _ulExStyle = 0;
  // Before the window exists the style words are only stored; fInit applies them once the window
  // is created.
  if (_hWnd) _hWnd->fApplyStyle(_ulStyle, _ulExStyle);
}

void QC_APP::fResizeWindow(int width, int height, bool fullScreen, bool stretch) {
  _iWidth = width;
  _iHeight = height;
  _bFullScreen = fullScreen;
  _bStretch = stretch;
  if (fullScreen) {
    _ulStyle = PLATFORM::STYLE_POPUP;
    _ulExStyle = PLATFORM::EXSTYLE_TOPMOST;
    if (_hWnd) {
      _hWnd->fApplyStyle(_ulStyle, _ulExStyle);
      // The stretched picture needs the whole desktop; without stretch the display takes the mode.
      // A desktop that does not give it leaves the game in its window.
      _bFullScreen = _hWnd->fPlaceFullScreen(width, height, stretch);
      _hWnd->fShow();
    }
  }
  // This is also reached when the desktop refuses full screen, so the windowed style replaces the
  // popup.
  if (!_bFullScreen) {
    ApplyStyle();
    if (_hWnd) {
      int top = 0, left = 0, bottom = 0, right = 0;
      _hWnd->fGetBorders(top, left, bottom, right);
      const int outerWidth = width + left + right;
      const int outerHeight = height + top + bottom;
      // For example, a 1920x1080 desktop, an 800x600 client and borders of 31 top and 8 on the
      // other sides give an outer size of 816x639 at (552, 221), so the client sits at (560, 252).
      const int outerX = _physicalWidth / 2 - outerWidth / 2;
      const int outerY = _physicalHeight / 2 - outerHeight / 2;
      _hWnd->fPlaceWindowed(outerX + left, outerY + top, width, height);
      _hWnd->fShow();
      _hWnd->fClipCursor(_rcClip);
    }
  }
  updateStretch();
}

void QC_APP::updateStretch() {
  if (!_bFullScreen) return;
  // A logical size of nothing has no picture to scale: it maps one to one.
  if ((_iWidth == _physicalWidth && _iHeight == _physicalHeight) || _iWidth <= 0 || _iHeight <= 0) {
    _fScale = 1.0f;
    _vOffset = QS_VECTOR2(0.0f, 0.0f);
    if (_hWnd) _hWnd->fClipCursor(_rcClip);
    return;
  }
  const float width = static_cast<float>(_iWidth);
  const float height = static_cast<float>(_iHeight);
  const float desktopWidth = static_cast<float>(_physicalWidth);
  const float desktopHeight = static_cast<float>(_physicalHeight);
  // For example, 800x600 on 1920x1080 gives a scale of min(2.4, 1.8) = 1.8, a picture of 1440x1080
  // and an offset of (240, 0).
  _fScale = std::min(desktopWidth / width, desktopHeight / height);
  _vOffset = QS_VECTOR2((desktopWidth - width * _fScale) / 2.0f, (desktopHeight - height * _fScale) / 2.0f);
  // The cursor stays on the picture; without stretch the picture fills the screen, so no clip.
  if (!_hWnd) return;
  if (!_bStretch) {
    _hWnd->fClipCursor(_rcClip);
    return;
  }
  PLATFORM::QS_RECT clip;
  clip.x = static_cast<int>(_vOffset.x);
  clip.y = static_cast<int>(_vOffset.y);
  // Continuing the example, the width is (int)(1920 - 240) - 240 = 1440 and the height is 1080, so
  // the clip covers exactly the picture.
  clip.w = static_cast<int>(desktopWidth - _vOffset.x) - clip.x;
  clip.h = static_cast<int>(desktopHeight - _vOffset.y) - clip.y;
  _hWnd->fClipCursor(clip);
}

void QC_APP::fSetWindowName(const char* title) {
  if (_hWnd) _hWnd->fSetTitle(title ? title : "");
}

void QC_APP::fShowMessage(const char* title, const char* text) {
  PLATFORM::fShowMessageBox(title ? title : "", text ? text : "");
}

void QC_APP::fMouseShow(bool show) {
  _bMouseShown = show;
  PLATFORM::fShowCursor(show);
}

void QC_APP::fGetLogicalPos(const QS_POINT& screen, QS_POINT& logical) const {
  int x = screen.x;
  int y = screen.y;
  if (_hWnd) _hWnd->fScreenToClient(x, y);
  // Only a stretched picture needs unscaling. For example, screen x 960 maps to (960 - 240) / 1.8
  // = 400, while a point in a side bar gives a value outside the logical range, such as x 100
  // giving -77.
  if (_bFullScreen && _bStretch && _fScale > 0.0f) {
    logical.x = static_cast<int32_t>((static_cast<float>(x) - _vOffset.x) / _fScale);
    logical.y = static_cast<int32_t>((static_cast<float>(y) - _vOffset.y) / _fScale);
    return;
  }
  logical = QS_POINT(x, y);
}

void QC_APP::fClientToScreen(QS_POINT& point) const {
  if (_hWnd) _hWnd->fClientToScreen(point.x, point.y);
}

void QC_APP::fGetSystemResolution(QS_POINT& size) { size = QS_POINT(_physicalWidth, _physicalHeight); }

void QC_APP::fGetSystemResolution(int* width, int* height) {
  // A null pointer is skipped, so a caller can ask for a single dimension.
  if (width) *width = _physicalWidth;
  if (height) *height = _physicalHeight;
}

uint32_t QC_APP::fGetSystemTime() const { return PLATFORM::fGetClock().fTicks(); }

void QC_APP::fSleep(uint32_t milliseconds) const { PLATFORM::fGetClock().fSleep(milliseconds); }

// A null path answers false without reaching the platform.
bool QC_APP::fRunFile(const char* path) const { return path && PLATFORM::fOpenPath(path); }

int QC_APP::fGetKeyUnicode(int key, const signed char* keyState, wchar_t* out, int size) {
  return PLATFORM::fKeyToText(key, keyState, out, size);
}

}  // namespace QEL
