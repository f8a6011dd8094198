/*
 * Decides which trophies a game event earns and keeps the queue of earned trophies that wait for
 * the player to acknowledge them. Each code maps to a list of candidate trophies.
 * CheckTrophiesReal returns the first candidate that is neither held nor queued and whose
 * condition holds on the profile and the play state; CheckTrophies appends that trophy to
 * _vWaiting. fAcknowledge takes the front of the queue into the profile and saves it. The shelf
 * side reads the same profile: sSlotTrophy picks the best trophy held in each of the 12 series,
 * and GetTrophyPercent reports progress on the same thresholds that fConditionHolds tests.
 */
#include "game/shell/TROPHY_AWARDS.h"

#include <algorithm>

#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/CAREER.h"

namespace {

constexpr int kScoreTrophy[3] = {100000, 500000, 1000000};       // 1, 2, 3
constexpr int kTilesTrophy[3] = {1000, 5000, 10000};              // 15, 16, 17
constexpr int kBonusTrophy[3] = {50, 100, 250};                   // 18, 19, 20
constexpr int kMultiplierTrophy[3] = {5, 10, 15};                 // 21, 22, 23
// The third three-star tier asks for every level of every pack.
constexpr int kThreeStarTrophy[3] = {30, 60, CAREER::PACKS * CAREER::LEVELS};  // 24, 25, 26
constexpr int kFirstPackTrophy = 9;                               // 9..14: level 20 of pack 1..6

// Candidates per code, in the order they are tried.
const std::vector<int>& sCandidates(int code) {
  // Within each series the lower tiers come first. One check queues at most one trophy, so a jump
  // past several thresholds queues the lowest unheld tier first, and the following checks find the
  // next tier because the queued one is skipped.
  static const std::vector<int> xp = {4, 5, 6, 7, 8};
  static const std::vector<int> pair = {1, 2, 3, 15, 16, 17, 21, 22, 23};
  static const std::vector<int> shuffle = {18, 19, 20};
  static const std::vector<int> won = {9, 10, 11, 12, 13, 14, 24, 25, 26};
  static const std::vector<int> none;
  switch (code) {
    case TROPHY_AWARDS::CODE_XP: return xp;
    case TROPHY_AWARDS::CODE_PAIR: return pair;
    case TROPHY_AWARDS::CODE_SHUFFLE: return shuffle;
    case TROPHY_AWARDS::CODE_LEVEL_WON: return won;
    default: return none;
  }
}

// Slot series, best member first; the last one is shown concealed while none is earned.
const std::vector<int>& sSeries(int slot) {
  // Best member first, so sSlotTrophy returns the highest tier held. The last member, the lowest
  // tier, is the one shown concealed.
  static const std::vector<std::vector<int>> series = {
      {3, 2, 1}, {8, 7, 6, 5, 4}, {9}, {10}, {11}, {12},
      {13}, {14}, {17, 16, 15}, {20, 19, 18}, {23, 22, 21}, {26, 25, 24}};
  static const std::vector<int> none;
  return slot >= 1 && slot <= TROPHY_AWARDS::SLOTS ? series[slot - 1] : none;
}

// A goal of 0 or below counts as already reached.
float sShare(float value, float goal) { return goal > 0.0f ? value / goal : 1.0f; }

}  // namespace

bool TROPHY_AWARDS::HaveTrophy(const PLAYER_PROFILE& profile, int n) {
  return std::find(profile._vTrophies.begin(), profile._vTrophies.end(), n) != profile._vTrophies.end();
}

int TROPHY_AWARDS::sThreeStarLevels(const PLAYER_PROFILE& profile) {
  int count = 0;
  for (int pack = 1; pack <= CAREER::PACKS; ++pack) {
    for (int level = 1; level <= CAREER::LEVELS; ++level) {
      if (profile.fGetLevelResult(pack, level) == 3) ++count;
    }
  }
  return count;
}

