// PLAYER_PROFILE and the player file: save and load round trips of every field, the file's exact
// attribute texts and order, the read rules (exact "true", the full-screen letters, truncated
// numbers, the slot overrides, full charge on load), the score table and the recovery rates, and
// the safe save (no temporary left behind, a broken file moved aside, never overwritten).
#include <functional>
#include <vector>

#include "game/common/PLAYER_PROFILE.h"
#include "tests/common/PROFILE_FIXTURE.h"

namespace {

using profile_test::kDefaultPlayerFile;

// Fixture for the profile tests; every helper works on the one player file at _sPath, so a test
// that saves and then parses or reads sees the same file.
class ProfileTest : public profile_test::PROFILE_FIXTURE {
 protected:
  // A new player named `name`, changed by `edit`, saved into the default file and read back.
  PLAYER_PROFILE fRoundTrip(const std::function<void(PLAYER_PROFILE&)>& edit, const std::wstring& name = L"Ann") {
    // Starts from the default file content so the save has a document to add the player to;
    // InitNewPlayer then gives the new-player defaults that NewPlayerDefaults checks.
    fWrite(kDefaultPlayerFile);
    PLAYER_PROFILE profile(_sPath.c_str(), L"");
    profile.InitNewPlayer(name);
    edit(profile);
    // SaveToXML reports 1 on success and -1 when the file cannot be written; a failed save is
    // flagged here, yet the read-back still runs.
    EXPECT_EQ(profile.SaveToXML(_sPath.c_str()), 1);
    // A second profile built from the file by name, so every field the caller checks came through
    // the saved text and not through the edited object.
    return PLAYER_PROFILE(_sPath.c_str(), name);
  }
  // Returns the first "player" element of the parsed file.
  pugi::xml_node fSavedPlayer() { return fParse()->child("player"); }
};

TEST_F(ProfileTest, EveryFieldSurvivesSaveAndLoad) {
  const PLAYER_PROFILE loaded = fRoundTrip([](PLAYER_PROFILE& p) {
    p._iTotalScore = 123456789;  // above the float range of exact integers
    p._iMoney = 7890;
    p._fXP = 41.5f;
    p._iRank = 3;
    p._iTilesRemoved = 999;
    p._iBonusUsed = 17;
    p._iAbilitySlots = 2;
    p._iBonusSlots = 3;
    p._iLastPack = 4;
    p._iLastLevel = 19;
    p._fSoundVolume = 0.25f;
    p._fMusicVolume = 0.75f;
    p._bCustomCursor = false;
    p._bFullScreen = false;
    p._bSeenStartComics = true;
    p._bSeenEndComics = true;
    p._bTutorialShow = false;
    p._bTilesShadowing = true;
    p._sTileset = "3";
    // Bonus fields in order are id, recover, charge, impr, set; each charge is 0 here, so the
    // checks below prove that load sets the charge from recover (12, 6, 2 and 4).
    p._vBonuses = {{1, 12, 0, 3, 1}, {2, 6, 2, 3, 0}, {3, 2, 0, 3, 0}, {4, 4, 1, 3, 1}};
    p._vAbilities = {{1, 2, 1}, {2, 0, 0}, {3, 4, 1}, {4, 1, 0}};
    // Only slot indices 1 and 2 keep the saved value; index 0 is replaced on load by the LOADED_
    // constants.
    p._iBonusSlot[1] = 3;
    p._iBonusSlot[2] = 4;
    p._iAbilitySlot[1] = 2;
    p._iAbilitySlot[2] = 1;
    // Pack index k is stored as attribute id<k+1>, so indices 0, 2 and 5 are packs 1, 3 and 6.
    p._iPackOwned[0] = p._iPackOwned[2] = p._iPackOwned[5] = 1;
    // Saved in this order and read back sorted, as {1, 5, 26}.
    p._vTrophies = {5, 26, 1};
    // Level results are indexed [pack-1][level-1] and -1 means not finished; 0 on pack 6 level 20
    // shows that a zero result survives apart from -1.
    p._iLevelResult[0][0] = 3;
    p._iLevelResult[5][19] = 0;
    // Each entry is {pack, level, best score}, as fGetMaxScore(pack, level) reads it.
    p._vLevelsInfo = {{1, 1, 4200}, {6, 20, 1}};
    p._iSessionsCount = 12;
  });
  EXPECT_EQ(loaded._sName, L"Ann");
  EXPECT_EQ(loaded._sFilePath, _sPath);
  EXPECT_EQ(loaded._iTotalScore, 123456789);
  EXPECT_EQ(loaded._iMoney, 7890);
  EXPECT_FLOAT_EQ(loaded._fXP, 41.5f);
  EXPECT_EQ(loaded._iRank, 3);
  EXPECT_EQ(loaded._iTilesRemoved, 999);
  EXPECT_EQ(loaded._iBonusUsed, 17);
  EXPECT_EQ(loaded._iAbilitySlots, 2);
  EXPECT_EQ(loaded._iBonusSlots, 3);
  EXPECT_EQ(loaded._iLastPack, 4);
  EXPECT_EQ(loaded._iLastLevel, 19);
  EXPECT_FLOAT_EQ(loaded._fSoundVolume, 0.25f);
  EXPECT_FLOAT_EQ(loaded._fMusicVolume, 0.75f);
  EXPECT_FALSE(loaded._bCustomCursor);
  EXPECT_FALSE(loaded._bFullScreen);
  EXPECT_TRUE(loaded._bSeenStartComics);
  EXPECT_TRUE(loaded._bSeenEndComics);
  EXPECT_FALSE(loaded._bTutorialShow);
  EXPECT_TRUE(loaded._bTilesShadowing);
  EXPECT_EQ(loaded._sTileset, "3");
  ASSERT_EQ(loaded._vBonuses.size(), 4u);
  // There is no charge column, since after load each charge must equal the recover column.
  const int bonus[4][4] = {{1, 12, 3, 1}, {2, 6, 3, 0}, {3, 2, 3, 0}, {4, 4, 3, 1}};  // id recover impr set
  for (size_t i = 0; i < 4; ++i) {
    const PLAYER_PROFILE::Bonus& b = loaded._vBonuses[i];
    EXPECT_EQ(b._iId, bonus[i][0]);
    EXPECT_EQ(b._iRecover, bonus[i][1]);
    EXPECT_EQ(b._iCharge, bonus[i][1]) << "a loaded bonus is fully charged";
    EXPECT_EQ(b._iImpr, bonus[i][2]);
    EXPECT_EQ(b._iSet, bonus[i][3]);
  }
  ASSERT_EQ(loaded._vAbilities.size(), 4u);
  const int ability[4][3] = {{1, 2, 1}, {2, 0, 0}, {3, 4, 1}, {4, 1, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(loaded._vAbilities[i]._iId, ability[i][0]);
    EXPECT_EQ(loaded._vAbilities[i]._iImpr, ability[i][1]);
    EXPECT_EQ(loaded._vAbilities[i]._iSet, ability[i][2]);
  }
  // The first slot reads as the constant whatever was saved.
  EXPECT_EQ(loaded._iBonusSlot[0], PLAYER_PROFILE::LOADED_BONUS_SLOT);
  EXPECT_EQ(loaded._iBonusSlot[1], 3);
  EXPECT_EQ(loaded._iBonusSlot[2], 4);
  EXPECT_EQ(loaded._iAbilitySlot[0], PLAYER_PROFILE::LOADED_ABILITY_SLOT);
  EXPECT_EQ(loaded._iAbilitySlot[1], 2);
  EXPECT_EQ(loaded._iAbilitySlot[2], 1);
  const int owned[6] = {1, 0, 1, 0, 0, 1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(loaded._iPackOwned[k], owned[k]) << "pack " << k + 1;
  EXPECT_EQ(loaded._vTrophies, (std::vector<int>{1, 5, 26}));
  for (int pack = 1; pack <= 6; ++pack) {
    for (int level = 1; level <= 20; ++level) {
      // Only the two cells set above hold results; every other pack and level reads -1.
      const int expected = pack == 1 && level == 1 ? 3 : pack == 6 && level == 20 ? 0 : -1;
      EXPECT_EQ(loaded.fGetLevelResult(pack, level), expected) << "pack " << pack << " level " << level;
    }
  }
  ASSERT_EQ(loaded._vLevelsInfo.size(), 2u);
  EXPECT_EQ(loaded.fGetMaxScore(1, 1), 4200);
  EXPECT_EQ(loaded.fGetMaxScore(6, 20), 1);
  EXPECT_EQ(loaded._iSessionsCount, 12);
  EXPECT_FALSE(loaded._bShopMsgShow);
}

// One value as the file holds it and as it reads back.
struct FILE_CASE {
  // Label given to SCOPED_TRACE, so a failing case names itself.
  const char* _sName;
  std::function<void(PLAYER_PROFILE&)> _edit;
  const char* _sChild;      // child of "player" holding the attribute; "" for "player" itself
  // Attribute looked up under the holder; "" skips the file check and only runs _check.
  const char* _sAttribute;
  const char* _sText;       // expected text; null when the attribute must be absent
  // Test on the profile read back from the file.
  std::function<bool(const PLAYER_PROFILE&)> _check;
};

TEST_F(ProfileTest, ValuesAreWrittenAsGivenAndReadBack) {
  // Level attributes are "lvl" + pack + level with no separator, so pack 1 level 11 is lvl111;
  // that case also checks that pack 1 level 1 stays -1. A level left at -1 writes no attribute.
  // The best score 5000000000 keeps only its low 32 bits: 5000000000 - 4294967296 = 705032704,
  // both in the file and on read.
  const std::vector<FILE_CASE> cases = {
      {"experience 12", [](PLAYER_PROFILE& p) { p._fXP = 12.0f; }, "", "XP", "12",
       [](const PLAYER_PROFILE& p) { return p._fXP == 12.0f; }},
      {"sound volume 0.5", [](PLAYER_PROFILE& p) { p._fSoundVolume = 0.5f; }, "", "sound_volume", "0.5",
       [](const PLAYER_PROFILE& p) { return p._fSoundVolume == 0.5f; }},
      {"music volume 0.5", [](PLAYER_PROFILE& p) { p._fMusicVolume = 0.5f; }, "", "music_volume", "0.5",
       [](const PLAYER_PROFILE& p) { return p._fMusicVolume == 0.5f; }},
      {"pack 2 level 7, 3 stars", [](PLAYER_PROFILE& p) { p.fSetLevelResult(2, 7, 3); }, "levels", "lvl27", "3",
       [](const PLAYER_PROFILE& p) { return p.fGetLevelResult(2, 7) == 3; }},
      {"pack 1 level 11", [](PLAYER_PROFILE& p) { p.fSetLevelResult(1, 11, 2); }, "levels", "lvl111", "2",
       [](const PLAYER_PROFILE& p) { return p.fGetLevelResult(1, 11) == 2 && p.fGetLevelResult(1, 1) == -1; }},
      {"level never finished", [](PLAYER_PROFILE&) {}, "levels", "lvl11", nullptr,
       [](const PLAYER_PROFILE& p) { return p.fGetLevelResult(1, 1) == -1; }},
      {"best score above 32 bits", [](PLAYER_PROFILE& p) { p.fSetMaxScore(3, 4, 5000000000LL); }, "levels_info",
       "MaxScore", "705032704", [](const PLAYER_PROFILE& p) { return p.fGetMaxScore(3, 4) == 705032704; }},
      {"shop flag written true, read false", [](PLAYER_PROFILE& p) { p._bShopMsgShow = true; }, "",
       "show_shop_msg", "true", [](const PLAYER_PROFILE& p) { return !p._bShopMsgShow; }},
      {"slots overridden on load", [](PLAYER_PROFILE& p) { p._iBonusSlot[0] = 4; p._iAbilitySlot[0] = 1; },
       "bonuses", "slot1", "4",
       [](const PLAYER_PROFILE& p) { return p._iBonusSlot[0] == 2 && p._iAbilitySlot[0] == 3; }},
      {"recover 6 gives a full charge of 6", [](PLAYER_PROFILE& p) { p._vBonuses[1]._iRecover = 6; p._vBonuses[1]._iCharge = 0; },
       "", "", nullptr, [](const PLAYER_PROFILE& p) { return p._vBonuses[1]._iCharge == 6; }},
      {"a bonus id missing writes the first bonus's values",
       [](PLAYER_PROFILE& p) { p._vBonuses = {{3, 7, 0, 2, 1}}; }, "bonuses", "", nullptr,
       [](const PLAYER_PROFILE& p) {
         // One saved bonus with id 3: the file still gets four bonus elements, and those with no
         // matching id take the first bonus's recover 7 and set 1, so bonuses 1 and 4 read back
         // with those values.
         return p._vBonuses.size() == 4 && p._vBonuses[0]._iId == 1 && p._vBonuses[0]._iRecover == 7 &&
                p._vBonuses[3]._iId == 4 && p._vBonuses[3]._iSet == 1;
       }},
      {"no bonuses: names and ids only", [](PLAYER_PROFILE& p) { p._vBonuses.clear(); }, "bonuses", "", nullptr,
       [](const PLAYER_PROFILE& p) { return p._vBonuses.size() == 4 && p._vBonuses[2]._iRecover == 0; }},
  };
  // Each case runs a full save and load from a fresh default file, so no case sees another's
  // edits.
  for (const FILE_CASE& c : cases) {
    SCOPED_TRACE(c._sName);
    const PLAYER_PROFILE loaded = fRoundTrip(c._edit);
    EXPECT_TRUE(c._check(loaded));
    // An empty attribute name marks a case checked only through the loaded profile.
    if (*c._sAttribute == 0) continue;
    pugi::xml_node holder = fSavedPlayer();
    if (*c._sChild) holder = holder.child(c._sChild);
    // Best scores sit one level deeper, in the first level_info element under levels_info.
    if (std::string(c._sChild) == "levels_info") holder = holder.child("level_info");
    const char* attribute = c._sAttribute;
    const pugi::xml_attribute value = holder.attribute(attribute);
    if (c._sText) {
      EXPECT_STREQ(value.as_string(), c._sText) << "expected " << attribute << "=" << c._sText;
    } else {
      // A null _sText requires the attribute to be missing.
      EXPECT_FALSE(value) << attribute << " should be absent";
    }
  }
}

TEST_F(ProfileTest, TheFileKeepsTheAttributeAndChildOrder) {
  fRoundTrip([](PLAYER_PROFILE& p) {
    p._vTrophies = {12, 3};
    p._iPackOwned[1] = 1;
  });
  const pugi::xml_node player = fSavedPlayer();
  std::vector<std::string> attributes;
  // pugixml yields attributes in document order, so this list is the order the save wrote them in.
  for (pugi::xml_attribute a : player.attributes()) attributes.push_back(a.name());
  EXPECT_EQ(attributes, (std::vector<std::string>{
                            "name", "totalscore", "tileset", "money", "XP", "rank", "ability_slots", "bonus_slots",
                            "totaltilesremoved", "totalbonusused", "custom_cursor", "full_screen", "sound_volume",
                            "music_volume", "seen_start_comics", "DoTilesShadowing", "seen_end_comics",
                            "tutorial_show", "show_shop_msg", "lastlevel", "lastpack", "sessionscount"}));
  std::vector<std::string> children;
  for (pugi::xml_node c : player.children()) children.push_back(c.name());
  EXPECT_EQ(children,
            (std::vector<std::string>{"bonuses", "abilities", "trophies", "packs", "levels", "levels_info"}));
  std::vector<std::string> bonusNames;
  for (pugi::xml_node b : player.child("bonuses").children("bonus")) {
    bonusNames.push_back(b.attribute("name").as_string());
    // Every bonus element starts with name, then id.
    EXPECT_STREQ(b.first_attribute().name(), "name");
    EXPECT_STREQ(b.first_attribute().next_attribute().name(), "id");
  }
  EXPECT_EQ(bonusNames, (std::vector<std::string>{"allclickable", "tosschips", "deleteany", "showspec"}));
  EXPECT_STREQ(player.child("abilities").last_child().attribute("name").as_string(), "tip");
  // Trophies in the order won, read back sorted.
  EXPECT_STREQ(player.child("trophies").first_attribute().name(), "id12");
  EXPECT_STREQ(player.child("trophies").last_attribute().name(), "id3");
  // Only pack index 1 is owned, so the packs element's first attribute is id2.
  EXPECT_STREQ(player.child("packs").first_attribute().name(), "id2");
  EXPECT_EQ(PLAYER_PROFILE(_sPath.c_str(), L"Ann")._vTrophies, (std::vector<int>{3, 12}));
  // Written with a tab as the indentation unit.
  EXPECT_NE(fRead().find("\n\t<bonuses"), std::string::npos);
}

// Attribute texts a hand-edited or older file may hold, and how they read.
TEST_F(ProfileTest, ReadRulesOfHandWrittenFiles) {
  // No default content and two players; lastplayer names B, so an empty name loads B while "A" is
  // found by name.
  fWrite(
      "<lastplayer lpname=\"B\"/>"
      "<player name=\"A\" totalscore=\"1234.9\" money=\"-3.7\" custom_cursor=\"True\" full_screen=\"yes\""
      " tutorial_show=\"1\" shop_msg_show=\"true\" DoTilesShadowing=\"true\"/>"
      "<player name=\"B\" full_screen=\"Tr\" totalscore=\"1e30\" custom_cursor=\"true\">"
      "<bonuses slot1=\"9\" slot2=\"4\"><anything id=\"2\" recover=\"5\" impr=\"1\" set=\"1\"/></bonuses>"
      "<packs/></player>");
  // Numbers are cut toward zero: 1234.9 reads as 1234 and -3.7 as -3.
  const PLAYER_PROFILE a(_sPath.c_str(), L"A");
  EXPECT_EQ(a._sName, L"A");
  EXPECT_EQ(a._iTotalScore, 1234);
  EXPECT_EQ(a._iMoney, -3);
  EXPECT_FALSE(a._bCustomCursor) << "only exactly \"true\"";
  EXPECT_TRUE(a._bFullScreen) << "y starts a true value";
  // "1" is not "true", so it reads false; shop_msg_show and DoTilesShadowing hold exactly "true".
  EXPECT_FALSE(a._bTutorialShow);
  EXPECT_TRUE(a._bShopMsgShow);
  EXPECT_TRUE(a._bTilesShadowing);
  EXPECT_EQ(a._sTileset, "2") << "a missing tile set reads as 2";
  // With no bonuses element the list stays empty, whereas saving an empty list writes four named
  // elements.
  EXPECT_TRUE(a._vBonuses.empty());
  for (int k = 0; k < 6; ++k) EXPECT_EQ(a._iPackOwned[k], 0);

  const PLAYER_PROFILE b(_sPath.c_str(), L"");  // the last player decides
  EXPECT_EQ(b._sName, L"B");
  // "Tr" reads true like "yes", so full_screen is not held to the exact text that custom_cursor
  // needs.
  EXPECT_TRUE(b._bFullScreen);
  EXPECT_TRUE(b._bCustomCursor);
  EXPECT_EQ(b._iTotalScore, 2147483647) << "out-of-range numbers saturate";
  // slot1="9" is replaced by the loaded constant and slot2="4" lands at index 1, so slotN maps to
  // index N-1.
  EXPECT_EQ(b._iBonusSlot[0], 2);
  EXPECT_EQ(b._iBonusSlot[1], 4);
  // The child's element name is not checked: "anything" is read as a bonus, and its charge starts
  // at its recover of 5.
  ASSERT_EQ(b._vBonuses.size(), 1u);
  EXPECT_EQ(b._vBonuses[0]._iCharge, 5);

  const PLAYER_PROFILE unknown(_sPath.c_str(), L"Nobody");
  EXPECT_EQ(unknown._sName, L"A") << "an unknown name loads the first player";
}

TEST_F(ProfileTest, SavingReplacesThePlayerKeepsOthersAndUnknownElements) {
  // The file holds an element the profile does not know (store) and two players, Ann first.
  fWrite(std::string(kDefaultPlayerFile) + "<store coins=\"5\"/><player name=\"Ann\" money=\"1\"/><player name=\"Bo\"/>");
  PLAYER_PROFILE ann(_sPath.c_str(), L"Ann");
  ann._iMoney = 50;
  ASSERT_EQ(ann.SaveToXML(), 1) << "a save without a path uses the loaded path";
  pugi::xml_document* document = fParse();
  EXPECT_STREQ(document->child("store").attribute("coins").as_string(), "5");
  EXPECT_TRUE(document->child("ranks").child("rank"));
  // Saving makes the saved player the last player.
  EXPECT_STREQ(document->child("lastplayer").attribute("lpname").as_string(), "Ann");
  std::vector<std::string> names;
  for (pugi::xml_node p : document->children("player")) names.push_back(p.attribute("name").as_string());
  EXPECT_EQ(names, (std::vector<std::string>{"Bo", "Ann"})) << "the last saved player is the last element";
  // An empty name now loads Ann, the new last player, with the saved money.
  EXPECT_EQ(PLAYER_PROFILE(_sPath.c_str(), L"")._iMoney, 50);
  EXPECT_FALSE(std::filesystem::exists(_sPath + ".tmp")) << "no temporary file is left";
}

TEST_F(ProfileTest, NamesAreUtf8InTheFile) {
  const PLAYER_PROFILE loaded = fRoundTrip([](PLAYER_PROFILE&) {}, L"J\u00fcrgen \u0416");
  EXPECT_EQ(loaded._sName, L"J\u00fcrgen \u0416");
  // The wide name is stored in the file as UTF-8 bytes.
  EXPECT_NE(fRead().find("J\xC3\xBCrgen \xD0\x96"), std::string::npos);
}

TEST_F(ProfileTest, ABrokenFileGivesANewPlayerAndIsMovedAsideBeforeTheNextSave) {
  // Cut off inside an open element, so the document does not parse.
  const std::string broken = std::string(kDefaultPlayerFile) + "<player name=\"Ann\" money=\"99\"><levels";
  fWrite(broken);
  PLAYER_PROFILE profile(_sPath.c_str(), L"Ann");
  // A file that does not parse yields a nameless profile with defaults instead of Ann's saved
  // values.
  EXPECT_EQ(profile._sName, L"");
  EXPECT_EQ(profile._iLastPack, 1);
  EXPECT_EQ(profile._iLevelResult[0][0], -1);
  profile.InitNewPlayer(L"Ann");
  // The save moves the unreadable file to the path plus ".corrupt-1", byte for byte, before it
  // writes the new file.
  ASSERT_EQ(profile.SaveToXML(_sPath.c_str()), 1);
  std::ifstream kept(_sPath + ".corrupt-1", std::ios::binary);
  ASSERT_TRUE(kept.good()) << "the broken file is kept aside";
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), broken);
  EXPECT_TRUE(fParse()->child("player"));
  // A second broken file gets the next number.
  fWrite("<<<");
  // ".corrupt-1" is already taken, so the second broken file is kept under the next number.
  ASSERT_EQ(profile.SaveToXML(), 1);
  EXPECT_TRUE(std::filesystem::exists(_sPath + ".corrupt-2"));
}

TEST_F(ProfileTest, ASaveThatCannotBeWrittenLeavesTheFileAsItWas) {
  fWrite(kDefaultPlayerFile);
  PLAYER_PROFILE profile(_sPath.c_str(), L"");
  profile.InitNewPlayer(L"Ann");
  std::filesystem::create_directory(_sPath + ".tmp");  // the temporary name is taken by a folder
  // The save goes through the path plus ".tmp"; with a folder there it fails with -1, and the real
  // file keeps its bytes.
  EXPECT_EQ(profile.SaveToXML(_sPath.c_str()), -1);
  EXPECT_EQ(fRead(), kDefaultPlayerFile);
  // A path whose folder does not exist also returns -1.
  EXPECT_EQ(profile.SaveToXML((_folder / "missing" / "player.xml").string().c_str()), -1);
}

TEST_F(ProfileTest, NewPlayerDefaults) {
  PLAYER_PROFILE profile(_sPath.c_str(), L"");  // no file: a new nameless player
  EXPECT_EQ(profile._sName, L"");
  // Best scores seeded before InitNewPlayer must be gone afterwards.
  profile._vLevelsInfo = {{1, 2, 3}};
  profile.InitNewPlayer(L"Zed");
  EXPECT_EQ(profile._sName, L"Zed");
  // With no file read, the profile holds no file path even after InitNewPlayer.
  EXPECT_TRUE(profile._sFilePath.empty());
  EXPECT_EQ(profile._iAbilitySlots, 1);
  EXPECT_EQ(profile._iBonusSlots, 1);
  EXPECT_TRUE(profile._bShopMsgShow && profile._bTutorialShow && profile._bCustomCursor && profile._bFullScreen);
  EXPECT_FALSE(profile._bSeenStartComics || profile._bSeenEndComics || profile._bTilesShadowing);
  EXPECT_EQ(profile._fSoundVolume, 0.5f);
  EXPECT_EQ(profile._sTileset, "2");
  EXPECT_EQ(profile._iLastLevel, 1);
  EXPECT_EQ(profile._iLastPack, 1);
  ASSERT_EQ(profile._vBonuses.size(), 4u);
  EXPECT_EQ(profile._vBonuses[1]._iImpr, 1);
  // Bonus 1 with impr 1 gets recover 10, and its charge starts full at 10.
  EXPECT_EQ(profile._vBonuses[1]._iRecover, 10);
  EXPECT_EQ(profile._vBonuses[1]._iCharge, 10);
  ASSERT_EQ(profile._vAbilities.size(), 4u);
  EXPECT_EQ(profile._vAbilities[2]._iImpr, 1);
  // Slot 0 is 0 for a new player; the LOADED_ constants apply only when a file is read.
  EXPECT_EQ(profile._iBonusSlot[0], 0);
  EXPECT_EQ(profile._iLevelResult[5][19], -1);
  EXPECT_TRUE(profile._vLevelsInfo.empty()) << "a new player takes over no best score of the one before";
}

TEST_F(ProfileTest, RecoveryRatesChargesAndBestScores) {
  PLAYER_PROFILE profile(_sPath.c_str(), L"");
  // id, impr -> recover
  const int rates[][3] = {{1, 4, 10}, {1, 3, 12}, {1, 2, 13}, {1, 1, 15}, {2, 4, 4}, {2, 3, 6}, {2, 2, 8},
                          {2, 0, 10}, {3, 4, 1}, {3, 3, 2}, {3, 2, 3}, {3, 7, 4}, {4, 4, 2}, {4, 3, 4},
                          {4, 2, 6}, {4, -1, 8}, {9, 4, 77}};
  // Each row replaces the list with one bonus whose recover is 77, so the id 9 row shows that an
  // id without a rate keeps its old value. Any impr other than 4, 3 or 2 (here 1, 0, 7 and -1)
  // takes the id's fourth rate, for example 15 for id 1.
  for (const auto& r : rates) {
    profile._vBonuses = {{r[0], 77, 0, r[1], 0}};
    profile.CalculateRecoveryRates();
    EXPECT_EQ(profile._vBonuses[0]._iRecover, r[2]) << "id " << r[0] << " impr " << r[1];
  }
  profile._vBonuses = {{1, 10, 3, 0, 1}, {2, 4, 0, 0, 0}, {3, 4, 4, 0, 0}};
  // Only the bonus with set 1 is filled to its recover, 3 going to 10; bonus id 2 with set 0 stays
  // at 0.
  profile.RechargeBonus();
  EXPECT_EQ(profile._vBonuses[0]._iCharge, 10);
  EXPECT_EQ(profile._vBonuses[1]._iCharge, 0);
  profile._vBonuses[0]._iCharge = 9;
  // Adds 3 to each bonus whose charge is below its recover, with no clamp: 9 becomes 12 over a
  // recover of 10, 0 becomes 3, and 4, already at its recover of 4, is left as it is.
  profile.IncrPair(3);
  EXPECT_EQ(profile._vBonuses[0]._iCharge, 12) << "no clamping after the addition";
  EXPECT_EQ(profile._vBonuses[1]._iCharge, 3);
  EXPECT_EQ(profile._vBonuses[2]._iCharge, 4);

  profile._vLevelsInfo.clear();
  // A pack and level with no entry reads 0.
  EXPECT_EQ(profile.fGetMaxScore(2, 3), 0);
  profile.fSetMaxScore(2, 3, 500);
  // fSetMaxScore keeps the higher score and returns the one kept: 400 loses to 500, and 900
  // replaces it.
  EXPECT_EQ(profile.fSetMaxScore(2, 3, 400), 500);
  EXPECT_EQ(profile.fSetMaxScore(2, 3, 900), 900);
  profile.fSetMaxScore(2, 4, 100);
  profile.fSetMaxScore(3, 4, 1000);
  // Pack 2's total is 900 + 100; pack 3's 1000 is not counted, and three distinct pack and level
  // pairs give three entries.
  EXPECT_EQ(profile.fGetSummPack(2), 1000);
  EXPECT_EQ(profile._vLevelsInfo.size(), 3u);
}

}  // namespace
