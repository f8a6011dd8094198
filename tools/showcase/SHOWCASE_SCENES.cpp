// The showcase's pictures: dealt boards with the in-game panel backs, the button strip and the text
// panels.
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/config/QS_SETTINGS.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "tools/showcase/SHOWCASE.h"

using namespace QEL;

namespace {

constexpr int W = siSCREEN_WIDTH;
constexpr int H = siSCREEN_HEIGHT;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A picture of the in-game panel, drawn where the game's HUD draws it (frame 0 of a grid).
struct QS_HUD_PIECE {
  const char* _sPicture;
  int _iColumns;
  int _iRows;
  float _fX;
  float _fY;
  int _iAnchor;
  bool _bMirror;
};

// Item buttons and icons sit 20 pixels above the first slot row.
constexpr float kSlotRow = H - 70;
constexpr float kItemRow = kSlotRow - 20;
constexpr float kSlotsBottom = H + 150;
constexpr QS_HUD_PIECE kHud[] = {
    {"Slots_back.png", 1, 1, 0, kSlotsBottom, QETEC::HS_BOTTOM_LEFT, false},
    {"Slots_back.png", 1, 1, W, kSlotsBottom, QETEC::HS_BOTTOM_RIGHT, true},
    {"Left_back.png", 1, 1, 400, 750, QETEC::HS_CENTER, false},
    {"Right_back.png", 1, 1, 600, 750, QETEC::HS_CENTER, false},
    {"Money.png", 1, 1, 600, 750, QETEC::HS_CENTER, false},
    {"mult_back.png", 5, 7, 704, 734, QETEC::HS_CENTER, false},
    {"Step_back.png", 1, 1, 400, 750, QETEC::HS_CENTER, false},
    {"Skill_Slot1.png", 1, 1, 60, kSlotRow, QETEC::HS_CENTER, false},
    {"Bonus_Slot1.png", 1, 1, W - 60, kSlotRow, QETEC::HS_CENTER, false},
    {"Skill_01_small.png", 5, 1, 60, kItemRow, QETEC::HS_CENTER, false},
    {"Skill3_s.png", 1, 1, 60, kItemRow, QETEC::HS_CENTER, false},
    {"Bonus_01_small.png", 5, 1, W - 60, kItemRow, QETEC::HS_CENTER, false},
    {"Bonus1_2s.png", 1, 1, W - 60, kItemRow, QETEC::HS_CENTER, false},
    {"GUI_menu_button.png", 5, 1, 30, 140, QETEC::HS_CENTER, false},
};

// Zones of the in-game panel that no tile may touch (inclusive x0, y0, x1, y1), and the lowest
// tile edge allowed.
struct QS_ZONE {
  const char* _sName;
  int _iX0, _iY0, _iX1, _iY1;
};
constexpr QS_ZONE kHudZones[] = {
    {"bottom bar", 280, 698, 745, H},
    {"left column", 0, 630, 131, H},
    {"right column", 893, 630, W, H},
    {"menu button", 0, 108, 63, 172},
};
constexpr int kBottomLimit = 694;
// The shade over a blocked tile is this much larger than the tile's cell.
constexpr int kShadeMarginX = 2;
constexpr int kShadeMarginY = 10;
// Tiles reported by name when many leave the board area.
constexpr int kMisplacedReported = 5;

// The button strip: five frames of each button side by side, scaled down to fit a column.
constexpr const char* kButtons[] = {"PlayButton.png",  "MainMenu_CareerButton.png", "Levels_button.png",
                                    "QuitButtin.png",  "Ok_middle.png",             "Options_button.png",
                                    "GUI_menu_button.png"};
constexpr const char* kFrameNames[] = {"normal", "hover", "pressed", "selected", "not active"};
constexpr int kFrames = 5;
constexpr int kColumnWidth = 188;
constexpr int kColumnGap = 12;
constexpr int kMargin = 16;
constexpr int kRowGap = 10;
constexpr int kCaptionHeight = 24;
// Two frames closer than this (mean difference per colour channel) look alike.
constexpr double kFramesAlike = 2.0;

// Centre of a column of the button strip.
int sColumnX(int column) { return kMargin + kColumnWidth / 2 + column * (kColumnWidth + kColumnGap); }

// The showcase's own captions are plain ASCII.
std::wstring sWide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The two text panels: each language's repository below the localization folder, its workbook
// (the repository named before the blank), and the panel's centre.
struct QS_LANGUAGE {
  const char* _sRepository;
  const char* _sWorkbook;
  int _iX;
};
constexpr int kPanelGap = 250;
constexpr QS_LANGUAGE kLanguages[] = {
    {"data/localization/en", "data/localization/en strings.xml", W / 2 - kPanelGap},
    {"data/localization/de", "data/localization/de strings.xml", W / 2 + kPanelGap},
};

}  // namespace

