// The start and end comics, the trophy award box and the trophies screen, driven as a player drives
// them through the headless harness, with the player file checked afterwards. Screenshots of every
// comics page, the award box and both trophies pages go to the screens folder, in English and German.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/shell/TROPHY.h"
#include "game/ui/BASE_MESSAGE_BOX.h"
#include "tests/e2e/FLOW_DRIVER.h"

namespace {

constexpr float kW = static_cast<float>(QEL::siSCREEN_WIDTH);
// Where a slot's trophy rests on page one, and how far page two moves the shelf.
constexpr float kLeftColumnX = kW / 2 - 97.0f;
constexpr float kPageTwoShift = kW + 0.45f * kW;

// A player file with one player whose profile the test shapes.
fs::path sHomeWith(const std::string& name, const std::wstring& player,
                   const std::function<void(PLAYER_PROFILE&)>& shape) {
  const fs::path home = sHome(name, {player}, player);
  PLAYER_PROFILE profile(sPlayerFile(home).c_str(), player);
  shape(profile);
  EXPECT_EQ(profile.SaveToXML(sPlayerFile(home).c_str()), 1);
  return home;
}

PLAYER_PROFILE sSaved(const fs::path& home, const std::wstring& player) {
  return PLAYER_PROFILE(sPlayerFile(home).c_str(), player);
}

// The start comics' speech as the table's text with the name put in.
std::wstring sExpectedSpeech(M& m, const std::wstring& name) {
  std::wstring text = m.fText("start_comics_text");
  const size_t at = text.find(L"%s");
  return at == std::wstring::npos ? text : text.replace(at, 2, name);
}

int sAlpha(const QEL::QC_SPRITE* sprite) { return static_cast<int>(sprite->fGetColor(0)._ulColor >> 24); }

// First run: the name, Play, both comics pages (Next does nothing while the button is still
// fading in), the packs; the player file remembers the comics, so the next Play goes straight on.
void sNewPlayerThroughTheComics(FLOW& flow, const fs::path& home, const std::wstring& name, const std::string& shots) {
  flow.fClick([](M& m) { return m._pPlayBtn; });
  ASSERT_TRUE(flow._harness.fType(name));
  flow.fBoxYes();
  ASSERT_EQ(flow.fPlayer(), name);
  const QEL::QS_VECTOR2 play = flow.fRead<QEL::QS_VECTOR2>([](M& m) { return m._pPlayBtn->fGetPos(); });
  ASSERT_TRUE(flow._harness.fClick(static_cast<int>(play.x), static_cast<int>(play.y)));
  ASSERT_TRUE(flow._harness.fRunUntil([] { return ptr_manager->_iGameState == M::GS_START_COMICS; }, 1000));
  EXPECT_EQ(flow.fRead<std::wstring>([](M& m) { return m._sComicSpeech; }),
            flow.fRead<std::wstring>([&](M& m) { return sExpectedSpeech(m, name); }));
  EXPECT_NE(flow.fRead<std::wstring>([](M& m) { return m._sComicSpeech; }).find(name), std::wstring::npos);
  // The button is still transparent: a click on it changes nothing.
  EXPECT_LT(flow.fRead<int>([](M& m) { return sAlpha(m._pComicsNextBtn->fGetSprite()); }), 255);
  const QEL::QS_VECTOR2 next = flow.fRead<QEL::QS_VECTOR2>([](M& m) { return m._pComicsNextBtn->fGetPos(); });
  ASSERT_TRUE(flow._harness.fClick(static_cast<int>(next.x), static_cast<int>(next.y)));
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._iComicsStep; }), 1);
  EXPECT_EQ(flow.fThroughComics(shots), 2);
  ASSERT_TRUE(flow._harness.fRunUntil([] { return ptr_manager->_iGameState == M::GS_PACKS; }, 1000));
  flow.fSettle();
  EXPECT_TRUE(sSaved(home, name)._bSeenStartComics);
}

