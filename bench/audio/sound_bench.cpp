// CPU time of one streaming step of the sound thread (QC_SOUND_MIXER::fUpdate) with 8 streamed
// sounds playing, for the effects' chunk size and the music's. A loopback device mixes the 10 ms
// of output between two steps; that mixing and the restart of ended sounds are not counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "framework/audio/QC_SOUND_MIXER.h"
#include "tests/audio/OGG_TEST_DATA.h"

using namespace QEL;

namespace {

constexpr int kSounds = 8;
constexpr int kStepFrames = QC_SOUND_MIXER::LOOPBACK_RATE / 100;

double sThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_MixerUpdateEightStreams(benchmark::State& state) {
  static const std::vector<unsigned char> data = TEST::fToneOgg(20.0, 2, 44100, 0.5, 440.0);
  // The loopback device needs no output driver; unless one was chosen, only the null one is probed.
  setenv("ALSOFT_DRIVERS", "null", 0);
  QC_SOUND_MIXER mixer;
  if (mixer.fInitialiseLoopback() != 1) {
    state.SkipWithError("no loopback device");
    return;
  }
  std::vector<QC_SOUND*> sounds;
  for (int i = 0; i < kSounds; ++i) {
    QC_SOUND* sound = mixer.fGetSound(data.data(), static_cast<int>(data.size()), 2, false);
    sound->fSetBufferSize(static_cast<int>(state.range(0)));
    sound->fPlay();
    sounds.push_back(sound);
  }
  std::vector<float> out(static_cast<size_t>(kStepFrames) * QC_SOUND_MIXER::LOOPBACK_CHANNELS);
  double slowest = 0.0;
  for (auto _ : state) {
    mixer.fRenderSamples(out.data(), kStepFrames);
    const double start = sThreadCpuSeconds();
    mixer.fUpdate();
    const double spent = sThreadCpuSeconds() - start;
    state.SetIterationTime(spent);
    slowest = std::max(slowest, spent);
    for (QC_SOUND* sound : sounds) {
      if (!sound->fIsPlaying()) sound->fPlay();
    }
  }
  // The slowest step: the one in which most sounds refill at once.
  state.counters["slowest_us"] = slowest * 1e6;
  for (QC_SOUND* sound : sounds) mixer.fRemoveSound(sound);
}

}  // namespace

BENCHMARK(BM_MixerUpdateEightStreams)
    ->ArgName("chunk")
    ->Arg(QC_SOUND::STREAM_BUFFER_BYTES)
    ->Arg(10024)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
