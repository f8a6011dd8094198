/*
 * Keeps the game's effects in a map from file name to the cache's sound, and supplies the
 * pack-opening and volume-clamping helpers shared with the music player. Play and SetVolume both
 * go through the map, whose entries hold null when the pack lacked a file.
 */
#include "game/common/MAHJONG_SOUNDS.h"

#include <algorithm>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/audio/QC_SOUND.h"
#include "framework/config/QS_SETTINGS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"

namespace {
constexpr const char* kAudioPack = "data/audio";
}  // namespace

MAHJONG_SOUNDS* sounds = nullptr;

int OpenAudioPack() {
  if (!QEL::qcRESOUCES) return -1;
  return QEL::qcRESOUCES->fOpenRepository(kAudioPack, QEL::SETTINGS::AUDIO_PASSWORD);
}

float ClampVolume(float volume) {
  // The negated comparison sends NaN, for which every comparison is false, to 0 like negatives;
  // 1.5 becomes 1.
  if (!(volume >= 0.0f)) return 0.0f;
  return std::min(volume, 1.0f);
}

const char* const MAHJONG_SOUNDS::EFFECTS[] = {
    "button_click.ogg",      "button_play_click.ogg", "button_level_click.ogg", "button_pack_click.ogg",
    "error.ogg",             "trophie.ogg",           "inc_multiplier.ogg",     "bonus_ready.ogg",
    "use_bonus_shuffle.ogg", "tile_collapse.ogg",     "tile_select.ogg",        "level_normal.ogg",
    "level_good.ogg",        "level_excellent.ogg",   "pack_lock_broken.ogg",   "money.ogg",
};
const int MAHJONG_SOUNDS::EFFECT_COUNT = static_cast<int>(sizeof(EFFECTS) / sizeof(EFFECTS[0]));

MAHJONG_SOUNDS::MAHJONG_SOUNDS(bool load) : _bLoaded(load) {
  if (!load) return;
  OpenAudioPack();
  for (const char* name : EFFECTS) LoadSound(name);
}

MAHJONG_SOUNDS::~MAHJONG_SOUNDS() {
  if (!QEL::qcRESOUCES) return;
  for (const auto& entry : _mSounds) {
    if (entry.second) QEL::qcRESOUCES->fUnscribeSound(entry.second);
  }
}

void MAHJONG_SOUNDS::LoadSound(const char* name) {
  if (!name) return;
  // The entry is stored even as null, so GetSound finds the name and returns null, and the
  // destructor and SetVolume skip it.
  _mSounds[name] = QEL::qcRESOUCES ? QEL::qcRESOUCES->fSubscribeSound(name, EFFECT_KIND, false) : nullptr;
}

void MAHJONG_SOUNDS::Play(const char* name) {
  QEL::QC_SOUND* sound = GetSound(name);
  if (!sound) {
    // Only a loaded bank logs; a bank made without loading has an empty map, so every name would
    // land here. A null name is logged as empty text.
    if (_bLoaded) _lSilentPlays.fNote(name ? name : "");
    return;
  }
  sound->fReplay();
  // The sound system does not keep gains: every start needs the volume again.
  sound->fSetVolume(_fVolume);
}

void MAHJONG_SOUNDS::SetVolume(float volume) {
  _fVolume = ClampVolume(volume);
  for (const auto& entry : _mSounds) {
    if (entry.second) entry.second->fSetVolume(_fVolume);
  }
}

QEL::QC_SOUND* MAHJONG_SOUNDS::GetSound(const char* name) const {
  if (!name) return nullptr;
  const auto found = _mSounds.find(name);
  return found == _mSounds.end() ? nullptr : found->second;
}
