// Random bytes as the Ogg Vorbis data of a sound: made (static or streamed, as the first byte
// says), started, streamed for a few steps of the sound thread on a loopback device whose output
// is mixed between the steps, stopped and removed. Nothing may crash, hang or leak.
// The mutator mends the checksums of the Ogg pages in most mutated inputs, so that changed headers
// and packets reach the decoder (and the sound) instead of being dropped as broken pages.
// Seeds: short tones made by fuzz/make_corpus.py (see corpus/).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/audio/QC_SOUND_MIXER.h"

namespace {

constexpr int kSteps = 12;
constexpr int kStepFrames = QEL::QC_SOUND_MIXER::LOOPBACK_RATE / 100;
constexpr int kMusicChunkBytes = 10024;
// One mutated input in this many keeps its broken checksums.
constexpr unsigned int kKeepBrokenPages = 4;

// An Ogg page: "OggS", version, type, granule (8), serial (4), sequence (4), checksum (4), the
// number of segments, then the segment sizes and the body.
constexpr size_t kPageHeaderBytes = 27;
constexpr size_t kChecksumOffset = 22;
constexpr size_t kSegmentCountOffset = 26;

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, most significant bit first, start 0.
uint32_t sPageChecksum(const uint8_t* page, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> made{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      made[i] = r;
    }
    return made;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ page[i]) & 0xFF];
  return crc;
}

// Writes the right checksum into every whole page found in the data.
void sMendPages(uint8_t* data, size_t size) {
  size_t at = 0;
  while (at + kPageHeaderBytes <= size) {
    if (std::memcmp(data + at, "OggS", 4) != 0) {
      ++at;
      continue;
    }
    const size_t segments = data[at + kSegmentCountOffset];
    size_t end = at + kPageHeaderBytes + segments;
    for (size_t i = 0; end <= size && i < segments; ++i) end += data[at + kPageHeaderBytes + i];
    if (end > size) {
      // Cut short, or a broken length: later pages may still be whole.
      ++at;
      continue;
    }
    std::memset(data + at + kChecksumOffset, 0, 4);
    const uint32_t crc = sPageChecksum(data + at, end - at);
    for (int i = 0; i < 4; ++i) data[at + kChecksumOffset + i] = static_cast<uint8_t>(crc >> (8 * i));
    at = end;
  }
}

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

// Leaks inside libvorbis and libvorbisfile 1.3.7 are not reported: opening a chained stream whose
// later section has broken headers loses that section's header state and serial-number list, which
// no call can free. The fast unwinder stops in these libraries (no frame pointers), so the library
// frame is all a report shows of such a leak; a decoder of ours left uncleared would be hidden as
// well, while the sound's own objects (and the decoder object itself) are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbis.so\nleak:libvorbisfile.so\n"; }

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % kKeepBrokenPages != 0) sMendPages(data, size);
  return size;
}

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
