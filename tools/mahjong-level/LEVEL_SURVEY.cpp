// The content check: every level over many seeds, the two simulated games per deal, the tables, the
// rules, the trophy check and the record of each level's spread of moves, time and score.
#include "tools/mahjong-level/LEVEL_SURVEY.h"

#include <dirent.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/TROPHY_AWARDS.h"
#include "tools/mahjong-level/LEVEL_CAREER.h"
#include "tools/mahjong-level/LEVEL_PLAYER.h"

namespace {

// A level file as read from its name: its pack, its level and the name itself.
struct LEVEL_FILE {
  int _iPack = 0;
  int _iLevel = 0;
  std::string _sName;
};

// Sums over the deals of one level, or of one pack.
struct TALLY {
  int _iLevels = 0;
  // Number of deals; fMean divides by it, so rates such as wins and stars are per deal, lost games
  // included.
  long _lDeals = 0;
  long _lTiles = 0;
  long _lUnsolved = 0;
  long _lStartMoves = 0;
  long _lStuck = 0;        // hint player without reshuffles got stuck
  long _lWins = 0;         // hint player with reshuffles won
  long _lReshuffles = 0;   // reshuffles that winning or losing game spent
  // Divided by wins, not deals, in fShare.
  double _dShare = 0.0;    // sum over won games of the share of tiles removed
  long _lEarly = 0;        // won games whose special tiles all went within EARLY_PAIRS pairs
  long _lTaskMet[2] = {};  // games meeting task 1, task 2
  long _lTwoStars = 0;     // games won with at least two stars
  long _lThreeStars = 0;
  long _lScore = 0;        // sum of the scores of won games
  int _iMaxMultiplier = 0;

