/*
 * Makes fresh per-run data folders and player files, and drives the real game through the harness.
 * Every read of game state goes through `fOnGame`, a click is made through the harness at a
 * widget's position, and `fSettle` follows every successful click so the next query sees a screen
 * at rest. `fStartToTitle` has to succeed before `fPlayToPacks`, whose wait condition reads
 * `ptr_manager` without a null check.
 */
#include "tests/robust/ROBUST_GAME.h"

#include <cstdlib>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/gui/QC_AUTOCHECKBOX5.h"
#include "game/common/PLAYER_LIST.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/LOADING_SCREEN.h"
#include "game/ui/SELECT_PLAYER_MSG_BOX.h"

namespace fs = std::filesystem;
using M = MAHJONG_GAME_MANAGER;

namespace robust {

// Any earlier folder of this name is removed first; failures go into `error` and are ignored.
// `setenv` overwrites, so child processes inherit the new folder.
fs::path fHome(const std::string& name) {
  const fs::path home = fs::current_path() / "homes" / name;
  std::error_code error;
  fs::remove_all(home, error);
  fs::create_directories(home, error);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  return home;
}

fs::path fPlayerFile(const fs::path& home) { return home / "DuskGarden" / "Mahjong" / PLAYER_LIST::PLAYER_FILE_NAME; }

void fWritePlayers(const fs::path& home, const std::vector<std::wstring>& players) {
  const fs::path file = fPlayerFile(home);
  fs::create_directories(file.parent_path());
  // Starts from the default file. Each loop pass then loads the file, adds one player, marks the
  // comics as seen and saves, so each player builds on the previous save.
  fs::copy_file(fs::path(MAHJONG_SOURCE_DIR) / "content/configs/XML/config/default_player.xml", file,
                fs::copy_options::overwrite_existing);
  for (const std::wstring& player : players) {
    PLAYER_PROFILE profile(file.c_str(), L"");
    PLAYER_LIST::AddNewPlayer(&profile, player, file.string());
    profile._bSeenStartComics = true;
    profile.SaveToXML(file.c_str());
  }
}

bool GAME_DRIVER::fStartToTitle(const std::string& game) {
  if (!GAME_HARNESS::fCanStart() || !_harness.fStart(game)) return false;
  _harness.fOnGame([] {
    // Setting the index to the splash count makes the loading screen treat every splash as already
    // shown.
    if (load_screen) load_screen->_iCurrentSplash = static_cast<int>(load_screen->_vSplashes.size());
  });
  if (!_harness.fRunUntil([] { return is_loaded && ptr_manager && ptr_manager->_iGameState == M::GS_TITLE; },
                          LOADING_UPDATES)) {
    return false;
  }
  fSettle();
  return true;
}

int GAME_DRIVER::fState() {
  int state = M::GS_NONE;
  _harness.fOnGame([&] { state = ptr_manager ? ptr_manager->_iGameState : M::GS_NONE; });
  return state;
}

bool GAME_DRIVER::fClickWhere(const std::function<bool(M&, QEL::QS_VECTOR2&)>& where) {
  QEL::QS_VECTOR2 at;
  bool found = false;
  _harness.fOnGame([&] { found = ptr_manager && where(*ptr_manager, at); });
  // The centre is truncated to whole pixels. A game that has ended or shows no widget yields false
  // without a click.
  if (!found || !_harness.fClick(static_cast<int>(at.x), static_cast<int>(at.y))) return false;
  fSettle();
  return true;
}

bool GAME_DRIVER::fPlayToPacks() {
  if (!fClick([](M& m) { return m._pPlayBtn; })) return false;
  // At most two comic pages are clicked. The loop stops early once the state leaves
  // `GS_START_COMICS`.
  for (int page = 0; page < 2; ++page) {
    const bool ready = _harness.fRunUntil(
        [] {
          const M& m = *ptr_manager;
          if (m._iGameState != M::GS_START_COMICS) return true;
          // An alpha (top byte) of 255 on the next button means its fade-in has finished.
          const bool shown = (m._pComicsNextBtn->fGetSprite()->fGetColor(0)._ulColor >> 24) == 255u;
          return shown && !m.fIsAnimating();
        },
        LOADING_UPDATES);
    if (!ready || fState() != M::GS_START_COMICS) break;
    if (!fClick([](M& m) { return m._pComicsNextBtn; })) return false;
  }
  // The wait's result is ignored; the final `fState` check decides the outcome.
  _harness.fRunUntil([] { return ptr_manager->_iGameState == M::GS_PACKS; }, LOADING_UPDATES);
  fSettle();
  return fState() == M::GS_PACKS;
}

bool GAME_DRIVER::fClick(const BUTTON& button) {
  return fClickWhere([&](M& m, QEL::QS_VECTOR2& at) {
    const QEL::QC_AUTOBUTTON5* b = button(m);
    if (b) at = b->fGetPos();
    return b != nullptr;
  });
}

bool GAME_DRIVER::fClick(const CHECK_BOX& box) {
  return fClickWhere([&](M& m, QEL::QS_VECTOR2& at) {
    const QEL::QC_AUTOCHECKBOX5* b = box(m);
    if (b) at = b->fGetPos();
    return b != nullptr;
  });
}

void GAME_DRIVER::fSettle() {
  // Three rounds of two updates and then a wait for stillness. This also catches an animation that
  // starts only after a screen switch.
  for (int round = 0; round < 3; ++round) {
    _harness.fRunUpdates(2);
    _harness.fRunUntil([] { return !ptr_manager || !ptr_manager->fIsAnimating(); }, LOADING_UPDATES);
  }
}

bool GAME_DRIVER::fBoxOpen() {
  bool open = false;
  _harness.fOnGame([&] { open = ptr_manager && ptr_manager->_pSelectBox && ptr_manager->_pSelectBox->fIsShowYN(); });
  return open;
}

}  // namespace robust
