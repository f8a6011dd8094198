// The game's sound bank: the fixed list of effects, loaded once from the audio pack as streamed
// sounds and played by file name at one common volume. The sounds belong to the resource cache;
// the bank holds one subscription of each until it is destroyed. Main thread only. Names that are
// not in the bank, effects the pack lacks, and every name of a bank made without loading play
// nothing (a loaded bank notes the first two in its log of silent plays); volumes are clamped to 0..1.
#pragma once

#include <map>
#include <string>

#include "framework/types/QS_FALLBACK_LOG.h"

namespace QEL {
class QC_SOUND;
}

// Opens the audio pack "data/audio" with its password through the resource cache; the cache's
// answer (1 opened, -110 already open, -1 missing), or -1 without a resource cache.
int OpenAudioPack();
// A volume limited to 0..1; NaN gives 0.
float ClampVolume(float volume);

class MAHJONG_SOUNDS {
 public:
  // Sound kind of the game's effects, as the sound system keeps it.
  static constexpr int EFFECT_KIND = 2;
  // The effects of the bank, in loading order.
  static const char* const EFFECTS[];
  static const int EFFECT_COUNT;

  // With load (the game constant "SOUND"), opens the audio pack and loads every effect.
  explicit MAHJONG_SOUNDS(bool load);
  // Drops the bank's subscriptions; the cache frees the sounds when it is next cleared.
  ~MAHJONG_SOUNDS();
  MAHJONG_SOUNDS(const MAHJONG_SOUNDS&) = delete;
  MAHJONG_SOUNDS& operator=(const MAHJONG_SOUNDS&) = delete;

  // Gets the effect from the resource cache (streamed) and keeps it under its name, also when
  // the cache has none.
  void LoadSound(const char* name);
  // Restarts the named effect from its beginning at the bank's volume.
  void Play(const char* name);
  // Plays a loaded bank could not make: names it does not hold or holds without a sound.
  const QEL::QS_FALLBACK_LOG& fSilentPlays() const { return _lSilentPlays; }
  // Clamps to 0..1, keeps it and applies it to every effect.
  void SetVolume(float volume);
  float GetVolume() const { return _fVolume; }
  // The effect kept under the name; null when none.
  QEL::QC_SOUND* GetSound(const char* name) const;

 private:
  float _fVolume = 1.0f;
  bool _bLoaded = false;
  QEL::QS_FALLBACK_LOG _lSilentPlays;
  std::map<std::string, QEL::QC_SOUND*> _mSounds;  // not owned (resource cache)
};

// The game's sound bank, made by the game at start-up and kept to the end; null until then (and in
// programs that make none), so callers check it before playing.
extern MAHJONG_SOUNDS* sounds;
