// One player's progress (money, experience, score totals, best result and best score of every
// level, packs, trophies, bonuses and abilities) and settings, read from and written to the player
// file, where all players live side by side with the rank and pack tables. Saving edits the whole
// document, so elements this class does not know survive; it writes a temporary file beside the
// player file and renames it over the old one, so a crash never leaves a truncated file. Main
// thread only. A missing file or attribute reads as 0, false or empty; a file that cannot be parsed
// gives a new nameless player and is moved aside (never overwritten) before the next save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class PLAYER_PROFILE {
 public:
  static constexpr int PACKS = 6;
  static constexpr int LEVELS = 20;
  static constexpr int SLOTS = 3;
  static constexpr int BONUS_KINDS = 4;
  static constexpr int ABILITY_KINDS = 4;
  // Trophy numbers looked for when reading ("id1" .. "id99").
  static constexpr int MAX_TROPHY = 99;
  static constexpr int NO_RESULT = -1;
  // What every loaded profile offers in its first slots: the reshuffle and the darkening.
  static constexpr int LOADED_BONUS_SLOT = 2;
  static constexpr int LOADED_ABILITY_SLOT = 3;

  enum BONUS_ID { BONUS_ALL_CLICKABLE = 1, BONUS_TOSS_CHIPS = 2, BONUS_DELETE_ANY = 3, BONUS_SHOW_SPEC = 4 };
  enum ABILITY_ID { ABILITY_START_MULT = 1, ABILITY_XP_MULT = 2, ABILITY_FADE_UNABLE = 3, ABILITY_TIP = 4 };

  struct Bonus {
    int _iId = 0;
    int _iRecover = 0;  // pairs needed for a full charge
    int _iCharge = 0;   // pairs collected
    int _iImpr = 0;
    int _iSet = 0;      // non-zero: refilled at every level start
  };
  struct Ability {
    int _iId = 0;
    int _iImpr = 0;
    int _iSet = 0;
  };
  struct LevelInfo {
    int _iPack = 0;
    int _iLevel = 0;
    int64_t _llMaxScore = 0;
  };

  // Names in the file of bonuses and abilities 1..4.
  static const char* const BONUS_NAMES[BONUS_KINDS];
  static const char* const ABILITY_NAMES[ABILITY_KINDS];

  // Loads the named player from the file; an empty name takes the file's last player.
  PLAYER_PROFILE(const char* path, const std::wstring& name);
  PLAYER_PROFILE(const PLAYER_PROFILE&) = default;
  PLAYER_PROFILE& operator=(const PLAYER_PROFILE&) = default;
  ~PLAYER_PROFILE() = default;

  // Reads the player of that name (else the first player) from the file at path.
  void LoadFromXML(const std::wstring& name, const char* path);
  // The same from a parsed document; a document without players gives a new nameless player.
  void fReadFrom(const pugi::xml_document& document, const std::wstring& name);
  // Writes this player into the file (null path: the path it was loaded from). 1 when written,
  // -1 when the file could not be written (the old file is then unchanged).
  int SaveToXML(const char* path = nullptr);
  // Replaces this player's element in the document (appended last) and names it the last player.
  void fWriteTo(pugi::xml_document& document) const;
  void InitNewPlayer(const std::wstring& name);
  void CalculateRecoveryRates();
  void RechargeBonus();
  void IncrPair(int n);
  int64_t fGetMaxScore(int pack, int level) const;
  int64_t fSetMaxScore(int pack, int level, int64_t score);
  int64_t fGetSummPack(int pack) const;

  // The bonus or ability with that id; null when the profile holds none.
  Bonus* fFindBonus(int id);
  Ability* fFindAbility(int id);
  // The stored result of a level (pack and level from 1); NO_RESULT outside the table.
  int fGetLevelResult(int pack, int level) const;
  void fSetLevelResult(int pack, int level, int stars);

  std::wstring _sName;
  std::string _sFilePath;
  int _iTotalScore = 0;
  int _iMoney = 0;
  float _fXP = 0.0f;
  int _iRank = 0;
  int _iTilesRemoved = 0;
  int _iBonusUsed = 0;
  int _iAbilitySlots = 0;
  int _iBonusSlots = 0;
  int _iLastPack = 0;
  int _iLastLevel = 0;
  float _fSoundVolume = 0.0f;
  float _fMusicVolume = 0.0f;
  bool _bCustomCursor = false;
  bool _bFullScreen = false;
  bool _bSeenStartComics = false;
  bool _bSeenEndComics = false;
  bool _bTutorialShow = false;
  bool _bShopMsgShow = false;
  bool _bTilesShadowing = false;
  std::string _sTileset;
  std::vector<Bonus> _vBonuses;
  std::vector<Ability> _vAbilities;
  int _iBonusSlot[SLOTS] = {};
  int _iAbilitySlot[SLOTS] = {};
  int _iPackOwned[PACKS] = {};
  std::vector<int> _vTrophies;
  int _iLevelResult[PACKS][LEVELS] = {};
  std::vector<LevelInfo> _vLevelsInfo;
  int _iSessionsCount = 0;

 private:
  void fReadAttributes(const pugi::xml_node& player);
  void fReadChildren(const pugi::xml_node& player);
  void fWriteAttributes(pugi::xml_node& player) const;
  void fWriteChildren(pugi::xml_node& player) const;
};
