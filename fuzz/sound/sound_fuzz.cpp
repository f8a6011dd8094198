// Random bytes as the Ogg Vorbis data of a sound: made (static or streamed, as the first byte
// says), started, streamed for a few steps of the sound thread on a loopback device whose output
// is mixed between the steps, stopped and removed. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/audio/QC_SOUND_MIXER.h"

namespace {

constexpr int kSteps = 12;
constexpr int kStepFrames = QEL::QC_SOUND_MIXER::LOOPBACK_RATE / 100;
constexpr int kMusicChunkBytes = 10024;

QEL::QC_SOUND_MIXER* sMixer() {
  static QEL::QC_SOUND_MIXER* mixer = [] {
    // The loopback device needs no output driver; unless one was chosen, only the null one is probed.
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto* made = new QEL::QC_SOUND_MIXER();
    made->fInitialiseLoopback();
    return made;
  }();
  return mixer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  QEL::QC_SOUND_MIXER* mixer = sMixer();
  const uint8_t flags = data[0];
  QEL::QC_SOUND* sound = mixer->fGetSound(data + 1, static_cast<int>(size - 1), 2, (flags & 1) != 0);
  if (!sound) return 0;
  if (flags & 2) sound->fSetBufferSize(kMusicChunkBytes);
  if (flags & 4) sound->fSetLoop(true);
  sound->fPlay();
  static std::vector<float> out(static_cast<size_t>(kStepFrames) * QEL::QC_SOUND_MIXER::LOOPBACK_CHANNELS);
  for (int i = 0; i < kSteps; ++i) {
    mixer->fRenderSamples(out.data(), kStepFrames);
    mixer->fUpdate();
    if (i == kSteps / 2 && (flags & 8)) sound->fReplay();
  }
  sound->fStop();
  mixer->fRemoveSound(sound);
  return 0;
}
