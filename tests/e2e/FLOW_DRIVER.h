// Drives the real game through the headless harness for the end-to-end tests: a home folder of
// its own with a player file made from the default one, a copy of the game folder in another
// language, and FLOW, which clicks the manager's buttons, waits for its animations, reads its state
// on the game thread and takes screenshots. One game per test process (run the tests through CTest).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/gui/QC_AUTOBUTTON5.h"
#include "game/common/PLAYER_LIST.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/shell/MAHJONG_MAIN.h"
#include "game/ui/SELECT_PLAYER_MSG_BOX.h"
#include "tests/e2e/GAME_FOLDERS.h"
#include "tests/harness/GAME_HARNESS.h"

namespace fs = std::filesystem;
using M = MAHJONG_GAME_MANAGER;
using QEL::QC_AUTOBUTTON5;

inline constexpr int kUpdatesPerSecond = MAHJONG_MAIN::UPDATES_PER_SECOND;
inline constexpr int kLoading = 10 * kUpdatesPerSecond;

// A fresh home folder for this test; players listed are created in that order, then `last` is
// made the file's last player (none: no player file at all).
inline fs::path sHome(const std::string& name, const std::vector<std::wstring>& players = {},
                      const std::wstring& last = L"", bool seenComics = true) {
  const fs::path home = fs::current_path() / "homes" / name;
  fs::remove_all(home);
  fs::create_directories(home);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  if (players.empty()) return home;
  const fs::path file = sPlayerFile(home);
  fs::create_directories(file.parent_path());
  fs::copy_file(fs::path(MAHJONG_SOURCE_DIR) / "content/configs/XML/config/default_player.xml", file);
  for (const std::wstring& player : players) {
    PLAYER_PROFILE profile(file.c_str(), L"");
    EXPECT_EQ(PLAYER_LIST::AddNewPlayer(&profile, player, file.string()), 1);
    profile._bSeenStartComics = seenComics;
    profile.SaveToXML(file.c_str());
  }
  if (!last.empty()) {
    EXPECT_TRUE(PLAYER_LIST::fChoosePlayer(file.string(), last));
  }
  return home;
}


// Drives one game: reading the manager, clicking its buttons, waiting for its animations.
class FLOW {
 public:
  GAME_HARNESS _harness;

  bool fStart(const fs::path& game = MAHJONG_GAME_DIR) {
    if (!_harness.fStart(game.string())) return false;
    if (!_harness.fRunUntil([] { return is_loaded && ptr_manager->_iGameState == M::GS_TITLE; }, kLoading)) {
      return false;
    }
    fSettle();
    return true;
  }
  // Until the slides and fades of the screens have ended, also those that follow a screen switch.
  void fSettle() {
    for (int round = 0; round < 3; ++round) {
      _harness.fRunUpdates(2);
      _harness.fRunUntil([] { return !ptr_manager->fIsAnimating(); }, kLoading);
    }
  }
  template <typename T>
  T fRead(const std::function<T(M&)>& read) {
    T value{};
    _harness.fOnGame([&] { value = read(*ptr_manager); });
    return value;
  }
  int fState() { return fRead<int>([](M& m) { return m._iGameState; }); }
  std::wstring fPlayer() { return fRead<std::wstring>([](M& m) { return m._pProfile->_sName; }); }
  // Clicks the button the manager holds (null: the test fails) and lets the screen react.
  void fClick(const std::function<QC_AUTOBUTTON5*(M&)>& button) {
    QEL::QS_VECTOR2 at;
    bool found = false;
    _harness.fOnGame([&] {
      QC_AUTOBUTTON5* b = button(*ptr_manager);
      found = b != nullptr;
      if (found) at = b->fGetPos();
    });
    ASSERT_TRUE(found);
    ASSERT_TRUE(_harness.fClick(static_cast<int>(at.x), static_cast<int>(at.y)));
    fSettle();
  }
  void fKey(int key) {
    ASSERT_TRUE(_harness.fKey(key));
    fSettle();
  }
  // The OK (yes) and No buttons of the player box.
  void fBoxYes() { fClick([](M& m) { return m._pSelectBox->fGetOkButton(); }); }
  void fBoxNo() { fClick([](M& m) { return m._pSelectBox->fGetNoButton(); }); }
  bool fBoxOpen() { return fRead<bool>([](M& m) { return m._pSelectBox->fIsShowYN(); }); }
  bool fEntryMode() { return fRead<bool>([](M& m) { return m._pSelectBox->_bEntryMode; }); }
  std::vector<std::wstring> fRows() {
    return fRead<std::vector<std::wstring>>([](M& m) {
      std::vector<std::wstring> names;
      for (const M::PLAYER_NAME& row : m._vPlayerRows) names.push_back(row._sName);
      return names;
    });
  }
  // The name of the row under the highlight.
  std::wstring fHighlighted() {
    return fRead<std::wstring>([](M& m) {
      for (const M::PLAYER_NAME& row : m._vPlayerRows) {
        if (row._pDelete->fGetPos().y == m._pSelectHighlight->fGetTransform()->fGetPosPoint().y) return row._sName;
      }
      return std::wstring();
    });
  }
  void fShot(const std::string& name) {
    const GAME_HARNESS::QS_PICTURE picture = _harness.fScreenshot(name);
    ASSERT_FALSE(picture._vRgba.empty());
    EXPECT_FALSE(picture.fIsFlat()) << name;
  }
  // Title -> Play -> packs screen, through the start comics when the player has not seen them.
  void fToPacks() {
    fClick([](M& m) { return m._pPlayBtn; });
    fThroughComics();
    ASSERT_TRUE(_harness.fRunUntil([] { return ptr_manager->_iGameState == M::GS_PACKS; }, kLoading));
    fSettle();
  }
  // The start comics page by page: waits until a page rests with its Next button fully shown, takes
  // a screenshot <shots>_<page> when asked, and clicks Next. The pages clicked.
  int fThroughComics(const std::string& shots = std::string()) {
    if (!_harness.fRunUntil([] { return ptr_manager->_iGameState != M::GS_TITLE; }, kLoading)) return 0;
    int pages = 0;
    while (fState() == M::GS_START_COMICS && pages < 2) {
      const int page = pages + 1;
      const bool ready = _harness.fRunUntil(
          [page] {
            const M& m = *ptr_manager;
            const bool shown = (m._pComicsNextBtn->fGetSprite()->fGetColor(0)._ulColor >> 24) == 255u;
            return m._iGameState != M::GS_START_COMICS || (m._iComicsStep == page && shown && !m.fIsAnimating());
          },
          kLoading);
      if (!ready || fState() != M::GS_START_COMICS) break;
      if (!shots.empty()) fShot(shots + "_" + std::to_string(page));
      fClick([](M& m) { return m._pComicsNextBtn; });
      ++pages;
    }
    return pages;
  }
};

#define START(flow, ...)                                                                          \
  if (!GAME_HARNESS::fCanStart()) GTEST_SKIP() << "one game per process: run it through CTest"; \
  ASSERT_TRUE(flow.fStart(__VA_ARGS__))
