// Board play: starting a level, one frame of play (HUD, bonus and ability items, cheats, timers,
// tiles in flight, moves left, pointer, selection and pairs), scoring through the multiplier, the
// scoring table "balance.xml" and winning with the rating and the profile update.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"
#include "game/common/MAHJONG_SOUNDS.h"

namespace {

constexpr const char* kSelectSound = "tile_select.ogg";
constexpr const char* kMultiplierSound = "inc_multiplier.ogg";
constexpr const char* kBonusReadySound = "bonus_ready.ogg";
constexpr const char* kLevelSounds[] = {"level_normal.ogg", "level_good.ogg", "level_excellent.ogg"};
constexpr int kSecondsPerMinute = 60;
constexpr float kPercent = 100.0f;

// "7" -> "07".
std::string sTwoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Whether a task is met by this result; a task of value 0 (or none) counts for nothing.
bool sTaskMet(MAHJONG_LAYOUT::TASK_TYPE type, int value, int score, int moves, float seconds) {
  if (value == 0) return false;
  switch (type) {
    // Money is met at or above the value, moves at or below it, and time when the seconds are at
    // or under it.
    case MAHJONG_LAYOUT::TASK_MONEY: return value <= score;
    case MAHJONG_LAYOUT::TASK_MOVES: return value >= moves;
    case MAHJONG_LAYOUT::TASK_TIME: return static_cast<float>(value) >= seconds;
    default: return false;
  }
}

}  // namespace

void MAHJONG_LAYOUT::fPlaySound(const char* name) const {
  if (sounds) sounds->Play(name);
}

std::string MAHJONG_LAYOUT::sTimeText(float seconds) {
  // A negative time shows as "00:00". For example, 125.7 s gives whole 125, which shows as
  // "02:05".
  const double t = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
  const long long whole = static_cast<long long>(t);
  return sTwoDigits(whole / kSecondsPerMinute) + ":" + sTwoDigits(whole % kSecondsPerMinute);
}

void MAHJONG_LAYOUT::fRenderGUI(QEL::QC_FONT* font) {
  _pGameMenu->Render(font, _iMovesMade, _sTimeText, _iSpecsLeft, _pProfile);
}

void MAHJONG_LAYOUT::StartGame(int pack, int level) {
  _bRunning = true;
  // A pack of 0 keeps the pack read from the file name, and a level of 0 becomes 1.
  if (pack != 0) _iPack = pack;
  _iLevelNumber = level != 0 ? level : 1;
  _bShowSpecial = _bSpecialShown = false;
  _bEditMode = false;
  _pTip1 = _pTip2 = nullptr;
  _iMultiProgress = 0;
  _bStarted = false;
  _bTossing = false;
  fDeleteBots();
  _vPopUps.clear();
  // The darkening starts hidden; the ability item or the manager fades it in.
  FADE_IN_OUT_ROBOT::sSetAlpha(_pDarkenOverlay, 0);

  BuildPath(false);
  // Free status must be current before CalcAvailableMoves and the hint read IsFree.
  UpdatebFreeStatus(&_vChips);

  _pGameMenu->ScoreSet(0);
  _pGameMenu->MultiplierSet(1);
  if (_pProfile) _pProfile->RechargeBonus();
  _pGameMenu->Reactivate();
  _pGameMenu->SetPositonsOfAbilititesAndBonuses();

  // A moves task with value 0 takes the deal's move count, read here after BuildPath.
  if (_iTask1Type == TASK_MOVES && _iTask1Value == 0) _iTask1Value = _iDealMoves;
  if (_iTask2Type == TASK_MOVES && _iTask2Value == 0) _iTask2Value = _iDealMoves;

  StartShowLevel();
  if (_pProfile) {
    _pProfile->CalculateRecoveryRates();
    // Each bonus starts the level fully charged, after the recovery rates have been computed.
    for (PLAYER_PROFILE::Bonus& bonus : _pProfile->_vBonuses) bonus._iCharge = bonus._iRecover;
  }

  _pHovered = _pSelected = nullptr;
  _iMovesMade = 0;
  _fLevelTime = 0.0f;
  _sTimeText = sTimeText(0.0f);
  _fMultiDecayTimer = 0.0f;
  _fTipTimer = 0.0f;
  _iBonusesAvailable = 0;
  _iMovesAvailable = 0;
  CalcAvailableMoves();
  CalcAvailableBonuses();
  CalcSpecsLeft();
  // Runs last, when _iPack is final, because the balance entry is looked up by pack.
  ReadBalanceSetups();
}

