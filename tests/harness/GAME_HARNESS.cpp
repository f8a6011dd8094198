/*
 * Runs the game's own entry function on a second thread and keeps it in lockstep with the test
 * thread through one mutex and one condition variable. Each loop sleep on the harness clock calls
 * fBetweenUpdates. On first use it swaps the update and render slots for counting wrappers, then
 * runs queued test tasks and waits while the update count has reached the allowed count. The
 * test-side helpers raise that allowance or queue a task, then wait until the game thread parks
 * again or the entry function returns. Screenshots set a flag that the render wrapper answers.
 */
#include "tests/harness/GAME_HARNESS.h"

#include <unistd.h>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/SERVICE/QS_EVENT.h"
#include "framework/platform/QC_EVENT_PUMP.h"
#include "framework/platform/QC_PLATFORM.h"
#include "framework/render/QC_RENDER.h"
#include "game/shell/MAHJONG_MAIN.h"
#include "tests/support/SCREEN_PICTURE.h"
#include "tests/support/TYPED_KEYS.h"

using namespace QEL;

namespace {

// Bytes per pixel in the RGBA buffers.
constexpr int kChannels = 4;
// Frames are drawn every other update at most: a screenshot waits a few updates for one.
constexpr int kUpdatesForAFrame = 8;
// Queued input reaches the game within a few updates per event; a stuck queue fails the helper.
constexpr int kUpdatesForQueuedInput = 1000;

// The one harness of the process and the game's own handlers it wraps.
GAME_HARNESS* activeHarness = nullptr;
// Set by the first fStart and never cleared, so fCanStart refuses a second game in the same
// process.
bool gameStarted = false;
// The game's original handlers, saved when the slots are hooked; the static wrappers forward to
// them.
QS_EVENT* gameUpdate = nullptr;  // not owned
QS_EVENT* gameRender = nullptr;  // not owned

}  // namespace

unsigned int GAME_HARNESS::QS_PICTURE::fPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _iWidth || y >= _iHeight) return 0;
  // Row-major offset: in a picture 10 wide, pixel (3,2) starts at byte (2*10+3)*4 = 92; R lands in
  // the top byte, so opaque red reads 0xFF0000FF.
  const unsigned char* p = &_vRgba[(static_cast<size_t>(y) * _iWidth + x) * kChannels];
  return (static_cast<unsigned>(p[0]) << 24) | (static_cast<unsigned>(p[1]) << 16) |
         (static_cast<unsigned>(p[2]) << 8) | p[3];
}

bool GAME_HARNESS::QS_PICTURE::fIsFlat() const {
  for (size_t i = 0; i < _vRgba.size(); ++i) {
    // i % kChannels picks the same channel of pixel 0, so each byte is compared with its
    // counterpart in the first pixel; an empty picture counts as flat.
    if (_vRgba[i] != _vRgba[i % kChannels]) return false;
  }
  return true;
}

// The static wrappers and the clock reach the harness through this pointer; a later harness
// overwrites it.
GAME_HARNESS::GAME_HARNESS() { activeHarness = this; }

GAME_HARNESS::~GAME_HARNESS() {
  // Only a started game that still runs is asked to close, with a budget of 800 updates.
  if (_bStarted && !fHasEnded()) fClose(kUpdatesForAFrame * 100);
  if (_tGame.joinable()) {
    // Joining is only attempted once the entry function has returned, since a parked game thread
    // would never finish.
    if (fHasEnded()) {
      _tGame.join();
    } else {
      _tGame.detach();  // a game that refuses to end stays parked until the process ends
    }
  }
  // The message box callback captures this, so it is removed before the harness is destroyed.
  PLATFORM::fSetMessageBox(nullptr);
  activeHarness = nullptr;
}

void GAME_HARNESS::fSetDrawing(bool on) {
  std::lock_guard<std::mutex> lock(_mLock);
  _bDrawing = on;
}

