// The game with a data folder it cannot write to: it starts, reaches the title, takes a new
// player's name and plays on through the menus (players, packs, a pack's levels, options, help)
// without a player file; nothing crashes and nothing is written. The data folder is made read-only
// (mode 0500); where that does not stop the user (root), the data folder lies below a plain file,
// which no user can create folders in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/gui/QC_AUTOCHECKBOX5.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/ui/SELECT_PLAYER_MSG_BOX.h"
#include "tests/robust/ROBUST_GAME.h"

namespace fs = std::filesystem;
using M = MAHJONG_GAME_MANAGER;

namespace {

bool sCanCreateIn(const fs::path& folder) {
  const fs::path probe = folder / "probe";
  const bool made = static_cast<bool>(std::ofstream(probe));
  std::error_code error;
  fs::remove(probe, error);
  return made;
}

TEST(UnwritableSaveFolderTest, GameStartsAndPlaysOnThroughTheMenus) {
  const fs::path home = robust::fHome("unwritable");
  const fs::path blocker = home / "plain_file";
  std::ofstream(blocker) << "not a folder";
  ASSERT_EQ(chmod(home.c_str(), 0500), 0);
  if (sCanCreateIn(home)) setenv("XDG_DATA_HOME", (blocker / "data").c_str(), 1);

  robust::GAME_DRIVER game;
  if (!GAME_HARNESS::fCanStart()) GTEST_SKIP() << "one game per process: run it through CTest";
  ASSERT_TRUE(game.fStartToTitle(MAHJONG_GAME_DIR));
  // The first run's name entry.
  ASSERT_TRUE(game.fClick([](M& m) { return m._pPlayBtn; }));
  ASSERT_TRUE(game.fBoxOpen());
  ASSERT_TRUE(game._harness.fType(L"Anna"));
  ASSERT_TRUE(game.fClick([](M& m) { return m._pSelectBox->fGetOkButton(); }));
  EXPECT_FALSE(game.fBoxOpen());
  std::wstring player;
  game._harness.fOnGame([&] { player = ptr_manager->_pProfile->_sName; });
  EXPECT_EQ(player, L"Anna") << "the new player plays on without a file";
  game._harness.fScreenshot("robust_unwritable_title");

  // Options changed and closed (a save that fails), help, the players screen and back.
  ASSERT_TRUE(game.fClick([](M& m) { return m._pOptionsBtn; }));
  ASSERT_TRUE(game.fClick(robust::GAME_DRIVER::CHECK_BOX([](M& m) { return m._pCursorBox; })));
  ASSERT_TRUE(game.fClick([](M& m) { return m._pOptionsOkBtn; }));
  ASSERT_TRUE(game.fClick([](M& m) { return m._pHelpBtn; }));
  ASSERT_TRUE(game.fClick([](M& m) { return m._pHelpRightBtn; }));
  ASSERT_TRUE(game.fClick([](M& m) { return m._pHelpOkBtn; }));
  ASSERT_TRUE(game.fClick([](M& m) { return m._pPlayersBtn; }));
  EXPECT_EQ(game.fState(), M::GS_SELECT_PLAYER);
  ASSERT_TRUE(game.fClick([](M& m) { return m._pSelectOkBtn; }));
  EXPECT_EQ(game.fState(), M::GS_TITLE);

  // Play: the new player's start comics page by page, the packs screen, the first pack's levels,
  // and back.
  ASSERT_TRUE(game.fPlayToPacks()) << "state " << game.fState();
  game.fSettle();
  ASSERT_TRUE(game.fClick([](M& m) { return m._vPackButtons[0]._pButton; }));
  EXPECT_EQ(game.fState(), M::GS_PACK_LEVELS);
  game._harness.fScreenshot("robust_unwritable_levels");
  ASSERT_TRUE(game.fClick([](M& m) { return m._pBackBtn; }));
  EXPECT_EQ(game.fState(), M::GS_PACKS);

  EXPECT_FALSE(game._harness.fHasEnded());
  ASSERT_TRUE(game._harness.fClose(10 * robust::UPDATES_PER_SECOND));
  EXPECT_EQ(game._harness.fExitCode(), MAHJONG_MAIN::EXIT_NORMAL);
  EXPECT_FALSE(fs::exists(robust::fPlayerFile(home))) << "nothing was written";
  chmod(home.c_str(), 0700);
}

}  // namespace
