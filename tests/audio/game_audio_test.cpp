// The game's sound bank and music player over a password-protected audio pack, heard through a
// loopback device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/audio/QC_SOUND.h"
#include "game/common/MAHJONG_MUSIC.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "tests/audio/GAME_AUDIO_FIXTURE.h"

using namespace QEL;

namespace {

using TEST::GameAudioTest;

constexpr float kAudible = GameAudioTest::AUDIBLE;

// A music list naming the tracks: the first as "first_track", the rest under other names.
std::string sMusicList(const std::vector<std::string>& tracks) {
  std::string xml = "<MUSIC>\n  <!-- the playlist -->\n";
  for (size_t i = 0; i < tracks.size(); ++i) {
    // For example, {"a.ogg", "b.ogg"} gives a first_track element for a.ogg and a track element
    // for b.ogg.
    xml += std::string("  <") + (i == 0 ? "first_track" : "track") + " file=\"" + tracks[i] + "\"/>\n";
  }
  return xml + "</MUSIC>\n";
}

TEST_F(GameAudioTest, BankLoadsEveryEffectFromTheAudioPack) {
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < MAHJONG_SOUNDS::EFFECT_COUNT; ++i) {
    // Each packed effect gets its own pitch of 300 + 40 × index Hz; leaving money.ogg out gives
    // one effect that must fall back.
    if (std::string(MAHJONG_SOUNDS::EFFECTS[i]) == "money.ogg") continue;  // missing from the pack
    files.emplace_back(MAHJONG_SOUNDS::EFFECTS[i], sTone(0.1, 300.0 + 40.0 * i));
  }
  fAudioPack(files);
  // A bank built with true opens the pack and makes one sound per present effect; the bank at 676
  // is built with false and opens nothing.
  bank = std::make_unique<MAHJONG_SOUNDS>(true);
  EXPECT_NE(loader->fCheckPack("data/audio"), nullptr);

  for (const auto& file : files) {
    SCOPED_TRACE(file.first);
    QC_SOUND* sound = bank->GetSound(file.first.c_str());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->fGetKind(), MAHJONG_SOUNDS::EFFECT_KIND);
    EXPECT_FALSE(sound->fIsStatic());
    EXPECT_EQ(sound->fGetBufferSize(), QC_SOUND::STREAM_BUFFER_BYTES);
  }
  EXPECT_EQ(bank->GetSound("money.ogg"), nullptr);
  EXPECT_EQ(rig.fMixer().fGetSoundCount(), MAHJONG_SOUNDS::EFFECT_COUNT - 1);
  // The missing effect is counted once, at load time, under its own name.
  EXPECT_EQ(loader->fSoundFallbacks()._iCount, 1);
  EXPECT_EQ(loader->fSoundFallbacks()._vNames, std::vector<std::string>{"money.ogg"});

  struct Case {
    const char* name;
    bool heard;
  };
  // An effect missing from the pack and a name outside the bank both take no source (id_track
  // stays 0) and mix to exact silence. tile_select must be heard within 8 periods, that is 80 ms.
  const Case plays[] = {{"money.ogg", false}, {"not_an_effect.ogg", false}, {"tile_select.ogg", true}};
  std::vector<std::string> silent;
  for (const Case& play : plays) {
    SCOPED_TRACE(play.name);
    bank->Play(play.name);
    if (play.heard) {
      EXPECT_GT(rig.fSteps(8), kAudible);
    } else {
      EXPECT_EQ(id_track, 0);
      EXPECT_EQ(rig.fSteps(5), 0.0f);
      silent.push_back(play.name);
    }
    // Checked after every play, so the count grows only on the silent ones, and in their order.
    EXPECT_EQ(bank->fSilentPlays()._iCount, static_cast<int>(silent.size()));
  }
  EXPECT_EQ(bank->fSilentPlays()._vNames, silent);
}

TEST_F(GameAudioTest, BankWithoutLoadingStaysEmptyAndSilent) {
  fAudioPack({{"tile_select.ogg", sTone(0.2, 440.0)}});
  bank = std::make_unique<MAHJONG_SOUNDS>(false);
  EXPECT_EQ(loader->fCheckPack("data/audio"), nullptr);
  EXPECT_EQ(bank->GetSound("tile_select.ogg"), nullptr);
  bank->Play("tile_select.ogg");
  bank->SetVolume(0.5f);
  EXPECT_EQ(id_track, 0);
  EXPECT_EQ(rig.fSteps(10), 0.0f);
  EXPECT_EQ(rig.fMixer().fGetSoundCount(), 0);
  // A bank built with false means sound is turned off, so its plays are not counted as silent.
  EXPECT_EQ(bank->fSilentPlays()._iCount, 0) << "sound turned off is no missing sound";
}

