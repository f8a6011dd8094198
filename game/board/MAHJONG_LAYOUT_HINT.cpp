// The hint: which removable pair the board points out. A free special tile with a free partner
// comes first (and among its partners a special one); otherwise the first free tile in drawing order
// that has a free partner. Nothing is chosen on a board without a free pair.
#include "game/board/MAHJONG_LAYOUT.h"

void MAHJONG_LAYOUT::FindTipChips() {
  _pTip1 = nullptr;
  _pTip2 = nullptr;
  // The first free tile of _vChips that pairs with q and passes the filter, or null.
  auto partner = [this](const MAHJONG_CHIP* q, bool specialOnly) -> MAHJONG_CHIP* {
    for (MAHJONG_CHIP* r : _vChips) {
      if (r->IsFree() && (!specialOnly || r->GetIsSpecial()) && r->IsPairFor(q)) return r;
    }
    return nullptr;
  };
  for (const bool specialsFirst : {true, false}) {
    for (MAHJONG_CHIP* q : _vChips) {
      if (!q->IsFree() || (specialsFirst && !q->GetIsSpecial())) continue;
      MAHJONG_CHIP* r = partner(q, true);
      if (!r) r = partner(q, false);
      if (r) {
        _pTip1 = q;
        _pTip2 = r;
        return;
      }
    }
  }
}
