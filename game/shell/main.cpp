// The game's entry file: registers the entry function and connects the engine's events to the game.
#include "framework/SERVICE/QC_GAME.h"

using namespace QEL;

namespace {

constexpr unsigned long kExitNormal = static_cast<unsigned long>(-100500);

unsigned long EntryPointer(unsigned long) {
  qcGAME = QC_GAME::fGetGame();
  qcGAME->fInitialise("11");
  qcGAME->fRun();
  return kExitNormal;
}

SET_ENTRY_POINT ep(&EntryPointer, "", "");

}  // namespace