TEST_F(GameAudioTest, BankPlayRestartsTheEffectAtTheBankVolume) {
  // 0.2 s loud and then 1 s quiet: 15 periods fall in the loud part, and 20 more reach 350 ms,
  // where the amplitude is 0.2 against 0.8, about a quarter.
  fAudioPack({{"tile_select.ogg", sTone(0.2, 440.0, 1.0)}});
  bank = std::make_unique<MAHJONG_SOUNDS>(true);
  bank->Play("tile_select.ogg");
  const float loud = rig.fSteps(15);
  rig.fSteps(20);
  ASSERT_LT(rig.fSteps(10), loud * 0.5f) << "now in the quiet part";

  bank->Play("tile_select.ogg");
  EXPECT_GT(rig.fSteps(12), loud * 0.8f) << "restarted from the beginning";
  // Replaying reuses the effect's single source rather than opening another.
  EXPECT_EQ(id_track, 1) << "one source, not a second voice";

  bank->SetVolume(0.5f);
  bank->Play("tile_select.ogg");
  // The first 3 periods are left unmeasured. The next 10 at bank volume 0.5 must peak at half the
  // loud peak, within 0.06.
  rig.fSteps(3);
  EXPECT_NEAR(rig.fSteps(10) / loud, 0.5f, 0.06f) << "the bank's volume applies to the new start";
}

TEST_F(GameAudioTest, VolumesAreClamped) {
  fAudioPack({{"tile_select.ogg", sTone(0.2, 440.0)}, {"music.xml", sMusicList({"tile_select.ogg"})}});
  bank = std::make_unique<MAHJONG_SOUNDS>(true);
  music = std::make_unique<MAHJONG_MUSIC>("music.xml");
  const struct {
    float given;
    float kept;
  } cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}, {std::nanf(""), 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    bank->SetVolume(c.given);
    EXPECT_EQ(bank->GetVolume(), c.kept);
    music->SetVolume(c.given);
    EXPECT_EQ(music->GetVolume(), c.kept);
  }
}

// The seam between two cycles, for several track counts and random seeds.
class MusicCycleTest : public GameAudioTest, public ::testing::WithParamInterface<int> {};

TEST_P(MusicCycleTest, EveryTrackOncePerCycleAndNoRepeatAtTheSeam) {
  const int count = GetParam();
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    // Counts go up to 5, so names stay track01 to track05.
    names.push_back("track0" + std::to_string(i + 1) + ".ogg");
    files.emplace_back(names.back(), sTone(0.06, 200.0 + 100.0 * i));
  }
  files.emplace_back("music.xml", sMusicList(names));
  fAudioPack(files);

  // The seed is set before each player is built, so three separate cycle orders are tried per
  // track count.
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::srand(seed);
    music = std::make_unique<MAHJONG_MUSIC>("music.xml");
    ASSERT_EQ(music->GetTrackCount(), count);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(music->GetTrack(i)->fGetKind(), MAHJONG_MUSIC::TRACK_KIND);
      EXPECT_EQ(music->GetTrack(i)->fGetBufferSize(), MAHJONG_MUSIC::TRACK_CHUNK_BYTES);
    }
    // A new player plays track 0 at volume 0, so nothing is heard until SetVolume.
    EXPECT_EQ(music->GetVolume(), 0.0f) << "starts silent";
    EXPECT_EQ(music->GetCurrentIndex(), 0);
    EXPECT_TRUE(music->IsPlaying());
    music->SetVolume(1.0f);

    // Indices of the tracks Update starts, as they start.
    std::vector<int> started;
    float peak = 0.0f;
    // Each step mixes 10 ms and then calls Update. `ended` is read before Update, so the index
    // recorded is the track that Update just started. A 0.06 s track lasts about 6 steps, well
    // inside the 2000-step limit.
    for (int step = 0; step < 2000 && static_cast<int>(started.size()) < 5 * count; ++step) {
      peak = std::max(peak, rig.fStep());
      const bool ended = !music->GetCurrentTrack()->fIsPlaying();
      music->Update();
      if (ended) started.push_back(music->GetCurrentIndex());
    }
    ASSERT_EQ(static_cast<int>(started.size()), 5 * count);
    EXPECT_GT(peak, kAudible) << "the music is heard";
    for (int cycle = 0; cycle < 5; ++cycle) {
      const std::vector<int> tracks(started.begin() + cycle * count, started.begin() + (cycle + 1) * count);
      EXPECT_EQ(std::set<int>(tracks.begin(), tracks.end()).size(), static_cast<size_t>(count))
          << "cycle " << cycle << " plays every track once";
      // Cycle 0 follows track 0, which played first. With one track a repeat is unavoidable, so
      // the check is skipped.
      const int before = cycle == 0 ? 0 : started[cycle * count - 1];
      if (count > 1) {
        EXPECT_NE(tracks.front(), before) << "cycle " << cycle << " begins with the track just ended";
      }
    }
    music.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(TrackCounts, MusicCycleTest, ::testing::Values(4, 1, 2, 3, 5));

