// The mahjong-level tool on level files written by the test: its report, its exit codes, and the
// same seed giving the same report in another process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "tests/board/board_test_support.h"

namespace {

// exitCode stays -1 when the pipe cannot be opened or the tool does not exit normally. output
// holds stdout and stderr together.
struct RUN {
  int exitCode = -1;
  std::string output;
};

RUN fRunTool(const std::string& arguments) {
  RUN run;
  // MAHJONG_LEVEL_TOOL is the tool's path. 2>&1 sends the tool's error messages into the same
  // pipe, so a failing run can print them.
  const std::string command = std::string(MAHJONG_LEVEL_TOOL) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  // A tool ended by a signal gives -1 instead of a status.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the tool runs. Paths are relative to the working directory.
void fWrite(const char* path, const std::string& text) { std::ofstream(path) << text; }

TEST(LevelToolTest, ReportsASolvableLevel) {
  std::vector<board_test::TILE_SPEC> tiles = board_test::fPyramid144();
  tiles[3].special = true;
  // The time value 3.15 is reported as 3 * 60 + 15 = 195 s, and the absent second task is reported
  // as none.
  fWrite("pk4lv2.xml", board_test::fLevelXml(tiles, "specsTotal=\"1\" tilesDistance=\"80\"",
                                             "<suits dots=\"true\"/><extratask1 type=\"time\" val=\"3.15\"/>"));
  const RUN run = fRunTool("--seed 3 pk4lv2.xml");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Layers count from 0, so a highest layer of 4 means 5 layers.
  for (const char* line : {"level: pk4lv2.xml (pack 4)", "tiles: 144", "layers: 5 (highest 4)",
                           "special candidates: 1 (specsTotal 1)", "groups: dots", "tasks: time 195 s; none",
                           "deal seed 3: tiles 144, pairs 72", "special tiles 1", "solution yes"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
  // A second process with the same seed must print exactly the same report.
  EXPECT_EQ(fRunTool("--seed 3 pk4lv2.xml").output, run.output) << "same seed, same deal";
}

TEST(LevelToolTest, ReportsFallbacksAndFailures) {
  // The last TILE_SPEC flag marks the bottom tile special, and a second tile sits on it. No deal
  // can uncover it, so all 3 deals fail and the exit code is 1.
  fWrite("stuck.xml", board_test::fLevelXml({{0, 0, 0, 0, false, true}, {0, 0, 1}}));
  const RUN stuck = fRunTool("--deals 3 stuck.xml");
  EXPECT_EQ(stuck.exitCode, 1) << stuck.output;
  EXPECT_NE(stuck.output.find("solution no, fallback: special tile could not be uncovered"), std::string::npos)
      << stuck.output;
  EXPECT_NE(stuck.output.find("deals without a full solution: 3 of 3"), std::string::npos) << stuck.output;

  // Five tiles cannot all pair, so one is dropped, leaving 4 tiles in 2 pairs; this fallback still
  // exits 0.
  fWrite("odd.xml", board_test::fLevelXml(board_test::fRow(5, 4)));
  const RUN odd = fRunTool("odd.xml");
  EXPECT_EQ(odd.exitCode, 0) << odd.output;
  EXPECT_NE(odd.output.find("tiles 4, pairs 2"), std::string::npos) << odd.output;
  EXPECT_NE(odd.output.find("fallback: odd tile dropped"), std::string::npos) << odd.output;

  // Exit code 2 marks bad input: a missing file, a negative seed, or no arguments.
  EXPECT_EQ(fRunTool("missing.xml").exitCode, 2);
  EXPECT_EQ(fRunTool("--seed -1 odd.xml").exitCode, 2);
  EXPECT_EQ(fRunTool("").exitCode, 2);
}

TEST(LevelToolTest, TileGeometryChangesDistances) {
  // Two tiles 4 grid steps apart are 96 px apart with 48 px tiles and 192 px with 96 px tiles.
  fWrite("pair.xml", board_test::fLevelXml(board_test::fRow(2, 4), "tilesDistance=\"150\""));
  // The tiles file sets 96 x 128 px tiles and layer offsets, so the same pair lies 192 px apart.
  fWrite("tiles.xml", "<tiles sizeX=\"96\" sizeY=\"128\" layer_offsetX=\"4\" layer_offsetY=\"5\"/><layout rows=\"8\" columns=\"15\"/>");
  // With the default 48 px tiles the pair is only 96 px apart, short of tilesDistance 150, and the
  // tool reports lowering the distance. With 96 px tiles no fallback is reported.
  EXPECT_NE(fRunTool("pair.xml").output.find("tilesDistance lowered to 0"), std::string::npos);
  const RUN wide = fRunTool("--tiles tiles.xml pair.xml");
  EXPECT_NE(wide.output.find("fallback: none"), std::string::npos) << wide.output;
  // A missing tiles file is bad input too.
  EXPECT_EQ(fRunTool("--tiles nothing.xml pair.xml").exitCode, 2);
}

// The line of the output that starts with `prefix`, or empty.
std::string fLine(const std::string& output, const std::string& prefix) {
  const size_t start = output.find(prefix);
  if (start == std::string::npos) return "";
  // When the line is the last one and has no newline, find returns npos, and the huge length makes
  // substr take the rest of the output.
  return output.substr(start, output.find('\n', start) - start);
}

TEST(LevelToolTest, OneSeedRepeatsItsLineOfALongerRun) {
  std::vector<board_test::TILE_SPEC> tiles = board_test::fPyramid144();
  tiles[5].special = true;
  tiles[40].special = true;
  fWrite("pk2lv3.xml", board_test::fLevelXml(tiles, "specsTotal=\"1\""));
  // The five-deal run includes seed 3. The single-seed run must repeat both its deal line and its
  // random play line exactly, so a seed's result must not depend on the deals run before it.
  const RUN run = fRunTool("--deals 5 --play random pk2lv3.xml");
  const RUN one = fRunTool("--seed 3 --play random pk2lv3.xml");
  ASSERT_FALSE(fLine(run.output, "deal seed 3:").empty()) << run.output;
  EXPECT_EQ(fLine(one.output, "deal seed 3:"), fLine(run.output, "deal seed 3:"));
  EXPECT_EQ(fLine(one.output, "play seed 3:"), fLine(run.output, "play seed 3:"));
  EXPECT_NE(fLine(run.output, "games won:"), "") << run.output;
}

TEST(LevelToolTest, PlayersReportWinsAndStuckGames) {
  // Every tile free: each player clears the board without a reshuffle.
  std::vector<board_test::TILE_SPEC> open = board_test::fRow(12, 4);
  open[4].special = true;
  fWrite("open.xml", board_test::fLevelXml(open));
  // fRow(12, 4) puts the tiles 4 grid steps apart, so none has a neighbour and every one is free.
  for (const char* kind : {"first", "random", "hint"}) {
    const RUN run = fRunTool(std::string("--play ") + kind + " open.xml");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(std::string("play seed 0: ") + kind + " player won after"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("reshuffles used 0"), std::string::npos) << run.output;
  }
  // A column of four has one free tile at a time: no pair, and no reshuffle can make one.
  fWrite("column.xml", board_test::fLevelXml({{0, 0, 0, 0, false, true}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}));
  const RUN stuck = fRunTool("--play hint column.xml");
  // The hint player still tries one reshuffle that cannot help, unless --no-reshuffle forbids it.
  // An unknown player kind is bad input.
  EXPECT_NE(stuck.output.find("hint player stuck after 0 pairs, tiles left 4, reshuffles used 1 (1 without"),
            std::string::npos)
      << stuck.output;
  EXPECT_NE(fRunTool("--play hint --no-reshuffle column.xml").output.find("reshuffles used 0"), std::string::npos);
  EXPECT_EQ(fRunTool("--play nobody column.xml").exitCode, 2);
}

// A level that keeps every rule of the survey: twelve free tiles, two of them under a tile each, the
// special one among those (so a good share of the board goes first), and two tasks every win meets.
constexpr const char* kEasyTasks = "<extratask1 type=\"moves\" val=\"100\"/><extratask2 type=\"time\" val=\"30.0\"/>";

std::vector<board_test::TILE_SPEC> fCoveredSpecial() {
  // Tiles 4 and 9 each get a copy one layer up with the special flag cleared. The special tile 4
  // therefore starts covered, and the level has 14 tiles.
  std::vector<board_test::TILE_SPEC> tiles = board_test::fRow(12, 4);
  tiles[4].special = true;
  for (int under : {4, 9}) {
    board_test::TILE_SPEC top = tiles[under];
    top.level = 1;
    top.special = false;
    tiles.push_back(top);
  }
  return tiles;
}

TEST(LevelToolTest, SurveyPrintsThePackTableAndNamesBrokenLevels) {
  // The directory is rebuilt on every run, so files from an earlier run cannot change the survey.
  ASSERT_EQ(std::system("rm -rf survey && mkdir -p survey"), 0);
  const std::string covered = board_test::fLevelXml(fCoveredSpecial(), "", kEasyTasks);
  fWrite("survey/pk1lv1.xml", covered);
  fWrite("survey/pk2lv1.xml", covered);
  fWrite("survey/notes.txt", "not a level");
  const RUN good = fRunTool("--survey survey --deals 20");
  // notes.txt is not a level, yet the survey of that directory still exits 0.
  EXPECT_EQ(good.exitCode, 0) << good.output;
  EXPECT_NE(fLine(good.output, "pack 1 ").find("100.0%"), std::string::npos) << good.output;
  EXPECT_NE(fLine(good.output, "pack 2 "), "") << good.output;
  // --packs 2-2 limits the survey to pack 2, so no pack 1 line is printed.
  EXPECT_EQ(fLine(fRunTool("--survey survey --deals 20 --packs 2-2").output, "pack 1 "), "");

  // A column: the deal breaks, no move at the start, and no game is won.
  fWrite("survey/pk2lv2.xml", board_test::fLevelXml({{0, 0, 0, 0, false, true}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}));
  // With the column level added to pack 2, the survey exits 1 and names pk2lv2 once for each rule
  // it breaks, while pk1lv1 stays unnamed.
  const RUN bad = fRunTool("--survey survey --deals 20");
  EXPECT_EQ(bad.exitCode, 1) << bad.output;
  for (const char* failure : {"FAIL pk2lv2: 20 deals are not a full solution", "FAIL pk2lv2: 0.00 start moves",
                              "FAIL pk2lv2: the hint-following player wins 0.0 %, under 99.0 %"}) {
    EXPECT_NE(bad.output.find(failure), std::string::npos) << failure << "\n" << bad.output;
  }
  EXPECT_EQ(bad.output.find("FAIL pk1lv1"), std::string::npos) << bad.output;
  // A missing survey directory or balance file is bad input.
  EXPECT_EQ(fRunTool("--survey nowhere").exitCode, 2);
  EXPECT_EQ(fRunTool("--survey survey --balance nothing.xml").exitCode, 2);
}

// The rules of a level worth playing, each broken by one level of pack 3 beside two good packs.
TEST(LevelToolTest, SurveyNamesLevelsNotWorthPlaying) {
  const std::vector<board_test::TILE_SPEC> good = fCoveredSpecial();
  std::vector<board_test::TILE_SPEC> open = board_test::fRow(12, 4);
  open[4].special = true;
  struct CASE {
    const char* _sName;
    std::string _sLevel;
    std::vector<const char*> _vFailures;
  };
  // Each case breaks one rule in pk3lv1. The first has a single task. The second has the special
  // tile free from the start, so it goes in the first pairs of every deal; that failure is also
  // reported for pack 3 as a whole. The third has tasks that no game meets, so no game earns two
  // or three stars.
  const CASE cases[] = {
      {"one task", board_test::fLevelXml(good, "", "<extratask1 type=\"moves\" val=\"100\"/>"),
       {"FAIL pk3lv1: 1 tasks besides the special tiles, 2 wanted", "FAIL pk3lv1: three stars in 0.0 %"}},
      {"the special tile free at the start", board_test::fLevelXml(open, "", kEasyTasks),
       {"FAIL pk3lv1: 16.7 % of the tiles go before the last special tile, under 25.0 %",
        "FAIL pk3lv1: the special tiles all go within 3 pairs in 100.0 % of the deals, over 5.0 %",
        "FAIL pack 3: 16.7 % of the tiles go before the last special tile, under"}},
      {"tasks out of reach",
       board_test::fLevelXml(good, "", "<extratask1 type=\"moves\" val=\"1\"/><extratask2 type=\"money\" val=\"99999\"/>"),
       {"FAIL pk3lv1: two stars in 0.0 % of the games, under 50.0 %", "FAIL pk3lv1: three stars in 0.0 % of the games, under 20.0 %"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c._sName);
    // The directory is rebuilt for each case, so only one broken level is present at a time, and
    // the two good packs must never be named.
    ASSERT_EQ(std::system("rm -rf rules && mkdir -p rules"), 0);
    fWrite("rules/pk1lv1.xml", board_test::fLevelXml(good, "", kEasyTasks));
    fWrite("rules/pk2lv1.xml", board_test::fLevelXml(good, "", kEasyTasks));
    fWrite("rules/pk3lv1.xml", c._sLevel);
    const RUN run = fRunTool("--survey rules --deals 20");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const char* failure : c._vFailures) EXPECT_NE(run.output.find(failure), std::string::npos) << failure << "\n" << run.output;
    EXPECT_EQ(run.output.find("FAIL pk1lv1"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("FAIL pk2lv1"), std::string::npos) << run.output;
  }
}

// Over a whole career the survey runs the trophy check: tiny levels everywhere score too little and
// never reach the highest multiplier; a record file holds each level's percentiles.
TEST(LevelToolTest, SurveyChecksTheTrophiesOfAWholeCareer) {
  ASSERT_EQ(std::system("rm -rf career && mkdir -p career"), 0);
  const std::string level = board_test::fLevelXml(fCoveredSpecial(), "", kEasyTasks);
  // Six packs of twenty copies of the same easy level make a whole career. Even with only 4 deals
  // a level, these tiny levels fail the trophy and multiplier checks, giving exit 1.
  for (int pack = 1; pack <= 6; ++pack) {
    for (int n = 1; n <= 20; ++n) fWrite(("career/pk" + std::to_string(pack) + "lv" + std::to_string(n) + ".xml").c_str(), level);
  }
  // --record writes the percentiles of each level to a line that starts with the level's file name
  // and a tab.
  const RUN run = fRunTool("--survey career --deals 4 --record career/record.tsv");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  for (const char* line : {"trophy  9: pass 1, pk1lv20", "trophy 14: pass 1, pk6lv20", "FAIL trophy 3 is not earned",
                           "FAIL trophy 23 is not earned", "FAIL multiplier 15 is reached on 0 levels, under 3"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
  std::ifstream record("career/record.tsv");
  std::string text((std::istreambuf_iterator<char>(record)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("pk1lv1.xml\t"), std::string::npos) << text;
  EXPECT_NE(text.find("pk6lv20.xml\t"), std::string::npos) << text;
}

}  // namespace
