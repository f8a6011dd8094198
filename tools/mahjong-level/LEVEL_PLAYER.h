// A simulated player for the mahjong-level tool: plays a dealt board on its own, pair by pair, the
// way a player of one kind would (first free pair, a random free pair, or the hint's pair), with the
// reshuffle charged as in play: full at the start of a level, empty once spent, one step per removed
// pair up to the recovery count, full at once after a pair with a bonus tile. The reshuffle is
// spent only when no pair is left. It plays at a steady pace (LEVEL_SCORE), so each game also has a
// score, a highest multiplier and a time; the board's balance values must be read for its pack.
// Removed tiles are deleted from the board (not owned: the board is the caller's). Main thread only;
// the board's random generator must be installed.
#pragma once

#include <cstdint>
#include <random>

#include "tools/mahjong-level/LEVEL_SCORE.h"

class MAHJONG_LAYOUT;

class LEVEL_PLAYER {
 public:
  enum KIND { KIND_FIRST = 0, KIND_RANDOM = 1, KIND_HINT = 2 };

  // Pairs a full reshuffle charge needs for a new player's profile (reshuffle bonus, improvement 1).
  static constexpr int RESHUFFLE_RECOVER = 10;

  struct RESULT {
    bool _bWon = false;
    int _iPairs = 0;        // pairs removed
    int _iReshuffles = 0;   // reshuffles spent
    int _iDeadReshuffles = 0;  // of those, deals that found no way to clear the tiles left
    int _iTilesLeft = 0;    // tiles on the board at the end
    int _iTilesAtStart = 0;
    int _iScore = 0;        // with the end bonus when won
    int _iMaxMultiplier = 1;
    float _fSeconds = 0.0f;  // whole seconds when won
  };

  // seed: the player's own choices (random kind); the deal's generator is not touched by them.
  LEVEL_PLAYER(KIND kind, bool reshuffles, uint32_t seed, const LEVEL_SCORE::PACE& pace = LEVEL_SCORE::PACE());

  // Plays until the level is won (no special tile left, or no tile at all) or no pair is left.
  RESULT fPlay(MAHJONG_LAYOUT& board);

  // The kind named "first", "random" or "hint"; false for another name.
  static bool sParseKind(const char* name, KIND& kind);
  static const char* sKindName(KIND kind);

 private:
  // Finds the pair this player takes now; false when there is none.
  bool fChoosePair(MAHJONG_LAYOUT& board, int& first, int& second);

  KIND _iKind;
  bool _bReshuffles;
  LEVEL_SCORE::PACE _pace;
  std::minstd_rand _random;
};
