// The game killed with SIGKILL at random moments while it saves, 30 times on one data folder: a
// child process runs the real game in the headless harness and plays as a player does (on the
// packs screen it presses the score key of the cheats, which saves the player at once; it adds a
// player on the players screen and chooses a player), writing a line to a log after each change
// the game has made. After every kill the player file must parse, nothing may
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
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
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

constexpr int kChunks = 5;
constexpr int kKillsPerChunk = 6;
constexpr int kFirstScores = 20;
// The kill comes at most this long after the game of a run reaches its saves; the sanitizers slow the game
// several times, so it gets longer there to save as often before the kill.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSlowdown = 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kSlowdown = 5;
#else
constexpr int kSlowdown = 1;
#endif
#else
constexpr int kSlowdown = 1;
#endif
constexpr int kLastKillMs = 8000 * kSlowdown;
constexpr int kReachSavesMs = 120000;
constexpr int kPollMs = 20;
constexpr int kScoreStep = 100000;  // what the score key adds
constexpr int kScoreKey = 'M';

// Presses the score key `count` times on the packs screen; each change is logged with the player.
void sScore(robust::GAME_DRIVER& game, int count, const std::function<void(const std::string&)>& note) {
  for (int key = 0; key < count; ++key) {
    int before = 0;
    game._harness.fOnGame([&] { before = ptr_manager->_pProfile->_iTotalScore; });
    // The release reaches the game one update after the key's last update.
    game._harness.fKey(kScoreKey);
    game._harness.fRunUpdates(2);
    int after = 0;
    std::wstring name;
    game._harness.fOnGame([&] {
      after = ptr_manager->_pProfile->_iTotalScore;
      name = ptr_manager->_pProfile->_sName;
    });
    if (after != before) note("score " + std::string(name.begin(), name.end()) + " " + std::to_string(after));
  }
}

// The child's whole life: play and save until killed. Log lines: "saving <run>" once it reaches
// the packs, "add <name>" and "score <name> <total>" after the game has made the change.
[[noreturn]] void sPlayAndSave(const fs::path& home, const fs::path& log, int run) {
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  robust::GAME_DRIVER game;
  if (!game.fStartToTitle(MAHJONG_GAME_DIR)) _exit(2);
  game._harness.fSetDrawing(false);  // only the saves matter here
  std::FILE* out = std::fopen(log.c_str(), "a");
  if (!out) _exit(3);
  auto note = [out](const std::string& line) {
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
  };
  game._harness.fOnGame([] { MAHJONG_CONSTS::GetInstance()->_bCheats = true; });
  // Some saves on the packs screen, then a new player and another player chosen, then more saves.
  if (!game.fPlayToPacks()) _exit(4);
  note("saving " + std::to_string(run));
  sScore(game, 1 + run % kFirstScores, note);
  game.fClick([](M& m) { return m._pBackBtn; });
  game.fClick([](M& m) { return m._pPlayersBtn; });
  const std::string file = robust::fPlayerFile(home).string();
  const size_t players = PLAYER_LIST::fReadPlayerNames(file).size();
  if (players < PLAYER_LIST::MAX_PLAYERS) {
    const std::string name = "P" + std::to_string(run);
    game.fClick([](M& m) { return m._pAddPlayerBtn; });
    game._harness.fType(std::wstring(name.begin(), name.end()));
    game.fClick([](M& m) { return m._pSelectBox->fGetOkButton(); });
    bool listed = false;
    game._harness.fOnGame([&] {
      for (const M::PLAYER_NAME& row : ptr_manager->_vPlayerRows) listed = listed || row._sName == std::wstring(name.begin(), name.end());
    });
    if (listed) note("add " + name);
  }
  // A player's name, then OK: that player plays on.
  const size_t row = static_cast<size_t>(run) % players;
  QEL::QS_VECTOR2 at;
  game._harness.fOnGame([&] { at = ptr_manager->_vPlayerRows[row]._pDelete->fGetPos(); });
  game._harness.fClick(static_cast<int>(at.x) - 250, static_cast<int>(at.y));
  game.fClick([](M& m) { return m._pSelectOkBtn; });
  if (!game.fPlayToPacks()) _exit(5);
  while (!game._harness.fHasEnded()) sScore(game, 1, note);  // saving until the kill comes
  _exit(6);
}

class KilledSaveTest : public ::testing::TestWithParam<int> {};

