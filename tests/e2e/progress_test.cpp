// A player's progress through the real game in the headless harness, each way it could be lost or
// shown to the wrong player: the next level started at once while money and experience still
// count up, the last level's reward on the way through the end comics, a new player's best
// scores, the chosen player when the highlight lies a fraction off its row, names typed with
// blanks, and the cheat keys that change the score, the effect timings and the experience.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/hud/GAME_MENU.h"
#include "game/shell/CAREER.h"
#include "tests/e2e/PROGRESS_DRIVER.h"

namespace {

using QEL::PLATFORM::VK_BACK;
using QEL::PLATFORM::VK_RETURN;
constexpr int kLevels = PLAYER_PROFILE::LEVELS;
constexpr int kPacks = PLAYER_PROFILE::PACKS;
constexpr int kWait = 60 * kUpdatesPerSecond;
const std::wstring kAnna = L"Anna";

bool sWait(FLOW& flow, const std::function<bool(M&)>& condition, int updates = kWait) {
  return flow._harness.fRunUntil([&] { return condition(*ptr_manager); }, updates);
}

// Clicks where the button is now, without waiting for the screen to settle afterwards.
void sQuickClick(FLOW& flow, const std::function<QC_AUTOBUTTON5*(M&)>& button) {
  const QEL::QS_VECTOR2 at = flow.fRead<QEL::QS_VECTOR2>([&](M& m) { return button(m)->fGetPos(); });
  ASSERT_TRUE(flow._harness.fClick(static_cast<int>(at.x), static_cast<int>(at.y)));
}

// The level's start panel at rest in the middle of the screen, then Start.
void sPressStart(FLOW& flow) {
  ASSERT_TRUE(sWait(flow, [](M& m) {
    return m._iGameState == M::GS_LEVEL_START && m._bPanelShown && !m.fIsAnimating() &&
           m._pLevelPanel->fGetTransform()->fGetPosPoint().y == QEL::siSCREEN_HEIGHT / 2.0f;
  }));
  flow.fClick([](M& m) { return m._pStartBtn; });
}

// From the level's start panel: Start, L `extra` times (100 points each), then U wins the level;
// answers the level end panel.
PANEL sWinFromStartPanel(FLOW& flow, int extra = 0) {
  PANEL panel;
  sPressStart(flow);
  EXPECT_TRUE(sWait(flow, [](M& m) { return m._iGameState == M::GS_GAME && m._pLayout && m._pLayout->_bRunning; }));
  for (int i = 0; i < extra; ++i) EXPECT_TRUE(flow._harness.fKey('L'));
  flow.fKey('U');
  EXPECT_TRUE(sReadEndPanel(flow, &panel)) << "the level is won by U";
  return panel;
}

// The same from the level screen, through the level's button.
PANEL sWinWithCheat(FLOW& flow, int level) {
  flow.fClick([level](M& m) { return m._vLevelButtons[level - 1]; });
  return sWinFromStartPanel(flow);
}

// Money, experience and stars of one player: what the file holds.
void sExpectFile(const fs::path& home, const std::wstring& player, int money, int xp) {
  const PROGRESS file = sFileProgress(home, player);
  EXPECT_EQ(file._iMoney, money);
  EXPECT_EQ(file._iXP, xp);
}

// Win big, then start the next level within 0.3 s of the count-up's first step: as soon as the
// level screen takes a click (before that step), at it, and 0.25 s after it. Every coin and star
// reaches the profile and the file, also after later saves.
TEST(ProgressTest, TheNextLevelStartedDuringTheCountUpKeepsEveryCoin) {
  constexpr int kMoney = 1000;
  const fs::path home = sHomeOf("quick_next_level", {kAnna}, [](PLAYER_PROFILE& p) { p._iMoney = kMoney; });
  FLOW flow;
  START(flow, sGameWithCheats());
  flow._harness.fSetDrawing(false);
  flow.fToPacks();
  flow.fClick([](M& m) { return m._vPackButtons[0]._pButton; });
  ASSERT_EQ(flow.fState(), M::GS_PACK_LEVELS);

  int money = kMoney;
  int xp = 0;
  constexpr int kRounds = 3;
  constexpr int kExtra = 30;
  const int delays[kRounds] = {-1, 0, 30};  // updates after the first money step; -1: before it
  flow.fClick([](M& m) { return m._vLevelButtons[0]; });
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    // A big win counts up for more than a second.
    const PANEL panel = sWinFromStartPanel(flow, kExtra);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_GE(panel._iScore, 100 * kExtra);
    money += static_cast<int>(panel._iScore);
    xp += panel._iStars;
    ASSERT_GT(panel._iScore, 0);
    const int counted = flow.fRead<int>([](M& m) { return m._pProfile->_iMoney; });
    sQuickClick(flow, [](M& m) { return m._pStartBtn; });
    ASSERT_TRUE(sWait(flow, [](M& m) { return m._bIncrementAnim; })) << "the count-up starts";
    const int started = flow._harness.fUpdates();
    if (delays[round] < 0) {
      ASSERT_TRUE(sWait(flow, [](M& m) { return !m.fIsAnimating(); }));
      ASSERT_TRUE(flow.fRead<bool>([](M& m) { return m._bIncrementAnim && m._pProfile->_iMoney < m._iTargetMoney; }));
    } else {
      ASSERT_TRUE(sWait(flow, [counted](M& m) { return m._bIncrementAnim && m._pProfile->_iMoney < counted; }));
      const int before = flow.fRead<int>([](M& m) { return m._pProfile->_iMoney; });
      ASSERT_TRUE(sWait(flow, [before](M& m) { return m._pProfile->_iMoney > before; })) << "a money step";
      ASSERT_TRUE(flow._harness.fRunUpdates(delays[round]));
      ASSERT_TRUE(flow.fRead<bool>([](M& m) { return m._bIncrementAnim; })) << "still counting";
    }
    std::printf("round %d: the next level %.2f s after the count-up began, %d of %d counted\n", round,
                static_cast<double>(flow._harness.fUpdates() - started) / kUpdatesPerSecond,
                flow.fRead<int>([](M& m) { return m._pProfile->_iMoney; }), money);
    sQuickClick(flow, [round](M& m) { return m._vLevelButtons[round + 1]; });
    ASSERT_TRUE(sWait(flow, [](M& m) { return m._iGameState == M::GS_LEVEL_START; })) << "the next level opens";
    EXPECT_EQ(flow.fRead<int>([](M& m) { return m._pProfile->_iMoney; }), money);
    EXPECT_EQ(flow.fRead<int>([](M& m) { return static_cast<int>(m._pProfile->_fXP); }), xp);
    sExpectFile(home, kAnna, money, xp);
  }
  // The fourth level is won too: the board saves the level's reward on top of all that came before.
  const PANEL last = sWinFromStartPanel(flow);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  money += static_cast<int>(last._iScore);
  xp += last._iStars;
  sExpectFile(home, kAnna, money, xp);
  flow.fClick([](M& m) { return m._pStartBtn; });
  ASSERT_TRUE(sWait(flow, [](M& m) { return m._iGameState == M::GS_PACK_LEVELS && !m._bIncrementAnim; }));
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._pProfile->_iMoney; }), money);
  flow.fKey('M');  // saves the profile
  sExpectFile(home, kAnna, money, xp);
}

