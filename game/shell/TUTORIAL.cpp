/*
 * Runs the first-level tutorial as a numbered step machine that the manager drives. LoadTutorial
 * or fRearm set the step to 0. NextTutMessage raises the step by one, sets up that message's
 * arrows, highlights and tile locks, and starts _tutRobot lifting the strip to SHOWN_Y.
 * UpdateTutorial steps the robot and calls NextTutMessage in two cases: as soon as the strip is
 * down after certain steps, or at a pair removal once the next message's pair is free. HideTut,
 * fReleaseOn and removals slide the strip back down. The static search helpers pick the free pair
 * a message singles out, scanning the tile vector from its end.
 */
#include "game/shell/TUTORIAL.h"

#include <string>

#include "framework/resources/QC_LOCALIZATION_MANAGER.h"
#include "game/board/MAHJONG_CHIP.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/PLAYER_PROFILE.h"

namespace {

// fArm and fRearm act only for this pack and level.
constexpr int kTutorialPack = 1;
constexpr int kTutorialLevel = 1;
// Messages and what they show.
constexpr int kStartPanelMessage = 1;
constexpr int kSamePictureMessage = 2;
constexpr int kAbilityMessage = 3;
// Message 4 has no name; like 2, 5, 6, 8 and 9 it falls to NextTutMessage's default case and
// singles out a pair.
constexpr int kFlowerMessage = 5;
constexpr int kSeasonMessage = 6;
constexpr int kShuffleMessage = 7;
constexpr int kBonusMessage = 8;
constexpr int kSpecialMessage = 9;
constexpr int kGaugeMessage = 10;
// Arrows: to the left of the start panel, above the panel items.
constexpr float kStartPanelArrowLeft = 180.0f;
constexpr float kItemArrowInset = 60.0f;
constexpr float kItemArrowAbove = 90.0f;
constexpr float kStartPanelAngle = 2.355f;
constexpr float kItemAngle = 3.6633334f;
constexpr float kGaugeAngle = 4.712389f;
constexpr float kLeftHalfAngle = 1.57f;

// Messages 5 and 6 want two tiles that IsPairFor accepts but whose GetType differs.
bool sOtherFace(int message) { return message == kFlowerMessage || message == kSeasonMessage; }
// The first pair a player is shown has one picture on both tiles, as its message says.
bool sSameFace(int message) { return message == kSamePictureMessage; }

// The FREE predicate used in play reads the board's own free flag, which fChoosePair and sLockAll
// clear.
bool sIsFree(const MAHJONG_CHIP* chip) { return chip->IsFree(); }

}  // namespace

// The strip starts centred horizontally and START_BELOW under the bottom edge, so fStripShown is
// false until message 1 lifts it.
TUTORIAL::TUTORIAL(float width, float height, float moveTime)
    : _fWidth(width), _fHeight(height), _fMoveTime(moveTime), _vTutPos(width / 2.0f, height + START_BELOW) {}

bool TUTORIAL::fArm(PLAYER_PROFILE& profile, int pack, int level, const QEL::QC_LOCALIZATION_MANAGER* texts) {
  // Stopping first halts any earlier strip motion and turns the tutorial off, even when this level
  // does not qualify.
  fStop();
  if (!profile._bTutorialShow || pack != kTutorialPack || level != kTutorialLevel) return false;
  LoadTutorial(texts);
  // Emptying the shuffle bonus keeps it unusable before message 7, which refills it to _iRecover;
  // a profile without that bonus is left unchanged.
  if (PLAYER_PROFILE::Bonus* shuffle = profile.fFindBonus(SHUFFLE_BONUS)) shuffle->_iCharge = 0;
  return true;
}

void TUTORIAL::fRearm(const PLAYER_PROFILE& profile, int pack, int level) {
  fStop();
  if (!profile._bTutorialShow || pack != kTutorialPack || level != kTutorialLevel) return;
  // HideTut does nothing unless _bTutorial is true; with the robot just stopped, a strip left up
  // starts sliding down. The texts from the earlier LoadTutorial are kept.
  _bTutorial = true;
  HideTut();
  // With step 0, the next NextTutMessage shows message 1.
  _iTutStep = 0;
}

