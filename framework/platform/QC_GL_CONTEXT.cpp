/*
 * Wraps an SDL OpenGL context and follows its window's visibility through an SDL event watch.
 * fCreate registers the watch with the new context as its data, and the destructor removes the
 * watch before deleting the native context. The watch sets the shown and exposed flags, which the
 * renderer reads and clears. The device status comes from one process-wide replaceable function
 * that every context shares.
 */
#include "framework/platform/QC_GL_CONTEXT.h"

#include <SDL.h>

#include "framework/platform/QC_WINDOW.h"

namespace QEL {
namespace PLATFORM {

namespace {

QC_GL_CONTEXT::QT_STATUS_SOURCE& sStatusSource() {
  static QC_GL_CONTEXT::QT_STATUS_SOURCE source;
  return source;
}

SDL_Window* sWindow(const QC_WINDOW* window) { return static_cast<SDL_Window*>(window->fGetNative()); }

int sWatchWindow(void* data, SDL_Event* event) {
  QC_GL_CONTEXT* context = static_cast<QC_GL_CONTEXT*>(data);
  // A watch sees every queued event for all windows; the id check keeps other windows' events out,
  // and the return value of a watch is ignored.
  if (event->type != SDL_WINDOWEVENT || event->window.windowID != context->fWindowId()) return 0;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED: context->fNoteShown(false); break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: context->fNoteShown(true); break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: context->fNoteExposed(); break;
    default: break;
  }
  return 0;
}

}  // namespace

QC_GL_CONTEXT* QC_GL_CONTEXT::fCreate(QC_WINDOW* window) {
  if (!window) return nullptr;
  SDL_GLContext context = SDL_GL_CreateContext(sWindow(window));
  if (!context) return nullptr;
  // Synchronised presentation where the desktop offers it; headless drivers ignore the request.
  SDL_GL_SetSwapInterval(1);
  // The window id is read once here and compared in every watch call.
  QC_GL_CONTEXT* created = new QC_GL_CONTEXT(window, context, SDL_GetWindowID(sWindow(window)));
  // The watch is added only after the object exists, since the callback dereferences it.
  SDL_AddEventWatch(sWatchWindow, created);
  return created;
}

QC_GL_CONTEXT::~QC_GL_CONTEXT() {
  // The watch goes first, so it cannot run against a destroyed context.
  SDL_DelEventWatch(sWatchWindow, this);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_pNative));
}

void QC_GL_CONTEXT::fNoteShown(bool shown) {
  _bShown = shown;
  // A window shown again may have lost its contents, so it is marked exposed; hiding leaves the
  // exposed flag as it was.
  if (shown) _bExposed = true;
}

void QC_GL_CONTEXT::fSwap() { SDL_GL_SwapWindow(sWindow(_pWindow)); }

void QC_GL_CONTEXT::fGetDrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(sWindow(_pWindow), &width, &height);
}

int QC_GL_CONTEXT::fGetStatus() const {
  // An empty function converts to false, so the default is STATUS_OK.
  if (sStatusSource()) return sStatusSource()();
  return STATUS_OK;
}

void QC_GL_CONTEXT::fSetStatusSource(QT_STATUS_SOURCE source) { sStatusSource() = std::move(source); }

}  // namespace PLATFORM
}  // namespace QEL
