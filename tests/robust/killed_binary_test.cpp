// The real game program killed with SIGKILL at random moments of play, 30 times on one data folder.
// Under an X server of its own (Xvfb) the game starts from a copy of the staged game folder with the
// cheats switched on; the test clicks "Play" on the title with real X input (XTEST), then presses the
// score and experience keys of the cheats on the packs screen, each of which saves the player file at
// once, and reads the file after every press. The kill comes at a random moment after the saves have
// begun. After every kill the file parses with the game's loader, nothing was moved aside as broken,
// and the file holds at least the score and experience last seen on disk: at most the change in
// flight is lost. MAHJONG_KILL_SEED=<n> repeats the kill times of a run (the seed is printed).
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "framework/gui/QC_AUTOBUTTON5.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/PLAYER_FILE.h"
#include "game/common/PLAYER_PROFILE.h"
#include "tests/robust/ROBUST_GAME.h"
#include "tests/support/GAME_PROCESS.h"
#include "tests/support/X_SESSION.h"

namespace fs = std::filesystem;
using CLOCK = std::chrono::steady_clock;
using QT::CHILD;
using QT::X_INPUT;
using QT::X_SERVER;
using KeySym = unsigned long;
// The X key symbols of the two cheat keys.
constexpr KeySym XK_m = 'm';
constexpr KeySym XK_x = 'x';

namespace {

constexpr int kKills = 30;
const std::wstring kPlayer = L"Anna";
constexpr int kScoreStep = 100000;  // what the score key adds
constexpr float kXpStep = 5.0f;     // what the experience key adds
constexpr int kLastKillMs = 2500;   // the kill comes at most this long after a run's saves begin
// Generous waits: the machine may be busy with other tests.
constexpr int kWindowWaitMs = 60000;
constexpr int kFirstSaveWaitMs = 120000;
constexpr int kAnswerWaitMs = 10000;  // a press the game has not saved by then counts as lost
constexpr int kPlayRetryMs = 1000;    // "Play" is clicked again until the first save shows
constexpr int kProbeMs = 300;         // before the first save a press is retried this often
constexpr int kQuietMs = 500;         // after the first save, until the file stays unchanged this long
constexpr int kHoldMs = 12;           // a short hold, as a player's finger gives
constexpr int kPollMs = 2;
constexpr int kLogicalWidth = 1024;
constexpr int kLogicalHeight = 768;

int sMsSince(CLOCK::time_point start) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count());
}
void sSleepMs(int ms) { QT::fSleepMs(ms); }

// What the test reads of the player file: whether it parses, and the player's score and experience.
struct SAVED {
  bool _bParses = false;
  int _iScore = 0;
  float _fXP = 0.0f;
  bool operator==(const SAVED& other) const {
    return _bParses == other._bParses && _iScore == other._iScore && _fXP == other._fXP;
  }
  bool operator!=(const SAVED& other) const { return !(*this == other); }
};

SAVED sRead(const fs::path& file) {
  SAVED saved;
  pugi::xml_document document;
  saved._bParses = PLAYER_FILE::fLoad(file.string(), document) == PLAYER_FILE::LOAD_OK;
  if (!saved._bParses) return saved;
  PLAYER_PROFILE profile(nullptr, kPlayer);
  profile.fReadFrom(document, kPlayer);
  saved._iScore = profile._iTotalScore;
  saved._fXP = profile._fXP;
  return saved;
}

// The file after one press of `key` from `before`.
SAVED sAfterPress(SAVED before, KeySym key) {
  if (key == XK_m) before._iScore += kScoreStep;
  if (key == XK_x) before._fXP += kXpStep;
  return before;
}

// Where "Play" sits on the settled title, read from the game itself in the headless harness (a
// child process: one harness per process).
bool sPlayButton(int& x, int& y) {
  robust::fWritePlayers(robust::fHome("killed_binary_title"), {kPlayer});
  const fs::path answer = fs::current_path() / "play_button.txt";
  fs::remove(answer);
  const QT::QS_RUN run = QT::fRunChild(
      [&answer] {
        robust::GAME_DRIVER game;
        if (!game.fStartToTitle(MAHJONG_GAME_DIR)) return 1;
        QEL::QS_VECTOR2 at;
        game._harness.fOnGame([&at] { at = ptr_manager->_pPlayBtn->fGetPos(); });
        std::ofstream(answer) << static_cast<int>(at.x) << " " << static_cast<int>(at.y) << "\n";
        return 0;
      },
      120);
  std::ifstream in(answer);
  return run._bExited && run._iCode == 0 && (in >> x >> y);
}