// The last level of the last pack: level end, end comics, packs. The level's money and stars are
// counted up on the packs screen and stay in the file through later saves.
TEST(ProgressTest, TheLastLevelsRewardSurvivesTheEndComics) {
  constexpr int kMoney = 777;
  constexpr int kXP = 130;
  const fs::path home = sHomeOf("end_comics_reward", {kAnna}, [](PLAYER_PROFILE& p) {
    p._iMoney = kMoney;
    p._fXP = static_cast<float>(kXP);
    for (int pack = 1; pack <= kPacks; ++pack) {
      p._iPackOwned[pack - 1] = 1;
      for (int level = 1; level <= kLevels; ++level) {
        if (pack < kPacks || level < kLevels) p.fSetLevelResult(pack, level, 1);
      }
    }
    p._iLastPack = kPacks;
    p._iLastLevel = kLevels;
  });
  FLOW flow;
  START(flow, sGameWithCheats());
  flow._harness.fSetDrawing(false);
  flow.fToPacks();
  flow.fClick([](M& m) { return m._vPackButtons[kPacks - 1]._pButton; });
  ASSERT_EQ(flow.fRead<int>([](M& m) { return m._iPage; }), 2) << "level 20 opens on page two";
  const PANEL panel = sWinWithCheat(flow, kLevels);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const int money = kMoney + static_cast<int>(panel._iScore);
  const int xp = kXP + panel._iStars;
  flow.fClick([](M& m) { return m._pStartBtn; });
  ASSERT_TRUE(sWait(flow, [](M& m) { return m._iGameState == M::GS_END_COMICS && !m.fIsAnimating(); }));
  flow.fClick([](M& m) { return m._pComicsNextBtn; });
  ASSERT_TRUE(sWait(flow, [](M& m) { return m._iGameState == M::GS_PACKS && !m._bIncrementAnim && !m.fIsAnimating(); }));
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._pProfile->_iMoney; }), money) << "counted up on the packs screen";
  EXPECT_EQ(flow.fRead<int>([](M& m) { return static_cast<int>(m._pProfile->_fXP); }), xp);
  flow.fKey('M');  // a later save
  sExpectFile(home, kAnna, money, xp);
  EXPECT_EQ(sFileProgress(home, kAnna)._mStars[std::make_pair(kPacks, kLevels)], panel._iStars);
}

