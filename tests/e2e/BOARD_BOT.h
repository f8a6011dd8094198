// Plays a level on the board through the headless harness as a player does: reads what the board
// shows between two updates, clicks free pairs at points where each tile shows on top, follows the
// tutorial's messages, takes the shuffle the board offers and answers its questions. On the
// tutorial's level it plans ahead with the tutorial's own rules (TUTORIAL_PLAN), so that each
// message finds the pair it waits for. Header only; the harness is not owned.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <functional>
#include <string>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_CHIP.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/hud/GAME_MENU.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/shell/MAHJONG_MAIN.h"
#include "game/shell/TROPHY.h"
#include "game/shell/TUTORIAL.h"
#include "game/ui/BASE_MESSAGE_BOX.h"
#include "tests/harness/GAME_HARNESS.h"

// What a player looking at the board sees of it, read between two updates.
struct BOARD_VIEW {
  int _iState = MAHJONG_GAME_MANAGER::GS_NONE;
  bool _bTutorial = false;
  int _iTutStep = 0;
  bool _bMessageUp = false;  // a tutorial message is shown and its strip rests
  bool _bBusy = false;       // tiles fly, the board slides, the strip moves or a message is on its way
  std::string _sQuestion;    // the box's text key while it waits for an answer
};

// The tutorial's rules played forward over the tiles on the board: for each pair the player may
// take now, how far the tutorial gets at best when the player goes on choosing well. The shuffle of
// message 7 deals the faces anew, so a plan made before it ends there, valued by the tiles left.
class TUTORIAL_PLAN {
 public:
  static constexpr int kStep = 1000;  // value of each message reached
  static constexpr int kDone = (TUTORIAL::MESSAGES + 1) * kStep;

  // board: the board's tiles in its order (removed ones are left out).
  explicit TUTORIAL_PLAN(const std::vector<MAHJONG_CHIP*>& board) {
    for (MAHJONG_CHIP* tile : board) {
      if (!tile->GetIsKilled()) _vTiles.push_back(tile);
    }
    for (size_t i = 0; i < _vTiles.size() && i < kMaxTiles; ++i) {
      if (_vTiles[i]->GetIsSpecial()) _mSpecials.set(i);
    }
  }
  bool fUsable() const { return _vTiles.size() <= kMaxTiles; }
  // The value of taking tiles a and b now, at message `step` with its strip shown or down.
  int fValue(const MAHJONG_CHIP* a, const MAHJONG_CHIP* b, int step, bool shown) {
    MASK alive;
    for (size_t i = 0; i < _vTiles.size(); ++i) alive.set(i, _vTiles[i] != a && _vTiles[i] != b);
    return fAfter(alive, step, shown);
  }

 private:
  static constexpr size_t kMaxTiles = 64;
  static constexpr size_t kMaxNodes = 20000;  // beyond it a state is valued as it stands
  using MASK = std::bitset<kMaxTiles>;
  struct STATE {
    std::vector<MAHJONG_CHIP*> _vList;  // the tiles left, in the board's order
    std::unordered_set<const MAHJONG_CHIP*> _free;
    TUTORIAL::FREE fFree() const {
      return [this](const MAHJONG_CHIP* tile) { return _free.count(tile) > 0; };
    }
  };

  STATE fState(const MASK& alive) const {
    STATE state;
    for (size_t i = 0; i < _vTiles.size(); ++i) {
      if (alive.test(i)) state._vList.push_back(_vTiles[i]);
    }
    for (MAHJONG_CHIP* tile : state._vList) {
      if (MAHJONG_LAYOUT::sIsFreeAmong(tile, state._vList)) state._free.insert(tile);
    }
    return state;
  }
  static int fLeft(const MASK& alive, int step) { return step * kStep + static_cast<int>(alive.count()); }

