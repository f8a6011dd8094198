// A level played as a player plays it, through the headless harness: the level button, the start
// panel, the whole tutorial of the first level, tiles clicked at their screen positions until the
// board is cleared, the end panel and back to the menus; the restart and quit questions of the
// in-game menu and the pause on focus loss; and the panels' pictures in English and German with
// one, two and three stars. Each test starts the game once on a home folder of its own.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/platform/QC_EVENT_PUMP.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/PLAYER_LIST.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/shell/MAHJONG_MAIN.h"
#include "game/shell/TUTORIAL.h"
#include "game/ui/BASE_MESSAGE_BOX.h"
#include "tests/e2e/BOARD_BOT.h"
#include "tests/e2e/GAME_FOLDERS.h"
#include "tests/harness/GAME_HARNESS.h"

namespace fs = std::filesystem;
using M = MAHJONG_GAME_MANAGER;
using QEL::QC_AUTOBUTTON5;
using QEL::QS_VECTOR2;

namespace {

constexpr int kSecond = MAHJONG_MAIN::UPDATES_PER_SECOND;
constexpr int kWait = 30 * kSecond;
constexpr int kLastLevel = PLAYER_PROFILE::LEVELS;
const std::wstring kPlayer = L"Anna";

// A home folder with one player who has seen the start comics (pack 1 open); `setup` changes the
// profile before it is saved.
fs::path sHome(const std::string& name, const std::function<void(PLAYER_PROFILE&)>& setup) {
  const fs::path home = fs::current_path() / "homes" / name;
  fs::remove_all(home);
  const fs::path file = sPlayerFile(home);
  fs::create_directories(file.parent_path());
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  fs::copy_file(fs::path(MAHJONG_SOURCE_DIR) / "content/configs/XML/config/default_player.xml", file);
  PLAYER_PROFILE profile(file.c_str(), L"");
  EXPECT_EQ(PLAYER_LIST::AddNewPlayer(&profile, kPlayer, file.string()), 1);
  profile._bSeenStartComics = true;
  setup(profile);
  EXPECT_EQ(profile.SaveToXML(file.c_str()), 1);
  return home;
}

// Levels 1..19 of pack 1 won with one star, so level 20 is open; no tutorial.
void sToLastLevel(PLAYER_PROFILE& profile) {
  profile._bTutorialShow = false;
  for (int level = 1; level < kLastLevel; ++level) profile.fSetLevelResult(1, level, 1);
}

class PLAY {
 public:
  GAME_HARNESS _harness;
  BOARD_BOT _bot{_harness};

  // Frames are drawn only for the screenshots: the plays are long.
  bool fStart(const fs::path& game = MAHJONG_GAME_DIR) {
    if (!_harness.fStart(game.string())) return false;
    _harness.fSetDrawing(false);
    return fWait([](M& m) { return is_loaded && m._iGameState == M::GS_TITLE && !m.fIsAnimating(); });
  }
  template <typename T>
  T fRead(const std::function<T(M&)>& read) {
    T value{};
    _harness.fOnGame([&] { value = read(*ptr_manager); });
    return value;
  }
  bool fWait(const std::function<bool(M&)>& condition, int updates = kWait) {
    return _harness.fRunUntil([&] { return condition(*ptr_manager); }, updates);
  }
  int fState() { return fRead<int>([](M& m) { return m._iGameState; }); }
  void fClickAt(QS_VECTOR2 at) { ASSERT_TRUE(_harness.fClick(static_cast<int>(at.x), static_cast<int>(at.y))); }
  void fClick(const std::function<QC_AUTOBUTTON5*(M&)>& button) {
    bool found = false;
    const QS_VECTOR2 at = fRead<QS_VECTOR2>([&](M& m) {
      QC_AUTOBUTTON5* b = button(m);
      found = b != nullptr;
      return found ? b->fGetPos() : QS_VECTOR2();
    });
    ASSERT_TRUE(found);
    fClickAt(at);
  }
  void fShot(const std::string& name) {
    const GAME_HARNESS::QS_PICTURE picture = _harness.fScreenshot(name);
    ASSERT_FALSE(picture._vRgba.empty());
    EXPECT_FALSE(picture.fIsFlat()) << name;
  }
  // Until the screen has switched and its slides and fades are over.
  void fSettleIn(int state) {
    ASSERT_TRUE(fWait([state](M& m) { return m._iGameState == state && !m.fIsAnimating(); })) << "state " << state;
  }

