// The engine's one top-level window (qcAPP): windowed (centred, fixed client size, the style
// switches below) or full screen (desktop-sized; the logical screen scaled by _fScale and offset by
// _vOffset, with bars on two sides when the aspect ratios differ), the mapping of screen positions
// to logical ones, the cursor, the title, message boxes and opening files or addresses. Owns the
// platform window. Main thread only. A window that cannot be created leaves _hWnd null (fInit still
// answers 1; the renderer then fails); every operation is quiet without a window.
#pragma once

#include <cstdint>

#include "framework/platform/QC_WINDOW.h"
#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/QS_POINT.h"
#include "framework/types/QS_VECTOR2.h"

namespace QEL {

class QC_APP {
 public:
  // Starts the desktop's video services and reads the desktop size into the class statics.
  QC_APP();
  ~QC_APP();
  QC_APP(const QC_APP&) = delete;
  QC_APP& operator=(const QC_APP&) = delete;

  // Opens the window titled `title` for _iWidth x _iHeight in the stored mode. Always 1.
  int fInit(const char* title);
  PLATFORM::QC_WINDOW* fGetWindow() const { return _hWnd; }
  void fResizeWindow(int width, int height, bool fullScreen, bool stretch);
  void fSetWindowName(const char* title);
  void fShowMessage(const char* title, const char* text);
  void fMouseShow(bool show);
  // Screen position to logical position (see updateStretch for the full-screen mapping).
  void fGetLogicalPos(const QS_POINT& screen, QS_POINT& logical) const;
  // Window position to screen position (the inverse of the window part of fGetLogicalPos).
  void fClientToScreen(QS_POINT& point) const;
  static void fGetSystemResolution(QS_POINT& size);
  static void fGetSystemResolution(int* width, int* height);
  uint32_t fGetSystemTime() const;
  void fSleep(uint32_t milliseconds) const;
  // Opens an existing file, program or link file with the desktop's handler; false when refused.
  bool fRunFile(const char* path) const;
  bool fOpenURL(const char* address) const { return fRunFile(address); }
  // The text of a key over a 256-entry key-state table: 1 with at least one code unit, else -1.
  static int fGetKeyUnicode(int key, const signed char* keyState, wchar_t* out, int size);
  bool fIsMobile() const { return false; }
  int fGetOS() const { return 0; }

  PLATFORM::QC_WINDOW* _hWnd = nullptr;  // owned
  int _iWidth = siSCREEN_WIDTH;
  int _iHeight = siSCREEN_HEIGHT;
  bool _bFullScreen = false;
  uint32_t _ulStyle = 0;
  uint32_t _ulExStyle = 0;
  PLATFORM::QS_RECT _rcClip;  // the cursor clip found at start (none on this desktop)
  bool _bBorder = true;
  bool _bResize = false;
  bool _bMinimize = true;
  bool _bMaximize = false;
  bool _bMouseShown = true;
  float _fScale = 1.0f;
  QS_VECTOR2 _vOffset;
  bool _bStretch = false;

  // Desktop size in pixels.
  static int _physicalWidth;
  static int _physicalHeight;

 private:
  // Windowed style words from the four switches; nothing in full screen.
  void ApplyStyle();
  // Full-screen scale, offset and cursor clip; nothing in windowed mode.
  void updateStretch();
};

}  // namespace QEL