// A player added on the selection screen starts without the best scores of the player loaded.
TEST(ProgressTest, ANewPlayerHasNoBestScoresOfAnother) {
  const fs::path home = sHomeOf("new_player_best", {kAnna}, [](PLAYER_PROFILE& p) {
    p.fSetLevelResult(1, 1, 3);
    p.fSetMaxScore(1, 1, 5000);
  });
  FLOW flow;
  START(flow);
  flow.fClick([](M& m) { return m._pPlayersBtn; });
  flow.fClick([](M& m) { return m._pAddPlayerBtn; });
  ASSERT_TRUE(flow._harness.fType(L"Bert"));
  flow.fBoxYes();
  ASSERT_EQ(flow.fRows(), (std::vector<std::wstring>{kAnna, L"Bert"}));
  EXPECT_TRUE(sFileProgress(home, L"Bert")._mBest.empty()) << "Bert's file entry";
  flow.fKey(VK_RETURN);
  ASSERT_EQ(flow.fPlayer(), L"Bert");
  EXPECT_EQ(flow.fRead<int64_t>([](M& m) { return m._pProfile->fGetMaxScore(1, 1); }), 0);
  EXPECT_EQ(sFileProgress(home, kAnna)._mBest[std::make_pair(1, 1)], 5000) << "Anna keeps hers";
}

// The highlighted row is the chosen player, wherever the highlight bar has drifted to by a fraction
// of a pixel (as float steps of the panel's slides leave it); also after a deletion and a second
// opening of the screen.
TEST(ProgressTest, ThePlayerIsChosenByTheHighlightedRow) {
  sHomeOf("chosen_by_row", {kAnna, L"Bert", L"Cid", L"Dora"});
  FLOW flow;
  START(flow);
  ASSERT_EQ(flow.fPlayer(), L"Dora");
  const auto rowName = [&](int index) {
    return flow.fRead<QEL::QS_VECTOR2>([index](M& m) { return m._vPlayerRows[index]._pDelete->fGetPos(); });
  };
  // Click a row's name, nudge the bar off its row, choose.
  const auto choose = [&](int index, const std::wstring& expected) {
    flow.fClick([](M& m) { return m._pPlayersBtn; });
    const QEL::QS_VECTOR2 at = rowName(index);
    ASSERT_TRUE(flow._harness.fClick(static_cast<int>(at.x) - 300, static_cast<int>(at.y)));
    flow.fSettle();
    flow._harness.fOnGame([] { ptr_manager->_pSelectHighlight->fGetTransform()->fMove(0.0f, 0.01f, 0.0f); });
    flow.fKey(VK_RETURN);
    ASSERT_EQ(flow.fState(), M::GS_TITLE);
    EXPECT_EQ(flow.fPlayer(), expected);
  };
  choose(1, L"Bert");
  // Delete Anna (the first row), close, open again and choose the third row of the shorter list.
  flow.fClick([](M& m) { return m._pPlayersBtn; });
  flow.fClick([](M& m) { return m._vPlayerRows[0]._pDelete; });
  flow.fBoxYes();
  ASSERT_EQ(flow.fRows(), (std::vector<std::wstring>{L"Bert", L"Cid", L"Dora"}));
  EXPECT_EQ(flow.fHighlighted(), L"Bert") << "the bar keeps its place, now on the next player";
  flow.fKey(VK_RETURN);
  ASSERT_EQ(flow.fPlayer(), L"Bert");
  choose(2, L"Dora");
  choose(0, L"Bert");
}

