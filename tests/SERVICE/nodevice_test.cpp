// Start-up without a sound device: the service warns once through the message box and goes on
// silently with every other subsystem in place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/audio/QC_SOUND_MIXER.h"
#include "framework/platform/QC_PLATFORM.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"

using namespace QEL;

namespace {

unsigned long onInitialise(unsigned long) { return 1; }

TEST(NoSoundDeviceTest, StartUpWarnsAndGoesOnSilently) {
  // No OpenAL backend at all (read when the first device is opened).
  setenv("ALSOFT_DRIVERS", "none", 1);
  std::vector<std::pair<std::string, std::string>> boxes;
  PLATFORM::fSetMessageBox([&](const std::string& title, const std::string& text) { boxes.emplace_back(title, text); });

  QC_GAME* game = QC_GAME::fGetGame();
  qcGAME = game;
  _eInitit = QS_EVENT::fCreateEvent(&onInitialise, nullptr, 0);
  EXPECT_EQ(game->fInitialise("no sound"), 1u);

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "Warning");
  EXPECT_EQ(boxes[0].second, "No sound device has been detected. The game will continue without audio.");
  ASSERT_NE(qcSOUND, nullptr);
  EXPECT_NE(qcRESOUCES, nullptr);
  EXPECT_NE(qcRENDER, nullptr);
  EXPECT_EQ(game->fResGetSound("missing.ogg", 2, false), nullptr);

  EXPECT_TRUE(game->fOnRelease());
  EXPECT_EQ(qcSOUND, nullptr);
  PLATFORM::fSetMessageBox(nullptr);
}

}  // namespace
