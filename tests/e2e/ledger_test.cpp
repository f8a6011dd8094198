// A seeded random player drives the real game in the headless harness through clicks and keys over
// all its screens (players added, chosen and deleted; levels won by their pairs and by the cheat
// key, lost, restarted and left; the next level started during the count-up; the end comics
// reached through the cheat keys; the game closed and started again on the same home). Beside it
// runs a ledger kept only from what the level end panel showed and from the player's own actions.
// After every action the player file must hold, for every player, what the ledger holds. The seed
// is printed; MAHJONG_LEDGER_SEED repeats a run, MAHJONG_LEDGER_ACTIONS and
// MAHJONG_LEDGER_SESSIONS make it longer (the suite runs a short one). Each session is a game of
// its own in a child process (one game per process); the ledger goes from one to the next in a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/gui/QC_GUI_LINEBOX.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/hud/GAME_MENU.h"
#include "game/shell/CAREER.h"
#include "game/shell/TUTORIAL.h"
#include "game/ui/BASE_MESSAGE_BOX.h"
#include "tests/e2e/BOARD_BOT.h"
#include "tests/e2e/PROGRESS_DRIVER.h"
#include "tests/support/GAME_PROCESS.h"

namespace {

using QEL::PLATFORM::VK_BACK;
using QEL::PLATFORM::VK_ESCAPE;
using QEL::PLATFORM::VK_RETURN;
constexpr int kPacks = PLAYER_PROFILE::PACKS;
constexpr int kLevels = PLAYER_PROFILE::LEVELS;
constexpr int kWait = 60 * kUpdatesPerSecond;
constexpr int kCheatScore = 100000;
constexpr float kCheatXP = 5.0f;
const std::vector<std::wstring> kNames = {L"Anna", L"Bert", L"Cid", L"Dora", L"Emil", L"Finn", L"Gus"};

int sEnv(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : fallback;
}

std::vector<std::wstring> sFileNames(const fs::path& home) {
  std::vector<std::wstring> names = PLAYER_LIST::fReadPlayerNames(sPlayerFile(home).string());
  std::sort(names.begin(), names.end());
  return names;
}

// The ledger: every player's progress as the player's own actions and the level end panels make it.
struct LEDGER {
  std::vector<std::pair<std::wstring, PROGRESS>> _vPlayers;  // in file order

  PROGRESS* fFind(const std::wstring& name) {
    for (auto& [player, progress] : _vPlayers) {
      if (player == name) return &progress;
    }
    return nullptr;
  }
  // The players' names, sorted (a saved player's element moves to the end of the file).
  std::vector<std::wstring> fNames() const {
    std::vector<std::wstring> names;
    for (const auto& [name, progress] : _vPlayers) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
  }
  void fErase(const std::wstring& name) {
    _vPlayers.erase(std::remove_if(_vPlayers.begin(), _vPlayers.end(), [&](const auto& p) { return p.first == name; }),
                    _vPlayers.end());
  }
  // Ranks and packs of the player file: the packs that open as the ledger's experience and stars allow.
  static void sOpenPacks(PROGRESS& p, const CAREER& career) {
    for (int pack = 2; pack <= kPacks; ++pack) {
      if (std::count(p._vPacks.begin(), p._vPacks.end(), pack)) continue;
      const auto last = p._mStars.find({pack - 1, kLevels});
      if (p._iXP >= career.fPack(pack)._iXPNeeded && last != p._mStars.end() && last->second > 0) {
        p._vPacks.push_back(pack);
        std::sort(p._vPacks.begin(), p._vPacks.end());
      }
    }
  }

