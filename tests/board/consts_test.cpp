// The game constants: the three documents, their defaults, and the cheat switch file.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <memory>

#include "framework/resources/QC_FILESYS.h"
#include "game/common/MAHJONG_CONSTS.h"

namespace {

// The parse failure is recorded as a test failure, but the document is returned anyway, so the
// test goes on with whatever was loaded.
std::unique_ptr<pugi::xml_document> fParse(const char* text) {
  auto document = std::make_unique<pugi::xml_document>();
  EXPECT_TRUE(document->load_string(text)) << text;
  return document;
}

// The constructor takes the constants, effects and edition documents in that order. A boolean
// needs the exact text true, so True stays false. Numbers read as written. _iPanelOffset and
// _bShowDebug come from none of these attributes and keep -300 and false.
TEST(ConstsTest, ReadsEveryKeyOfTheConstants) {
  const auto consts = fParse(
      "<mahjong_consts window_header=\"Tiles\" company_name=\"Studio\" documents_folder_name=\"Game\" "
      "blend_multiply=\"true\" MUSIC=\"true\" SOUND=\"True\" trophies_store_header_text_space=\"12.5\" "
      "save_folder_studio=\"S\" save_folder_game=\"G\" ability_tip_lvl1=\"1\" ability_tip_lvl2=\"2\" "
      "ability_tip_lvl3=\"3.5\" ability_tip_lvl4=\"4\" multiplier_sound_delay=\"0.2\" pack_level_highlight=\"0.7\" "
      "tutorial_flickering=\"0.3\" storebtn_flickering=\"0.4\" comics_fadein_speed=\"1.5\" "
      "pause_fade_in_out=\"0.6\" ability_show_tip_flickering=\"0.9\">"
      "<colors buttons=\"FF102030\" help=\"0xff00ff00\" text=\"zz\" w_shadow=\"80000000\"/></mahjong_consts>");
  const MAHJONG_CONSTS table(consts.get(), nullptr, nullptr);
  EXPECT_EQ(table._sWindowHeader, "Tiles");
  EXPECT_EQ(table._sCompanyName, "Studio");
  EXPECT_EQ(table._sDocumentsFolderName, "Game");
  EXPECT_EQ(table._sSaveFolderStudio, "S");
  EXPECT_EQ(table._sSaveFolderGame, "G");
  EXPECT_TRUE(table._bBlendMultiply);
  EXPECT_TRUE(table._bMusic);
  EXPECT_FALSE(table._bSound) << "only the exact text true switches sound on";
  EXPECT_FALSE(table._bShowDebug);
  EXPECT_FLOAT_EQ(table._fTrophiesStoreHeaderTextSpace, 12.5f);
  EXPECT_FLOAT_EQ(table._fAbilityTipLvl3, 3.5f);
  EXPECT_FLOAT_EQ(table._fAbilityTipLvl4, 4.0f);
  EXPECT_FLOAT_EQ(table._fMultiplierSoundDelay, 0.2f);
  EXPECT_FLOAT_EQ(table._fPackLevelHighlight, 0.7f);
  EXPECT_FLOAT_EQ(table._fTutorialFlickering, 0.3f);
  EXPECT_FLOAT_EQ(table._fStorebtnFlickering, 0.4f);
  EXPECT_FLOAT_EQ(table._fComicsFadeinSpeed, 1.5f);
  EXPECT_FLOAT_EQ(table._fPauseFadeInOut, 0.6f);
  EXPECT_FLOAT_EQ(table._fAbilityShowTipFlickering, 0.9f);
  EXPECT_EQ(table._iPanelOffset, -300);
  // Colours read as hexadecimal with or without a 0x prefix, and text without hexadecimal digits
  // reads 0. Once a colors element exists, an attribute missing from it also reads 0 rather than a
  // default.
  EXPECT_EQ(table._clrButtons._ulColor, 0xFF102030u);
  EXPECT_EQ(table._clrHelp._ulColor, 0xFF00FF00u);
  EXPECT_EQ(table._clrText._ulColor, 0u) << "no hexadecimal digits read as 0";
  EXPECT_EQ(table._clrWShadow._ulColor, 0x80000000u);
  EXPECT_EQ(table._clrMoney._ulColor, 0u) << "a missing colour attribute reads as empty text";
}

// With no documents every text is empty, every switch is off and every effect time is 0. The
// colours take their defaults (shadow 0x22000000, the others checked here white), and the edition
// falls back to its two file names.
TEST(ConstsTest, MissingDocumentsGiveDefaults) {
  const MAHJONG_CONSTS table(nullptr, nullptr, nullptr);
  EXPECT_TRUE(table._sWindowHeader.empty());
  EXPECT_FALSE(table._bSound || table._bMusic || table._bBlendMultiply);
  EXPECT_EQ(table._fRemoveChipBezierDuration, 0.0f);
  EXPECT_EQ(table._fChipTrailLength, 0.0f);
  EXPECT_EQ(table._iPanelOffset, -300);
  EXPECT_EQ(table._clrWShadow._ulColor, 0x22000000u);
  EXPECT_EQ(table._clrTitle._ulColor, 0xFFFFFFFFu);
  EXPECT_EQ(table._clrGamePoints._ulColor, 0xFFFFFFFFu);
  EXPECT_EQ(table._clrEndLevelTask._ulColor, 0xFFFFFFFFu) << "visible text, like the other defaults";
  EXPECT_EQ(table._clrStartComixText._ulColor, 0xFFFFFFFFu);
  EXPECT_EQ(table._edition._sUrlFile, "play.url");
  EXPECT_EQ(table._edition._sExeFile, "fscommand/wgame.exe");

  // A constants document without a colors element keeps the default colours, unlike a colors
  // element with an attribute missing.
  const auto noColors = fParse("<mahjong_consts SOUND=\"true\"/>");
  const MAHJONG_CONSTS partial(noColors.get(), nullptr, nullptr);
  EXPECT_TRUE(partial._bSound);
  EXPECT_EQ(partial._clrWShadow._ulColor, 0x22000000u);
  EXPECT_EQ(partial._clrButtons._ulColor, 0xFFFFFFFFu);
}

// Three effect values come from a val attribute and the trail from two attributes of one element.
// Edition entries come from param attributes.
TEST(ConstsTest, ReadsTheFourEffectEntriesAndTheEdition) {
  const auto effects = fParse(
      "<effects><remove_chip_bezier_durration val=\"0.75\"/><tilestrail chip_trail_frequency=\"0.02\" "
      "chip_trail_length=\"9.8\"/><remove_chip_level_complete val=\"1.25\"/><showspecial val=\"3\"/></effects>");
  const auto editions = fParse(
      "<edition><exe_file param=\"bin/other\"/><url_file param=\"site.url\"/></edition>");
  const MAHJONG_CONSTS table(nullptr, effects.get(), editions.get());
  EXPECT_FLOAT_EQ(table._fRemoveChipBezierDuration, 0.75f);
  EXPECT_FLOAT_EQ(table._fChipTrailFrequency, 0.02f);
  EXPECT_FLOAT_EQ(table._fChipTrailLength, 9.8f);
  EXPECT_FLOAT_EQ(table._fRemoveChipLevelComplete, 1.25f);
  EXPECT_EQ(table._edition._sExeFile, "bin/other");
  EXPECT_EQ(table._edition._sUrlFile, "site.url");

  // An edition document that is present but empty gives empty file names, not the defaults a null
  // document gives.
  const auto bare = fParse("<edition/>");
  const MAHJONG_CONSTS empty(nullptr, nullptr, bare.get());
  EXPECT_TRUE(empty._edition._sExeFile.empty()) << "a present document is read as it stands";
  EXPECT_TRUE(empty._edition._sUrlFile.empty());
}

// The switch file sits in the current directory. A folder of that name leaves cheats off, and a
// regular file, here holding the text on, turns them on. The file is removed at the end so no
// later test runs with cheats on.
TEST(ConstsTest, CheatSwitchNeedsAFileNotAFolder) {
  QEL::QC_FILESYS* files = QEL::QC_FILESYS::fGet();
  const std::string path = files->fGetCurrentDirectory() + "/" + MAHJONG_CONSTS::CHEATS_FILE;
  // Any file left over is removed first so the test starts without the switch. The result is
  // ignored because there may be nothing to remove.
  files->fRemoveItem(path.c_str());
  EXPECT_FALSE(MAHJONG_CONSTS(nullptr, nullptr, nullptr)._bCheats);

  ASSERT_TRUE(files->fCreateDirectoryAtPath(path));
  EXPECT_FALSE(MAHJONG_CONSTS(nullptr, nullptr, nullptr)._bCheats) << "a folder of that name does not count";
  ASSERT_TRUE(files->fRemoveItem(path.c_str()));

  std::ofstream(path) << "on";
  EXPECT_TRUE(MAHJONG_CONSTS(nullptr, nullptr, nullptr)._bCheats);
  files->fRemoveItem(path.c_str());
}

}  // namespace
