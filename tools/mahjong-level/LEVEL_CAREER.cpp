// The simulated career of the trophy check: pass 1 for three stars everywhere, then passes of one
// game a level, every game booked as the game books it and every trophy condition asked after it.
#include "tools/mahjong-level/LEVEL_CAREER.h"

#include <algorithm>

namespace {

bool sMultiplierTrophy(int n) { return n >= 21 && n <= 23; }
// Trophies the game checks only when a level is won (its code 100504 and the count-up's 47).
bool sWinTrophy(int n) { return (n >= 4 && n <= 14) || n >= 24; }

}  // namespace

int LEVEL_CAREER::fReadPlayerFile(const std::string& path) { return _career.fReadTablesFile(path); }

void LEVEL_CAREER::fSetGames(int pack, int level, const std::vector<GAME>& games) {
  _mGames[{pack, level}] = games;
}

void LEVEL_CAREER::fPlay(int pass, int pack, int level, const GAME& game) {
  ++_iGames;
  _profile._iTilesRemoved += game._iPairs;
  _profile._iBonusUsed += game._iReshuffles;
  if (game._bWon) {
    _profile._iTotalScore += game._iScore;
    _profile._iMoney += game._iScore;
    const int stored = std::max(_profile.fGetLevelResult(pack, level), 0);
    if (game._iStars > stored) {
      _profile.fSetLevelResult(pack, level, game._iStars);
      _profile._fXP += static_cast<float>(game._iStars - stored);
    }
  }
  for (int n = 1; n <= TROPHIES; ++n) {
    FOUND& found = _found[n - 1];
    if (found._iPass != 0 || (sWinTrophy(n) && !game._bWon)) continue;
    bool earned = false;
    // The multiplier climbs one step per pair: every value up to the highest was shown after a pair.
    const int lowest = sMultiplierTrophy(n) ? 1 : game._iMaxMultiplier;
    for (int multiplier = lowest; multiplier <= game._iMaxMultiplier && !earned; ++multiplier) {
      earned = _awards.fConditionHolds(n, _profile, TROPHY_AWARDS::PLAY_STATE{multiplier, pack, level});
    }
    if (earned) found = FOUND{pass, pack, level, _iGames};
  }
  // Packs open as the count-up after a won level opens them, one at a time.
  while (const int opened = _career.fPackToUnlock(_profile)) _profile._iPackOwned[opened - 1] = 1;
}

bool LEVEL_CAREER::fRun() {
  for (int pack = 1; pack <= CAREER::PACKS; ++pack) {
    for (int level = 1; level <= CAREER::LEVELS; ++level) {
      if (_mGames[{pack, level}].empty()) return false;
    }
  }
  _profile.InitNewPlayer(L"Career");
  std::map<std::pair<int, int>, size_t> next;  // the next game of each level
  for (int pass = 1; pass <= MAX_PASSES && _iLockedPack == 0; ++pass) {
    for (int pack = 1; pack <= CAREER::PACKS && _iLockedPack == 0; ++pack) {
      if (!CAREER::sPackOpen(_profile, pack)) {
        _iLockedPack = pack;
        break;
      }
      for (int level = 1; level <= CAREER::LEVELS; ++level) {
        const std::vector<GAME>& games = _mGames[{pack, level}];
        size_t& index = next[{pack, level}];
        // Pass 1 plays until three stars (or as many games as were surveyed), later passes once.
        const size_t tries = pass == 1 ? games.size() : 1;
        for (size_t t = 0; t < tries; ++t) {
          const GAME& game = games[index++ % games.size()];
          fPlay(pass, pack, level, game);
          if (pass == 1 && game._bWon && game._iStars == 3) break;
        }
      }
    }
    if (pass == 1) {
      _iFirstPassGames = _iGames;
      _iThreeStarLevels = TROPHY_AWARDS::sThreeStarLevels(_profile);
    }
  }
  return true;
}
