// The game killed with SIGKILL at random moments while it saves, 30 times on one data folder: a
// child process runs the real game in the headless harness and plays as a player does (adds a
// player on the players screen, chooses the first player again, goes to the packs screen and
// presses the score key of the cheats, which saves the player at once), writing a line to a log
// after each change the game has made. After every kill the player file must parse, nothing may
// have been moved aside as broken, and the file must hold every logged change: at most the change
// in flight at the kill is lost.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/platform/QS_VKEYS.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/PLAYER_FILE.h"
#include "game/common/PLAYER_LIST.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/ui/SELECT_PLAYER_MSG_BOX.h"
#include "tests/robust/ROBUST_GAME.h"

namespace fs = std::filesystem;
using M = MAHJONG_GAME_MANAGER;

namespace {

constexpr int kChunks = 3;
constexpr int kKillsPerChunk = 10;
constexpr int kFirstKillMs = 200;
constexpr int kLastKillMs = 9000;
constexpr int kScoreStep = 100000;  // what the score key adds
constexpr int kScoreKey = 'M';
constexpr int kKeysPerRun = 2000;

// The child's whole life: play and save until killed. Log lines: "add <name>" and "score <total>".
[[noreturn]] void sPlayAndSave(const fs::path& home, const fs::path& log, int run) {
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  robust::GAME_DRIVER game;
  if (!game.fStartToTitle(MAHJONG_GAME_DIR)) _exit(2);
  std::FILE* out = std::fopen(log.c_str(), "a");
  if (!out) _exit(3);
  auto note = [out](const std::string& line) {
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
  };
  const std::string file = robust::fPlayerFile(home).string();
  if (PLAYER_LIST::fReadPlayerNames(file).size() < PLAYER_LIST::MAX_PLAYERS) {
    const std::string name = "P" + std::to_string(run);
    game.fClick([](M& m) { return m._pPlayersBtn; });
    game.fClick([](M& m) { return m._pAddPlayerBtn; });
    game._harness.fType(std::wstring(name.begin(), name.end()));
    game.fClick([](M& m) { return m._pSelectBox->fGetOkButton(); });
    note("add " + name);
    // Anna again: her name, then OK.
    QEL::QS_VECTOR2 anna;
    game._harness.fOnGame([&] { anna = ptr_manager->_vPlayerRows[0]._pDelete->fGetPos(); });
    game._harness.fClick(static_cast<int>(anna.x) - 250, static_cast<int>(anna.y));
    game.fClick([](M& m) { return m._pSelectOkBtn; });
  }
  game._harness.fOnGame([] { MAHJONG_CONSTS::GetInstance()->_bCheats = true; });
  game.fClick([](M& m) { return m._pPlayBtn; });
  if (game.fState() != M::GS_PACKS) _exit(4);
  for (int key = 0; key < kKeysPerRun; ++key) {
    int before = 0;
    game._harness.fOnGame([&] { before = ptr_manager->_pProfile->_iTotalScore; });
    game._harness.fKey(kScoreKey);
    int after = 0;
    game._harness.fOnGame([&] { after = ptr_manager->_pProfile->_iTotalScore; });
    if (after != before) note("score " + std::to_string(after));
  }
  _exit(0);
}

class KilledSaveTest : public ::testing::TestWithParam<int> {};

TEST_P(KilledSaveTest, PlayerFileAlwaysParsesAndLosesAtMostTheChangeInFlight) {
  const fs::path home = robust::fHome("killed_" + std::to_string(GetParam()));
  robust::fWritePlayers(home, {L"Anna"});
  const fs::path file = robust::fPlayerFile(home);
  const fs::path log = home / "changes.log";
  std::mt19937 rng(4242 + GetParam());
  std::uniform_int_distribution<int> life(kFirstKillMs, kLastKillMs);
  int scoreSaves = 0;
  for (int kill = 0; kill < kKillsPerChunk; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) sPlayAndSave(home, log, GetParam() * kKillsPerChunk + kill);
    std::this_thread::sleep_for(std::chrono::milliseconds(life(rng)));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the game ended before the kill, status " << status;
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    ASSERT_EQ(waitpid(child, &status, 0), child);

    pugi::xml_document document;
    ASSERT_EQ(PLAYER_FILE::fLoad(file.string(), document), PLAYER_FILE::LOAD_OK) << "the player file parses";
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path())) {
      EXPECT_EQ(entry.path().filename().string().find(PLAYER_FILE::CORRUPT_SUFFIX), std::string::npos)
          << "nothing was moved aside: " << entry.path();
    }
    // What the log says the game had done, against what the file holds.
    std::vector<std::wstring> added;
    int loggedScore = 0;
    std::ifstream lines(log);
    std::string what;
    std::string value;
    scoreSaves = 0;
    while (lines >> what >> value) {
      if (what == "add") added.emplace_back(value.begin(), value.end());
      if (what == "score") {
        loggedScore = std::stoi(value);
        ++scoreSaves;
      }
    }
    std::vector<std::wstring> names = PLAYER_LIST::fReadPlayerNames(file.string());
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), L"Anna");
    names.erase(names.begin());
    ASSERT_GE(names.size(), added.size());
    EXPECT_TRUE(std::equal(added.begin(), added.end(), names.begin())) << "every logged player is in the file";
    EXPECT_LE(names.size(), added.size() + 1) << "at most the player in flight is extra";
    const int saved = PLAYER_PROFILE(file.c_str(), L"Anna")._iTotalScore;
    EXPECT_TRUE(saved == loggedScore || saved == loggedScore + kScoreStep)
        << "file " << saved << ", logged " << loggedScore;
  }
  EXPECT_GT(scoreSaves, 0) << "the kills came while the game saved";
  std::printf("%d kills, %d saves of the score logged\n", kKillsPerChunk, scoreSaves);
}

INSTANTIATE_TEST_SUITE_P(Robust, KilledSaveTest, ::testing::Range(0, kChunks));

}  // namespace