  // Pack and overall totals are built by adding level tallies; every field is summed except the
  // highest multiplier, which keeps the larger.
  void fAdd(const TALLY& other) {
    _iLevels += other._iLevels;
    _lDeals += other._lDeals;
    _lTiles += other._lTiles;
    _lUnsolved += other._lUnsolved;
    _lStartMoves += other._lStartMoves;
    _lStuck += other._lStuck;
    _lWins += other._lWins;
    _lReshuffles += other._lReshuffles;
    _dShare += other._dShare;
    _lEarly += other._lEarly;
    _lTaskMet[0] += other._lTaskMet[0];
    _lTaskMet[1] += other._lTaskMet[1];
    _lTwoStars += other._lTwoStars;
    _lThreeStars += other._lThreeStars;
    _lScore += other._lScore;
    _iMaxMultiplier = std::max(_iMaxMultiplier, other._iMaxMultiplier);
  }
  // Zero when there are no deals, so an empty tally prints zeros rather than dividing by zero.
  double fMean(long value) const { return _lDeals ? static_cast<double>(value) / static_cast<double>(_lDeals) : 0.0; }
  // Share and mean score are over won games only, and zero when none was won.
  double fShare() const { return _lWins ? _dShare / static_cast<double>(_lWins) : 0.0; }
  double fMeanScore() const { return _lWins ? static_cast<double>(_lScore) / static_cast<double>(_lWins) : 0.0; }
};

// One level's result: its tally, its tasks and its games.
struct LEVEL_RESULT {
  TALLY _tally;
  int _iTasks = 0;  // tasks with a type and a value
  std::vector<LEVEL_CAREER::GAME> _vGames;
  std::vector<int> _vSeconds;  // per game, RECORD_LOST when lost
};

std::vector<LEVEL_FILE> sLevelFiles(const std::string& folder, int firstPack, int lastPack) {
  std::vector<LEVEL_FILE> files;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return files;
  while (const dirent* entry = readdir(dir)) {
    LEVEL_FILE file;
    char tail[8] = {};
    // Only names of the form pk<n>lv<n> followed by a tail are kept. The tail takes at most seven
    // characters, so "pk1lv3.xml.bak" reads ".xml.ba" and fails the check below.
    if (std::sscanf(entry->d_name, "pk%dlv%d%7s", &file._iPack, &file._iLevel, tail) != 3) continue;
    if (std::string(tail) != ".xml" || file._iPack < firstPack || file._iPack > lastPack) continue;
    file._sName = entry->d_name;
    files.push_back(file);
  }
  closedir(dir);
  // readdir gives no fixed order, so files are sorted by pack and then by level number: pk1lv9
  // comes before pk1lv10.
  std::sort(files.begin(), files.end(), [](const LEVEL_FILE& a, const LEVEL_FILE& b) {
    return std::tie(a._iPack, a._iLevel) < std::tie(b._iPack, b._iLevel);
  });
  return files;
}

using PLACE = std::tuple<float, float, int>;

// A tile's slot, given by x, y and layer, identifies the same place again after the level is
// reloaded.
PLACE sPlace(const MAHJONG_CHIP* chip) { return PLACE(chip->_vPos.x, chip->_vPos.y, chip->GetLevel()); }

// The dealt board, tile by tile in drawing order, so that the same deal can be played twice.
struct DEALT_TILE {
  PLACE _place;
  int _iType;
  bool _bSpecial;
};

// The snapshot follows the order of _vChips, which sRestore puts back.
std::vector<DEALT_TILE> sSnapshot(const MAHJONG_LAYOUT& board) {
  std::vector<DEALT_TILE> tiles;
  for (const MAHJONG_CHIP* chip : board._vChips) tiles.push_back({sPlace(chip), chip->GetType(), chip->GetIsSpecial()});
  return tiles;
}

// Reloads the level and gives it the snapshot's faces, special marks and order.
void sRestore(MAHJONG_LAYOUT& board, const pugi::xml_document& level, const char* fileName,
              const std::vector<DEALT_TILE>& tiles) {
  // Reloading gives fresh chips at the same places; their faces and special marks are then set by
  // place from the snapshot.
  board.fLoadLevel(level, fileName);
  std::map<PLACE, MAHJONG_CHIP*> byPlace;
  for (MAHJONG_CHIP* chip : board._vChips) byPlace[sPlace(chip)] = chip;
  std::vector<MAHJONG_CHIP*> order;
  for (const DEALT_TILE& tile : tiles) {
    MAHJONG_CHIP* chip = byPlace[tile._place];
    chip->SetType(tile._iType);
    chip->SetSpecial(tile._bSpecial);
    order.push_back(chip);
  }
  // Only _vChips takes the snapshot order; the other lists stay as fLoadLevel left them.
  board._vChips = order;
}

// Whether a won game meets a task, by the rules of the level's end.
bool sTaskMet(MAHJONG_LAYOUT::TASK_TYPE type, int value, const LEVEL_PLAYER::RESULT& result) {
  // A value of 0 means no task, and a lost game meets no task.
  if (value == 0 || !result._bWon) return false;
  switch (type) {
    // Money needs at least the value as score, moves needs at most the value in pairs, and time
    // needs at most the value in seconds.
    case MAHJONG_LAYOUT::TASK_MONEY: return value <= result._iScore;
    case MAHJONG_LAYOUT::TASK_MOVES: return value >= result._iPairs;
    case MAHJONG_LAYOUT::TASK_TIME: return static_cast<float>(value) >= result._fSeconds;
    default: return false;
  }
}

LEVEL_RESULT sSurveyLevel(MAHJONG_LAYOUT& board, const pugi::xml_document& level, const char* fileName,
                          const pugi::xml_document& balance, QEL::QC_RANDOM& random, const LEVEL_SURVEY::OPTIONS& options) {
  LEVEL_RESULT out;
  TALLY& tally = out._tally;
  tally._iLevels = 1;
  // Deal n uses seed n, so each run plays the same deals.
  for (int deal = 0; deal < options._iDeals; ++deal) {
    const uint32_t seed = static_cast<uint32_t>(deal);
    // sDealFresh is false when the deal is not a full solution; such a deal is still played and
    // counted.
    tally._lUnsolved += !LEVEL_SURVEY::sDealFresh(board, level, fileName, random, seed);
    ++tally._lDeals;
    tally._lTiles += static_cast<long>(board._vChips.size());
    board.fCheckIsFreeForAll();
    tally._lStartMoves += board.CalcAvailableMoves();
    const std::vector<DEALT_TILE> dealt = sSnapshot(board);
    // The generator state after dealing is kept so that the second game starts from it, however
    // far the first game moved it.
    const uint32_t state = random._ulSeed;
    const MAHJONG_LAYOUT::TASK_TYPE types[2] = {board._iTask1Type, board._iTask2Type};
    const int values[2] = {board._iTask1Value, board._iTask2Value};
    // Counts the tasks that have both a type and a nonzero value. The level is the same for each
    // deal, so each deal gives the same count.
    out._iTasks = (types[0] != MAHJONG_LAYOUT::TASK_NONE && values[0] != 0) +
                  (types[1] != MAHJONG_LAYOUT::TASK_NONE && values[1] != 0);

    // The first game uses the hint player without reshuffles and the default pace; only whether it
    // got stuck is counted.
    LEVEL_PLAYER alone(LEVEL_PLAYER::KIND_HINT, false, seed);
    // The balance is read before each game, after the deal; LEVEL_SCORE copies the board's scoring
    // values when it is built.
    board.fReadBalance(&balance);
    tally._lStuck += !alone.fPlay(board)._bWon;

    // The first game deleted tiles, so the same deal is rebuilt from the snapshot before the
    // second game.
    sRestore(board, level, fileName, dealt);
    board.fReadBalance(&balance);
    random.fSetSeed(state);
    LEVEL_PLAYER helped(LEVEL_PLAYER::KIND_HINT, true, seed, options._pace);
    const LEVEL_PLAYER::RESULT result = helped.fPlay(board);
    tally._lWins += result._bWon;
    tally._lReshuffles += result._iReshuffles;
    LEVEL_CAREER::GAME game;
    game._bWon = result._bWon;
    game._iPairs = result._iPairs;
    game._iReshuffles = result._iReshuffles;
    game._iScore = result._iScore;
    game._iMaxMultiplier = result._iMaxMultiplier;
    if (result._bWon) {
      // A minimum of 1 keeps the share defined on a board dealt with no tiles.
      const int tiles = std::max(result._iTilesAtStart, 1);
      tally._dShare += static_cast<double>(tiles - result._iTilesLeft) / static_cast<double>(tiles);
      tally._lEarly += result._iPairs <= LEVEL_SURVEY::EARLY_PAIRS;
      tally._lScore += result._iScore;
      // One star for the win, plus one for each task met, so three at most.
      game._iStars = 1;
      for (int task = 0; task < 2; ++task) {
        const bool met = sTaskMet(types[task], values[task], result);
        tally._lTaskMet[task] += met;
        game._iStars += met;
      }
      tally._lTwoStars += game._iStars >= 2;
      tally._lThreeStars += game._iStars == 3;
    }
    tally._iMaxMultiplier = std::max(tally._iMaxMultiplier, result._iMaxMultiplier);
    out._vGames.push_back(game);
    // A lost game's time is recorded as RECORD_LOST, so losses take part in the percentiles.
    out._vSeconds.push_back(result._bWon ? static_cast<int>(result._fSeconds) : LEVEL_SURVEY::RECORD_LOST);
  }
  return out;
}

// One line of a table: name, then the means and shares of the tally.
void sPrintRow(const char* name, const TALLY& t) {
  // The columns line up with the widths in sPrintHeader; the two must change together.
  std::printf("%-12s %6d %7.1f %7.2f %8.1f%% %7.1f%% %8.2f %8ld | %6.1f%% %6.1f%% %6.1f%% %6.1f%% %6.1f%% %6.1f%% %8.0f %5d\n",
              name, t._iLevels, t.fMean(t._lTiles), t.fMean(t._lStartMoves), 100.0 * t.fMean(t._lStuck),
              100.0 * t.fMean(t._lWins), t.fMean(t._lReshuffles), t._lUnsolved, 100.0 * t.fShare(),
              100.0 * t.fMean(t._lEarly), 100.0 * t.fMean(t._lTaskMet[0]), 100.0 * t.fMean(t._lTaskMet[1]),
              100.0 * t.fMean(t._lTwoStars), 100.0 * t.fMean(t._lThreeStars), t.fMeanScore(), t._iMaxMultiplier);
}

void sPrintHeader(const char* first) {
  std::printf("%-12s %6s %7s %7s %9s %8s %8s %8s | %7s %7s %7s %7s %7s %7s %8s %5s\n", first, "levels", "tiles", "moves",
              "stuck", "wins", "reshuf", "unsolved", "share", "early", "task1", "task2", "2star", "3star", "score",
              "mult");
}

// The value at percentile p (0..100) of the values, nearest rank.
int sPercentile(std::vector<int> values, int p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank: with 10 values and p 25, rank is (250 + 99) / 100 = 3, giving the third
  // smallest; p 0 gives the smallest and p 100 the largest.
  const size_t rank = (values.size() * static_cast<size_t>(p) + 99) / 100;
  return values[std::min(values.size() - 1, rank > 0 ? rank - 1 : 0)];
}

// The record line of a level: its name and, for moves, seconds and score in turn, the percentiles.
std::string sRecordLine(const std::string& name, const LEVEL_RESULT& level) {
  std::vector<int> moves;
  std::vector<int> scores;
  for (const LEVEL_CAREER::GAME& game : level._vGames) {
    // A lost game enters the moves list as RECORD_LOST and the score list as 0.
    moves.push_back(game._bWon ? game._iPairs : LEVEL_SURVEY::RECORD_LOST);
    scores.push_back(game._bWon ? game._iScore : 0);
  }
  std::string line = name;
  const std::vector<int>* const lists[] = {&moves, &level._vSeconds, &scores};
  for (const std::vector<int>* values : lists) {
    line += '\t';
    // Percentiles run RECORD_STEP, 2 × RECORD_STEP and so on below 100, separated by spaces, with
    // a tab before each of the three lists.
    for (int p = LEVEL_SURVEY::RECORD_STEP; p < 100; p += LEVEL_SURVEY::RECORD_STEP) {
      if (p != LEVEL_SURVEY::RECORD_STEP) line += ' ';
      line += std::to_string(sPercentile(*values, p));
    }
  }
  return line + '\n';
}

bool sWriteRecord(const std::string& path, const std::vector<std::pair<std::string, LEVEL_RESULT>>& levels,
                  const LEVEL_SURVEY::OPTIONS& options) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  // Header lines begin with '#', so a reader can tell them from level lines.
  std::fprintf(file,
               "# The hint-following player's games per level (mahjong-level --survey --record), %d deals, %.1f s a "
               "pair, %.1f s a reshuffle:\n# level, then percentiles %d, %d, ... %d of its moves, its seconds and its "
               "score (a lost game: %d moves and seconds, score 0).\n",
               options._iDeals, options._pace._fPair, options._pace._fReshuffle, LEVEL_SURVEY::RECORD_STEP,
               2 * LEVEL_SURVEY::RECORD_STEP, 100 - LEVEL_SURVEY::RECORD_STEP, LEVEL_SURVEY::RECORD_LOST);
  for (const auto& level : levels) std::fputs(sRecordLine(level.first, level.second).c_str(), file);
  // Success depends on fclose too, since buffered writes can fail only when the file is closed.
  return std::fclose(file) == 0;
}

