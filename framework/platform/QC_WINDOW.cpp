/*
 * Wraps one SDL window for the engine and a few desktop-wide queries. fCreate sets the OpenGL
 * format and then makes a hidden window, and it returns null if SDL video is not started or
 * creation fails. Every other method casts the stored native pointer back with sWindow and calls
 * SDL directly. fPlaceFullScreen either switches to a desktop-sized window and polls the real size
 * until it matches the desktop, or picks the closest display mode and switches to it. Coordinate
 * conversion adds or subtracts the window position reported by SDL.
 */
#include "framework/platform/QC_WINDOW.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace QEL {
namespace PLATFORM {

namespace {

// Requested by sRequestGlFormat before the window exists: a 3.3 core context, 24 depth bits, 8
// stencil bits and 8 bits for each of red, green and blue.
constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;
constexpr int kColourBits = 8;

// Every method reaches SDL through this cast of the opaque native pointer.
SDL_Window* sWindow(void* native) { return static_cast<SDL_Window*>(native); }

// How long a desktop may take to give a window the whole screen, and how often it is asked.
constexpr int kFullScreenWaitMs = 1000;
// The loop in fPlaceFullScreen checks at waited = 0, 10, …, 1000, so it checks the size up to 101
// times before giving up.
constexpr int kFullScreenPollMs = 10;

// The size the desktop really gave the window. On X the server is asked: SDL records the size it
// asked for, which a display without a window manager never grants.
void sRealSize(SDL_Window* window, int& width, int& height) {
  // SDL's own figure is the result whenever the X query below is not compiled in, does not apply
  // or fails.
  SDL_GetWindowSize(window, &width, &height);
#if defined(SDL_VIDEO_DRIVER_X11) && defined(MAHJONG_HAVE_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  XWindowAttributes attributes;
  // Flushes queued requests so the attributes read next include the latest resize.
  XSync(info.info.x11.display, False);
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
    width = attributes.width;
    height = attributes.height;
  }
#endif
}

// The context attributes must be known when the window picks its pixel format.
void sRequestGlFormat() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, kColourBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, kColourBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, kColourBits);
}

}  // namespace

QC_WINDOW* QC_WINDOW::fCreate(const std::string& title, int x, int y, int width, int height) {
  // SDL_WasInit returns the mask of started subsystems, so the window is refused while video is
  // off.
  if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO)) return nullptr;
  // A close request reaches the game as a window event only; the window is never closed by SDL.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  sRequestGlFormat();
  // Starts hidden; fShow, or the desktop-sized branch of fPlaceFullScreen, maps it.
  SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return nullptr;
  return new QC_WINDOW(window);
}

QC_WINDOW::~QC_WINDOW() { SDL_DestroyWindow(sWindow(_pNative)); }

void QC_WINDOW::fSetTitle(const std::string& title) { SDL_SetWindowTitle(sWindow(_pNative), title.c_str()); }

void QC_WINDOW::fApplyStyle(uint32_t style, uint32_t exStyle) {
  SDL_Window* window = sWindow(_pNative);
  // A caption bit gives a border, a size-frame bit allows resizing, and the topmost bit keeps the
  // window above others; a cleared bit turns each one off.
  SDL_SetWindowBordered(window, (style & STYLE_CAPTION) ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(window, (style & STYLE_SIZEFRAME) ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowAlwaysOnTop(window, (exStyle & EXSTYLE_TOPMOST) ? SDL_TRUE : SDL_FALSE);
}

void QC_WINDOW::fGetBorders(int& top, int& left, int& bottom, int& right) const {
  // A nonzero result means SDL could not tell, so all four become 0 rather than being left unset.
  if (SDL_GetWindowBordersSize(sWindow(_pNative), &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
}

void QC_WINDOW::fPlaceWindowed(int clientX, int clientY, int width, int height) {
  SDL_Window* window = sWindow(_pNative);
  // Full screen is left first so the size and position that follow apply to a normal window.
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowSize(window, width, height);
  SDL_SetWindowPosition(window, clientX, clientY);
}

bool QC_WINDOW::fPlaceFullScreen(int width, int height, bool desktopSized) {
  SDL_Window* window = sWindow(_pNative);
  if (desktopSized) {
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
    SDL_ShowWindow(window);
    int desktopWidth = 0;
    int desktopHeight = 0;
    // The target is display 0's desktop mode, not the display the window is on.
    fGetDesktopSize(desktopWidth, desktopHeight);
    for (int waited = 0;; waited += kFullScreenPollMs) {
      int realWidth = 0;
      int realHeight = 0;
      sRealSize(window, realWidth, realHeight);
      if (realWidth == desktopWidth && realHeight == desktopHeight) return true;
      if (waited >= kFullScreenWaitMs) return false;
      // Lets SDL handle the resize events the desktop sends while the loop waits.
      SDL_PumpEvents();
      SDL_Delay(kFullScreenPollMs);
    }
  }
  // Only width and height are asked for; the zeroed format and refresh rate leave those to SDL's
  // defaults.
  SDL_DisplayMode wanted{};
  wanted.w = width;
  wanted.h = height;
  SDL_DisplayMode closest{};
  // A negative index means the lookup failed, so display 0 is used.
  const int display = SDL_GetWindowDisplayIndex(window);
  // When no mode is close enough, the window's current full-screen mode stays as it is.
  if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest)) {
    SDL_SetWindowDisplayMode(window, &closest);
  }
  SDL_SetWindowSize(window, width, height);
  return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

void QC_WINDOW::fShow() { SDL_ShowWindow(sWindow(_pNative)); }

void QC_WINDOW::fHide() { SDL_HideWindow(sWindow(_pNative)); }

void QC_WINDOW::fClipCursor(const QS_RECT& rect) {
  // Width or height ≤ 0 lifts the confinement instead of setting a zero-sized area.
  if (rect.fIsEmpty()) {
    SDL_SetWindowMouseRect(sWindow(_pNative), nullptr);
    return;
  }
  const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
  SDL_SetWindowMouseRect(sWindow(_pNative), &area);
}

// Adds the client origin, for example (10, 20) with the window at (100, 50) becomes (110, 70).
void QC_WINDOW::fClientToScreen(int& x, int& y) const {
  int left = 0;
  int top = 0;
  SDL_GetWindowPosition(sWindow(_pNative), &left, &top);
  x += left;
  y += top;
}

// The inverse of fClientToScreen: (110, 70) becomes (10, 20) again.
void QC_WINDOW::fScreenToClient(int& x, int& y) const {
  int left = 0;
  int top = 0;
  SDL_GetWindowPosition(sWindow(_pNative), &left, &top);
  x -= left;
  y -= top;
}

// SDL's recorded size, not the X-checked size that sRealSize reads.
void QC_WINDOW::fGetClientSize(int& width, int& height) const { SDL_GetWindowSize(sWindow(_pNative), &width, &height); }

void fGetDesktopSize(int& width, int& height) {
  SDL_DisplayMode mode{};
  // Gives 0 × 0 when video is off or the desktop mode query for display 0 fails.
  if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    width = height = 0;
    return;
  }
  width = mode.w;
  height = mode.h;
}

void fShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace PLATFORM
}  // namespace QEL
