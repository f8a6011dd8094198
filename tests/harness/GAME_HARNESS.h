// Runs the real game (the entry function registered by the game's entry file, the game service
// and whatever the game creates) headless on a thread of its own, with a fake clock, so a test can
// let it run N updates, feed input through the platform event queue (what a player's mouse and
// keys produce), read state between two updates, and take screenshots of drawn frames into the
// screens folder. The game thread only runs while the test asks it to: between updates it waits at
// the loop's sleep, which is where tasks of the test run. One harness per process (the game service
// is a singleton and is started once). Test thread only; a game that has ended answers false.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/platform/QC_CLOCK.h"

class GAME_HARNESS {
 public:
  // Where screenshots go, and what one holds (RGBA rows from the top, opaque).
  struct QS_PICTURE {
    int _iWidth = 0;
    int _iHeight = 0;
    std::vector<unsigned char> _vRgba;
    // RGBA of one pixel; 0 outside.
    unsigned int fPixel(int x, int y) const;
    // True when every pixel has the colour of the first.
    bool fIsFlat() const;
  };

  GAME_HARNESS();
  // Closes a game still running and waits for it.
  ~GAME_HARNESS();
  GAME_HARNESS(const GAME_HARNESS&) = delete;
  GAME_HARNESS& operator=(const GAME_HARNESS&) = delete;

  // Starts the game from its game folder; returns once its loop is about to run the first update,
  // false when the game ended before (for example without content).
  bool fStart(const std::string& gameFolder);
  // Lets the game run `count` updates (and the renders due between them); false once it has ended.
  bool fRunUpdates(int count);
  // Runs updates until `condition` (checked on the game thread between updates) holds; false when
  // it does not within maxUpdates or the game ends.
  bool fRunUntil(const std::function<bool()>& condition, int maxUpdates);
  // Runs `task` on the game thread between two updates; false once the game has ended.
  bool fOnGame(const std::function<void()>& task);

  // Input, given to the platform event queue; the game sees it at the end of the next update.
  bool fMoveMouse(int x, int y);
  // Moves there, presses, one update, releases, and runs until the game has seen the release.
  bool fClick(int x, int y, int button = 1);
  // Presses and releases a virtual key, one update each, and runs until the game has seen both.
  bool fKey(int virtualKey);
  // Types the text as a keyboard does (key down, its text event, key up), one update per edge, and
  // runs until the game has seen every key and character.
  bool fType(const std::wstring& text);
  // Runs until the input service has handed every event pushed so far to the game (the engine
  // spreads a press and its release, or two characters, over separate updates), and one more update
  // so the game has seen the last. False when the game ends or the queue never empties.
  bool fRunUntilInputSeen();
  // The window's close button.
  bool fRequestClose();
  // A slow pass: the game's clock jumps this far at once, so the loop finds itself behind and runs
  // the updates it owes back to back (without the harness's pauses) until it has caught up.
  bool fStall(uint32_t ms);

  // The next drawn frame, also written as <screens>/<name>.png; empty when none could be read.
  QS_PICTURE fScreenshot(const std::string& name);
  // With drawing off the game's frames are skipped except the ones a screenshot waits for: long
  // plays then cost the updates only. On by default.
  void fSetDrawing(bool on);

  // Asks the window to close and waits (at most maxUpdates) for the entry function to return.
  // True when it did; then fExitCode holds its result.
  bool fClose(int maxUpdates);
  bool fHasEnded();
  long fExitCode();
  int fUpdates();
  // Message boxes the game showed, as "title: text".
  std::vector<std::string> fMessages();

  static std::string fScreensFolder();
  // False once a game has been started in this process (the service cannot start twice): each
  // test that runs the game needs a process of its own, as CTest gives it.
  static bool fCanStart();

 private:
  class HARNESS_CLOCK : public QEL::PLATFORM::QC_FAKE_CLOCK {
   public:
    explicit HARNESS_CLOCK(GAME_HARNESS* harness) : _pHarness(harness) {}
    void fSleepMicros(uint64_t us) override;

   private:
    GAME_HARNESS* _pHarness;  // not owned
  };

  // Game thread: a safe point between two updates.
  void fBetweenUpdates();
  void fRunGame();
  bool fWaitParked(std::unique_lock<std::mutex>& lock);
  static unsigned long sOnUpdate(unsigned long param);
  static unsigned long sOnRender(unsigned long param);

  HARNESS_CLOCK _clock{this};
  std::thread _tGame;
  std::mutex _mLock;
  std::condition_variable _cvChanged;
  std::deque<std::function<void()>> _vTasks;
  std::vector<std::string> _vMessages;
  int _iUpdates = 0;       // updates the game has run
  int _iAllowed = 0;       // updates it may run before it waits
  bool _bParked = false;   // the game thread waits between updates
  bool _bHooked = false;   // the update and render slots are wrapped
  bool _bEnded = false;
  bool _bStarted = false;
  long _lExitCode = 0;
  bool _bShotWanted = false;
  bool _bDrawing = true;
  QS_PICTURE _shot;
};
