// What the robustness tests share: a fresh per-user data folder for one run, the player file in
// it, and a driver of the real game in the headless harness that waits for the title, clicks the
// manager's buttons by their place and lets the screens settle. Test thread only; one started game
// per process (run each game in a test of its own or in a child process, see GAME_PROCESS.h).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/types/QS_VECTOR2.h"

#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/shell/MAHJONG_MAIN.h"
#include "tests/harness/GAME_HARNESS.h"

namespace QEL {
class QC_AUTOBUTTON5;
class QC_AUTOCHECKBOX5;
}

namespace robust {

constexpr int UPDATES_PER_SECOND = MAHJONG_MAIN::UPDATES_PER_SECOND;
// Loading, splashes included, ends well within this many updates.
constexpr int LOADING_UPDATES = 10 * UPDATES_PER_SECOND;

// A new empty data folder below the working directory, named `name`, made the game's
// XDG_DATA_HOME for this process and its children.
std::filesystem::path fHome(const std::string& name);
// The player file the game keeps below that data folder.
std::filesystem::path fPlayerFile(const std::filesystem::path& home);
// Writes a player file with these players (the last one is loaded at start-up).
void fWritePlayers(const std::filesystem::path& home, const std::vector<std::wstring>& players);

class GAME_DRIVER {
 public:
  using BUTTON = std::function<QEL::QC_AUTOBUTTON5*(MAHJONG_GAME_MANAGER&)>;

  // Starts the game from the folder and runs it until the title shows; false when it does not.
  // The splashes are left out (they only show for their time): loading runs at once.
  bool fStartToTitle(const std::string& game);
  // The manager's state (GS_NONE once the game has ended).
  int fState();
  using CHECK_BOX = std::function<QEL::QC_AUTOCHECKBOX5*(MAHJONG_GAME_MANAGER&)>;

  // Clicks the button or box (false when the manager has none or the game ended) and lets it settle.
  bool fClick(const BUTTON& button);
  bool fClick(const CHECK_BOX& box);
  // Play on the title, then the start comics page by page when the player has not seen them; true
  // when the packs screen shows.
  bool fPlayToPacks();
  // Until the screens' slides and fades have ended, also those that follow a screen switch.
  void fSettle();
  bool fBoxOpen();

  GAME_HARNESS _harness;

 private:
  // Clicks where `where` finds something to click; false when it finds nothing.
  bool fClickWhere(const std::function<bool(MAHJONG_GAME_MANAGER&, QEL::QS_VECTOR2&)>& where);
};

}  // namespace robust
