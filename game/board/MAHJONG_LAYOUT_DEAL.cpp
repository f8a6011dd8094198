// The deal: gives the tiles their faces by playing the board forward. Pairs of tiles that are free at
// that moment get a matching pair of faces and leave a working list, so the order in which pairs are
// taken is a solution of the board (unless a fallback in _iDealFallbacks says otherwise). Special
// tiles are dealt first, each with the pairs that uncover it. Every random draw goes through
// qcRANDOM, so the same generator state gives the same board.
#include <algorithm>
#include <cmath>

#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "game/board/MAHJONG_LAYOUT.h"

namespace {

constexpr int kFaces = MAHJONG_CHIP::layout_chipset;
// A face already handed out this many times in pairs is not drawn again until the counters clear.
constexpr int kPairsPerFace = 2;

// Pairs of each face handed out, over every deal of the run; cleared only when no permitted face is
// left below kPairsPerFace.
int tilescounter[kFaces] = {};
int tilescounterClears = 0;

void sErase(std::vector<MAHJONG_CHIP*>& list, const MAHJONG_CHIP* chip) {
  const auto it = std::find(list.begin(), list.end(), chip);
  if (it != list.end()) list.erase(it);
}

bool sContains(const std::vector<MAHJONG_CHIP*>& list, const MAHJONG_CHIP* chip) {
  return std::find(list.begin(), list.end(), chip) != list.end();
}

// A different face of the same four-tile group than `other`.
int sOtherSingleFace(int first, int other) {
  int face = other;
  while (face == other) face = QEL::qcRANDOM->fRandomI(first, first + MAHJONG_CHIP::SUIT_SINGLES);
  return face;
}

// The pairing class of a face: its own face, or the first face of its four-tile group; -1 for none.
int sFaceClass(int face) {
  if (MAHJONG_CHIP::sIsSeason(face)) return MAHJONG_CHIP::FIRST_SEASON;
  if (MAHJONG_CHIP::sIsFlower(face)) return MAHJONG_CHIP::FIRST_FLOWER;
  return face >= 0 && face < kFaces ? face : -1;
}

// Faces of the class (one, or the four of a group).
int sClassSize(int faceClass) { return faceClass >= MAHJONG_CHIP::FIRST_SEASON ? MAHJONG_CHIP::SUIT_SINGLES : 1; }

// Tiles of the list that are free among them and have a free partner.
int sPlayableTiles(const std::vector<MAHJONG_CHIP*>& tiles) {
  std::vector<const MAHJONG_CHIP*> free;
  for (const MAHJONG_CHIP* chip : tiles) {
    if (MAHJONG_LAYOUT::sIsFreeAmong(chip, tiles)) free.push_back(chip);
  }
  int playable = 0;
  for (const MAHJONG_CHIP* chip : free) {
    playable += std::any_of(free.begin(), free.end(),
                            [chip](const MAHJONG_CHIP* other) { return other != chip && other->IsPairFor(chip); });
  }
  return playable;
}

// The free tile of `work` nearest to p (pixels and layers), skipping `skip`; the first among equals.
MAHJONG_CHIP* sNearestFree(const std::vector<MAHJONG_CHIP*>& work, const MAHJONG_CHIP* p, const MAHJONG_CHIP* skip) {
  MAHJONG_CHIP* nearest = nullptr;
  double best = 0.0;
  for (MAHJONG_CHIP* chip : work) {
    if (chip == skip || !chip->IsFree()) continue;
    const double dx = static_cast<double>(chip->_vPos.x) - p->_vPos.x;
    const double dy = static_cast<double>(chip->_vPos.y) - p->_vPos.y;
    const double dl = static_cast<double>(chip->_iLevel) - p->_iLevel;
    const double distance = std::sqrt(dx * dx + dy * dy + dl * dl);
    if (!nearest || distance < best) {
      nearest = chip;
      best = distance;
    }
  }
  return nearest;
}

}  // namespace

int* MAHJONG_LAYOUT::sTilesCounter() { return tilescounter; }

