/*
 * Starts Xvfb and programs under it as child processes and drives them with XTEST input. CHILD
 * forks, sends output to a log, runs a prepare hook and execs; fRunning, fWait or fStop reap it.
 * X_SERVER reads Xvfb's display number from a pipe, runs setxkbmap as another CHILD, and starts
 * the game with DISPLAY and its data folder set. X_INPUT opens its own Xlib connection, finds the
 * window by _NET_WM_PID, and keeps its position and size. fMove, fGrab and fScreenshot map the
 * game's 1024 × 768 coordinates onto that geometry, so fFindWindow or fWaitForWindow has to run
 * first.
 */
#include "tests/support/X_SESSION.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <thread>

#include "tests/support/SCREEN_PICTURE.h"

// Last: Xlib's macros (None, Status, ...) would clash with names above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace fs = std::filesystem;

namespace QT {

namespace {

// Limit for Xvfb to report its display and for setxkbmap to finish.
constexpr int kServerWaitMs = 60000;
// The game's logical screen; coordinates are scaled by window size over these values.
constexpr int kLogicalWidth = 1024;
constexpr int kLogicalHeight = 768;
// Polling step of fWait, fWaitForWindow and fWaitForPicture.
constexpr int kWaitStepMs = 50;
// Key symbols of Latin-1 characters are their code points; others are the code point with this mark.
constexpr unsigned long kLatin1End = 0x100;
constexpr unsigned long kUnicodeKeysym = 0x01000000;
// The largest possible mean, returned when the pictures cannot be compared, so it fails any
// tolerance below 255.
constexpr double kLargestDifference = 255.0;

// The connection is kept as void* so the header needs no Xlib.
Display* sDisplay(void* display) { return static_cast<Display*>(display); }

}  // namespace

void fSleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

double fMeanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size() || a.empty()) return kLargestDifference;
  double sum = 0.0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  // All four bytes of each pixel count, alpha included: (10,20,30,255) against (14,20,26,255)
  // gives (4+0+4+0)/4 = 2.
  return sum / static_cast<double>(a.size());
}

