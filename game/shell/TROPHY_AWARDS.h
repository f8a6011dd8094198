// When the 26 trophies are earned, and the queue of earned trophies waiting for the player to
// acknowledge their award box. MAHJONG_GAME_MANAGER owns one for the whole run: CheckTrophies after
// every board update (with the board's code) and after every count-up step (code 47); the award
// box shows fShown(); OK on the box calls fAcknowledge, which records and saves the trophy once.
// A trophy waiting in the queue is never announced again. Reads the manager's CAREER (not owned,
// outlives this); the profile is passed to each call. Main thread only. Unknown codes and numbers
// award nothing.
#pragma once

#include <vector>

#include "game/board/MAHJONG_LAYOUT.h"
#include "game/shell/TROPHY.h"

class CAREER;
class PLAYER_PROFILE;

class TROPHY_AWARDS {
 public:
  static constexpr int TROPHIES = TROPHY::COUNT;
  static constexpr int SLOTS = 12;
  // Codes: the count-up's, then the board's results (MAHJONG_LAYOUT::RESULT_...).
  static constexpr int CODE_XP = 47;
  static constexpr int CODE_PAIR = MAHJONG_LAYOUT::RESULT_PAIR_REMOVED;
  static constexpr int CODE_SHUFFLE = MAHJONG_LAYOUT::RESULT_SHUFFLE_USED;
  static constexpr int CODE_LEVEL_WON = MAHJONG_LAYOUT::RESULT_LEVEL_WON;

  // What the conditions look at besides the profile: the in-game multiplier and the board's pack
  // and level.
  struct PLAY_STATE {
    int _iMultiplier = 0;
    int _iPack = 0;
    int _iLevel = 0;
  };

  explicit TROPHY_AWARDS(const CAREER& career) : _career(career) {}

  static bool HaveTrophy(const PLAYER_PROFILE& profile, int n);
  // Whether trophy n's condition holds now (24..26 also need the level just won to hold 3 stars).
  bool fConditionHolds(int n, const PLAYER_PROFILE& profile, const PLAY_STATE& play) const;
  // The first trophy of the code's list that is neither held nor waiting and whose condition holds,
  // else 0.
  int CheckTrophiesReal(int code, const PLAYER_PROFILE& profile, const PLAY_STATE& play) const;
  // Runs CheckTrophiesReal and queues what it finds; true when a trophy was announced (the manager
  // then plays "trophie.ogg" and opens the box with the trophy fShown()).
  bool CheckTrophies(int code, const PLAYER_PROFILE& profile, const PLAY_STATE& play);

  // The trophy the award box shows, 0 when none waits.
  int fShown() const { return _vWaiting.empty() ? 0 : _vWaiting.front(); }
  const std::vector<int>& fWaiting() const { return _vWaiting; }
  // OK on the award box: the shown trophy joins the profile's list and the profile is saved (through
  // the career, so a running count-up saves its final values). Answers the trophy recorded (0 when
  // none waited); the next waiting one, if any, is then fShown() and wants its own box.
  int fAcknowledge(PLAYER_PROFILE& profile);
  // A player change forgets what the previous player had not acknowledged.
  void fClear() { _vWaiting.clear(); }

  // Progress towards trophy n in percent (0..100).
  float GetTrophyPercent(int n, const PLAYER_PROFILE& profile) const;
  // The trophy a shelf slot (1..12) shows: its best earned member, or minus the first member when
  // none is earned (the concealed picture). 0 for another slot.
  static int sSlotTrophy(int slot, const PLAYER_PROFILE& profile);
  // Levels won with 3 stars over all packs.
  static int sThreeStarLevels(const PLAYER_PROFILE& profile);

 private:
  bool fWaitingFor(int n) const;

  const CAREER& _career;  // the pack table's experience thresholds
  std::vector<int> _vWaiting;
};