int MAHJONG_LAYOUT::sTilesCounterClears() { return tilescounterClears; }

int MAHJONG_LAYOUT::BuildPath(bool reshuffle) { return build_layout_old(reshuffle); }

bool MAHJONG_LAYOUT::fScatterSpecials() {
  std::vector<MAHJONG_CHIP*> candidates;
  for (MAHJONG_CHIP* chip : _vChips) {
    if (chip->GetIsSpecial()) candidates.push_back(chip);
  }
  _vSpecialCandidates = candidates;
  if (candidates.empty()) return true;
  const int wanted = _iSpecsLeft != 0 ? _iSpecsLeft : static_cast<int>(candidates.size());
  if (static_cast<int>(candidates.size()) < wanted) return false;
  // The drawn candidates stay special; every entry of the list can be drawn.
  for (int i = 0; i < wanted; ++i) {
    const int count = static_cast<int>(candidates.size());
    candidates.erase(candidates.begin() + QEL::qcRANDOM->fRandomI(0, count));
  }
  for (MAHJONG_CHIP* chip : candidates) chip->SetSpecial(false);
  return true;
}

bool MAHJONG_LAYOUT::build_path_checktilesdistance(const MAHJONG_CHIP* a, const MAHJONG_CHIP* b) const {
  return QEL::QS_VECTOR2::fDistance(a->_vPos, b->_vPos) > static_cast<float>(build_path_tiles_distance);
}

bool MAHJONG_LAYOUT::fAllGroupsEnabled() const {
  return _bDigits && _bDots && _bBamboo && _bDragons && _bWinds && _bFlowers && _bSeasons;
}

bool MAHJONG_LAYOUT::fIsFaceDisabled(int type) const {
  if (type < MAHJONG_CHIP::FIRST_DOTS) return !_bDigits;
  if (type < MAHJONG_CHIP::FIRST_BAMBOO) return !_bDots;
  if (type < MAHJONG_CHIP::FIRST_DRAGONS) return !_bBamboo;
  if (type < MAHJONG_CHIP::FIRST_WINDS) return !_bDragons;
  if (type < MAHJONG_CHIP::FIRST_SEASON) return !_bWinds;
  if (type < MAHJONG_CHIP::FIRST_FLOWER) return !_bFlowers;
  return !_bSeasons;
}

int MAHJONG_LAYOUT::fDrawFace() {
  const bool all = fAllGroupsEnabled();
  for (;;) {
    // Draws reach faces 0 to 40; face 41 comes only from the scan below.
    int face = QEL::qcRANDOM->fRandomI(0, kFaces - 1);
    if (!all && fIsFaceDisabled(face)) continue;
    if (tilescounter[face] >= kPairsPerFace) {
      face = -1;
      for (int i = 0; i < kFaces; ++i) {
        if (tilescounter[i] < kPairsPerFace && (all || !fIsFaceDisabled(i))) {
          face = i;
          break;
        }
      }
      if (face < 0) {
        std::fill(tilescounter, tilescounter + kFaces, 0);
        ++tilescounterClears;
        continue;
      }
    }
    ++tilescounter[face];
    return face;
  }
}

int MAHJONG_LAYOUT::AssignTwoTiles(MAHJONG_CHIP* a, MAHJONG_CHIP* b) {
  if (!a || !b || !QEL::qcRANDOM) return -1;
  if (!_vFacePool.empty()) return fAssignFromPool(a, b);
  if (!_bDigits && !_bDots && !_bBamboo && !_bDragons && !_bWinds && !_bSeasons && !_bFlowers) _bBamboo = true;

  int face = MAHJONG_CHIP::NO_TYPE;
  if (a->GetIsFixed() && b->GetIsFixed()) {
    if (!a->IsPairFor(b)) return -1;
    face = a->GetType();
  } else if (a->GetIsFixed()) {
    face = a->GetType();
  } else if (b->GetIsFixed()) {
    face = b->GetType();
  } else {
    face = fDrawFace();
  }

  // The two tiles of a four-tile group always show different faces.
  int faceA = face;
  const int faceB = face;
  if (MAHJONG_CHIP::sIsSeason(face)) {
    faceA = sOtherSingleFace(MAHJONG_CHIP::FIRST_SEASON, faceB);
  } else if (MAHJONG_CHIP::sIsFlower(face)) {
    faceA = sOtherSingleFace(MAHJONG_CHIP::FIRST_FLOWER, faceB);
  }
  a->SetSprite(_pFaceSprite);
  b->SetSprite(_pFaceSprite);
  a->SetType(faceA);
  b->SetType(faceB);
  return 0;
}

