// The tutorial of pack 1, level 1: ten messages in a strip that rises from below the screen, each
// pointing at a panel item or singling out one pair of tiles (every other tile made not free). This
// class is its step machine and the strip's motion; MAHJONG_GAME_MANAGER owns one, drives it from
// the level screen, the start panel, its play update and its per-step update, and draws what it
// exposes. Works on the board's tiles (not owned, passed to each call). Main thread only. A missing
// text is the table's missing-key marker; a message whose pair is not on the board is shown without
// arrows and locks nothing.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/types/QS_VECTOR2.h"
#include "game/board/PTR_ROBOT.h"

namespace QEL {
class QC_LOCALIZATION_MANAGER;
}
class MAHJONG_CHIP;
class PLAYER_PROFILE;

class TUTORIAL {
 public:
  static constexpr int MESSAGES = 10;
  static constexpr float SHOWN_Y = 669.0f;         // the strip's y while a message is shown
  static constexpr float HIDDEN_BELOW = 300.0f;    // its y below the screen after a message
  static constexpr float START_BELOW = 240.0f;     // its y below the screen before the first
  static constexpr int SHUFFLE_BONUS = 2;          // the bonus the tutorial holds back until message 7

  // Where messages 1 and 10 point, in logical pixels: the level start panel's position and the
  // in-game panel's multiplier gauge (messages 3 and 7 point at fixed places above the panel items).
  struct ANCHORS {
    QEL::QS_VECTOR2 _vStartPanel;
    QEL::QS_VECTOR2 _vMultGauge;
  };
  // What a message needs the manager to do besides drawing it.
  enum NEXT {
    NEXT_NONE = 0,     // nothing shown (strip not hidden and idle, or no tutorial)
    NEXT_SHOWN = 1,    // a message was set up; restart the tip flicker
    NEXT_SHUFFLE = 2,  // message 7: activate the panel's bonus item and recount the board's bonuses
    NEXT_ENDED = 4,    // the tenth message is done; the profile's flag is cleared
  };

  // width, height: the logical screen; moveTime: fade_in_out_time, the strip's travel.
  TUTORIAL(float width, float height, float moveTime);

  // Opening a level from the level screen: stops any tutorial and, on pack 1, level 1 with the
  // profile's tutorial flag, arms it (LoadTutorial) and empties the shuffle bonus. True when armed:
  // the manager then makes the in-game panel's bonus button inactive.
  bool fArm(PLAYER_PROFILE& profile, int pack, int level, const QEL::QC_LOCALIZATION_MANAGER* texts);
  // Restarting a level (restart question or lost level): stops the strip and, under the same
  // condition, starts again from before message 1.
  void fRearm(const PLAYER_PROFILE& profile, int pack, int level);
  // Texts "tut1".."tut10" and "skiptutorial", step 0, the strip below the screen.
  void LoadTutorial(const QEL::QC_LOCALIZATION_MANAGER* texts);
  // Stops the tutorial (another level opened, the level left).
  void fStop();

  // The next message, when the strip is hidden and idle (NEXT bits).
  int NextTutMessage(std::vector<MAHJONG_CHIP*>& chips, PLAYER_PROFILE& profile, const ANCHORS& anchors);
  // Per update step, only while the tutorial runs: moves the strip and advances the messages
  // (pairRemoved: the board just reported code 100501). Answers NextTutMessage's bits. The manager
  // handles the skip button and its question first, and holds the board's multiplier progress at
  // message 9.
  int UpdateTutorial(bool pairRemoved, float dt, std::vector<MAHJONG_CHIP*>& chips, PLAYER_PROFILE& profile,
                     const ANCHORS& anchors);
  // Slides the strip down when it is shown and idle.
  void HideTut();
  // Yes on the skip question: ends the tutorial and clears the profile's flag; the manager saves the
  // profile and lets the board recompute free tiles and moves.
  void fSkip(PLAYER_PROFILE& profile);
  // A board code during play: true when the tiles locked by message 3 (tile shadowing, 100503) or
  // message 7 (shuffle, 100502) are to be released; the strip is then sliding down.
  bool fReleaseOn(int code);
  // Whether the no-moves box of a board code is kept back (every tile is locked then).
  bool fHoldsNoMovesBox(int code) const;