  // Title -> Play -> packs -> pack 1 -> its level screen.
  // A player who has not seen the start comics reads them on the way (Next on each page).
  void fToLevelScreen() {
    fClick([](M& m) { return m._pPlayBtn; });
    ASSERT_TRUE(fWait([](M& m) { return m._iGameState != M::GS_TITLE; }));
    while (fState() == M::GS_START_COMICS) {
      ASSERT_TRUE(fWait([](M& m) {
        const bool shown = m._pComicsNextBtn && (m._pComicsNextBtn->fGetSprite()->fGetColor(0)._ulColor >> 24) == 255u;
        return m._iGameState != M::GS_START_COMICS || (shown && !m.fIsAnimating());
      }));
      if (fState() == M::GS_START_COMICS) fClick([](M& m) { return m._pComicsNextBtn; });
      _harness.fRunUpdates(2);
    }
    fSettleIn(M::GS_PACKS);
    fClick([](M& m) { return m._vPackButtons[0]._pButton; });
    fSettleIn(M::GS_PACK_LEVELS);
  }
  // The start panel resting in the middle of the screen, with the tutorial's first message up when
  // it runs.
  void fWaitStartPanel() { _bot.fWaitStartPanel(); }
  void fPressStart() { _bot.fPressStartWhenReady(); }
  // The end panel resting, its stars done popping.
  void fWaitEndPanel() {
    ASSERT_TRUE(fWait([](M& m) {
      return m._iGameState == M::GS_LEVEL_END && !m.fIsAnimating() &&
             m._pEndPanel->fGetTransform()->fGetPosPoint().y == QEL::siSCREEN_HEIGHT / 2.0f;
    }));
    _harness.fRunUpdates(4 * kSecond);
    while (_bot.fTakeTrophy()) {
    }
  }
  // The hint's wait cut short: its pair is pointed out and pulses.
  void fWaitForTheHint() {
    _harness.fOnGame([] { ptr_manager->_pLayout->_fTipTimer = ptr_manager->_pLayout->_fTipDelay - 0.05f; });
    ASSERT_TRUE(fWait([](M& m) { return m._pLayout->_pTip1 && m._pLayout->_pTip2; }));
    _harness.fRunUpdates(kSecond / 4);
  }
  // Opens a level of pack 1 from its level screen, as its button does (level 20 lies on the second
  // page of the level screen).
  void fOpenLevel(int level) {
    ASSERT_EQ(fState(), M::GS_PACK_LEVELS);
    _harness.fOnGame([level] { ptr_manager->fStartLevel(level); });
    fWaitStartPanel();
  }

  // The in-game menu's button, then one of its slots; the question it asks is waiting.
  void fAsk(GAME_MENU_CALL_BACK slot, const char* key) {
    fClick([](M& m) { return m._pLayout->_pGameMenu->_menu.fGetMenuButton(); });
    _harness.fRunUpdates(kSecond / 2);
    fClickAt(fRead<QS_VECTOR2>([slot](M& m) { return m._pLayout->_pGameMenu->_menu.fGetButtonScreenPos(slot); }));
    ASSERT_TRUE(fWait([](M& m) { return m._pMsgBox->fIsOpen() && !m._pMsgBox->fIsMoving(); }));
    EXPECT_EQ(fView()._sQuestion, key);
  }

  BOARD_VIEW fView() { return _bot.fView(); }
  bool fClickPair() { return _bot.fClickPair(); }
  void fPlayToTheEnd() { _bot.fPlayToTheEnd(); }

