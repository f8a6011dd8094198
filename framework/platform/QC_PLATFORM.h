// Small services of the desktop the engine runs on: SDL start-up (headless when asked), the modal
// message box (replaceable so tests and headless runs never block), the per-user data folder and
// opening a file or address with the desktop's handler, returning freed heap pages. Main thread
// only.
#pragma once

#include <functional>
#include <string>

namespace QEL {
namespace PLATFORM {

// Starts SDL's video, events and timer subsystems once. Honours SDL_VIDEODRIVER
// (offscreen for runs without a display). Returns false when SDL cannot start.
bool fInitVideo();
// Ends what fInitVideo started.
void fQuitVideo();

// Shows a modal box with a title and a text; quietly does nothing when no display can show it.
using QT_MESSAGE_BOX = std::function<void(const std::string& title, const std::string& text)>;
void fShowMessageBox(const std::string& title, const std::string& text);
// Replaces the message box (null restores the desktop one). Returns nothing; tests keep their own copy.
void fSetMessageBox(QT_MESSAGE_BOX box);

// The per-user data folder: $XDG_DATA_HOME when set and absolute, otherwise $HOME/.local/share.
// Empty when neither can be found.
std::string fGetUserDataFolder();

// Opens an existing file or folder with the desktop's handler, as one argument (never through a
// shell command line). False when the path does not exist or nothing could open it.
bool fOpenPath(const std::string& path);

// Gives the heap's free pages back to the system (after loading, whose decode buffers were freed
// but kept by the allocator).
void fReturnFreeMemory();

}  // namespace PLATFORM
}  // namespace QEL
