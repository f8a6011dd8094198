// The trophy check of the content: a simulated career over the surveyed games of every level, with
// the game's own rules for packs, stars and trophies (CAREER, TROPHY_AWARDS) on a new player's
// profile. The player is a completionist of steady pace: pass 1 goes through the packs in order and
// plays each level, one surveyed game after another, until it is won with three stars (or its games
// run out); later passes play every level once more, up to MAX_PASSES in all. Each game adds what
// the game adds: removed pairs, the reshuffles spent, and when won the score, the level's stars and
// the experience they bring; a locked pack stops the career. A trophy is reachable when this player
// earns it; the check records where. Holds copies of the games; main thread only. A player file that
// cannot be read leaves empty tables (every pack then opens at experience 0).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/CAREER.h"
#include "game/shell/TROPHY.h"
#include "game/shell/TROPHY_AWARDS.h"

class LEVEL_CAREER {
 public:
  static constexpr int TROPHIES = TROPHY::COUNT;
  static constexpr int MAX_PASSES = 3;

  // One surveyed game of a level, as the simulated player played it.
  struct GAME {
    bool _bWon = false;
    int _iPairs = 0;
    int _iReshuffles = 0;
    int _iScore = 0;
    int _iMaxMultiplier = 1;
    int _iStars = 0;  // 1..3 when won
  };
  // Where a trophy was first earned; pass 0 when never.
  struct FOUND {
    int _iPass = 0;
    int _iPack = 0;
    int _iLevel = 0;
    int _iGames = 0;  // games played up to then
  };

  // 1 when the file was read, -1 otherwise.
  int fReadPlayerFile(const std::string& path);
  // The surveyed games of a level, in deal order.
  void fSetGames(int pack, int level, const std::vector<GAME>& games);
  // Plays the career. False when a level has no games.
  bool fRun();

  const FOUND& fFound(int trophy) const { return _found[trophy - 1]; }
  // The pack the career could not open (2..6), 0 when every pack opened.
  int fLockedPack() const { return _iLockedPack; }
  // Games played in pass 1, and in all passes.
  int fFirstPassGames() const { return _iFirstPassGames; }
  int fGames() const { return _iGames; }
  // Pass 1's three-star levels.
  int fThreeStarLevels() const { return _iThreeStarLevels; }

 private:
  // Plays one game of the level and checks every trophy not yet earned.
  void fPlay(int pass, int pack, int level, const GAME& game);

  CAREER _career;
  PLAYER_PROFILE _profile{"", L""};
  TROPHY_AWARDS _awards{_career};
  std::map<std::pair<int, int>, std::vector<GAME>> _mGames;
  FOUND _found[TROPHIES];
  int _iLockedPack = 0;
  int _iFirstPassGames = 0;
  int _iGames = 0;
  int _iThreeStarLevels = 0;
};