void SHOWCASE::fShowBoard(const char* level, const char* room, const std::vector<QS_SET>& sets, bool darken) {
  if (sets.empty()) return;
  MAHJONG_LAYOUT board(sets.front()._sName.c_str(), nullptr, false, nullptr, nullptr);
  // The same deal every run, whatever was dealt before.
  qcRANDOM->fSetSeed(DEAL_SEED);
  std::fill(MAHJONG_LAYOUT::sTilesCounter(), MAHJONG_LAYOUT::sTilesCounter() + MAHJONG_CHIP::layout_chipset, 0);
  board.LoadFromXML(level);
  const std::string levelName = std::string(level).substr(0, std::string(level).rfind('.'));
  _sShot.clear();
  if (board._vChips.empty()) {
    fFail(std::string("level \"") + level + "\" is missing or has no tiles");
    return;
  }
  board.BuildPath(false);
  board.fCheckIsFreeForAll();
  board.CalcSpecsLeft();
  std::printf("%s: %zu tiles, %d layers, %d special, %d pairs free, deal fallbacks 0x%x\n", level,
              board._vChips.size(), board._iMaxLevel + 1, board._iSpecsLeft, board.CalcAvailableMoves(),
              static_cast<unsigned>(board._iDealFallbacks));

  for (const QS_SET& set : sets) {
    board.fLoadChipSet(set._sName.c_str(), MAHJONG_LAYOUT::CHIPSET_COLUMNS, MAHJONG_LAYOUT::CHIPSET_ROWS);
    const std::string file = "board_" + levelName + "_" + set._sLabel + (darken ? "_shaded" : "") + ".png";
    if (!fBeginShot(file)) continue;
    for (QS_TEXTURE* texture : board._vChipSetTextures) {
      if (!texture || texture == qcRENDER->_pDefaultTexture) fFail("tile set \"" + set._sName + "\" lacks a picture");
    }
    // The shade over blocked tiles: the set's shadow cell, as large as a tile and its layer shift.
    std::unique_ptr<QC_SPRITE> shade;
    if (darken) {
      shade = std::make_unique<QC_SPRITE>(board._pFaceSprite->fGetTexture());
      shade->fSetFrame(MAHJONG_CHIP::SHEET_COLUMNS, MAHJONG_CHIP::SHEET_ROWS, MAHJONG_CHIP::FRAME_SHADOW);
      shade->fSetSize(layout_chip_width + 2 * chip_offset_x + kShadeMarginX, layout_chip_height + kShadeMarginY);
      shade->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
    }
    fDrawFullScreen(room);
    fDrawBoard(board, shade.get());
    fDrawHud();
    fCheckBoardPlacement(board);
    fEndShot();
  }
  _sShot.clear();
}

void SHOWCASE::fDrawBoard(MAHJONG_LAYOUT& board, QC_SPRITE* darken) {
  // Layer by layer, each in the board's drawing order; bonus and special tiles show their bodies.
  for (int layer = 0; layer <= board._iMaxLevel; ++layer) {
    for (MAHJONG_CHIP* chip : board._vChips) {
      if (chip->GetLevel() != layer) continue;
      chip->SetSpriteColor(static_cast<int>(kWhite));
      QC_SPRITE* body = chip->GetIsBonus()     ? board._pChipBodyBonus
                        : chip->GetIsSpecial() ? board._pChipBodySpecial
                                               : board._pChipBody;
      chip->fRender(body, false, darken && !chip->IsFree() ? darken : nullptr);
    }
  }
}

