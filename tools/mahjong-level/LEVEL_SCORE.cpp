// The pace model of a simulated game: pair scores through the multiplier, its decay between pairs,
// the end bonus and the level's clock.
#include "tools/mahjong-level/LEVEL_SCORE.h"

#include <cmath>

#include "game/board/MAHJONG_LAYOUT.h"

// The decay period is the board's decay value divided by DECAY_UNIT; a value of zero or less turns
// decay off in fWait.
LEVEL_SCORE::LEVEL_SCORE(const MAHJONG_LAYOUT& board, const PACE& pace)
    : _pace(pace),
      _iScorePair(board._iScorePair),
      _iScorePairSpec(board._iScorePairSpec),
      _iScoreEndLevel(board._iScoreEndLevel),
      _iMultiPair(board._iMultiPair),
      _iMultiIncrAp(board._iMultiIncrAp),
      _fDecayPeriod(static_cast<float>(board._iMultiTimeDecr) / MAHJONG_LAYOUT::DECAY_UNIT) {}

void LEVEL_SCORE::fWait(float seconds) {
  _fSeconds += seconds;
  if (_fDecayPeriod <= 0.0f) return;
  _fDecayClock += seconds;
  // A long wait can cover several periods. Each one first lowers progress to the floor of the
  // current step, then lowers the multiplier: with _iMultiIncrAp 4 at multiplier 2 and progress 5,
  // one period brings progress to 4, the next brings the multiplier to 1.
  while (_fDecayClock >= _fDecayPeriod) {
    _fDecayClock -= _fDecayPeriod;
    if (_iProgress > _iMultiIncrAp * (_iMultiplier - 1)) {
      --_iProgress;
    } else if (_iMultiplier > 1) {
      --_iMultiplier;
    }
  }
}

void LEVEL_SCORE::fPair(bool bothSpecial) {
  fWait(_pace._fPair);
  _iScore += (bothSpecial ? _iScorePairSpec : _iScorePair) * _iMultiplier;
  _iProgress += _iMultiPair;
  // The decay clock restarts at each pair, so decay only counts time since the last pair.
  _fDecayClock = 0.0f;
  // With _iMultiIncrAp 4 and _iMultiPair 2, the second pair brings progress to 4 and the
  // multiplier to 2; the next step needs 8. A pair raises it by one step at most.
  if (_iProgress >= _iMultiIncrAp * _iMultiplier) {
    ++_iMultiplier;
    if (_iMultiplier > _iMaxMultiplier) _iMaxMultiplier = _iMultiplier;
  }
}

void LEVEL_SCORE::fReshuffle() { fWait(_pace._fReshuffle); }

void LEVEL_SCORE::fWin(int tilesLeft) {
  _iScore += _iScoreEndLevel * tilesLeft;
  // The clock is rounded only on a win; sTaskMet compares this rounded time with the time task.
  _fSeconds = std::round(_fSeconds);
}
