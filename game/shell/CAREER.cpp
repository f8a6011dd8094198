/*
 * Reads the rank and pack tables and the career effect timings from XML, and derives from a
 * profile's XP its rank, the next rank's XP and the XP bar's share. It decides which packs are
 * open, their average stars and which pack unlocks next, queues finished levels for the
 * grow-and-fade glow on the level after, and runs the money and XP count-up. During a count-up the
 * profile holds the shown values and the targets hold the real ones, so saving goes through
 * fSaveProfile, which writes the targets.
 */
#include "game/shell/CAREER.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

bool sInTable(int pack, int level) {
  return pack >= 1 && pack <= CAREER::PACKS && level >= 1 && level <= CAREER::LEVELS;
}

uint32_t sReadColor(const char* text) {
  // Parses hex text; text starting with no hex digit gives 0.
  return static_cast<uint32_t>(std::strtoul(text, nullptr, 16));
}

}  // namespace

void CAREER::fReadTables(const pugi::xml_document& playerFile) {
  // Both tables are emptied first, so a reread replaces them; missing attributes read as empty
  // text or 0.
  _vRanks.clear();
  for (PACK_INFO& pack : _packs) pack = PACK_INFO();

  const pugi::xml_node ranks = playerFile.child("ranks");
  for (const pugi::xml_node& rank : ranks.children()) {
    // Comments and text between elements are skipped; ranks keep document order, which fRankIndex
    // takes as rising XP.
    if (rank.type() != pugi::node_element) continue;
    _vRanks.push_back(RANK{rank.attribute("title").as_string(), rank.attribute("xp").as_int()});
  }
  for (const pugi::xml_node& entry : playerFile.child("packs").children()) {
    if (entry.type() != pugi::node_element) continue;
    const std::string id = entry.attribute("id").as_string();
    for (int pack = 1; pack <= PACKS; ++pack) {
      // The id must equal the decimal number exactly, so "01" or an unknown id fills no pack.
      if (id != std::to_string(pack)) continue;
      PACK_INFO& info = _packs[pack - 1];
      info._sName = entry.attribute("name").as_string();
      info._sRank = entry.attribute("rank").as_string();
      info._iPrice = entry.attribute("price").as_int();
      // The XP needed is that of the rank with the same title, or 0 when no rank has it.
      const pugi::xml_node rank = ranks.find_child_by_attribute("rank", "title", info._sRank.c_str());
      info._iXPNeeded = rank.attribute("xp").as_int();
    }
  }
}

int CAREER::fReadTablesFile(const std::string& path) {
  pugi::xml_document document;
  const bool parsed = static_cast<bool>(document.load_file(path.c_str()));
  // A failed parse is read as an empty document, clearing both tables; 1 means parsed, -1 not.
  if (!parsed) document.reset();
  fReadTables(document);
  return parsed ? 1 : -1;
}

void CAREER::fReadEffects(const pugi::xml_node& effects) {
  const pugi::xml_node money = effects.child("increment_money_and_xp");
  const pugi::xml_node unblock = effects.child("lvlbtn_unblock");
  // Missing nodes or attributes read as 0, except the unlock scale, which defaults to 1.
  _effects._fEffectDelay = money.attribute("effect_delay").as_float();
  _effects._fIncrDelay = money.attribute("incr_delay").as_float();
  // The increment is read as a number and truncated, so "2.9" gives 2.
  _effects._iIncrement = static_cast<int>(money.attribute("increment").as_float());
  _effects._uColor = sReadColor(money.attribute("color").as_string());
  _effects._fUnblockScale = unblock.attribute("incr_to_scale").as_float(1.0f);
  _effects._fUnblockTime = unblock.attribute("incr_time").as_float();
  _effects._fUnblockFade = unblock.attribute("fade_time").as_float();
}

const CAREER::PACK_INFO& CAREER::fPack(int pack) const {
  static const PACK_INFO none;
  return pack >= 1 && pack <= PACKS ? _packs[pack - 1] : none;
}

int CAREER::fRankIndex(float xp) const {
  if (_vRanks.empty()) return -1;
  // Finds the last rank whose successor needs more than xp: with ranks at 0, 100 and 300, xp 150
  // gives 1, xp 300 gives 2, and xp below the first rank still gives 0.
  for (size_t i = 0; i + 1 < _vRanks.size(); ++i) {
    if (static_cast<float>(_vRanks[i + 1]._iXP) > xp) return static_cast<int>(i);
  }
  return static_cast<int>(_vRanks.size()) - 1;
}

int CAREER::fNextRankXP(float xp) const {
  const int index = fRankIndex(xp);
  // 0 with no ranks or at the top rank.
  if (index < 0 || index + 1 >= static_cast<int>(_vRanks.size())) return 0;
  return _vRanks[index + 1]._iXP;
}

std::string CAREER::fRankTitle(float xp) const {
  const int index = fRankIndex(xp);
  return index < 0 ? std::string() : _vRanks[index]._sTitle;
}