TEST_P(KilledSaveTest, PlayerFileAlwaysParsesAndLosesAtMostTheChangeInFlight) {
  const fs::path home = robust::fHome("killed_" + std::to_string(GetParam()));
  robust::fWritePlayers(home, {L"Anna"});
  const fs::path file = robust::fPlayerFile(home);
  const fs::path log = home / "changes.log";
  std::mt19937 rng(4242 + GetParam());
  std::uniform_int_distribution<int> life(0, kLastKillMs);
  int adds = 0;
  for (int kill = 0; kill < kKillsPerChunk; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const int run = GetParam() * kKillsPerChunk + kill;
    const std::string saving = "saving " + std::to_string(run);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) sPlayAndSave(home, log, run);
    int status = 0;
    // The kill's moment is drawn once the game of this run has reached its saves, so that a slow
    // or busy machine still sees the kills come while the game saves.
    bool shown = false;
    for (int waited = 0; waited < kReachSavesMs && !shown; waited += kPollMs) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
      std::ifstream lines(log);
      for (std::string line; !shown && std::getline(lines, line);) shown = line == saving;
      if (waitpid(child, &status, WNOHANG) != 0) break;
    }
    if (shown) std::this_thread::sleep_for(std::chrono::milliseconds(life(rng)));
    const bool running = waitpid(child, &status, WNOHANG) == 0;
    ::kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ASSERT_TRUE(shown && running) << "the game ended or did not reach its saves, status " << status;

    pugi::xml_document document;
    ASSERT_EQ(PLAYER_FILE::fLoad(file.string(), document), PLAYER_FILE::LOAD_OK) << "the player file parses";
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path())) {
      EXPECT_EQ(entry.path().filename().string().find(PLAYER_FILE::CORRUPT_SUFFIX), std::string::npos)
          << "nothing was moved aside: " << entry.path();
    }
    // What the log says the game had done, against what the file holds.
    std::vector<std::wstring> added;
    std::map<std::string, int> logged;
    std::ifstream lines(log);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string what;
      std::string name;
      int total = 0;
      words >> what >> name >> total;
      if (what == "add") added.emplace_back(name.begin(), name.end());
      if (what == "score" || what == "kept") logged[name] = total;
    }
    lines.close();
    std::vector<std::wstring> names = PLAYER_LIST::fReadPlayerNames(file.string());
    ASSERT_FALSE(names.empty());
    // A saved player moves to the end of the file: players are compared as sets.
    const std::set<std::wstring> inFile(names.begin(), names.end());
    EXPECT_EQ(inFile.count(L"Anna"), 1u);
    for (const std::wstring& name : added) EXPECT_EQ(inFile.count(name), 1u) << "a logged player is in the file";
    EXPECT_LE(names.size(), added.size() + 2) << "at most the player in flight is extra";
    // A change saved just before the kill but not yet logged counts from now on ("kept").
    std::ofstream reconcile(log, std::ios::app);
    for (const std::wstring& name : inFile) {
      if (name != L"Anna" && std::find(added.begin(), added.end(), name) == added.end()) {
        reconcile << "add " << std::string(name.begin(), name.end()) << "\n";
      }
    }
    int inFlight = 0;
    for (const std::wstring& player : names) {
      const std::string name(player.begin(), player.end());
      const int saved = PLAYER_PROFILE(file.c_str(), player)._iTotalScore;
      // The score key stops at the largest score.
      const int next = logged[name] > std::numeric_limits<int>::max() - kScoreStep ? std::numeric_limits<int>::max()
                                                                                 : logged[name] + kScoreStep;
      EXPECT_TRUE(saved == logged[name] || saved == next)
          << name << ": file " << saved << ", logged " << logged[name];
      inFlight += saved != logged[name] ? 1 : 0;
      reconcile << "kept " << name << " " << saved << "\n";
    }
    EXPECT_LE(inFlight, 1) << "one change at most was in flight";
    adds = static_cast<int>(names.size()) - 1;
  }
  int scoreSaves = 0;
  std::ifstream lines(log);
  for (std::string line; std::getline(lines, line);) scoreSaves += line.rfind("score", 0) == 0 ? 1 : 0;
  EXPECT_GT(scoreSaves, kKillsPerChunk) << "the kills came while the game saved";
  std::printf("%d kills; %d players added, %d saves of the score\n", kKillsPerChunk, adds, scoreSaves);
}

INSTANTIATE_TEST_SUITE_P(Robust, KilledSaveTest, ::testing::Range(0, kChunks));

}  // namespace