  // Wins the level on the board at once with the tasks met as asked: every tile is taken away
  // after moves, time and score are set so that task 1 and task 2 count as met or not.
  void fWinWith(bool task1, bool task2) {
    _harness.fOnGame([task1, task2] {
      MAHJONG_LAYOUT* board = ptr_manager->_pLayout;
      for (int task = 1; task <= 2; ++task) {
        const bool met = task == 1 ? task1 : task2;
        switch (task == 1 ? board->_iTask1Type : board->_iTask2Type) {
          case MAHJONG_LAYOUT::TASK_MOVES: board->_iMovesMade = met ? 0 : 1000000; break;
          case MAHJONG_LAYOUT::TASK_TIME: board->_fLevelTime = met ? 0.0f : 1.0e6f; break;
          case MAHJONG_LAYOUT::TASK_MONEY: board->_pGameMenu->ScoreSet(met ? 1000000 : 0); break;
          default: break;
        }
      }
      for (MAHJONG_CHIP* tile : board->_vChips) tile->StartKillTile();
    });
    fWaitEndPanel();
  }

  // Level 20 won with one, two and three stars: each end panel is photographed, then Next leads
  // to the packs screen and pack 1 opens again.
  void fStarsOnTheLastLevel(const std::string& prefix) {
    const std::pair<bool, bool> results[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& result : results) {
      fOpenLevel(kLastLevel);
      if (!result.first) fShot(prefix + "level_start_two_tasks");
      fPressStart();
      fWinWith(result.first, result.second);
      const int stars = 1 + (result.first ? 1 : 0) + (result.second ? 1 : 0);
      EXPECT_EQ(fRead<int>([](M& m) { return m._iShownStars; }), stars);
      fShot(prefix + "level_end_" + std::to_string(stars) + "_stars");
      fClick([](M& m) { return m._pStartBtn; });
      fSettleIn(M::GS_PACKS);
      EXPECT_EQ(fRead<bool>([](M& m) { return m._pLayout == nullptr; }), true) << "the board is gone";
      fClick([](M& m) { return m._vPackButtons[0]._pButton; });
      fSettleIn(M::GS_PACK_LEVELS);
    }
  }
};

#define START(play, ...)                                                                          \
  if (!GAME_HARNESS::fCanStart()) GTEST_SKIP() << "one game per process: run it through CTest"; \
  ASSERT_TRUE(play.fStart(__VA_ARGS__))

// A new player's first level from its button to the level screen again, with the whole tutorial
// (the game in `language`; screenshots named with `prefix`).
void sFirstLevelWithTheTutorial(const std::string& language, const std::string& prefix) {
  int64_t moneyBefore = 0;
  int64_t scoreBefore = 0;
  const fs::path home = sHome(prefix + "first_level", [&](PLAYER_PROFILE& profile) {
    profile._bSeenStartComics = false;
    moneyBefore = profile._iMoney;
    scoreBefore = profile._iTotalScore;
  });
  PLAY play;
  START(play, language.empty() ? fs::path(MAHJONG_GAME_DIR) : sGameInLanguage(language));
  play.fToLevelScreen();
  play.fClick([](M& m) { return m._vLevelButtons[0]; });
  play.fWaitStartPanel();
  EXPECT_TRUE(play.fRead<bool>([](M& m) { return m._pTutorial->fVisible() && m._pTutorial->fStep() == 1; }))
      << "a new player's first level starts the tutorial, its first message at the start panel";
  EXPECT_FALSE(play.fRead<bool>([](M& m) { return m._pLayout->_pGameMenu->_bonusItem.IsActive(); }))
      << "the shuffle waits for message 7";
  play.fShot(prefix + "level_start_tutorial_1");
  play.fPressStart();

  // Every message in its order, each photographed as it comes to rest.
  std::vector<int> seen = {1};
  play._bot.fPlayToTheEnd([&](int message) {
    seen.push_back(message);
    play.fShot(prefix + "tutorial_" + std::to_string(message));
  });
  std::vector<int> all(TUTORIAL::MESSAGES);
  for (int message = 1; message <= TUTORIAL::MESSAGES; ++message) all[message - 1] = message;
  EXPECT_EQ(seen, all);
  play.fWaitEndPanel();
  EXPECT_FALSE(play.fRead<bool>([](M& m) { return m._pTutorial->fRunning(); })) << "the tutorial has ended";
  const int stars = play.fRead<int>([](M& m) { return m._iShownStars; });
  EXPECT_TRUE(play.fRead<bool>([](M& m) { return m._pLayout->_iTask1Value > 0 && m._pLayout->_iTask2Value > 0; }))
      << "the first level has two tasks: three stars are possible";
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);
  EXPECT_GT(play.fRead<int64_t>([](M& m) { return m._iCurScore; }), 0);
  EXPECT_EQ(play.fRead<int64_t>([](M& m) { return m._iBestScore; }),
            play.fRead<int64_t>([](M& m) { return m._iCurScore; }));
  play.fShot(prefix + "level_end_first_level");