void MAHJONG_LAYOUT::RestartGame(const char* fileName) {
  LoadFromXML(fileName);
  _bEditMode = true;
  StartGame(_iPack, _iLevelNumber);
}

void MAHJONG_LAYOUT::ReadBalanceSetups() {
  pugi::xml_document* document = QEL::qcRESOUCES ? QEL::qcRESOUCES->fSubscribeXmlDocument(BALANCE_DOCUMENT) : nullptr;
  fReadBalance(document);
  if (document) QEL::qcRESOUCES->fUnscribeXmlDocument(document);
}

void MAHJONG_LAYOUT::fReadBalance(const pugi::xml_document* document) {
  const pugi::xml_node multiplier = document ? document->child("multiplier") : pugi::xml_node();
  // The three progress amounts are scaled by MULTI_SCALE; the decay time is not.
  _iMultiBonus = multiplier.attribute("multi_bonus").as_int() * MULTI_SCALE;
  _iMultiPair = multiplier.attribute("multi_pair").as_int() * MULTI_SCALE;
  _iMultiIncrAp = multiplier.attribute("multi_incr_ap").as_int() * MULTI_SCALE;
  _iMultiTimeDecr = multiplier.attribute("multi_time_decr").as_int();

  // The pack's entry is found by its "id", whatever the element's name; the first match counts.
  pugi::xml_node entry;
  const std::string id = std::to_string(_iPack);
  if (document) {
    for (const pugi::xml_node& child : document->child("packs").children()) {
      // The id is compared as text: pack 3 matches "3" but not "03". Without a match, entry stays
      // empty and every value below reads 0.
      if (child.type() == pugi::node_element && id == child.attribute("id").as_string()) {
        entry = child;
        break;
      }
    }
  }
  struct VALUE {
    const char* _sKey;
    int MAHJONG_LAYOUT::*_pField;
  };
  static const VALUE values[] = {
      {"score_one", &MAHJONG_LAYOUT::_iScoreOne},
      {"score_pair", &MAHJONG_LAYOUT::_iScorePair},
      {"score_one_spec", &MAHJONG_LAYOUT::_iScoreOneSpec},
      {"score_pair_spec", &MAHJONG_LAYOUT::_iScorePairSpec},
      {"score_all_clickable", &MAHJONG_LAYOUT::_iScoreAllClickable},
      {"score_end_level", &MAHJONG_LAYOUT::_iScoreEndLevel},
      {"xp1", &MAHJONG_LAYOUT::_iXp1},
      {"xp2", &MAHJONG_LAYOUT::_iXp2},
      {"xp3", &MAHJONG_LAYOUT::_iXp3},
  };
  for (const VALUE& value : values) this->*value._pField = entry.attribute(value._sKey).as_int();
}

void MAHJONG_LAYOUT::Action() {
  // Any player action drops the current hint and restarts the hint delay.
  _pTip1 = _pTip2 = nullptr;
  _fTipTimer = 0.0f;
}

bool MAHJONG_LAYOUT::LevelComplete() {
  if (_vChips.empty()) return true;
  CalcSpecsLeft();
  // The level is won when no unkilled special tile remains, or when no tile at all remains.
  return _iSpecsLeft <= 0;
}

