/*
 * Reads one player's element of the player file into the profile's fields and writes it back, and
 * keeps bonus charges, level results and best scores in between. Loading runs from the constructor
 * through LoadFromXML to fReadFrom. fReadFrom finds the player by its UTF-8 name, else takes the
 * first player, else makes a new nameless one, and splits the reading into attributes and
 * children. Saving runs from SaveToXML to fWriteTo, which removes the old element, appends a fresh
 * one at the end and points "lastplayer" at it. The sReadRecords and sWriteRecords templates share
 * the slot-and-record layout of bonuses and abilities. CalculateRecoveryRates must run after the
 * improvement levels are set.
 */
#include "game/common/PLAYER_PROFILE.h"

#include <pugixml.hpp>

#include <climits>
#include <cstdio>
#include <cstring>

#include "game/common/PLAYER_FILE.h"

// Indexed by id - 1: bonus id 1 is written as "allclickable" and id 4 as "showspec". sWriteRecords
// puts these in each child's name attribute.
const char* const PLAYER_PROFILE::BONUS_NAMES[BONUS_KINDS] = {"allclickable", "tosschips", "deleteany", "showspec"};
const char* const PLAYER_PROFILE::ABILITY_NAMES[ABILITY_KINDS] = {"startmult", "xpmult", "fadeunable", "tip"};

namespace {

// Used when the player element has no "tileset" attribute, and for every new player.
constexpr const char* kDefaultTileset = "2";
constexpr float kDefaultVolume = 0.5f;
// Improvement levels of a new player's bonuses 1..4, and (id, impr, set) of its abilities.
constexpr int kNewBonusImpr[PLAYER_PROFILE::BONUS_KINDS] = {0, 1, 0, 0};
// Index id - 1: a new player starts with bonus 2 and ability 3 at improvement level 1 and the
// others at 0.
constexpr int kNewAbilityImpr[PLAYER_PROFILE::ABILITY_KINDS] = {0, 0, 1, 0};

// Pairs for a full charge by bonus id (rows 1..4) and improvement level 4, 3, 2, any other.
constexpr int kRecoveryRates[PLAYER_PROFILE::BONUS_KINDS][4] = {
    {10, 12, 13, 15}, {4, 6, 8, 10}, {1, 2, 3, 4}, {2, 4, 6, 8}};

// A number read from the file, truncated to int; out-of-range values saturate, NaN gives 0. Read in
// double precision, so that every int the game writes comes back exactly (a float would round
// totals above 16,777,216).
int sTruncate(double value) {
  // NaN is the only value not equal to itself. The casts below would be undefined for it, so it
  // gives 0.
  if (!(value == value)) return 0;
  // The range is checked before the cast because converting a double outside int's range is
  // undefined. For example, 3e9 gives INT_MAX.
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  // Truncates toward zero: 12.9 gives 12 and -12.9 gives -12.
  return static_cast<int>(value);
}

// Only the exact lowercase text "true" counts, so "True", "1" or a missing attribute give false.
// pugixml's as_bool would also accept forms such as "1" or "yes".
bool sExactlyTrue(const pugi::xml_node& node, const char* name) {
  return std::strcmp(node.attribute(name).as_string(), "true") == 0;
}

// %g keeps at most six significant digits and drops trailing zeros, so 0.5f is written as "0.5".
std::string sShortFloat(float value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
  return text;
}

const char* sBool(bool value) { return value ? "true" : "false"; }

std::string sUtf8(const std::wstring& text) { return pugi::as_utf8(text); }

// The "player" element whose name is the given UTF-8 text; null when none.
pugi::xml_node sFindPlayer(const pugi::xml_node& document, const std::string& name) {
  // The first match wins and the comparison is byte-exact. With duplicate names, only the first
  // element is ever read or replaced.
  for (pugi::xml_node player : document.children("player")) {
    if (name == player.attribute("name").as_string()) return player;
  }
  return pugi::xml_node();
}

// Both bounds are 1-based, like the pack and level arguments of the getters and setters.
bool sInTable(int pack, int level) {
  return pack >= 1 && pack <= PLAYER_PROFILE::PACKS && level >= 1 && level <= PLAYER_PROFILE::LEVELS;
}

// Writes the slot attributes and one child per id 1..count: the values of the record with that id,
// else of the first record; with no records only the name and the id.
template <typename RECORD, typename WRITE>
void sWriteRecords(pugi::xml_node parent, const char* childName, const char* const* names, int count,
                   const int* slots, const std::vector<RECORD>& records, WRITE writeValues) {
  // The slot attributes come first, as slot1..slot3, holding the ids kept in _iBonusSlot or
  // _iAbilitySlot.
  for (int s = 0; s < PLAYER_PROFILE::SLOTS; ++s) {
    parent.append_attribute(("slot" + std::to_string(s + 1)).c_str()) = slots[s];
  }
  // A child is written for every id 1..count whichever records exist, so the file always lists all
  // kinds in id order.
  for (int id = 1; id <= count; ++id) {
    pugi::xml_node child = parent.append_child(childName);
    child.append_attribute("name") = names[id - 1];
    child.append_attribute("id") = id;
    // With no records a child keeps only its name and id; reading it back gives impr, set and
    // recover of 0.
    if (records.empty()) continue;
    // An id missing from the records copies the first record's values. For example, records with
    // ids 1 and 3 write id 2 with the values of id 1.
    const RECORD* chosen = &records.front();
    for (const RECORD& record : records) {
      if (record._iId == id) {
        chosen = &record;
        break;
      }
    }
    writeValues(child, *chosen);
  }
}

// Records with ids 1..count and the given improvement levels.
template <typename RECORD>
void sNewRecords(std::vector<RECORD>& records, const int* improvements, int count) {
  // Replaces any previous records. _iSet, and for bonuses recover and charge, keep their defaults
  // of 0.
  records.clear();
  for (int id = 1; id <= count; ++id) {
    RECORD record;
    record._iId = id;
    record._iImpr = improvements[id - 1];
    records.push_back(record);
  }
}

// Reads the slot attributes, then one record per child element (whatever its name) with "id",
// "impr" and "set", and what readValues adds.
template <typename RECORD, typename READ>
void sReadRecords(const pugi::xml_node& parent, int* slots, std::vector<RECORD>& records, READ readValues) {
  // A missing slot attribute reads as 0, meaning an empty slot.
  for (int s = 0; s < PLAYER_PROFILE::SLOTS; ++s) {
    slots[s] = parent.attribute(("slot" + std::to_string(s + 1)).c_str()).as_int();
  }
  records.clear();
  // Element order decides record order, and any element child counts. Missing attributes give 0,
  // so an element without "id" yields a record with id 0.
  for (const pugi::xml_node& child : parent.children()) {
    if (child.type() != pugi::node_element) continue;
    RECORD record;
    record._iId = child.attribute("id").as_int();
    record._iImpr = child.attribute("impr").as_int();
    record._iSet = child.attribute("set").as_int();
    readValues(child, record);
    records.push_back(record);
  }
}

}  // namespace

