// The content check: every level over many seeds, the two simulated games per deal, and the tables.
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
#include "tools/mahjong-level/LEVEL_PLAYER.h"

namespace {

struct LEVEL_FILE {
  int _iPack = 0;
  int _iLevel = 0;
  std::string _sName;
};

// Sums over the deals of one level, or of one pack.
struct TALLY {
  int _iLevels = 0;
  long _lDeals = 0;
  long _lTiles = 0;
  long _lUnsolved = 0;
  long _lStartMoves = 0;
  long _lStuck = 0;        // hint player without reshuffles got stuck
  long _lWins = 0;         // hint player with reshuffles won
  long _lReshuffles = 0;   // reshuffles that winning or losing game spent

  void fAdd(const TALLY& other) {
    _iLevels += other._iLevels;
    _lDeals += other._lDeals;
    _lTiles += other._lTiles;
    _lUnsolved += other._lUnsolved;
    _lStartMoves += other._lStartMoves;
    _lStuck += other._lStuck;
    _lWins += other._lWins;
    _lReshuffles += other._lReshuffles;
  }
  double fMean(long value) const { return _lDeals ? static_cast<double>(value) / static_cast<double>(_lDeals) : 0.0; }
};

std::vector<LEVEL_FILE> sLevelFiles(const std::string& folder, int firstPack, int lastPack) {
  std::vector<LEVEL_FILE> files;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return files;
  while (const dirent* entry = readdir(dir)) {
    LEVEL_FILE file;
    char tail[8] = {};
    if (std::sscanf(entry->d_name, "pk%dlv%d%7s", &file._iPack, &file._iLevel, tail) != 3) continue;
    if (std::string(tail) != ".xml" || file._iPack < firstPack || file._iPack > lastPack) continue;
    file._sName = entry->d_name;
    files.push_back(file);
  }
  closedir(dir);
  std::sort(files.begin(), files.end(), [](const LEVEL_FILE& a, const LEVEL_FILE& b) {
    return std::tie(a._iPack, a._iLevel) < std::tie(b._iPack, b._iLevel);
  });
  return files;
}

using PLACE = std::tuple<float, float, int>;

PLACE sPlace(const MAHJONG_CHIP* chip) { return PLACE(chip->_vPos.x, chip->_vPos.y, chip->GetLevel()); }

// The dealt board, tile by tile in drawing order, so that the same deal can be played twice.
struct DEALT_TILE {
  PLACE _place;
  int _iType;
  bool _bSpecial;
};

std::vector<DEALT_TILE> sSnapshot(const MAHJONG_LAYOUT& board) {
  std::vector<DEALT_TILE> tiles;
  for (const MAHJONG_CHIP* chip : board._vChips) tiles.push_back({sPlace(chip), chip->GetType(), chip->GetIsSpecial()});
  return tiles;
}

// Reloads the level and gives it the snapshot's faces, special marks and order.
void sRestore(MAHJONG_LAYOUT& board, const pugi::xml_document& level, const char* fileName,
              const std::vector<DEALT_TILE>& tiles) {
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
  board._vChips = order;
}

TALLY sSurveyLevel(MAHJONG_LAYOUT& board, const pugi::xml_document& level, const char* fileName,
                   QEL::QC_RANDOM& random, int deals) {
  TALLY tally;
  tally._iLevels = 1;
  for (int deal = 0; deal < deals; ++deal) {
    const uint32_t seed = static_cast<uint32_t>(deal);
    tally._lUnsolved += !LEVEL_SURVEY::sDealFresh(board, level, fileName, random, seed);
    ++tally._lDeals;
    tally._lTiles += static_cast<long>(board._vChips.size());
    board.fCheckIsFreeForAll();
    tally._lStartMoves += board.CalcAvailableMoves();
    const std::vector<DEALT_TILE> dealt = sSnapshot(board);
    const uint32_t state = random._ulSeed;

    LEVEL_PLAYER alone(LEVEL_PLAYER::KIND_HINT, false, seed);
    tally._lStuck += !alone.fPlay(board)._bWon;

    sRestore(board, level, fileName, dealt);
    random.fSetSeed(state);
    LEVEL_PLAYER helped(LEVEL_PLAYER::KIND_HINT, true, seed);
    const LEVEL_PLAYER::RESULT result = helped.fPlay(board);
    tally._lWins += result._bWon;
    tally._lReshuffles += result._iReshuffles;
  }
  return tally;
}

// One line of a table: name, then the means and shares of the tally.
void sPrintRow(const char* name, const TALLY& t) {
  std::printf("%-12s %6d %7.1f %7.2f %8.1f%% %7.1f%% %8.2f %8ld\n", name, t._iLevels, t.fMean(t._lTiles),
              t.fMean(t._lStartMoves), 100.0 * t.fMean(t._lStuck), 100.0 * t.fMean(t._lWins),
              t.fMean(t._lReshuffles), t._lUnsolved);
}

void sPrintHeader(const char* first) {
  std::printf("%-12s %6s %7s %7s %9s %8s %8s %8s\n", first, "levels", "tiles", "moves", "stuck", "wins",
              "reshuf", "unsolved");
}

}  // namespace