bool MAHJONG_LAYOUT::fFillFacePool(const std::vector<MAHJONG_CHIP*>& tiles) {
  _vFacePool.assign(kFaces, 0);
  _vFixedLeft.assign(kFaces, 0);
  for (const MAHJONG_CHIP* chip : tiles) {
    const int face = chip->GetType();
    if (sFaceClass(face) < 0) return false;
    if (chip->GetIsFixed()) {
      ++_vFixedLeft[static_cast<size_t>(sFaceClass(face))];
    } else {
      ++_vFacePool[static_cast<size_t>(face)];
    }
  }
  for (int faceClass = 0; faceClass < kFaces; faceClass += sClassSize(faceClass)) {
    if ((fPoolCount(faceClass) + _vFixedLeft[static_cast<size_t>(faceClass)]) % 2 != 0) return false;
  }
  return true;
}

int MAHJONG_LAYOUT::fPoolCount(int faceClass) const {
  int count = 0;
  for (int face = faceClass; face < faceClass + sClassSize(faceClass); ++face) count += _vFacePool[static_cast<size_t>(face)];
  return count;
}

int MAHJONG_LAYOUT::fTakeFromPool(int faceClass, int other) {
  // The most plentiful face of the class, among those unlike `other` when there are any, so the
  // pairs of a group show two faces wherever the tiles left allow it.
  int best = -1;
  for (int face = faceClass; face < faceClass + sClassSize(faceClass); ++face) {
    const int count = _vFacePool[static_cast<size_t>(face)];
    if (count == 0) continue;
    if (best < 0) {
      best = face;
    } else if ((best == other) != (face == other)) {
      if (best == other) best = face;
    } else if (count > _vFacePool[static_cast<size_t>(best)]) {
      best = face;
    }
  }
  if (best >= 0) --_vFacePool[static_cast<size_t>(best)];
  return best;
}

int MAHJONG_LAYOUT::fAssignFromPool(MAHJONG_CHIP* a, MAHJONG_CHIP* b) {
  int faceA = a->GetType();
  int faceB = b->GetType();
  if (a->GetIsFixed() && b->GetIsFixed()) {
    if (!a->IsPairFor(b)) return -1;
  } else if (a->GetIsFixed() || b->GetIsFixed()) {
    const MAHJONG_CHIP* fixed = a->GetIsFixed() ? a : b;
    const int face = fTakeFromPool(sFaceClass(fixed->GetType()), fixed->GetType());
    if (face < 0) return -1;
    (a->GetIsFixed() ? faceB : faceA) = face;
  } else {
    // A pair of one class, drawn by how many pairs of each class are left. The partners of fixed
    // tiles still to come are kept back for them while other classes have pairs to give, and a
    // class already dealt to a tile that lies on a or b or beside it is passed over while another
    // one can be had: two tiles of one class where one holds the other back are a trap for a
    // player who pairs the other two tiles of that class first.
    std::vector<bool> trap(kFaces, false);
    for (const MAHJONG_CHIP* dealt : _vDealOrder) {
      if (sBlockOf(dealt, a) != BLOCK_NONE || sBlockOf(dealt, b) != BLOCK_NONE) {
        trap[static_cast<size_t>(sFaceClass(dealt->GetType()))] = true;
      }
    }
    std::vector<int> pairs(kFaces, 0);
    int total = 0;
    for (int pass = 0; pass < 4 && total == 0; ++pass) {
      const int keepBack = pass < 2 ? 1 : 0;
      const bool avoidTraps = pass % 2 == 0;
      for (int faceClass = 0; faceClass < kFaces; faceClass += sClassSize(faceClass)) {
        const int spare = fPoolCount(faceClass) - keepBack * _vFixedLeft[static_cast<size_t>(faceClass)];
        const bool skip = avoidTraps && trap[static_cast<size_t>(faceClass)];
        pairs[static_cast<size_t>(faceClass)] = skip ? 0 : std::max(spare, 0) / 2;
        total += pairs[static_cast<size_t>(faceClass)];
      }
    }
    if (total == 0) return -1;
    int pick = QEL::qcRANDOM->fRandomI(0, total);
    int faceClass = 0;
    while (pick >= pairs[static_cast<size_t>(faceClass)]) {
      pick -= pairs[static_cast<size_t>(faceClass)];
      faceClass += sClassSize(faceClass);
    }
    faceB = fTakeFromPool(faceClass, -1);
    faceA = fTakeFromPool(faceClass, faceB);
  }
  for (const MAHJONG_CHIP* chip : {a, b}) {
    if (chip->GetIsFixed()) --_vFixedLeft[static_cast<size_t>(sFaceClass(chip->GetType()))];
  }
  a->SetSprite(_pFaceSprite);
  b->SetSprite(_pFaceSprite);
  a->SetType(faceA);
  b->SetType(faceB);
  return 0;
}