// With an empty name and a path, the file is read here only to get lastplayer's lpname, then read
// again by LoadFromXML. A missing lastplayer gives an empty name, which falls through to the first
// player unless some player's name is empty.
PLAYER_PROFILE::PLAYER_PROFILE(const char* path, const std::wstring& name) {
  std::wstring chosen = name;
  if (chosen.empty() && path) {
    pugi::xml_document document;
    PLAYER_FILE::fLoad(path, document);
    chosen = pugi::as_wide(document.child("lastplayer").attribute("lpname").as_string());
  }
  LoadFromXML(chosen, path);
}

void PLAYER_PROFILE::LoadFromXML(const std::wstring& name, const char* path) {
  // A null path becomes an empty string, which is also what _sFilePath then holds.
  const std::string file = path ? path : "";
  pugi::xml_document document;
  PLAYER_FILE::fLoad(file, document);
  // This must come before the path is stored, because InitNewPlayer (reached for a file without
  // players) clears _sFilePath.
  fReadFrom(document, name);
  // Kept also for a new player made from a file without players, so that a later save finds it.
  _sFilePath = file;
}

void PLAYER_PROFILE::fReadFrom(const pugi::xml_document& document, const std::wstring& name) {
  // An unreadable file and a file without players both give a new player without a name.
  pugi::xml_node player = sFindPlayer(document, sUtf8(name));
  // Falls back to the first player element when no name matches, for example an empty name or a
  // name no longer in the file.
  if (!player) player = document.child("player");
  if (!player) {
    InitNewPlayer(std::wstring());
    return;
  }
  fReadAttributes(player);
  fReadChildren(player);
  // Overrides whatever slot1 the file holds; the second and third slots keep the file's values.
  _iBonusSlot[0] = LOADED_BONUS_SLOT;
  _iAbilitySlot[0] = LOADED_ABILITY_SLOT;
}