int MAHJONG_LAYOUT::fUpdate() {
  // In edit mode no play runs and nothing is reported.
  if (_bEditMode) return RESULT_NONE;
  const float dt = QEL::sfDt;

  fUpdateBots();
  const int menu = _pGameMenu->Update(dt);
  // Opening or closing the menu uses up the frame, and the veil fades in or out to match.
  if (menu == MENU::OPEN || menu == MENU::CLOSE) {
    fStartPauseFade(menu == MENU::OPEN);
    return RESULT_NONE;
  }
  if (_pGameMenu->_bonusItem.fUpdate() == QEL::QC_AUTOBUTTON5::CLICKED) {
    Action();
    _pGameMenu->_bonusItem.fSetNotActive();
    // The bonus item is spent on click, but the frame ends only when the shuffle succeeds.
    if (PlayerBonus(PLAYER_PROFILE::BONUS_TOSS_CHIPS)) return RESULT_SHUFFLE_USED;
  }
  if (_pGameMenu->_abilityItem.fUpdate() == QEL::QC_AUTOBUTTON5::CLICKED && _pProfile) {
    _pProfile->_bTilesShadowing = !_pProfile->_bTilesShadowing;
    // The ability flips the profile's shadowing and fades the darkening to match.
    DarkenTiles(_pProfile->_bTilesShadowing);
    return RESULT_SHADOW_TOGGLED;
  }
  const int cheat = UpdateCheats();
  if (cheat != RESULT_NONE) return cheat;
  UpdateTimers();

  bool tileLeft = false;
  // Only a win ends the frame here.
  const int flights = fUpdateFlights(dt, &tileLeft);
  if (flights != RESULT_NONE) return flights;
  // After the drop, the level is over once every tile has left.
  if (!_bRunning) return _vChips.empty() ? RESULT_LEVEL_OVER : RESULT_NONE;

  // The count waits while any tile is still in flight: with two pairs in the air an even count of
  // tiles is not yet the board the player will have (and a reshuffle then would deal flying tiles).
  const bool flying = fIsAnyTileFlying();
  if (tileLeft && !flying) CalcAvailableMoves();
  if (!flying && !_vChips.empty() && _iMovesAvailable == 0) {
    // The two no-move results tell whether a bonus could still help.
    return _iBonusesAvailable == 0 ? RESULT_NO_MOVES : RESULT_NO_MOVES_BUT_BONUS;
  }

  const int pointer = fUpdatePointer();
  if (pointer != RESULT_NONE) return pointer;
  if (_pHovered && !_pHovered->IsMouseOnChip()) {
    _pHovered->StartHighLightRobot(0, _fHighlightDuration);
    _pHovered = nullptr;
  }
  // The gauge shows progress within the current multiplier. With m = 2 and _iMultiIncrAp 100,
  // progress runs from 100 to 200; at 150 the gauge shows (−100 + 150) / 100 × 100 = 50 %.
  if (_iMultiIncrAp != 0) {
    const int m = _pGameMenu->MultiplierGet();
    _pGameMenu->fSetMultiplierGauge(static_cast<float>((1 - m) * _iMultiIncrAp + _iMultiProgress) /
                                    static_cast<float>(_iMultiIncrAp) * kPercent);
  }
  return RESULT_NONE;
}

// The loop advances only past tiles it keeps, so erasing one does not skip the next. A win returns
// at once, and the tiles after it are not updated this frame.
int MAHJONG_LAYOUT::fUpdateFlights(float dt, bool* tileLeft) {
  const float popUpTime = fPopUpTime();
  fUpdatePopUps(dt);
  for (size_t i = 0; i < _vChips.size();) {
    MAHJONG_CHIP* tile = _vChips[i];
    tile->Update(dt);
    if (!tile->GetIsKilled()) {
      ++i;
      continue;
    }
    if (tile->_iPoints != 0) {
      tile->_fPointsTime += dt;
      // The tile's pop-up ends once it has shown for the pop-up time.
      if (tile->_fPointsTime >= popUpTime) tile->_iPoints = 0;
    }
    // A true result keeps the tile, which is still flying.
    if (fUpdateRemovalFlight(tile, dt)) {
      ++i;
      continue;
    }
    _vChips.erase(_vChips.begin() + static_cast<long>(i));
    // The pop-up outlives a flight shorter than it.
    if (tile->_iPoints != 0) _vPopUps.push_back(POP_UP{tile->_vRestPos, tile->_sPoints, tile->_fPointsTime});
    // Every list and pointer that could name the tile is cleared before it is deleted.
    fForgetTile(tile);
    delete tile;
    *tileLeft = true;
    // The win test runs only in play, not during the end-of-level drop.
    if (_bRunning && LevelComplete()) {
      OnLevelCompleteEvent();
      return RESULT_LEVEL_WON;
    }
  }
  return RESULT_NONE;
}

bool MAHJONG_LAYOUT::fIsAnyTileFlying() const {
  return std::any_of(_vChips.begin(), _vChips.end(), [](const MAHJONG_CHIP* tile) { return tile->GetIsKilled(); });
}

void MAHJONG_LAYOUT::fForgetTile(const MAHJONG_CHIP* tile) {
  auto forget = [tile](std::vector<MAHJONG_CHIP*>& list) {
    list.erase(std::remove(list.begin(), list.end(), tile), list.end());
  };
  forget(_vSpecialCandidates);
  forget(_vDealOrder);
  // The shake bots point into this tile's x, so they must go before the delete.
  if (tile == _pTwitchTile) fStopShake();
  for (MAHJONG_CHIP** pointer : {&_pHovered, &_pSelected, &_pTip1, &_pTip2}) {
    if (*pointer == tile) *pointer = nullptr;
  }
}

