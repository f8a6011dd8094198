// A monkey plays the real game in the headless harness: random clicks (on what the screen shown
// offers a player, and anywhere), drags, keys and typed text, all through the platform's event queue,
// over every screen it can reach, with a fixed seed. The game must keep running and answering, and
// its heap after the last update may be at most 10 % above what it was after the first 10,000
// updates (half the count in shorter runs). CI runs a shorter count; MAHJONG_MONKEY_UPDATES=100000
// runs the full one.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <map>
#include <string>
#include <vector>

#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/gui/QC_AUTOCHECKBOX5.h"
#include "framework/platform/QC_EVENT_PUMP.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_CHIP.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"
#include "game/ui/BASE_MESSAGE_BOX.h"
#include "game/ui/SELECT_PLAYER_MSG_BOX.h"
#include "game/ui/SLIDER.h"
#include "tests/robust/ROBUST_GAME.h"

#if defined(__SANITIZE_ADDRESS__)
#define MAHJONG_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAHJONG_ASAN 1
#endif
#endif
#ifdef MAHJONG_ASAN
// From the sanitizer runtime (g++ ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using M = MAHJONG_GAME_MANAGER;
namespace vk = QEL::PLATFORM;

namespace {

// Without MAHJONG_MONKEY_UPDATES: what CI affords, also under the sanitizers (about two minutes
// there). Fewer would take the heap's baseline before the monkey has seen the level screens.
constexpr int kDefaultUpdates = 20000;
// The heap is first measured after this many updates (half the count for shorter runs).
constexpr int kBaselineUpdates = 10000;
constexpr double kGrowthAllowed = 1.10;
constexpr unsigned kSeed = 20261213;
constexpr int kMaxIdle = 60;
constexpr int kMaxDragSteps = 6;
constexpr int kMaxTyped = 8;
constexpr int kDrawEvery = 8;  // actions

// Bytes the program holds on its heap now.
size_t sHeapBytes() {
#ifdef MAHJONG_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

size_t sResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

int sUpdatesWanted() {
  const char* wanted = std::getenv("MAHJONG_MONKEY_UPDATES");
  const int count = wanted ? std::atoi(wanted) : 0;
  return count > 0 ? count : kDefaultUpdates;
}

struct QS_TARGET {
  int _iX = 0;
  int _iY = 0;
};

struct QS_AVOID {
  QEL::QS_VECTOR2 _vAt;
  float _fHalf = 0.0f;
  bool fHolds(int x, int y) const { return std::abs(x - _vAt.x) < _fHalf && std::abs(y - _vAt.y) < _fHalf; }
};

QS_AVOID sAround(const QEL::QC_AUTOBUTTON5* button) {
  if (!button) return QS_AVOID();
  return {button->fGetPos(), std::max(button->fGetWidth(), button->fGetHeight()) / 2 + 4};
}

// What a player can click on the screen shown now: the open box or overlay alone while one shows
// (its buttons, and the options' boxes and sliders), else the screen's own buttons and the left
// panel; in play also the free tiles, apart (the monkey clicks the buttons as often as the tiles, so
// that it leaves a level too). And what the monkey never clicks: the Quit button and the Yes of the quit question
// (they end the program). True while that question shows.
bool sTargets(std::vector<QS_TARGET>& targets, std::vector<QS_TARGET>& tiles, std::vector<QS_AVOID>& avoid) {
  targets.clear();
  tiles.clear();
  avoid.clear();
  M& m = *ptr_manager;
  auto add = [&](const QEL::QS_VECTOR2& at) { targets.push_back({static_cast<int>(at.x), static_cast<int>(at.y)}); };
  auto buttons = [&](std::initializer_list<QEL::QC_AUTOBUTTON5*> list) {
    for (QEL::QC_AUTOBUTTON5* b : list) {
      if (b) add(b->fGetPos());
    }
  };
  avoid.push_back(sAround(m._pQuitBtn));
  bool quitQuestion = false;
  bool overlay = true;
  if (m._pMsgBox && m._pMsgBox->fIsOpen()) {
    buttons({m._pMsgBox->fGetOkButton(), m._pMsgBox->fGetNoButton()});
  } else if (m._pTrophyMsgBox && m._pTrophyMsgBox->fIsOpen()) {
    buttons({m._pTrophyMsgBox->fGetOkButton(), m._pTrophyMsgBox->fGetNoButton()});
  } else if (m._pSelectBox && m._pSelectBox->fIsShowYN()) {
    quitQuestion = m._iGameState == M::GS_TITLE && !m._pSelectBox->_bEntryMode;
    if (quitQuestion) {
      avoid.push_back(sAround(m._pSelectBox->fGetOkButton()));
    } else {
      add(m._pSelectBox->fGetOkButton()->fGetPos());
    }
    add(m._pSelectBox->fGetNoButton()->fGetPos());
  } else if (m._bCreditsShown) {
    buttons({m._pCreditsOkBtn});
  } else if (m._bOptionsShown) {
    buttons({m._pOptionsOkBtn, m._pCreditsBtn, m._pTilesetLeftBtn, m._pTilesetRightBtn});
    for (QEL::QC_AUTOCHECKBOX5* box : {m._pFullScreenBox, m._pCursorBox}) {
      if (box) add(box->fGetPos());
    }
    for (SLIDER* slider : {m._pSoundSlider, m._pMusicSlider}) {
      if (slider) add(slider->fGetKnobPos());
    }
  } else if (m._bHelpShown) {
    buttons({m._pHelpLeftBtn, m._pHelpRightBtn, m._pHelpOkBtn});
  } else {
    overlay = false;
  }
  if (!overlay) {
    const bool leftPanel = m._iGameState == M::GS_PACKS || m._iGameState == M::GS_PACK_LEVELS ||
                           m._iGameState == M::GS_TROPHIES;
    if (leftPanel) buttons({m._pCareerBtn, m._pTrophiesBtn, m._pOptionsBtn, m._pHelpBtn, m._pBackBtn});
    switch (m._iGameState) {
      case M::GS_TITLE:
        buttons({m._pPlayBtn, m._pPlayersBtn});
        break;
      case M::GS_SELECT_PLAYER:
        buttons({m._pAddPlayerBtn, m._pSelectOkBtn});
        for (const M::PLAYER_NAME& row : m._vPlayerRows) {
          add(row._pDelete->fGetPos());
          add(QEL::QS_VECTOR2(row._pDelete->fGetPos().x - 250.0f, row._pDelete->fGetPos().y));  // its name
        }
        break;
      case M::GS_PACKS:
        for (const M::PACK_BTN& pack : m._vPackButtons) add(pack._pButton->fGetPos());
        break;
      case M::GS_PACK_LEVELS:
        for (QEL::QC_AUTOBUTTON5* level : m._vLevelButtons) add(level->fGetPos());
        buttons({m._pPageArrow});
        break;
      case M::GS_TROPHIES:
        buttons({m._pTrophyPageBtn});
        break;
      case M::GS_START_COMICS:
      case M::GS_END_COMICS:
        buttons({m._pComicsNextBtn});
        break;
      case M::GS_LEVEL_START:
      case M::GS_LEVEL_END:
        buttons({m._pStartBtn, m._pTutSkipBtn});
        break;
      default:
        break;
    }
    // In play: the panel's menu (its slots alone while it is open), the two items, the tutorial's
    // skip and the free tiles.
    if (m._pLayout && m._iGameState == M::GS_GAME) {
      GAME_MENU* menu = m._pLayout->_pGameMenu;
      add(menu->_menu.fGetMenuButton()->fGetPos());
      if (menu->_menu.fIsShowMenu()) {
        for (int slot = 0; slot < GMCB_COUNT; ++slot) {
          add(menu->_menu.fGetButtonScreenPos(static_cast<GAME_MENU_CALL_BACK>(slot)));
        }
      } else {
        buttons({menu->_abilityItem.fGetButton(), menu->_bonusItem.fGetButton(), m._pTutSkipBtn});
        for (const MAHJONG_CHIP* tile : m._pLayout->_vChips) {
          if (!tile->IsFree()) continue;
          const QEL::QS_VECTOR2 at = tile->fGetBodyPos();
          tiles.push_back({static_cast<int>(at.x), static_cast<int>(at.y)});
        }
      }
    }
  }
  targets.erase(std::remove_if(targets.begin(), targets.end(),
                               [&](const QS_TARGET& t) {
                                 for (const QS_AVOID& a : avoid) {
                                   if (a.fHolds(t._iX, t._iY)) return true;
                                 }
                                 return false;
                               }),
                targets.end());
  return quitQuestion;
}

TEST(MonkeyTest, RandomInputOverEveryScreenKeepsTheGameRunningWithoutGrowingItsHeap) {
  const int wanted = sUpdatesWanted();
  const int baselineAt = std::min(kBaselineUpdates, wanted / 2);
  const std::filesystem::path home = robust::fHome("monkey");
  robust::fWritePlayers(home, {L"Anna", L"Bob"});
  {
    // Bob, loaded at the start, has not read the start comics: their pictures, the largest of the
    // menus, are held from his first Play on, before the heap's baseline.
    const std::filesystem::path file = robust::fPlayerFile(home);
    PLAYER_PROFILE bob(file.c_str(), L"Bob");
    bob._bSeenStartComics = false;
    ASSERT_EQ(bob.SaveToXML(file.c_str()), 1);
  }
  robust::GAME_DRIVER game;
  if (!GAME_HARNESS::fCanStart()) GTEST_SKIP() << "one game per process: run it through CTest";
  ASSERT_TRUE(game.fStartToTitle(MAHJONG_GAME_DIR));
  GAME_HARNESS& harness = game._harness;

  std::mt19937 rng(kSeed);
  auto pick = [&rng](int below) { return static_cast<int>(rng() % static_cast<unsigned>(below)); };
  const int keys[] = {vk::VK_ESCAPE, vk::VK_RETURN, vk::VK_BACK, vk::VK_LEFT, vk::VK_RIGHT, vk::VK_DELETE,
                      vk::VK_SPACE,  vk::VK_TAB,    vk::VK_HOME, vk::VK_END,  vk::VK_F1,    vk::fVkLetter('Q')};
  const std::wstring typed = L"abcXYZ019 _-.,!?\u00e4\u00df\u00e9";
  std::vector<QS_TARGET> targets;
  std::vector<QS_TARGET> tiles;
  std::vector<QS_AVOID> avoid;
  bool quitQuestion = false;
  std::map<int, int> states;  // screen -> actions taken on it
  bool sawOptions = false;
  bool sawHelp = false;
  bool sawBox = false;
  size_t baseline = 0;
  size_t baselineResident = 0;
  int actions = 0;

  while (harness.fUpdates() < wanted) {
    // Every screen is drawn now and then; the frames between are skipped to reach further.
    harness.fSetDrawing(actions % kDrawEvery == 0);
    ASSERT_TRUE(harness.fOnGame([&] {
      quitQuestion = sTargets(targets, tiles, avoid);
      ++states[ptr_manager->_iGameState];
      sawOptions = sawOptions || ptr_manager->_bOptionsShown;
      sawHelp = sawHelp || ptr_manager->_bHelpShown;
      sawBox = sawBox || ptr_manager->_pSelectBox->fIsShowYN();
    })) << "the game ended after " << actions << " actions";
    auto randomPoint = [&](int& x, int& y) {
      do {
        x = pick(QEL::siSCREEN_WIDTH);
        y = pick(QEL::siSCREEN_HEIGHT);
      } while (std::any_of(avoid.begin(), avoid.end(), [&](const QS_AVOID& a) { return a.fHolds(x, y); }));
    };
    const int roll = pick(100);
    bool ran = true;
    if (roll < 40 && !(targets.empty() && tiles.empty())) {
      const std::vector<QS_TARGET>& group = tiles.empty() || (!targets.empty() && pick(2) == 0) ? targets : tiles;
      const QS_TARGET& target = group[static_cast<size_t>(pick(static_cast<int>(group.size())))];
      ran = harness.fClick(target._iX, target._iY, pick(10) == 0 ? 3 : 1);
    } else if (roll < 60) {
      int x = 0;
      int y = 0;
      randomPoint(x, y);
      ran = harness.fClick(x, y);
    } else if (roll < 70) {
      int x = 0;
      int y = 0;
      randomPoint(x, y);
      ran = harness.fMoveMouse(x, y) && harness.fOnGame([&] { QEL::PLATFORM::fPushMouseButton(1, true, x, y); }) &&
            harness.fRunUpdates(1);
      for (int step = 1 + pick(kMaxDragSteps); ran && step > 0; --step) {
        randomPoint(x, y);
        ran = harness.fMoveMouse(x, y) && harness.fRunUpdates(1);
      }
      ran = ran && harness.fOnGame([&] { QEL::PLATFORM::fPushMouseButton(1, false, x, y); }) && harness.fRunUpdates(2);
    } else if (roll < 80) {
      // Return would answer yes to the quit question.
      const int key = keys[pick(static_cast<int>(sizeof(keys) / sizeof(keys[0])))];
      ran = harness.fKey(quitQuestion && key == vk::VK_RETURN ? vk::VK_ESCAPE : key);
    } else if (roll < 90) {
      std::wstring text;
      for (int n = 1 + pick(kMaxTyped); n > 0; --n) text += typed[static_cast<size_t>(pick(static_cast<int>(typed.size())))];
      ran = harness.fType(text);
    } else {
      ran = harness.fRunUpdates(1 + pick(kMaxIdle));
    }
    ASSERT_TRUE(ran || !harness.fHasEnded()) << "the game ended after " << actions << " actions, code "
                                              << harness.fExitCode() << ", last roll " << roll;
    ++actions;
    if (baseline == 0 && harness.fUpdates() >= baselineAt) {
      baseline = sHeapBytes();
      baselineResident = sResidentBytes();
    }
  }
  ASSERT_FALSE(harness.fHasEnded());
  harness.fSetDrawing(true);
  const size_t end = sHeapBytes();
  const size_t endResident = sResidentBytes();
  std::string screens;
  for (const auto& state : states) screens += " " + std::to_string(state.first) + ":" + std::to_string(state.second);
  std::printf("monkey: %d updates, %d actions; heap %.1f MiB after %d updates, %.1f MiB at the end; "
              "resident %.1f -> %.1f MiB; screens%s; options %d, help %d, player box %d\n",
              harness.fUpdates(), actions, baseline / 1048576.0, baselineAt, end / 1048576.0,
              baselineResident / 1048576.0, endResident / 1048576.0, screens.c_str(), sawOptions, sawHelp, sawBox);
  EXPECT_LE(static_cast<double>(end), kGrowthAllowed * static_cast<double>(baseline)) << "the heap grows";
  for (int screen : {M::GS_TITLE, M::GS_SELECT_PLAYER, M::GS_PACKS, M::GS_PACK_LEVELS, M::GS_TROPHIES,
                     M::GS_LEVEL_START, M::GS_GAME}) {
    EXPECT_TRUE(states.count(screen)) << "the monkey reached screen " << screen;
  }
  EXPECT_TRUE(sawOptions && sawHelp && sawBox) << "and the options, the help and the player box";
  const GAME_HARNESS::QS_PICTURE last = harness.fScreenshot("robust_monkey_last");
  EXPECT_FALSE(last._vRgba.empty()) << "the game still draws";
  ASSERT_TRUE(harness.fClose(10 * robust::UPDATES_PER_SECOND)) << "and still ends on a close request";
  EXPECT_EQ(harness.fExitCode(), MAHJONG_MAIN::EXIT_NORMAL);
}

}  // namespace
