// Fixture of the tests that hear the game's sound bank and music player: a fresh resource folder,
// a resource cache made the engine's qcRESOUCES whose sounds come from a loopback mixer, and an
// audio pack zipped at test time with the audio password. Main thread only. On tear-down the bank
// and the player go first, then the cache is cleared, which must leave the mixer without sounds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/config/QS_SETTINGS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "game/common/MAHJONG_MUSIC.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "tests/audio/LOOPBACK_RIG.h"
#include "tests/audio/OGG_TEST_DATA.h"
#include "tests/resources/RESOURCE_FIXTURES.h"

namespace QEL {
namespace TEST {

class GameAudioTest : public RESOURCE_FIXTURES::QC_RESOURCE_TEST {
 public:
  static constexpr int TONE_RATE = 44100;
  // Peak above which a mixed period counts as heard.
  static constexpr float AUDIBLE = 0.02f;

 protected:
  void SetUp() override {
    QC_RESOURCE_TEST::SetUp();
    ASSERT_TRUE(rig.fReady());
    loader = std::make_unique<QC_RESOURCE_LOADER>();
    loader->fSetSoundProvider(&rig.fMixer());
    qcRESOUCES = loader.get();
  }
  void TearDown() override {
    bank.reset();
    music.reset();
    loader->fClear();
    EXPECT_EQ(rig.fMixer().fGetSoundCount(), 0) << "every subscription was dropped and the cache freed the sounds";
    qcRESOUCES = nullptr;
    loader.reset();
  }

  // A stereo tone file: seconds long, loud at first (0.8) and, when quietSeconds > 0, quiet (0.2) after.
  static std::string sTone(double seconds, double frequency, double quietSeconds = 0.0) {
    std::vector<int16_t> samples = fTone(seconds, 2, TONE_RATE, 0.8, frequency);
    const std::vector<int16_t> quiet = fTone(quietSeconds, 2, TONE_RATE, 0.2, frequency);
    samples.insert(samples.end(), quiet.begin(), quiet.end());
    const std::vector<unsigned char> ogg = fEncodeOgg(samples, 2, TONE_RATE);
    return std::string(ogg.begin(), ogg.end());
  }

  // The audio pack: the files zipped with the audio password as Resources/data/audio.
  void fAudioPack(const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string stage = RESOURCE_FIXTURES::fFreshFolder("stage");
    std::vector<std::string> names;
    for (const auto& file : files) {
      RESOURCE_FIXTURES::fWriteFile(stage + file.first, file.second);
      names.push_back(file.first);
    }
    RESOURCE_FIXTURES::fZip(stage, _sResources + "data/audio", names, SETTINGS::AUDIO_PASSWORD);
  }

  LOOPBACK_RIG rig;
  std::unique_ptr<QC_RESOURCE_LOADER> loader;
  std::unique_ptr<MAHJONG_SOUNDS> bank;
  std::unique_ptr<MAHJONG_MUSIC> music;
};

}  // namespace TEST
}  // namespace QEL
