// The engine settings file: location, exact format, and loading rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/SERVICE/QC_GAME.h"

using namespace QEL;

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = QC_GAME::fGetGame();
    // A folder of its own per test, so tests running side by side never share the file.
    gameName = std::string("Test Game ") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    game->fGameNameSet(gameName.c_str());
    game->fCompanyNameSet("Test Co");
    game->_ptResolution = QS_POINT(1024, 768);
    std::filesystem::remove_all(std::filesystem::path(game->fEngineConfigPath()).parent_path());
  }
  QC_GAME* game = nullptr;
  std::string gameName;
};

TEST_F(ConfigTest, SaveWritesTheDocumentUnderCompanyAndGame) {
  const std::string path = game->fEngineConfigPath();
  EXPECT_NE(path.find("/Test Co/" + gameName + "/config.xml"), std::string::npos) << path;
  ASSERT_TRUE(game->fEngineConfigSave());
  EXPECT_EQ(readAll(path),
            "\xEF\xBB\xBF<?xml version=\"1.0\"?><vantor_settings game_name=\"" + gameName +
                "\" company_name=\"Test Co\" resolution=\"1024 768\"/>");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(ConfigTest, LoadCreatesAMissingFileAndReadsAttributes) {
  const std::string path = game->fEngineConfigPath();
  ASSERT_TRUE(game->fEngineConfigLoad());
  EXPECT_TRUE(std::filesystem::exists(path));

  std::ofstream(path) << "<vantor_settings game_name=\"" << gameName << "\" company_name=\"Test Co\" resolution=\"800 600 1\"/>";
  ASSERT_TRUE(game->fEngineConfigLoad());
  EXPECT_EQ(game->_ptResolution.x, 800);
  EXPECT_EQ(game->_ptResolution.y, 600);

  // A single number is not a resolution: the point stays as it was.
  std::ofstream(path) << "<vantor_settings game_name=\"" << gameName << "\" company_name=\"Test Co\" resolution=\"640\"/>";
  ASSERT_TRUE(game->fEngineConfigLoad());
  EXPECT_EQ(game->_ptResolution.x, 800);

  // A damaged file changes nothing.
  std::ofstream(path) << "<vantor_settings game_name=";
  EXPECT_FALSE(game->fEngineConfigLoad());
  EXPECT_EQ(game->_sGameName, gameName);
  EXPECT_EQ(game->_ptResolution.y, 600);
}

}  // namespace
