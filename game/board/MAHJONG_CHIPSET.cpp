// Tile-set files: the shared tile geometry and the choice of a set.
#include <pugixml.hpp>

#include <cstring>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "game/board/MAHJONG_LAYOUT.h"

namespace {

constexpr const char* kChipSetDocument = "tiles.xml";

// A size below one pixel keeps the current one.
void sReadSize(const pugi::xml_node& node, const char* name, int& size) {
  // pugixml reads a missing or non-numeric attribute as 0, so such a size keeps the current value,
  // which may come from an earlier set rather than 48 x 64.
  const int value = node.attribute(name).as_int();
  if (value > 0) size = value;
}

// The set of that name, or the first set when no name matches.
pugi::xml_node sFindChipSet(const pugi::xml_node& tiles, const char* name) {
  for (const pugi::xml_node& set : tiles.children("set")) {
    // A null name skips matching, and a set without a name attribute compares as an empty string.
    if (name && std::strcmp(set.attribute("name").as_string(), name) == 0) return set;
  }
  // With no set at all this is an empty node, whose picture then reads as empty.
  return tiles.child("set");
}

}  // namespace

void MAHJONG_LAYOUT::sReadChipGeometry(const pugi::xml_document& document) {
  const pugi::xml_node tiles = document.child("tiles");
  // The offsets and the board size are overwritten even when their attributes are missing (they
  // become 0), unlike the two sizes.
  chip_offset_x = tiles.attribute("layer_offsetX").as_int();
  chip_offset_y = tiles.attribute("layer_offsetY").as_int();
  shadow_offset_x = tiles.attribute("shadow_offsetX").as_int();
  shadow_offset_y = tiles.attribute("shadow_offsetY").as_int();
  sReadSize(tiles, "sizeX", layout_chip_width);
  sReadSize(tiles, "sizeY", layout_chip_height);
  const pugi::xml_node layout = document.child("layout");
  layout_rows = layout.attribute("rows").as_int();
  layout_cols = layout.attribute("columns").as_int();
}

std::string MAHJONG_LAYOUT::sChipSetPicture(const pugi::xml_document& document, const char* name) {
  return sFindChipSet(document.child("tiles"), name).attribute("pic").as_string();
}

void MAHJONG_LAYOUT::fLoadChipSet(const char* name, int, int) {
  pugi::xml_document* document = QEL::qcRESOUCES ? QEL::qcRESOUCES->fSubscribeXmlDocument(kChipSetDocument) : nullptr;
  // Without the resource cache or the document, the geometry and sprites stay as they were.
  if (!document) return;
  sReadChipGeometry(*document);
  fBuildChipSetSprites(sChipSetPicture(*document, name));
  // The document is released only after the picture name has been copied into the string given to
  // fBuildChipSetSprites.
  QEL::qcRESOUCES->fUnscribeXmlDocument(document);
}