  // Right after a removal: the tutorial reacts, then the player chooses again.
  int fAfter(const MASK& alive, int step, bool shown) {
    if (_mSpecials.any() && (alive & _mSpecials).none()) return step > TUTORIAL::MESSAGES ? kDone : fLeft(alive, step) - kStep / 2;
    const STATE state = fState(alive);
    if (shown) {
      shown = false;  // the removal sends the strip down
    } else if (TUTORIAL::sComesAtARemoval(step + 1) && TUTORIAL::sAwaitedPairFree(state._vList, step + 1, state.fFree())) {
      ++step;
      shown = true;
    }
    while (!shown && TUTORIAL::sAdvancesWhenHidden(step)) {
      if (++step > TUTORIAL::MESSAGES) return kDone + static_cast<int>(alive.count());
      // The tile shadowing of message 3 is used at once; the shuffle of message 7 ends the plan,
      // valued by the special tiles left (message 9 takes one while the level goes on) and the tiles.
      if (step == 7) return fLeft(alive, step) + kStep / 10 * static_cast<int>((alive & _mSpecials).count());
      shown = !TUTORIAL::sLocksAll(step);
    }
    return fBest(alive, state, step, shown);
  }

  int fBest(const MASK& alive, const STATE& state, int step, bool shown) {
    const std::pair<unsigned long long, int> key(alive.to_ullong(), step * 2 + (shown ? 1 : 0));
    const auto known = _memo.find(key);
    if (known != _memo.end()) return known->second;
    if (++_iNodes > kMaxNodes) return fLeft(alive, step);
    std::vector<std::pair<MAHJONG_CHIP*, MAHJONG_CHIP*>> moves;
    const auto single = shown && TUTORIAL::sSinglesOutPair(step)
                            ? TUTORIAL::sFindPair(state._vList, step, state.fFree())
                            : std::pair<MAHJONG_CHIP*, MAHJONG_CHIP*>(nullptr, nullptr);
    if (single.first) {
      moves.push_back(single);
    } else {
      for (size_t i = 0; i < state._vList.size(); ++i) {
        if (!state._free.count(state._vList[i])) continue;
        for (size_t j = i + 1; j < state._vList.size(); ++j) {
          if (state._free.count(state._vList[j]) && state._vList[j]->IsPairFor(state._vList[i])) {
            moves.emplace_back(state._vList[i], state._vList[j]);
          }
        }
      }
    }
    int best = fLeft(alive, step) - kStep / 2;  // stuck
    // Before the shuffle no plan is worth more than reaching it after one more pair.
    const int bound =
        step < 7 ? fLeft(alive, 7) - 2 + kStep / 10 * static_cast<int>((alive & _mSpecials).count()) : kDone;
    for (const auto& move : moves) {
      MASK next = alive;
      for (size_t i = 0; i < _vTiles.size(); ++i) {
        if (_vTiles[i] == move.first || _vTiles[i] == move.second) next.reset(i);
      }
      best = std::max(best, fAfter(next, step, shown));
      if (best >= bound) break;
    }
    _memo[key] = best;
    return best;
  }

  std::vector<MAHJONG_CHIP*> _vTiles;
  MASK _mSpecials;
  std::map<std::pair<unsigned long long, int>, int> _memo;
  size_t _iNodes = 0;
};

class BOARD_BOT {
 public:
  using M = MAHJONG_GAME_MANAGER;
  explicit BOARD_BOT(GAME_HARNESS& harness) : _harness(harness) {}

  BOARD_VIEW fView() {
    BOARD_VIEW view;
    _harness.fOnGame([&view] {
      const M& m = *ptr_manager;
      view._iState = m._iGameState;
      view._bTutorial = m._pTutorial && m._pTutorial->fRunning();
      view._iTutStep = view._bTutorial ? m._pTutorial->fStep() : 0;
      const bool moving = view._bTutorial && m._pTutorial->fStripMoving();
      view._bMessageUp = view._bTutorial && m._pTutorial->fVisible() && !moving;
      // A strip down at a step whose next message follows at once: that message is on its way.
      const bool coming = view._bTutorial && !m._pTutorial->fStripShown() &&
                          TUTORIAL::sAdvancesWhenHidden(view._iTutStep);
      const MAHJONG_LAYOUT* board = m._pLayout;
      bool flying = false;
      for (const MAHJONG_CHIP* tile : board ? board->_vChips : std::vector<MAHJONG_CHIP*>()) flying |= tile->GetIsKilled();
      view._bBusy = flying || moving || coming ||
                    (board && (board->_slideIn.isActive() || board->_slideOut.isActive() || board->_bTossing));
      if (m._pMsgBox->fIsOpen() && !m._pMsgBox->fIsMoving()) view._sQuestion = m._sPlayQuestion;
    });
    return view;
  }

