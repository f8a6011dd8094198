// The removal sound of a tile: played through the game's sound bank (the global `sounds`) from a
// test audio pack, heard through a loopback device; silent while the game has no bank.
#include <gtest/gtest.h>

#include <memory>

#include "framework/audio/QC_SOUND.h"
#include "game/board/MAHJONG_CHIP.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "tests/audio/GAME_AUDIO_FIXTURE.h"

using namespace QEL;

namespace {

class ChipSoundTest : public TEST::GameAudioTest {
 protected:
  void TearDown() override {
    sounds = nullptr;
    GameAudioTest::TearDown();
  }
};

TEST_F(ChipSoundTest, RemovalPlaysTheCollapseEffectOfTheBank) {
  fAudioPack({{"tile_collapse.ogg", sTone(0.3, 520.0)}, {"tile_select.ogg", sTone(0.3, 660.0)}});
  bank = std::make_unique<MAHJONG_SOUNDS>(true);
  sounds = bank.get();
  const MAHJONG_CHIP chip(nullptr, QS_VECTOR2(100, 100), 0, false, false);

  EXPECT_EQ(rig.fSteps(5), 0.0f) << "nothing plays before the removal";
  chip.PlayRemoveTilesSound();
  EXPECT_GT(rig.fSteps(8), AUDIBLE);
  EXPECT_TRUE(bank->GetSound("tile_collapse.ogg")->fIsPlaying());
  EXPECT_FALSE(bank->GetSound("tile_select.ogg")->fIsPlaying()) << "only the collapse effect";
}

TEST_F(ChipSoundTest, WithoutABankOrWithoutTheEffectNothingPlays) {
  fAudioPack({{"tile_select.ogg", sTone(0.3, 660.0)}});
  const MAHJONG_CHIP chip(nullptr, QS_VECTOR2(100, 100), 0, false, false);
  sounds = nullptr;
  chip.PlayRemoveTilesSound();
  EXPECT_EQ(rig.fSteps(8), 0.0f) << "no bank yet";

  bank = std::make_unique<MAHJONG_SOUNDS>(true);
  sounds = bank.get();
  ASSERT_EQ(bank->GetSound("tile_collapse.ogg"), nullptr) << "the pack lacks the effect";
  chip.PlayRemoveTilesSound();
  EXPECT_EQ(id_track, 0);
  EXPECT_EQ(rig.fSteps(8), 0.0f);
}

}  // namespace