void PLAYER_PROFILE::fReadAttributes(const pugi::xml_node& player) {
  // pugixml's as_wide converts the UTF-8 text; a missing name gives an empty name.
  _sName = pugi::as_wide(player.attribute("name").as_string());
  // Read as a double and passed through sTruncate, so a total beyond int saturates instead of
  // overflowing.
  _iTotalScore = sTruncate(player.attribute("totalscore").as_double());
  const pugi::xml_attribute tileset = player.attribute("tileset");
  // Only a missing attribute gives the default; an empty "tileset" value stays empty.
  _sTileset = tileset ? tileset.as_string() : kDefaultTileset;
  _iMoney = sTruncate(player.attribute("money").as_double());
  // A missing XP or volume attribute reads as 0, not as a new player's volume of 0.5.
  _fXP = player.attribute("XP").as_float();
  _iRank = player.attribute("rank").as_int();
  _iAbilitySlots = player.attribute("ability_slots").as_int();
  _iBonusSlots = player.attribute("bonus_slots").as_int();
  _iTilesRemoved = player.attribute("totaltilesremoved").as_int();
  _iBonusUsed = player.attribute("totalbonusused").as_int();
  _bCustomCursor = sExactlyTrue(player, "custom_cursor");
  // full_screen alone goes through as_bool, so it accepts looser forms than the other flags.
  _bFullScreen = player.attribute("full_screen").as_bool();
  _fSoundVolume = player.attribute("sound_volume").as_float();
  _fMusicVolume = player.attribute("music_volume").as_float();
  _bSeenStartComics = sExactlyTrue(player, "seen_start_comics");
  _bTilesShadowing = sExactlyTrue(player, "DoTilesShadowing");
  _bSeenEndComics = sExactlyTrue(player, "seen_end_comics");
  _bTutorialShow = sExactlyTrue(player, "tutorial_show");
  // Written as "show_shop_msg" but read from "shop_msg_show": a reloaded profile has it false.
  _bShopMsgShow = sExactlyTrue(player, "shop_msg_show");
  _iLastLevel = player.attribute("lastlevel").as_int();
  _iLastPack = player.attribute("lastpack").as_int();
  _iSessionsCount = player.attribute("sessionscount").as_int();
}

void PLAYER_PROFILE::fReadChildren(const pugi::xml_node& player) {
  // Only bonuses carry "recover". Charge is never written to the file, so a partial charge from an
  // earlier session is not kept.
  sReadRecords(player.child("bonuses"), _iBonusSlot, _vBonuses, [](const pugi::xml_node& child, Bonus& bonus) {
    bonus._iRecover = child.attribute("recover").as_int();
    bonus._iCharge = bonus._iRecover;  // a loaded bonus starts fully charged
  });
  // Abilities need nothing beyond id, impr and set, so the callback is empty.
  sReadRecords(player.child("abilities"), _iAbilitySlot, _vAbilities, [](const pugi::xml_node&, Ability&) {});

  const pugi::xml_node trophies = player.child("trophies");
  _vTrophies.clear();
  // Only numbers 1..99 are looked for. Any other trophy attribute is not read, and the next save
  // rewrites the element without it.
  for (int n = 1; n <= MAX_TROPHY; ++n) {
    // Presence is enough; the attribute's value is ignored.
    if (trophies.attribute(("id" + std::to_string(n)).c_str())) _vTrophies.push_back(n);
  }

  const pugi::xml_node levels = player.child("levels");
  for (int pack = 1; pack <= PACKS; ++pack) {
    for (int level = 1; level <= LEVELS; ++level) {
      // The pack is a single digit (1..6), so the joined names stay unique: pack 2, level 15 is
      // "lvl215".
      const pugi::xml_attribute result =
          levels.attribute(("lvl" + std::to_string(pack) + std::to_string(level)).c_str());
      // A missing attribute means no result yet. It is stored as NO_RESULT (-1), not 0, so a
      // result of 0 stays distinguishable.
      _iLevelResult[pack - 1][level - 1] = result ? result.as_int() : NO_RESULT;
    }
  }

  const pugi::xml_node packs = player.child("packs");
  for (int k = 0; k < PACKS; ++k) {
    // 1 when the packs element has "id<k+1>": for example, "id3" marks index 2 as owned.
    _iPackOwned[k] = packs && packs.attribute(("id" + std::to_string(k + 1)).c_str()) ? 1 : 0;
  }

  _vLevelsInfo.clear();
  // Entries are appended in file order, duplicates included; fGetMaxScore returns the first match.
  for (const pugi::xml_node& info : player.child("levels_info").children("level_info")) {
    LevelInfo entry;
    entry._iPack = info.attribute("pack").as_int();
    entry._iLevel = info.attribute("level").as_int();
    // Read as an unsigned 32-bit value, so a stored score never comes back negative.
    entry._llMaxScore = static_cast<int64_t>(info.attribute("MaxScore").as_uint());
    _vLevelsInfo.push_back(entry);
  }
}

