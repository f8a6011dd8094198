// mahjong-level: checks a level file the way the game deals it. Loads the level with the shipped
// tile geometry (or that of --tiles), deals it as a fresh start of the game with a seed of the game's
// random generator, and prints the tiles, layers, special tiles, available moves, whether the deal
// order clears the board with every tile free when taken, and which fallback the deal needed. With
// --deals N it deals N times (seeds seed, seed+1, ...); each deal starts afresh, so --seed k alone
// repeats the line "seed k" of a longer run. --play lets a simulated player play every deal; --survey
// runs the content check over a folder of levels, with the trophy check over a whole career (see
// LEVEL_SURVEY.h).
// Exit code: 0 every deal is a full solution (survey: every level keeps the rules), 1 some deal is
// not, 2 bad arguments or unreadable file.
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "tools/mahjong-level/LEVEL_PLAYER.h"
#include "tools/mahjong-level/LEVEL_SURVEY.h"

namespace {

// Exit codes of the single-level mode. With --survey, main returns the code of LEVEL_SURVEY::sRun
// instead.
constexpr int kExitSolved = 0;
constexpr int kExitUnsolved = 1;
constexpr int kExitUsage = 2;
// Largest --deals accepted. Zero or a larger count is a usage error.
constexpr int kMaxDeals = 100000;
// Largest --pace in seconds. The value must also be above zero.
constexpr float kMaxPace = 600.0f;

// The command line as parsed. Once sParseOptions succeeds, exactly one of _sLevel and _sSurvey is
// set. The single-level mode ignores balance, player, record, packs, min-wins and pace, and the
// survey never sees --seed, --play or --no-reshuffle.
struct OPTIONS {
  const char* _sLevel = nullptr;
  const char* _sTiles = MAHJONG_SHIPPED_TILES;
  const char* _sSurvey = nullptr;
  const char* _sBalance = MAHJONG_SHIPPED_BALANCE;
  const char* _sPlayer = MAHJONG_SHIPPED_PLAYER;
  const char* _sRecord = nullptr;
  LEVEL_SCORE::PACE _pace;
  unsigned long _ulSeed = 0;
  int _iDeals = 0;  // 0: one deal, or the survey's default
  bool _bPlay = false;
  LEVEL_PLAYER::KIND _iPlayer = LEVEL_PLAYER::KIND_HINT;
  bool _bReshuffles = true;
  int _iFirstPack = 1;
  int _iLastPack = 6;
  double _fMinWins = LEVEL_SURVEY::MIN_WIN_SHARE;
};

void sUsage() {
  std::fprintf(stderr,
               "usage: mahjong-level [--seed N] [--deals N] [--tiles tiles.xml] [--play KIND] [--no-reshuffle]\n"
               "                     level.xml\n"
               "       mahjong-level --survey FOLDER [--deals N] [--packs A-B] [--min-wins X] [--tiles tiles.xml]\n"
               "                     [--balance balance.xml] [--player default_player.xml] [--pace S] [--record F]\n"
               "  --seed N        first seed of the random generator (default 0, as the game starts)\n"
               "  --deals N       deal N times, with the seeds counting up from --seed (default 1; survey 200)\n"
               "  --tiles F       tile size and layer offsets from the tile-set file F (default: the shipped one)\n"
               "  --play KIND     a simulated player plays every deal: first (first free pair), random (a random\n"
               "                  free pair) or hint (the hint's pair), with the reshuffle charged as in play\n"
               "  --no-reshuffle  the simulated player never reshuffles\n"
               "  --survey F      every level file of folder F: the content check, with a table per pack\n"
               "  --packs A-B     only packs A to B in the survey\n"
               "  --min-wins X    the survey's least share of games won per level (default 0.99)\n"
               "  --balance F     the scoring table (default: the shipped one)\n"
               "  --player F      the new player file with the rank and pack tables (default: the shipped one)\n"
               "  --pace S        seconds the surveyed player takes for a pair and for a reshuffle (default 3)\n"
               "  --record F      writes each level's percentiles of moves, seconds and score to F\n");
}

// Accepts only a whole decimal argument no greater than limit: a null or empty text, trailing
// characters such as "12x", or a larger value fail. strtoul would turn "-1" into a huge value, so
// a leading minus is refused separately.
bool sParseNumber(const char* text, unsigned long limit, unsigned long& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  value = std::strtoul(text, &end, 10);
  return *end == '\0' && value <= limit && text[0] != '-';
}

// Walks argv once. An option with a value consumes the next argument through the ++i at the loop's
// end. An option whose value is absent or invalid starts with '-', so it reaches the last branch
// and parsing fails; for example "--deals 0" fails number > 0 and gives the usage text.
bool sParseOptions(int argc, char** argv, OPTIONS& options) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    unsigned long number = 0;
    int first = 0;
    int last = 0;
    char rest = 0;
    if (std::strcmp(arg, "--seed") == 0 && sParseNumber(value, 0xFFFFFFFFul, number)) {
      options._ulSeed = number;
    } else if (std::strcmp(arg, "--deals") == 0 && sParseNumber(value, kMaxDeals, number) && number > 0) {
      options._iDeals = static_cast<int>(number);
    } else if (std::strcmp(arg, "--tiles") == 0 && value) {
      options._sTiles = value;
    } else if (std::strcmp(arg, "--play") == 0 && LEVEL_PLAYER::sParseKind(value, options._iPlayer)) {
      options._bPlay = true;
    } else if (std::strcmp(arg, "--survey") == 0 && value) {
      options._sSurvey = value;
    } else if (std::strcmp(arg, "--balance") == 0 && value) {
      options._sBalance = value;
    } else if (std::strcmp(arg, "--player") == 0 && value) {
      options._sPlayer = value;
    } else if (std::strcmp(arg, "--record") == 0 && value) {
      options._sRecord = value;
    } else if (std::strcmp(arg, "--pace") == 0 && value && std::sscanf(value, "%f%c", &options._pace._fPair, &rest) == 1 &&
               options._pace._fPair > 0.0f && options._pace._fPair <= kMaxPace) {
      options._pace._fReshuffle = options._pace._fPair;
    } else if (std::strcmp(arg, "--packs") == 0 && value &&
               std::sscanf(value, "%d-%d%c", &first, &last, &rest) == 2 && first <= last) {
      options._iFirstPack = first;
      options._iLastPack = last;
    } else if (std::strcmp(arg, "--min-wins") == 0 && value &&
               std::sscanf(value, "%lf%c", &options._fMinWins, &rest) == 1 && options._fMinWins >= 0.0 &&
               options._fMinWins <= 1.0) {
    } else if (std::strcmp(arg, "--no-reshuffle") == 0) {
      options._bReshuffles = false;
      continue;
    } else if (arg[0] != '-' && !options._sLevel) {
      options._sLevel = arg;
      continue;
    } else {
      return false;
    }
    ++i;  // the option's value
  }
  // Exactly one mode is allowed: a level file or --survey, not both and not neither.
  return (options._sLevel != nullptr) != (options._sSurvey != nullptr);
}