// The multiplier the highest multiplier trophy asks for, from the trophy rules themselves.
int sTopMultiplier() {
  // Tries multipliers 1 up to 999 against the trophy's own condition, with an empty profile and
  // career, and returns the first that holds, or 0 when none does.
  constexpr int kTopTrophy = 23;
  constexpr int kLargest = 1000;
  TROPHY_AWARDS::PLAY_STATE play;
  const CAREER career;
  const TROPHY_AWARDS awards(career);
  const PLAYER_PROFILE profile("", L"");
  for (play._iMultiplier = 1; play._iMultiplier < kLargest; ++play._iMultiplier) {
    if (awards.fConditionHolds(kTopTrophy, profile, play)) return play._iMultiplier;
  }
  return 0;
}

// The trophy check over a whole career; its findings go to failures.
void sCheckTrophies(const LEVEL_SURVEY::OPTIONS& options, const std::vector<std::pair<LEVEL_FILE, LEVEL_RESULT>>& levels,
                    std::vector<std::string>& failures) {
  LEVEL_CAREER career;
  // Anything but 1 from fReadPlayerFile is a failure, and the trophy check stops there.
  if (career.fReadPlayerFile(options._sPlayer) != 1) {
    failures.push_back("the player file " + options._sPlayer + " cannot be read");
    return;
  }
  // Each level's games are those of the hint player with reshuffles.
  for (const auto& level : levels) career.fSetGames(level.first._iPack, level.first._iLevel, level.second._vGames);
  // A career that cannot run is reported but not added to the failures.
  if (!career.fRun()) {
    std::printf("\ntrophies: not checked (the career needs every level of packs 1 to 6)\n");
    return;
  }
  std::printf("\ntrophies: a player at %.1f s a pair plays pass 1 of the career for three stars everywhere (%d games, "
              "%d levels with three stars), then passes of one game a level (%d games in %d passes)\n",
              options._pace._fPair, career.fFirstPassGames(), career.fThreeStarLevels(), career.fGames(),
              LEVEL_CAREER::MAX_PASSES);
  if (career.fLockedPack() != 0) {
    failures.push_back("the career's pack " + std::to_string(career.fLockedPack()) + " never opens");
  }
  for (int n = 1; n <= LEVEL_CAREER::TROPHIES; ++n) {
    const LEVEL_CAREER::FOUND& found = career.fFound(n);
    // Pass 0 means the career never earned the trophy.
    if (found._iPass == 0) {
      std::printf("trophy %2d: not earned\n", n);
      failures.push_back("trophy " + std::to_string(n) + " is not earned by the career's player");
      continue;
    }
    std::printf("trophy %2d: pass %d, pk%dlv%d, game %d\n", n, found._iPass, found._iPack, found._iLevel, found._iGames);
  }
  const int top = sTopMultiplier();
  int levelsWithTop = 0;
  for (const auto& level : levels) {
    const std::vector<LEVEL_CAREER::GAME>& games = level.second._vGames;
    const long reached = std::count_if(games.begin(), games.end(),
                                       [top](const LEVEL_CAREER::GAME& g) { return g._iMaxMultiplier >= top; });
    // A level counts when at least MULTIPLIER_GAMES of its games reach the multiplier; a level
    // with no games never counts.
    levelsWithTop += !games.empty() && static_cast<double>(reached) >= LEVEL_SURVEY::MULTIPLIER_GAMES * games.size();
  }
  std::printf("multiplier %d: reached in at least %.0f %% of the games on %d levels\n", top,
              100.0 * LEVEL_SURVEY::MULTIPLIER_GAMES, levelsWithTop);
  if (levelsWithTop < LEVEL_SURVEY::MULTIPLIER_LEVELS) {
    failures.push_back("multiplier " + std::to_string(top) + " is reached on " + std::to_string(levelsWithTop) +
                       " levels, under " + std::to_string(LEVEL_SURVEY::MULTIPLIER_LEVELS));
  }
}