void MAHJONG_LAYOUT::fTakePair(std::vector<MAHJONG_CHIP*>& work, std::vector<MAHJONG_CHIP*>& result,
                               MAHJONG_CHIP* first, MAHJONG_CHIP* second) {
  result.push_back(first);
  result.push_back(second);
  _vDealOrder.push_back(first);
  _vDealOrder.push_back(second);
  sErase(work, second);
  sErase(work, first);
  UpdatebFreeStatus(&work);
}

MAHJONG_CHIP* MAHJONG_LAYOUT::fAssignPartner(std::vector<MAHJONG_CHIP*>& work, MAHJONG_CHIP* p) {
  for (MAHJONG_CHIP* chip : work) {
    if (chip != p && chip->IsFree() && build_path_checktilesdistance(p, chip) && AssignTwoTiles(chip, p) == 0) {
      return chip;
    }
  }
  return nullptr;
}

int MAHJONG_LAYOUT::fDealLeaders(std::vector<MAHJONG_CHIP*>& work, std::vector<MAHJONG_CHIP*>& result,
                                 bool (MAHJONG_CHIP::*leads)() const) {
  int pairs = 0;
  std::vector<MAHJONG_CHIP*> unpaired;  // leading tiles left to the general phase
  auto pick = [&work, &unpaired, leads](bool freeOnly) -> MAHJONG_CHIP* {
    for (MAHJONG_CHIP* chip : work) {
      if ((chip->*leads)() && !chip->GetIsKilled() && (!freeOnly || chip->IsFree()) && !sContains(unpaired, chip)) {
        return chip;
      }
    }
    return nullptr;
  };

  for (int round = 0; round < DEAL_SPECIAL_ROUNDS; ++round) {
    MAHJONG_CHIP* p = pick(true);
    if (!p) p = pick(false);
    if (!p) break;

    // Uncover p: pair the free tile nearest to it (not the one tried last) with any free tile.
    const MAHJONG_CHIP* lastTried = nullptr;
    for (int step = 0; !p->IsFree() && step < DEAL_UNCOVER_STEPS; ++step) {
      MAHJONG_CHIP* q = sNearestFree(work, p, lastTried);
      if (!q) {
        _iDealFallbacks |= DEAL_SPECIAL_STUCK;
        return -1;
      }
      lastTried = q;
      for (MAHJONG_CHIP* r : work) {
        if (r != q && r->IsFree() && AssignTwoTiles(r, q) == 0) {
          fTakePair(work, result, r, q);
          ++pairs;
          break;
        }
      }
    }

    // Pair p with a tile far enough away, or with any tile. A pass that finds nobody draws nothing,
    // so a second pass at distance 0 is the last one that can change the outcome.
    const int distance = build_path_tiles_distance;
    MAHJONG_CHIP* partner = fAssignPartner(work, p);
    if (!partner && build_path_tiles_distance != 0) {
      build_path_tiles_distance = 0;
      _iDealFallbacks |= DEAL_DISTANCE_LOWERED;
      partner = fAssignPartner(work, p);
    }
    build_path_tiles_distance = distance;
    if (!partner) {
      unpaired.push_back(p);
      _iDealFallbacks |= DEAL_SPECIAL_UNPAIRED;
      continue;
    }
    if (!p->IsFree()) _iDealFallbacks |= DEAL_SPECIAL_COVERED;
    fTakePair(work, result, partner, p);
    ++pairs;
  }
  return pairs;
}

