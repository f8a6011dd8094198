// The screens of the game driven as a player drives them, through the headless harness: the first
// run's name entry, the player selection, the quit question, the packs and level screens with the
// left panel, and the options and help overlays. Each test starts the game once on a home folder
// of its own (and a language of its choice); screenshots go to the screens folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/gui/QC_AUTOCHECKBOX5.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "framework/resources/QS_RESOURCE.h"
#include "game/common/MAHJONG_MUSIC.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "game/common/PLAYER_LIST.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/shell/MAHJONG_MAIN.h"
#include "game/ui/FADE_IN_OUT_ROBOT.h"
#include "game/ui/SELECT_PLAYER_MSG_BOX.h"
#include "game/ui/SLIDER.h"
#include "tests/e2e/FLOW_DRIVER.h"
#include "tests/harness/GAME_HARNESS.h"

namespace {

TEST(FlowTest, FirstRunAsksForANameAndWelcomesThePlayer) {
  const fs::path home = sHome("first_run");
  FLOW flow;
  START(flow);
  EXPECT_TRUE(fs::exists(sPlayerFile(home))) << "the player file is created at start-up";
  EXPECT_EQ(flow.fPlayer(), L"");
  flow.fShot("title_first_run");
  flow.fClick([](M& m) { return m._pPlayBtn; });
  ASSERT_TRUE(flow.fBoxOpen());
  ASSERT_TRUE(flow.fEntryMode());
  EXPECT_EQ(flow.fState(), M::GS_TITLE) << "the name comes before play";
  flow.fBoxYes();
  EXPECT_TRUE(flow.fBoxOpen()) << "an empty name keeps the box open";
  ASSERT_TRUE(flow._harness.fType(L"Anna"));
  flow.fShot("name_entry");
  flow.fBoxYes();
  EXPECT_FALSE(flow.fBoxOpen());
  EXPECT_EQ(flow.fPlayer(), L"Anna");
  EXPECT_EQ(PLAYER_LIST::fReadPlayerNames(sPlayerFile(home).string()), std::vector<std::wstring>{L"Anna"});
  EXPECT_EQ(flow.fState(), M::GS_TITLE);
  flow.fShot("title_welcome");
  flow.fToPacks();
  EXPECT_EQ(flow.fState(), M::GS_PACKS);
  EXPECT_TRUE(PLAYER_PROFILE(sPlayerFile(home).c_str(), L"Anna")._bSeenStartComics);
}

TEST(FlowTest, SecondStartLoadsTheLastPlayer) {
  sHome("second_start", {L"Anna", L"Bob", L"Cleo"}, L"Bob");
  FLOW flow;
  START(flow);
  EXPECT_EQ(flow.fPlayer(), L"Bob");
  flow.fClick([](M& m) { return m._pPlayersBtn; });
  EXPECT_EQ(flow.fHighlighted(), L"Bob");
}

TEST(FlowTest, QuitQuestionYesEndsTheProgramNoStays) {
  sHome("quit", {L"Anna"}, L"Anna");
  FLOW flow;
  START(flow);
  flow.fClick([](M& m) { return m._pQuitBtn; });
  ASSERT_TRUE(flow.fBoxOpen());
  EXPECT_FALSE(flow.fEntryMode());
  flow.fBoxNo();
  EXPECT_FALSE(flow.fBoxOpen());
  EXPECT_EQ(flow.fState(), M::GS_TITLE);
  EXPECT_FALSE(flow._harness.fHasEnded());
  // Escape answers no as well.
  flow.fClick([](M& m) { return m._pQuitBtn; });
  flow.fKey(QEL::PLATFORM::VK_ESCAPE);
  EXPECT_FALSE(flow.fBoxOpen());
  flow.fClick([](M& m) { return m._pQuitBtn; });
  QEL::QS_VECTOR2 yes = flow.fRead<QEL::QS_VECTOR2>([](M& m) { return m._pSelectBox->fGetOkButton()->fGetPos(); });
  flow._harness.fClick(static_cast<int>(yes.x), static_cast<int>(yes.y));
  flow._harness.fRunUpdates(4);
  EXPECT_TRUE(flow._harness.fHasEnded());
  EXPECT_EQ(flow._harness.fExitCode(), MAHJONG_MAIN::EXIT_NORMAL);
}

TEST(FlowTest, PlayersAddUpToFiveRefuseATakenNameDeleteAndChoose) {
  const fs::path home = sHome("players", {L"Anna", L"Bob", L"Cleo", L"Dan"}, L"Cleo");
  const std::string file = sPlayerFile(home).string();
  FLOW flow;
  START(flow);
  flow.fClick([](M& m) { return m._pPlayersBtn; });
  ASSERT_EQ(flow.fState(), M::GS_SELECT_PLAYER);
  EXPECT_EQ(flow.fRows(), (std::vector<std::wstring>{L"Anna", L"Bob", L"Cleo", L"Dan"}));
  EXPECT_EQ(flow.fHighlighted(), L"Cleo");
  flow.fShot("player_selection");

  // A taken name is refused and the box stays open.
  flow.fClick([](M& m) { return m._pAddPlayerBtn; });
  ASSERT_TRUE(flow.fEntryMode());
  ASSERT_TRUE(flow._harness.fType(L"Bob"));
  flow.fBoxYes();
  EXPECT_TRUE(flow.fBoxOpen());
  EXPECT_TRUE(flow.fRead<bool>([](M& m) { return m._pSelectBox->_bNameTaken; }));
  flow.fShot("player_name_taken");
  // A fifth player fills the list: no add button any more.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(flow._harness.fKey(QEL::PLATFORM::VK_BACK));
  ASSERT_TRUE(flow._harness.fType(L"Eve"));
  flow.fBoxYes();
  EXPECT_EQ(flow.fRows().size(), 5u);
  EXPECT_EQ(flow.fHighlighted(), L"Eve");
  EXPECT_FALSE(flow.fRead<bool>([](M& m) { return m._pAddPlayerBtn != nullptr; }));
  EXPECT_EQ(PLAYER_LIST::fReadPlayerNames(file).size(), 5u);

  // Deleting the highlighted last row moves the highlight up; the add button comes back.
  flow.fClick([](M& m) { return m._vPlayerRows.back()._pDelete; });
  ASSERT_TRUE(flow.fBoxOpen());
  flow.fBoxYes();
  EXPECT_EQ(flow.fRows(), (std::vector<std::wstring>{L"Anna", L"Bob", L"Cleo", L"Dan"}));
  EXPECT_EQ(flow.fHighlighted(), L"Dan");
  EXPECT_TRUE(flow.fRead<bool>([](M& m) { return m._pAddPlayerBtn != nullptr; }));
  // Deleting the current player (Cleo); No on the question keeps her first.
  flow.fClick([](M& m) { return m._vPlayerRows[2]._pDelete; });
  flow.fBoxNo();
  EXPECT_EQ(flow.fRows().size(), 4u);
  flow.fClick([](M& m) { return m._vPlayerRows[2]._pDelete; });
  flow.fBoxYes();
  EXPECT_EQ(flow.fRows(), (std::vector<std::wstring>{L"Anna", L"Bob", L"Dan"}));
  EXPECT_EQ(PLAYER_LIST::fReadPlayerNames(file), (std::vector<std::wstring>{L"Anna", L"Bob", L"Dan"}));
  EXPECT_EQ(flow.fHighlighted(), L"Dan") << "the highlight stays at its place, now on the next player";

  // Choosing another player by its name: OK makes her the last player and loads her (and the
  // menus again, which hold each of their pictures once, as before).
  const size_t pictures = flow.fRead<size_t>([](M& m) { return m.fHeldPictures().size(); });
  const QEL::QS_VECTOR2 anna = flow.fRead<QEL::QS_VECTOR2>([](M& m) { return m._vPlayerRows[0]._pDelete->fGetPos(); });
  ASSERT_TRUE(flow._harness.fClick(static_cast<int>(anna.x) - 250, static_cast<int>(anna.y)));
  EXPECT_EQ(flow.fHighlighted(), L"Anna");
  EXPECT_EQ(flow.fState(), M::GS_SELECT_PLAYER) << "a name click only highlights";
  flow.fClick([](M& m) { return m._pSelectOkBtn; });
  EXPECT_EQ(flow.fState(), M::GS_TITLE);
  EXPECT_EQ(flow.fPlayer(), L"Anna");
  EXPECT_EQ(PLAYER_PROFILE(file.c_str(), L"")._sName, L"Anna") << "the file's last player";
  EXPECT_EQ(flow.fRead<size_t>([](M& m) { return m.fHeldPictures().size(); }), pictures);
  // Old boxes and lines gave back only their own subscriptions: every held picture is still held.
  const int released = flow.fRead<int>([](M& m) {
    int count = 0;
    for (QEL::QS_TEXTURE* picture : m.fHeldPictures()) {
      const QEL::QS_RESOURCE* resource = QEL::qcRESOUCES->FindResourceByValue(picture);
      if (!resource || resource->fGetSubsCount() < 1) ++count;
    }
    return count;
  });
  EXPECT_EQ(released, 0);
}

TEST(FlowTest, DeletingTheOnlyPlayerAsksForANewName) {
  const fs::path home = sHome("only_player", {L"Solo"}, L"Solo");
  FLOW flow;
  START(flow);
  flow.fClick([](M& m) { return m._pPlayersBtn; });
  flow.fClick([](M& m) { return m._vPlayerRows[0]._pDelete; });
  flow.fBoxYes();
  EXPECT_TRUE(flow.fRows().empty());
  ASSERT_TRUE(flow.fBoxOpen());
  EXPECT_TRUE(flow.fEntryMode());
  EXPECT_EQ(flow.fRead<int>([](M& m) { return static_cast<int>(m._pSelectBox->fGetNoButton()->fGetState()); }),
            QEL::QETEC::BTN_NOT_ACTIVE);
  flow.fShot("player_list_empty");
  ASSERT_TRUE(flow._harness.fType(L"Neo"));
  flow.fBoxYes();
  EXPECT_EQ(flow.fRows(), std::vector<std::wstring>{L"Neo"});
  flow.fKey(QEL::PLATFORM::VK_RETURN);
  EXPECT_EQ(flow.fState(), M::GS_TITLE);
  EXPECT_EQ(flow.fPlayer(), L"Neo");
}

// Every switch of the menu screens: title -> packs -> a pack's levels -> packs (Back) -> levels
// -> packs (Career) -> packs (Career again) -> title (Back).
TEST(FlowTest, MenuScreensFollowTheButtons) {
  sHome("menus", {L"Anna"}, L"Anna");
  FLOW flow;
  START(flow);
  flow.fToPacks();
  flow.fShot("packs");
  struct STEP {
    std::function<QC_AUTOBUTTON5*(M&)> _button;
    int _iState;
    bool _bMessage = false;  // a message opens; Enter closes it
  };
  const STEP steps[] = {
      {[](M& m) { return m._vPackButtons[0]._pButton; }, M::GS_PACK_LEVELS},
      {[](M& m) { return m._pBackBtn; }, M::GS_PACKS},
      {[](M& m) { return m._vPackButtons[1]._pButton; }, M::GS_PACKS, true},  // pack 2 is locked
      {[](M& m) { return m._vPackButtons[0]._pButton; }, M::GS_PACK_LEVELS},
      {[](M& m) { return m._pCareerBtn; }, M::GS_PACKS},
      {[](M& m) { return m._pCareerBtn; }, M::GS_PACKS},
      {[](M& m) { return m._pBackBtn; }, M::GS_TITLE},
  };
  int index = 0;
  for (const STEP& step : steps) {
    flow.fClick(step._button);
    flow.fSettle();
    EXPECT_EQ(flow.fState(), step._iState) << "step " << index;
    EXPECT_EQ(flow.fRead<bool>([](M& m) { return m._pMsgBox->fIsOpen(); }), step._bMessage) << "step " << index;
    if (step._bMessage) flow.fKey(QEL::PLATFORM::VK_RETURN);
    if (step._iState == M::GS_PACK_LEVELS) {
      EXPECT_EQ(flow.fRead<int>([](M& m) { return m._iCurPack; }), 1);
      flow.fShot("pack_levels");
    }
    ++index;
  }
  // The packs came back in after Career on the packs screen itself.
  flow.fToPacks();
  EXPECT_NEAR(flow.fRead<float>([](M& m) { return m._vPackButtons[0]._pButton->fGetPos().x; }), 450.0f, 0.5f);
}

TEST(FlowTest, OptionsReachTheMixerTheWindowAndThePlayerFile) {
  const fs::path home = sHome("options", {L"Anna"}, L"Anna");
  {
    // A new player starts in full screen with the custom cursor: start from both off to tick them.
    PLAYER_PROFILE windowed(sPlayerFile(home).c_str(), L"Anna");
    windowed._bFullScreen = windowed._bCustomCursor = false;
    ASSERT_EQ(windowed.SaveToXML(sPlayerFile(home).c_str()), 1);
  }
  FLOW flow;
  START(flow);
  flow.fToPacks();
  flow.fClick([](M& m) { return m._pOptionsBtn; });
  ASSERT_TRUE(flow.fRead<bool>([](M& m) { return m._bOptionsShown; }));
  flow.fShot("options");
  const int tileset = flow.fRead<int>([](M& m) { return m._iTilesetIndex; });

  // The sound slider's left end is silence, heard at once.
  const QEL::QS_VECTOR2 track = flow.fRead<QEL::QS_VECTOR2>([](M& m) { return m._pSoundSlider->fGetPos(); });
  ASSERT_TRUE(flow._harness.fClick(static_cast<int>(track.x) - 100, static_cast<int>(track.y)));
  EXPECT_FLOAT_EQ(flow.fRead<float>([](M&) { return sounds->GetVolume(); }), 0.0f);
  flow.fClick([](M& m) { return m._pTilesetRightBtn; });
  EXPECT_NE(flow.fRead<int>([](M& m) { return m._iTilesetIndex; }), tileset);
  // A check box takes the press once the mouse is over it.
  for (auto box : {&M::_pFullScreenBox, &M::_pCursorBox}) {
    const QEL::QS_VECTOR2 at = flow.fRead<QEL::QS_VECTOR2>([box](M& m) { return (m.*box)->fGetPos(); });
    ASSERT_TRUE(flow._harness.fMoveMouse(static_cast<int>(at.x), static_cast<int>(at.y)));
    ASSERT_TRUE(flow._harness.fRunUpdates(1));
    ASSERT_TRUE(flow._harness.fClick(static_cast<int>(at.x), static_cast<int>(at.y)));
    EXPECT_TRUE(flow.fRead<bool>([box](M& m) { return (m.*box)->fIsChecked(); }));
  }
  EXPECT_TRUE(flow.fRead<bool>([](M& m) { return m._pFullScreenBox->fIsChecked(); })) << "before Back";
  // Overlays block the screen below: Back of the left panel does nothing.
  flow.fClick([](M& m) { return m._pBackBtn; });
  EXPECT_EQ(flow.fState(), M::GS_PACKS);
  EXPECT_TRUE(flow.fRead<bool>([](M& m) { return m._pFullScreenBox->fIsChecked() && m._bOptionsShown; }));
  flow.fClick([](M& m) { return m._pOptionsOkBtn; });
  EXPECT_FALSE(flow.fRead<bool>([](M& m) { return m._bOptionsShown; }));
  EXPECT_EQ(flow.fState(), M::GS_PACKS);

  const PLAYER_PROFILE saved(sPlayerFile(home).c_str(), L"Anna");
  EXPECT_EQ(saved._fSoundVolume, 0.0f);
  EXPECT_TRUE(saved._bFullScreen);
  EXPECT_TRUE(saved._bCustomCursor);
  EXPECT_EQ(saved._sTileset, std::to_string((tileset + 1) % 3 + 1));
  EXPECT_TRUE(flow.fRead<bool>([](M&) { return QEL::qcRENDER->fIsFullScreen(); })) << "the window mode follows";
  flow.fShot("packs_full_screen_cursor");
}

TEST(FlowTest, CreditsOpenOverTheOptions) {
  sHome("credits", {L"Anna"}, L"Anna");
  FLOW flow;
  START(flow);
  flow.fToPacks();
  flow.fClick([](M& m) { return m._pOptionsBtn; });
  EXPECT_FALSE(flow.fRead<bool>([](M& m) { return m._vCredits.empty(); }));
  flow.fClick([](M& m) { return m._pCreditsBtn; });
  ASSERT_TRUE(flow.fRead<bool>([](M& m) { return m._bCreditsShown; }));
  flow.fShot("credits");
  flow.fKey(QEL::PLATFORM::VK_ESCAPE);
  EXPECT_FALSE(flow.fRead<bool>([](M& m) { return m._bCreditsShown; }));
  EXPECT_TRUE(flow.fRead<bool>([](M& m) { return m._bOptionsShown; })) << "Escape closed the credits only";
}

TEST(FlowTest, HelpPagesTurnAndStopAtBothEnds) {
  sHome("help", {L"Anna"}, L"Anna");
  FLOW flow;
  START(flow);
  flow.fToPacks();
  flow.fClick([](M& m) { return m._pHelpBtn; });
  ASSERT_TRUE(flow.fRead<bool>([](M& m) { return m._bHelpShown; }));
  const auto page = [&] { return flow.fRead<int>([](M& m) { return m._iHelpPage; }); };
  flow.fShot("help_page_1");
  for (int expected = 2; expected <= 4; ++expected) {
    flow.fClick([](M& m) { return m._pHelpRightBtn; });
    EXPECT_EQ(page(), expected);
    EXPECT_FALSE(flow.fRead<bool>([](M& m) { return m._vHelpTexts.empty() || m._vHelpTexts[0].empty(); }));
    flow.fShot("help_page_" + std::to_string(expected));
  }
  flow.fClick([](M& m) { return m._pHelpRightBtn; });
  EXPECT_EQ(page(), 4) << "no page after the last";
  for (int i = 0; i < 4; ++i) flow.fClick([](M& m) { return m._pHelpLeftBtn; });
  EXPECT_EQ(page(), 1);
  flow.fKey(QEL::PLATFORM::VK_ESCAPE);
  EXPECT_FALSE(flow.fRead<bool>([](M& m) { return m._bHelpShown; }));
  EXPECT_EQ(flow.fState(), M::GS_PACKS);
}

// The screens in German, from a copy of the game folder that names the other language.
TEST(FlowTest, GermanScreens) {
  sHome("german", {L"Jürgen"}, L"Jürgen");
  FLOW flow;
  START(flow, sGameInLanguage("de"));
  flow.fShot("de_title");
  flow.fClick([](M& m) { return m._pPlayersBtn; });
  flow.fShot("de_player_selection");
  flow.fClick([](M& m) { return m._pAddPlayerBtn; });
  flow.fShot("de_name_entry");
  flow.fKey(QEL::PLATFORM::VK_ESCAPE);
  flow.fKey(QEL::PLATFORM::VK_ESCAPE);
  EXPECT_EQ(flow.fState(), M::GS_TITLE);
  flow.fToPacks();
  flow.fShot("de_packs");
  flow.fClick([](M& m) { return m._vPackButtons[0]._pButton; });
  flow.fShot("de_pack_levels");
  flow.fClick([](M& m) { return m._pOptionsBtn; });
  flow.fShot("de_options");
  flow.fClick([](M& m) { return m._pCreditsBtn; });
  flow.fShot("de_credits");
  flow.fKey(QEL::PLATFORM::VK_ESCAPE);
  flow.fKey(QEL::PLATFORM::VK_ESCAPE);
  flow.fClick([](M& m) { return m._pHelpBtn; });
  for (int page = 1; page <= 4; ++page) {
    flow.fShot("de_help_page_" + std::to_string(page));
    flow.fClick([](M& m) { return m._pHelpRightBtn; });
  }
}

}  // namespace