  void fWrite(const fs::path& path) const {
    std::ofstream out(path);
    for (const auto& [name, p] : _vPlayers) {
      out << pugi::as_utf8(name) << " " << p._iMoney << " " << p._iXP << " " << p._iTotalScore << "\n";
      out << p._mStars.size();
      for (const auto& [at, stars] : p._mStars) out << " " << at.first << " " << at.second << " " << stars;
      out << "\n" << p._mBest.size();
      for (const auto& [at, best] : p._mBest) out << " " << at.first << " " << at.second << " " << best;
      out << "\n" << p._vTrophies.size();
      for (int trophy : p._vTrophies) out << " " << trophy;
      out << "\n" << p._vPacks.size();
      for (int pack : p._vPacks) out << " " << pack;
      out << "\n";
    }
  }
  void fRead(const fs::path& path) {
    _vPlayers.clear();
    std::ifstream in(path);
    std::string name;
    while (in >> name) {
      PROGRESS p;
      size_t count = 0;
      in >> p._iMoney >> p._iXP >> p._iTotalScore >> count;
      for (size_t i = 0; i < count; ++i) {
        int pack = 0, level = 0, stars = 0;
        in >> pack >> level >> stars;
        p._mStars[{pack, level}] = stars;
      }
      in >> count;
      for (size_t i = 0; i < count; ++i) {
        int pack = 0, level = 0;
        int64_t best = 0;
        in >> pack >> level >> best;
        p._mBest[{pack, level}] = best;
      }
      in >> count;
      p._vTrophies.resize(count);
      for (int& trophy : p._vTrophies) in >> trophy;
      in >> count;
      p._vPacks.resize(count);
      for (int& pack : p._vPacks) in >> pack;
      _vPlayers.emplace_back(pugi::as_wide(name), p);
    }
  }
};

// One session of the random player on a started game.
class PLAYER_MODEL {
 public:
  PLAYER_MODEL(FLOW& flow, LEDGER& ledger, const fs::path& home, uint32_t seed)
      : _flow(flow), _ledger(ledger), _home(home), _random(seed) {
    _bot._onTrophy = [this](int trophy) { fOnTrophy(trophy); };
  }

  int fRoll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }
  bool fChance(int percent) { return fRoll(100) < percent; }
  template <typename T>
  T fRead(const std::function<T(M&)>& read) {
    return _flow.fRead<T>(read);
  }
  bool fWait(const std::function<bool(M&)>& condition) {
    return _flow._harness.fRunUntil([&] { return condition(*ptr_manager); }, kWait);
  }
  std::wstring fPlayer() { return _flow.fPlayer(); }
  PROGRESS& fMine() {
    PROGRESS* mine = _ledger.fFind(fPlayer());
    EXPECT_NE(mine, nullptr) << "the loaded player is in the ledger";
    static PROGRESS none;
    return mine ? *mine : none;
  }
  void fLog(const std::string& action) {
    _sLast = action;
    if (std::getenv("MAHJONG_LEDGER_VERBOSE")) std::printf("  %s\n", action.c_str());
  }

  // The player file against the ledger, player by player, in file order. Packs open when the
  // count-up or a key has checked the rank: not compared before the count-up has run.
  void fCheck() {
    ASSERT_EQ(sFileNames(_home), _ledger.fNames()) << "players, after " << _sLast;
    const bool packsDue = fRead<bool>([](M& m) {
      return !m._bIncrementAnim && m._iGameState != M::GS_LEVEL_END && m._iGameState != M::GS_END_COMICS;
    });
    for (auto& [name, progress] : _ledger._vPlayers) {
      PROGRESS file = sFileProgress(_home, name);
      if (packsDue) {
        LEDGER::sOpenPacks(progress, fRead<CAREER>([](M& m) { return m._career; }));
      } else {
        file._vPacks = progress._vPacks;
      }
      ASSERT_EQ(file, progress) << pugi::as_utf8(name) << ", after " << _sLast;
    }
    ++_iChecks;
  }

  // One action of the player on the screen that shows.
  void fStep() {
    _flow.fSettle();
    if (fTakeTrophy()) return fCheck();
    switch (_flow.fState()) {
      case M::GS_TITLE: fOnTitle(); break;
      case M::GS_SELECT_PLAYER: fOnSelect(); break;
      case M::GS_START_COMICS:
      case M::GS_END_COMICS: fOnComics(); break;
      case M::GS_PACKS: fOnPacks(); break;
      case M::GS_TROPHIES: fOnTrophies(); break;
      case M::GS_PACK_LEVELS: fOnLevels(); break;
      case M::GS_LEVEL_START: fOnStartPanel(); break;
      case M::GS_GAME: fOnGame(); break;
      case M::GS_LEVEL_END: fOnEndPanel(); return;
      default: _flow._harness.fRunUpdates(2); break;
    }
    if (::testing::Test::HasFatalFailure()) return;
    // A level just won has saved its reward: the ledger takes it from the end panel first.
    if (fRead<bool>([](M& m) {
          return m._iGameState == M::GS_LEVEL_END || (m._iGameState == M::GS_GAME && m._pLayout && !m._pLayout->_bRunning);
        })) {
      return fOnEndPanel();
    }
    fCheck();
  }

  int _iChecks = 0;
  int _iWins = 0;
  int _iLosses = 0;
  int _iQuickStarts = 0;
  int _iEndComics = 0;