void TUTORIAL::LoadTutorial(const QEL::QC_LOCALIZATION_MANAGER* texts) {
  _bTutorial = true;
  _iTutStep = 0;
  _vTutTexts.clear();
  for (int message = 1; message <= MESSAGES; ++message) {
    // Each message gets one entry, empty when there is no table, so fText can always index
    // _iTutStep - 1 for steps 1..MESSAGES.
    _vTutTexts.push_back(texts ? texts->fGetValueW("tut" + std::to_string(message)) : std::wstring());
  }
  _sSkipText = texts ? texts->fGetValueW("skiptutorial") : std::wstring();
  _vTutArrows.clear();
  _vTutHighlights.clear();
  _vTutPos = QEL::QS_VECTOR2(_fWidth / 2.0f, _fHeight + START_BELOW);
}

void TUTORIAL::fStop() {
  _tutRobot.Stop();
  _bTutorial = false;
}

bool TUTORIAL::sPasses(const MAHJONG_CHIP* chip, int message) {
  switch (message) {
    case kFlowerMessage: return chip->IsFlower();
    case kSeasonMessage: return chip->IsSeason();
    case kBonusMessage: return chip->GetIsBonus();
    case kSpecialMessage: return chip->GetIsSpecial();
    // Messages 2 and 4, and 0 (used by sFindPair's fallback), accept any free tile as the first.
    default: return true;
  }
}

MAHJONG_CHIP* TUTORIAL::sFindPartner(const std::vector<MAHJONG_CHIP*>& chips, const MAHJONG_CHIP* first,
                                     int message, const FREE& free) {
  // Scanning from the end returns the last qualifying tile in the vector's order.
  for (auto it = chips.rbegin(); it != chips.rend(); ++it) {
    MAHJONG_CHIP* chip = *it;
    if (!chip || !free(chip) || !chip->IsPairFor(first)) continue;
    if (sOtherFace(message) && chip->GetType() == first->GetType()) continue;
    if (sSameFace(message) && chip->GetType() != first->GetType()) continue;
    return chip;
  }
  return nullptr;
}

std::pair<MAHJONG_CHIP*, MAHJONG_CHIP*> TUTORIAL::sFindPair(const std::vector<MAHJONG_CHIP*>& chips, int message,
                                                           const FREE& free) {
  for (auto it = chips.rbegin(); it != chips.rend(); ++it) {
    MAHJONG_CHIP* first = *it;
    if (!first || !free(first) || !sPasses(first, message)) continue;
    // A candidate without a partner is passed over, so an earlier tile can still supply the pair.
    if (MAHJONG_CHIP* second = sFindPartner(chips, first, message, free)) return {first, second};
  }
  // Without two free tiles of one picture the first pair message shows any free pair.
  if (sSameFace(message)) return sFindPair(chips, 0, free);
  // Reached for any message other than 2 that has no pair, or by the message-0 fallback, which has
  // no face rule and so never recurses further.
  return {nullptr, nullptr};
}

bool TUTORIAL::sComesAtARemoval(int message) {
  return message == kFlowerMessage || message == kSeasonMessage || message == kBonusMessage ||
         message == kSpecialMessage;
}

bool TUTORIAL::sAwaitedPairFree(const std::vector<MAHJONG_CHIP*>& chips, int message, const FREE& free) {
  // Only the last free tile of the kind is asked for a partner.
  for (auto it = chips.rbegin(); it != chips.rend(); ++it) {
    const MAHJONG_CHIP* first = *it;
    if (first && free(first) && sPasses(first, message)) return sFindPartner(chips, first, message, free) != nullptr;
  }
  return false;
}

bool TUTORIAL::sAdvancesWhenHidden(int step) {
  // Covers steps 1, 2, 3, 6, 9 and 10. After 4, 5, 7 and 8 the next message waits for a removal
  // instead, and after 10 the next call ends the tutorial. Step 0 is absent, so message 1 needs an
  // outside call to NextTutMessage.
  return step == kStartPanelMessage || step == 2 || step == kAbilityMessage || step == kSeasonMessage ||
         step >= kSpecialMessage;
}

