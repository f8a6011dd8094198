// The sound system on a loopback device: what is heard and for how long, gain, sources, bad data.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "framework/audio/QC_SOUND.h"
#include "framework/audio/QC_SOUND_MIXER.h"
#include "tests/audio/LOOPBACK_RIG.h"
#include "tests/audio/OGG_TEST_DATA.h"

using namespace QEL;

namespace {

// Tones are generated at kRate; each rig step is counted as 1/100 s of output, so a sound of s
// seconds is expected to be heard for about s * kStepsPerSecond steps.
constexpr int kRate = 44100;
constexpr int kStepsPerSecond = 100;
// Output quieter than this counts as silence in the presence of a sound (codec noise excluded).
constexpr float kAudible = 0.02f;

// Each test gets its own loopback rig and data store; SetUp stops the test at once when the rig
// could not be made ready.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(rig.fReady()) << "OpenAL without ALC_SOFT_loopback"; }

  // The bytes are moved into the deque and the stored copy is returned; a deque's push_back keeps
  // references to earlier elements valid, so sounds made from earlier data still point at live
  // bytes.
  const std::vector<unsigned char>& fKeep(std::vector<unsigned char> bytes) {
    data.push_back(std::move(bytes));
    return data.back();
  }
  // Encodes a 440 Hz tone of the given length, channel count and amplitude at kRate, keeps the
  // bytes and asks the rig for a sound; null when the rig cannot make one.
  QC_SOUND* fTone(double seconds, int channels, double amplitude, bool isStatic = false) {
    return rig.fMake(fKeep(TEST::fToneOgg(seconds, channels, kRate, amplitude, 440.0)), isStatic);
  }
  // Steps until the sound stops (at most maxSteps); answers the number of audible steps.
  int fPlayOut(QC_SOUND* sound, int maxSteps) {
    int audible = 0;
    // The playing check comes before each step, so steps after the sound has ended are not counted
    // and the loop can stop well before maxSteps.
    for (int i = 0; i < maxSteps && sound->fIsPlaying(); ++i) {
      if (rig.fStep() > kAudible) ++audible;
    }
    return audible;
  }

  std::deque<std::vector<unsigned char>> data;  // outlives the rig's sounds
  TEST::LOOPBACK_RIG rig;
};

TEST_F(SoundTest, HeardForItsWholeLengthThenStops) {
  struct Case {
    const char* name;
    double seconds;
    int channels;
    bool isStatic;
  };
  // The streamed cases differ in how many decode chunks the stream spans, so a fill of one, two or
  // several chunks is each played to the end.
  const Case cases[] = {
      {"streamed stereo, several chunks", 0.8, 2, false},
      {"streamed stereo, between one and two chunks", 0.4, 2, false},
      {"streamed mono, shorter than one chunk", 0.15, 1, false},
      {"static stereo", 0.3, 2, true},
      {"static mono", 0.3, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QC_SOUND* sound = fTone(c.seconds, c.channels, 0.5, c.isStatic);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->fGetChannels(), c.channels);
    EXPECT_EQ(rig.fSteps(3), 0.0f) << "a sound that was not started is silent";
    // For 0.8 s this is 80 steps: play-out is allowed 140 steps, and 68 to 85 of them must be
    // audible.
    const int length = static_cast<int>(c.seconds * kStepsPerSecond);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "first start" : "second start");
      // fPlay answers false when it starts the sound and true when it was already playing.
      EXPECT_FALSE(sound->fPlay());
      EXPECT_TRUE(sound->fIsPlaying());
      // id_track is expected to count the sources in use: 1 while this sound plays, 0 once it has
      // stopped.
      EXPECT_EQ(id_track, 1);
      const int audible = fPlayOut(sound, length + 60);
      EXPECT_FALSE(sound->fIsPlaying()) << "stops at the end of its stream";
      EXPECT_GE(audible, length * 85 / 100) << "played to its end, not cut short";
      EXPECT_LE(audible, length + 5) << "played once";
      EXPECT_EQ(id_track, 0) << "the source is given back";
      EXPECT_EQ(rig.fSteps(3), 0.0f);
    }
  }
}

TEST_F(SoundTest, VolumeScalesThePlayingSoundAndIsNotKept) {
  QC_SOUND* sound = fTone(3.0, 2, 0.8);
  ASSERT_NE(sound, nullptr);
  sound->fPlay();
  rig.fSteps(10);
  // The first ten steps let the start settle; full is the level of the next ten.
  const float full = rig.fSteps(10);
  ASSERT_GT(full, 0.3f);

  sound->fSetVolume(0.5f);
  // Two steps are let pass so the new gain is in the output before it is measured.
  rig.fSteps(2);
  // Half the volume must give half the level, within 0.05.
  EXPECT_NEAR(rig.fSteps(10) / full, 0.5f, 0.05f);

  sound->fStop();
  sound->fSetVolume(0.25f);  // stopped: nothing to apply it to
  sound->fPlay();
  rig.fSteps(10);
  EXPECT_NEAR(rig.fSteps(10) / full, 1.0f, 0.05f) << "a new start plays at gain 1";

  // A negative volume must silence the output without stopping the sound.
  sound->fSetVolume(-3.0f);
  rig.fSteps(2);
  EXPECT_EQ(rig.fSteps(5), 0.0f) << "a negative volume is silence";
  EXPECT_TRUE(sound->fIsPlaying()) << "and no error that stops the sound";
}