 private:
  // A trophy waiting in its award box: OK takes it (and saves it).
  bool fTakeTrophy() { return _bot.fTakeTrophy(); }
  void fOnTrophy(int trophy) {
    PROGRESS& mine = fMine();
    mine._vTrophies.push_back(trophy);
    std::sort(mine._vTrophies.begin(), mine._vTrophies.end());
    fLog("trophy " + std::to_string(trophy));
  }

  // A name for the entry box: a new one (with blanks round it now and then), a taken one, or blanks.
  void fTypeName() {
    std::vector<std::wstring> free;
    for (const std::wstring& name : kNames) {
      if (!_ledger.fFind(name)) free.push_back(name);
    }
    const int erase = static_cast<int>(fRead<std::wstring>([](M& m) { return m._pSelectBox->fGetLineBox()->fGetText(); }).size());
    for (int i = 0; i < erase; ++i) ASSERT_TRUE(_flow._harness.fKey(VK_BACK));
    const int kind = fRoll(10);
    std::wstring typed;
    std::wstring name;
    if (kind == 0 || free.empty()) {
      typed = L"  ";
    } else if (kind == 1 && !_ledger._vPlayers.empty()) {
      name = _ledger._vPlayers[fRoll(static_cast<int>(_ledger._vPlayers.size()))].first;
      typed = name + L" ";
      name.clear();  // taken: nobody is added
    } else {
      name = free[fRoll(static_cast<int>(free.size()))];
      typed = fChance(30) ? L" " + name + L"  " : name;
    }
    ASSERT_TRUE(_flow._harness.fType(typed));
    fLog("name '" + pugi::as_utf8(typed) + "'");
    const bool title = _flow.fState() == M::GS_TITLE;
    _flow.fClick([](M& m) { return m._pSelectBox->fGetOkButton(); });
    if (name.empty()) {
      ASSERT_TRUE(_flow.fBoxOpen()) << "a taken or empty name adds nobody";
      return;
    }
    ASSERT_FALSE(_flow.fBoxOpen());
    _ledger._vPlayers.emplace_back(name, PROGRESS());
    if (title) {
      ASSERT_EQ(fPlayer(), name);
    }
  }

  void fOnTitle() {
    if (_flow.fBoxOpen()) return fTypeName();
    if (fPlayer().empty() || fChance(65)) {
      fLog("play");
      _flow.fClick([](M& m) { return m._pPlayBtn; });
      return;
    }
    fLog("players");
    _flow.fClick([](M& m) { return m._pPlayersBtn; });
  }

  void fOnSelect() {
    if (_flow.fBoxOpen() && _flow.fEntryMode()) {
      if (!_ledger._vPlayers.empty() && fChance(20)) {
        fLog("no name after all");
        _flow.fBoxNo();
        return;
      }
      return fTypeName();
    }
    if (_flow.fBoxOpen()) {  // the delete question
      const std::wstring name = fRead<std::wstring>([](M& m) { return m._vPlayerRows[m._iSelectedRow]._sName; });
      if (fChance(30)) {
        fLog("keep " + pugi::as_utf8(name));
        _flow.fBoxNo();
        return;
      }
      fLog("delete " + pugi::as_utf8(name));
      _flow.fBoxYes();
      _ledger.fErase(name);
      return;
    }
    const int rows = static_cast<int>(_flow.fRows().size());
    const int choice = fRoll(10);
    if (choice < 4 && rows > 0) {
      const int row = fRoll(rows);
      const QEL::QS_VECTOR2 at = fRead<QEL::QS_VECTOR2>([row](M& m) { return m._vPlayerRows[row]._pDelete->fGetPos(); });
      fLog("row " + std::to_string(row));
      ASSERT_TRUE(_flow._harness.fClick(static_cast<int>(at.x) - 300, static_cast<int>(at.y)));
    } else if (choice < 5 && rows > 1) {
      const int row = fRoll(rows);
      fLog("delete button " + std::to_string(row));
      _flow.fClick([row](M& m) { return m._vPlayerRows[row]._pDelete; });
    } else if (choice < 7 && fRead<bool>([](M& m) { return m._pAddPlayerBtn != nullptr; })) {
      fLog("add");
      _flow.fClick([](M& m) { return m._pAddPlayerBtn; });
    } else {
      const std::wstring chosen = fRead<std::wstring>([](M& m) {
        return m._iSelectedRow < static_cast<int>(m._vPlayerRows.size()) ? m._vPlayerRows[m._iSelectedRow]._sName : L"";
      });
      fLog("choose " + pugi::as_utf8(chosen));
      fChance(50) ? _flow.fKey(VK_RETURN) : _flow.fClick([](M& m) { return m._pSelectOkBtn; });
      ASSERT_EQ(_flow.fState(), M::GS_TITLE);
      if (!chosen.empty()) {
        EXPECT_EQ(fPlayer(), chosen) << "the highlighted player is loaded";
      }
    }
  }

