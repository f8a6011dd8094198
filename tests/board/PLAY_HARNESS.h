// Plays a board the way the game does: a fake clock paces 120 updates a second through the engine
// timer (sfDt), each update runs the board as the game manager does (play step, fly-in, fly-out,
// effects, and the drop of the remaining tiles when the level is won), then the input service ages its keys and QWndProc drains the platform queue into it.
// Clicks and keys are pushed into the real platform queue at screen positions, as a player's are.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QC_TIMER.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/platform/QC_CLOCK.h"
#include "framework/platform/QC_EVENT_PUMP.h"
#include "framework/platform/QC_PLATFORM.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "game/board/MAHJONG_LAYOUT.h"

namespace board_test {

class PLAY_HARNESS {
 public:
  static constexpr int UPDATES_PER_SECOND = 120;

  PLAY_HARNESS() {
    QEL::PLATFORM::fSetClock(&_clock);
    _timer.fSetGlobalDt(&QEL::sfDt);
    _timer.fUpdate();
    QEL::qcINPUT = &_input;
    _bVideo = QEL::PLATFORM::fInitVideo();
    QEL::QWndProc(nullptr, nullptr);  // whatever was queued before
  }
  ~PLAY_HARNESS() {
    QEL::qcINPUT = nullptr;
    QEL::PLATFORM::fSetClock(nullptr);
  }
  PLAY_HARNESS(const PLAY_HARNESS&) = delete;
  PLAY_HARNESS& operator=(const PLAY_HARNESS&) = delete;

  bool fHasQueue() const { return _bVideo; }

  // One update of 1/120 s; the board's result code.
  int fStep(MAHJONG_LAYOUT& board) {
    ++_iUpdates;
    const uint32_t now = static_cast<uint32_t>(std::lround(_iUpdates * 1000.0 / UPDATES_PER_SECOND));
    _clock.fSetNow(_ulStart + now);
    _timer.fUpdate();
    const int result = board.fUpdate();
    board.UpdateShowRobot();
    board.UpdateHideLvlRobot();
    board.UpdateEffects();
    _input.fUpdate();
    QEL::QWndProc(&_input, nullptr);
    _iLastResult = result;
    if (result != 0) _vResults.push_back(result);
    // As the game manager does: a won level drops its remaining tiles.
    if (result == MAHJONG_LAYOUT::RESULT_LEVEL_WON && _bDropOnWin) board.DropChipsOnLevelComplete();
    return result;
  }
  // Updates for that many seconds; the results seen.
  std::vector<int> fRun(MAHJONG_LAYOUT& board, float seconds) {
    const size_t first = _vResults.size();
    const int steps = static_cast<int>(std::lround(seconds * UPDATES_PER_SECOND));
    for (int i = 0; i < steps; ++i) fStep(board);
    return std::vector<int>(_vResults.begin() + static_cast<long>(first), _vResults.end());
  }
  void fMove(MAHJONG_LAYOUT& board, int x, int y) {
    EXPECT_TRUE(QEL::PLATFORM::fPushMouseMove(x, y));
    fStep(board);
  }
  // Press over (x, y), release a step later; the board acts on the release. The results seen.
  std::vector<int> fClick(MAHJONG_LAYOUT& board, int x, int y) {
    const size_t first = _vResults.size();
    EXPECT_TRUE(QEL::PLATFORM::fPushMouseMove(x, y));
    EXPECT_TRUE(QEL::PLATFORM::fPushMouseButton(QEL::PLATFORM::VK_LBUTTON, true, x, y));
    fStep(board);
    EXPECT_TRUE(QEL::PLATFORM::fPushMouseButton(QEL::PLATFORM::VK_LBUTTON, false, x, y));
    fStepUntilSeen(board);
    return std::vector<int>(_vResults.begin() + static_cast<long>(first), _vResults.end());
  }
  // Steps until the input has handed every pushed event to the board (a press and its release, or a
  // move and a press, reach it in steps of their own), and one more so the board has seen the last.
  void fStepUntilSeen(MAHJONG_LAYOUT& board) {
    do {
      fStep(board);
    } while (_input.fQueuedEvents() > 0);
    fStep(board);
  }
  // The tile's body centre, where a player clicks it.
  static QEL::QS_POINT fScreenPos(const MAHJONG_CHIP* tile) {
    const QEL::QS_VECTOR2 body = tile->fGetBodyPos();
    return QEL::QS_POINT(static_cast<int>(std::lround(body.x)), static_cast<int>(std::lround(body.y)));
  }
  std::vector<int> fClickTile(MAHJONG_LAYOUT& board, const MAHJONG_CHIP* tile) {
    const QEL::QS_POINT at = fScreenPos(tile);
    return fClick(board, at.x, at.y);
  }
  std::vector<int> fPressKey(MAHJONG_LAYOUT& board, int key) {
    const size_t first = _vResults.size();
    EXPECT_TRUE(QEL::PLATFORM::fPushKey(key, true));
    fStep(board);
    EXPECT_TRUE(QEL::PLATFORM::fPushKey(key, false));
    fStepUntilSeen(board);
    return std::vector<int>(_vResults.begin() + static_cast<long>(first), _vResults.end());
  }

  QEL::PLATFORM::QC_FAKE_CLOCK _clock{1000};
  const uint32_t _ulStart = 1000;
  QEL::QC_TIMER _timer;
  QEL::QC_INPUT _input;
  long long _iUpdates = 0;
  bool _bVideo = false;
  bool _bDropOnWin = true;
  std::vector<int> _vResults;  // every non-zero result, in order
  int _iLastResult = 0;        // the result of the latest update
};

}  // namespace board_test
