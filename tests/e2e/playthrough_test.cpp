// The career of a new player played through clicks, as a player plays it: the title, the name
// entry, the start comics, then every level of every pack in the order the career opens them (pack
// screen, level screen and its page arrow, start panel, the board played by the bot, end panel and
// Next), levels replayed for stars when the rank is too low for the next pack, and after the last
// level of the last pack the end comics. MAHJONG_PLAYTHROUGH_PACKS says how many packs (1..6,
// default 1). Prints the time taken, the levels won first try, stars, trophies and the fallbacks
// (default textures, missing texts, missing sounds) met on the way, which must be none.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/QS_FALLBACK_LOG.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/CAREER.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/ui/BASE_MESSAGE_BOX.h"
#include "tests/e2e/BOARD_BOT.h"
#include "tests/e2e/FLOW_DRIVER.h"

namespace {

constexpr int kPacks = PLAYER_PROFILE::PACKS;
constexpr int kLevels = PLAYER_PROFILE::LEVELS;
constexpr int kStars = 3;
constexpr int kWait = 60 * kUpdatesPerSecond;
const std::wstring kName = L"Ida";

int sPacksToPlay() {
  const char* value = std::getenv("MAHJONG_PLAYTHROUGH_PACKS");
  const int packs = value ? std::atoi(value) : 1;
  return std::clamp(packs, 1, kPacks);
}

std::string sNames(const QEL::QS_FALLBACK_LOG& log) {
  std::string names;
  for (const std::string& name : log._vNames) names += (names.empty() ? "" : ", ") + name;
  return names;
}

// What the run met on the way.
struct TALLY {
  int _iLevels = 0;     // levels won, replays included
  int _iFirstTry = 0;   // levels won without a restart
  int _iReplays = 0;    // levels won again for stars
  int _iRestarts = 0;   // lost levels restarted
};

class PLAYTHROUGH {
 public:
  FLOW _flow;
  BOARD_BOT _bot{_flow._harness};
  TALLY _tally;

  template <typename T>
  T fRead(const std::function<T(M&)>& read) {
    return _flow.fRead<T>(read);
  }
  bool fWait(const std::function<bool(M&)>& condition) {
    return _flow._harness.fRunUntil([&] { return condition(*ptr_manager); }, kWait);
  }
  // The screen in `state` at rest: no slide, fade, count-up, lock break or glow; award boxes taken.
  void fRestIn(int state) {
    do {
      while (_bot.fTakeTrophy()) {
      }
      ASSERT_TRUE(fWait([](M& m) {
        const bool unlocking = std::any_of(m._vPackButtons.begin(), m._vPackButtons.end(),
                                           [](const M::PACK_BTN& pack) { return pack._bUnlocking || pack._bFlash; });
        return !m.fIsAnimating() && !m._bIncrementAnim && !m._bRankFlash && !unlocking &&
               m._career.fUnlockQueue().empty();
      })) << "state " << state;
    } while (fRead<bool>([](M& m) { return m._pTrophyMsgBox && m._pTrophyMsgBox->fIsOpen(); }));
    ASSERT_EQ(_flow.fState(), state);
  }
  int fStarsOf(int pack, int level) {
    return fRead<int>([pack, level](M& m) { return m._pProfile->fGetLevelResult(pack, level); });
  }
  bool fPackOpen(int pack) {
    return fRead<bool>([pack](M& m) { return CAREER::sPackOpen(*m._pProfile, pack); });
  }

  // Title -> name entry -> start comics -> packs screen.
  void fNewPlayer() {
    _flow.fClick([](M& m) { return m._pPlayBtn; });
    ASSERT_TRUE(_flow.fBoxOpen() && _flow.fEntryMode()) << "a new player is asked for a name";
    ASSERT_TRUE(_flow._harness.fType(kName));
    _flow.fBoxYes();
    ASSERT_EQ(_flow.fPlayer(), kName);
    _flow.fClick([](M& m) { return m._pPlayBtn; });
    EXPECT_EQ(_flow.fThroughComics(), 2) << "both pages of the start comics";
    fRestIn(M::GS_PACKS);
  }

