// The content check of the mahjong-level tool: deals every level file of a folder over many seeds
// and plays each deal twice with the hint-following player, without and with reshuffles. Prints a
// line per level and a table per pack (start moves, share of deals stuck without reshuffles, wins
// with reshuffles) and names every level that breaks a rule: a deal that is not a full solution,
// fewer start moves than the minimum on average, or fewer wins than the minimum share.
// Main thread only; installs its own random generator while it runs.
#pragma once

#include <cstdint>
#include <string>

namespace pugi {
class xml_document;
}
namespace QEL {
class QC_RANDOM;
}
class MAHJONG_LAYOUT;

class LEVEL_SURVEY {
 public:
  static constexpr double MIN_START_MOVES = 3.0;
  static constexpr double MIN_WIN_SHARE = 0.99;

  struct OPTIONS {
    std::string _sFolder;   // holds pk<pack>lv<level>.xml files
    int _iDeals = 200;      // seeds 0 .. _iDeals - 1 per level
    int _iFirstPack = 1;    // packs surveyed, inclusive
    int _iLastPack = 6;
    double _fMinWins = MIN_WIN_SHARE;  // least share of games won per level
  };

  // Deals the level as a fresh start of the game with this seed: face counters cleared, generator
  // seeded, level loaded. Answers true when the deal order is a full solution.
  static bool sDealFresh(MAHJONG_LAYOUT& board, const pugi::xml_document& level, const char* fileName,
                         QEL::QC_RANDOM& random, uint32_t seed);

  // 0 when every level keeps the rules, 1 when one does not, 2 when no level file was found.
  static int sRun(const OPTIONS& options);
};