int MAHJONG_LAYOUT::fUpdatePointer() {
  const QEL::QC_INPUT* input = QEL::qcINPUT;
  if (!input) return RESULT_NONE;
  const float width = static_cast<float>(layout_cols) * static_cast<float>(layout_chip_width);
  const float height = static_cast<float>(layout_rows) * static_cast<float>(layout_chip_height);
  // Pointer checks are limited to the grid's rectangle; outside it the frame ends without a click
  // being handled.
  if (!input->fIsMouseInFrame(_vOrigin.x, _vOrigin.y, width, height)) return RESULT_NONE;

  // The topmost tile under the pointer (drawn last); tiles in flight no longer count.
  MAHJONG_CHIP* blocked = nullptr;
  // Reverse drawing order finds the topmost tile. Only the first tile under the pointer is looked
  // at.
  for (auto it = _vChips.rbegin(); it != _vChips.rend(); ++it) {
    MAHJONG_CHIP* tile = *it;
    if (tile->GetIsKilled() || !tile->IsMouseOnChip()) continue;
    // Staying on the hovered tile changes nothing.
    if (tile == _pHovered) break;
    if (tile->IsFree()) {
      // The previous hover fades back to 0 before the new one lights up.
      if (_pHovered) _pHovered->StartHighLightRobot(0, _fHighlightDuration);
      _pHovered = tile;
      tile->StartHighLightRobot(additive_transparency, _fHighlightDuration);
    } else {
      // A blocked tile on top is noted for the shake but does not clear the current hover.
      blocked = tile;
    }
    break;
  }

  if (!input->fKeyUp(QEL::PLATFORM::VK_LBUTTON)) return RESULT_NONE;
  // A click while every ordinary tile is hidden starts showing them again. The same click is still
  // handled below.
  if (_bSpecialShown && !_bShowSpecial) {
    // The ordinary tiles come back, layer by layer.
    _bShowSpecial = true;
    _fSpecTimer = _fSpecDelayTimer = 0.0f;
  }
  if (_pHovered && _bDeleteAnyMode) {
    // Delete-any mode removes one free tile and ignores the selection.
    if (_pHovered->IsFree()) fRemoveSingle(_pHovered);
  } else if (_pHovered && _pSelected && _pSelected->IsPairFor(_pHovered) && _pHovered->IsFree()) {
    fRemovePair(_pSelected, _pHovered);
    return RESULT_PAIR_REMOVED;
  } else if (_pHovered && _pHovered->IsFree()) {
    // Clicking the selected tile again selects it again.
    _pSelected = _pHovered;
    fPlaySound(kSelectSound);
    fStartSelectFade();
  } else if (!_pHovered && blocked) {
    fTwitchUnfreeTile(blocked);
  }
  return RESULT_NONE;
}

// A single removal scores the one-tile value, but its pop-up shows _iMultiBonus.
void MAHJONG_LAYOUT::fRemoveSingle(MAHJONG_CHIP* tile) {
  _pGameMenu->ScoreSet(_pGameMenu->ScoreGet() + (tile->GetIsSpecial() ? _iScoreOneSpec : _iScoreOne));
  tile->StartKillTile();
  Action();
  tile->_iPoints = _iMultiBonus;
  tile->_sPoints = std::to_string(_iMultiBonus);
  // Free status is checked again after the kill, because killed tiles no longer block.
  fCheckIsFreeForAll();
  tile->PlayRemoveTilesSound();
  if (_pSelected == tile) _pSelected = nullptr;
  _pHovered = nullptr;
  _bDeleteAnyMode = false;
  _iMultiProgress += _iMultiBonus;
  _fMultiDecayTimer = 0.0f;
}

void MAHJONG_LAYOUT::fRemovePair(MAHJONG_CHIP* selected, MAHJONG_CHIP* clicked) {
  const int m = _pGameMenu->MultiplierGet();
  const int base = selected->GetIsSpecial() && clicked->GetIsSpecial() ? _iScorePairSpec : _iScorePair;
  // For example, a base of 10 with multiplier 3 and factor 1 scores 30, and that number is also
  // the pop-up.
  const int points = base * m * _iScoreFactor;
  _pGameMenu->ScoreSet(_pGameMenu->ScoreGet() + points);

  _iMultiProgress += _iMultiPair;
  _fMultiDecayTimer = 0.0f;
  // Progress is not reset when the multiplier rises. The next rise needs _iMultiIncrAp × (m + 1)
  // in total, and the gauge measures from the new floor.
  if (_iMultiProgress >= _iMultiIncrAp * m) {
    _pGameMenu->MultiplierSet(m + 1);
    _pGameMenu->StartMultiplierBlur();
    // A new highest multiplier plays the sound (compared with the new value, so that every record
    // counts, not every second one).
    if (_iMaxMultiplier < m + 1) {
      _iMaxMultiplier = m + 1;
      fPlaySound(kMultiplierSound);
    }
  }
  if ((selected->GetIsBonus() || clicked->GetIsBonus()) && _pProfile) _pProfile->RechargeBonus();

  clicked->StartKillTile();
  // Both tiles are killed before the free test, so their neighbours free up in the same frame.
  selected->StartKillTile();
  Action();
  fCheckIsFreeForAll();
  selected->PlayRemoveTilesSound();
  clicked->_iPoints = points;
  clicked->_sPoints = std::to_string(points);
  _pHovered = _pSelected = nullptr;
  ++_iMovesMade;
  fChargeShuffleBonus();
  if (_pProfile) ++_pProfile->_iTilesRemoved;
}