bool TUTORIAL::sLocksAll(int message) { return message == kAbilityMessage || message == kShuffleMessage; }

bool TUTORIAL::sSinglesOutPair(int message) {
  // Gives messages 2, 4, 5, 6, 8 and 9, exactly those that reach fChoosePair in NextTutMessage.
  return message >= 2 && message < kGaugeMessage && message != kAbilityMessage && message != kShuffleMessage;
}

void TUTORIAL::sLockAll(std::vector<MAHJONG_CHIP*>& chips) {
  for (MAHJONG_CHIP* chip : chips) {
    // Only the free flag is cleared; nothing in this class sets it back.
    if (chip) chip->_bFree = false;
  }
}

void TUTORIAL::fChoosePair(std::vector<MAHJONG_CHIP*>& chips) {
  const auto [first, second] = sFindPair(chips, _iTutStep, sIsFree);
  // With no pair, the message shows with no arrows or highlights and leaves every tile as it was.
  if (!first) return;
  for (const MAHJONG_CHIP* chip : {first, second}) {
    const QEL::QS_VECTOR2 pos = chip->GetPos();
    const float layer = static_cast<float>(chip->GetLevel());
    _vTutArrows.push_back(pos);
    // The highlight shifts with the tile's level and sits one chip_offset_y higher. With offsets 4
    // and 5, a tile at (100, 200) on level 2 is highlighted at (108, 185).
    _vTutHighlights.emplace_back(pos.x + layer * static_cast<float>(chip_offset_x),
                                 pos.y - layer * static_cast<float>(chip_offset_y) - static_cast<float>(chip_offset_y));
  }
  for (MAHJONG_CHIP* chip : chips) {
    // Every tile except the pair loses its free flag, so the player can take only the pair singled
    // out.
    if (chip && chip != first && chip != second) chip->_bFree = false;
  }
}

int TUTORIAL::NextTutMessage(std::vector<MAHJONG_CHIP*>& chips, PLAYER_PROFILE& profile, const ANCHORS& anchors) {
  // Nothing happens while the strip moves or is still up, so a new message never replaces one on
  // screen.
  if (!_bTutorial || _tutRobot.IsActive() || _vTutPos.y < _fHeight) return NEXT_NONE;
  ++_iTutStep;
  // The previous message's arrows and highlights are dropped before the new one adds its own.
  _vTutArrows.clear();
  _vTutHighlights.clear();
  if (_iTutStep > MESSAGES) {
    _bTutorial = false;
    // Clearing the profile flag stops later visits to pack 1, level 1 from arming the tutorial
    // again.
    profile._bTutorialShow = false;
    return NEXT_ENDED;
  }
  int result = NEXT_SHOWN;
  switch (_iTutStep) {
    case kStartPanelMessage:
      _vTutArrows.emplace_back(anchors._vStartPanel.x - kStartPanelArrowLeft, anchors._vStartPanel.y);
      break;
    case kAbilityMessage:
      _vTutArrows.emplace_back(kItemArrowInset, _fHeight - kItemArrowAbove);
      sLockAll(chips);
      break;
    case kShuffleMessage:
      _vTutArrows.emplace_back(_fWidth - kItemArrowInset, _fHeight - kItemArrowAbove);
      sLockAll(chips);
      // The refill undoes fArm's emptying so the shuffle can be used at this message; NEXT_SHUFFLE
      // tells the manager to activate the item.
      if (PLAYER_PROFILE::Bonus* shuffle = profile.fFindBonus(SHUFFLE_BONUS)) shuffle->_iCharge = shuffle->_iRecover;
      result |= NEXT_SHUFFLE;
      break;
    case kGaugeMessage:
      _vTutArrows.push_back(anchors._vMultGauge);
      break;
    default:
      fChoosePair(chips);
      break;
  }
  // Every message lifts the strip, whether or not a pair was found; further calls are refused
  // until the strip is back down.
  _tutRobot.Start(&_vTutPos.y, SHOWN_Y, _fMoveTime);
  return result;
}