  void fOnComics() {
    const int state = _flow.fState();
    if (state == M::GS_START_COMICS) {
      fLog("start comics");
      _flow.fThroughComics();
      return;
    }
    ASSERT_TRUE(fWait([](M& m) { return !m.fIsAnimating(); }));
    fLog("end comics");
    ++_iEndComics;
    _flow.fClick([](M& m) { return m._pComicsNextBtn; });
  }

  // M and X on the menus; both save.
  bool fMenuKey() {
    const int roll = fRoll(100);
    if (roll < 6) {
      fLog("key M");
      _flow.fKey('M');
      fMine()._iTotalScore = std::min<int64_t>(std::numeric_limits<int>::max(), int64_t{fMine()._iTotalScore} + kCheatScore);
      return true;
    }
    if (roll < 12) {
      fLog("key X");
      _flow.fKey('X');
      fMine()._iXP += static_cast<int>(kCheatXP);
      return true;
    }
    return false;
  }

  void fOnPacks() {
    if (fMenuKey()) return;
    const int roll = fRoll(100);
    if (roll < 4) {
      // Towards the end comics: every pack open and every level won once, saved with M.
      fLog("keys O and M");
      _flow.fKey('O');
      _flow.fKey('M');
      PROGRESS& mine = fMine();
      mine._iTotalScore = std::min<int64_t>(std::numeric_limits<int>::max(), int64_t{mine._iTotalScore} + kCheatScore);
      mine._vPacks = {2, 3, 4, 5, 6};
      for (int pack = 1; pack <= kPacks; ++pack) {
        for (int level = 1; level <= kLevels; ++level) mine._mStars[{pack, level}] = 1;
      }
      return;
    }
    if (roll < 12) {
      fLog("trophies");
      _flow.fClick([](M& m) { return m._pTrophiesBtn; });
      return;
    }
    if (roll < 20) {
      fLog("back");
      _flow.fClick([](M& m) { return m._pBackBtn; });
      return;
    }
    std::vector<int> open;
    for (int pack = 1; pack <= kPacks; ++pack) {
      if (fRead<bool>([pack](M& m) { return CAREER::sPackOpen(*m._pProfile, pack); })) open.push_back(pack);
    }
    // The last pack is the way to the end comics: chosen more often once it is open.
    const int pack = open.back() == kPacks && fChance(40) ? kPacks : open[fRoll(static_cast<int>(open.size()))];
    fLog("pack " + std::to_string(pack));
    _flow.fClick([pack](M& m) { return m._vPackButtons[pack - 1]._pButton; });
  }

  void fOnTrophies() {
    if (fChance(60)) {
      fLog("career");
      _flow.fClick([](M& m) { return m._pCareerBtn; });
    } else {
      fLog("back");
      _flow.fClick([](M& m) { return m._pBackBtn; });
    }
  }

  // A level button of the level screen, its page turned to first.
  void fOpenLevel(int level, bool quick) {
    const int page = CAREER::sPageOfLevel(level);
    if (fRead<int>([](M& m) { return m._iPage; }) != page) {
      _flow.fClick([](M& m) { return m._pPageArrow; });
    }
    fLog(std::string(quick ? "at once " : "") + "level " + std::to_string(level));
    if (quick) {
      const QEL::QS_VECTOR2 at = fRead<QEL::QS_VECTOR2>([level](M& m) { return m._vLevelButtons[level - 1]->fGetPos(); });
      ASSERT_TRUE(_flow._harness.fClick(static_cast<int>(at.x), static_cast<int>(at.y)));
      ASSERT_TRUE(fWait([](M& m) { return m._iGameState == M::GS_LEVEL_START; }));
      return;
    }
    _flow.fClick([level](M& m) { return m._vLevelButtons[level - 1]; });
  }

