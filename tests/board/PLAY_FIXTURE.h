// A board in play on small fixed-face levels: a resource folder with a tile-set file (the game's
// geometry), a scoring table, effect timings and the pictures of the HUD's buttons (so they have
// their extent), a headless renderer that loads those pictures, a player profile saving into the
// test's data folder, and the play harness that clicks through the real input path.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/resources/QC_FILESYS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "tests/board/HEADLESS_RENDERER.h"
#include "tests/board/PLAY_HARNESS.h"
#include "tests/board/board_test_support.h"

namespace board_test {

// The game's tile geometry: 54 x 72 tiles, 4 / 5 pixels per layer, a 16 x 10 board.
constexpr const char* kPlayTiles =
    "<tiles layer_offsetX=\"4\" layer_offsetY=\"5\" sizeX=\"54\" sizeY=\"72\"><set name=\"1\" pic=\"none.png\"/></tiles>"
    "<layout rows=\"10\" columns=\"16\"/>";
// Pack 1: pair 10, special pair 50; progress 10 a pair, 50 a step, one point decays every 2 s.
constexpr const char* kPlayBalance =
    "<multiplier multi_bonus=\"2\" multi_pair=\"1\" multi_incr_ap=\"5\" multi_time_decr=\"20\"/>"
    "<packs><pack id=\"1\" score_one=\"3\" score_pair=\"10\" score_one_spec=\"7\" score_pair_spec=\"50\""
    " score_all_clickable=\"2\" score_end_level=\"4\" xp1=\"1\" xp2=\"2\" xp3=\"3\"/>"
    "<other id=\"2\" score_pair=\"99\"/></packs>";
constexpr const char* kPlayEffects =
    "<effects><remove_chip_bezier_durration val=\"0.5\"/><remove_chip_bezier_mid val_x=\"760\" val_y=\"560\"/>"
    "<remove_chip_bezier_end val_x=\"1140\" val_y=\"-120\"/><pts_delay_time val=\"0.5\"/>"
    "<pts_fade_time val=\"0.25\"/><highligh_tile_duration val=\"0.1\"/><alpha_additive transparency=\"90\"/>"
    "<fade_time val=\"0.25\"/><delay_time val=\"0.15\"/><cicles_count val=\"3\"/><scale_dur val=\"0.3\"/>"
    "<fade_durr val=\"0.35\"/><flash_delay val=\"0.4\"/><flash_count val=\"3\"/>"
    "<showspecial hide_speed=\"0.2\" hide_layer_delay=\"0.1\" show_speed=\"0.2\" show_delay=\"0.1\"/></effects>";

// The HUD's buttons in the fixture: five round frames of this size side by side.
constexpr int kHudButtonFrame = 48;
constexpr int kHudButtonFrames = 5;

// Writes the picture of a HUD button; false when it cannot.
inline bool fWriteHudButton(const std::string& path) {
  return fWriteGreyPng(path, kHudButtonFrame * kHudButtonFrames, kHudButtonFrame);
}

// A level file in the resource folder, for loading by name.
constexpr const char* kRestartLevel = "pk1lv9.xml";

// A fixed tile of the given face at grid (x, y).
inline TILE_SPEC fFixed(float x, float y, int type, int level = 0, bool special = false, bool bonus = false) {
  TILE_SPEC t;
  t.x = x;
  t.y = y;
  t.type = type;
  t.level = level;
  t.fixed = true;
  t.special = special;
  t.bonus = bonus;
  return t;
}

class PLAY_FIXTURE : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QEL::QC_FILESYS* files = QEL::QC_FILESYS::fGet();
    const std::string folder = files->fGetResourceDirectory();
    std::ofstream(folder + "tiles.xml") << kPlayTiles;
    std::ofstream(folder + MAHJONG_LAYOUT::BALANCE_DOCUMENT) << kPlayBalance;
    std::ofstream(folder + MAHJONG_CONSTS::EFFECTS_DOCUMENT) << kPlayEffects;
    std::vector<TILE_SPEC> level = {fFixed(0, 0, 1), fFixed(4, 0, 1), fFixed(8, 0, 2, 0, true), fFixed(12, 0, 2, 0, true)};
    std::ofstream(folder + kRestartLevel) << fLevelXml(level, "", "<extratask1 type=\"moves\" val=\"0\"/>");
    ASSERT_NE(fHeadlessRenderer(), nullptr);
    for (const char* button : {MENU::MENU_BUTTON_PICTURE, GAME_MENU::ABILITY_BUTTON_PICTURE,
                               GAME_MENU::BONUS_BUTTON_PICTURE}) {
      ASSERT_TRUE(fWriteHudButton(folder + button));
    }
    for (const char* button : MENU::BUTTON_PICTURES) ASSERT_TRUE(fWriteHudButton(folder + button));
    _loader = new QEL::QC_RESOURCE_LOADER();
    ASSERT_EQ(_loader->fOpenRepository("", ""), 1);
  }
  static void TearDownTestSuite() {
    delete _loader;
    _loader = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(_harness.fHasQueue());
    fResetBoardState(_random, 7);
    QEL::qcRESOUCES = _loader;
    MAHJONG_CONSTS::GetInstance()->_bCheats = false;
    show_level_time = hide_level_time = 0.0f;
    const char* data = std::getenv("XDG_DATA_HOME");
    // One folder per test: CTest runs the tests of this program side by side.
    const std::filesystem::path folder = std::filesystem::path(data ? data : "/tmp") / "play" /
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    _sProfilePath = (folder / "player.xml").string();
    std::filesystem::remove(_sProfilePath);
    _profile.reset(new PLAYER_PROFILE(_sProfilePath.c_str(), L""));
    _profile->InitNewPlayer(L"Tester");
    _profile->_sFilePath = _sProfilePath;
    _board.reset(new MAHJONG_LAYOUT("1", _profile.get(), true, nullptr, nullptr));
  }
  void TearDown() override {
    _board.reset();
    QEL::qcRESOUCES = nullptr;
    QEL::qcRANDOM = nullptr;
  }

  // Loads the level (pack 1 unless named otherwise) and starts it, as the manager does.
  void fStart(const std::vector<TILE_SPEC>& tiles, const std::string& extra = "", const char* file = "pk1lv3.xml",
              const std::string& tilesAttributes = "") {
    ASSERT_TRUE(fLoad(*_board, fLevelXml(tiles, tilesAttributes, extra), file));
    _board->SetUpEffects();
    _board->StartGame(0, 3);
    _board->_iScoreFactor = 1;
    _harness.fStep(*_board);  // the fly-in ends
  }
  MAHJONG_CHIP* fTile(float x, float y, int level = 0) { return fTileAt(*_board, x, y, level); }
  std::vector<int> fClick(const MAHJONG_CHIP* tile) { return _harness.fClickTile(*_board, tile); }
  // Clicks both tiles and lets their flight end.
  std::vector<int> fRemove(const MAHJONG_CHIP* a, const MAHJONG_CHIP* b) {
    std::vector<int> results = fClick(a);
    for (int r : fClick(b)) results.push_back(r);
    for (int r : _harness.fRun(*_board, 0.6f)) results.push_back(r);
    return results;
  }
  GAME_MENU& fHud() { return *_board->_pGameMenu; }
  // Alpha of an overlay sprite (0 to 255).
  static int fAlpha(const QEL::QC_SPRITE* sprite) { return static_cast<int>(sprite->fGetColor(0)._ulColor >> 24); }

  static QEL::QC_RESOURCE_LOADER* _loader;
  PLAY_HARNESS _harness;
  QEL::QC_RANDOM _random{7};
  std::string _sProfilePath;
  std::unique_ptr<PLAYER_PROFILE> _profile;
  std::unique_ptr<MAHJONG_LAYOUT> _board;
};

inline QEL::QC_RESOURCE_LOADER* PLAY_FIXTURE::_loader = nullptr;

// Free tiles two widths apart in rows of eight from grid row y, faces in pairs from firstFace.
inline std::vector<TILE_SPEC> fFreePairs(int pairs, int firstFace, float y = 0.0f) {
  std::vector<TILE_SPEC> tiles;
  for (int i = 0; i < 2 * pairs; ++i) {
    tiles.push_back(fFixed(static_cast<float>(4 * (i % 8)), y + static_cast<float>(4 * (i / 8)), firstFace + i / 2));
  }
  return tiles;
}

}  // namespace board_test