float CAREER::fXPBarShare(float xp) const {
  const int index = fRankIndex(xp);
  if (index < 0) return 0.0f;
  // The top rank, or two ranks with equal XP, show a full bar.
  if (index + 1 >= static_cast<int>(_vRanks.size())) return 1.0f;
  const float from = static_cast<float>(_vRanks[index]._iXP);
  const float to = static_cast<float>(_vRanks[index + 1]._iXP);
  if (to <= from) return 1.0f;
  // With ranks at 100 and 300, xp 150 fills (150 - 100) / 200 = 0.25 of the bar.
  return std::clamp((xp - from) / (to - from), 0.0f, 1.0f);
}

bool CAREER::sPackOpen(const PLAYER_PROFILE& profile, int pack) {
  if (pack < 1 || pack > PACKS) return false;
  return pack == 1 || profile._iPackOwned[pack - 1] == 1;
}

int CAREER::sPackStars(const PLAYER_PROFILE& profile, int pack) {
  if (!sPackOpen(profile, pack)) return 0;
  int sum = 0;
  int count = 0;
  for (int level = 1; level <= LEVELS; ++level) {
    const int result = profile.fGetLevelResult(pack, level);
    // Negative results count as unplayed; integer division makes results 3, 2 and 2 give 2, and a
    // pack with none gives 0.
    if (result < 0) continue;
    sum += result;
    ++count;
  }
  return sum / std::max(count, 1);
}

int CAREER::fPackToUnlock(const PLAYER_PROFILE& profile) const {
  for (int pack = 2; pack <= PACKS; ++pack) {
    if (sPackOpen(profile, pack)) continue;
    // Returns the first closed pack whose XP need is met and whose previous pack's last level has
    // a positive result, so one pack opens per call.
    if (profile._fXP >= static_cast<float>(_packs[pack - 1]._iXPNeeded) &&
        profile.fGetLevelResult(pack - 1, LEVELS) > 0) {
      return pack;
    }
  }
  return 0;
}

int CAREER::CheckRankAndXP(PLAYER_PROFILE& profile, bool unlock) {
  // Stars, rank, next-rank XP and bar share are cached on every call, unlocking or not.
  for (int pack = 1; pack <= PACKS; ++pack) _iPackStars[pack - 1] = sPackStars(profile, pack);
  _iRankIndex = fRankIndex(profile._fXP);
  _iNextRankXP = fNextRankXP(profile._fXP);
  _fBarShare = fXPBarShare(profile._fXP);
  if (!unlock) return 0;

  const int opened = fPackToUnlock(profile);
  if (opened == 0) return 0;
  // The opened pack's first level becomes the last played, and the save goes through fSaveProfile
  // so a running count-up writes its targets.
  profile._iPackOwned[opened - 1] = 1;
  profile._iLastLevel = 1;
  profile._iLastPack = opened;
  fSaveProfile(profile);
  return opened;
}

int CAREER::sOpenLevels(const PLAYER_PROFILE& profile, int pack, bool open[LEVELS]) {
  int opened = 0;
  for (int level = 1; level <= LEVELS; ++level) {
    open[level - 1] = level == 1 || profile.fGetLevelResult(pack, level) != PLAYER_PROFILE::NO_RESULT;
  }
  // Only the first level without a result whose predecessor has a result of 0 or more is opened
  // too; its number is returned, or 0.
  for (int level = 2; level <= LEVELS && opened == 0; ++level) {
    if (profile.fGetLevelResult(pack, level) == PLAYER_PROFILE::NO_RESULT &&
        profile.fGetLevelResult(pack, level - 1) >= 0) {
      open[level - 1] = true;
      opened = level;
    }
  }
  return opened;
}

bool CAREER::fLevelFinished(PLAYER_PROFILE& profile, int pack, int level) {
  // The last level and levels outside the table unlock nothing.
  if (!sInTable(pack, level) || level >= LEVELS) return false;
  if (profile.fGetLevelResult(pack, level + 1) != PLAYER_PROFILE::NO_RESULT) return false;
  // The finished level is queued; fGlowLevel shows the glow on the level after it, which also
  // becomes the last played.
  _vUnlockQueue.push_back(level);
  profile._iLastLevel = level + 1;
  profile._iLastPack = pack;
  return true;
}

void CAREER::fUpdateUnlockQueue(float dt) {
  if (_vUnlockQueue.empty()) return;
  // The front entry's timer runs through the grow time and then the fade time; the next update
  // drops it and restarts the timer without advancing it.
  if (_fUnlockTime < _effects._fUnblockTime) {
    _fUnlockTime += dt;
  } else if (_fUnlockTime < _effects._fUnblockTime + _effects._fUnblockFade) {
    _fUnlockTime += dt;
  } else {
    _vUnlockQueue.erase(_vUnlockQueue.begin());
    _fUnlockTime = 0.0f;
  }
}

void CAREER::fClearUnlockQueue() {
  _vUnlockQueue.clear();
  _fUnlockTime = 0.0f;
}

int CAREER::fGlowLevel() const { return _vUnlockQueue.empty() ? 0 : _vUnlockQueue.front() + 1; }

