// The real game started on a player file that is broken in the ways a crash, a bad disk or a hand
// edit leave it: cut short, binary garbage, or well-formed XML whose values have the wrong types.
// A file that cannot be parsed is kept aside byte for byte under the first free
// "player.xml.corrupt-<n>" and a fresh default file takes its place; a parsable one is kept and its
// bad values read as 0. Either way the game reaches the title.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "game/common/PLAYER_FILE.h"
#include "game/common/PLAYER_PROFILE.h"
#include "tests/robust/ROBUST_GAME.h"

namespace fs = std::filesystem;
using M = MAHJONG_GAME_MANAGER;

namespace {

constexpr size_t kGarbageBytes = 4096;
constexpr unsigned kGarbageSeed = 1717;

std::string sRead(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void sWrite(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct QS_CASE {
  const char* _sName;
  bool _bParsable;  // the game keeps the file in place
  // Turns a good file with the players Anna and Bob into the broken one.
  std::string (*_fBreak)(const std::string& good);
};

const QS_CASE kCases[] = {
    {"truncated", false, [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"garbage", false,
     [](const std::string&) {
       std::mt19937 rng(kGarbageSeed);
       std::string bytes(kGarbageBytes, '\0');
       for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
       return bytes;
     }},
    {"wrong_types", true,
     [](const std::string&) {
       return std::string(
           "<?xml version=\"1.0\"?>\n<lastplayer lpname=\"Bob\"/>\n"
           "<player name=\"Anna\" totalscore=\"12\"/>\n"
           "<player name=\"Bob\" totalscore=\"lots\" money=\"-x\" XP=\"[]\" rank=\"9e999\" tileset=\"\" "
           "full_screen=\"perhaps\" sound_volume=\"loud\" lastpack=\"\" lastlevel=\"-7\">\n"
           "<levels><level pack=\"one\" id=\"x\" result=\"many\"/></levels>\n"
           "<trophies><trophy id=\"none\"/></trophies>\n"
           "<bonuses><bonus name=\"1\" id=\"q\" recover=\"z\"/></bonuses>\n</player>\n");
     }},
};

void PrintTo(const QS_CASE& broken, std::ostream* out) { *out << broken._sName; }

class CorruptPlayerFileTest : public ::testing::TestWithParam<QS_CASE> {};

TEST_P(CorruptPlayerFileTest, GameReachesTheTitleAndNothingIsLost) {
  const QS_CASE& broken = GetParam();
  const fs::path home = robust::fHome(broken._sName);
  const fs::path file = robust::fPlayerFile(home);
  robust::fWritePlayers(home, {L"Anna", L"Bob"});
  const std::string bytes = broken._fBreak(sRead(file));
  sWrite(file, bytes);
  // An older copy kept aside is never overwritten: the next number is taken.
  const fs::path older = file.string() + PLAYER_FILE::CORRUPT_SUFFIX + "1";
  sWrite(older, "an older broken file");

  robust::GAME_DRIVER game;
  if (!GAME_HARNESS::fCanStart()) GTEST_SKIP() << "one game per process: run it through CTest";
  ASSERT_TRUE(game.fStartToTitle(MAHJONG_GAME_DIR)) << "the game reaches the title";
  std::wstring player;
  ASSERT_TRUE(game._harness.fOnGame([&] { player = ptr_manager->_pProfile->_sName; }));
  const GAME_HARNESS::QS_PICTURE title = game._harness.fScreenshot(std::string("robust_player_") + broken._sName);
  EXPECT_FALSE(title.fIsFlat());

  EXPECT_EQ(sRead(older), "an older broken file");
  const fs::path aside = file.string() + PLAYER_FILE::CORRUPT_SUFFIX + "2";
  pugi::xml_document document;
  ASSERT_EQ(PLAYER_FILE::fLoad(file.string(), document), PLAYER_FILE::LOAD_OK) << "a player file that parses";
  if (broken._bParsable) {
    EXPECT_FALSE(fs::exists(aside)) << "a file that parses stays in place";
    EXPECT_EQ(player, L"Bob");
    EXPECT_TRUE(PLAYER_FILE::fHasPlayer(document));
    const PLAYER_PROFILE bob(file.c_str(), L"Bob");
    EXPECT_EQ(bob._iTotalScore, 0) << "a number that is none reads as 0";
    EXPECT_EQ(bob._iMoney, 0);
    EXPECT_EQ(PLAYER_PROFILE(file.c_str(), L"Anna")._iTotalScore, 12) << "the other player is untouched";
  } else {
    ASSERT_TRUE(fs::exists(aside)) << "the broken file is kept aside";
    EXPECT_EQ(sRead(aside), bytes) << "byte for byte";
    EXPECT_FALSE(PLAYER_FILE::fHasPlayer(document)) << "a fresh default file is in place";
    EXPECT_TRUE(document.child("ranks")) << "with the rank table of the default file";
    EXPECT_EQ(player, L"");
  }
  ASSERT_TRUE(game._harness.fClose(10 * robust::UPDATES_PER_SECOND));
  EXPECT_EQ(game._harness.fExitCode(), MAHJONG_MAIN::EXIT_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Robust, CorruptPlayerFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<QS_CASE>& info) { return std::string(info.param._sName); });

}  // namespace
