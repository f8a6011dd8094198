// mahjong-level: checks a level file the way the game deals it. Loads the level (with the tile
// geometry of a tiles.xml when given), deals it with a seed of the game's random generator, and
// prints the tiles, layers, special tiles, available moves, whether the deal order clears the board
// with every tile free when taken, and which fallback the deal needed. With --deals N it deals N
// times in a row (seeds seed, seed+1, ...), as successive level starts of one run would.
// Exit code: 0 every deal is a full solution, 1 some deal is not, 2 bad arguments or unreadable file.
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "game/board/MAHJONG_LAYOUT.h"

namespace {

constexpr int kExitSolved = 0;
constexpr int kExitUnsolved = 1;
constexpr int kExitUsage = 2;
constexpr int kMaxDeals = 100000;

struct OPTIONS {
  const char* _sLevel = nullptr;
  const char* _sTiles = nullptr;
  unsigned long _ulSeed = 0;
  int _iDeals = 1;
};

void sUsage() {
  std::fprintf(stderr,
               "usage: mahjong-level [--seed N] [--deals N] [--tiles tiles.xml] level.xml\n"
               "  --seed N    first seed of the random generator (default 0, as the game starts)\n"
               "  --deals N   deal N times in a row, with the seeds counting up from --seed (default 1)\n"
               "  --tiles F   read the tile size and layer offsets from the tile-set file F\n");
}

bool sParseNumber(const char* text, unsigned long limit, unsigned long& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  value = std::strtoul(text, &end, 10);
  return *end == '\0' && value <= limit && text[0] != '-';
}

bool sParseOptions(int argc, char** argv, OPTIONS& options) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const bool hasValue = i + 1 < argc;
    unsigned long number = 0;
    if (std::strcmp(arg, "--seed") == 0 && hasValue && sParseNumber(argv[i + 1], 0xFFFFFFFFul, number)) {
      options._ulSeed = number;
      ++i;
    } else if (std::strcmp(arg, "--deals") == 0 && hasValue && sParseNumber(argv[i + 1], kMaxDeals, number) &&
               number > 0) {
      options._iDeals = static_cast<int>(number);
      ++i;
    } else if (std::strcmp(arg, "--tiles") == 0 && hasValue) {
      options._sTiles = argv[++i];
    } else if (arg[0] != '-' && !options._sLevel) {
      options._sLevel = arg;
    } else {
      return false;
    }
  }
  return options._sLevel != nullptr;
}

std::string sFallbackText(int flags) {
  static const struct {
    int _iFlag;
    const char* _sName;
  } names[] = {
      {MAHJONG_LAYOUT::DEAL_NOT_DEALT, "not dealt (fewer special candidates than specsTotal)"},
      {MAHJONG_LAYOUT::DEAL_SPECIAL_STUCK, "special tile could not be uncovered (deal stopped)"},
      {MAHJONG_LAYOUT::DEAL_SPECIAL_COVERED, "special tile paired while covered"},
      {MAHJONG_LAYOUT::DEAL_DEAD_END, "dead end (tiles taken as free)"},
      {MAHJONG_LAYOUT::DEAL_SWEEP_LIMIT, "sweep limit (tiles left undealt)"},
      {MAHJONG_LAYOUT::DEAL_FIXED_ASIDE, "fixed tiles set aside (more than half fixed)"},
      {MAHJONG_LAYOUT::DEAL_SPECIAL_UNPAIRED, "special tile without partner"},
      {MAHJONG_LAYOUT::DEAL_DISTANCE_LOWERED, "tilesDistance lowered to 0"},
      {MAHJONG_LAYOUT::DEAL_ODD_TILE, "odd tile dropped"},
  };
  std::string text;
  for (const auto& name : names) {
    if (!(flags & name._iFlag)) continue;
    if (!text.empty()) text += "; ";
    text += name._sName;
  }
  return text.empty() ? "none" : text;
}

std::string sGroupsText(const MAHJONG_LAYOUT& board) {
  const struct {
    bool _bOn;
    const char* _sName;
  } groups[] = {{board._bDigits, "digits"}, {board._bDots, "dots"},       {board._bBamboo, "bamboo"},
                {board._bDragons, "dragons"}, {board._bWinds, "winds"},   {board._bFlowers, "flowers"},
                {board._bSeasons, "seasons"}};
  std::string text;
  for (const auto& group : groups) {
    if (!group._bOn) continue;
    if (!text.empty()) text += " ";
    text += group._sName;
  }
  return text.empty() ? "none (bamboo is used)" : text;
}

