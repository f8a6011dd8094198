// The career rules of the packs and level screens, kept apart from their drawing: the rank and pack
// tables of the player file, the rank for an experience, pack star averages and pack unlocks
// (CheckRankAndXP), which level buttons are open, the level-unlock glow queue, and the money and
// experience count-up of the left panel. MAHJONG_GAME_MANAGER owns one CAREER for the whole run and
// calls it from LoadPacks, SwitchTonewGameState, UpdatePack, LevelComplete and UpdateLeftPanel.
// Holds no pointers; the profile is passed to each call. Main thread only. Missing tables or values
// read as empty and 0 (no rank, no pack requirement); pack and level numbers outside 1..6 / 1..20
// are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/common/PLAYER_PROFILE.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class CAREER {
 public:
  static constexpr int PACKS = PLAYER_PROFILE::PACKS;
  static constexpr int LEVELS = PLAYER_PROFILE::LEVELS;
  static constexpr int LEVELS_PER_PAGE = 10;
  static constexpr float MONEY_STEP_SHARE = 0.4f;  // a too-large step shrinks to this share of the rest

  struct RANK {
    std::string _sTitle;  // rank key ("Candidate" ...)
    int _iXP = 0;         // experience at which the rank begins
  };
  struct PACK_INFO {
    std::string _sName;   // pack key ("Flourishing Lotus" ...)
    std::string _sRank;   // rank key required
    int _iXPNeeded = 0;   // xp of that rank
    int _iPrice = 0;
  };
  // The count-up and glow timings of "fx_params.xml" (element effects).
  struct EFFECTS {
    float _fEffectDelay = 0.0f;  // increment_money_and_xp effect_delay
    float _fIncrDelay = 0.0f;    // increment_money_and_xp incr_delay
    int _iIncrement = 0;         // increment_money_and_xp increment
    uint32_t _uColor = 0;        // increment_money_and_xp color
    float _fUnblockScale = 1.0f; // lvlbtn_unblock incr_to_scale
    float _fUnblockTime = 0.0f;  // lvlbtn_unblock incr_time
    float _fUnblockFade = 0.0f;  // lvlbtn_unblock fade_time
  };
  // What one count-up step did (bits of fUpdateCountUp's answer).
  enum COUNT_UP { COUNT_IDLE = 0, COUNT_STEP = 1, COUNT_MONEY = 2, COUNT_DONE = 4 };

  CAREER() = default;

  // Reads the ranks and packs elements at the top level of a player file; missing ones leave empty
  // tables. fReadTablesFile loads the file first (1 when it could be parsed, else -1 and empty tables).
  void fReadTables(const pugi::xml_document& playerFile);
  int fReadTablesFile(const std::string& path);
  // Reads the effects element of a parsed "fx_params.xml"; missing values read as 0 (scale 1).
  void fReadEffects(const pugi::xml_node& effects);
  void fSetEffects(const EFFECTS& effects) { _effects = effects; }

  const std::vector<RANK>& fRanks() const { return _vRanks; }
  // Pack 1..6; an empty record for a pack the table does not list.
  const PACK_INFO& fPack(int pack) const;

  // Index into the rank table for that experience: the first rank whose next one begins above it,
  // else the last; -1 for an empty table.
  int fRankIndex(float xp) const;
  // The next rank's threshold, 0 at the last rank or with an empty table.
  int fNextRankXP(float xp) const;
  // The rank key for that experience, empty with an empty table.
  std::string fRankTitle(float xp) const;
  // Share 0..1 of the experience bar: progress from the current rank towards the next; full (1) at
  // the last rank.
  float fXPBarShare(float xp) const;

  // Average stars (integer division) of a pack's finished levels, 0 for a locked pack or none.
  static int sPackStars(const PLAYER_PROFILE& profile, int pack);
  // Pack open on the packs screen: pack 1 always, others by the profile's pack flag.
  static bool sPackOpen(const PLAYER_PROFILE& profile, int pack);
  // The pack that CheckRankAndXP(true) would open now (2..6), or 0: the first locked pack whose rank
  // the experience has reached and whose previous pack's level 20 is won.
  int fPackToUnlock(const PLAYER_PROFILE& profile) const;

  // The manager's CheckRankAndXP: recomputes the pack star averages, rank and experience bar; with
  // unlock, opens at most one pack (pack flag, last level 1 and last pack set, profile saved through
  // fSaveProfile). Answers the pack opened (2..6) or 0. The manager then glows level 1 and that pack,
  // starts its lock break and flash, and starts the rank flash whenever unlock is set.
  int CheckRankAndXP(PLAYER_PROFILE& profile, bool unlock);
  int fStars(int pack) const { return pack >= 1 && pack <= PACKS ? _iPackStars[pack - 1] : 0; }
  int fCurrentRank() const { return _iRankIndex; }
  int fCurrentNextRankXP() const { return _iNextRankXP; }
  float fCurrentBarShare() const { return _fBarShare; }

  // Which level buttons of a pack are open: levels with a result, level 1, and the first level not
  // yet won right after a won one. Answers that newly opened level (0 when there is none); its page
  // is 2 above level 10.
  static int sOpenLevels(const PLAYER_PROFILE& profile, int pack, bool open[LEVELS]);
  static int sPageOfLevel(int level) { return level > LEVELS_PER_PAGE ? 2 : 1; }

  // The manager's part 2 of LevelComplete (after the board stored the result): when this finish
  // opens the next level, queues its glow and makes it the profile's last level. True when queued.
  bool fLevelFinished(PLAYER_PROFILE& profile, int pack, int level);
  // The level-unlock glow: one entry at a time grows (scale reaching incr_to_scale at incr_time and
  // growing on), fades over fade_time after incr_time, then leaves the queue. The glow marks the level after the queued one (fGlowLevel, 0 when empty).
  void fUpdateUnlockQueue(float dt);
  void fClearUnlockQueue();
  const std::vector<int>& fUnlockQueue() const { return _vUnlockQueue; }
  int fGlowLevel() const;
  float fGlowScale() const;
  float fGlowAlpha() const;  // 0..255

  // Count-up. fSnapshot on entering play keeps the values from before the level; fStartCountUp when
  // a menu screen comes back from a finished level swaps them into the profile (true when there is
  // something to count, or when a count-up already runs: it goes on unchanged); fUpdateCountUp
  // steps it (COUNT_ bits: after COUNT_STEP the manager runs CheckRankAndXP(true) and
  // CheckTrophies(47), COUNT_MONEY plays "money.ogg"); fFinishCountUp ends it at the targets (Back,
  // a level started). A cleared count-up (player change) just forgets the targets. Each
  // count-up starts with the increment as its step and every step gains at least 1, so it always
  // ends, and a small win never slows the count of a later big one.
  void fSnapshot(const PLAYER_PROFILE& profile);
  // The same from the money and experience kept by the caller.
  void fSnapshot(int money, int xp);
  bool fStartCountUp(PLAYER_PROFILE& profile);
  int fUpdateCountUp(PLAYER_PROFILE& profile, float dt);
  void fFinishCountUp(PLAYER_PROFILE& profile);
  // Adds experience earned outside a level (a cheat key); a running count-up counts up to it too.
  void fAddXP(PLAYER_PROFILE& profile, float xp);
  void fClearCountUp() { _bIncrementAnim = false; }
  bool fCounting() const { return _bIncrementAnim; }
  int fTargetMoney() const { return _iTargetMoney; }
  int fTargetXP() const { return _iTargetXP; }

  // Saves the profile to its file; while a count-up runs, the file gets the final money and
  // experience, never the values shown mid-way. Answers SaveToXML's result.
  int fSaveProfile(PLAYER_PROFILE& profile) const;

 private:
  std::vector<RANK> _vRanks;
  PACK_INFO _packs[PACKS];
  EFFECTS _effects;

  int _iPackStars[PACKS] = {};
  int _iRankIndex = -1;
  int _iNextRankXP = 0;
  float _fBarShare = 0.0f;

  std::vector<int> _vUnlockQueue;
  float _fUnlockTime = 0.0f;

  bool _bIncrementAnim = false;
  int _iTargetMoney = 0;
  int _iTargetXP = 0;
  float _fDelayTime = 0.0f;
  float _fStepTime = 0.0f;
  float _fStep = 0.0f;  // money per step: the increment, shrunk for a small target
};