void MAHJONG_LAYOUT::fDealGeneral(std::vector<MAHJONG_CHIP*>& work, std::vector<MAHJONG_CHIP*>& result) {
  UpdatebFreeStatus(&work);
  const int distance = build_path_tiles_distance;
  const size_t limit = DEAL_SWEEPS_PER_TILE * work.size();
  size_t sweeps = 0;
  while (!work.empty()) {
    if (++sweeps > limit) {
      if (build_path_tiles_distance == 0) {
        _iDealFallbacks |= DEAL_SWEEP_LIMIT;
        break;
      }
      build_path_tiles_distance = 0;
      sweeps = 0;
      _iDealFallbacks |= DEAL_DISTANCE_LOWERED;
    }

    // One sweep: every free tile takes the first free partner after it that is far enough away.
    int candidates = 0;
    for (size_t i = 0; i < work.size(); ++i) {
      MAHJONG_CHIP* a = work[i];
      if (!a->IsFree()) continue;
      ++candidates;
      for (size_t j = i; j < work.size(); ++j) {
        MAHJONG_CHIP* b = work[j];
        if (b == a || !b->IsFree() || !build_path_checktilesdistance(a, b)) continue;
        ++candidates;
        if (AssignTwoTiles(a, b) == 0) {
          fTakePair(work, result, a, b);
          break;
        }
      }
    }

    // A dead end: take every remaining tile as free.
    if (candidates <= 1 && !work.empty()) {
      for (MAHJONG_CHIP* chip : work) chip->_bFree = true;
      if (work.size() > 1) _iDealFallbacks |= DEAL_DEAD_END;
    }
    // The odd tile leaves the board; a tile already flying away is left to its flight.
    if (work.size() == 1) {
      MAHJONG_CHIP* odd = work.front();
      if (odd->GetIsKilled()) break;
      work.clear();
      sErase(_vSpecialCandidates, odd);
      delete odd;
      _iDealFallbacks |= DEAL_ODD_TILE;
    }
  }
  build_path_tiles_distance = distance;
  result.insert(result.end(), work.begin(), work.end());
  work.clear();
}

