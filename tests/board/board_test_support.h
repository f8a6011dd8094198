// Small level files for the board tests and benchmarks: tiles on the half-tile grid written as a
// level document, a board without a tile set, and the deal's generator and face counters reset.
#pragma once

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "game/board/MAHJONG_LAYOUT.h"

namespace board_test {

struct TILE_SPEC {
  float x = 0.0f;  // half-tile grid
  float y = 0.0f;
  int level = 0;
  int type = 0;
  bool fixed = false;
  bool special = false;
  bool bonus = false;
};

// A level document: tilesAttributes go on the "tiles" element, extra after it (suits, tasks).
inline std::string fLevelXml(const std::vector<TILE_SPEC>& tiles, const std::string& tilesAttributes = "",
                             const std::string& extra = "") {
  std::ostringstream out;
  out << "<tiles " << tilesAttributes << ">";
  for (const TILE_SPEC& t : tiles) {
    out << "<tile posx=\"" << t.x << "\" posy=\"" << t.y << "\" level=\"" << t.level << "\" type=\"" << t.type
        << "\"";
    if (t.fixed) out << " fixed=\"true\"";
    if (t.special) out << " isspecial=\"true\"";
    if (t.bonus) out << " isbonus=\"true\"";
    out << "/>";
  }
  out << "</tiles>" << extra;
  return out.str();
}

// One row of `count` tiles on layer 0, `gap` half-tile steps apart.
inline std::vector<TILE_SPEC> fRow(int count, float gap, float y = 0.0f) {
  std::vector<TILE_SPEC> tiles;
  for (int i = 0; i < count; ++i) {
    TILE_SPEC t;
    t.x = gap * static_cast<float>(i);
    t.y = y;
    tiles.push_back(t);
  }
  return tiles;
}

// A 144-tile board of five layers, each centred on the one below: 12 x 6, 8 x 5, 6 x 3, 4 x 2, 3 x 2.
inline std::vector<TILE_SPEC> fPyramid144() {
  const int sizes[5][2] = {{12, 6}, {8, 5}, {6, 3}, {4, 2}, {3, 2}};
  std::vector<TILE_SPEC> tiles;
  for (int layer = 0; layer < 5; ++layer) {
    const int columns = sizes[layer][0];
    const int rows = sizes[layer][1];
    for (int c = 0; c < columns; ++c) {
      for (int r = 0; r < rows; ++r) {
        TILE_SPEC t;
        t.x = static_cast<float>(2 * c + (12 - columns));
        t.y = static_cast<float>(2 * r + (6 - rows));
        t.level = layer;
        tiles.push_back(t);
      }
    }
  }
  return tiles;
}

// Tile geometry and deal state as at program start; the generator seeded and installed.
inline void fResetBoardState(QEL::QC_RANDOM& random, uint32_t seed) {
  ResetChipGeometry();
  MAHJONG_LAYOUT::build_path_tiles_distance = 0;
  std::fill(MAHJONG_LAYOUT::sTilesCounter(), MAHJONG_LAYOUT::sTilesCounter() + MAHJONG_CHIP::layout_chipset, 0);
  random.fSetSeed(seed);
  QEL::qcRANDOM = &random;
}

// Loads the level text into the board; false when the text does not parse.
inline bool fLoad(MAHJONG_LAYOUT& board, const std::string& xml, const char* fileName = "pk1lv1.xml") {
  pugi::xml_document document;
  if (!document.load_string(xml.c_str())) return false;
  board.fLoadLevel(document, fileName);
  return true;
}

// The tile lying at the screen position of grid cell (x, y) on that layer, or null.
inline MAHJONG_CHIP* fTileAt(const MAHJONG_LAYOUT& board, float x, float y, int level) {
  const float px = board._vOrigin.x + x * static_cast<float>(layout_chip_width / 2);
  const float py = board._vOrigin.y + y * static_cast<float>(layout_chip_height / 2);
  for (MAHJONG_CHIP* chip : board._vChips) {
    if (chip->_vPos.x == px && chip->_vPos.y == py && chip->GetLevel() == level) return chip;
  }
  return nullptr;
}

}  // namespace board_test
