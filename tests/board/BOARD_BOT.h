// A player that clicks tiles at their screen positions through the play harness: it finds a point
// of a tile where no other tile lies on top, clicks it, and plays a level by a list of pairs or by
// the hint, using the reshuffle when the board offers it (as the game manager's message box does).
#pragma once

#include <functional>
#include <utility>

#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"
#include "tests/board/PLAY_HARNESS.h"

namespace board_test {

// How a level ended for the bot.
struct BOT_RESULT {
  bool _bWon = false;          // 100504 was reported
  bool _bCleared = false;      // then 100507, every tile gone
  bool _bStuck = false;        // 100505: no moves and no bonus
  int _iPairs = 0;             // pairs clicked and removed
  int _iReshuffles = 0;
  int _iMisclicks = 0;         // a pair click that removed nothing
  int _iBrokenReshuffles = 0;  // reshuffle deals that had to leave the solution (deal fallbacks)
};

class BOARD_BOT {
 public:
  // Longest a level may take, in updates, before the bot gives up.
  static constexpr int MAX_UPDATES = 120 * 60 * 20;
  static constexpr int MAX_MISCLICKS = 50;
  // The manager's value for the board's moves count after it answered a board without moves.
  static constexpr int NO_MOVES_SILENCED = 100;

  BOARD_BOT(PLAY_HARNESS& harness, MAHJONG_LAYOUT& board) : _harness(harness), _board(board) {}

  // The tile drawn on top at that screen point (tiles in flight do not count), or null.
  MAHJONG_CHIP* fTopTileAt(int x, int y) const {
    for (auto it = _board._vChips.rbegin(); it != _board._vChips.rend(); ++it) {
      if (!(*it)->GetIsKilled() && (*it)->fIsPointOnChip(x, y)) return *it;
    }
    return nullptr;
  }
  // A point of the tile's body where it lies on top: the centre first, then points around it.
  bool fVisiblePoint(const MAHJONG_CHIP* tile, QEL::QS_POINT* point) const {
    const QEL::QS_POINT centre = PLAY_HARNESS::fScreenPos(tile);
    const int stepX = layout_chip_width / 6;
    const int stepY = layout_chip_height / 6;
    for (int ring = 0; ring <= 2; ++ring) {
      for (int dx = -ring; dx <= ring; ++dx) {
        for (int dy = -ring; dy <= ring; ++dy) {
          const QEL::QS_POINT at(centre.x + dx * stepX, centre.y + dy * stepY);
          if (fTopTileAt(at.x, at.y) == tile) {
            *point = at;
            return true;
          }
        }
      }
    }
    return false;
  }
  // Clicks the tile where it is visible; the results seen.
  std::vector<int> fClickTile(const MAHJONG_CHIP* tile) {
    QEL::QS_POINT at;
    if (!fVisiblePoint(tile, &at)) return {};
    return _harness.fClick(_board, at.x, at.y);
  }

  // Plays pairs chosen by `next` (false: nothing to choose) until the level is over.
  BOT_RESULT fPlay(const std::function<bool(MAHJONG_CHIP**, MAHJONG_CHIP**)>& next) {
    BOT_RESULT result;
    const size_t first = _harness._vResults.size();
    for (int updates = 0; updates < MAX_UPDATES; ++updates) {
      const int code = _harness._iLastResult;
      for (size_t i = first; i < _harness._vResults.size(); ++i) {
        if (_harness._vResults[i] == MAHJONG_LAYOUT::RESULT_LEVEL_WON) result._bWon = true;
      }
      if (code == MAHJONG_LAYOUT::RESULT_LEVEL_OVER) {
        result._bCleared = true;
        break;
      }
      if (result._bWon || _board._bTossing || _board._slideIn.isActive()) {
        const bool tossing = _board._bTossing;
        _harness.fStep(_board);
        if (tossing && !_board._bTossing && (_board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_BREAKS_SOLUTION) != 0) {
          ++result._iBrokenReshuffles;
        }
        continue;
      }
      if (code == MAHJONG_LAYOUT::RESULT_NO_MOVES) {
        result._bStuck = true;
        break;
      }
      if (code == MAHJONG_LAYOUT::RESULT_NO_MOVES_BUT_BONUS) {
        // The game manager's answer to "no moves but a bonus": the reshuffle, and no further
        // no-moves report until the board has changed.
        ++result._iReshuffles;
        _board.Action();
        _board._pGameMenu->_bonusItem.fSetNotActive();
        _board.PlayerBonus(PLAYER_PROFILE::BONUS_TOSS_CHIPS);
        _board._iMovesAvailable = NO_MOVES_SILENCED;
        _harness.fStep(_board);
        continue;
      }
      MAHJONG_CHIP* a = nullptr;
      MAHJONG_CHIP* b = nullptr;
      if (!next(&a, &b)) {
        _harness.fStep(_board);  // a pair still in flight, or the board reports its state next
        continue;
      }
      fClickTile(a);
      const std::vector<int> codes = fClickTile(b);
      bool removed = false;
      for (int c : codes) removed = removed || c == MAHJONG_LAYOUT::RESULT_PAIR_REMOVED;
      if (removed) {
        ++result._iPairs;
      } else if (_board._bRunning) {  // a click after the winning pair is not a miss
        if (++result._iMisclicks > MAX_MISCLICKS) break;
        _harness.fStep(_board);
      }
    }
    return result;
  }

 private:
  PLAY_HARNESS& _harness;
  MAHJONG_LAYOUT& _board;
};

}  // namespace board_test
