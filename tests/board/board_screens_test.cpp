// Pictures of one level at each stage of its presentation, in every tile set, with the real content
// and fonts: mid fly-in, hover, a selected tile, a pair in flight with its pop-up, darkening on, the
// special-tile display, pause and the end-of-level drop. Each set gives one sheet of the eight
// stages (half size) in build/screens/, and every stage as a full-size picture beside it.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "tests/gui/GAME_RIG.h"

namespace {

using QEL::QC_SPRITE;

constexpr const char* kLevel = "pk6lv4.xml";  // the classic turtle: 144 tiles on five layers
constexpr const char* kRoom = "Dragon_room6.jpg";
constexpr int kChannels = 4;
constexpr int kSheetColumns = 4;
constexpr int kSheetRows = 2;
constexpr uint32_t kDealSeed = 11;
constexpr float kStep = 1.0f / 120.0f;

struct FRAME {
  std::vector<unsigned char> _vRgba;
  int _iWidth = 0;
  int _iHeight = 0;
};

class BoardScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _rig = QT::GAME_RIG::fGet();
    ASSERT_NE(_rig, nullptr);
    _background = std::make_unique<QC_SPRITE>(_rig->fPicture(kRoom));
    _background->fSetSize(QEL::siSCREEN_WIDTH, QEL::siSCREEN_HEIGHT);
    _background->fCalculateHotSpot(QEL::QETEC::HS_TOP_LEFT, 0.0f, 0.0f);
    _fade = std::make_unique<QC_SPRITE>(_rig->fPicture("Dark_back.png"));
    _icon = std::make_unique<QC_SPRITE>(_rig->fPicture("Money_icon.png"));
    _icon->fCalculateHotSpot(QEL::QETEC::HS_CENTER, 0.0f, 0.0f);
  }

  // Set names of "tiles.xml", in file order.
  static std::vector<std::string> fSetNames() {
    std::vector<std::string> names;
    pugi::xml_document* document = QEL::qcRESOUCES->fSubscribeXmlDocument("tiles.xml");
    if (!document) return names;
    for (const pugi::xml_node& set : document->child("tiles").children("set")) names.push_back(set.attribute("name").as_string());
    QEL::qcRESOUCES->fUnscribeXmlDocument(document);
    return names;
  }

  // Steps the board as the manager does while a level is on screen.
  static void fRun(MAHJONG_LAYOUT& board, float seconds) {
    QEL::sfDt = kStep;
    for (float t = 0.0f; t < seconds; t += kStep) {
      board.fUpdate();
      board.UpdateShowRobot();
      board.UpdateHideLvlRobot();
      board.UpdateEffects();
    }
  }

  FRAME fShoot(MAHJONG_LAYOUT& board) {
    FRAME frame;
    if (QEL::qcRENDER->fBeginScene() != QEL::QC_RENDER::FRAME_OPEN) return frame;
    _background->fRender(0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    board.fRender(_rig->fRegularFont(), _icon.get());
    QEL::qcRENDER->fReadScreen(frame._vRgba, frame._iWidth, frame._iHeight);
    QEL::qcRENDER->fEndScene();
    for (size_t i = kChannels - 1; i < frame._vRgba.size(); i += kChannels) frame._vRgba[i] = 255;
    return frame;
  }

  static bool fWrite(const std::string& file, const FRAME& frame) {
    const std::filesystem::path folder(MAHJONG_SCREENS_DIR);
    std::filesystem::create_directories(folder);
    return stbi_write_png((folder / file).string().c_str(), frame._iWidth, frame._iHeight, kChannels,
                          frame._vRgba.data(), frame._iWidth * kChannels) != 0;
  }

  // The frames at half size on a grid of four by two.
  static FRAME fSheet(const std::vector<FRAME>& frames) {
    FRAME sheet;
    if (frames.empty() || frames[0]._iWidth == 0) return sheet;
    const int w = frames[0]._iWidth / 2;
    const int h = frames[0]._iHeight / 2;
    sheet._iWidth = w * kSheetColumns;
    sheet._iHeight = h * kSheetRows;
    sheet._vRgba.assign(static_cast<size_t>(sheet._iWidth) * sheet._iHeight * kChannels, 0);
    for (size_t n = 0; n < frames.size(); ++n) {
      const FRAME& f = frames[n];
      const int ox = static_cast<int>(n % kSheetColumns) * w;
      const int oy = static_cast<int>(n / kSheetColumns) * h;
      for (int y = 0; y < h && 2 * y + 1 < f._iHeight; ++y) {
        for (int x = 0; x < w && 2 * x + 1 < f._iWidth; ++x) {
          for (int c = 0; c < kChannels; ++c) {
            int sum = 0;
            for (int d = 0; d < 4; ++d) {
              sum += f._vRgba[(static_cast<size_t>(2 * y + d / 2) * f._iWidth + 2 * x + d % 2) * kChannels + c];
            }
            sheet._vRgba[(static_cast<size_t>(oy + y) * sheet._iWidth + ox + x) * kChannels + c] =
                static_cast<unsigned char>(sum / 4);
          }
        }
      }
    }
    return sheet;
  }

  QT::GAME_RIG* _rig = nullptr;
  std::unique_ptr<QC_SPRITE> _background;
  std::unique_ptr<QC_SPRITE> _fade;
  std::unique_ptr<QC_SPRITE> _icon;
};