TEST(ComicsTrophiesTest, NewPlayerSeesTheStartComicsOnce) {
  const fs::path home = sHome("comics_once");
  FLOW flow;
  START(flow);
  sNewPlayerThroughTheComics(flow, home, L"Mira", "start_comics");
  flow.fShot("packs_after_comics");
  // Back to the title and Play again: the packs come at once.
  flow.fClick([](M& m) { return m._pBackBtn; });
  ASSERT_EQ(flow.fState(), M::GS_TITLE);
  bool sawComics = false;
  flow.fClick([](M& m) { return m._pPlayBtn; });
  ASSERT_TRUE(flow._harness.fRunUntil(
      [&sawComics] {
        sawComics = sawComics || ptr_manager->_iGameState == M::GS_START_COMICS;
        return ptr_manager->_iGameState == M::GS_PACKS;
      },
      1000));
  EXPECT_FALSE(sawComics);
}

// Score and experience earn trophies 1 and 4 at once: the box shows the first, the second waits for
// it; OK records each exactly once; the shelf shows both, concealed pictures for the rest.
TEST(ComicsTrophiesTest, AwardBoxRecordsOnceAndTheShelfListsTheTrophy) {
  const fs::path home = sHomeWith("trophies", L"Tara", [](PLAYER_PROFILE& p) {
    p._iTotalScore = 150000;
    p._fXP = 30.0f;
  });
  FLOW flow;
  START(flow);
  flow.fToPacks();
  const auto check = [&](int code) { return flow.fRead<bool>([code](M& m) { return m.CheckTrophies(code); }); };
  EXPECT_TRUE(check(TROPHY_AWARDS::CODE_PAIR));
  EXPECT_FALSE(check(TROPHY_AWARDS::CODE_PAIR)) << "trophy 1 waits for its box: not announced again";
  EXPECT_TRUE(check(TROPHY_AWARDS::CODE_XP)) << "trophy 4 waits behind it";
  EXPECT_FALSE(check(TROPHY_AWARDS::CODE_SHUFFLE));
  flow.fSettle();
  const auto shown = [&] {
    return flow.fRead<int>([](M& m) {
      return m._pTrophyMsgBox->fIsShowOK() && m._pTrophyShown ? m._pTrophyShown->_iId : 0;
    });
  };
  ASSERT_EQ(shown(), 1);
  EXPECT_TRUE(sSaved(home, L"Tara")._vTrophies.empty()) << "nothing is recorded before OK";
  flow.fShot("trophy_box");
  flow.fClick([](M& m) { return m._pTrophyMsgBox->fGetOkButton(); });
  EXPECT_EQ(sSaved(home, L"Tara")._vTrophies, std::vector<int>{1});
  ASSERT_EQ(shown(), 4) << "the waiting trophy gets the box next";
  flow.fKey(QEL::PLATFORM::VK_RETURN);
  EXPECT_EQ(sSaved(home, L"Tara")._vTrophies, (std::vector<int>{1, 4}));
  EXPECT_EQ(shown(), 0);
  EXPECT_FALSE(check(TROPHY_AWARDS::CODE_PAIR));
  EXPECT_FALSE(check(TROPHY_AWARDS::CODE_XP));
  flow.fSettle();
  EXPECT_EQ(sSaved(home, L"Tara")._vTrophies, (std::vector<int>{1, 4})) << "saved once each";

  flow.fClick([](M& m) { return m._pTrophiesBtn; });
  ASSERT_EQ(flow.fState(), M::GS_TROPHIES);
  const std::vector<int> slots = flow.fRead<std::vector<int>>([](M& m) {
    std::vector<int> ids;
    for (TROPHY* trophy : m._pTrophies) ids.push_back(trophy->_iId);
    return ids;
  });
  EXPECT_EQ(slots, (std::vector<int>{1, 4, 9, 10, 11, 12, 13, 14, 15, 18, 21, 24}));
  // Earned trophies show their own picture and title, the others share the concealed picture.
  EXPECT_TRUE(flow.fRead<bool>([](M& m) {
    const QEL::QS_TEXTURE* concealed = m._pTrophies[2]->_pSprite->fGetTexture();
    bool others = true;
    for (int slot = 3; slot < TROPHY_AWARDS::SLOTS; ++slot) {
      others = others && m._pTrophies[slot]->_pSprite->fGetTexture() == concealed;
    }
    return others && m._pTrophies[0]->_pSprite->fGetTexture() != concealed &&
           m._pTrophies[1]->_pSprite->fGetTexture() != concealed && !m._pTrophies[0]->_sTitle.empty();
  }));
  const auto slotX = [&](int slot) { return flow.fRead<float>([slot](M& m) { return m._pTrophies[slot]->fGetPos().x; }); };
  EXPECT_NEAR(slotX(0), kLeftColumnX, 0.5f);
  flow.fShot("trophies_page_1");
  flow.fClick([](M& m) { return m._pTrophyPageBtn; });
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._iTrophyPage; }), 2);
  EXPECT_NEAR(slotX(6), kLeftColumnX + 1425.0f - kPageTwoShift, 0.5f);
  EXPECT_LT(slotX(0), 0.0f) << "page one has left the screen";
  flow.fShot("trophies_page_2");
  flow.fClick([](M& m) { return m._pTrophyPageBtn; });
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._iTrophyPage; }), 1);
  EXPECT_NEAR(slotX(0), kLeftColumnX, 0.5f);
  flow.fClick([](M& m) { return m._pCareerBtn; });
  EXPECT_EQ(flow.fState(), M::GS_PACKS);
  EXPECT_GT(slotX(0), kW) << "the shelf left with its trophies";
}

