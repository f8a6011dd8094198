// The career's menu screens driven as a player drives them, from player files made for the case:
// locked packs that say why, a pack that opens while money and experience count up after a won
// level, and a pack's level screen with its open levels, stars and two pages. Screenshots go to the
// screens folder, in English and German.
#include <gtest/gtest.h>

#include <string>

#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/platform/QS_VKEYS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/ui/BASE_MESSAGE_BOX.h"
#include "tests/e2e/FLOW_DRIVER.h"

namespace {

constexpr int kPacks = PLAYER_PROFILE::PACKS;
constexpr int kLevels = PLAYER_PROFILE::LEVELS;
constexpr float kPageOneX = 390.0f;  // where the first level button rests on page one

// Anna's profile in a fresh home: no level of any pack finished but those of pack 1 given.
fs::path sCareerHome(const std::string& name, float xp, int money, const std::vector<int>& pack1) {
  const fs::path home = sHome(name, {L"Anna"}, L"Anna");
  PLAYER_PROFILE profile(sPlayerFile(home).c_str(), L"Anna");
  for (int pack = 1; pack <= kPacks; ++pack) {
    for (int level = 1; level <= kLevels; ++level) profile.fSetLevelResult(pack, level, PLAYER_PROFILE::NO_RESULT);
  }
  for (size_t i = 0; i < pack1.size(); ++i) profile.fSetLevelResult(1, static_cast<int>(i) + 1, pack1[i]);
  profile._fXP = xp;
  profile._iMoney = money;
  EXPECT_EQ(profile.SaveToXML(sPlayerFile(home).c_str()), 1);
  return home;
}

std::wstring sMessage(FLOW& flow) {
  return flow.fRead<std::wstring>([](M& m) { return m._pMsgBox->fIsOpen() ? m._pMsgBox->fGetText() : L""; });
}

// The "rank2low" text as the game formats it for a rank key.
std::wstring sRankTooLow(FLOW& flow, const std::string& rank) {
  return flow.fRead<std::wstring>([&](M& m) {
    std::wstring text = m.fText("rank2low");
    const size_t at = text.find(L"%s");
    return at == std::wstring::npos ? text : text.replace(at, 2, m._mRankTitles[rank]);
  });
}

void sClickPack(FLOW& flow, int pack) {
  flow.fClick([pack](M& m) { return m._vPackButtons[pack - 1]._pButton; });
}

bool sLevelOpen(FLOW& flow, int level) {
  return flow.fRead<bool>(
      [level](M& m) { return m._vLevelButtons[level - 1]->fGetState() != QEL::QETEC::BTN_NOT_ACTIVE; });
}

float sLevelX(FLOW& flow, int level) {
  return flow.fRead<float>([level](M& m) { return m._vLevelButtons[level - 1]->fGetPos().x; });
}

int sPage(FLOW& flow) { return flow.fRead<int>([](M& m) { return m._iPage; }); }

// The page arrow turns to the other page and back: the first level of the page shown rests near x
// 390, the other page's levels are off screen.
void sTurnPages(FLOW& flow, const std::string& shots) {
  const int first = sPage(flow);
  for (int turn = 1; turn <= 2; ++turn) {
    flow.fShot(shots + std::to_string(sPage(flow)));
    flow.fClick([](M& m) { return m._pPageArrow; });
    const int page = sPage(flow);
    EXPECT_EQ(page, turn == 1 ? 3 - first : first) << "turn " << turn;
    EXPECT_NEAR(sLevelX(flow, page == 1 ? 1 : 11), kPageOneX, 8.0f) << "page " << page;
    const float other = sLevelX(flow, page == 1 ? 11 : 1);
    EXPECT_TRUE(other < 0.0f || other > 1024.0f) << "page " << page << ": " << other;
  }
}

// From a player whose rank is too low for pack 2 and who has just won pack 1's last level: the
// packs screen says so, then the count-up after the level raises money and experience step by step
// to exactly their targets, opens pack 2 as the rank is reached, and the file holds the result.
void sCountUpOpensTheNextPack(FLOW& flow, const fs::path& home, const std::string& prefix) {
  flow.fToPacks();
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._vPackButtons[0]._iStars; }), 2);
  sClickPack(flow, 2);
  EXPECT_EQ(sMessage(flow), sRankTooLow(flow, "Novice"));
  flow.fShot(prefix + "career_packs_rank2low");
  flow.fKey(QEL::PLATFORM::VK_RETURN);
  EXPECT_EQ(sMessage(flow), L"");

  // The level is won as the board records it: result, money and experience in the profile and the
  // file; the manager keeps what was there before and the level end screen hands back.
  constexpr int kMoneyBefore = 500;
  constexpr int kMoneyAfter = 1734;
  constexpr int kXPBefore = 26;
  constexpr int kXPAfter = 29;
  flow._harness.fOnGame([&] {
    M& m = *ptr_manager;
    m._iTargetMoney = kMoneyBefore;
    m._iTargetXP = kXPBefore;
    m._pProfile->fSetLevelResult(1, kLevels, 3);
    m._pProfile->_iMoney = kMoneyAfter;
    m._pProfile->_fXP = static_cast<float>(kXPAfter);
    m._pProfile->SaveToXML();
    m._iGameState = M::GS_LEVEL_END;
    m._iNewGameState = M::GS_PACKS;
    m.SwitchTonewGameState();
  });
  struct SHOWN {
    bool _bCounting;
    int _iMoney;
    float _fXP;
    bool _bPack2;
  };
  const auto shown = [&] {
    return flow.fRead<SHOWN>([](M& m) {
      return SHOWN{m._bIncrementAnim, m._pProfile->_iMoney, m._pProfile->_fXP, m._pProfile->_iPackOwned[1] == 1};
    });
  };
  SHOWN now = shown();
  ASSERT_TRUE(now._bCounting);
  EXPECT_EQ(now._iMoney, kMoneyBefore);
  EXPECT_EQ(now._fXP, static_cast<float>(kXPBefore));
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._iTargetMoney; }), kMoneyAfter);
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._iTargetXP; }), kXPAfter);
  bool shotTaken = false;
  int steps = 0;
  for (int update = 0; update < 10 * kUpdatesPerSecond && now._bCounting; ++update) {
    ASSERT_TRUE(flow._harness.fRunUpdates(1));
    const SHOWN next = shown();
    ASSERT_GE(next._iMoney, now._iMoney);
    ASSERT_LE(next._iMoney, kMoneyAfter);
    ASSERT_LE(next._fXP - now._fXP, 1.0f) << "experience counts one by one";
    if (next._bPack2 && !now._bPack2) {
      EXPECT_GE(next._fXP, 28.0f) << "pack 2 opens when the rank is reached";
      EXPECT_TRUE(flow.fRead<bool>([](M& m) { return m._vPackButtons[1]._bUnlocking; }));
    }
    if (next._iMoney != now._iMoney) ++steps;
    if (!shotTaken && next._iMoney > kMoneyBefore && next._iMoney < kMoneyAfter) {
      flow.fShot(prefix + "career_count_up");
      shotTaken = true;
    }
    now = next;
  }
  EXPECT_FALSE(now._bCounting) << "the count-up ends";
  EXPECT_GT(steps, 2) << "the money counts up in steps";
  EXPECT_EQ(now._iMoney, kMoneyAfter);
  EXPECT_EQ(now._fXP, static_cast<float>(kXPAfter));
  EXPECT_TRUE(now._bPack2);
  EXPECT_EQ(flow.fRead<std::wstring>([](M& m) { return m._sRankTitle; }),
            flow.fRead<std::wstring>([](M& m) { return m._mRankTitles["Novice"]; }));
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._iNextRankXP; }), 58);
  const PLAYER_PROFILE saved(sPlayerFile(home).c_str(), L"Anna");
  EXPECT_EQ(saved._iMoney, kMoneyAfter);
  EXPECT_EQ(saved._fXP, static_cast<float>(kXPAfter));
  EXPECT_EQ(saved._iPackOwned[1], 1);
  EXPECT_EQ(saved._iLastPack, 2);
  EXPECT_EQ(saved._iLastLevel, 1);

  // The lock breaks, then pack 2 is a button that opens its level screen with only level 1 open.
  flow.fSettle();
  ASSERT_TRUE(flow._harness.fRunUntil([] { return !ptr_manager->_vPackButtons[1]._bUnlocking &&
                                                  !ptr_manager->_vPackButtons[1]._bFlash; },
                                      5 * kUpdatesPerSecond));
  EXPECT_NE(flow.fRead<int>([](M& m) { return static_cast<int>(m._vPackButtons[1]._pButton->fGetState()); }),
            QEL::QETEC::BTN_NOT_ACTIVE);
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._vPackButtons[0]._iStars; }), 2);
  flow.fShot(prefix + "career_packs_opened");
  sClickPack(flow, 2);
  ASSERT_EQ(flow.fState(), M::GS_PACK_LEVELS);
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._iCurPack; }), 2);
  EXPECT_TRUE(sLevelOpen(flow, 1));
  EXPECT_FALSE(sLevelOpen(flow, 2));
  EXPECT_EQ(sPage(flow), 1);
  sTurnPages(flow, prefix + "career_levels_pack2_page");
}