  play.fClick([](M& m) { return m._pStartBtn; });
  play.fSettleIn(M::GS_PACK_LEVELS);
  EXPECT_NE(play.fRead<int>([](M& m) { return static_cast<int>(m._vLevelButtons[1]->fGetState()); }),
            QEL::QETEC::BTN_NOT_ACTIVE)
      << "level 2 is open";
  EXPECT_EQ(play.fRead<bool>([](M& m) { return m._pLayout == nullptr; }), true);
  play.fClick([](M& m) { return m._pBackBtn; });
  play.fSettleIn(M::GS_PACKS);

  const PLAYER_PROFILE saved(sPlayerFile(home).c_str(), kPlayer);
  EXPECT_EQ(saved.fGetLevelResult(1, 1), stars) << "the stars shown are the stars kept";
  EXPECT_GT(saved._iMoney, moneyBefore);
  EXPECT_GT(saved._iTotalScore, scoreBefore);
  EXPECT_FALSE(saved._bTutorialShow) << "the tutorial has run to its end and does not come back";
  EXPECT_TRUE(saved._bSeenStartComics);
  EXPECT_EQ(saved._iLastPack, 1);
  EXPECT_EQ(saved._iLastLevel, 2);
}

TEST(LevelPlayTest, FirstLevelWithTheTutorialToTheEndPanelAndBack) { sFirstLevelWithTheTutorial("", ""); }

TEST(LevelPlayTest, FirstLevelWithTheTutorialInGerman) { sFirstLevelWithTheTutorial("de", "de_"); }