TEST_F(SoundTest, PauseAndReplayStartFromTheBeginning) {
  // 0.3 s loud, then 1 s quiet: the level tells where the sound is.
  std::vector<int16_t> samples = TEST::fTone(0.3, 2, kRate, 0.8, 440.0);
  const std::vector<int16_t> quiet = TEST::fTone(1.0, 2, kRate, 0.2, 440.0);
  samples.insert(samples.end(), quiet.begin(), quiet.end());
  QC_SOUND* sound = rig.fMake(fKeep(TEST::fEncodeOgg(samples, 2, kRate)));
  ASSERT_NE(sound, nullptr);

  sound->fPlay();
  // Steps 0 to 20 (0.2 s) lie inside the 0.3 s loud part.
  const float loud = rig.fSteps(20);
  rig.fSteps(25);
  // Steps 45 to 55 (0.45 to 0.55 s) lie inside the quiet part.
  const float soft = rig.fSteps(10);
  ASSERT_LT(soft, loud * 0.5f) << "now in the quiet part";

  EXPECT_TRUE(sound->fPlay()) << "already playing: nothing is done";
  EXPECT_LT(rig.fSteps(10), loud * 0.5f);

  // fPause answers 1; a later fPlay starts over from the beginning, so the level is loud again.
  EXPECT_EQ(sound->fPause(), 1);
  EXPECT_FALSE(sound->fIsPlaying());
  EXPECT_EQ(rig.fSteps(3), 0.0f);
  EXPECT_FALSE(sound->fPlay());
  EXPECT_GT(rig.fSteps(20), loud * 0.8f) << "played again from its beginning";

  // 30 steps past the 20 measured is 0.5 s, back in the quiet part before fReplay is tried.
  rig.fSteps(30);
  ASSERT_LT(rig.fSteps(10), loud * 0.5f);
  sound->fReplay();
  EXPECT_GT(rig.fSteps(20), loud * 0.8f) << "fReplay restarts from the beginning";
}

TEST_F(SoundTest, SeventeenthSourceWaitsForAFreeOne) {
  const std::vector<unsigned char>& bytes = fKeep(TEST::fToneOgg(2.0, 1, kRate, 0.05, 440.0));
  std::vector<QC_SOUND*> sounds;
  // MAX_SOURCES + 1 sounds are made from one shared buffer, so one sound more than there are
  // sources.
  for (int i = 0; i < QC_SOUND::MAX_SOURCES + 1; ++i) {
    sounds.push_back(rig.fMake(bytes));
    ASSERT_NE(sounds.back(), nullptr);
  }
  for (int i = 0; i < QC_SOUND::MAX_SOURCES; ++i) sounds[i]->fPlay();
  EXPECT_EQ(id_track, QC_SOUND::MAX_SOURCES);
  rig.fSteps(3);

  QC_SOUND* last = sounds.back();
  // With every source taken, fPlay answers false and the sound stays stopped, while id_track stays
  // unchanged.
  EXPECT_FALSE(last->fPlay());
  EXPECT_FALSE(last->fIsPlaying());
  EXPECT_EQ(id_track, QC_SOUND::MAX_SOURCES);

  // Stopping one sound gives its source back, so the waiting sound can now start.
  sounds[3]->fStop();
  last->fPlay();
  EXPECT_TRUE(last->fIsPlaying()) << "starts once a source is free";
  EXPECT_GT(rig.fSteps(10), 0.0f);
  for (QC_SOUND* sound : sounds) sound->fStop();
  EXPECT_EQ(id_track, 0);
}