TEST_F(BoardScreensTest, EveryStageInEveryTileSet) {
  const std::vector<std::string> sets = fSetNames();
  ASSERT_EQ(sets.size(), 3u);
  show_level_time = 0.5f;
  hide_level_time = 0.45f;
  for (size_t s = 0; s < sets.size(); ++s) {
    QEL::qcRANDOM->fSetSeed(kDealSeed);
    MAHJONG_LAYOUT board(sets[s].c_str(), nullptr, false, nullptr, _fade.get());
    board.fSetClickAnywhereText(_rig->fText("pleaseclickanywhere").c_str());
    board.LoadFromXML(kLevel);
    ASSERT_EQ(board._vChips.size(), 144u);
    board.StartGame(6, 4);
    std::vector<FRAME> frames;
    auto shoot = [&](const char* stage) {
      frames.push_back(fShoot(board));
      EXPECT_TRUE(fWrite("board_" + std::to_string(s + 1) + "_" + stage + ".png", frames.back())) << stage;
    };

    // Mid fly-in: the lower layers in place, one sliding, the upper ones still above the screen.
    fRun(board, 1.1f);
    shoot("1_flyin");
    fRun(board, 3.0f);
    ASSERT_FALSE(board._slideIn.isActive());

    // Hover over a free tile, then select another one.
    std::vector<MAHJONG_CHIP*> free;
    for (MAHJONG_CHIP* tile : board._vChips) {
      if (tile->IsFree()) free.push_back(tile);
    }
    ASSERT_GE(free.size(), 4u);
    board._pHovered = free[0];
    free[0]->StartHighLightRobot(MAHJONG_LAYOUT::additive_transparency, board._fHighlightDuration);
    fRun(board, 0.3f);
    shoot("2_hover");
    board._pSelected = free[1];
    board.fStartSelectFade();
    fRun(board, 0.3f);
    shoot("3_selected");

    // A pair in flight with its pop-up.
    MAHJONG_CHIP* partner = nullptr;
    for (MAHJONG_CHIP* tile : free) {
      if (tile != free[1] && tile->IsPairFor(free[1])) partner = tile;
    }
    MAHJONG_CHIP* first = partner ? free[1] : free[2];
    MAHJONG_CHIP* second = partner ? partner : free[3];
    board._pSelected = board._pHovered = nullptr;
    first->StartKillTile();
    second->StartKillTile();
    second->_iPoints = 120;
    second->_sPoints = "120";
    board.fCheckIsFreeForAll();
    fRun(board, 0.25f);
    shoot("4_flight");
    fRun(board, 1.5f);

    board.DarkenTiles(true);
    fRun(board, 0.5f);
    shoot("5_darkened");

    // The special tiles alone, waiting for the click that brings the others back.
    board.ShowSpecial();
    for (int i = 0; i < 1000 && board._bShowSpecial; ++i) fRun(board, kStep);
    EXPECT_TRUE(board._bSpecialShown);
    shoot("6_special");
    board._bShowSpecial = true;
    for (int i = 0; i < 1000 && board.fIsSpecialDisplayOn(); ++i) fRun(board, kStep);

    board.fStartPauseFade(true);
    fRun(board, 0.5f);
    shoot("7_pause");
    board.fStartPauseFade(false);
    fRun(board, 0.5f);

    MAHJONG_CONSTS::GetInstance()->_fRemoveChipLevelComplete = 0.045f;
    board._iScoreEndLevel = 20;
    board.DropChipsOnLevelComplete();
    fRun(board, 2.0f);
    shoot("8_drop");

    EXPECT_TRUE(fWrite("board_sheet_" + std::to_string(s + 1) + ".png", fSheet(frames)));
  }
}

