// A level played as a player plays it, through the headless harness: the level button, the start
// panel, the whole tutorial of the first level, tiles clicked at their screen positions until the
// board is cleared, the end panel and back to the menus; the restart and quit questions of the
// in-game menu and the pause on focus loss; and the panels' pictures in English and German with
// one, two and three stars. Each test starts the game once on a home folder of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/platform/QC_EVENT_PUMP.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/PLAYER_LIST.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/shell/MAHJONG_MAIN.h"
#include "game/shell/TUTORIAL.h"
#include "game/ui/BASE_MESSAGE_BOX.h"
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

fs::path sPlayerFile(const fs::path& home) { return home / "DuskGarden" / "Mahjong" / "player.xml"; }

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

// A copy of the game folder that names another language (everything else is linked).
fs::path sGameInLanguage(const std::string& language) {
  const fs::path game = MAHJONG_GAME_DIR;
  const fs::path copy = fs::current_path() / ("play_game_" + language);
  const fs::path localization = fs::path("Resources") / "data" / "localization";
  fs::remove_all(copy);
  std::function<void(const fs::path&)> link = [&](const fs::path& relative) {
    fs::create_directories(copy / relative);
    for (const fs::directory_entry& entry : fs::directory_iterator(game / relative)) {
      const fs::path inner = relative / entry.path().filename();
      if (entry.is_directory() && localization.string().rfind(inner.string(), 0) == 0) {
        link(inner);
      } else if (inner != localization / "game.xml") {
        fs::create_symlink(entry.path(), copy / inner);
      }
    }
  };
  link(fs::path());
  std::ofstream(copy / localization / "game.xml") << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<game><lang value=\""
                                                   << language << "\"/></game>\n";
  return copy;
}

// What a player looking at the board sees of it, read between two updates.
struct BOARD_VIEW {
  int _iState = M::GS_NONE;
  bool _bTutorial = false;
  int _iTutStep = 0;
  bool _bMessageUp = false;  // a tutorial message is shown and its strip rests
  bool _bBusy = false;       // tiles fly, the board slides or the strip moves
  std::string _sQuestion;    // the box's text key while it waits for an answer
};