  // Clicks a free matching pair where each tile shows on top; false when no free pair is visible.
  // While the tutorial runs, the pair that takes it furthest (TUTORIAL_PLAN); otherwise special
  // tiles, which end the level, go last.
  bool fClickPair() {
    std::pair<QEL::QS_VECTOR2, QEL::QS_VECTOR2> points;
    if (!fFindPair(&points)) return false;
    fClickAt(points.first);
    fClickAt(points.second);
    return true;
  }
  // The points fClickPair would click; false when no free pair is visible.
  bool fFindPair(std::pair<QEL::QS_VECTOR2, QEL::QS_VECTOR2>* pairPoints) {
    std::pair<QEL::QS_VECTOR2, QEL::QS_VECTOR2>& points = *pairPoints;
    bool found = false;
    _harness.fOnGame([&] {
      const M& m = *ptr_manager;
      const std::vector<MAHJONG_CHIP*>& tiles = m._pLayout->_vChips;
      const bool tutorial = m._pTutorial && m._pTutorial->fRunning();
      TUTORIAL_PLAN plan(tiles);
      const bool planned = tutorial && plan.fUsable();
      const int step = tutorial ? m._pTutorial->fStep() : 0;
      const bool shown = tutorial && m._pTutorial->fStripShown();
      int best = 0;
      for (const MAHJONG_CHIP* a : tiles) {
        if (!a->IsFree()) continue;
        for (const MAHJONG_CHIP* b : tiles) {
          if (b == a || !b->IsFree() || !b->IsPairFor(a)) continue;
          const int value = planned ? plan.fValue(a, b, step, shown) : (a->GetIsSpecial() || b->GetIsSpecial() ? 1 : 2);
          QEL::QS_VECTOR2 pa;
          QEL::QS_VECTOR2 pb;
          if ((!found || value > best) && fVisibleAt(tiles, a, &pa) && fVisibleAt(tiles, b, &pb)) {
            found = true;
            best = value;
            points = {pa, pb};
          }
        }
      }
    });
    return found;
  }

  // Plays the level in GS_GAME to its end panel as a player does: the tutorial's messages are
  // followed (the shadow switch at message 3, the shuffle at message 7), pairs are clicked, the
  // shuffle is taken when the board offers it. A lost level is restarted from its start panel
  // (counted in _iRestarts). onMessage: called once for each tutorial message come to rest in play.
  void fPlayToTheEnd(const std::function<void(int)>& onMessage = {}) {
    int lastMessage = 0;
    for (int round = 0; round < 20000; ++round) {
      const BOARD_VIEW view = fView();
      if (view._iState == M::GS_LEVEL_END) break;
      if (view._bMessageUp && view._iState == M::GS_GAME && view._iTutStep != lastMessage) {
        lastMessage = view._iTutStep;
        if (onMessage) onMessage(lastMessage);
      }
      if (fTakeTrophy()) continue;
      if (view._iState == M::GS_LEVEL_START) {
        fPressStartWhenReady();
        continue;
      }
      if (view._iState != M::GS_GAME || view._bBusy) {
        _harness.fRunUpdates(2);
        continue;
      }
      if (!view._sQuestion.empty()) {
        if (view._sQuestion == "level_fail") ++_iRestarts;
        EXPECT_TRUE(view._sQuestion == "no_moves_but_bonus" || view._sQuestion == "level_fail") << view._sQuestion;
        fClickButton([](M& m) { return m._pMsgBox->fGetOkButton(); });
        continue;
      }
      if (view._bMessageUp && TUTORIAL::sLocksAll(view._iTutStep)) {
        const bool shuffle = view._iTutStep == 7;
        fClickButton([shuffle](M& m) {
          GAME_MENU* menu = m._pLayout->_pGameMenu;
          return (shuffle ? menu->_bonusItem : menu->_abilityItem).fGetButton();
        });
        continue;
      }
      if (!fClickPair()) _harness.fRunUpdates(10);
    }
  }