void SHOWCASE::fCheckBoardPlacement(const MAHJONG_LAYOUT& board) {
  float left = W;
  float top = H;
  float right = 0.0f;
  float bottom = 0.0f;
  int misplaced = 0;
  for (const MAHJONG_CHIP* chip : board._vChips) {
    const QS_VECTOR2 body = chip->fGetBodyPos();
    const float x0 = body.x - static_cast<float>(layout_chip_width) / 2.0f;
    const float y0 = body.y - static_cast<float>(layout_chip_height) / 2.0f;
    const float x1 = x0 + static_cast<float>(layout_chip_width);
    const float y1 = y0 + static_cast<float>(layout_chip_height);
    left = std::min(left, x0);
    top = std::min(top, y0);
    right = std::max(right, x1);
    bottom = std::max(bottom, y1);
    std::string problem;
    if (x0 < 0.0f || y0 < 0.0f || x1 > W || y1 > static_cast<float>(kBottomLimit)) problem = "leaves the board area";
    for (const QS_ZONE& zone : kHudZones) {
      if (x0 <= zone._iX1 && x1 >= zone._iX0 && y0 <= zone._iY1 && y1 >= zone._iY0) {
        problem = std::string("touches the ") + zone._sName;
      }
    }
    if (!problem.empty() && misplaced++ < kMisplacedReported) {
      fFail("tile at (" + std::to_string(static_cast<int>(chip->_vPos.x)) + ", " +
            std::to_string(static_cast<int>(chip->_vPos.y)) + ") layer " + std::to_string(chip->GetLevel()) + " " +
            problem);
    }
  }
  std::printf("%s: tile bodies span x %.0f..%.0f, y %.0f..%.0f (centre off the screen's by %+.0f, %+.0f)\n",
              _sShot.c_str(), left, right, top, bottom, (left + right - W) / 2.0f, (top + bottom - H) / 2.0f);
}

void SHOWCASE::fDrawHud() {
  for (const QS_HUD_PIECE& piece : kHud) {
    QC_SPRITE* sprite = fSprite(piece._sPicture, piece._iColumns, piece._iRows, 0, piece._iAnchor);
    if (piece._bMirror) sprite->fSetTexelCoord(1.0f, 0.0f, 0.0f, 1.0f);
    sprite->fRender(piece._fX, piece._fY, 0.0f, 1.0f, 1.0f);
  }
}

void SHOWCASE::fShowButtons() {
  if (!fBeginShot("buttons.png")) return;
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  fDrawFullScreen("screen_back.jpg");
  for (int column = 0; column < kFrames; ++column) {
    fText(_fonts._pBold.get(), sWide(kFrameNames[column]), consts->_clrTitle._ulColor, QETEC::HS_CENTER,
          sColumnX(column), kMargin);
  }
  // Where each button's frames landed: top-left corner of frame 0, frame size on screen.
  struct QS_ROW {
    const char* _sName;
    int _iTop;
    int _iWidth;
    int _iHeight;
  };
  std::vector<QS_ROW> rows;
  int y = kMargin + kCaptionHeight;
  for (const char* name : kButtons) {
    fText(_fonts._pRegular.get(), sWide(name), consts->_clrText._ulColor, QETEC::HS_TOP_LEFT, kMargin, y);
    y += kCaptionHeight;
    int width = 0;
    int height = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      QC_SPRITE* sprite = fSprite(name, kFrames, 1, frame, QETEC::HS_TOP_LEFT);
      const float scale = std::min(1.0f, static_cast<float>(kColumnWidth) / sprite->fGetWidth());
      width = static_cast<int>(sprite->fGetWidth() * scale);
      height = static_cast<int>(sprite->fGetHeight() * scale);
      sprite->fRender(static_cast<float>(sColumnX(frame) - width / 2), static_cast<float>(y), 0.0f, scale, scale);
    }
    rows.push_back({name, y, width, height});
    y += height + kRowGap;
  }
  const QS_SHOT shot = fEndShot();
  if (shot._vRgba.empty()) return;
  for (const QS_ROW& row : rows) {
    std::printf("%s: frame differences", row._sName);
    for (int a = 0; a < kFrames; ++a) {
      for (int b = a + 1; b < kFrames; ++b) {
        const double difference = shot.fRegionDifference(sColumnX(a) - row._iWidth / 2, row._iTop,
                                                         sColumnX(b) - row._iWidth / 2, row._iTop, row._iWidth,
                                                         row._iHeight);
        std::printf(" %d-%d %.1f", a, b, difference);
        if (difference < kFramesAlike) {
          fFail(std::string(row._sName) + ": frames \"" + kFrameNames[a] + "\" and \"" + kFrameNames[b] +
                "\" look alike");
        }
      }
    }
    std::printf("\n");
  }
  _sShot.clear();
}