TEST_F(SoundTest, DataThatIsNotOggVorbisMakesNoSound) {
  // A fixed seed gives the same noise on every run.
  std::mt19937 random(7);
  std::vector<unsigned char> noise(4000);
  for (unsigned char& byte : noise) byte = static_cast<unsigned char>(random());
  std::vector<unsigned char> fakeHeader(noise);
  const char capture[] = "OggS";
  // The first four bytes are replaced so the noise begins like an Ogg page.
  std::copy(capture, capture + 4, fakeHeader.begin());
  const std::vector<unsigned char> real = TEST::fToneOgg(0.5, 2, kRate, 0.5, 440.0);
  // The first 60 bytes only, cut off inside the headers.
  const std::vector<unsigned char> truncated(real.begin(), real.begin() + 60);
  const std::vector<unsigned char> threeChannels = TEST::fToneOgg(0.2, 3, kRate, 0.5, 440.0);
  ASSERT_FALSE(threeChannels.empty());
  // Its headers read, but its decoder cannot be built: the library, asked again after that
  // failure, divided by zero while decoding.
  const std::vector<unsigned char> overfullCodebook = TEST::fWithOverfullCodebook(real);
  ASSERT_FALSE(overfullCodebook.empty());

  struct Case {
    const char* name;
    const unsigned char* bytes;
    int size;
  };
  const Case cases[] = {
      {"null data", nullptr, 100},
      {"no bytes", real.data(), 0},
      {"negative size", real.data(), -5},
      {"noise", noise.data(), static_cast<int>(noise.size())},
      {"noise behind an Ogg capture pattern", fakeHeader.data(), static_cast<int>(fakeHeader.size())},
      {"cut inside the headers", truncated.data(), static_cast<int>(truncated.size())},
      {"three channels", threeChannels.data(), static_cast<int>(threeChannels.size())},
      {"a codebook with more codes than its tree holds", overfullCodebook.data(),
       static_cast<int>(overfullCodebook.size())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QC_SOUND sound;
    // Each case must be refused by fInit with the same code, and by the mixer for streamed and
    // static sounds alike; none of them may be listed afterwards.
    EXPECT_EQ(sound.fInit(c.bytes, c.size, 2, false), -112);
    EXPECT_EQ(rig.fMixer().fGetSound(c.bytes, c.size, 2, false), nullptr);
    EXPECT_EQ(rig.fMixer().fGetSound(c.bytes, c.size, 2, true), nullptr);
  }
  EXPECT_EQ(rig.fMixer().fGetSoundCount(), 0);
  EXPECT_EQ(rig.fSteps(3), 0.0f);
}

TEST_F(SoundTest, RemovingAPlayingSoundSilencesItAndFreesItsSource) {
  QC_SOUND* sound = fTone(2.0, 2, 0.5);
  ASSERT_NE(sound, nullptr);
  sound->fPlay();
  EXPECT_GT(rig.fSteps(10), kAudible);
  EXPECT_EQ(rig.fMixer().fGetSoundCount(), 1);

  // Removing answers 1 and must also give back the source the playing sound held.
  EXPECT_EQ(rig.fRemove(sound), 1);
  EXPECT_EQ(rig.fMixer().fGetSoundCount(), 0);
  EXPECT_EQ(id_track, 0);
  EXPECT_EQ(rig.fSteps(3), 0.0f);
  // A sound already removed, like null, is answered with -1.
  EXPECT_EQ(rig.fMixer().fRemoveSound(sound), -1) << "no longer listed";
  EXPECT_EQ(rig.fMixer().fRemoveSound(nullptr), -1);
}

TEST_F(SoundTest, LoopingStreamStartsOverAtItsEnd) {
  QC_SOUND* sound = fTone(0.15, 2, 0.5);
  ASSERT_NE(sound, nullptr);
  sound->fSetLoop(true);
  sound->fPlay();
  // 100 steps is one second, about six rounds of the 0.15 s tone.
  rig.fSteps(100);
  EXPECT_TRUE(sound->fIsPlaying());
  EXPECT_GT(rig.fSteps(40), kAudible) << "still heard after several rounds";

  sound->fSetLoop(false);
  // With looping off, the current round must end within 60 steps.
  fPlayOut(sound, 60);
  EXPECT_FALSE(sound->fIsPlaying()) << "ends at the end of the round once looping is off";
}

TEST_F(SoundTest, SmallerChunksPlayTheSameSound) {
  QC_SOUND* sound = fTone(0.6, 2, 0.5);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->fGetBufferSize(), QC_SOUND::STREAM_BUFFER_BYTES);
  // A chunk size below the default, so the 0.6 s tone needs more refills.
  sound->fSetBufferSize(10024);
  EXPECT_EQ(sound->fGetBufferSize(), 10024);
  sound->fPlay();
  const int audible = fPlayOut(sound, 200);
  EXPECT_FALSE(sound->fIsPlaying());
  // 0.6 s is 60 steps; at least 51 of them must be audible.
  EXPECT_GE(audible, 60 * 85 / 100);

  // Sizes are clamped: anything above STREAM_BUFFER_BYTES becomes that size, and 0 becomes
  // STATIC_FRAME_BYTES.
  sound->fSetBufferSize(1 << 30);
  EXPECT_EQ(sound->fGetBufferSize(), QC_SOUND::STREAM_BUFFER_BYTES) << "never beyond the decode buffer";
  sound->fSetBufferSize(0);
  EXPECT_EQ(sound->fGetBufferSize(), QC_SOUND::STATIC_FRAME_BYTES) << "never below one frame";
}

}  // namespace