// One life of the game, from its start to the kill.
struct LIFE {
  std::string _sFault;      // empty when the run reached its saves and was killed while saving
  SAVED _tSeen;             // what the file held when last read before the kill
  KeySym _iPending = 0;     // a key pressed whose save had not shown at the kill, 0 when none
  int _iSaves = 0;          // saves seen after the first one
  int _iStartMs = 0;        // from the start of the program to its first save
  int _iSavingMs = 0;       // from the first save to the kill
};

class KILLED_BINARY {
 public:
  KILLED_BINARY(X_SERVER& server, X_INPUT& input, fs::path game, fs::path home, fs::path file, int playX, int playY)
      : _rServer(server),
        _rInput(input),
        _sGame(std::move(game)),
        _sHome(std::move(home)),
        _sFile(std::move(file)),
        _iPlayX(playX),
        _iPlayY(playY) {}

  // Starts the game, brings it to its saves, keeps it saving and kills it `killMs` after the first
  // save (with a screenshot just before, when named).
  LIFE fLive(int killMs, const std::string& screenshot) {
    LIFE life;
    life._tSeen = sRead(_sFile);
    CHILD game;
    const CLOCK::time_point start = CLOCK::now();
    if (!_rServer.fStartGame(game, _sGame, _sHome)) return sFault(life, "the game did not start");
    const unsigned long window = _rInput.fWaitForWindow(game, kWindowWaitMs);
    if (window == 0) return sFault(life, "no game window appeared");
    if (!fReachSaves(game, start, life)) {
      _rInput.fScreenshot(window, "killed_binary_no_saves.png");
      return life;
    }
    life._iStartMs = sMsSince(start);
    const CLOCK::time_point saving = CLOCK::now();
    KeySym key = XK_m;
    CLOCK::time_point pressed;
    while (sMsSince(saving) < killMs) {
      if (!game.fRunning()) return sFault(life, "the game ended by itself");
      if (life._iPending == 0) {
        key = key == XK_m ? XK_x : XK_m;
        _rInput.fKey(key, kHoldMs);
        life._iPending = key;
        pressed = CLOCK::now();
      }
      const SAVED now = sRead(_sFile);
      if (!now._bParses) return sFault(life, "the file did not parse while the game ran");
      if (now != life._tSeen) {
        if (now != sAfterPress(life._tSeen, life._iPending)) return sFault(life, "a save other than the key's");
        life._tSeen = now;
        life._iPending = 0;
        ++life._iSaves;
      } else if (sMsSince(pressed) > kAnswerWaitMs) {
        return sFault(life, "the game stopped saving on the keys");
      }
      sSleepMs(kPollMs);
    }
    life._iSavingMs = sMsSince(saving);
    if (!screenshot.empty()) _rInput.fScreenshot(window, screenshot);
    game.fStop(SIGKILL);
    return life;
  }

 private:
  static LIFE& sFault(LIFE& life, const std::string& fault) {
    life._sFault = fault;
    return life;
  }

  // Clicks "Play" and presses the score key until a save shows (the key does nothing on the title),
  // then waits for late answers to the retried presses. False (with the fault) when no save comes.
  bool fReachSaves(CHILD& game, CLOCK::time_point start, LIFE& life) {
    CLOCK::time_point clicked = start - std::chrono::milliseconds(kPlayRetryMs);
    for (bool saved = false; !saved;) {
      if (!game.fRunning() || sMsSince(start) > kFirstSaveWaitMs) {
        life._sFault = game.fRunning() ? "no save after clicking Play" : "the game ended before its saves";
        return false;
      }
      if (sMsSince(clicked) >= kPlayRetryMs) {
        _rInput.fClick(_iPlayX, _iPlayY, kHoldMs);
        clicked = CLOCK::now();
      }
      _rInput.fKey(XK_m, kHoldMs);
      const CLOCK::time_point pressed = CLOCK::now();
      while (!saved && sMsSince(pressed) < kProbeMs) {
        saved = sRead(_sFile)._iScore != life._tSeen._iScore;
        sSleepMs(kPollMs);
      }
    }
    life._tSeen = sRead(_sFile);
    for (CLOCK::time_point changed = CLOCK::now(); sMsSince(changed) < kQuietMs; sSleepMs(kPollMs)) {
      const SAVED now = sRead(_sFile);
      if (now != life._tSeen) changed = CLOCK::now();
      life._tSeen = now;
    }
    return true;
  }