  // A trophy earned in play waits in its award box: the player takes it with OK. True when one was
  // taken.
  bool fTakeTrophy() {
    bool waiting = false;
    _harness.fOnGame([&waiting] { waiting = ptr_manager->_pTrophyMsgBox && ptr_manager->_pTrophyMsgBox->fIsOpen(); });
    if (!waiting) return false;
    EXPECT_TRUE(_harness.fRunUntil([] { return !ptr_manager->_pTrophyMsgBox->fIsMoving(); }, kWait));
    if (_onTrophy) {
      int trophy = 0;
      _harness.fOnGame([&trophy] { trophy = ptr_manager->_pTrophyShown ? ptr_manager->_pTrophyShown->_iId : 0; });
      _onTrophy(trophy);
    }
    fClickButton([](M& m) { return m._pTrophyMsgBox->fGetOkButton(); });
    EXPECT_TRUE(_harness.fRunUntil([] { return !ptr_manager->_pTrophyMsgBox->fIsMoving(); }, kWait));
    ++_iTrophies;
    return true;
  }

  // The start panel resting in the middle of the screen, with the tutorial's first message up when
  // it runs.
  void fWaitStartPanel() {
    ASSERT_TRUE(_harness.fRunUntil(
        [] {
          const M& m = *ptr_manager;
          return m._iGameState == M::GS_LEVEL_START && m._bPanelShown && !m.fIsAnimating() &&
                 m._pLevelPanel->fGetTransform()->fGetPosPoint().y == QEL::siSCREEN_HEIGHT / 2.0f &&
                 (!m._pTutorial->fRunning() || (m._pTutorial->fStep() == 1 && !m._pTutorial->fStripMoving()));
        },
        kWait));
  }
  void fPressStartWhenReady() {
    fWaitStartPanel();
    fClickButton([](M& m) { return m._pStartBtn; });
    ASSERT_TRUE(_harness.fRunUntil([] { return ptr_manager->_iGameState == M::GS_GAME; }, kWait));
  }

  void fClickAt(QEL::QS_VECTOR2 at) { ASSERT_TRUE(_harness.fClick(static_cast<int>(at.x), static_cast<int>(at.y))); }
  void fClickButton(const std::function<QEL::QC_AUTOBUTTON5*(M&)>& button) {
    bool found = false;
    QEL::QS_VECTOR2 at;
    _harness.fOnGame([&] {
      QEL::QC_AUTOBUTTON5* b = button(*ptr_manager);
      found = b != nullptr;
      if (found) at = b->fGetPos();
    });
    ASSERT_TRUE(found);
    fClickAt(at);
  }

  int _iRestarts = 0;   // lost levels restarted
  int _iTrophies = 0;   // award boxes taken
  // Told the number of each trophy the bot is about to take, when set.
  std::function<void(int)> _onTrophy;

  // A point of the tile where it shows on top of every other tile, if there is one.
  static bool fVisibleAt(const std::vector<MAHJONG_CHIP*>& tiles, const MAHJONG_CHIP* tile, QEL::QS_VECTOR2* point) {
    const QEL::QS_VECTOR2 centre = tile->fGetBodyPos();
    for (int dx = -2; dx <= 2; ++dx) {
      for (int dy = -2; dy <= 2; ++dy) {
        const int x = static_cast<int>(centre.x) + dx * layout_chip_width / 6;
        const int y = static_cast<int>(centre.y) + dy * layout_chip_height / 6;
        const MAHJONG_CHIP* top = nullptr;
        for (auto it = tiles.rbegin(); it != tiles.rend() && !top; ++it) {
          if (!(*it)->GetIsKilled() && (*it)->fIsPointOnChip(x, y)) top = *it;
        }
        if (top == tile) {
          *point = QEL::QS_VECTOR2(static_cast<float>(x), static_cast<float>(y));
          return true;
        }
      }
    }
    return false;
  }

 private:
  static constexpr int kWait = 30 * MAHJONG_MAIN::UPDATES_PER_SECOND;

  GAME_HARNESS& _harness;
};
