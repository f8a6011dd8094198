// The real game program under an X server of the test's own, driven as a player drives it: CHILD
// starts a program (stopped and reaped when it goes, and killed with the test process), X_SERVER
// runs Xvfb on a free display (of a given size, with a given keyboard layout), X_INPUT finds the
// game's window by its process id and sends real X input through XTEST: clicks with or without a
// hold, keys, and text typed key by key in the server's keyboard layout (Shift where the layout
// needs it), and takes screenshots of the window. Xlib stays inside X_SESSION.cpp: its macros
// clash with the game's names. Test thread only; every wait has a limit.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace QT {

class CHILD {
 public:
  CHILD() = default;
  CHILD(const CHILD&) = delete;
  CHILD& operator=(const CHILD&) = delete;
  ~CHILD() { fStop(_iStopSignal); }

  // Runs `argv` (argv[0] a path) in `folder` with standard output and error in `log`; `prepare`
  // runs in the child before the program (its environment, for one). The fd `keep` stays open.
  bool fStart(const std::vector<std::string>& argv, const std::filesystem::path& folder,
              const std::filesystem::path& log, const std::function<void()>& prepare, int keep = -1);
  bool fRunning();
  // Sends the signal and waits for the program's end.
  void fStop(int signal);
  // Waits at most `ms` for the program to end by itself; its exit code, or -1 when it did not end
  // (or ended by a signal).
  int fWait(int ms);

  pid_t _iPid = -1;
  int _iStopSignal = 9;  // SIGKILL
  int _iStatus = 0;      // the wait status of a program that ended by itself
};

// Xvfb on a display of its own (it picks a free number and reports it through -displayfd).
class X_SERVER {
 public:
  // Starts the server with one screen of that size; its log goes to <folder>/xvfb.log.
  bool fStart(const std::filesystem::path& folder, int width = 1024, int height = 768);
  // Sets the keyboard layout (setxkbmap), for example "de"; false when it could not be set.
  bool fSetLayout(const std::string& layout);
  // Starts the game program of a game folder on this display with the data folder `home` and no
  // sound device; its output goes to <game>/../game.log. Extra environment as NAME=value.
  bool fStartGame(CHILD& game, const std::filesystem::path& folder, const std::filesystem::path& home,
                  const std::vector<std::string>& environment = {});
  // The same for any program (an installed launcher, say), started in `folder`, output in `log`.
  bool fStartProgram(CHILD& game, const std::filesystem::path& program, const std::filesystem::path& folder,
                     const std::filesystem::path& log, const std::filesystem::path& home,
                     const std::vector<std::string>& environment = {});

  std::string _sDisplay;
  CHILD _tServer;
};

class X_INPUT {
 public:
  X_INPUT() = default;
  X_INPUT(const X_INPUT&) = delete;
  X_INPUT& operator=(const X_INPUT&) = delete;
  ~X_INPUT();

  // Connects to the display; false without a server or without XTEST.
  bool fOpen(const std::string& display);
  // The mapped top-level window of the process (its place and size kept), 0 while it has none.
  unsigned long fFindWindow(pid_t pid);
  // Waits (at most ms) for the process's window and gives it the keyboard; 0 when none came.
  unsigned long fWaitForWindow(CHILD& game, int ms);
  // Keys go to the window, as after the player has clicked into it.
  void fFocus(unsigned long window);
  // The pointer to a point of the game's 1024 x 768 screen, mapped onto the window found last.
  void fMove(int x, int y);
  // A left (or other) button click at the pointer: press, then release after holdMs (0: none).
  void fClickHere(int holdMs = 0, int button = 1);
  // fMove, then fClickHere.
  void fClick(int x, int y, int holdMs = 0);
  // Press and release of a key given by its X key symbol, holdMs apart.
  void fKey(unsigned long keysym, int holdMs = 0);
  // Types the text in the server's current layout, each character its key (with Shift when the layout
  // puts it there) pressed and released at once, keyApartMs between keys. False (nothing more typed)
  // at a character the layout has no key for.
  bool fType(const std::wstring& text, int keyApartMs = 0);
  // The window as the player sees it, into the screens folder (file name only).
  bool fScreenshot(unsigned long window, const std::string& file);
  // RGBA rows of a rectangle of the game's 1024 x 768 screen as the window shows it (in window
  // pixels); empty when it cannot be read.
  std::vector<unsigned char> fGrab(unsigned long window, int x, int y, int width, int height);
  // The whole screen (RGBA rows), as a player in front of it sees it; empty when it cannot be read.
  std::vector<unsigned char> fGrabScreen(int& width, int& height);
  // Waits until the rectangle of the given size centred on (x, y) shows `rgba` within `tolerance`
  // (fMeanDifference); false after ms, or at once when the program ends.
  bool fWaitForPicture(unsigned long window, CHILD& program, int x, int y, int width, int height,
                       const std::vector<unsigned char>& rgba, double tolerance, int ms);

  int _iX = 0;  // the window found last, on the screen
  int _iY = 0;
  int _iWidth = 1024;
  int _iHeight = 768;

 private:
  void* _pDisplay = nullptr;  // Display*, owned
};

void fSleepMs(int ms);
// Mean difference per colour channel of two RGBA pictures of one size (255 when the sizes differ).
double fMeanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

}  // namespace QT
