// Level files from untrusted bytes: parse, load into a fresh board (and read them as a tile-set
// geometry), count moves and specials, and deal boards of a playable size.
#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "game/board/MAHJONG_LAYOUT.h"

namespace {
// Larger boards are loaded but not dealt, to keep each run short.
constexpr size_t kDealLimit = 160;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;

  ResetChipGeometry();
  MAHJONG_LAYOUT::sReadChipGeometry(document);
  MAHJONG_LAYOUT::sComputeOrigin();
  ResetChipGeometry();

  QEL::QC_RANDOM random(static_cast<uint32_t>(size));
  QEL::qcRANDOM = &random;
  MAHJONG_LAYOUT::build_path_tiles_distance = 0;
  std::fill(MAHJONG_LAYOUT::sTilesCounter(), MAHJONG_LAYOUT::sTilesCounter() + MAHJONG_CHIP::layout_chipset, 0);

  MAHJONG_LAYOUT board("", nullptr, size % 2 == 0, nullptr, nullptr);
  board.fLoadLevel(document, "XML/levels/pk3lv12.xml");
  board.CalcAvailableMoves();
  board.CalcSpecsLeft();
  if (board._vChips.size() <= kDealLimit) {
    board.BuildPath(false);
    board.fDealOrderSolves();
    board.BuildPath(true);
    board.CalcAvailableMoves();
  }
  QEL::qcRANDOM = nullptr;
  return 0;
}
