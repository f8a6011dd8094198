// What the tests of a player's progress share: a copy of the staged game folder with the cheat
// switch file (the keys U, L, M, X act), a home folder with players made to measure, what the
// level end panel shows once its stars have come in, and the player file read back as a player's
// progress. Header only; test thread.
#pragma once

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/hud/GAME_MENU.h"
#include "game/common/PLAYER_LIST.h"
#include "game/common/PLAYER_PROFILE.h"
#include "tests/e2e/FLOW_DRIVER.h"

// The staged game folder with "cheating.txt" beside its content (everything else is linked).
inline fs::path sGameWithCheats() {
  const fs::path game = MAHJONG_GAME_DIR;
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path copy = fs::current_path() / "games" / (test + "_cheats");
  fs::remove_all(copy);
  fs::create_directories(copy / "Resources");
  for (const fs::directory_entry& entry : fs::directory_iterator(game)) {
    if (entry.path().filename() != "Resources") fs::create_symlink(entry.path(), copy / entry.path().filename());
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(game / "Resources")) {
    fs::create_symlink(entry.path(), copy / "Resources" / entry.path().filename());
  }
  std::ofstream(copy / "Resources" / MAHJONG_CONSTS::CHEATS_FILE) << "on\n";
  return copy;
}

// A fresh home folder whose player file holds these players in this order, each made by `setup`
// from a new player (tutorial off, start comics seen); the last one is loaded at start-up.
inline fs::path sHomeOf(const std::string& name, const std::vector<std::wstring>& players,
                        const std::function<void(PLAYER_PROFILE&)>& setup = {}) {
  const fs::path home = fs::current_path() / "homes" / name;
  fs::remove_all(home);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  const fs::path file = sPlayerFile(home);
  fs::create_directories(file.parent_path());
  fs::copy_file(fs::path(MAHJONG_SOURCE_DIR) / "content/configs/XML/config/default_player.xml", file);
  for (const std::wstring& player : players) {
    PLAYER_PROFILE profile(file.c_str(), L"");
    EXPECT_EQ(PLAYER_LIST::AddNewPlayer(&profile, player, file.string()), 1);
    profile._bSeenStartComics = true;
    profile._bTutorialShow = false;
    if (setup) setup(profile);
    EXPECT_EQ(profile.SaveToXML(file.c_str()), 1);
  }
  return home;
}

// A player's progress as the player file holds it.
struct PROGRESS {
  int _iMoney = 0;
  int _iXP = 0;
  int _iTotalScore = 0;
  std::map<std::pair<int, int>, int> _mStars;      // (pack, level) -> best stars
  std::map<std::pair<int, int>, int64_t> _mBest;   // (pack, level) -> best score
  std::vector<int> _vTrophies;                     // sorted
  std::vector<int> _vPacks;                        // open packs other than pack 1
  bool operator==(const PROGRESS& other) const {
    return _iMoney == other._iMoney && _iXP == other._iXP && _iTotalScore == other._iTotalScore &&
           _mStars == other._mStars && _mBest == other._mBest && _vTrophies == other._vTrophies &&
           _vPacks == other._vPacks;
  }
};

inline std::ostream& operator<<(std::ostream& out, const PROGRESS& p) {
  out << "money " << p._iMoney << ", xp " << p._iXP << ", total " << p._iTotalScore << ", stars {";
  for (const auto& [at, stars] : p._mStars) out << " " << at.first << "/" << at.second << ":" << stars;
  out << " }, best {";
  for (const auto& [at, best] : p._mBest) out << " " << at.first << "/" << at.second << ":" << best;
  out << " }, trophies {";
  for (int trophy : p._vTrophies) out << " " << trophy;
  out << " }, packs {";
  for (int pack : p._vPacks) out << " " << pack;
  return out << " }";
}

// The progress of a loaded profile.
inline PROGRESS sProgressOf(const PLAYER_PROFILE& profile) {
  PROGRESS p;
  p._iMoney = profile._iMoney;
  p._iXP = static_cast<int>(profile._fXP);
  p._iTotalScore = profile._iTotalScore;
  for (int pack = 1; pack <= PLAYER_PROFILE::PACKS; ++pack) {
    for (int level = 1; level <= PLAYER_PROFILE::LEVELS; ++level) {
      const int stars = profile.fGetLevelResult(pack, level);
      if (stars != PLAYER_PROFILE::NO_RESULT) p._mStars[{pack, level}] = stars;
    }
    if (pack > 1 && profile._iPackOwned[pack - 1] == 1) p._vPacks.push_back(pack);
  }
  for (const PLAYER_PROFILE::LevelInfo& info : profile._vLevelsInfo) p._mBest[{info._iPack, info._iLevel}] = info._llMaxScore;
  p._vTrophies = profile._vTrophies;
  std::sort(p._vTrophies.begin(), p._vTrophies.end());
  return p;
}

// The progress the player file holds for that player (a fresh profile when it has none).
inline PROGRESS sFileProgress(const fs::path& home, const std::wstring& player) {
  const PLAYER_PROFILE profile(sPlayerFile(home).c_str(), player);
  return sProgressOf(profile);
}

// What the level end panel shows, read once its stars have all come in.
struct PANEL {
  int _iPack = 0;
  int _iLevel = 0;
  int64_t _iScore = 0;
  int64_t _iBest = 0;
  int _iStars = 0;
};

// Waits in GS_LEVEL_END until the panel rests and its stars have stopped coming in; false when it
// does not come.
inline bool sReadEndPanel(FLOW& flow, PANEL* panel) {
  constexpr int kStarsStill = 2 * kUpdatesPerSecond;  // no star comes in later than this after the last
  if (!flow._harness.fRunUntil(
          [] { return ptr_manager->_iGameState == M::GS_LEVEL_END && !ptr_manager->fIsAnimating(); },
          60 * kUpdatesPerSecond)) {
    return false;
  }
  int stars = -1;
  for (int still = 0; still < kStarsStill;) {
    const int now = flow.fRead<int>([](M& m) { return m._iShownStars; });
    still = now == stars ? still + 1 : 0;
    stars = now;
    if (!flow._harness.fRunUpdates(1)) return false;
  }
  flow._harness.fOnGame([panel] {
    const M& m = *ptr_manager;
    panel->_iPack = m._iCurPack;
    panel->_iLevel = m._iCurLevel;
    panel->_iScore = m._iCurScore;
    panel->_iBest = m._iBestScore;
    // Each task line shows its star lit when the task is met and the wobble has reached it.
    const MAHJONG_LAYOUT& board = *m._pLayout;
    const auto met = [&board](MAHJONG_LAYOUT::TASK_TYPE type, int value) {
      if (value == 0) return false;
      switch (type) {
        case MAHJONG_LAYOUT::TASK_MOVES: return value >= board._iMovesMade;
        case MAHJONG_LAYOUT::TASK_MONEY: return board._pGameMenu->ScoreGet() >= value;
        case MAHJONG_LAYOUT::TASK_TIME: return static_cast<float>(value) >= board._fLevelTime;
        default: return false;
      }
    };
    panel->_iStars = 1 + (met(board._iTask1Type, board._iTask1Value) && m._iShownStars >= 2 ? 1 : 0) +
                     (met(board._iTask2Type, board._iTask2Value) && m._iShownStars >= 3 ? 1 : 0);
  });
  return true;
}
