// A child process saves profiles in a loop and is killed with SIGKILL at random moments; after every
// kill the player file must parse and hold every player, and no save may have been half-written
// over it (nothing was moved aside as broken).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <thread>

#include "game/common/PLAYER_PROFILE.h"
#include "tests/common/PROFILE_FIXTURE.h"

namespace {

constexpr int kKills = 60;
constexpr int kPlayers = 4;
constexpr int kMaxLifeMs = 40;

class ProfileCrashTest : public profile_test::PROFILE_FIXTURE {};

std::wstring sPlayerName(int k) { return L"player" + std::to_wstring(k); }

// The child's whole life: load, change and save the players in turn until it is killed.
[[noreturn]] void sSaveForever(const std::string& path) {
  for (int round = 0;; ++round) {
    PLAYER_PROFILE profile(path.c_str(), sPlayerName(round % kPlayers));
    profile._iMoney += 1;
    profile._vTrophies.push_back(round % PLAYER_PROFILE::MAX_TROPHY + 1);
    profile.fSetLevelResult(1 + round % 6, 1 + round % 20, 1 + round % 3);
    profile.SaveToXML();
  }
}

TEST_F(ProfileCrashTest, KilledSavesNeverLeaveABrokenOrIncompleteFile) {
  fWrite(profile_test::kDefaultPlayerFile);
  for (int k = 0; k < kPlayers; ++k) {
    PLAYER_PROFILE profile(_sPath.c_str(), L"");
    profile.InitNewPlayer(sPlayerName(k));
    ASSERT_EQ(profile.SaveToXML(_sPath.c_str()), 1);
  }

  std::mt19937 rng(20261213);
  std::uniform_int_distribution<int> life(0, kMaxLifeMs);
  int killedWhileRunning = 0;
  int killedMidSave = 0;  // a temporary file was left: the kill hit a save between open and rename
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) sSaveForever(_sPath);
    std::this_thread::sleep_for(std::chrono::milliseconds(life(rng)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killedWhileRunning;

    SCOPED_TRACE("kill " + std::to_string(kill));
    if (std::filesystem::exists(_sPath + ".tmp")) ++killedMidSave;
    pugi::xml_document* document = fParse();
    std::set<std::string> names;
    for (pugi::xml_node player : document->children("player")) names.insert(player.attribute("name").as_string());
    EXPECT_EQ(names, (std::set<std::string>{"player0", "player1", "player2", "player3"}));
    for (int k = 0; k < kPlayers; ++k) {
      const PLAYER_PROFILE loaded(_sPath.c_str(), sPlayerName(k));
      EXPECT_EQ(loaded._sName, sPlayerName(k));
    }
    EXPECT_TRUE(document->child("ranks")) << "the tables survive";
    EXPECT_FALSE(std::filesystem::exists(_sPath + ".corrupt-1"));
  }
  EXPECT_EQ(killedWhileRunning, kKills);
  std::printf("%d kills, %d of them during a save\n", kKills, killedMidSave);
}

}  // namespace