// After the last level of the last pack: the end page with the player's name, Next to the packs,
// the player file marks the end comics seen.
TEST(ComicsTrophiesTest, EndComicsLeadToThePacksAndAreRemembered) {
  const fs::path home = sHomeWith("end_comics", L"Otto", [](PLAYER_PROFILE& p) {
    for (int pack = 1; pack <= PLAYER_PROFILE::PACKS; ++pack) {
      p._iPackOwned[pack - 1] = 1;
      for (int level = 1; level <= PLAYER_PROFILE::LEVELS; ++level) p.fSetLevelResult(pack, level, 2);
    }
  });
  FLOW flow;
  START(flow);
  flow.fToPacks();
  EXPECT_FALSE(sSaved(home, L"Otto")._bSeenEndComics);
  flow._harness.fOnGame([] {
    ptr_manager->LoadEndComics();
    ptr_manager->_iGameState = ptr_manager->_iNewGameState;
  });
  flow.fSettle();
  ASSERT_EQ(flow.fState(), M::GS_END_COMICS);
  EXPECT_NE(flow.fRead<std::wstring>([](M& m) { return m._sEndComicsLine; }).find(L"Otto"), std::wstring::npos);
  flow._harness.fRunUpdates(120);
  flow.fShot("end_comics");
  flow.fClick([](M& m) { return m._pComicsNextBtn; });
  ASSERT_TRUE(flow._harness.fRunUntil([] { return ptr_manager->_iGameState == M::GS_PACKS; }, 1000));
  EXPECT_TRUE(sSaved(home, L"Otto")._bSeenEndComics);
  EXPECT_EQ(sSaved(home, L"Otto").fGetLevelResult(6, 20), 2) << "the career stays as it was";
}

// The same screens in German.
TEST(ComicsTrophiesTest, GermanComicsAndTrophies) {
  const fs::path home = sHome("comics_german");
  FLOW flow;
  START(flow, sGameInLanguage("de"));
  sNewPlayerThroughTheComics(flow, home, L"Jürgen", "de_start_comics");
  flow._harness.fOnGame([] {
    ptr_manager->_pProfile->_iTotalScore = 600000;
    ptr_manager->CheckTrophies(TROPHY_AWARDS::CODE_PAIR);
  });
  flow.fSettle();
  flow.fShot("de_trophy_box");
  flow.fClick([](M& m) { return m._pTrophyMsgBox->fGetOkButton(); });
  flow.fClick([](M& m) { return m._pTrophiesBtn; });
  ASSERT_EQ(flow.fState(), M::GS_TROPHIES);
  flow.fShot("de_trophies_page_1");
  flow.fClick([](M& m) { return m._pTrophyPageBtn; });
  flow.fShot("de_trophies_page_2");
  flow._harness.fOnGame([] {
    ptr_manager->LoadEndComics();
    ptr_manager->_iGameState = ptr_manager->_iNewGameState;
  });
  flow._harness.fRunUpdates(120);
  flow.fShot("de_end_comics");
}

}  // namespace