void MAHJONG_LAYOUT::fChargeShuffleBonus() {
  // Only the second bonus is charged, and only while its item is not already active.
  if (!_pProfile || _pProfile->_vBonuses.size() < 2 || _pGameMenu->_bonusItem.IsActive()) return;
  PLAYER_PROFILE::Bonus& shuffle = _pProfile->_vBonuses[1];
  if (shuffle._iCharge < shuffle._iRecover) ++shuffle._iCharge;
  // This runs whenever charge has reached the recovery value, including a charge that was already
  // full.
  if (shuffle._iCharge >= shuffle._iRecover) {
    _pGameMenu->_bonusItem.fActivate();
    CalcAvailableBonuses();
    fPlaySound(kBonusReadySound);
  }
}

void MAHJONG_LAYOUT::UpdateTimers() {
  const float dt = QEL::sfDt;
  _fLevelTime += dt;
  _sTimeText = sTimeText(_fLevelTime);

  // A delay of 0 or less turns the automatic hint off.
  if (_fTipDelay > 0.0f) {
    _fTipTimer += dt;
    if (_fTipTimer >= _fTipDelay) {
      _fTipTimer = 0.0f;
      FindTipChips();
    }
  }

  _fMultiDecayTimer += dt;
  // Each decay period either takes one point of progress above the current multiplier's floor, or
  // lowers the multiplier when progress sits at the floor. A decay time of 0 makes this happen
  // every frame.
  if (_fMultiDecayTimer >= static_cast<float>(_iMultiTimeDecr) / DECAY_UNIT) {
    const int m = _pGameMenu->MultiplierGet();
    if (_iMultiProgress > _iMultiIncrAp * (m - 1)) {
      --_iMultiProgress;
    } else if (m > 1) {
      _pGameMenu->MultiplierSet(m - 1);
    }
    _fMultiDecayTimer = 0.0f;
  }
}

void MAHJONG_LAYOUT::OnLevelCompleteEvent() {
  // Tiles already flying away (the winning pair's partner) are not left on the board.
  int left = 0;
  // Tiles already killed are in flight and earn no end-level bonus.
  for (const MAHJONG_CHIP* tile : _vChips) {
    if (!tile->GetIsKilled()) ++left;
  }
  const int score = _pGameMenu->ScoreGet() + _iScoreEndLevel * left;
  _pGameMenu->ScoreSet(score);
  if (_pProfile) {
    // The full level score goes into both the money and the total score.
    _pProfile->_iMoney += score;
    _pProfile->_iTotalScore += score;
  }
  // The time is rounded before the time task is tested: 90.4 s counts as 90.
  _fLevelTime = std::round(_fLevelTime);

  // The rating is 1 to 3, so it always indexes one of the three level sounds.
  int rating = 1;
  if (sTaskMet(_iTask1Type, _iTask1Value, score, _iMovesMade, _fLevelTime)) ++rating;
  if (sTaskMet(_iTask2Type, _iTask2Value, score, _iMovesMade, _fLevelTime)) ++rating;

  const bool inTable = _iPack >= 1 && _iPack <= PLAYER_PROFILE::PACKS && _iLevelNumber >= 1 &&
                       _iLevelNumber <= PLAYER_PROFILE::LEVELS;
  if (_pProfile && inTable) {
    const int stored = _pProfile->fGetLevelResult(_iPack, _iLevelNumber);
    const int old = stored == PLAYER_PROFILE::NO_RESULT ? 0 : stored;
    if (old < rating) {
      _pProfile->fSetLevelResult(_iPack, _iLevelNumber, rating);
      // Only an improvement is stored, and experience grows by the gain: going from 1 to 3 adds 2.
      _pProfile->_fXP += static_cast<float>(rating - old);
    }
  }
  fPlaySound(kLevelSounds[rating - 1]);
  if (_pProfile) _pProfile->SaveToXML();
}