std::string sTaskText(MAHJONG_LAYOUT::TASK_TYPE type, int value) {
  switch (type) {
    case MAHJONG_LAYOUT::TASK_TIME: return "time " + std::to_string(value) + " s";
    case MAHJONG_LAYOUT::TASK_MOVES: return "moves " + std::to_string(value);
    case MAHJONG_LAYOUT::TASK_MONEY: return "money " + std::to_string(value);
    case MAHJONG_LAYOUT::TASK_NONE: break;
  }
  return "none";
}

void sPrintLevel(const MAHJONG_LAYOUT& board, const char* fileName) {
  std::set<int> layers;
  int candidates = 0;
  int fixed = 0;
  int bonus = 0;
  for (const MAHJONG_CHIP* chip : board._vChips) {
    layers.insert(chip->GetLevel());
    candidates += chip->GetIsSpecial();
    fixed += chip->GetIsFixed();
    bonus += chip->GetIsBonus();
  }
  std::printf("level: %s (pack %d)\n", fileName, board._iPack);
  std::printf("tiles: %zu\n", board._vChips.size());
  std::printf("layers: %zu (highest %d)\n", layers.size(), board._iMaxLevel);
  std::printf("special candidates: %d (specsTotal %d)\n", candidates, board._iSpecsLeft);
  std::printf("fixed tiles: %d, bonus tiles: %d\n", fixed, bonus);
  std::printf("tilesDistance: %d\n", MAHJONG_LAYOUT::build_path_tiles_distance);
  std::printf("groups: %s\n", sGroupsText(board).c_str());
  std::printf("tasks: %s; %s\n", sTaskText(board._iTask1Type, board._iTask1Value).c_str(),
              sTaskText(board._iTask2Type, board._iTask2Value).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  OPTIONS options;
  if (!sParseOptions(argc, argv, options)) {
    sUsage();
    return kExitUsage;
  }
  if (options._sTiles) {
    pugi::xml_document tiles;
    if (!tiles.load_file(options._sTiles)) {
      std::fprintf(stderr, "mahjong-level: cannot read tile set %s\n", options._sTiles);
      return kExitUsage;
    }
    MAHJONG_LAYOUT::sReadChipGeometry(tiles);
  }
  pugi::xml_document level;
  const pugi::xml_parse_result parsed = level.load_file(options._sLevel);
  if (!parsed) {
    std::fprintf(stderr, "mahjong-level: cannot read %s: %s\n", options._sLevel, parsed.description());
    return kExitUsage;
  }

  QEL::QC_RANDOM random(static_cast<uint32_t>(options._ulSeed));
  QEL::qcRANDOM = &random;
  MAHJONG_LAYOUT board("", nullptr, false, nullptr, nullptr);
  int unsolved = 0;
  for (int deal = 0; deal < options._iDeals; ++deal) {
    const uint32_t seed = static_cast<uint32_t>(options._ulSeed + static_cast<unsigned long>(deal));
    random.fSetSeed(seed);
    board.fLoadLevel(level, options._sLevel);
    if (deal == 0) sPrintLevel(board, options._sLevel);
    board.BuildPath(false);
    const bool solves = !(board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_BREAKS_SOLUTION) && board.fDealOrderSolves();
    unsolved += !solves;
    board.CalcSpecsLeft();
    board.fCheckIsFreeForAll();
    const int moves = board.CalcAvailableMoves();
    std::printf("deal seed %u: tiles %zu, pairs %zu, special phase pairs %d, special tiles %d, moves available %d, "
                "solution %s, fallback: %s\n",
                seed, board._vChips.size(), board._vDealOrder.size() / 2, board._iDealMoves, board._iSpecsLeft, moves,
                solves ? "yes" : "no", sFallbackText(board._iDealFallbacks).c_str());
  }
  if (options._iDeals > 1) std::printf("deals without a full solution: %d of %d\n", unsolved, options._iDeals);
  QEL::qcRANDOM = nullptr;
  return unsolved == 0 ? kExitSolved : kExitUnsolved;
}