int MAHJONG_LAYOUT::build_layout_old(bool reshuffle) {
  _iDealFallbacks = DEAL_CLEAN;
  _vDealOrder.clear();
  if (!QEL::qcRANDOM || (!reshuffle && !fScatterSpecials())) {
    _iDealFallbacks |= DEAL_NOT_DEALT;
    return -1;
  }

  std::vector<MAHJONG_CHIP*> work(_vChips);
  std::vector<MAHJONG_CHIP*> result;
  // A first deal gives fixed tiles of a four-tile group any face of it; a reshuffle keeps every face.
  for (MAHJONG_CHIP* chip : work) {
    if (reshuffle || (!chip->GetIsKilled() && !chip->GetIsFixed())) continue;
    if (chip->IsSeason()) chip->SetType(QEL::qcRANDOM->fRandomI(MAHJONG_CHIP::FIRST_SEASON, MAHJONG_CHIP::FIRST_FLOWER));
    if (chip->IsFlower()) chip->SetType(QEL::qcRANDOM->fRandomI(MAHJONG_CHIP::FIRST_FLOWER, kFaces));
  }
  // A reshuffle leaves the tiles already flying away as they are.
  if (reshuffle) {
    for (MAHJONG_CHIP* chip : work) {
      if (chip->GetIsKilled()) result.push_back(chip);
    }
    work.erase(std::remove_if(work.begin(), work.end(), [](const MAHJONG_CHIP* chip) { return chip->GetIsKilled(); }),
               work.end());
  }

  // Mostly fixed boards keep their fixed tiles out of a first deal. A reshuffle deals them with the
  // others (they keep their faces and get partners), so the board it leaves can still be cleared.
  const size_t fixed = static_cast<size_t>(
      std::count_if(work.begin(), work.end(), [](const MAHJONG_CHIP* chip) { return chip->GetIsFixed(); }));
  if (!reshuffle && !work.empty() && static_cast<float>(fixed) / static_cast<float>(work.size()) > DEAL_FIXED_SHARE) {
    for (MAHJONG_CHIP* chip : work) {
      if (chip->GetIsFixed()) result.push_back(chip);
    }
    work.erase(std::remove_if(work.begin(), work.end(), [](const MAHJONG_CHIP* chip) { return chip->GetIsFixed(); }),
               work.end());
    if (fixed > 0) _iDealFallbacks |= DEAL_FIXED_ASIDE;
    if (work.empty()) {
      _vChips = result;
      return (_iDealFallbacks & DEAL_BREAKS_SOLUTION) ? -1 : 1;
    }
  }

  if (!reshuffle) {
    if (!fDealWork(work, result, false, true)) return -1;
  } else {
    // A reshuffle rearranges the faces of the tiles left: the same faces go to new places, dealt
    // pair by pair as a solution (fixed tiles keep theirs). One exists, since the tiles came from a
    // full solution. It deals a few times, the first in the order of a first deal and the others
    // pairing free tiles at random, and keeps the deal that leaves the most tiles with a free
    // partner (a dead end starts again the same way). When the fixed tiles leave no way to place
    // the faces, the last try draws new ones, as a first deal does (so does a board whose faces do
    // not pair up), rather than leave a board that cannot be cleared.
    const std::vector<MAHJONG_CHIP*> tiles = work;
    const size_t kept = result.size();
    const int flags = _iDealFallbacks;
    std::vector<int> faces;
    for (const MAHJONG_CHIP* chip : tiles) faces.push_back(chip->GetType());
    const bool paired = fFillFacePool(tiles);
    struct CHOICE {
      std::vector<int> _vTypes;
      std::vector<MAHJONG_CHIP*> _vResult;
      std::vector<MAHJONG_CHIP*> _vOrder;
      int _iFlags = 0;
      int _iPlayable = -1;  // tiles with a free partner; -1: no clean deal yet
    } best;
    bool dealt = false;
    int clean = 0;
    for (int attempt = 0; attempt < DEAL_RESHUFFLE_ATTEMPTS && clean < DEAL_RESHUFFLE_CHOICES; ++attempt) {
      if (attempt > 0) {
        for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetType(faces[i]);
        result.resize(kept);
        _vDealOrder.clear();
        _iDealFallbacks = flags;
        work = tiles;
        for (size_t i = work.size(); i > 1; --i) {
          std::swap(work[i - 1], work[static_cast<size_t>(QEL::qcRANDOM->fRandomI(0, static_cast<int>(i)))]);
        }
      }
      // Without fixed tiles the faces never stand in the way: every class left holds whole pairs.
      if (paired && (attempt + 1 < DEAL_RESHUFFLE_ATTEMPTS || fixed == 0)) {
        fFillFacePool(tiles);
      } else {
        _vFacePool.clear();
        _vFixedLeft.clear();
        _iDealFallbacks |= DEAL_FACES_DRAWN;
      }
      dealt = fDealWork(work, result, true, attempt == 0);
      if (_iDealFallbacks & DEAL_ODD_TILE) break;
      if (!dealt || (_iDealFallbacks & DEAL_BREAKS_SOLUTION)) continue;
      ++clean;
      const int playable = sPlayableTiles(tiles);
      if (playable <= best._iPlayable) continue;
      best._iPlayable = playable;
      best._vTypes.clear();
      for (const MAHJONG_CHIP* chip : tiles) best._vTypes.push_back(chip->GetType());
      best._vResult = result;
      best._vOrder = _vDealOrder;
      best._iFlags = _iDealFallbacks;
    }
    _vFacePool.clear();
    _vFixedLeft.clear();
    if (best._iPlayable >= 0) {
      for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetType(best._vTypes[i]);
      result = best._vResult;
      _vDealOrder = best._vOrder;
      _iDealFallbacks = best._iFlags;
    } else if (!dealt) {
      return -1;
    }
  }

  _vChips = result;
  fSortChips(1, true);
  return (_iDealFallbacks & DEAL_BREAKS_SOLUTION) ? -1 : 1;
}

