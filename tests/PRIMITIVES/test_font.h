// A bitmap font made by the tests themselves: a few 5 x 7 glyphs painted into a 64 x 16 atlas,
// and the BMFont-style description that goes with it. Solid mode paints every glyph cell fully,
// so that drawn glyphs are plain rectangles whose positions tests can measure.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/render/render_fixture.h"

namespace QT {

struct QS_GLYPH_ART {
  char _cCode;
  int _iWidth;
  const char* _sRows[7];
};

constexpr int kAtlasWidth = 64;
constexpr int kAtlasHeight = 16;
constexpr int kCell = 6;
constexpr int kGlyphHeight = 7;
constexpr int kFontLineHeight = 9;

inline const std::vector<QS_GLYPH_ART>& fGlyphArt() {
  static const std::vector<QS_GLYPH_ART> art = {
      {'H', 5, {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'E', 5, {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'L', 5, {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'O', 5, {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'4', 5, {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
      {'2', 5, {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
      {'!', 1, {"#", "#", "#", "#", "#", ".", "#"}},
      {' ', 3, {"...", "...", "...", "...", "...", "...", "..."}},
  };
  return art;
}

// The atlas texture (white glyphs on transparent black).
inline QEL::QS_TEXTURE* fMakeFontTexture(QEL::QC_RENDER* render, bool solid) {
  const std::vector<QS_GLYPH_ART>& art = fGlyphArt();
  return fMakeTexture(render, kAtlasWidth, kAtlasHeight, [&art, solid](int x, int y) -> uint32_t {
    const size_t index = static_cast<size_t>(x / kCell);
    const int column = x % kCell;
    if (index >= art.size() || y >= kGlyphHeight || column >= art[index]._iWidth) return 0;
    if (solid) return 0xFFFFFFFFu;
    return art[index]._sRows[y][column] == '#' ? 0xFFFFFFFFu : 0u;
  });
}

// The description of the atlas, loaded into `document`; answers its font element.
inline pugi::xml_node fLoadFontDescription(pugi::xml_document& document) {
  std::string text = "<font><common lineHeight=\"" + std::to_string(kFontLineHeight) +
                     "\" base=\"7\"/><pages><page id=\"0\" file=\"atlas.png\"/></pages><chars count=\"" +
                     std::to_string(fGlyphArt().size()) + "\">";
  int index = 0;
  for (const QS_GLYPH_ART& glyph : fGlyphArt()) {
    text += "<char id=\"" + std::to_string(static_cast<int>(glyph._cCode)) + "\" x=\"" +
            std::to_string(index * kCell) + "\" y=\"0\" width=\"" + std::to_string(glyph._iWidth) +
            "\" height=\"" + std::to_string(kGlyphHeight) + "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"6\"/>";
    ++index;
  }
  text += "</chars></font>";
  document.load_string(text.c_str());
  return document.child("font");
}

}  // namespace QT
