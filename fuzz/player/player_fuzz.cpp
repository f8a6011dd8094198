// Player files from untrusted bytes: read every player of the document (and the last player), write
// each back into the document as a save does, and check that the written document parses again and
// gives back the same player: name, counters, results, trophies and best scores. (A player without
// bonuses is written with the four bonus names and ids, so the bonus list itself may grow.)
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "game/common/PLAYER_PROFILE.h"

namespace {

// Stops the run with a crash report when a property does not hold.
void sRequire(bool holds) {
  if (!holds) std::abort();
}

bool sSameProgress(const PLAYER_PROFILE& a, const PLAYER_PROFILE& b) {
  bool same = a._sName == b._sName && a._iTotalScore == b._iTotalScore && a._iMoney == b._iMoney &&
              a._iRank == b._iRank && a._iTilesRemoved == b._iTilesRemoved && a._iLastPack == b._iLastPack &&
              a._sTileset == b._sTileset && a._vTrophies == b._vTrophies &&
              a._vLevelsInfo.size() == b._vLevelsInfo.size();
  for (int pack = 1; pack <= PLAYER_PROFILE::PACKS; ++pack) {
    for (int level = 1; level <= PLAYER_PROFILE::LEVELS; ++level) {
      same = same && a.fGetLevelResult(pack, level) == b.fGetLevelResult(pack, level);
    }
  }
  for (size_t i = 0; same && i < a._vLevelsInfo.size(); ++i) {
    same = static_cast<uint32_t>(a._vLevelsInfo[i]._llMaxScore) ==
           static_cast<uint32_t>(b._vLevelsInfo[i]._llMaxScore);
  }
  return same;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;

  PLAYER_PROFILE last("", L"");
  last.fReadFrom(document, pugi::as_wide(document.child("lastplayer").attribute("lpname").as_string()));
  for (pugi::xml_node player = document.child("player"); player;) {
    const pugi::xml_node next = player.next_sibling("player");
    PLAYER_PROFILE profile("", L"");
    profile.fReadFrom(document, pugi::as_wide(player.attribute("name").as_string()));
    profile.CalculateRecoveryRates();
    profile.fSetMaxScore(1 + static_cast<int>(size % 6), 1, static_cast<int64_t>(size) << 30);

    pugi::xml_document written;
    written.reset(document);
    profile.fWriteTo(written);
    std::ostringstream out;
    written.save(out, "\t");
    pugi::xml_document reread;
    const std::string text = out.str();
    sRequire(static_cast<bool>(reread.load_buffer(text.data(), text.size())));
    PLAYER_PROFILE back("", L"");
    back.fReadFrom(reread, profile._sName);
    // A name that does not survive UTF-8 (invalid bytes) finds the first player instead.
    // Only a name held once can be found again as the element just written.
    int holders = 0;
    for (pugi::xml_node p : reread.children("player")) {
      if (pugi::as_wide(p.attribute("name").as_string()) == profile._sName) ++holders;
    }
    if (holders == 1 && pugi::as_wide(pugi::as_utf8(profile._sName)) == profile._sName &&
        back._sName == profile._sName) {
      sRequire(sSameProgress(profile, back));
    }
    player = next;
  }
  return 0;
}