bool CHILD::fStart(const std::vector<std::string>& argv, const fs::path& folder, const fs::path& log,
                   const std::function<void()>& prepare, int keep) {
  // Flushing before fork keeps buffered output from being written by both processes.
  std::fflush(nullptr);
  _iPid = fork();
  if (_iPid < 0) return false;
  if (_iPid == 0) {
    // The kernel kills the child when its parent dies, so no Xvfb or game outlives a crashed test.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // 127 when the log cannot be opened or the folder entered.
    if (out < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    // Clearing close-on-exec keeps this descriptor open across execv; Xvfb's -displayfd end is
    // created with O_CLOEXEC.
    if (keep >= 0) fcntl(keep, F_SETFD, 0);
    // prepare runs after chdir and the redirection but before exec, so its environment changes
    // reach the program.
    prepare();
    std::vector<char*> args;
    for (const std::string& part : argv) args.push_back(const_cast<char*>(part.c_str()));
    args.push_back(nullptr);
    // execv does no PATH search: argv[0] must be a path.
    execv(args[0], args.data());
    _exit(127);
  }
  // True means only that fork worked; a failed exec shows later as exit code 127.
  return true;
}

bool CHILD::fRunning() {
  int status = 0;
  // True while the child has not changed state; when it has ended, it is reaped here and its
  // status kept.
  if (_iPid <= 0 || waitpid(_iPid, &status, WNOHANG) == 0) return _iPid > 0;
  _iPid = -1;
  _iStatus = status;
  return false;
}

void CHILD::fStop(int signal) {
  // Nothing to do before a start or after the child was reaped, so the destructor may call it at
  // any time.
  if (_iPid <= 0) return;
  kill(_iPid, signal);
  int status = 0;
  waitpid(_iPid, &status, 0);
  _iPid = -1;
}

int CHILD::fWait(int ms) {
  // Checks every 50 ms: with ms = 120 it checks at 0, 50, 100 and 150, then returns -1 and leaves
  // the child running.
  for (int waited = 0; _iPid > 0; waited += kWaitStepMs) {
    int status = 0;
    if (waitpid(_iPid, &status, WNOHANG) == _iPid) {
      _iPid = -1;
      // A child ended by a signal is reaped too, but gives -1.
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (waited >= ms) return -1;
    fSleepMs(kWaitStepMs);
  }
  return -1;
}

bool X_SERVER::fStart(const fs::path& folder, int width, int height) {
  int ends[2];
  // O_CLOEXEC keeps the pipe from leaking into other children; only Xvfb keeps the write end,
  // through `keep`.
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  _tServer._iStopSignal = SIGTERM;  // lets it remove its lock file
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const bool started =
      // -noreset: the server keeps its keyboard layout when its last client goes (setxkbmap's own).
      _tServer.fStart({XVFB_PROGRAM, "-displayfd", std::to_string(ends[1]), "-screen", "0", screen, "-nolisten", "tcp",
                       "-noreset"},
                      folder, folder / "xvfb.log", [] {}, ends[1]);
  // Closing the parent's write end lets the read see end of file when Xvfb exits without
  // reporting.
  close(ends[1]);
  std::string number;
  pollfd wait = {ends[0], POLLIN, 0};
  char c = 0;
  while (started && poll(&wait, 1, kServerWaitMs) == 1 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
  close(ends[0]);
  // On failure _tServer may still run; its destructor stops it with SIGTERM.
  if (number.empty()) return false;
  _sDisplay = ":" + number;
  return true;
}

bool X_SERVER::fSetLayout(const std::string& layout) {
  CHILD setter;
  const std::string display = _sDisplay;
  if (!setter.fStart({SETXKBMAP_PROGRAM, "-display", display, layout}, fs::current_path(),
                     fs::current_path() / "setxkbmap.log", [] {})) {
    return false;
  }
  // Success is exit code 0 within the limit; a setxkbmap still running is killed by the local
  // CHILD's destructor.
  return setter.fWait(kServerWaitMs) == 0;
}

bool X_SERVER::fStartGame(CHILD& game, const fs::path& folder, const fs::path& home,
                          const std::vector<std::string>& environment) {
  // The log goes beside the game folder, not into it.
  return fStartProgram(game, folder / "mahjong", folder, folder.parent_path() / "game.log", home, environment);
}

bool X_SERVER::fStartProgram(CHILD& game, const fs::path& program, const fs::path& folder, const fs::path& log,
                             const fs::path& home, const std::vector<std::string>& environment) {
  const std::string display = _sDisplay;
  const std::string data = home.string();
  // The lambda holds references to these locals; fStart runs it before returning, while they still
  // exist.
  return game.fStart({program.string()}, folder, log, [&display, &data, &environment] {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // OpenAL Soft's null backend: no sound device is opened.
    setenv("ALSOFT_DRIVERS", "null", 1);
    // A video driver set in the test's environment does not reach the game.
    unsetenv("SDL_VIDEODRIVER");
    // putenv keeps the pointer, not a copy; the strings stay alive until execv, which copies the
    // environment into the new program.
    for (const std::string& pair : environment) putenv(const_cast<char*>(pair.c_str()));
  });
}

X_INPUT::~X_INPUT() {
  if (_pDisplay) XCloseDisplay(sDisplay(_pDisplay));
}

bool X_INPUT::fOpen(const std::string& name) {
  _pDisplay = XOpenDisplay(name.c_str());
  // A window that goes away between two requests is no reason to end the test.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  // Without XTEST no input can be faked, so that counts as failure.
  return _pDisplay && XTestQueryExtension(sDisplay(_pDisplay), &event, &error, &major, &minor);
}

unsigned long X_INPUT::fFindWindow(pid_t pid) {
  Display* display = sDisplay(_pDisplay);
  // Only direct children of the root window are searched.
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Window root = DefaultRootWindow(display);
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = None;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return None;
  for (unsigned int i = 0; i < count && found == None; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    XWindowAttributes attributes;
    // Format-32 property data comes back as an array of long, hence the unsigned long read; the
    // window must also be viewable.
    if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, AnyPropertyType, &type, &format, &items,
                           &left, &data) == Success &&
        data && format == 32 && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid &&
        XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
      found = children[i];
      // This geometry is what fMove, fGrab and fScreenshot scale into.
      _iX = attributes.x;
      _iY = attributes.y;
      _iWidth = attributes.width;
      _iHeight = attributes.height;
    }
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
}

unsigned long X_INPUT::fWaitForWindow(CHILD& game, int ms) {
  unsigned long window = None;
  // Stops when the window is found, when the program has ended, or after ms.
  for (int waited = 0; window == None && game.fRunning() && waited < ms; waited += kWaitStepMs) {
    window = fFindWindow(game._iPid);
    if (window == None) fSleepMs(kWaitStepMs);
  }
  if (window != None) fFocus(window);
  return window;
}

void X_INPUT::fFocus(unsigned long window) {
  // XSync makes the server handle the request before this returns.
  XSetInputFocus(sDisplay(_pDisplay), window, RevertToPointerRoot, CurrentTime);
  XSync(sDisplay(_pDisplay), False);
}

void X_INPUT::fMove(int x, int y) {
  Display* display = sDisplay(_pDisplay);
  // A 2048 × 1536 window at (100, 50) maps logical (512, 384) to (1124, 818); integer division
  // truncates.
  XTestFakeMotionEvent(display, DefaultScreen(display), _iX + x * _iWidth / kLogicalWidth,
                       _iY + y * _iHeight / kLogicalHeight, CurrentTime);
  XSync(display, False);
}

void X_INPUT::fClickHere(int holdMs, int button) {
  Display* display = sDisplay(_pDisplay);
  // With a hold, XSync sends the press before the sleep; otherwise press and release would leave
  // the buffer together.
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
  if (holdMs > 0) {
    XSync(display, False);
    fSleepMs(holdMs);
  }
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
  XSync(display, False);
}

void X_INPUT::fClick(int x, int y, int holdMs) {
  fMove(x, y);
  fClickHere(holdMs);
}

void X_INPUT::fKey(unsigned long keysym, int holdMs) {
  Display* display = sDisplay(_pDisplay);
  const KeyCode code = XKeysymToKeycode(display, keysym);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  if (holdMs > 0) {
    XSync(display, False);
    fSleepMs(holdMs);
  }
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XSync(display, False);
}

bool X_INPUT::fType(const std::wstring& text, int keyApartMs) {
  Display* display = sDisplay(_pDisplay);
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  for (const wchar_t c : text) {
    const unsigned long point = static_cast<unsigned long>(c);
    // 'é' (U+00E9) gives keysym 0xE9, 'ł' (U+0142) gives 0x01000142.
    const KeySym keysym = point < kLatin1End ? point : (kUnicodeKeysym | point);
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (code == 0) return false;
    // Level 0 of group 0 is the key alone and level 1 is with Shift; a character only on other
    // levels returns false.
    const bool plain = XkbKeycodeToKeysym(display, code, 0, 0) == keysym;
    if (!plain && XkbKeycodeToKeysym(display, code, 0, 1) != keysym) return false;
    if (!plain) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (!plain) XTestFakeKeyEvent(display, shift, False, CurrentTime);
    // Each character is flushed to the server before the next.
    XSync(display, False);
    if (keyApartMs > 0) fSleepMs(keyApartMs);
  }
  return true;
}

std::vector<unsigned char> X_INPUT::fGrab(unsigned long window, int x, int y, int width, int height) {
  // For an 800 × 600 window, x = 512 and width = 100 give left 400 and right 612 × 800 / 1024 =
  // 478.
  const int left = x * _iWidth / kLogicalWidth;
  const int top = y * _iHeight / kLogicalHeight;
  const int right = (x + width) * _iWidth / kLogicalWidth;
  const int bottom = (y + height) * _iHeight / kLogicalHeight;
  std::vector<unsigned char> rgba;
  // A rectangle that scales to nothing gives an empty result.
  if (right <= left || bottom <= top) return rgba;
  // Coordinates are relative to the window; an area XGetImage cannot read gives null and an empty
  // result.
  XImage* image = XGetImage(sDisplay(_pDisplay), window, left, top, static_cast<unsigned>(right - left),
                            static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
  if (!image) return rgba;
  for (int row = 0; row < bottom - top; ++row) {
    for (int column = 0; column < right - left; ++column) {
      const unsigned long pixel = XGetPixel(image, column, row);
      // Red, green and blue are taken from bits 16–23, 8–15 and 0–7 of the pixel value; alpha is
      // set to 255.
      rgba.insert(rgba.end(), {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                               static_cast<unsigned char>(pixel), 255});
    }
  }
  XDestroyImage(image);
  return rgba;
}

std::vector<unsigned char> X_INPUT::fGrabScreen(int& width, int& height) {
  Display* display = sDisplay(_pDisplay);
  std::vector<unsigned char> rgba;
  // The root window's size is the whole screen.
  width = DisplayWidth(display, DefaultScreen(display));
  height = DisplayHeight(display, DefaultScreen(display));
  XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return rgba;
  // Reserving the full size avoids regrowing the buffer row by row.
  rgba.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const unsigned long pixel = XGetPixel(image, column, row);
      rgba.insert(rgba.end(), {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                               static_cast<unsigned char>(pixel), 255});
    }
  }
  XDestroyImage(image);
  return rgba;
}

bool X_INPUT::fWaitForPicture(unsigned long window, CHILD& program, int x, int y, int width, int height,
                              const std::vector<unsigned char>& rgba, double tolerance, int ms) {
  for (int waited = 0;; waited += kWaitStepMs) {
    // The rectangle is centred: x = 500 with width 40 covers 480 to 520; a picture already there
    // returns at once.
    if (fMeanDifference(fGrab(window, x - width / 2, y - height / 2, width, height), rgba) <= tolerance) return true;
    // A program that has ended cannot change the picture, so waiting stops then.
    if (waited >= ms || !program.fRunning()) return false;
    fSleepMs(kWaitStepMs);
  }
}

bool X_INPUT::fScreenshot(unsigned long window, const std::string& file) {
  // The whole logical screen scales to the whole window, exactly _iWidth × _iHeight pixels, which
  // is the size written.
  const std::vector<unsigned char> rgba = fGrab(window, 0, 0, kLogicalWidth, kLogicalHeight);
  return !rgba.empty() && fWriteScreenPng(file, rgba, _iWidth, _iHeight);
}

}  // namespace QT