void SHOWCASE::fShowPanels() {
  // English and German side by side, each from its own workbook; the game opens only one of them.
  std::vector<std::unique_ptr<QC_LOCALIZATION_MANAGER>> tables;
  for (const QS_LANGUAGE& language : kLanguages) {
    if (qcGAME->fFileIsItemExist(language._sRepository) == 0) {
      fFail(std::string("no language repository \"") + language._sRepository + "\"");
    } else {
      qcGAME->fResOpen(language._sRepository, SETTINGS::PACK_PASSWORD);
    }
    tables.push_back(fTable(language._sWorkbook));
  }
  if (!fBeginShot("panels.png")) return;
  fDrawFullScreen("Lotus_room.jpg");
  fDrawFullScreen("Dark_back.png");
  for (size_t i = 0; i < tables.size(); ++i) {
    if (tables[i]) fDrawPanel(*tables[i], kLanguages[i]._iX, H / 2);
  }
  fEndShot();
  _sShot.clear();
}

void SHOWCASE::fDrawPanel(const QC_LOCALIZATION_MANAGER& table, int x, int y) {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  fSprite("OptionsPanel_back.png")->fRender(static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f, 1.0f);
  // As the options panel: heading in the big font, labels in the regular font from the left.
  fText(_fonts._pBig.get(), table.fGetValueW("options"), consts->_clrWTitle._ulColor, QETEC::HS_CENTER, x, y - 229);
  const char* labels[] = {"sound", "music", "fullscr", "customcursor"};
  int row = y - 160;
  for (const char* key : labels) {
    fText(_fonts._pRegular.get(), table.fGetValueW(key), consts->_clrText._ulColor, QETEC::HS_TOP_LEFT, x - 160, row);
    row += 36;
  }
  fText(_fonts._pBold.get(), table.fGetValueW("fronts"), consts->_clrTitle._ulColor, QETEC::HS_CENTER, x, y + 10);
  fText(_fonts._pStroke.get(), table.fGetValueW("trophies_name"), consts->_clrButtons._ulColor, QETEC::HS_CENTER, x,
        y + 60);
  fText(_fonts._pBold.get(), table.fGetValueW("Grand Master"), consts->_clrTitle._ulColor, QETEC::HS_CENTER, x,
        y + 105);
  fText(_fonts._pRegular.get(), table.fGetValueW("help_text_5"), consts->_clrHelp._ulColor, QETEC::HS_CENTER, x,
        y + 160);
  fText(_fonts._pRegular.get(), table.fGetValueW("credits_14"), consts->_clrText._ulColor, QETEC::HS_CENTER, x,
        y + 230);
}

void SHOWCASE::fText(QC_FONT* font, const std::wstring& text, uint32_t colour, int anchor, int x, int y) {
  if (!font) return;
  for (wchar_t code : text) {
    if (code != QC_FONT::LINE_FEED && !font->fGetLetter(static_cast<int>(code))) {
      char hex[16];
      std::snprintf(hex, sizeof(hex), "U+%04X", static_cast<unsigned>(code));
      fFail(std::string("a font lacks the glyph ") + hex);
    }
  }
  const QETEC::HOT_SPOT previous = font->fGetHotSpot();
  font->fSetColor(static_cast<int>(colour));
  font->fSetHotSpot(static_cast<QETEC::HOT_SPOT>(anchor));
  font->Render(x, y, text.c_str());
  font->fSetHotSpot(previous);
}