std::string GAME_HARNESS::fScreensFolder() { return QT::fScreensFolder(); }

bool GAME_HARNESS::fCanStart() { return !gameStarted; }

// The base sleep runs first; parking only happens while the game's loop runs, so sleeps during
// initialisation pass straight through.
void GAME_HARNESS::HARNESS_CLOCK::fSleepMicros(uint64_t us) {
  QC_FAKE_CLOCK::fSleepMicros(us);
  // Only the loop's sleeps are safe points.
  if (qcGAME && qcGAME->_bRunning) _pHarness->fBetweenUpdates();
}

unsigned long GAME_HARNESS::sOnUpdate(unsigned long param) {
  // The game's handler runs without the mutex held, and the count rises only after it returns, so
  // _iUpdates counts finished updates.
  const unsigned long result = QS_EVENT::fRun(gameUpdate, param);
  std::lock_guard<std::mutex> lock(activeHarness->_mLock);
  ++activeHarness->_iUpdates;
  return result;
}

unsigned long GAME_HARNESS::sOnRender(unsigned long param) {
  GAME_HARNESS* harness = activeHarness;
  bool wanted = false;
  bool drawing = true;
  {
    std::lock_guard<std::mutex> lock(harness->_mLock);
    wanted = harness->_bShotWanted;
    drawing = harness->_bDrawing;
  }
  // With drawing off and no screenshot pending, the game's render handler is skipped and 0 is
  // returned.
  if (!drawing && !wanted) return 0;
  const unsigned long result = QS_EVENT::fRun(gameRender, param);
  if (wanted) {
    QS_PICTURE shot;
    // Pixels are read after the game's handler has drawn, outside the lock; clearing _bShotWanted
    // is what ends fScreenshot's wait loop.
    QT::fReadOpaqueScreen(shot._vRgba, shot._iWidth, shot._iHeight);
    std::lock_guard<std::mutex> lock(harness->_mLock);
    harness->_shot = std::move(shot);
    harness->_bShotWanted = false;
  }
  return result;
}

void GAME_HARNESS::fBetweenUpdates() {
  std::unique_lock<std::mutex> lock(_mLock);
  // Done once: by the first safe point the game has filled its slots, so the saved pointers are
  // the game's own handlers.
  if (!_bHooked) {
    // The game's handlers are in their slots once the loop runs: wrap them to count and to look.
    _bHooked = true;
    gameUpdate = _eUpdate;
    gameRender = _eRender;
    _eUpdate = QS_EVENT::fCreateEvent(&GAME_HARNESS::sOnUpdate, nullptr, 0);
    _eRender = QS_EVENT::fCreateEvent(&GAME_HARNESS::sOnRender, nullptr, 0);
  }
  for (;;) {
    // Each task runs with the mutex released, since fOnGame's wrapper takes the same mutex to
    // report completion.
    while (!_vTasks.empty()) {
      std::function<void()> task = std::move(_vTasks.front());
      _vTasks.pop_front();
      lock.unlock();
      task();
      lock.lock();
    }
    // Example: fRunUpdates(3) at 10 updates sets _iAllowed to 13, so the thread returns here until
    // the third wrapped update brings _iUpdates to 13, then parks.
    if (_iUpdates < _iAllowed) {
      _bParked = false;
      return;
    }
    // Parking is announced so fWaitParked on the test thread can return.
    _bParked = true;
    _cvChanged.notify_all();
    _cvChanged.wait(lock, [this] { return !_vTasks.empty() || _iUpdates < _iAllowed; });
  }
}

void GAME_HARNESS::fRunGame() {
  // Blocks for the whole game; setting _bEnded afterwards releases any test-side wait, whether in
  // fWaitParked or fOnGame.
  const long result = QEL::fProgramEntry();
  std::lock_guard<std::mutex> lock(_mLock);
  _lExitCode = result;
  _bEnded = true;
  _bParked = false;
  _cvChanged.notify_all();
}