// Joins the names of every set flag in table order. For example, DEAL_DEAD_END | DEAL_ODD_TILE
// gives "dead end (tiles taken as free); odd tile dropped", and no set flag gives "none".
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
      {MAHJONG_LAYOUT::DEAL_FACES_DRAWN, "reshuffle drew new faces"},
  };
  std::string text;
  for (const auto& name : names) {
    if (!(flags & name._iFlag)) continue;
    if (!text.empty()) text += "; ";
    text += name._sName;
  }
  return text.empty() ? "none" : text;
}

// Space-separated names of the groups the level switches on, in this fixed order, or the bracketed
// text when none is on.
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

// A value outside the listed cases falls out of the switch to "none", just as TASK_NONE does.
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
  // Counts distinct layer numbers among the tiles; this count is printed beside the board's own
  // highest layer.
  std::set<int> layers;
  const size_t candidates = board._vSpecialCandidates.size();  // all of them, kept or not
  int fixed = 0;
  int bonus = 0;
  // Each bool getter adds 0 or 1 to its count.
  for (const MAHJONG_CHIP* chip : board._vChips) {
    layers.insert(chip->GetLevel());
    fixed += chip->GetIsFixed();
    bonus += chip->GetIsBonus();
  }
  std::printf("level: %s (pack %d)\n", fileName, board._iPack);
  std::printf("tiles: %zu\n", board._vChips.size());
  std::printf("layers: %zu (highest %d)\n", layers.size(), board._iMaxLevel);
  std::printf("special candidates: %zu (specsTotal %d)\n", candidates, board._iSpecsLeft);
  std::printf("fixed tiles: %d, bonus tiles: %d\n", fixed, bonus);
  // This value is class-wide, not a field of this board.
  std::printf("tilesDistance: %d\n", MAHJONG_LAYOUT::build_path_tiles_distance);
  std::printf("groups: %s\n", sGroupsText(board).c_str());
  std::printf("tasks: %s; %s\n", sTaskText(board._iTask1Type, board._iTask1Value).c_str(),
              sTaskText(board._iTask2Type, board._iTask2Value).c_str());
}

}  // namespace