// The in-game menu's restart and quit questions, the pause on focus loss, a lost level and the
// hint highlight; then the end panel with one, two and three stars.
TEST(LevelPlayTest, RestartQuitPauseAndStars) {
  sHome("restart_quit", sToLastLevel);
  PLAY play;
  START(play);
  play.fToLevelScreen();
  play.fClick([](M& m) { return m._vLevelButtons[0]; });
  play.fWaitStartPanel();
  play.fShot("level_start");
  play.fPressStart();
  const size_t tiles = play.fRead<size_t>([](M& m) { return m._pLayout->_vChips.size(); });

  // Losing the focus pauses the board; getting it back goes on.
  auto paused = [&] { return play.fRead<bool>([](M& m) { return m._pLayout->_pGameMenu->fIsShowMenu(); }); };
  ASSERT_TRUE(play._harness.fOnGame([] { QEL::PLATFORM::fPushFocus(false); }));
  play._harness.fRunUpdates(kSecond);
  EXPECT_TRUE(paused());
  play.fShot("play_paused");
  ASSERT_TRUE(play._harness.fOnGame([] { QEL::PLATFORM::fPushFocus(true); }));
  play._harness.fRunUpdates(kSecond);
  EXPECT_FALSE(paused());

  // Restart: a pair taken, then the question, then the same level from its start panel.
  ASSERT_TRUE(play.fClickPair());
  play._harness.fRunUpdates(2 * kSecond);
  play.fAsk(GMCB_REPLAY, "restartlevel");
  play.fShot("restart_question");
  play.fClick([](M& m) { return m._pMsgBox->fGetOkButton(); });
  play.fWaitStartPanel();
  EXPECT_EQ(play.fRead<int>([](M& m) { return m._pLayout->_iMovesMade; }), 0);
  EXPECT_EQ(play.fRead<size_t>([](M& m) { return m._pLayout->_vChips.size(); }), tiles);
  play.fPressStart();

  // Lost: no free pair and the shuffle spent. The box says so; its OK starts the level again.
  play._harness.fOnGame([] {
    MAHJONG_LAYOUT* board = ptr_manager->_pLayout;
    int face = 0;
    for (MAHJONG_CHIP* tile : board->_vChips) {
      if (tile->IsFree()) tile->SetType(face++);
    }
    board->_pGameMenu->_bonusItem.fSetNotActive();
    board->CalcAvailableBonuses();
    board->CalcAvailableMoves();
  });
  ASSERT_TRUE(play.fWait([](M& m) { return m._pMsgBox->fIsOpen() && !m._pMsgBox->fIsMoving(); }));
  EXPECT_EQ(play.fView()._sQuestion, "level_fail");
  play.fShot("level_fail");
  play.fClick([](M& m) { return m._pMsgBox->fGetOkButton(); });
  play.fWaitStartPanel();
  EXPECT_GT(play.fRead<int>([](M& m) { return m._pLayout->CalcAvailableMoves(); }), 0) << "dealt anew";
  play.fPressStart();

  // The hint, when its wait is over.
  play.fWaitForTheHint();
  play.fShot("play_hint");

  // Quit: back to the level screen, the board is gone.
  play.fAsk(GMCB_MAIN_MENU, "want2quit");
  play.fClick([](M& m) { return m._pMsgBox->fGetOkButton(); });
  play.fSettleIn(M::GS_PACK_LEVELS);
  EXPECT_EQ(play.fRead<bool>([](M& m) { return m._pLayout == nullptr; }), true);

  play.fStarsOnTheLastLevel("");
}

// The tile set changed in the options during a level: the tiles of the old set fly out first and
// only then come back in the new set. Then the level won with both tasks: the end panel's stars
// wobble one after the other, each as soon as the one before has ended.
TEST(LevelPlayTest, TileSetChangeFliesOutFirstAndStarsFollowEachOther) {
  sHome("tileset_stars", sToLastLevel);
  PLAY play;
  START(play);
  play.fToLevelScreen();
  play.fOpenLevel(kLastLevel);
  play.fPressStart();
  ASSERT_TRUE(play.fWait([](M& m) { return !m._pLayout->_slideIn.isActive(); }));
  const auto face = [&play] { return play.fRead<const void*>([](M& m) { return m._pLayout->_pFaceSprite->fGetTexture(); }); };
  const void* oldSet = face();

  play.fClick([](M& m) { return m._pLayout->_pGameMenu->_menu.fGetMenuButton(); });
  play._harness.fRunUpdates(kSecond / 2);
  play.fClickAt(play.fRead<QS_VECTOR2>([](M& m) { return m._pLayout->_pGameMenu->_menu.fGetButtonScreenPos(GMCB_OPTIONS); }));
  ASSERT_TRUE(play.fWait([](M& m) { return m._bOptionsShown && !m.fIsAnimating(); }));
  play.fClick([](M& m) { return m._pTilesetRightBtn; });
  play._harness.fRunUpdates(2);
  play.fClick([](M& m) { return m._pOptionsOkBtn; });
  ASSERT_TRUE(play.fWait([](M& m) { return m._pLayout->_slideOut.isActive(); }, kSecond))
      << "the old tiles fly out";
  EXPECT_EQ(face(), oldSet) << "the old set shows while its tiles leave";
  EXPECT_FALSE(play.fRead<bool>([](M& m) { return m._pLayout->_slideIn.isActive(); }));
  ASSERT_TRUE(play.fWait([](M& m) { return !m._pLayout->_slideOut.isActive(); }));
  play._harness.fRunUpdates(2);  // the step after the last one of the fly-out takes the new set
  EXPECT_NE(face(), oldSet) << "the new set comes in once the old tiles are gone";
  EXPECT_TRUE(play.fRead<bool>([](M& m) { return m._pLayout->_slideIn.isActive(); })) << "and flies in";
  ASSERT_TRUE(play.fWait([](M& m) { return !m._pLayout->_slideIn.isActive() && !m._bOptionsShown; }));

  play._harness.fOnGame([] {
    MAHJONG_LAYOUT* board = ptr_manager->_pLayout;
    board->_iMovesMade = 0;
    board->_fLevelTime = 0.0f;
    board->_pGameMenu->ScoreSet(1000000);
    for (MAHJONG_CHIP* tile : board->_vChips) tile->StartKillTile();
  });
  ASSERT_TRUE(play.fWait([](M& m) {
    return m._iGameState == M::GS_LEVEL_END && m._pEndPanel->fGetTransform()->fGetPosPoint().y == QEL::siSCREEN_HEIGHT / 2.0f;
  }));
  // The wobble's duration as the game reads it from its effect timings.
  const float wobble = play.fRead<float>([](M&) {
    pugi::xml_document* effects = QEL::qcGAME->fResGetXmlDocument(MAHJONG_CONSTS::EFFECTS_DOCUMENT);
    const float duration = effects ? effects->child("effects").child("stars_blob").attribute("duration").as_float() : 0.0f;
    if (effects) QEL::qcGAME->fResFreeXmlDocument(effects);
    return duration;
  });
  ASSERT_GT(wobble, 0.0f);
  std::vector<int> shownAt = {0, 0, 0, 0};
  for (int update = 0; update < 10 * kSecond && shownAt[3] == 0; ++update) {
    play._harness.fRunUpdates(1);
    const int shown = play.fRead<int>([](M& m) { return m._iShownStars; });
    if (shown >= 2 && shown <= 3 && shownAt[shown] == 0) shownAt[shown] = update;
  }
  ASSERT_GT(shownAt[2], 0);
  ASSERT_GT(shownAt[3], 0) << "the third star shows";
  // The second star's wobble runs its duration (one update either way), with no wait before it.
  EXPECT_NEAR(shownAt[3] - shownAt[2], wobble * kSecond, 2.0);
}