bool GAME_HARNESS::fWaitParked(std::unique_lock<std::mutex>& lock) {
  // Parked means waiting with an empty queue and the allowance used up; returns false when the
  // game ended instead.
  _cvChanged.wait(lock, [this] { return _bEnded || (_bParked && _vTasks.empty() && _iUpdates >= _iAllowed); });
  return !_bEnded;
}

bool GAME_HARNESS::fStart(const std::string& gameFolder) {
  // The game's entry file registers its entry function; without it there is nothing to run.
  if (_bStarted || !fCanStart() || !_eStartGame || _eStartGame->_pHandler != &EntryPointer) return false;
  // The service takes the working directory as the game folder when it is first created.
  if (chdir(gameFolder.c_str()) != 0) return false;
  // Both flags are set before the thread starts and stay set even if the game ends at once.
  _bStarted = true;
  gameStarted = true;
  // The harness clock makes the loop's sleeps reach fBetweenUpdates.
  PLATFORM::fSetClock(&_clock);
  // Message boxes are recorded instead of shown; the callback can run on the game thread, hence
  // the lock.
  PLATFORM::fSetMessageBox([this](const std::string& title, const std::string& text) {
    std::lock_guard<std::mutex> lock(_mLock);
    _vMessages.push_back(title + ": " + text);
  });
  _tGame = std::thread([this] { fRunGame(); });
  std::unique_lock<std::mutex> lock(_mLock);
  // Returns at the first park, which is the loop's first sleep; false if the entry function
  // returned before.
  return fWaitParked(lock);
}

bool GAME_HARNESS::fRunUpdates(int count) {
  std::unique_lock<std::mutex> lock(_mLock);
  if (_bEnded || !_bStarted) return false;
  // The allowance is relative to the current count; a count of 0 only waits for the next park.
  _iAllowed = _iUpdates + count;
  _cvChanged.notify_all();
  return fWaitParked(lock);
}

bool GAME_HARNESS::fRunUntil(const std::function<bool()>& condition, int maxUpdates) {
  // The condition is checked maxUpdates + 1 times: with maxUpdates 2, after 0, 1 and 2 updates,
  // running two updates in all.
  for (int i = 0; i <= maxUpdates; ++i) {
    bool holds = false;
    if (!fOnGame([&] { holds = condition(); })) return false;
    if (holds) return true;
    if (i < maxUpdates && !fRunUpdates(1)) return false;
  }
  return false;
}

bool GAME_HARNESS::fOnGame(const std::function<void()>& task) {
  std::unique_lock<std::mutex> lock(_mLock);
  if (_bEnded || !_bStarted) return false;
  bool done = false;
  // The wrapper marks done under the lock and notifies; the wait below ends on that or on the game
  // ending.
  _vTasks.push_back([&] {
    task();
    std::lock_guard<std::mutex> inner(_mLock);
    done = true;
    _cvChanged.notify_all();
  });
  _cvChanged.notify_all();
  _cvChanged.wait(lock, [&] { return done || _bEnded; });
  return done;
}

bool GAME_HARNESS::fMoveMouse(int x, int y) {
  bool pushed = false;
  // True only when the task ran and the platform accepted the event.
  return fOnGame([&] { pushed = PLATFORM::fPushMouseMove(x, y); }) && pushed;
}

bool GAME_HARNESS::fClick(int x, int y, int button) {
  bool pushed = false;
  if (!fOnGame([&] {
        // Move and press go into the queue together; one update separates them from the release.
        pushed = PLATFORM::fPushMouseMove(x, y) && PLATFORM::fPushMouseButton(button, true, x, y);
      })) {
    return false;
  }
  if (!pushed || !fRunUpdates(1)) return false;
  if (!fOnGame([&] { pushed = PLATFORM::fPushMouseButton(button, false, x, y); })) return false;
  return pushed && fRunUntilInputSeen();
}