// The first path given to a profile without one becomes its stored path. A later explicit path is
// used for that save only and leaves the stored path unchanged.
int PLAYER_PROFILE::SaveToXML(const char* path) {
  if (path && _sFilePath.empty()) _sFilePath = path;
  const std::string target = path ? path : _sFilePath;
  pugi::xml_document document;
  // Loads the existing document, so other players and unknown elements survive the save.
  PLAYER_FILE::fLoadForEdit(target, document);
  fWriteTo(document);
  // fSave's result is returned as it is.
  return PLAYER_FILE::fSave(target, document);
}

void PLAYER_PROFILE::fWriteTo(pugi::xml_document& document) const {
  const std::string name = sUtf8(_sName);
  // Removing and then appending moves the player's element to the end of the document; only the
  // first element of that name is removed.
  const pugi::xml_node old = sFindPlayer(document, name);
  if (old) document.remove_child(old);
  pugi::xml_node player = document.append_child("player");
  player.append_attribute("name") = name.c_str();
  pugi::xml_node last = document.child("lastplayer");
  // lastplayer is updated only when the document already has it; it is never created here.
  if (last) {
    if (!last.attribute("lpname")) last.append_attribute("lpname");
    last.attribute("lpname").set_value(name.c_str());
  }
  fWriteAttributes(player);
  fWriteChildren(player);
}

void PLAYER_PROFILE::fWriteAttributes(pugi::xml_node& player) const {
  player.append_attribute("totalscore") = _iTotalScore;
  player.append_attribute("tileset") = _sTileset.c_str();
  player.append_attribute("money") = _iMoney;
  // Floats are written as short %g text by sShortFloat, for example "0.5".
  player.append_attribute("XP") = sShortFloat(_fXP).c_str();
  player.append_attribute("rank") = _iRank;
  player.append_attribute("ability_slots") = _iAbilitySlots;
  player.append_attribute("bonus_slots") = _iBonusSlots;
  player.append_attribute("totaltilesremoved") = _iTilesRemoved;
  player.append_attribute("totalbonusused") = _iBonusUsed;
  player.append_attribute("custom_cursor") = sBool(_bCustomCursor);
  player.append_attribute("full_screen") = sBool(_bFullScreen);
  player.append_attribute("sound_volume") = sShortFloat(_fSoundVolume).c_str();
  player.append_attribute("music_volume") = sShortFloat(_fMusicVolume).c_str();
  player.append_attribute("seen_start_comics") = sBool(_bSeenStartComics);
  player.append_attribute("DoTilesShadowing") = sBool(_bTilesShadowing);
  player.append_attribute("seen_end_comics") = sBool(_bSeenEndComics);
  player.append_attribute("tutorial_show") = sBool(_bTutorialShow);
  player.append_attribute("show_shop_msg") = sBool(_bShopMsgShow);
  player.append_attribute("lastlevel") = _iLastLevel;
  player.append_attribute("lastpack") = _iLastPack;
  player.append_attribute("sessionscount") = _iSessionsCount;
}

