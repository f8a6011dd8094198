// The score, multiplier and clock of a simulated game played at a steady pace, by the rules of play:
// a pair scores its base (the special pair score when both tiles are special) times the multiplier,
// adds its progress, restarts the decay clock and raises the multiplier once the progress reaches
// the next step; while no pair is taken, one point of progress decays per decay period, and at a
// step's floor the multiplier falls instead. A won level adds the end bonus for every tile left and
// rounds the clock to whole seconds. The balance values are the board's (MAHJONG_LAYOUT::fReadBalance
// for the level's pack), copied at construction. Plain value object; any thread.
#pragma once

class MAHJONG_LAYOUT;

class LEVEL_SCORE {
 public:
  // The player's pace: seconds from one pair to the next (the first pair comes that long after the
  // start), and the seconds a reshuffle costs (its flight out and back in).
  struct PACE {
    float _fPair = 3.0f;
    float _fReshuffle = 3.0f;
  };

  LEVEL_SCORE(const MAHJONG_LAYOUT& board, const PACE& pace);

  // The pace's time passes, then a pair is taken.
  void fPair(bool bothSpecial);
  // A reshuffle's time passes.
  void fReshuffle();
  // The level is won with that many tiles still on the board.
  void fWin(int tilesLeft);

  int fScore() const { return _iScore; }
  int fMultiplier() const { return _iMultiplier; }
  int fMaxMultiplier() const { return _iMaxMultiplier; }
  float fSeconds() const { return _fSeconds; }

 private:
  void fWait(float seconds);

  PACE _pace;
  int _iScorePair;
  int _iScorePairSpec;
  int _iScoreEndLevel;
  int _iMultiPair;
  int _iMultiIncrAp;
  float _fDecayPeriod;  // seconds; 0: no decay
  int _iScore = 0;
  int _iMultiplier = 1;
  int _iMaxMultiplier = 1;
  int _iProgress = 0;
  float _fDecayClock = 0.0f;
  float _fSeconds = 0.0f;
};