TEST_F(BoardScreensTest, ARaisedTileShowsItsSideAndShadowInEverySet) {
  // Two ground tiles with a tile on the layer above lying half on each (and a fourth tile apart). Where the raised tile's
  // side and shadow fall on the left ground tile (the strip one layer step wide left of its top
  // surface), that tile's top is clearly darker than the same pixels with no tile above it.
  const std::vector<std::string> sets = fSetNames();
  ASSERT_EQ(sets.size(), 3u);
  pugi::xml_document level;
  ASSERT_TRUE(level.load_string("<tiles><tile posx=\"10\" posy=\"6\" level=\"0\"/><tile posx=\"12\" posy=\"6\" level=\"0\"/>"
                                "<tile posx=\"11\" posy=\"6\" level=\"1\"/><tile posx=\"20\" posy=\"6\" level=\"0\"/></tiles>"));
  for (size_t s = 0; s < sets.size(); ++s) {
    QEL::qcRANDOM->fSetSeed(kDealSeed);
    MAHJONG_LAYOUT board(sets[s].c_str(), nullptr, false, nullptr, _fade.get());
    board.fLoadLevel(level, "pk1lv1.xml");
    ASSERT_EQ(board.BuildPath(false), 1);
    ASSERT_EQ(board._vChips.size(), 4u);
    board.fCheckIsFreeForAll();
    MAHJONG_CHIP* ground = nullptr;
    MAHJONG_CHIP* raised = nullptr;
    for (MAHJONG_CHIP* tile : board._vChips) {
      if (tile->GetLevel() == 1) raised = tile;
      if (tile->GetLevel() == 0 && (!ground || tile->_vPos.x < ground->_vPos.x)) ground = tile;
    }
    ASSERT_TRUE(ground && raised);
    const FRAME stacked = fShoot(board);
    std::vector<MAHJONG_CHIP*> all = board._vChips;
    board._vChips.erase(std::find(board._vChips.begin(), board._vChips.end(), raised));
    const FRAME flat = fShoot(board);
    board._vChips = all;
    EXPECT_TRUE(fWrite("board_layers_" + std::to_string(s + 1) + ".png", stacked));

    // The strip: from the raised tile's top surface one layer step to the left, over the middle half
    // of its height; it lies on the ground tile's top surface.
    const QEL::QS_VECTOR2 top = raised->fGetFacePos();
    const int x0 = static_cast<int>(top.x) - layout_chip_width / 2 - chip_offset_x;
    const int x1 = static_cast<int>(top.x) - layout_chip_width / 2 - 1;
    const int y0 = static_cast<int>(top.y) - layout_chip_height / 4;
    const int y1 = static_cast<int>(top.y) + layout_chip_height / 4;
    const QEL::QS_VECTOR2 groundTop = ground->fGetFacePos();
    ASSERT_GE(x0, static_cast<int>(groundTop.x) - layout_chip_width / 2) << "the strip lies on the ground tile";
    auto luminance = [&](const FRAME& frame) {
      double sum = 0.0;
      int count = 0;
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const unsigned char* p = &frame._vRgba[(static_cast<size_t>(y) * frame._iWidth + x) * kChannels];
          sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
          ++count;
        }
      }
      return count ? sum / count : 0.0;
    };
    ASSERT_EQ(stacked._iWidth, QEL::siSCREEN_WIDTH);
    const double onGround = luminance(flat);
    const double underRaised = luminance(stacked);
    std::printf("set %s: strip luminance %.0f on the bare ground tile, %.0f under the raised tile's side\n",
                sets[s].c_str(), onGround, underRaised);
    EXPECT_GT(onGround, 100.0) << "the ground tile's top is light";
    EXPECT_LT(underRaised, 0.6 * onGround) << "set " << sets[s] << ": the raised tile's side and shadow show";
  }
}

}  // namespace