// The last level of the last pack, won by clicking its pairs: the end panel's Next leads to the end
// comics, their Next to the packs screen, and the player file remembers both.
TEST(LevelPlayTest, LastLevelOfTheLastPackLeadsToTheEndComics) {
  int64_t moneyBefore = 0;
  const fs::path home = sHome("last_level", [&](PLAYER_PROFILE& profile) {
    profile._bTutorialShow = false;
    for (int pack = 1; pack <= PLAYER_PROFILE::PACKS; ++pack) {
      profile._iPackOwned[pack - 1] = 1;
      for (int level = 1; level <= kLastLevel; ++level) {
        if (pack < PLAYER_PROFILE::PACKS || level < kLastLevel) profile.fSetLevelResult(pack, level, 2);
      }
    }
    profile._fXP = 2.0f * (PLAYER_PROFILE::PACKS * kLastLevel - 1);
    profile._iLastPack = PLAYER_PROFILE::PACKS;
    profile._iLastLevel = kLastLevel;
    moneyBefore = profile._iMoney;
  });
  PLAY play;
  START(play);
  play.fClick([](M& m) { return m._pPlayBtn; });
  play.fSettleIn(M::GS_PACKS);
  play.fClick([](M& m) { return m._vPackButtons[PLAYER_PROFILE::PACKS - 1]._pButton; });
  play.fSettleIn(M::GS_PACK_LEVELS);
  if (play.fRead<int>([](M& m) { return m._iPage; }) == 1) {
    play.fClick([](M& m) { return m._pPageArrow; });
    play.fSettleIn(M::GS_PACK_LEVELS);
  }
  play.fClick([](M& m) { return m._vLevelButtons[kLastLevel - 1]; });
  play.fWaitStartPanel();
  EXPECT_EQ(play.fRead<int>([](M& m) { return m._iCurPack * 100 + m._iCurLevel; }),
            PLAYER_PROFILE::PACKS * 100 + kLastLevel);
  play.fPressStart();
  play.fPlayToTheEnd();
  play.fWaitEndPanel();

  play.fClick([](M& m) { return m._pStartBtn; });
  ASSERT_TRUE(play.fWait([](M& m) {
    if (m._iGameState != M::GS_END_COMICS || !m._pComicsNextBtn || m.fIsAnimating()) return false;
    return (m._pComicsNextBtn->fGetSprite()->fGetColor(0)._ulColor >> 24) == 255u;
  })) << "the end comics follow the last level";
  play.fShot("end_comics_after_the_last_level");
  play.fClick([](M& m) { return m._pComicsNextBtn; });
  play.fSettleIn(M::GS_PACKS);
  EXPECT_EQ(play.fRead<bool>([](M& m) { return m._pLayout == nullptr; }), true);

  const PLAYER_PROFILE saved(sPlayerFile(home).c_str(), kPlayer);
  EXPECT_GE(saved.fGetLevelResult(PLAYER_PROFILE::PACKS, kLastLevel), 1);
  EXPECT_TRUE(saved._bSeenEndComics);
  EXPECT_GT(saved._iMoney, moneyBefore);
  EXPECT_FALSE(saved._vTrophies.empty()) << "the trophies this career earned were taken and kept";
}