bool TROPHY_AWARDS::fConditionHolds(int n, const PLAYER_PROFILE& profile, const PLAY_STATE& play) const {
  if (n >= 1 && n <= 3) return profile._iTotalScore >= kScoreTrophy[n - 1];
  // Trophies 4..8 use the experience thresholds of packs 2..6: trophy 4 needs pack 2's _iXPNeeded.
  if (n >= 4 && n <= 8) return profile._fXP >= static_cast<float>(_career.fPack(n - 2)._iXPNeeded);
  // Trophy 9 needs level LEVELS of pack 1 to be the level just played, and so on up to trophy 14
  // for pack 6.
  if (n >= 9 && n <= 14) return play._iPack == n - kFirstPackTrophy + 1 && play._iLevel == CAREER::LEVELS;
  if (n >= 15 && n <= 17) return profile._iTilesRemoved >= kTilesTrophy[n - 15];
  if (n >= 18 && n <= 20) return profile._iBonusUsed >= kBonusTrophy[n - 18];
  // The multiplier must equal the threshold at the moment of the check, so a multiplier that
  // passes it between two checks does not earn the trophy.
  if (n >= 21 && n <= 23) return play._iMultiplier == kMultiplierTrophy[n - 21];
  if (n >= 24 && n <= 26) {
    // These trophies are tested only when the level just played holds 3 stars, even if enough
    // other levels already hold 3 stars.
    if (profile.fGetLevelResult(play._iPack, play._iLevel) != 3) return false;
    return sThreeStarLevels(profile) >= kThreeStarTrophy[n - 24];
  }
  return false;
}

bool TROPHY_AWARDS::fWaitingFor(int n) const {
  return std::find(_vWaiting.begin(), _vWaiting.end(), n) != _vWaiting.end();
}

int TROPHY_AWARDS::CheckTrophiesReal(int code, const PLAYER_PROFILE& profile, const PLAY_STATE& play) const {
  for (int n : sCandidates(code)) {
    if (HaveTrophy(profile, n) || fWaitingFor(n)) continue;
    if (fConditionHolds(n, profile, play)) return n;
  }
  return 0;
}

bool TROPHY_AWARDS::CheckTrophies(int code, const PLAYER_PROFILE& profile, const PLAY_STATE& play) {
  const int n = CheckTrophiesReal(code, profile, play);
  if (n == 0) return false;
  _vWaiting.push_back(n);
  return true;
}

int TROPHY_AWARDS::fAcknowledge(PLAYER_PROFILE& profile) {
  if (_vWaiting.empty()) return 0;
  const int n = _vWaiting.front();
  _vWaiting.erase(_vWaiting.begin());
  // An id that is already held is not added a second time, but the profile is saved and the id is
  // returned in either case.
  if (!HaveTrophy(profile, n)) profile._vTrophies.push_back(n);
  _career.fSaveProfile(profile);
  return n;
}

float TROPHY_AWARDS::GetTrophyPercent(int n, const PLAYER_PROFILE& profile) const {
  float share = 0.0f;
  if (n >= 1 && n <= 3) {
    share = sShare(static_cast<float>(profile._iTotalScore), static_cast<float>(kScoreTrophy[n - 1]));
  } else if (n >= 4 && n <= 8) {
    share = sShare(profile._fXP, static_cast<float>(_career.fPack(n - 2)._iXPNeeded));
  } else if (n >= 9 && n <= 14) {
    int won = 0;
    for (int level = 1; level <= CAREER::LEVELS; ++level) {
      // Counts the levels of the trophy's pack whose result is 0 or more.
      if (profile.fGetLevelResult(n - kFirstPackTrophy + 1, level) >= 0) ++won;
    }
    share = static_cast<float>(won) / static_cast<float>(CAREER::LEVELS);
  } else if (n >= 15 && n <= 17) {
    share = sShare(static_cast<float>(profile._iTilesRemoved), static_cast<float>(kTilesTrophy[n - 15]));
  } else if (n >= 18 && n <= 20) {
    share = sShare(static_cast<float>(profile._iBonusUsed), static_cast<float>(kBonusTrophy[n - 18]));
  } else if (n >= 21 && n <= 23) {
    // The multiplier trophies depend on a momentary state, so they show either 0 or 100 percent.
    share = HaveTrophy(profile, n) ? 1.0f : 0.0f;
  } else if (n >= 24 && n <= 26) {
    share = sShare(static_cast<float>(sThreeStarLevels(profile)), static_cast<float>(kThreeStarTrophy[n - 24]));
  }
  return std::clamp(share, 0.0f, 1.0f) * 100.0f;
}

int TROPHY_AWARDS::sSlotTrophy(int slot, const PLAYER_PROFILE& profile) {
  const std::vector<int>& series = sSeries(slot);
  if (series.empty()) return 0;
  for (int n : series) {
    if (HaveTrophy(profile, n)) return n;
  }
  // With none held, slot 2 answers -4, and the trophy built from it shows trophy 4 concealed; with
  // 5 and 6 held it answers 6.
  return -series.back();
}