// Names count without leading and trailing blanks: blanks only are no name, "Anna " is Anna, and
// " Dora " makes Dora.
TEST(ProgressTest, TypedNamesAreTrimmed) {
  const fs::path home = sHomeOf("trimmed_names", {kAnna});
  FLOW flow;
  START(flow);
  flow.fClick([](M& m) { return m._pPlayersBtn; });
  flow.fClick([](M& m) { return m._pAddPlayerBtn; });
  const auto typeAndConfirm = [&](const std::wstring& text) {
    const int erase = static_cast<int>(flow.fRead<std::wstring>([](M& m) {
                                         return m._pSelectBox->fGetLineBox()->fGetText();
                                       }).size());
    for (int i = 0; i < erase; ++i) ASSERT_TRUE(flow._harness.fKey(VK_BACK));
    ASSERT_TRUE(flow._harness.fType(text));
    ASSERT_EQ(flow.fRead<std::wstring>([](M& m) { return m._pSelectBox->fGetLineBox()->fGetText(); }), text);
    flow.fBoxYes();
  };
  typeAndConfirm(L"   ");
  EXPECT_TRUE(flow.fBoxOpen() && flow.fEntryMode()) << "blanks are no name: the box waits";
  EXPECT_EQ(flow.fRows(), std::vector<std::wstring>{kAnna});
  typeAndConfirm(L"Anna ");
  EXPECT_TRUE(flow.fBoxOpen()) << "Anna is taken";
  EXPECT_TRUE(flow.fRead<bool>([](M& m) { return m._pSelectBox->_bNameTaken; }));
  EXPECT_EQ(flow.fRows(), std::vector<std::wstring>{kAnna});
  typeAndConfirm(L" Dora ");
  EXPECT_FALSE(flow.fBoxOpen());
  EXPECT_EQ(flow.fRows(), (std::vector<std::wstring>{kAnna, L"Dora"}));
  EXPECT_EQ(PLAYER_LIST::fReadPlayerNames(sPlayerFile(home).string()), (std::vector<std::wstring>{kAnna, L"Dora"}));
}

// L adds 100 to the score of the level in play (and nothing once it is won); R reads the effect
// timings again; X adds 5 experience, and the pack that opens with it opens at once and is saved;
// U pressed again on a won level pays nothing more.
TEST(ProgressTest, TheCheatKeysLRAndX) {
  const fs::path home = sHomeOf("cheat_keys", {kAnna}, [](PLAYER_PROFILE& p) {
    for (int level = 1; level <= kLevels; ++level) p.fSetLevelResult(1, level, 1);
    p._fXP = 24.0f;
  });
  FLOW flow;
  START(flow, sGameWithCheats());
  flow._harness.fSetDrawing(false);
  flow.fToPacks();
  const int needed = flow.fRead<int>([](M& m) { return m._career.fPack(2)._iXPNeeded; });
  ASSERT_GT(needed, 24);
  ASSERT_LE(needed, 29) << "five more reach pack 2's rank";
  ASSERT_FALSE(flow.fRead<bool>([](M& m) { return CAREER::sPackOpen(*m._pProfile, 2); }));
  flow.fKey('X');
  EXPECT_TRUE(flow.fRead<bool>([](M& m) { return CAREER::sPackOpen(*m._pProfile, 2); })) << "X rechecks the packs";
  const PROGRESS file = sFileProgress(home, kAnna);
  EXPECT_EQ(file._iXP, 29);
  EXPECT_EQ(file._vPacks, std::vector<int>{2});

  // R: the timings the manager read at start-up come back from "fx_params.xml".
  const float rankFlash = flow.fRead<float>([](M& m) { return m._fx._fRankFlashTime; });
  ASSERT_GT(rankFlash, 0.0f);
  flow._harness.fOnGame([] { ptr_manager->_fx._fRankFlashTime = 0.0f; });
  flow.fKey('R');
  EXPECT_EQ(flow.fRead<float>([](M& m) { return m._fx._fRankFlashTime; }), rankFlash);

  // L in play.
  flow.fClick([](M& m) { return m._vPackButtons[0]._pButton; });
  flow.fClick([](M& m) { return m._vLevelButtons[0]; });
  sPressStart(flow);
  ASSERT_TRUE(sWait(flow, [](M& m) { return m._iGameState == M::GS_GAME && m._pLayout->_bRunning; }));
  const int score = flow.fRead<int>([](M& m) { return m._pLayout->_pGameMenu->ScoreGet(); });
  flow.fKey('L');
  flow.fKey('L');
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._pLayout->_pGameMenu->ScoreGet(); }), score + 200);
  const int money = flow.fRead<int>([](M& m) { return m._pProfile->_iMoney; });
  ASSERT_TRUE(flow._harness.fKey('U'));
  ASSERT_TRUE(flow._harness.fKey('U'));  // again while the won level's tiles drop
  PANEL panel;
  ASSERT_TRUE(sReadEndPanel(flow, &panel));
  EXPECT_GE(panel._iScore, score + 200);
  EXPECT_EQ(flow.fRead<int>([](M& m) { return m._pProfile->_iMoney; }), money + panel._iScore)
      << "a won level pays once";
  flow.fKey('L');
  EXPECT_EQ(flow.fRead<int64_t>([](M& m) { return m._pLayout->_pGameMenu->ScoreGet(); }), panel._iScore)
      << "a won level's score is in the money already";
}

}  // namespace
