// The rules of the level start and end panels and the comics, apart from their drawing: the task
// lines of the start panel (one per value text), a task value as the panels write it, which star
// the end panel's wobble moves to next, where Next on the end panel leads, whether the start comics'
// speech text is drawn, and which form of a text with a count is shown. Static functions;
// MAHJONG_GAME_MANAGER calls them from LoadStartLevelScreen, the panels' drawing, UpdateEndLevelScreen
// and LoadStartComics. No state, no pointers. Task types outside the board's list are written as
// plain numbers; a task value of 0 is no task.
#pragma once

#include <map>
#include <string>

class LEVEL_PANELS {
 public:
  static constexpr int LAST_PACK = 6;
  static constexpr int LAST_LEVEL = 20;
  // A text that shows a count has its singular form under its key with this ending ("task_special"
  // and "task_special_one"); a table without it shows the plural form for every count.
  static constexpr const char* SINGULAR_SUFFIX = "_one";

  enum AFTER_LEVEL_END { TO_PACK_LEVELS = 0, TO_PACKS = 1, TO_END_COMICS = 2 };

  // A task value as text: a time task (the board's TASK_TIME) as minutes and seconds of at least two
  // digits each ("02:30"), any other in decimal.
  static std::wstring sTaskValueText(int type, int value);
  // The start panel's _mTasks: (value text, type) of task 1 then task 2, skipping values of 0; a
  // second task with the same text as the first is not added.
  static std::map<std::wstring, int> sStartTasks(int type1, int value1, int type2, int value2);
  // The end panel's star wobble: after running on star place `current` (1 or 2), the place it moves
  // to (2 for task 1 met, else 3 for task 2 met), or 0 when it stays.
  static int sNextStar(int current, bool task1Met, bool task2Met);
  // Next on the end panel: the end comics after the last level of the last pack for a player who
  // has not seen them, else the packs screen after a level 20 (the unlock glow queue is then
  // emptied), else the pack's level screen.
  static AFTER_LEVEL_END sAfterLevelEnd(int pack, int level, bool seenEndComics);
  // The start comics' speech text is drawn when it is not empty and does not begin with a space.
  static bool sComicTextShown(const std::wstring& text);
  // The key of the form a count is shown with: the singular key for a count of 1, the key itself
  // (the plural form, also used for 0) otherwise. English and German agree on this rule.
  static std::string sCountKey(const std::string& key, long long count);
  // The count a task line shows: the value of a moves or money task, -1 (no count) for another.
  static long long sTaskCount(int type, int value);
};
