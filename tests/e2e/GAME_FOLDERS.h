// Folders of the end-to-end tests: the player file below a test's home folder, and a copy of the
// staged game folder that speaks another language (everything but its language file is linked).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

// The player file below a home folder, as the game names it from its constants.
inline fs::path sPlayerFile(const fs::path& home) { return home / "DuskGarden" / "Mahjong" / "player.xml"; }

// A copy of the game folder that speaks the given language (everything else is linked).
inline fs::path sGameInLanguage(const std::string& language) {
  const fs::path game = MAHJONG_GAME_DIR;
  // Named for the running test: tests of one program run side by side, each in a process of its own.
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(test.begin(), test.end(), '/', '_');
  const fs::path copy = fs::current_path() / "games" / (test + "_" + language);
  fs::remove_all(copy);
  const fs::path localization = fs::path("Resources") / "data" / "localization";
  std::function<void(const fs::path&)> mirror = [&](const fs::path& relative) {
    fs::create_directories(copy / relative);
    for (const fs::directory_entry& entry : fs::directory_iterator(game / relative)) {
      const fs::path inner = relative / entry.path().filename();
      const bool onTheWay = localization.string().rfind(inner.string(), 0) == 0;
      if (onTheWay && entry.is_directory()) {
        mirror(inner);
      } else if (inner != localization / "game.xml") {
        fs::create_symlink(entry.path(), copy / inner);
      }
    }
  };
  mirror(fs::path());
  std::ofstream(copy / localization / "game.xml") << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<game><lang value=\""
                                                   << language << "\"/></game>\n";
  return copy;
}
