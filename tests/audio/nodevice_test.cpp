// Without any audio device: sounds are still made from good data, nothing ever plays, and the
// streaming step on the sound thread does nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "framework/SERVICE/QC_THREAD.h"
#include "framework/audio/QC_SOUND_MIXER.h"
#include "framework/platform/QC_NATIVE_THREAD.h"
#include "tests/audio/OGG_TEST_DATA.h"

using namespace QEL;

namespace {

// Before the first OpenAL call of the process: no output driver at all.
const int kNoDriver = setenv("ALSOFT_DRIVERS", "none", 1);

std::atomic<bool> stopSoundThread{false};
// Threads are never freed; kept reachable for the leak checker.
QC_THREAD* soundThread = nullptr;
std::atomic<int> soundSteps{0};

unsigned long sSoundThread(void* mixer) {
  while (!stopSoundThread.load()) {
    static_cast<QC_SOUND_MIXER*>(mixer)->fUpdate();
    ++soundSteps;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 1;
}

TEST(NoDeviceTest, SoundsAreMadeButStaySilent) {
  ASSERT_EQ(kNoDriver, 0);
  const std::vector<unsigned char> bytes = TEST::fToneOgg(0.3, 2, 44100, 0.5, 440.0);
  const std::vector<unsigned char> noise(500, 0x5a);
  {
    QC_SOUND_MIXER mixer;
    EXPECT_EQ(mixer.fInitialise(), -1);
    EXPECT_FALSE(mixer.fHasDevice());
    soundThread = QC_THREAD::createThread(&sSoundThread, &mixer);
    ASSERT_NE(soundThread, nullptr);
    std::vector<QC_SOUND*> sounds;

    for (bool isStatic : {false, true}) {
      QC_SOUND* sound = mixer.fGetSound(bytes.data(), static_cast<int>(bytes.size()), 2, isStatic);
      ASSERT_NE(sound, nullptr) << "the decoder opens without a device";
      sounds.push_back(sound);
      EXPECT_FALSE(sound->fPlay());
      EXPECT_FALSE(sound->fIsPlaying());
      EXPECT_FALSE(sound->fReplay());
      EXPECT_EQ(sound->fStop(), -1);
      EXPECT_EQ(sound->fPause(), -1);
      sound->fSetVolume(0.7f);
      EXPECT_EQ(id_track, 0);
    }
    EXPECT_EQ(mixer.fGetSound(noise.data(), static_cast<int>(noise.size()), 2, false), nullptr);
    EXPECT_EQ(mixer.fGetSoundCount(), 2);

    const int before = soundSteps.load();
    while (soundSteps.load() < before + 20) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopSoundThread = true;
    while (soundThread->fGetReturnValue() == PLATFORM::QC_NATIVE_THREAD::kStillActive)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(soundThread->fGetReturnValue(), 1u);
    for (QC_SOUND* sound : sounds) EXPECT_EQ(mixer.fRemoveSound(sound), 1);
  }
}

}  // namespace
