// The mahjong-level tool on level files written by the test: its report, its exit codes, and the
// same seed giving the same report in another process.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "tests/board/board_test_support.h"

namespace {

struct RUN {
  int exitCode = -1;
  std::string output;
};

RUN fRunTool(const std::string& arguments) {
  RUN run;
  const std::string command = std::string(MAHJONG_LEVEL_TOOL) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

void fWrite(const char* path, const std::string& text) { std::ofstream(path) << text; }

TEST(LevelToolTest, ReportsASolvableLevel) {
  std::vector<board_test::TILE_SPEC> tiles = board_test::fPyramid144();
  tiles[3].special = true;
  fWrite("pk4lv2.xml", board_test::fLevelXml(tiles, "specsTotal=\"1\" tilesDistance=\"80\"",
                                             "<suits dots=\"true\"/><extratask1 type=\"time\" val=\"3.15\"/>"));
  const RUN run = fRunTool("--seed 3 pk4lv2.xml");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* line : {"level: pk4lv2.xml (pack 4)", "tiles: 144", "layers: 5 (highest 4)",
                           "special candidates: 1 (specsTotal 1)", "groups: dots", "tasks: time 195 s; none",
                           "deal seed 3: tiles 144, pairs 72", "special tiles 1", "solution yes"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
  EXPECT_EQ(fRunTool("--seed 3 pk4lv2.xml").output, run.output) << "same seed, same deal";
}

TEST(LevelToolTest, ReportsFallbacksAndFailures) {
  fWrite("stuck.xml", board_test::fLevelXml({{0, 0, 0, 0, false, true}, {0, 0, 1}}));
  const RUN stuck = fRunTool("--deals 3 stuck.xml");
  EXPECT_EQ(stuck.exitCode, 1) << stuck.output;
  EXPECT_NE(stuck.output.find("solution no, fallback: special tile could not be uncovered"), std::string::npos)
      << stuck.output;
  EXPECT_NE(stuck.output.find("deals without a full solution: 3 of 3"), std::string::npos) << stuck.output;

  fWrite("odd.xml", board_test::fLevelXml(board_test::fRow(5, 4)));
  const RUN odd = fRunTool("odd.xml");
  EXPECT_EQ(odd.exitCode, 0) << odd.output;
  EXPECT_NE(odd.output.find("tiles 4, pairs 2"), std::string::npos) << odd.output;
  EXPECT_NE(odd.output.find("fallback: odd tile dropped"), std::string::npos) << odd.output;

  EXPECT_EQ(fRunTool("missing.xml").exitCode, 2);
  EXPECT_EQ(fRunTool("--seed -1 odd.xml").exitCode, 2);
  EXPECT_EQ(fRunTool("").exitCode, 2);
}

TEST(LevelToolTest, TileGeometryChangesDistances) {
  // Two tiles 4 grid steps apart are 96 px apart with 48 px tiles and 192 px with 96 px tiles.
  fWrite("pair.xml", board_test::fLevelXml(board_test::fRow(2, 4), "tilesDistance=\"150\""));
  fWrite("tiles.xml", "<tiles sizeX=\"96\" sizeY=\"128\" layer_offsetX=\"4\" layer_offsetY=\"5\"/><layout rows=\"8\" columns=\"15\"/>");
  EXPECT_NE(fRunTool("pair.xml").output.find("tilesDistance lowered to 0"), std::string::npos);
  const RUN wide = fRunTool("--tiles tiles.xml pair.xml");
  EXPECT_NE(wide.output.find("fallback: none"), std::string::npos) << wide.output;
  EXPECT_EQ(fRunTool("--tiles nothing.xml pair.xml").exitCode, 2);
}

}  // namespace