int TUTORIAL::UpdateTutorial(bool pairRemoved, float dt, std::vector<MAHJONG_CHIP*>& chips,
                             PLAYER_PROFILE& profile, const ANCHORS& anchors) {
  if (!_bTutorial) return NEXT_NONE;
  // The robot steps first, so a slide that ends during this step already counts as hidden below.
  _tutRobot.Update(dt);
  int result = NEXT_NONE;
  if (!_tutRobot.IsActive() && !fStripShown() && sAdvancesWhenHidden(_iTutStep)) {
    result = NextTutMessage(chips, profile, anchors);
  }
  // NextTutMessage may just have ended the tutorial, which also ends removal handling.
  if (!pairRemoved || !_bTutorial) return result;
  // If the strip was up, HideTut starts the robot, and the NextTutMessage below then answers
  // NEXT_NONE. So a removal brings in the awaited message only when the strip was already down.
  HideTut();
  // Messages 5, 6, 8 and 9 come at a removal made while the strip is down and their pair is free.
  const int next = _iTutStep + 1;
  // For example, at step 4 a removal checks message 5, which appears only if the last free flower
  // has a free partner of another face.
  if (sComesAtARemoval(next) && sAwaitedPairFree(chips, next, sIsFree)) {
    result |= NextTutMessage(chips, profile, anchors);
  }
  return result;
}

void TUTORIAL::HideTut() {
  // A strip that is moving or already hidden is left alone.
  if (!_bTutorial || _tutRobot.IsActive() || !fStripShown()) return;
  // The strip goes HIDDEN_BELOW under the bottom edge, lower than its START_BELOW start.
  _tutRobot.Start(&_vTutPos.y, _fHeight + HIDDEN_BELOW, _fMoveTime);
}

void TUTORIAL::fSkip(PLAYER_PROFILE& profile) {
  _bTutorial = false;
  // Only the flags change; the strip position and any tile locks stay as they are.
  profile._bTutorialShow = false;
}

bool TUTORIAL::fReleaseOn(int code) {
  if (!_bTutorial) return false;
  // A code releases only the current step's lock: shadow toggled at message 3, shuffle used at
  // message 7. Any other code answers false and leaves the strip up.
  const bool release = (code == MAHJONG_LAYOUT::RESULT_SHADOW_TOGGLED && _iTutStep == kAbilityMessage) ||
                       (code == MAHJONG_LAYOUT::RESULT_SHUFFLE_USED && _iTutStep == kShuffleMessage);
  if (release) HideTut();
  return release;
}

bool TUTORIAL::fHoldsNoMovesBox(int code) const {
  if (!_bTutorial) return false;
  // While the tutorial runs, a plain no-moves code is always held back. The variant with a bonus
  // is held only at messages 3 and 7, when sLockAll has left no tile free.
  if (code == MAHJONG_LAYOUT::RESULT_NO_MOVES) return true;
  return code == MAHJONG_LAYOUT::RESULT_NO_MOVES_BUT_BONUS && (_iTutStep == kAbilityMessage || _iTutStep == kShuffleMessage);
}

QEL::QS_VECTOR2 TUTORIAL::fSkipButtonPos() const {
  // Uses an integer third of the width. With a width of 1024 and the strip centred at 512, the
  // button sits at x 512 - (341 + 40) = 131, 10 above the strip's y.
  const int third = static_cast<int>(_fWidth) / 3;
  return QEL::QS_VECTOR2(_vTutPos.x - static_cast<float>(third + 40), _vTutPos.y - 10.0f);
}

std::wstring TUTORIAL::fText() const {
  // Step 0, the step after the last, and a tutorial never loaded all give an empty text.
  if (_iTutStep < 1 || _iTutStep > static_cast<int>(_vTutTexts.size())) return std::wstring();
  return _vTutTexts[_iTutStep - 1];
}

float TUTORIAL::fArrowAngle(const QEL::QS_VECTOR2& point) const {
  switch (_iTutStep) {
    case kStartPanelMessage: return kStartPanelAngle;
    case kAbilityMessage:
    case kShuffleMessage: return kItemAngle;
    case kGaugeMessage: return kGaugeAngle;
    // Pair arrows take one angle on the left half of the screen and another on the right.
    default: return point.x < _fWidth / 2.0f ? kLeftHalfAngle : 0.0f;
  }
}