bool GAME_HARNESS::fKey(int virtualKey) {
  bool pushed = false;
  // Down, one update, then up, so the edges reach the game in separate updates.
  if (!fOnGame([&] { pushed = PLATFORM::fPushKey(virtualKey, true); }) || !pushed || !fRunUpdates(1)) return false;
  if (!fOnGame([&] { pushed = PLATFORM::fPushKey(virtualKey, false); })) return false;
  return pushed && fRunUntilInputSeen();
}

bool GAME_HARNESS::fRunUntilInputSeen() {
  // The pump runs after the game's update: what it takes in reaches the game one update later.
  if (!fRunUpdates(1)) return false;
  const bool taken =
      fRunUntil([] { return !QEL::qcINPUT || QEL::qcINPUT->fQueuedEvents() == 0; }, kUpdatesForQueuedInput);
  return taken && fRunUpdates(1);
}

bool GAME_HARNESS::fType(const std::wstring& text) {
  for (const wchar_t c : text) {
    for (const bool down : {true, false}) {
      bool pushed = false;
      // Every character takes two edges, down then up, with an update after each.
      if (!fOnGame([&] { pushed = QT::fPushTypedKey(c, down); }) || !pushed || !fRunUpdates(1)) return false;
    }
  }
  return fRunUntilInputSeen();
}

bool GAME_HARNESS::fStall(uint32_t ms) {
  // The jump happens on the game thread between updates, so the loop sees it at its next time
  // check.
  return fOnGame([&] { _clock.fAdvance(ms); });
}

bool GAME_HARNESS::fRequestClose() {
  bool pushed = false;
  return fOnGame([&] { pushed = PLATFORM::fPushCloseRequest(); }) && pushed;
}

GAME_HARNESS::QS_PICTURE GAME_HARNESS::fScreenshot(const std::string& name) {
  {
    std::lock_guard<std::mutex> lock(_mLock);
    _bShotWanted = true;
    // Reset so a picture from an earlier screenshot is never returned.
    _shot = QS_PICTURE();
  }
  // At most eight updates; the loop stops early once the render wrapper has cleared the flag.
  for (int i = 0; i < kUpdatesForAFrame; ++i) {
    {
      std::lock_guard<std::mutex> lock(_mLock);
      if (!_bShotWanted) break;
    }
    if (!fRunUpdates(1)) break;
  }
  QS_PICTURE shot;
  {
    std::lock_guard<std::mutex> lock(_mLock);
    // Cleared in case no frame came, so a later render does not capture a picture unasked.
    _bShotWanted = false;
    shot = _shot;
  }
  // No frame captured: nothing is written.
  if (shot._vRgba.empty()) return shot;
  // A failed write also yields an empty picture.
  if (!QT::fWriteScreenPng(name + ".png", shot._vRgba, shot._iWidth, shot._iHeight)) return QS_PICTURE();
  return shot;
}

bool GAME_HARNESS::fClose(int maxUpdates) {
  // If the close request cannot be delivered, the answer is whether the game had already ended.
  if (!fRequestClose()) return fHasEnded();
  // One update at a time, so the end is noticed as soon as the entry function returns.
  for (int i = 0; i < maxUpdates && !fHasEnded(); ++i) fRunUpdates(1);
  if (!fHasEnded()) return false;
  if (_tGame.joinable()) _tGame.join();
  return true;
}

bool GAME_HARNESS::fHasEnded() {
  std::lock_guard<std::mutex> lock(_mLock);
  return _bEnded;
}

long GAME_HARNESS::fExitCode() {
  std::lock_guard<std::mutex> lock(_mLock);
  return _lExitCode;
}

int GAME_HARNESS::fUpdates() {
  std::lock_guard<std::mutex> lock(_mLock);
  return _iUpdates;
}

std::vector<std::string> GAME_HARNESS::fMessages() {
  std::lock_guard<std::mutex> lock(_mLock);
  return _vMessages;
}