// The rules of one level; what it breaks goes to failures.
void sCheckLevel(const std::string& name, const LEVEL_RESULT& level, const LEVEL_SURVEY::OPTIONS& options,
                 std::vector<std::string>& failures) {
  const TALLY& tally = level._tally;
  char text[200];
  // Every format given to fail takes exactly two floating values: the measured value, then the
  // limit.
  auto fail = [&](const char* format, double value, double limit) {
    std::snprintf(text, sizeof text, format, value, limit);
    failures.push_back(name + text);
  };
  // A single deal that is not a full solution fails the level.
  if (tally._lUnsolved > 0) failures.push_back(name + ": " + std::to_string(tally._lUnsolved) + " deals are not a full solution");
  if (tally.fMean(tally._lStartMoves) < LEVEL_SURVEY::MIN_START_MOVES) {
    fail(": %.2f start moves on average, under %.1f", tally.fMean(tally._lStartMoves), LEVEL_SURVEY::MIN_START_MOVES);
  }
  if (tally.fMean(tally._lWins) < options._fMinWins) {
    fail(": the hint-following player wins %.1f %%, under %.1f %%", 100.0 * tally.fMean(tally._lWins),
         100.0 * options._fMinWins);
  }
  if (level._iTasks < LEVEL_SURVEY::MIN_TASKS) {
    // Task counts go through fail as doubles, hence %.0f.
    fail(": %.0f tasks besides the special tiles, %.0f wanted", level._iTasks, LEVEL_SURVEY::MIN_TASKS);
  }
  // Share is checked only when some game was won, since it is zero otherwise.
  if (tally._lWins > 0 && tally.fShare() < LEVEL_SURVEY::MIN_LEVEL_SHARE) {
    fail(": %.1f %% of the tiles go before the last special tile, under %.1f %%", 100.0 * tally.fShare(),
         100.0 * LEVEL_SURVEY::MIN_LEVEL_SHARE);
  }
  if (tally.fMean(tally._lEarly) > LEVEL_SURVEY::MAX_EARLY_SHARE) {
    // Formatted here rather than through fail, since it also needs an integer.
    std::snprintf(text, sizeof text, ": the special tiles all go within %d pairs in %.1f %% of the deals, over %.1f %%",
                  LEVEL_SURVEY::EARLY_PAIRS, 100.0 * tally.fMean(tally._lEarly), 100.0 * LEVEL_SURVEY::MAX_EARLY_SHARE);
    failures.push_back(name + text);
  }
  if (tally.fMean(tally._lTwoStars) < LEVEL_SURVEY::MIN_TWO_STARS) {
    fail(": two stars in %.1f %% of the games, under %.1f %%", 100.0 * tally.fMean(tally._lTwoStars),
         100.0 * LEVEL_SURVEY::MIN_TWO_STARS);
  }
  if (tally.fMean(tally._lThreeStars) < LEVEL_SURVEY::MIN_THREE_STARS) {
    fail(": three stars in %.1f %% of the games, under %.1f %%", 100.0 * tally.fMean(tally._lThreeStars),
         100.0 * LEVEL_SURVEY::MIN_THREE_STARS);
  }
}

}  // namespace