// The panels and the tutorial in German: the first message on the start panel, the second in play,
// the skip question (yes ends the tutorial for good), the hint, and the end panel's stars.
TEST(LevelPlayTest, GermanPanelsAndTutorial) {
  const fs::path home = sHome("german_panels", [](PLAYER_PROFILE& profile) {
    profile._bTutorialShow = true;
    for (int level = 1; level < kLastLevel; ++level) profile.fSetLevelResult(1, level, 1);
  });
  PLAY play;
  START(play, sGameInLanguage("de"));
  play.fToLevelScreen();
  // Texts with a count in their form for it; a key without a singular keeps its text for 1.
  const std::pair<const char*, long long> counts[] = {{"task_special", 1}, {"task_special", 2}, {"task_moves", 1},
                                                      {"task_moves", 0}, {"endlvl_score", 1}, {"level_start", 1}};
  const std::wstring expected[] = {L"%i besonderen Stein entfernen", L"%i besondere Steine entfernen",
                                   L"In %s Zug gewinnen", L"In %s Zügen gewinnen", L"%i Punkt", L"Ziele"};
  for (size_t i = 0; i < std::size(counts); ++i) {
    const auto count = counts[i];
    EXPECT_EQ(play.fRead<std::wstring>([count](M& m) { return m.fCountText(count.first, count.second); }), expected[i])
        << count.first << " " << count.second;
  }
  play.fOpenLevel(1);
  play.fShot("de_level_start_before_skip");
  play.fPressStart();
  ASSERT_TRUE(play.fWait([](M& m) { return m._pTutorial->fStep() == 2 && !m._pTutorial->fStripMoving(); }));
  play.fShot("de_tutorial_2_before_skip");
  play.fClick([](M& m) { return m._pTutSkipBtn; });
  ASSERT_TRUE(play.fWait([](M& m) { return m._pMsgBox->fIsOpen() && !m._pMsgBox->fIsMoving(); }));
  EXPECT_EQ(play.fView()._sQuestion, "skiptutorial");
  play.fShot("de_skip_question");
  play.fClick([](M& m) { return m._pMsgBox->fGetOkButton(); });
  EXPECT_FALSE(play.fRead<bool>([](M& m) { return m._pTutorial->fRunning(); }));
  EXPECT_FALSE(PLAYER_PROFILE(sPlayerFile(home).c_str(), kPlayer)._bTutorialShow) << "saved at once";

  play.fWaitForTheHint();
  play.fShot("de_play_hint");

  play.fAsk(GMCB_MAIN_MENU, "want2quit");
  play.fClick([](M& m) { return m._pMsgBox->fGetOkButton(); });
  play.fSettleIn(M::GS_PACK_LEVELS);
  play.fStarsOnTheLastLevel("de_");
}

}  // namespace
