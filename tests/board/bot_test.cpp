// A bot plays every shipped level (120) through clicks at the tiles' screen positions, on the real
// content: (a) replaying the deal's own order wins every level and clears the board; (b) taking the
// hint's pair each time and the reshuffle when offered wins most of 120 levels x 3 seeds. Every
// level that fails is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/config/QS_SETTINGS.h"
#include "framework/resources/QC_FILESYS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "tests/board/BOARD_BOT.h"
#include "tests/board/board_test_support.h"

using namespace board_test;

namespace {

constexpr int kPacks = 6;
constexpr int kLevels = 20;
// The share of hint-played levels that must be won (measured on the shipped levels: 349 of 360,
// 96.9 %). A loss is a board without moves after the reshuffle was spent and before it recharged.
constexpr double kHintWinShare = 0.95;
const char* const kRepositories[] = {"XML/config", "XML/levels"};

class BotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QEL::QC_FILESYS* files = QEL::QC_FILESYS::fGet();
    const std::string resources = std::string(MAHJONG_GAME_DIR) + "/Resources/";
    files->fSetResourceDirectory(resources);
    files->fSetCurrentDirectory(resources);
    _loader = new QEL::QC_RESOURCE_LOADER();
    for (const char* repository : kRepositories) {
      ASSERT_EQ(_loader->fOpenRepository(repository, QEL::SETTINGS::PACK_PASSWORD), 1) << repository;
    }
  }
  static void TearDownTestSuite() {
    delete _loader;
    _loader = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(_harness.fHasQueue());
    QEL::qcRESOUCES = _loader;
    QEL::qcRANDOM = &_random;
    show_level_time = hide_level_time = 0.0f;
    _profile.InitNewPlayer(L"Bot");
    // The game manager's board: made once, with the profile's tile set, reused for every level.
    _board.reset(new MAHJONG_LAYOUT(_profile._sTileset.c_str(), &_profile, true, nullptr, nullptr));
  }
  void TearDown() override {
    _board.reset();
    QEL::qcRESOUCES = nullptr;
    QEL::qcRANDOM = nullptr;
  }
  // Loads and starts the level as the game manager does; false when the file is missing.
  bool fStartLevel(int pack, int level) {
    const std::string name = "pk" + std::to_string(pack) + "lv" + std::to_string(level) + ".xml";
    _board->_vChips.clear();
    _board->LoadFromXML(name.c_str());
    if (_board->_vChips.empty()) return false;
    _board->StartGame(pack, level);
    _board->_iScoreFactor = 1;
    _harness.fStep(*_board);
    return true;
  }

  static QEL::QC_RESOURCE_LOADER* _loader;
  PLAY_HARNESS _harness;
  QEL::QC_RANDOM _random{0};
  PLAYER_PROFILE _profile{"", L""};
  std::unique_ptr<MAHJONG_LAYOUT> _board;
};

QEL::QC_RESOURCE_LOADER* BotTest::_loader = nullptr;

TEST_F(BotTest, ReplayingTheDealOrderWinsEveryLevel) {
  int won = 0;
  for (int pack = 1; pack <= kPacks; ++pack) {
    for (int level = 1; level <= kLevels; ++level) {
      SCOPED_TRACE("pk" + std::to_string(pack) + "lv" + std::to_string(level));
      ASSERT_TRUE(fStartLevel(pack, level));
      const std::vector<MAHJONG_CHIP*> order = _board->_vDealOrder;
      size_t next = 0;
      BOARD_BOT bot(_harness, *_board);
      const BOT_RESULT result = bot.fPlay([&order, &next](MAHJONG_CHIP** a, MAHJONG_CHIP** b) {
        if (next + 1 >= order.size()) return false;
        *a = order[next];
        *b = order[next + 1];
        next += 2;
        return true;
      });
      EXPECT_TRUE(result._bWon && result._bCleared) << "pairs " << result._iPairs << ", misclicks "
                                                    << result._iMisclicks << ", fallbacks " << _board->_iDealFallbacks;
      EXPECT_EQ(result._iMisclicks, 0);
      if (result._bWon && result._bCleared) ++won;
    }
  }
  std::printf("deal order: %d of %d levels won\n", won, kPacks * kLevels);
}

TEST_F(BotTest, TakingTheHintWinsAlmostEveryLevel) {
  int played = 0;
  int won = 0;
  int reshuffles = 0;
  int brokenReshuffles = 0;
  for (uint32_t seed : {1u, 2u, 3u}) {
    // Each seed starts like a fresh run of the game (the tile geometry stays loaded).
    _random.fSetSeed(seed);
    std::fill(MAHJONG_LAYOUT::sTilesCounter(), MAHJONG_LAYOUT::sTilesCounter() + MAHJONG_CHIP::layout_chipset, 0);
    for (int pack = 1; pack <= kPacks; ++pack) {
      for (int level = 1; level <= kLevels; ++level) {
        ASSERT_TRUE(fStartLevel(pack, level));
        BOARD_BOT bot(_harness, *_board);
        MAHJONG_LAYOUT& board = *_board;
        const BOT_RESULT result = bot.fPlay([&board](MAHJONG_CHIP** a, MAHJONG_CHIP** b) {
          board.FindTipChips();
          *a = board._pTip1;
          *b = board._pTip2;
          return *a && *b;
        });
        ++played;
        reshuffles += result._iReshuffles;
        brokenReshuffles += result._iBrokenReshuffles;
        if (result._bWon && result._bCleared) {
          ++won;
        } else {
          std::printf("seed %u pk%dlv%d not won: pairs %d, reshuffles %d (deal fallbacks in %d), stuck %d, misclicks %d\n",
                      seed, pack, level, result._iPairs, result._iReshuffles, result._iBrokenReshuffles, result._bStuck,
                      result._iMisclicks);
        }
      }
    }
  }
  std::printf("hint: %d of %d levels won (%.1f %%), %d reshuffles, %d of them dealt with fallbacks\n", won, played,
              100.0 * won / played, reshuffles, brokenReshuffles);
  EXPECT_GE(won, static_cast<int>(kHintWinShare * played));
}

}  // namespace