  bool fRunning() const { return _bTutorial; }
  int fStep() const { return _iTutStep; }
  bool fStripMoving() const { return _tutRobot.IsActive(); }
  bool fStripShown() const { return _vTutPos.y <= _fHeight; }
  QEL::QS_VECTOR2 fStripPos() const { return _vTutPos; }
  QEL::QS_VECTOR2 fSkipButtonPos() const;
  // The text of the message shown, empty before the first or after the last.
  std::wstring fText() const;
  const std::wstring& fSkipText() const { return _sSkipText; }
  const std::vector<QEL::QS_VECTOR2>& fArrows() const { return _vTutArrows; }
  const std::vector<QEL::QS_VECTOR2>& fHighlights() const { return _vTutHighlights; }
  // The angle (radians) of an arrow at that point for the message shown.
  float fArrowAngle(const QEL::QS_VECTOR2& point) const;
  // RenderTutorial draws only when this holds: running, a message shown, the strip up.
  bool fVisible() const { return _bTutorial && _iTutStep > 0 && fStripShown(); }

  // The rules of the messages, also for a player who plans ahead. `free` tells which tiles count as
  // free (the board's own flags in play).
  using FREE = std::function<bool(const MAHJONG_CHIP*)>;
  // The pair message `message` singles out: the last free tile passing the message's filter that
  // has a partner, and its last free partner (of another face for messages 5 and 6, of the same face
  // for message 2 while such a pair is free); nulls if none.
  static std::pair<MAHJONG_CHIP*, MAHJONG_CHIP*> sFindPair(const std::vector<MAHJONG_CHIP*>& chips, int message,
                                                          const FREE& free);
  // Messages 5, 6, 8 and 9 come at a removal made while the strip is down, when the last free tile
  // passing their filter has a partner then.
  static bool sComesAtARemoval(int message);
  static bool sAwaitedPairFree(const std::vector<MAHJONG_CHIP*>& chips, int message, const FREE& free);
  // Steps after which the next message follows as soon as the strip is down.
  static bool sAdvancesWhenHidden(int step);
  // Messages that lock every tile until their panel item is used (3: tile shadowing, 7: shuffle).
  static bool sLocksAll(int message);
  // Messages that single out a pair.
  static bool sSinglesOutPair(int message);

 private:
  // Singles out the message's pair (sFindPair): arrows and highlights at both, every other tile
  // made not free. Nothing when there is no such pair.
  void fChoosePair(std::vector<MAHJONG_CHIP*>& chips);
  // The filter of a message's first tile: flowers (5), seasons (6), bonus (8), special (9), else any.
  static bool sPasses(const MAHJONG_CHIP* chip, int message);
  // The last free tile pairing with `first` (of another face for messages 5 and 6); null if none.
  static MAHJONG_CHIP* sFindPartner(const std::vector<MAHJONG_CHIP*>& chips, const MAHJONG_CHIP* first, int message,
                                    const FREE& free);
  static void sLockAll(std::vector<MAHJONG_CHIP*>& chips);

  float _fWidth;
  float _fHeight;
  float _fMoveTime;
  bool _bTutorial = false;
  int _iTutStep = 0;
  std::vector<std::wstring> _vTutTexts;
  std::wstring _sSkipText;
  QEL::QS_VECTOR2 _vTutPos;
  PTR_ROBOT<float> _tutRobot;  // moves _vTutPos.y
  std::vector<QEL::QS_VECTOR2> _vTutArrows;
  std::vector<QEL::QS_VECTOR2> _vTutHighlights;
};