  int fRandomOpenLevel() {
    std::vector<int> open;
    for (int level = 1; level <= kLevels; ++level) {
      if (fRead<bool>([level](M& m) { return m._vLevelButtons[level - 1]->fGetState() != QEL::QETEC::BTN_NOT_ACTIVE; })) {
        open.push_back(level);
      }
    }
    if (open.back() == kLevels && fChance(40)) return kLevels;
    return open[fRoll(static_cast<int>(open.size()))];
  }

  void fOnLevels() {
    if (fMenuKey()) return;
    if (fChance(12)) {
      fLog("back");
      _flow.fClick([](M& m) { return m._pBackBtn; });
      return;
    }
    fOpenLevel(fRandomOpenLevel(), false);
  }

  void fOnStartPanel() {
    ASSERT_TRUE(fWait([](M& m) {
      return m._iGameState != M::GS_LEVEL_START ||
             (m._bPanelShown && !m.fIsAnimating() && m._pLevelPanel->fGetTransform()->fGetPosPoint().y == QEL::siSCREEN_HEIGHT / 2.0f &&
              (!m._pTutorial->fRunning() || !m._pTutorial->fStripMoving()));
    }));
    if (_flow.fState() != M::GS_LEVEL_START) return;
    fLog("start");
    if (fChance(50)) {
      _flow.fClick([](M& m) { return m._pStartBtn; });
    } else {
      _flow.fKey(fChance(50) ? VK_RETURN : VK_ESCAPE);
    }
  }

  // The in-game menu's button, then one of its slots; the question it asks is answered.
  void fAskInGame(GAME_MENU_CALL_BACK slot, bool yes) {
    _flow.fClick([](M& m) { return m._pLayout->_pGameMenu->_menu.fGetMenuButton(); });
    _flow._harness.fRunUpdates(kUpdatesPerSecond / 2);
    const QEL::QS_VECTOR2 at = fRead<QEL::QS_VECTOR2>([slot](M& m) { return m._pLayout->_pGameMenu->_menu.fGetButtonScreenPos(slot); });
    ASSERT_TRUE(_flow._harness.fClick(static_cast<int>(at.x), static_cast<int>(at.y)));
    if (!fWait([](M& m) { return m._pMsgBox->fIsOpen() && !m._pMsgBox->fIsMoving(); })) return;
    _flow.fClick([yes](M& m) { return yes ? m._pMsgBox->fGetOkButton() : m._pMsgBox->fGetNoButton(); });
  }

  void fOnGame() {
    BOARD_VIEW view = _bot.fView();
    if (view._bBusy) {
      _flow._harness.fRunUpdates(10);
      return;
    }
    if (!view._sQuestion.empty()) {
      if (view._sQuestion == "level_fail") ++_iLosses;
      fLog("answer " + view._sQuestion);
      _flow.fClick([](M& m) { return m._pMsgBox->fGetOkButton(); });
      return;
    }
    const int roll = fRoll(100);
    if (roll < 30) {
      fLog("key U");
      _flow.fKey('U');
    } else if (roll < 40) {
      fLog("key L");
      _flow.fKey('L');
    } else if (roll < 50 && !view._bTutorial) {
      fLog("restart");
      fAskInGame(GMCB_REPLAY, fChance(70));
    } else if (roll < 58 && !view._bTutorial) {
      fLog("quit the level");
      fAskInGame(GMCB_MAIN_MENU, fChance(70));
    } else if (roll < 66) {
      fLog("play to the end");
      _bot.fPlayToTheEnd();
      _iLosses += _bot._iRestarts;
      _bot._iRestarts = 0;
    } else {
      fLog("a pair");
      if (!_bot.fClickPair()) _flow._harness.fRunUpdates(10);
    }
  }