float CAREER::fGlowScale() const {
  // Grows on while it fades; a zero grow time shows the full scale at once.
  if (_effects._fUnblockTime <= 0.0f) return _effects._fUnblockScale;
  // Linear from 1 to the full scale over the grow time: scale 1.5, grow time 0.4 and time 0.2 give
  // 1.25.
  return (_effects._fUnblockScale - 1.0f) * _fUnlockTime / _effects._fUnblockTime + 1.0f;
}

float CAREER::fGlowAlpha() const {
  const float fading = _fUnlockTime - _effects._fUnblockTime;
  // Opaque while growing, then linear to 0 over the fade: fade 0.5 and 0.25 into it give 127.5.
  if (fading <= 0.0f) return 255.0f;
  if (_effects._fUnblockFade <= 0.0f) return 0.0f;
  return std::clamp(1.0f - fading / _effects._fUnblockFade, 0.0f, 1.0f) * 255.0f;
}

void CAREER::fSnapshot(const PLAYER_PROFILE& profile) { fSnapshot(profile._iMoney, static_cast<int>(profile._fXP)); }

// Records money and XP before a gain, for fStartCountUp to compare against.
void CAREER::fSnapshot(int money, int xp) {
  _iTargetMoney = money;
  _iTargetXP = xp;
}

bool CAREER::fStartCountUp(PLAYER_PROFILE& profile) {
  // A count-up already running keeps counting towards its targets (the end comics and the packs
  // screen after them both start one).
  if (_bIncrementAnim) return true;
  if (!(_iTargetMoney < profile._iMoney || profile._fXP > static_cast<float>(_iTargetXP))) return false;
  _bIncrementAnim = true;
  _fDelayTime = 0.0f;
  _fStepTime = 0.0f;
  _fStep = static_cast<float>(_effects._iIncrement);
  // The swap leaves the profile showing the snapshot values and the targets holding the real ones;
  // the XP target is truncated.
  std::swap(profile._iMoney, _iTargetMoney);
  const float before = static_cast<float>(_iTargetXP);
  _iTargetXP = static_cast<int>(profile._fXP);
  profile._fXP = before;
  return true;
}

int CAREER::fUpdateCountUp(PLAYER_PROFILE& profile, float dt) {
  if (!_bIncrementAnim) return COUNT_IDLE;
  // The effect delay is waited once per count-up, then each step waits the step delay and happens
  // on the update after it is reached.
  if (_fDelayTime < _effects._fEffectDelay) {
    _fDelayTime += dt;
    return COUNT_IDLE;
  }
  if (_fStepTime < _effects._fIncrDelay) {
    _fStepTime += dt;
    return COUNT_IDLE;
  }
  int result = COUNT_STEP;
  if (profile._iMoney < _iTargetMoney) {
    // Once the step reaches the target amount itself, it becomes MONEY_STEP_SHARE of what remains.
    if (_fStep >= static_cast<float>(_iTargetMoney)) {
      _fStep = static_cast<float>(_iTargetMoney - profile._iMoney) * MONEY_STEP_SHARE;
    }
    // Every step gains at least 1 and never passes the target, so the count always ends.
    const int64_t next = static_cast<int64_t>(std::floor(static_cast<double>(profile._iMoney) + _fStep));
    profile._iMoney = static_cast<int>(
        std::min<int64_t>(_iTargetMoney, std::max<int64_t>(next, int64_t{profile._iMoney} + 1)));
    result |= COUNT_MONEY;
  }
  if (profile._fXP < static_cast<float>(_iTargetXP)) {
    // XP climbs one unit per step.
    profile._fXP = std::min(profile._fXP + 1.0f, static_cast<float>(_iTargetXP));
  }
  _fStepTime = 0.0f;
  // Ending requires both targets reached; fFinishCountUp then snaps to them exactly.
  if (profile._iMoney >= _iTargetMoney && profile._fXP >= static_cast<float>(_iTargetXP)) {
    fFinishCountUp(profile);
    result |= COUNT_DONE;
  }
  return result;
}

void CAREER::fAddXP(PLAYER_PROFILE& profile, float xp) {
  profile._fXP += xp;
  // While counting, the gain also raises the target, truncated to whole units.
  if (_bIncrementAnim) _iTargetXP += static_cast<int>(xp);
}

void CAREER::fFinishCountUp(PLAYER_PROFILE& profile) {
  if (!_bIncrementAnim) return;
  profile._iMoney = _iTargetMoney;
  profile._fXP = static_cast<float>(_iTargetXP);
  _bIncrementAnim = false;
}

int CAREER::fSaveProfile(PLAYER_PROFILE& profile) const {
  // While counting, the targets are saved and the shown values put back, so the file never keeps a
  // partial count.
  if (!_bIncrementAnim) return profile.SaveToXML();
  const int money = profile._iMoney;
  const float xp = profile._fXP;
  profile._iMoney = _iTargetMoney;
  profile._fXP = static_cast<float>(_iTargetXP);
  const int saved = profile.SaveToXML();
  profile._iMoney = money;
  profile._fXP = xp;
  return saved;
}
