// The player list operations on the player file: the start-up check (create with folders from the
// default document, replace a file without players, move a broken one aside, the last player
// decides), adding, deleting and choosing players, and the name rules.
#include "game/common/PLAYER_LIST.h"
#include "game/common/PLAYER_PROFILE.h"
#include "tests/common/PROFILE_FIXTURE.h"

#include <memory>

namespace {

using profile_test::kDefaultPlayerFile;

class PlayerListTest : public profile_test::PROFILE_FIXTURE {
 protected:
  void SetUp() override {
    PROFILE_FIXTURE::SetUp();
    ASSERT_TRUE(_default.load_string(kDefaultPlayerFile));
  }
  std::unique_ptr<PLAYER_PROFILE> fCheck() {
    return std::unique_ptr<PLAYER_PROFILE>(PLAYER_LIST::CheckPlayer(_sPath, &_default));
  }
  pugi::xml_document _default;
};

TEST_F(PlayerListTest, StartUpCreatesTheFileAndItsFoldersFromTheDefault) {
  _sPath = (_folder / "Company" / "Game" / "player.xml").string();
  const std::unique_ptr<PLAYER_PROFILE> profile = fCheck();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->_sName, L"");
  EXPECT_EQ(profile->_sFilePath, _sPath);
  pugi::xml_document* document = fParse();
  EXPECT_TRUE(document->child("ranks").child("rank"));
  EXPECT_TRUE(document->child("lastplayer"));
  EXPECT_NE(fRead().find("\n\t<rank "), std::string::npos) << "tab-indented";
}

TEST_F(PlayerListTest, StartUpReplacesAFileWithoutPlayersAndKeepsABrokenOneAside) {
  fWrite("<lastplayer lpname=\"x\"/><custom/>");
  fCheck();
  EXPECT_TRUE(fParse()->child("ranks")) << "a file without players is replaced by the default";
  EXPECT_FALSE(_document.child("custom"));

  fWrite("<player name=\"Ann\" money=\"5\"><oops></player>");
  const std::unique_ptr<PLAYER_PROFILE> profile = fCheck();
  EXPECT_EQ(profile->_sName, L"");
  EXPECT_TRUE(fParse()->child("ranks"));
  EXPECT_TRUE(std::filesystem::exists(_sPath + ".corrupt-1")) << "broken progress is never deleted";
}

TEST_F(PlayerListTest, AddDeleteAndChoosePlayers) {
  std::unique_ptr<PLAYER_PROFILE> profile = fCheck();
  for (const wchar_t* name : {L"Ann", L"Bo", L"Cy"}) {
    ASSERT_EQ(PLAYER_LIST::AddNewPlayer(profile.get(), name, _sPath), 1);
    EXPECT_EQ(profile->_sName, name);
  }
  EXPECT_EQ(PLAYER_LIST::fReadPlayerNames(_sPath), (std::vector<std::wstring>{L"Ann", L"Bo", L"Cy"}));
  EXPECT_TRUE(PLAYER_LIST::fPlayerExists(_sPath, L"Bo"));
  EXPECT_FALSE(PLAYER_LIST::fPlayerExists(_sPath, L"bo"));
  EXPECT_EQ(fCheck()->_sName, L"Cy") << "the player added last is loaded at start-up";

  ASSERT_TRUE(PLAYER_LIST::fChoosePlayer(_sPath, L"Ann"));
  EXPECT_EQ(fCheck()->_sName, L"Ann");

  // Deleting the chosen player leaves lastplayer as it is: the next load takes the first player.
  ASSERT_TRUE(PLAYER_LIST::fDeletePlayer(_sPath, L"Ann"));
  EXPECT_EQ(PLAYER_LIST::fReadPlayerNames(_sPath), (std::vector<std::wstring>{L"Bo", L"Cy"}));
  EXPECT_STREQ(fParse()->child("lastplayer").attribute("lpname").as_string(), "Ann");
  EXPECT_EQ(fCheck()->_sName, L"Bo");

  // With the last player deleted the file keeps its tables and the next start has a nameless player.
  ASSERT_TRUE(PLAYER_LIST::fDeletePlayer(_sPath, L"Bo"));
  ASSERT_TRUE(PLAYER_LIST::fDeletePlayer(_sPath, L"Cy"));
  EXPECT_TRUE(PLAYER_LIST::fReadPlayerNames(_sPath).empty());
  EXPECT_EQ(fCheck()->_sName, L"");
}

TEST_F(PlayerListTest, OperationsOnAMissingFileChangeNothing) {
  EXPECT_FALSE(PLAYER_LIST::fDeletePlayer(_sPath, L"Ann"));
  EXPECT_FALSE(PLAYER_LIST::fChoosePlayer(_sPath, L"Ann"));
  EXPECT_FALSE(PLAYER_LIST::fPlayerExists(_sPath, L"Ann"));
  EXPECT_FALSE(std::filesystem::exists(_sPath));
  EXPECT_EQ(PLAYER_LIST::AddNewPlayer(nullptr, L"Ann", _sPath), -1);
}

TEST_F(PlayerListTest, NameRulesAndTheListLimit) {
  const std::wstring refused = L"`~!@#$%^&*()_+=-[]{}?:;\u2116\"/|<>\\";
  EXPECT_EQ(refused.size(), 30u);  // 31 entries with the terminating zero
  for (wchar_t c : refused) EXPECT_FALSE(PLAYER_LIST::fIsNameCharacterAllowed(c)) << static_cast<int>(c);
  for (wchar_t c : std::wstring(L"aZ09 .,'\u00e4\u00df\u0416")) {
    EXPECT_TRUE(PLAYER_LIST::fIsNameCharacterAllowed(c)) << static_cast<int>(c);
  }
  EXPECT_FALSE(PLAYER_LIST::fIsNameCharacterAllowed(L'\0'));
  EXPECT_TRUE(PLAYER_LIST::fCanAddPlayer(4));
  EXPECT_FALSE(PLAYER_LIST::fCanAddPlayer(5));
}

}  // namespace