  // From the packs screen into the pack's level screen.
  void fOpenPack(int pack) {
    ASSERT_TRUE(fPackOpen(pack)) << "pack " << pack;
    _flow.fClick([pack](M& m) { return m._vPackButtons[pack - 1]._pButton; });
    fRestIn(M::GS_PACK_LEVELS);
    ASSERT_EQ(fRead<int>([](M& m) { return m._iCurPack; }), pack);
  }

  // On the pack's level screen: turns to the level's page, plays the level through its start panel
  // to the end panel and presses Next; rests on the screen Next leads to.
  void fPlayLevel(int pack, int level) {
    const int page = (level - 1) / CAREER::LEVELS_PER_PAGE + 1;
    if (fRead<int>([](M& m) { return m._iPage; }) != page) {
      _flow.fClick([](M& m) { return m._pPageArrow; });
      fRestIn(M::GS_PACK_LEVELS);
      ASSERT_EQ(fRead<int>([](M& m) { return m._iPage; }), page);
    }
    const auto open = [this](int number) {
      return fRead<bool>([number](M& m) { return m._vLevelButtons[number - 1]->fGetState() != QEL::QETEC::BTN_NOT_ACTIVE; });
    };
    ASSERT_TRUE(open(level)) << "pack " << pack << " level " << level << " is open";
    if (level < kLevels && fStarsOf(pack, level) < 1) {
      EXPECT_FALSE(open(level + 1)) << "pack " << pack << " level " << level + 1 << " waits for " << level;
    }
    _flow.fClick([level](M& m) { return m._vLevelButtons[level - 1]; });
    ASSERT_EQ(_flow.fState(), M::GS_LEVEL_START);
    const int restarts = _bot._iRestarts;
    _bot.fPlayToTheEnd();
    ASSERT_EQ(_flow.fState(), M::GS_LEVEL_END) << "pack " << pack << " level " << level;
    ASSERT_TRUE(fWait([](M& m) {
      return !m.fIsAnimating() && m._pEndPanel->fGetTransform()->fGetPosPoint().y == QEL::siSCREEN_HEIGHT / 2.0f;
    }));
    _flow._harness.fRunUpdates(4 * kUpdatesPerSecond);  // the stars pop in
    while (_bot.fTakeTrophy()) {
    }
    ASSERT_GE(fStarsOf(pack, level), 1) << "pack " << pack << " level " << level << " won";
    ++_tally._iLevels;
    if (_bot._iRestarts == restarts) ++_tally._iFirstTry;
    _tally._iRestarts = _bot._iRestarts;
    _flow.fClick([](M& m) { return m._pStartBtn; });
    const bool endComics = pack == kPacks && level == kLevels &&
                           fRead<bool>([](M& m) { return m._iGameState == M::GS_END_COMICS || m._iNewGameState == M::GS_END_COMICS; });
    if (endComics) return;
    fRestIn(level == kLevels ? M::GS_PACKS : M::GS_PACK_LEVELS);
  }

