// The sound thread streams and ends sounds while the main thread makes, starts, stops, changes and
// removes them thousands of times. Built also with ThreadSanitizer (MAHJONG_TSAN) and ASan.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <random>
#include <thread>
#include <vector>

#include "framework/SERVICE/QC_THREAD.h"
#include "framework/audio/QC_SOUND_MIXER.h"
#include "framework/platform/QC_NATIVE_THREAD.h"
#include "tests/audio/LOOPBACK_RIG.h"
#include "tests/audio/OGG_TEST_DATA.h"

using namespace QEL;

namespace {

constexpr int kOperations = 6000;
constexpr size_t kMaxSounds = 24;

std::atomic<bool> stopSoundThread{false};
// Threads are never freed; kept reachable for the leak checker.
QC_THREAD* soundThread = nullptr;

// The sound thread's body with an end: the streaming step of qcSOUND, then a short sleep.
unsigned long sSoundThread(void*) {
  while (!stopSoundThread.load()) {
    qcSOUND->fUpdate();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 1;
}

TEST(SoundConcurrencyTest, MainThreadChurnWhileTheSoundThreadStreams) {
  const std::deque<std::vector<unsigned char>> data = {
      TEST::fToneOgg(0.05, 1, 44100, 0.5, 440.0),
      TEST::fToneOgg(0.3, 2, 44100, 0.5, 660.0),
      TEST::fToneOgg(1.0, 2, 22050, 0.5, 220.0),
  };
  TEST::LOOPBACK_RIG rig;
  ASSERT_TRUE(rig.fReady());
  soundThread = QC_THREAD::createThread(&sSoundThread, nullptr);
  ASSERT_NE(soundThread, nullptr);

  std::mt19937 random(42);
  std::vector<QC_SOUND*> live;
  std::vector<QC_SOUND*> started;  // started by this thread and not stopped by it since
  int endedElsewhere = 0;
  int starts = 0;
  auto pick = [&]() { return live[random() % live.size()]; };
  auto forget = [&](QC_SOUND* sound) { started.erase(std::remove(started.begin(), started.end(), sound), started.end()); };

  for (int i = 0; i < kOperations; ++i) {
    // Sounds this thread started and the sound thread has ended since.
    for (QC_SOUND* sound : started) endedElsewhere += sound->fIsPlaying() ? 0 : 1;
    started.erase(std::remove_if(started.begin(), started.end(), [](QC_SOUND* s) { return !s->fIsPlaying(); }),
                  started.end());

    const int operation = static_cast<int>(random() % 9);
    if (live.empty() || (operation == 0 && live.size() < kMaxSounds)) {
      const std::vector<unsigned char>& bytes = data[random() % data.size()];
      QC_SOUND* sound = rig.fMake(bytes, random() % 4 == 0);
      ASSERT_NE(sound, nullptr);
      live.push_back(sound);
      continue;
    }
    QC_SOUND* sound = pick();
    switch (operation) {
      case 1:
      case 2:
        sound->fPlay();
        if (sound->fIsPlaying() && std::find(started.begin(), started.end(), sound) == started.end()) {
          started.push_back(sound);
          ++starts;
        }
        break;
      case 3:
        forget(sound);
        sound->fStop();
        break;
      case 4:
        forget(sound);
        sound->fReplay();
        break;
      case 5:
        sound->fSetVolume(static_cast<float>(random() % 100) / 100.0f);
        if (random() % 2) sound->fSetBufferSize(10024);
        break;
      case 6:
        forget(sound);
        live.erase(std::remove(live.begin(), live.end(), sound), live.end());
        ASSERT_EQ(rig.fRemove(sound), 1);
        break;
      default:
        // Output moves on and the sound thread gets its turn.
        rig.fMix(1 + static_cast<int>(random() % TEST::LOOPBACK_RIG::STEP_FRAMES));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        break;
    }
  }

  stopSoundThread = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (soundThread->fGetReturnValue() == PLATFORM::QC_NATIVE_THREAD::kStillActive &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(soundThread->fGetReturnValue(), 1u) << "the sound thread ends";

  EXPECT_GT(starts, 100);
  EXPECT_GT(endedElsewhere, 10) << "the sound thread ended sounds while this thread worked";
  for (QC_SOUND* sound : live) EXPECT_EQ(rig.fRemove(sound), 1);
  EXPECT_EQ(rig.fMixer().fGetSoundCount(), 0);
  EXPECT_EQ(id_track, 0) << "every source was given back";
}

}  // namespace