void PLAYER_PROFILE::fWriteChildren(pugi::xml_node& player) const {
  // Each bonus child gets recover, impr and set; the charge is not written.
  sWriteRecords(player.append_child("bonuses"), "bonus", BONUS_NAMES, BONUS_KINDS, _iBonusSlot, _vBonuses,
                [](pugi::xml_node child, const Bonus& bonus) {
                  child.append_attribute("recover") = bonus._iRecover;
                  child.append_attribute("impr") = bonus._iImpr;
                  child.append_attribute("set") = bonus._iSet;
                });
  sWriteRecords(player.append_child("abilities"), "ability", ABILITY_NAMES, ABILITY_KINDS, _iAbilitySlot,
                _vAbilities, [](pugi::xml_node child, const Ability& ability) {
                  child.append_attribute("impr") = ability._iImpr;
                  child.append_attribute("set") = ability._iSet;
                });

  pugi::xml_node trophies = player.append_child("trophies");
  // Each trophy becomes an empty attribute "id<n>"; as on reading, only its presence carries
  // meaning.
  for (int trophy : _vTrophies) trophies.append_attribute(("id" + std::to_string(trophy)).c_str()) = "";

  pugi::xml_node packs = player.append_child("packs");
  for (int k = 0; k < PACKS; ++k) {
    // Only the value 1 counts as owned, which is the value the read side produces.
    if (_iPackOwned[k] == 1) packs.append_attribute(("id" + std::to_string(k + 1)).c_str()) = "";
  }

  pugi::xml_node levels = player.append_child("levels");
  for (int pack = 1; pack <= PACKS; ++pack) {
    for (int level = 1; level <= LEVELS; ++level) {
      const int result = _iLevelResult[pack - 1][level - 1];
      // Levels without a result are left out, so reading them back yields NO_RESULT again.
      if (result == NO_RESULT) continue;
      levels.append_attribute(("lvl" + std::to_string(pack) + std::to_string(level)).c_str()) = result;
    }
  }

  pugi::xml_node infos = player.append_child("levels_info");
  for (const LevelInfo& entry : _vLevelsInfo) {
    pugi::xml_node info = infos.append_child("level_info");
    info.append_attribute("pack") = entry._iPack;
    info.append_attribute("level") = entry._iLevel;
    // Written as an unsigned 32-bit value, the form the read side expects with as_uint.
    info.append_attribute("MaxScore") = static_cast<unsigned int>(static_cast<uint64_t>(entry._llMaxScore));
  }
}

// Resets every field to a new player's values. It also clears _sFilePath, so a caller that needs
// the path must set it afterwards.
void PLAYER_PROFILE::InitNewPlayer(const std::wstring& name) {
  _sName = name;
  _sFilePath.clear();
  _iTotalScore = _iMoney = 0;
  _fXP = 0.0f;
  _iRank = _iTilesRemoved = _iBonusUsed = 0;
  // A new player has one ability slot and one bonus slot.
  _iAbilitySlots = _iBonusSlots = 1;
  _iSessionsCount = 0;
  _bSeenStartComics = _bSeenEndComics = _bTilesShadowing = false;
  _bShopMsgShow = _bTutorialShow = _bCustomCursor = _bFullScreen = true;
  _fSoundVolume = _fMusicVolume = kDefaultVolume;
  _sTileset = kDefaultTileset;
  _iLastLevel = _iLastPack = 1;
  // A new player's bonuses start at their recovery rate, fully charged, not refilled by level starts.
  sNewRecords(_vBonuses, kNewBonusImpr, BONUS_KINDS);
  // Must follow sNewRecords, because the rates come from each bonus's id and level. With levels
  // {0,1,0,0} every bonus takes the "any other" column: bonus 1 needs 15 pairs, 2 needs 10, 3
  // needs 4 and 4 needs 8.
  CalculateRecoveryRates();
  for (Bonus& bonus : _vBonuses) bonus._iCharge = bonus._iRecover;
  sNewRecords(_vAbilities, kNewAbilityImpr, ABILITY_KINDS);
  _vTrophies.clear();
  // A new player has no best scores of its own yet (none taken over from the profile it replaces).
  _vLevelsInfo.clear();
  // All slots start empty (id 0), unlike a loaded profile, whose first slots are set after
  // reading.
  for (int s = 0; s < SLOTS; ++s) _iBonusSlot[s] = _iAbilitySlot[s] = 0;
  for (int& owned : _iPackOwned) owned = 0;
  for (auto& pack : _iLevelResult) {
    for (int& result : pack) result = NO_RESULT;
  }
}