bool LEVEL_SURVEY::sDealFresh(MAHJONG_LAYOUT& board, const pugi::xml_document& level, const char* fileName,
                              QEL::QC_RANDOM& random, uint32_t seed) {
  // The tile counter is cleared before each deal, so counts from the previous deal do not carry
  // into this one.
  std::fill(MAHJONG_LAYOUT::sTilesCounter(), MAHJONG_LAYOUT::sTilesCounter() + MAHJONG_CHIP::layout_chipset, 0);
  // The seed is set before loading, so loading and dealing both draw from the deal's own sequence.
  random.fSetSeed(seed);
  board.fLoadLevel(level, fileName);
  board.BuildPath(false);
  // A deal passes only when no deal fallback broke the solution and the deal order itself solves
  // the board.
  return !(board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_BREAKS_SOLUTION) && board.fDealOrderSolves();
}

double LEVEL_SURVEY::sPackShareGoal(int pack) {
  const int last = PLAYER_PROFILE::PACKS;
  // The goal rises linearly from FIRST_PACK_SHARE at pack 1 to LAST_PACK_SHARE at the last pack; a
  // pack out of range is clamped to the nearer end.
  const double step = (LAST_PACK_SHARE - FIRST_PACK_SHARE) / static_cast<double>(last - 1);
  return FIRST_PACK_SHARE + step * static_cast<double>(std::min(std::max(pack, 1), last) - 1);
}