bool MAHJONG_LAYOUT::fDealWork(std::vector<MAHJONG_CHIP*>& work, std::vector<MAHJONG_CHIP*>& result, bool reshuffle,
                               bool leaders) {
  UpdatebFreeStatus(&work);
  fSortChips(-1, false, &work);
  if (!leaders) {
    fDealRandomPairs(work, result);
    return true;
  }
  const int specialPairs = fDealLeaders(work, result, &MAHJONG_CHIP::GetIsSpecial);
  if (specialPairs < 0) return false;
  if (!reshuffle) _iDealMoves = specialPairs;
  // A reshuffle pairs the fixed tiles next, while there are partners enough for every face.
  if (reshuffle && fDealLeaders(work, result, &MAHJONG_CHIP::GetIsFixed) < 0) return false;
  fDealGeneral(work, result);
  return true;
}

void MAHJONG_LAYOUT::fDealRandomPairs(std::vector<MAHJONG_CHIP*>& work, std::vector<MAHJONG_CHIP*>& result) {
  UpdatebFreeStatus(&work);
  while (!work.empty()) {
    std::vector<MAHJONG_CHIP*> free;
    for (MAHJONG_CHIP* chip : work) {
      if (chip->IsFree()) free.push_back(chip);
    }
    MAHJONG_CHIP* first = nullptr;
    MAHJONG_CHIP* second = nullptr;
    if (free.size() >= 2) {
      first = free[static_cast<size_t>(QEL::qcRANDOM->fRandomI(0, static_cast<int>(free.size())))];
      const size_t start = static_cast<size_t>(QEL::qcRANDOM->fRandomI(0, static_cast<int>(free.size())));
      for (size_t k = 0; k < free.size() && !second; ++k) {
        MAHJONG_CHIP* chip = free[(start + k) % free.size()];
        if (chip != first && AssignTwoTiles(first, chip) == 0) second = chip;
      }
    }
    if (!second) {
      _iDealFallbacks |= DEAL_DEAD_END;
      result.insert(result.end(), work.begin(), work.end());
      work.clear();
      return;
    }
    fTakePair(work, result, first, second);
  }
}

bool MAHJONG_LAYOUT::fDealOrderSolves() const {
  std::vector<MAHJONG_CHIP*> board;
  for (MAHJONG_CHIP* chip : _vChips) {
    if (!chip->GetIsKilled()) board.push_back(chip);
  }
  if (_vDealOrder.size() % 2 != 0) return false;
  for (size_t i = 0; i < _vDealOrder.size(); i += 2) {
    MAHJONG_CHIP* a = _vDealOrder[i];
    MAHJONG_CHIP* b = _vDealOrder[i + 1];
    if (!sContains(board, a) || !sContains(board, b)) return false;
    if (!sIsFreeAmong(a, board) || !sIsFreeAmong(b, board) || !a->IsPairFor(b)) return false;
    sErase(board, a);
    sErase(board, b);
  }
  return board.empty();
}