TEST_F(GameAudioTest, MusicStartAfterTheLastUnplayedTrackWasStartedBeginsANewCycle) {
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) {
    names.push_back("track0" + std::to_string(i + 1) + ".ogg");
    files.emplace_back(names.back(), sTone(0.5, 200.0 + 100.0 * i));
  }
  files.emplace_back("music.xml", sMusicList(names));
  fAudioPack(files);
  std::srand(5);
  music = std::make_unique<MAHJONG_MUSIC>("music.xml");
  std::set<int> played;
  // Track 0 is current before any call, so three Start calls must cover exactly the other three
  // tracks.
  for (int i = 0; i < 3; ++i) {
    music->Start();
    played.insert(music->GetCurrentIndex());
  }
  EXPECT_EQ(played, (std::set<int>{1, 2, 3})) << "track 0 started first, outside the cycle";

  // Now every track of the cycle has played, so Start must open a new cycle without repeating
  // track 0.
  music->StartTrack(0);  // the only track not played in this cycle is now the current one
  music->Start();
  EXPECT_NE(music->GetCurrentIndex(), 0);
  EXPECT_TRUE(music->GetCurrentTrack()->fIsPlaying());
}

TEST_F(GameAudioTest, MusicPauseTwicePlaysTheTrackAgainAtTheMusicVolume) {
  // 0.3 s loud and then 2 s quiet: 15 periods catch the loud part, and 25 more reach 400 ms,
  // inside the quiet part.
  fAudioPack({{"calm.ogg", sTone(0.3, 330.0, 2.0)}, {"music.xml", sMusicList({"calm.ogg"})}});
  music = std::make_unique<MAHJONG_MUSIC>("music.xml");
  EXPECT_EQ(rig.fSteps(10), 0.0f) << "silent until the volume is set";
  music->SetVolume(1.0f);
  const float loud = rig.fSteps(15);
  rig.fSteps(25);
  ASSERT_LT(rig.fSteps(10), loud * 0.5f) << "now in the quiet part";

  music->SetVolume(0.5f);
  music->Pause();
  EXPECT_FALSE(music->IsPlaying());
  for (int i = 0; i < 10; ++i) {
    rig.fStep();
    music->Update();
  }
  EXPECT_EQ(rig.fSteps(5), 0.0f) << "paused: Update starts nothing";
  // A second Pause resumes by starting the current track over, at the volume set while paused.
  music->Pause();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->GetCurrentIndex(), 0);
  rig.fSteps(3);
  EXPECT_NEAR(rig.fSteps(10) / loud, 0.5f, 0.06f) << "from the beginning, at the music volume";

  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  for (int i = 0; i < 10; ++i) {
    rig.fStep();
    music->Update();
  }
  EXPECT_EQ(rig.fSteps(5), 0.0f) << "stopped: Update starts nothing";
}

TEST_F(GameAudioTest, MusicWithoutListOrTracksDoesNothing) {
  fAudioPack({{"track01.ogg", sTone(0.1, 440.0)},
              {"track03.ogg", sTone(0.1, 550.0)},
              {"gaps.xml", sMusicList({"track01.ogg", "missing.ogg", "track03.ogg"})},
              {"empty.xml", "<MUSIC/>"}});
  const struct {
    const char* list;
    int tracks;
  } cases[] = {{"gaps.xml", 2}, {nullptr, 2}, {"empty.xml", 0}, {"no_such_list.xml", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list ? c.list : "no list: the default tracks");
    music = std::make_unique<MAHJONG_MUSIC>(c.list);
    EXPECT_EQ(music->GetTrackCount(), c.tracks);
    music->SetVolume(1.0f);
    for (int i = 0; i < 30; ++i) {
      rig.fStep();
      music->Update();
    }
    if (c.tracks == 0) {
      EXPECT_EQ(music->GetCurrentTrack(), nullptr);
      // With no tracks, every control call must stay a no-op and the output must stay silent.
      music->Start();
      music->Pause();
      music->StartTrack(0);
      music->Stop();
      EXPECT_EQ(rig.fSteps(5), 0.0f);
    } else {
      EXPECT_NE(music->GetCurrentTrack(), nullptr);
    }
    // Each player is freed before the next case builds its own.
    music.reset();
  }
}

}  // namespace