bool LEVEL_SURVEY::sDealFresh(MAHJONG_LAYOUT& board, const pugi::xml_document& level, const char* fileName,
                              QEL::QC_RANDOM& random, uint32_t seed) {
  std::fill(MAHJONG_LAYOUT::sTilesCounter(), MAHJONG_LAYOUT::sTilesCounter() + MAHJONG_CHIP::layout_chipset, 0);
  random.fSetSeed(seed);
  board.fLoadLevel(level, fileName);
  board.BuildPath(false);
  return !(board._iDealFallbacks & MAHJONG_LAYOUT::DEAL_BREAKS_SOLUTION) && board.fDealOrderSolves();
}

int LEVEL_SURVEY::sRun(const OPTIONS& options) {
  const std::vector<LEVEL_FILE> files = sLevelFiles(options._sFolder, options._iFirstPack, options._iLastPack);
  if (files.empty()) {
    std::fprintf(stderr, "mahjong-level: no level files pk<pack>lv<level>.xml in %s\n", options._sFolder.c_str());
    return 2;
  }
  QEL::QC_RANDOM random(0);
  QEL::QC_RANDOM* const previous = QEL::qcRANDOM;
  QEL::qcRANDOM = &random;
  MAHJONG_LAYOUT board("", nullptr, false, nullptr, nullptr);

  std::printf("deals per level: %d (seeds 0 to %d); moves: free pairs at the start; stuck: the hint-following "
              "player without reshuffles; wins: the same player with reshuffles\n",
              options._iDeals, options._iDeals - 1);
  sPrintHeader("level");
  std::map<int, TALLY> packs;
  std::vector<std::string> failures;
  for (const LEVEL_FILE& file : files) {
    pugi::xml_document level;
    const std::string path = options._sFolder + "/" + file._sName;
    if (!level.load_file(path.c_str())) {
      failures.push_back(file._sName + ": cannot be read");
      continue;
    }
    const TALLY tally = sSurveyLevel(board, level, file._sName.c_str(), random, options._iDeals);
    const std::string name = file._sName.substr(0, file._sName.size() - 4);
    sPrintRow(name.c_str(), tally);
    std::fflush(stdout);
    packs[file._iPack].fAdd(tally);
    if (tally._lUnsolved > 0) failures.push_back(name + ": " + std::to_string(tally._lUnsolved) + " deals are not a full solution");
    char text[160];
    if (tally.fMean(tally._lStartMoves) < MIN_START_MOVES) {
      std::snprintf(text, sizeof text, ": %.2f start moves on average, under %.1f", tally.fMean(tally._lStartMoves),
                    MIN_START_MOVES);
      failures.push_back(name + text);
    }
    if (tally.fMean(tally._lWins) < options._fMinWins) {
      std::snprintf(text, sizeof text, ": the hint-following player wins %.1f %%, under %.1f %%",
                    100.0 * tally.fMean(tally._lWins), 100.0 * options._fMinWins);
      failures.push_back(name + text);
    }
  }
  QEL::qcRANDOM = previous;

  std::printf("\n");
  sPrintHeader("pack");
  TALLY all;
  for (const auto& pack : packs) {
    sPrintRow(("pack " + std::to_string(pack.first)).c_str(), pack.second);
    all.fAdd(pack.second);
  }
  sPrintRow("all", all);
  for (const std::string& failure : failures) std::printf("FAIL %s\n", failure.c_str());
  return failures.empty() ? 0 : 1;
}
