// The content check of the mahjong-level tool: deals every level file of a folder over many seeds
// and plays each deal twice with the hint-following player, without and with reshuffles; the game
// with reshuffles is played at a steady pace (LEVEL_SCORE), so it has a time and a score. Prints a
// line per level and a table per pack: start moves, share of deals stuck without reshuffles, wins
// with reshuffles, the share of the board removed when the last special tile goes, the deals where
// the special tiles all go within the first pairs, the games that meet each task and earn two and
// three stars, the mean score and highest multiplier. Over a whole career (packs 1 to 6) it runs the
// trophy check (LEVEL_CAREER) on those games. Names every level and pack that breaks a rule, and
// every trophy no player of the check earns. With a record file it writes each level's spread of
// moves, time and score (percentiles), from which the level generator sizes the tasks.
// Main thread only; installs its own random generator while it runs.
#pragma once

#include <cstdint>
#include <string>

#include "tools/mahjong-level/LEVEL_SCORE.h"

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
  // Two tasks besides the special tiles: three stars on every level.
  static constexpr int MIN_TASKS = 2;
  // Share of a level's tiles removed when its last special tile goes (won games): at least this on
  // every level, and on average per pack at least a goal climbing from the first to the last pack.
  static constexpr double MIN_LEVEL_SHARE = 0.25;
  static constexpr double FIRST_PACK_SHARE = 0.35;
  static constexpr double LAST_PACK_SHARE = 0.65;
  // At most this share of deals may lose every special tile within the first EARLY_PAIRS pairs.
  static constexpr int EARLY_PAIRS = 3;
  static constexpr double MAX_EARLY_SHARE = 0.05;
  // Stars within reach: games with at least two stars, and with three.
  static constexpr double MIN_TWO_STARS = 0.5;
  static constexpr double MIN_THREE_STARS = 0.2;
  // The highest multiplier trophy: reached in at least this share of games on this many levels.
  static constexpr double MULTIPLIER_GAMES = 0.1;
  static constexpr int MULTIPLIER_LEVELS = 3;
  // Percentiles written to a record file: 5, 10, ..., 95.
  static constexpr int RECORD_STEP = 5;
  // Moves and seconds written for a lost game (it meets no task).
  static constexpr int RECORD_LOST = 99999;

  struct OPTIONS {
    std::string _sFolder;   // holds pk<pack>lv<level>.xml files
    std::string _sBalance;  // the scoring table ("balance.xml")
    std::string _sPlayer;   // the new player file with the rank and pack tables ("default_player.xml")
    std::string _sRecord;   // where to write the spread of moves, time and score; empty: nowhere
    int _iDeals = 200;      // seeds 0 .. _iDeals - 1 per level
    int _iFirstPack = 1;    // packs surveyed, inclusive
    int _iLastPack = 6;
    double _fMinWins = MIN_WIN_SHARE;  // least share of games won per level
    LEVEL_SCORE::PACE _pace;
  };

  // Deals the level as a fresh start of the game with this seed: face counters cleared, generator
  // seeded, level loaded. Answers true when the deal order is a full solution.
  static bool sDealFresh(MAHJONG_LAYOUT& board, const pugi::xml_document& level, const char* fileName,
                         QEL::QC_RANDOM& random, uint32_t seed);
  // The pack's goal for the share of tiles removed when the last special tile goes.
  static double sPackShareGoal(int pack);

  // 0 when every level keeps the rules, 1 when one does not, 2 when no level file (or the scoring
  // table) was found.
  static int sRun(const OPTIONS& options);
};