  void fOnEndPanel() {
    PANEL panel;
    ASSERT_TRUE(sReadEndPanel(_flow, &panel));
    ++_iWins;
    PROGRESS& mine = fMine();
    const std::pair<int, int> at{panel._iPack, panel._iLevel};
    mine._iMoney += static_cast<int>(panel._iScore);
    mine._iTotalScore += static_cast<int>(panel._iScore);
    const int old = mine._mStars.count(at) ? std::max(mine._mStars[at], 0) : 0;
    if (panel._iStars > old) mine._iXP += panel._iStars - old;
    mine._mStars[at] = std::max(mine._mStars.count(at) ? mine._mStars[at] : 0, panel._iStars);
    mine._mBest[at] = std::max(mine._mBest.count(at) ? mine._mBest[at] : 0, panel._iScore);
    EXPECT_EQ(panel._iBest, mine._mBest[at]) << "the panel's best score is the player's own";
    fLog("won " + std::to_string(at.first) + "/" + std::to_string(at.second) + ": " + std::to_string(panel._iScore) +
         " points, " + std::to_string(panel._iStars) + " stars");
    fCheck();
    while (fTakeTrophy()) fCheck();
    const bool toLevels = fRead<bool>([](M& m) { return m._iCurLevel < kLevels; });
    const bool quick = toLevels && fChance(35);
    if (fChance(60)) {
      _flow.fClick([](M& m) { return m._pStartBtn; });
    } else {
      _flow.fKey(fChance(50) ? VK_RETURN : VK_ESCAPE);
    }
    if (!quick) return;
    // The next level at once, while money and experience still count up.
    if (!fWait([](M& m) { return m._iGameState == M::GS_PACK_LEVELS && !m.fIsAnimating(); })) return;
    if (!fRead<bool>([](M& m) { return m._bIncrementAnim && !m._pTrophyMsgBox->fIsOpen(); })) return;
    ++_iQuickStarts;
    fOpenLevel(fRandomOpenLevel(), true);
  }

  FLOW& _flow;
  LEDGER& _ledger;
  fs::path _home;
  std::mt19937 _random;
  BOARD_BOT _bot{_flow._harness};
  std::string _sLast = "the start";
};

TEST(LedgerTest, ThePlayerFileAlwaysHoldsTheLedger) {
  const uint32_t seed = static_cast<uint32_t>(
      sEnv("MAHJONG_LEDGER_SEED", static_cast<int>(std::chrono::system_clock::now().time_since_epoch().count() % 1000000)));
  const int sessions = std::max(1, sEnv("MAHJONG_LEDGER_SESSIONS", 3));
  const int actions = std::max(1, sEnv("MAHJONG_LEDGER_ACTIONS", 16));
  std::printf("ledger run: seed %u, %d sessions of %d actions (MAHJONG_LEDGER_SEED=%u repeats it)\n", seed, sessions,
              actions, seed);
  std::fflush(stdout);
  const fs::path home = sHomeOf("ledger", {L"Anna", L"Bert"}, [](PLAYER_PROFILE& p) {
    if (p._sName == L"Bert") {
      p._bSeenStartComics = false;
      p._bTutorialShow = true;
    }
  });
  LEDGER ledger;
  for (const std::wstring name : {L"Anna", L"Bert"}) ledger._vPlayers.emplace_back(name, sFileProgress(home, name));
  const fs::path ledgerFile = home / "ledger.txt";
  ledger.fWrite(ledgerFile);
  const fs::path game = sGameWithCheats();
  for (int session = 0; session < sessions; ++session) {
    const QT::QS_RUN run = QT::fRunChild(
        [&] {
          LEDGER mine;
          mine.fRead(ledgerFile);
          FLOW flow;
          if (!flow.fStart(game)) return 90;
          flow._harness.fSetDrawing(false);
          PLAYER_MODEL model(flow, mine, home, seed * 31u + static_cast<uint32_t>(session));
          model.fCheck();
          for (int action = 0; action < actions && !::testing::Test::HasFatalFailure(); ++action) model.fStep();
          // The game is closed on whatever screen it shows; the file keeps what was saved.
          if (!flow._harness.fClose(kWait)) ADD_FAILURE() << "the game does not close";
          mine.fWrite(ledgerFile);
          std::printf("session %d: %d checks, %d wins, %d lost, %d quick starts, %d end comics, %zu players\n", session,
                      model._iChecks, model._iWins, model._iLosses, model._iQuickStarts, model._iEndComics,
                      mine._vPlayers.size());
          std::fflush(stdout);
          return ::testing::Test::HasFailure() ? 1 : 0;
        },
        600.0);
    ASSERT_TRUE(run._bExited) << "session " << session << " seed " << seed << ": " << run._sError;
    ASSERT_EQ(run._iCode, 0) << "session " << session << " seed " << seed << " (MAHJONG_LEDGER_SEED=" << seed << ")";
    // Between two sessions: the closed game's file against the ledger.
    LEDGER after;
    after.fRead(ledgerFile);
    for (auto& [name, progress] : after._vPlayers) {
      PROGRESS file = sFileProgress(home, name);
      file._vPacks = progress._vPacks;  // opened by the rank check of the next count-up
      EXPECT_EQ(file, progress) << pugi::as_utf8(name) << " after session " << session;
    }
    EXPECT_EQ(sFileNames(home), after.fNames());
  }
}

}  // namespace
