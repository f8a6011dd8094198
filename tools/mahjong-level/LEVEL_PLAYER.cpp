// The simulated player: chooses a pair, takes it off the board, charges the reshuffle, and spends it
// when the board has no pair left.
#include "tools/mahjong-level/LEVEL_PLAYER.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "game/board/MAHJONG_LAYOUT.h"

namespace {

// Indexed by KIND, so the order here must stay KIND_FIRST, KIND_RANDOM, KIND_HINT; both sParseKind
// and sKindName rely on it.
const char* const kKindNames[] = {"first", "random", "hint"};

// A board counts as won once no chip on it is special, so tiles that are not special may still
// remain; an empty board also passes.
bool sLevelWon(const MAHJONG_LAYOUT& board) {
  return std::none_of(board._vChips.begin(), board._vChips.end(),
                      [](const MAHJONG_CHIP* chip) { return chip->GetIsSpecial(); });
}

// Takes the tile off the board and deletes it.
void sRemoveTile(MAHJONG_LAYOUT& board, MAHJONG_CHIP* chip) {
  // The chip is taken out of each list that can hold it before the delete below, so none of these
  // lists keeps a dangling pointer.
  auto erase = [chip](std::vector<MAHJONG_CHIP*>& list) {
    list.erase(std::remove(list.begin(), list.end(), chip), list.end());
  };
  erase(board._vChips);
  erase(board._vSpecialCandidates);
  erase(board._vDealOrder);
  // Both tips are cleared when either goes, so no hint is left pointing at a deleted chip.
  if (board._pTip1 == chip || board._pTip2 == chip) board._pTip1 = board._pTip2 = nullptr;
  delete chip;
}

}  // namespace

LEVEL_PLAYER::LEVEL_PLAYER(KIND kind, bool reshuffles, uint32_t seed, const LEVEL_SCORE::PACE& pace)
    : _iKind(kind), _bReshuffles(reshuffles), _pace(pace), _random(seed + 1u) {}

bool LEVEL_PLAYER::sParseKind(const char* name, KIND& kind) {
  for (int i = 0; i < 3; ++i) {
    // A null name fails every comparison and ends in false.
    if (name && std::strcmp(name, kKindNames[i]) == 0) {
      kind = static_cast<KIND>(i);
      return true;
    }
  }
  return false;
}

const char* LEVEL_PLAYER::sKindName(KIND kind) { return kKindNames[kind]; }

// The indices point into board._vChips; fPlay reads both chips before it removes either, because
// removal shifts the indices.
bool LEVEL_PLAYER::fChoosePair(MAHJONG_LAYOUT& board, int& first, int& second) {
  const std::vector<MAHJONG_CHIP*>& chips = board._vChips;
  if (_iKind == KIND_HINT) {
    board.FindTipChips();
    if (!board._pTip1) return false;
    first = static_cast<int>(std::find(chips.begin(), chips.end(), board._pTip1) - chips.begin());
    second = static_cast<int>(std::find(chips.begin(), chips.end(), board._pTip2) - chips.begin());
    return true;
  }
  std::vector<int> free;
  for (size_t i = 0; i < chips.size(); ++i) {
    if (chips[i]->IsFree()) free.push_back(static_cast<int>(i));
  }
  std::vector<std::pair<int, int>> pairs;
  // Pairs are scanned with i below j, so the first kind takes the lowest-indexed free tile that
  // has a partner, with that partner's lowest index: with free {2, 5, 7} where only 2 and 7 match,
  // it returns (2, 7).
  for (size_t i = 0; i < free.size(); ++i) {
    for (size_t j = i + 1; j < free.size(); ++j) {
      if (!chips[free[j]]->IsPairFor(chips[free[i]])) continue;
      if (_iKind == KIND_FIRST) {
        first = free[i];
        second = free[j];
        return true;
      }
      pairs.push_back({free[i], free[j]});
    }
  }
  if (pairs.empty()) return false;
  // Every matching pair is equally likely; with a single pair the draw can only give index 0.
  const std::pair<int, int> pick = pairs[std::uniform_int_distribution<size_t>(0, pairs.size() - 1)(_random)];
  first = pick.first;
  second = pick.second;
  return true;
}

LEVEL_PLAYER::RESULT LEVEL_PLAYER::fPlay(MAHJONG_LAYOUT& board) {
  RESULT result;
  result._iTilesAtStart = static_cast<int>(board._vChips.size());
  LEVEL_SCORE score(board, _pace);
  // The charge starts full, so the first dead board can be reshuffled at once.
  int charge = RESHUFFLE_RECOVER;
  for (;;) {
    if (board._vChips.empty() || sLevelWon(board)) {
      result._bWon = true;
      score.fWin(static_cast<int>(board._vChips.size()));
      break;
    }
    // Free flags are refreshed after each removal; fChoosePair reads them.
    board.fCheckIsFreeForAll();
    int first = -1;
    int second = -1;
    if (!fChoosePair(board, first, second)) {
      // A dead board is reshuffled only when reshuffles are on and the charge is full; otherwise
      // the game ends lost.
      if (!_bReshuffles || charge < RESHUFFLE_RECOVER) break;
      charge = 0;
      ++result._iReshuffles;
      score.fReshuffle();
      // A deal whose BuildPath result is not 1 counts as dead, but play goes on with it either
      // way.
      result._iDeadReshuffles += board.BuildPath(true) != 1;
      continue;
    }
    // Both pointers are taken before any removal, since removing a shifts the positions in _vChips
    // and second would then be stale.
    MAHJONG_CHIP* a = board._vChips[first];
    MAHJONG_CHIP* b = board._vChips[second];
    const bool bonus = a->GetIsBonus() || b->GetIsBonus();
    score.fPair(a->GetIsSpecial() && b->GetIsSpecial());
    sRemoveTile(board, a);
    sRemoveTile(board, b);
    ++result._iPairs;
    if (charge < RESHUFFLE_RECOVER) ++charge;
    // From an empty charge, ten pairs refill it one step each; a pair with a bonus tile refills it
    // at once.
    if (bonus) charge = RESHUFFLE_RECOVER;
  }
  result._iTilesLeft = static_cast<int>(board._vChips.size());
  result._iScore = score.fScore();
  result._iMaxMultiplier = score.fMaxMultiplier();
  result._fSeconds = score.fSeconds();
  return result;
}