class PLAY {
 public:
  GAME_HARNESS _harness;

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
  void fToLevelScreen() {
    fClick([](M& m) { return m._pPlayBtn; });
    fSettleIn(M::GS_PACKS);
    fClick([](M& m) { return m._vPackButtons[0]._pButton; });
    fSettleIn(M::GS_PACK_LEVELS);
  }
  // The start panel resting in the middle of the screen, with the tutorial's first message up when
  // it runs.
  void fWaitStartPanel() {
    ASSERT_TRUE(fWait([](M& m) {
      return m._iGameState == M::GS_LEVEL_START && m._bPanelShown && !m.fIsAnimating() &&
             m._pLevelPanel->fGetTransform()->fGetPosPoint().y == QEL::siSCREEN_HEIGHT / 2.0f &&
             (!m._pTutorial->fRunning() || (m._pTutorial->fStep() == 1 && !m._pTutorial->fStripMoving()));
    }));
  }
  void fPressStart() {
    fClick([](M& m) { return m._pStartBtn; });
    ASSERT_TRUE(fWait([](M& m) { return m._iGameState == M::GS_GAME; }));
  }
  // A trophy earned in play waits in its award box: the player takes it with OK. True when one was
  // taken.
  bool fTakeTrophy() {
    const bool waiting = fRead<bool>([](M& m) { return m._pTrophyMsgBox && m._pTrophyMsgBox->fIsOpen(); });
    if (!waiting) return false;
    EXPECT_TRUE(fWait([](M& m) { return !m._pTrophyMsgBox->fIsMoving(); }));
    fClick([](M& m) { return m._pTrophyMsgBox->fGetOkButton(); });
    EXPECT_TRUE(fWait([](M& m) { return !m._pTrophyMsgBox->fIsMoving(); }));
    return true;
  }
  // The end panel resting, its stars done popping.
  void fWaitEndPanel() {
    ASSERT_TRUE(fWait([](M& m) {
      return m._iGameState == M::GS_LEVEL_END && !m.fIsAnimating() &&
             m._pEndPanel->fGetTransform()->fGetPosPoint().y == QEL::siSCREEN_HEIGHT / 2.0f;
    }));
    _harness.fRunUpdates(4 * kSecond);
    while (fTakeTrophy()) {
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

  BOARD_VIEW fView() {
    return fRead<BOARD_VIEW>([](M& m) {
      BOARD_VIEW view;
      view._iState = m._iGameState;
      view._bTutorial = m._pTutorial && m._pTutorial->fRunning();
      view._iTutStep = view._bTutorial ? m._pTutorial->fStep() : 0;
      view._bMessageUp = view._bTutorial && m._pTutorial->fVisible() && !m._pTutorial->fStripMoving();
      const MAHJONG_LAYOUT* board = m._pLayout;
      bool flying = false;
      for (const MAHJONG_CHIP* tile : board ? board->_vChips : std::vector<MAHJONG_CHIP*>()) flying |= tile->GetIsKilled();
      view._bBusy = flying || (view._bTutorial && m._pTutorial->fStripMoving()) ||
                    (board && (board->_slideIn.isActive() || board->_slideOut.isActive() || board->_bTossing));
      if (m._pMsgBox->fIsOpen() && !m._pMsgBox->fIsMoving()) view._sQuestion = m._sPlayQuestion;
      return view;
    });
  }

  // Clicks a free matching pair where each tile shows on top. While the tutorial runs, pairs of the
  // kinds its coming messages wait for (flowers, seasons, bonus and special tiles) are kept for
  // last, so that they are still there when a message needs them; special tiles, which end the
  // level, go last. False when no free pair is visible.
  // tutorial: the message shown or last shown while the tutorial runs, else 0.
  bool fClickPair(int tutorial) {
    std::pair<QS_VECTOR2, QS_VECTOR2> points;
    const bool found = fRead<bool>([&](M& m) {
      const std::vector<MAHJONG_CHIP*>& tiles = m._pLayout->_vChips;
      auto visible = [&](const MAHJONG_CHIP* tile, QS_VECTOR2* point) {
        const QS_VECTOR2 centre = tile->fGetBodyPos();
        for (int dx = -2; dx <= 2; ++dx) {
          for (int dy = -2; dy <= 2; ++dy) {
            const int x = static_cast<int>(centre.x) + dx * layout_chip_width / 6;
            const int y = static_cast<int>(centre.y) + dy * layout_chip_height / 6;
            const MAHJONG_CHIP* top = nullptr;
            for (auto it = tiles.rbegin(); it != tiles.rend() && !top; ++it) {
              if (!(*it)->GetIsKilled() && (*it)->fIsPointOnChip(x, y)) top = *it;
            }
            if (top == tile) {
              *point = QS_VECTOR2(static_cast<float>(x), static_cast<float>(y));
              return true;
            }
          }
        }
        return false;
      };
      // Kept back: special tiles, and the kinds of the messages still to come; the kind whose
      // message comes first is kept longest.
      auto rank = [tutorial](const MAHJONG_CHIP* tile) {
        if (tile->GetIsSpecial()) return 10;
        if (tutorial <= 0) return 0;
        if (tile->IsFlower() && tutorial < 5) return 5;
        if (tile->IsSeason() && tutorial < 6) return 4;
        if (tile->GetIsBonus() && tutorial < 8) return 2;
        return 0;
      };
      // The kind the next message waits for: among pairs kept alike, the one nearest a blocked tile
      // of that kind goes first, so that such tiles come free while other pairs are still left.
      auto awaited = [tutorial](const MAHJONG_CHIP* tile) {
        return (tutorial == 4 && tile->IsFlower()) || (tutorial == 5 && tile->IsSeason()) ||
               (tutorial == 7 && tile->GetIsBonus()) || (tutorial == 8 && tile->GetIsSpecial());
      };
      std::vector<QS_VECTOR2> blocked;
      for (const MAHJONG_CHIP* tile : tiles) {
        if (!tile->GetIsKilled() && !tile->IsFree() && awaited(tile)) blocked.push_back(tile->GetPos());
      }
      auto distance = [&blocked](const MAHJONG_CHIP* a, const MAHJONG_CHIP* b) {
        float nearest = 1e9f;
        for (const QS_VECTOR2& at : blocked) {
          for (const MAHJONG_CHIP* tile : {a, b}) {
            nearest = std::min(nearest, std::hypot(tile->GetPos().x - at.x, tile->GetPos().y - at.y));
          }
        }
        return nearest;
      };
      constexpr int kNone = 11;
      int best = kNone;
      float bestDistance = 0.0f;
      for (const MAHJONG_CHIP* a : tiles) {
        if (a->GetIsKilled() || !a->IsFree()) continue;
        for (const MAHJONG_CHIP* b : tiles) {
          if (b == a || b->GetIsKilled() || !b->IsFree() || !b->IsPairFor(a)) continue;
          const int r = std::max(rank(a), rank(b));
          const float d = distance(a, b);
          QS_VECTOR2 pa;
          QS_VECTOR2 pb;
          if ((r < best || (r == best && d < bestDistance)) && visible(a, &pa) && visible(b, &pb)) {
            best = r;
            bestDistance = d;
            points = {pa, pb};
          }
        }
      }
      return best < kNone;
    });
    if (!found) return false;
    fClickAt(points.first);
    fClickAt(points.second);
    return true;
  }

  // Plays the level in GS_GAME to its end panel as a player does: the tutorial's messages are
  // followed (the shadow switch at message 3, the shuffle at message 7), pairs are clicked, the
  // shuffle is taken when the board offers it. Returns the tutorial messages seen.
  std::set<int> fPlayToTheEnd() {
    std::set<int> seen;
    for (int round = 0; round < 20000; ++round) {
      const BOARD_VIEW view = fView();
      if (view._iState == M::GS_LEVEL_END) break;
      if (view._bMessageUp) seen.insert(view._iTutStep);
      if (fTakeTrophy()) continue;
      if (view._iState != M::GS_GAME || view._bBusy) {
        _harness.fRunUpdates(2);
        continue;
      }
      if (!view._sQuestion.empty()) {
        EXPECT_EQ(view._sQuestion, "no_moves_but_bonus") << "the level could not be won";
        if (view._sQuestion != "no_moves_but_bonus") break;
        fClick([](M& m) { return m._pMsgBox->fGetOkButton(); });
        continue;
      }
      if (view._bMessageUp && (view._iTutStep == 3 || view._iTutStep == 7)) {
        const bool shuffle = view._iTutStep == 7;
        fClick([shuffle](M& m) {
          GAME_MENU* menu = m._pLayout->_pGameMenu;
          return (shuffle ? menu->_bonusItem : menu->_abilityItem).fGetButton();
        });
        continue;
      }
      if (!fClickPair(view._bTutorial ? std::max(view._iTutStep, 1) : 0)) _harness.fRunUpdates(10);
    }
    return seen;
  }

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

// The first level from its button to the level screen again, with the whole tutorial.
TEST(LevelPlayTest, FirstLevelWithTheTutorialToTheEndPanelAndBack) {
  int64_t moneyBefore = 0;
  int64_t scoreBefore = 0;
  const fs::path home = sHome("first_level", [&](PLAYER_PROFILE& profile) {
    profile._bTutorialShow = true;
    moneyBefore = profile._iMoney;
    scoreBefore = profile._iTotalScore;
  });
  PLAY play;
  START(play);
  play.fToLevelScreen();
  play.fClick([](M& m) { return m._vLevelButtons[0]; });
  play.fWaitStartPanel();
  EXPECT_TRUE(play.fRead<bool>([](M& m) { return m._pTutorial->fVisible() && m._pTutorial->fStep() == 1; }))
      << "the first message points at the start panel";
  EXPECT_FALSE(play.fRead<bool>([](M& m) { return m._pLayout->_pGameMenu->_bonusItem.IsActive(); }))
      << "the shuffle waits for message 7";
  play.fShot("level_start_tutorial_1");
  play.fPressStart();

  std::set<int> seen = play.fPlayToTheEnd();
  seen.insert(1);
  // The messages come in their order, none skipped. Messages 5, 6 and 9 each need their pair free at
  // a removal made while other pairs are left, which not every deal of this level offers: the
  // tutorial then waits there and runs again the next time the level is opened.
  const int shown = static_cast<int>(seen.size());
  EXPECT_EQ(*seen.rbegin(), shown) << "no message skipped";
  EXPECT_GE(shown, 4) << "the first four messages need nothing of the deal";
  const bool finished = shown == TUTORIAL::MESSAGES;
  EXPECT_EQ(play.fRead<bool>([](M& m) { return m._pTutorial->fRunning(); }), !finished);
  play.fWaitEndPanel();
  const int stars = play.fRead<int>([](M& m) { return m._iShownStars; });
  EXPECT_EQ(stars, 1) << "the first level has no extra task";
  EXPECT_GT(play.fRead<int64_t>([](M& m) { return m._iCurScore; }), 0);
  EXPECT_EQ(play.fRead<int64_t>([](M& m) { return m._iBestScore; }),
            play.fRead<int64_t>([](M& m) { return m._iCurScore; }));
  play.fShot("level_end_first_level");

  play.fClick([](M& m) { return m._pStartBtn; });
  play.fSettleIn(M::GS_PACK_LEVELS);
  EXPECT_NE(play.fRead<int>([](M& m) { return static_cast<int>(m._vLevelButtons[1]->fGetState()); }),
            QEL::QETEC::BTN_NOT_ACTIVE)
      << "level 2 is open";
  EXPECT_EQ(play.fRead<bool>([](M& m) { return m._pLayout == nullptr; }), true);
  play.fClick([](M& m) { return m._pBackBtn; });
  play.fSettleIn(M::GS_PACKS);

  const PLAYER_PROFILE saved(sPlayerFile(home).c_str(), kPlayer);
  EXPECT_GE(saved.fGetLevelResult(1, 1), 1);
  EXPECT_LE(saved.fGetLevelResult(1, 1), 3);
  EXPECT_GT(saved._iMoney, moneyBefore);
  EXPECT_GT(saved._iTotalScore, scoreBefore);
  EXPECT_EQ(saved._bTutorialShow, !finished) << "the tutorial is wanted again until it has run to its end";
  EXPECT_EQ(saved._iLastPack, 1);
  EXPECT_EQ(saved._iLastLevel, 2);
}

// The in-game menu's restart and quit questions, the pause on focus loss and the hint highlight;
// then the end panel with one, two and three stars.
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
  ASSERT_TRUE(play.fClickPair(0));
  play._harness.fRunUpdates(2 * kSecond);
  play.fAsk(GMCB_REPLAY, "restartlevel");
  play.fShot("restart_question");
  play.fClick([](M& m) { return m._pMsgBox->fGetOkButton(); });
  play.fWaitStartPanel();
  EXPECT_EQ(play.fRead<int>([](M& m) { return m._pLayout->_iMovesMade; }), 0);
  EXPECT_EQ(play.fRead<size_t>([](M& m) { return m._pLayout->_vChips.size(); }), tiles);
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
  play.fOpenLevel(1);
  play.fShot("de_level_start_tutorial_1");
  play.fPressStart();
  ASSERT_TRUE(play.fWait([](M& m) { return m._pTutorial->fStep() == 2 && !m._pTutorial->fStripMoving(); }));
  play.fShot("de_tutorial_2");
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