int LEVEL_SURVEY::sRun(const OPTIONS& options) {
  const std::vector<LEVEL_FILE> files = sLevelFiles(options._sFolder, options._iFirstPack, options._iLastPack);
  if (files.empty()) {
    std::fprintf(stderr, "mahjong-level: no level files pk<pack>lv<level>.xml in %s\n", options._sFolder.c_str());
    // Exit code 2 means the survey could not start, 1 that some rule failed, and 0 that all
    // passed.
    return 2;
  }
  pugi::xml_document balance;
  if (!balance.load_file(options._sBalance.c_str())) {
    std::fprintf(stderr, "mahjong-level: cannot read the scoring table %s\n", options._sBalance.c_str());
    return 2;
  }
  QEL::QC_RANDOM random(0);
  // The board code draws from the global generator, so it is pointed at this one for the level
  // loop and restored right after it.
  QEL::QC_RANDOM* const previous = QEL::qcRANDOM;
  QEL::qcRANDOM = &random;
  // One board is reused for every level and deal.
  MAHJONG_LAYOUT board("", nullptr, false, nullptr, nullptr);

  std::printf("deals per level: %d (seeds 0 to %d); moves: free pairs at the start; stuck: the hint-following "
              "player without reshuffles; wins: the same player with reshuffles, at %.1f s a pair and %.1f s a "
              "reshuffle; share: tiles removed when the last special tile goes (won games); early: deals whose "
              "special tiles all go within %d pairs; task1, task2, 2star, 3star: games meeting the task, with two "
              "and three stars; score: mean of won games; mult: highest multiplier\n",
              options._iDeals, options._iDeals - 1, options._pace._fPair, options._pace._fReshuffle, EARLY_PAIRS);
  sPrintHeader("level");
  std::map<int, TALLY> packs;
  std::vector<std::string> failures;
  std::vector<std::pair<LEVEL_FILE, LEVEL_RESULT>> results;
  for (const LEVEL_FILE& file : files) {
    pugi::xml_document level;
    const std::string path = options._sFolder + "/" + file._sName;
    if (!level.load_file(path.c_str())) {
      failures.push_back(file._sName + ": cannot be read");
      continue;
    }
    LEVEL_RESULT result = sSurveyLevel(board, level, file._sName.c_str(), balance, random, options);
    // Drops the four characters of ".xml".
    const std::string name = file._sName.substr(0, file._sName.size() - 4);
    sPrintRow(name.c_str(), result._tally);
    // Flushed so each level's row appears as soon as that level is done.
    std::fflush(stdout);
    // The map is keyed by pack, so packs print in ascending order below.
    packs[file._iPack].fAdd(result._tally);
    sCheckLevel(name, result, options, failures);
    results.emplace_back(file, std::move(result));
  }
  QEL::qcRANDOM = previous;

  std::printf("\n");
  sPrintHeader("pack");
  TALLY all;
  double lastShare = 0.0;
  for (const auto& pack : packs) {
    sPrintRow(("pack " + std::to_string(pack.first)).c_str(), pack.second);
    all.fAdd(pack.second);
    const double share = pack.second.fShare();
    const double goal = sPackShareGoal(pack.first);
    char text[160];
    // A pack's share must reach its goal and must not fall below the previous pack's; the first
    // pack is compared with 0.
    if (share < goal || share < lastShare) {
      std::snprintf(text, sizeof text, "pack %d: %.1f %% of the tiles go before the last special tile, under %.1f %%",
                    pack.first, 100.0 * share, 100.0 * std::max(goal, lastShare));
      failures.push_back(text);
    }
    lastShare = share;
  }
  sPrintRow("all", all);
  sCheckTrophies(options, results, failures);
  if (!options._sRecord.empty()) {
    std::vector<std::pair<std::string, LEVEL_RESULT>> named;
    // Each level's result is copied here with its file name, for the record.
    for (const auto& level : results) named.emplace_back(level.first._sName, level.second);
    if (!sWriteRecord(options._sRecord, named, options)) failures.push_back("cannot write " + options._sRecord);
  }
  for (const std::string& failure : failures) std::printf("FAIL %s\n", failure.c_str());
  // The exit code is 1 when any failure was found, from a level, a pack, the trophies or the
  // record.
  return failures.empty() ? 0 : 1;
}