  X_SERVER& _rServer;
  X_INPUT& _rInput;
  const fs::path _sGame;
  const fs::path _sHome;
  const fs::path _sFile;
  const int _iPlayX;
  const int _iPlayY;
};

unsigned sSeed() {
  const char* given = std::getenv("MAHJONG_KILL_SEED");
  return given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
}

TEST(KilledBinaryTest, PlayerFileAlwaysParsesAndLosesAtMostTheChangeInFlight) {
  const unsigned seed = sSeed();
  std::printf("kill times from seed %u (MAHJONG_KILL_SEED=%u repeats them)\n", seed, seed);
  SCOPED_TRACE("MAHJONG_KILL_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> killAfter(0, kLastKillMs);

  int playX = 0;
  int playY = 0;
  ASSERT_TRUE(sPlayButton(playX, playY)) << "the harness shows where Play is";
  const fs::path work = fs::current_path() / "killed_binary";
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path home = robust::fHome("killed_binary");
  robust::fWritePlayers(home, {kPlayer});
  const fs::path file = robust::fPlayerFile(home);
  // The game reads its content from its working folder: a linked copy holds the cheats switch.
  const fs::path game = work / "game";
  ASSERT_TRUE(QT::fGameCopyWithout(MAHJONG_GAME_DIR, game, fs::path("Resources") / MAHJONG_CONSTS::CHEATS_FILE));
  std::ofstream(game / "Resources" / MAHJONG_CONSTS::CHEATS_FILE) << "on\n";
  // Without its splash pictures the loading screen skips them: 3 s less for each of the 30 starts.
  for (const fs::directory_entry& entry : fs::directory_iterator(game)) {
    if (entry.path().filename().string().rfind("splash", 0) == 0) fs::remove(entry.path());
  }

  X_SERVER server;
  ASSERT_TRUE(server.fStart(work)) << "Xvfb starts";
  X_INPUT input;
  ASSERT_TRUE(input.fOpen(server._sDisplay)) << "the X server answers and has XTEST";
  KILLED_BINARY runner(server, input, game, home, file, playX, playY);

  const SAVED first = sRead(file);
  ASSERT_TRUE(first._bParses);
  int saves = 0;
  int savingMs = 0;
  int startMs = 0;
  int pendingKills = 0;
  int landed = 0;
  int tempLeft = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const LIFE life = runner.fLive(killAfter(rng), kill == 0 ? "killed_binary_saving.png" : "");
    ASSERT_TRUE(life._sFault.empty()) << life._sFault << "; the game's output is in " << (work / "game.log");
    EXPECT_EQ(input._iWidth, kLogicalWidth);
    EXPECT_EQ(input._iHeight, kLogicalHeight);

    const SAVED after = sRead(file);
    ASSERT_TRUE(after._bParses) << "the player file parses";
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path())) {
      EXPECT_EQ(entry.path().filename().string().find(PLAYER_FILE::CORRUPT_SUFFIX), std::string::npos)
          << "nothing was moved aside: " << entry.path();
    }
    EXPECT_GE(after._iScore, life._tSeen._iScore) << "the score seen on disk is kept";
    EXPECT_GE(after._fXP, life._tSeen._fXP) << "the experience seen on disk is kept";
    EXPECT_TRUE(after == life._tSeen || after == sAfterPress(life._tSeen, life._iPending))
        << "at most the press in flight is saved: file " << after._iScore << "/" << after._fXP << ", seen "
        << life._tSeen._iScore << "/" << life._tSeen._fXP;
    saves += life._iSaves;
    savingMs += life._iSavingMs;
    startMs += life._iStartMs;
    pendingKills += life._iPending != 0 ? 1 : 0;
    landed += after != life._tSeen ? 1 : 0;
    tempLeft += fs::exists(file.string() + PLAYER_FILE::TEMP_SUFFIX) ? 1 : 0;
  }
  const SAVED last = sRead(file);
  EXPECT_GT(last._iScore, first._iScore) << "the score grew across the runs";
  EXPECT_GT(last._fXP, first._fXP) << "the experience grew across the runs";
  EXPECT_GE(saves, kKills) << "the game saved while it ran";
  EXPECT_GT(pendingKills, 0) << "some kills came while a save was due";
  std::printf(
      "%d kills: %d saves in %.1f s of saving (%.0f a second), %.1f s a start on average; %d kills with a save due, "
      "%d of those saved before the kill, %d kills left a temporary file\n",
      kKills, saves, savingMs / 1000.0, savingMs > 0 ? saves * 1000.0 / savingMs : 0.0, startMs / 1000.0 / kKills,
      pendingKills, landed, tempLeft);
}

}  // namespace