// Pack 2's rank is reached but pack 1's last level is not won; pack 3 needs a higher rank. Pack 1's
// first ten levels are won, so its level screen opens on page two where level 11 waits.
TEST(CareerScreensTest, LockedPacksSayWhyAndLevelsShowTheirStarsOnTwoPages) {
  const std::vector<int> won = {3, 2, 2, 1, 1, 1, 1, 1, 1, 1};
  sCareerHome("career_locks", 30.0f, 0, won);
  FLOW flow;
  START(flow);
  flow.fToPacks();
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._vPackButtons[0]._iStars; }), 1) << "14 stars over 10 levels";
  for (int pack = 2; pack <= kPacks; ++pack) {
    EXPECT_EQ(flow.fRead<int>([pack](M& m) { return static_cast<int>(m._vPackButtons[pack - 1]._pButton->fGetState()); }),
              QEL::QETEC::BTN_NOT_ACTIVE)
        << "pack " << pack;
  }
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._iNextRankXP; }), 58);
  flow.fShot("career_packs_locked");
  sClickPack(flow, 2);
  EXPECT_EQ(sMessage(flow), flow.fRead<std::wstring>([](M& m) { return m.fText("lastlevelpack"); }));
  flow.fShot("career_packs_lastlevelpack");
  flow.fKey(QEL::PLATFORM::VK_RETURN);
  sClickPack(flow, 3);
  const std::wstring rank2low = sMessage(flow);
  EXPECT_EQ(rank2low, sRankTooLow(flow, "Experienced"));
  EXPECT_NE(rank2low.find(L"Experienced"), std::wstring::npos);
  flow.fKey(QEL::PLATFORM::VK_RETURN);
  EXPECT_EQ(flow.fState(), M::GS_PACKS) << "a locked pack stays closed";

  sClickPack(flow, 1);
  ASSERT_EQ(flow.fState(), M::GS_PACK_LEVELS);
  EXPECT_EQ(sPage(flow), 2) << "the newly opened level 11 is on page two";
  for (int level = 1; level <= kLevels; ++level) {
    EXPECT_EQ(sLevelOpen(flow, level), level <= 11) << "level " << level;
    const int stars = level <= static_cast<int>(won.size()) ? won[level - 1] : 0;
    EXPECT_EQ(flow.fRead<int>([level](M& m) { return m.fLevelStars(level); }), stars) << "level " << level;
  }
  sTurnPages(flow, "career_levels_pack1_page");
}

TEST(CareerScreensTest, CountUpEndsAtItsTargetsAndOpensThePack) {
  std::vector<int> won(kLevels - 1, 2);
  const fs::path home = sCareerHome("career_count_up", 26.0f, 500, won);
  FLOW flow;
  START(flow);
  sCountUpOpensTheNextPack(flow, home, "");
}

TEST(CareerScreensTest, GermanCountUpAndScreens) {
  std::vector<int> won(kLevels - 1, 2);
  const fs::path home = sCareerHome("career_german", 26.0f, 500, won);
  FLOW flow;
  START(flow, sGameInLanguage("de"));
  sCountUpOpensTheNextPack(flow, home, "de_");
}

}  // namespace
