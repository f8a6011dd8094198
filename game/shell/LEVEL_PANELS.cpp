/*
 * Pure helpers for the level start and end panels, with no state. They format task values, build
 * the start panel's task map, pick where the star wobble moves next, choose where Next leads, and
 * pick the text key for a count.
 */
#include "game/shell/LEVEL_PANELS.h"

#include <string>

#include "game/board/MAHJONG_LAYOUT.h"

namespace {

constexpr int kSecondsPerMinute = 60;

std::wstring sTwoDigits(int value) {
  std::wstring text = std::to_wstring(value);
  // Pads only a single character: 5 gives "05", while 125 stays "125".
  return text.size() < 2 ? L"0" + text : text;
}

}  // namespace

std::wstring LEVEL_PANELS::sTaskValueText(int type, int value) {
  if (type != MAHJONG_LAYOUT::TASK_TIME) return std::to_wstring(value);
  // 150 seconds gives "02" + ":" + "30"; the minutes are not capped at 99.
  return sTwoDigits(value / kSecondsPerMinute) + L":" + sTwoDigits(value % kSecondsPerMinute);
}

std::map<std::wstring, int> LEVEL_PANELS::sStartTasks(int type1, int value1, int type2, int value2) {
  std::map<std::wstring, int> tasks;
  // emplace keeps the first entry for a text, so a second task with equal text is dropped; the map
  // then iterates in text order, not task order.
  if (value1 != 0) tasks.emplace(sTaskValueText(type1, value1), type1);
  if (value2 != 0) tasks.emplace(sTaskValueText(type2, value2), type2);
  return tasks;
}

int LEVEL_PANELS::sNextStar(int current, bool task1Met, bool task2Met) {
  if (current == 1 && task1Met) return 2;
  // From place 2 only task 2 matters; from place 1 task 1 wins over task 2.
  if ((current == 1 || current == 2) && task2Met) return 3;
  return 0;
}

LEVEL_PANELS::AFTER_LEVEL_END LEVEL_PANELS::sAfterLevelEnd(int pack, int level, bool seenEndComics) {
  if (pack == LAST_PACK && level == LAST_LEVEL && !seenEndComics) return TO_END_COMICS;
  return level == LAST_LEVEL ? TO_PACKS : TO_PACK_LEVELS;
}

bool LEVEL_PANELS::sComicTextShown(const std::wstring& text) { return !text.empty() && text[0] != L' '; }

std::string LEVEL_PANELS::sCountKey(const std::string& key, long long count) {
  return count == 1 ? key + SINGULAR_SUFFIX : key;
}

long long LEVEL_PANELS::sTaskCount(int type, int value) {
  return type == MAHJONG_LAYOUT::TASK_MOVES || type == MAHJONG_LAYOUT::TASK_MONEY ? value : -1;
}
