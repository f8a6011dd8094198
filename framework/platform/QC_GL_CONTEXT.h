// The OpenGL 3.3 core context of the engine's window: creation (current at once, presentation
// synchronised to the display where the desktop allows), buffer swap, drawable size and the
// device status the renderer's frame codes are built on, and what the desktop tells of the window's
// visibility (hidden or minimised, shown again, parts exposed). The context owns its native
// handle; the window must outlive it. Main thread only. A context that cannot be created is null.
// Status: a context never reports a loss on its own with Mesa; tests replace the status source to
// walk the renderer through a lost and reset device.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace QEL {
namespace PLATFORM {

class QC_WINDOW;

class QC_GL_CONTEXT {
 public:
  static constexpr int STATUS_OK = 0;
  static constexpr int STATUS_LOST = 1;        // lost, cannot be reset yet
  static constexpr int STATUS_RESETTABLE = 2;  // lost, can be reset now

  // Null when the window is null or has no OpenGL 3.3 core context to give.
  static QC_GL_CONTEXT* fCreate(QC_WINDOW* window);
  ~QC_GL_CONTEXT();
  QC_GL_CONTEXT(const QC_GL_CONTEXT&) = delete;
  QC_GL_CONTEXT& operator=(const QC_GL_CONTEXT&) = delete;

  // Presents the back buffer.
  void fSwap();
  // The size of the window's back buffer in pixels.
  void fGetDrawableSize(int& width, int& height) const;
  // One of the STATUS values: the installed status source when there is one, else STATUS_OK.
  int fGetStatus() const;
  // False while the window is hidden or minimised.
  bool fIsShown() const { return _bShown; }
  // Whether the window was shown, restored, exposed or resized since the last call: what it showed
  // may be gone.
  bool fTakeExposed() { return _bExposed.exchange(false); }
  // What the desktop's window events tell; called by the context's event watch.
  void fNoteShown(bool shown);
  void fNoteExposed() { _bExposed = true; }
  // The desktop's id of the window.
  uint32_t fWindowId() const { return _uiWindowId; }

  // Replaces the status source (an empty function restores the context's own status).
  using QT_STATUS_SOURCE = std::function<int()>;
  static void fSetStatusSource(QT_STATUS_SOURCE source);

 private:
  QC_GL_CONTEXT(QC_WINDOW* window, void* native, uint32_t windowId)
      : _pWindow(window), _pNative(native), _uiWindowId(windowId) {}
  QC_WINDOW* _pWindow;  // not owned
  void* _pNative;       // owned
  uint32_t _uiWindowId;
  // Written by the event watch, which runs where events are queued.
  std::atomic<bool> _bShown{true};
  std::atomic<bool> _bExposed{false};
};

}  // namespace PLATFORM
}  // namespace QEL