  // On the packs screen with `pack` still locked by the rank: wins again the levels with the fewest
  // stars, as a player does, until the pack opens. False when no level is left to better.
  bool fReplayForStars(int pack) {
    std::vector<std::pair<int, int>> tried;
    while (!fPackOpen(pack)) {
      int bestPack = 0;
      int bestLevel = 0;
      int fewest = kStars;
      for (int p = 1; p < pack; ++p) {
        for (int level = 1; level <= kLevels; ++level) {
          const int stars = fStarsOf(p, level);
          const bool done = std::find(tried.begin(), tried.end(), std::make_pair(p, level)) != tried.end();
          if (!done && stars < fewest) {
            fewest = stars;
            bestPack = p;
            bestLevel = level;
          }
        }
      }
      if (bestPack == 0) return false;
      tried.emplace_back(bestPack, bestLevel);
      fOpenPack(bestPack);
      if (::testing::Test::HasFatalFailure()) return false;
      fPlayLevel(bestPack, bestLevel);
      if (::testing::Test::HasFatalFailure()) return false;
      ++_tally._iReplays;
      if (_flow.fState() == M::GS_PACK_LEVELS) {
        _flow.fClick([](M& m) { return m._pBackBtn; });
        fRestIn(M::GS_PACKS);
      }
    }
    return true;
  }
};

TEST(PlaythroughTest, ANewPlayerPlaysTheCareerThroughClicks) {
  const int packs = sPacksToPlay();
  const fs::path home = sHome("playthrough");
  PLAYTHROUGH run;
  START(run._flow);
  run._flow._harness.fSetDrawing(false);
  const auto began = std::chrono::steady_clock::now();
  const int updatesBefore = run._flow._harness.fUpdates();

  run.fNewPlayer();
  for (int pack = 1; pack <= packs && !::testing::Test::HasFatalFailure(); ++pack) {
    if (!run.fPackOpen(pack)) {
      ASSERT_TRUE(run.fReplayForStars(pack)) << "pack " << pack << " cannot be opened";
    }
    run.fOpenPack(pack);
    for (int level = 1; level <= kLevels && !::testing::Test::HasFatalFailure(); ++level) {
      run.fPlayLevel(pack, level);
      std::printf("pack %d level %2d: %d stars\n", pack, level, run.fStarsOf(pack, level));
      std::fflush(stdout);
    }
  }
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  if (packs == kPacks) {
    ASSERT_TRUE(run.fWait([](M& m) { return m._iGameState == M::GS_END_COMICS && !m.fIsAnimating(); }))
        << "the end comics follow the last level";
    run._flow.fClick([](M& m) { return m._pComicsNextBtn; });
    run.fRestIn(M::GS_PACKS);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  run._flow.fShot("playthrough_packs_" + std::to_string(packs));
  const int gameSeconds = (run._flow._harness.fUpdates() - updatesBefore) / kUpdatesPerSecond;

  struct FALLBACKS {
    QEL::QS_FALLBACK_LOG _textures, _texts, _sounds, _plays;
  };
  const FALLBACKS fallbacks = run.fRead<FALLBACKS>([](M& m) {
    return FALLBACKS{QEL::qcRENDER->fTextureFallbacks(), m.getLocManager()->fMissingTexts(),
                     QEL::qcRESOUCES->fSoundFallbacks(), sounds ? sounds->fSilentPlays() : QEL::QS_FALLBACK_LOG()};
  });
  const PLAYER_PROFILE saved(sPlayerFile(home).c_str(), kName);
  int stars = 0;
  for (int pack = 1; pack <= packs; ++pack) {
    for (int level = 1; level <= kLevels; ++level) {
      const int result = saved.fGetLevelResult(pack, level);
      EXPECT_GE(result, 1) << "the player file holds pack " << pack << " level " << level << " as won";
      EXPECT_EQ(result, run.fStarsOf(pack, level)) << "pack " << pack << " level " << level;
      stars += std::max(result, 0);
    }
  }
  std::printf("playthrough of %d pack(s): %.1f s wall clock, %d s of game time\n", packs, seconds, gameSeconds);
  std::printf("levels won %d (first try %d of %d, replayed for stars %d, restarts %d)\n", run._tally._iLevels,
              run._tally._iFirstTry, run._tally._iLevels, run._tally._iReplays, run._tally._iRestarts);
  std::printf("stars %d of %d, experience %.0f, trophies %zu, money %d\n", stars, packs * kLevels * kStars,
              saved._fXP, saved._vTrophies.size(), saved._iMoney);
  std::printf("fallbacks: default textures %d [%s], missing texts %d [%s], missing sounds %d [%s], silent plays %d [%s]\n",
              fallbacks._textures._iCount, sNames(fallbacks._textures).c_str(), fallbacks._texts._iCount,
              sNames(fallbacks._texts).c_str(), fallbacks._sounds._iCount, sNames(fallbacks._sounds).c_str(),
              fallbacks._plays._iCount, sNames(fallbacks._plays).c_str());
  EXPECT_EQ(fallbacks._textures._iCount, 0) << sNames(fallbacks._textures);
  EXPECT_EQ(fallbacks._texts._iCount, 0) << sNames(fallbacks._texts);
  EXPECT_EQ(fallbacks._sounds._iCount, 0) << sNames(fallbacks._sounds);
  EXPECT_EQ(fallbacks._plays._iCount, 0) << sNames(fallbacks._plays);
  if (packs == kPacks) {
    EXPECT_TRUE(saved._bSeenEndComics);
  }
}

}  // namespace
