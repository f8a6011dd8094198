// The one top-level window of the engine on the desktop: creation (hidden, able to carry an OpenGL
// context), title, style switches, windowed placement, full screen (desktop-sized or a real mode
// change), cursor clip rectangle and the client/screen coordinate conversions; plus the desktop size
// and the system cursor switch. The window owns its native handle. Main thread only. A window that
// cannot be created is reported as null by fCreate; every other operation on a live window is
// quiet when the desktop refuses it.
#pragma once

#include <cstdint>
#include <string>

namespace QEL {
namespace PLATFORM {

// Style words (a desktop-neutral form of the classic window style bits).
constexpr uint32_t STYLE_VISIBLE = 0x01;
constexpr uint32_t STYLE_CAPTION = 0x02;
constexpr uint32_t STYLE_SYSMENU = 0x04;
constexpr uint32_t STYLE_SIZEFRAME = 0x08;
constexpr uint32_t STYLE_MINIMIZEBOX = 0x10;
constexpr uint32_t STYLE_MAXIMIZEBOX = 0x20;
constexpr uint32_t STYLE_POPUP = 0x40;
constexpr uint32_t STYLE_OVERLAPPEDWINDOW =
    STYLE_CAPTION | STYLE_SYSMENU | STYLE_SIZEFRAME | STYLE_MINIMIZEBOX | STYLE_MAXIMIZEBOX;
constexpr uint32_t EXSTYLE_TOPMOST = 0x01;

// A rectangle in window coordinates; an empty one (width or height 0) means "no clip".
struct QS_RECT {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool fIsEmpty() const { return w <= 0 || h <= 0; }
};

class QC_WINDOW {
 public:
  // A hidden window with a client area of width x height at (x, y), ready for an OpenGL 3.3 core
  // context. Null when the desktop cannot create it (or the video subsystem is not started).
  static QC_WINDOW* fCreate(const std::string& title, int x, int y, int width, int height);
  ~QC_WINDOW();
  QC_WINDOW(const QC_WINDOW&) = delete;
  QC_WINDOW& operator=(const QC_WINDOW&) = delete;

  void fSetTitle(const std::string& title);
  // Decorations follow the style word: a caption gives a border, a sizing frame makes it
  // resizable; the topmost extended style keeps it above other windows.
  void fApplyStyle(uint32_t style, uint32_t exStyle);
  // Frame sizes around the client area (all 0 when the desktop does not tell).
  void fGetBorders(int& top, int& left, int& bottom, int& right) const;
  // Leaves full screen, sets the client size and places the client area's top-left at (x, y).
  void fPlaceWindowed(int clientX, int clientY, int width, int height);
  // Full screen: desktop-sized (no mode change) or a display mode of width x height. False when the
  // desktop refused it; a desktop-sized window is checked against the desktop's real size (given
  // a moment to follow), since a display without a window manager leaves the window as it was.
  bool fPlaceFullScreen(int width, int height, bool desktopSized);
  void fShow();
  // Unmaps the window (what minimising does to what it shows).
  void fHide();
  // Confines the cursor to the rectangle (window coordinates); an empty rectangle frees it.
  void fClipCursor(const QS_RECT& rect);
  void fClientToScreen(int& x, int& y) const;
  void fScreenToClient(int& x, int& y) const;
  void fGetClientSize(int& width, int& height) const;
  // The desktop's own window record, for the OpenGL context of the same window.
  void* fGetNative() const { return _pNative; }

 private:
  explicit QC_WINDOW(void* native) : _pNative(native) {}
  void* _pNative;  // owned
};

// Size of the primary desktop in pixels; 0 x 0 when the video subsystem is not started.
void fGetDesktopSize(int& width, int& height);
// Shows or hides the system cursor over the engine's window.
void fShowCursor(bool show);

}  // namespace PLATFORM
}  // namespace QEL