// In single-level mode the exit code depends only on whether every deal order is a full solution,
// never on the simulated player's wins.
int main(int argc, char** argv) {
  OPTIONS options;
  if (!sParseOptions(argc, argv, options)) {
    sUsage();
    return kExitUsage;
  }
  // The tile geometry is read before either mode runs, so --tiles also applies to the survey.
  pugi::xml_document tiles;
  if (!tiles.load_file(options._sTiles)) {
    std::fprintf(stderr, "mahjong-level: cannot read tile set %s\n", options._sTiles);
    return kExitUsage;
  }
  MAHJONG_LAYOUT::sReadChipGeometry(tiles);
  if (options._sSurvey) {
    LEVEL_SURVEY::OPTIONS survey;
    survey._sFolder = options._sSurvey;
    // Without --deals, the survey keeps its own default count.
    if (options._iDeals > 0) survey._iDeals = options._iDeals;
    survey._iFirstPack = options._iFirstPack;
    survey._iLastPack = options._iLastPack;
    survey._fMinWins = options._fMinWins;
    survey._sBalance = options._sBalance;
    survey._sPlayer = options._sPlayer;
    // An empty record path tells the survey to write no record.
    survey._sRecord = options._sRecord ? options._sRecord : "";
    survey._pace = options._pace;
    return LEVEL_SURVEY::sRun(survey);
  }
  pugi::xml_document level;
  const pugi::xml_parse_result parsed = level.load_file(options._sLevel);
  if (!parsed) {
    std::fprintf(stderr, "mahjong-level: cannot read %s: %s\n", options._sLevel, parsed.description());
    return kExitUsage;
  }

  // _iDeals 0 means one deal.
  const int deals = std::max(options._iDeals, 1);
  // The generator is installed as the game's global for the deal loop. Every earlier return
  // happens before it is set.
  QEL::QC_RANDOM random(static_cast<uint32_t>(options._ulSeed));
  QEL::qcRANDOM = &random;
  // One board serves every deal; each sDealFresh call deals the level onto it afresh.
  MAHJONG_LAYOUT board("", nullptr, false, nullptr, nullptr);
  int unsolved = 0;
  int wins = 0;
  for (int deal = 0; deal < deals; ++deal) {
    // Seeds count up from --seed and are reduced to 32 bits, so --seed 4294967295 --deals 2 deals
    // seeds 4294967295 and 0.
    const uint32_t seed = static_cast<uint32_t>(options._ulSeed + static_cast<unsigned long>(deal));
    const bool solves = LEVEL_SURVEY::sDealFresh(board, level, options._sLevel, random, seed);
    // Printed once, after the first deal, so the candidate count shown is that deal's.
    if (deal == 0) sPrintLevel(board, options._sLevel);  // the level as loaded, with the deal's candidates
    unsolved += !solves;
    // Recomputes the special tile count, tile freedom and available moves on the dealt board
    // before they are printed.
    board.CalcSpecsLeft();
    board.fCheckIsFreeForAll();
    const int moves = board.CalcAvailableMoves();
    // The pair count is half the deal order's length, and the fallback text names every flag the
    // deal set.
    std::printf("deal seed %u: tiles %zu, pairs %zu, special phase pairs %d, special tiles %d, moves available %d, "
                "solution %s, fallback: %s\n",
                seed, board._vChips.size(), board._vDealOrder.size() / 2, board._iDealMoves, board._iSpecsLeft, moves,
                solves ? "yes" : "no", sFallbackText(board._iDealFallbacks).c_str());
    if (!options._bPlay) continue;
    // The player is given the deal's own seed, so a play line repeats with --seed alone, like the
    // deal line.
    LEVEL_PLAYER player(options._iPlayer, options._bReshuffles, seed);
    const LEVEL_PLAYER::RESULT result = player.fPlay(board);
    wins += result._bWon;
    std::printf("play seed %u: %s player %s after %d pairs, tiles left %d, reshuffles used %d (%d without a full "
                "solution)\n",
                seed, LEVEL_PLAYER::sKindName(options._iPlayer), result._bWon ? "won" : "stuck", result._iPairs,
                result._iTilesLeft, result._iReshuffles, result._iDeadReshuffles);
  }
  // The unsolved total prints only for a run of more than one deal; the win total prints whenever
  // --play was given.
  if (deals > 1) std::printf("deals without a full solution: %d of %d\n", unsolved, deals);
  if (options._bPlay) std::printf("games won: %d of %d\n", wins, deals);
  // Clears the global before random, a local, goes out of scope.
  QEL::qcRANDOM = nullptr;
  return unsolved == 0 ? kExitSolved : kExitUnsolved;
}
