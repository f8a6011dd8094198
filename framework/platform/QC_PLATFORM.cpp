/*
 * Thin wrappers over SDL and POSIX for the desktop: starting and stopping SDL's subsystems, a
 * message box routed through a replaceable function, the per-user data folder taken from the
 * environment, opening a path through a file URL, and trimming the heap.
 */
#include "framework/platform/QC_PLATFORM.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace QEL {
namespace PLATFORM {

namespace {
QT_MESSAGE_BOX& installedBox() {
  static QT_MESSAGE_BOX box;
  return box;
}
}  // namespace

bool fInitVideo() {
  const Uint32 wanted = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
  // When all three subsystems already run, nothing is started again; otherwise SDL starts
  // whichever are missing.
  if (SDL_WasInit(wanted) == wanted) return true;
  return SDL_InitSubSystem(wanted) == 0;
}

void fQuitVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER); }

void fShowMessageBox(const std::string& title, const std::string& text) {
  if (installedBox()) {
    installedBox()(title, text);
    return;
  }
  // Fails at once without a display; the failure is not an error for the game.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr);
}

void fSetMessageBox(QT_MESSAGE_BOX box) { installedBox() = std::move(box); }

std::string fGetUserDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative $XDG_DATA_HOME is ignored and the $HOME fallback is used instead.
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  // An empty $HOME counts as unset.
  if (home && home[0]) return std::string(home) + "/.local/share";
  return std::string();
}

bool fOpenPath(const std::string& path) {
  struct stat info;
  if (path.empty() || stat(path.c_str(), &info) != 0) return false;
  std::string url = "file://";
  if (path[0] != '/') {
    char buffer[4096];
    if (!getcwd(buffer, sizeof(buffer))) return false;
    url += buffer;
    url += '/';
  }
  url += path;
  // SDL_OpenURL returns 0 when a handler accepted the address.
  return SDL_OpenURL(url.c_str()) == 0;
}

// A padding of 0 asks glibc to release as much of the heap's free memory as it can.
void fReturnFreeMemory() { malloc_trim(0); }

}  // namespace PLATFORM
}  // namespace QEL