void PLAYER_PROFILE::CalculateRecoveryRates() {
  for (Bonus& bonus : _vBonuses) {
    // Bonuses with ids outside 1..4 keep the recovery they already had.
    if (bonus._iId < 1 || bonus._iId > BONUS_KINDS) continue;
    const int* rates = kRecoveryRates[bonus._iId - 1];
    // For example, bonus 3 at level 4 needs 1 pair, and at level 1 or 0 it needs 4.
    switch (bonus._iImpr) {
      case 4: bonus._iRecover = rates[0]; break;
      case 3: bonus._iRecover = rates[1]; break;
      case 2: bonus._iRecover = rates[2]; break;
      default: bonus._iRecover = rates[3]; break;
    }
  }
}

void PLAYER_PROFILE::RechargeBonus() {
  for (Bonus& bonus : _vBonuses) {
    // Only bonuses with a non-zero set refill; the others keep their charge between levels.
    if (bonus._iSet != 0) bonus._iCharge = bonus._iRecover;
  }
}

void PLAYER_PROFILE::IncrPair(int n) {
  for (Bonus& bonus : _vBonuses) {
    // Adds n to every bonus not yet full, so the charge can pass recover: recover 10, charge 8 and
    // n 3 give 11.
    if (bonus._iCharge < bonus._iRecover) bonus._iCharge += n;
  }
}

int64_t PLAYER_PROFILE::fGetMaxScore(int pack, int level) const {
  for (const LevelInfo& entry : _vLevelsInfo) {
    // The first matching entry wins; a level with no entry gives 0.
    if (entry._iPack == pack && entry._iLevel == level) return entry._llMaxScore;
  }
  return 0;
}

int64_t PLAYER_PROFILE::fSetMaxScore(int pack, int level, int64_t score) {
  for (LevelInfo& entry : _vLevelsInfo) {
    if (entry._iPack != pack || entry._iLevel != level) continue;
    // Keeps the larger score and returns the stored best: with a best of 500, a score of 300
    // returns 500.
    if (score > entry._llMaxScore) entry._llMaxScore = score;
    return entry._llMaxScore;
  }
  // A level's first score is stored as it is, even if zero or negative.
  _vLevelsInfo.push_back(LevelInfo{pack, level, score});
  return score;
}

int64_t PLAYER_PROFILE::fGetSummPack(int pack) const {
  int64_t sum = 0;
  for (const LevelInfo& entry : _vLevelsInfo) {
    // Sums the best score of each entry of that pack, so duplicate entries read from the file are
    // each counted.
    if (entry._iPack == pack) sum += entry._llMaxScore;
  }
  return sum;
}

PLAYER_PROFILE::Bonus* PLAYER_PROFILE::fFindBonus(int id) {
  for (Bonus& bonus : _vBonuses) {
    // The pointer stays valid only until the vector changes, for example on a reload or
    // InitNewPlayer.
    if (bonus._iId == id) return &bonus;
  }
  return nullptr;
}

PLAYER_PROFILE::Ability* PLAYER_PROFILE::fFindAbility(int id) {
  for (Ability& ability : _vAbilities) {
    if (ability._iId == id) return &ability;
  }
  return nullptr;
}

int PLAYER_PROFILE::fGetLevelResult(int pack, int level) const {
  // Pack 7 or level 0 gives NO_RESULT instead of indexing outside the table.
  return sInTable(pack, level) ? _iLevelResult[pack - 1][level - 1] : NO_RESULT;
}

void PLAYER_PROFILE::fSetLevelResult(int pack, int level, int stars) {
  // An out-of-range pack or level is ignored without notice.
  if (sInTable(pack, level)) _iLevelResult[pack - 1][level - 1] = stars;
}
