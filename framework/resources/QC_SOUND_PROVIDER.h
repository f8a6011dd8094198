// What the resource cache needs from the sound system: a sound made from encoded bytes that the
// cache keeps alive for as long as the sound exists, and the removal of that sound again. The sound
// system implements it and is handed to the cache (QC_RESOURCE_LOADER::fSetSoundProvider); without
// one, sound requests answer null. Main thread only, as the cache.
#pragma once

namespace QEL {

class QC_SOUND;

class QC_SOUND_PROVIDER {
 public:
  virtual ~QC_SOUND_PROVIDER() = default;
  // A sound decoding from data (size bytes, alive until fRemoveSound), or null when the data is no
  // sound. The sound belongs to the sound system.
  virtual QC_SOUND* fGetSound(const unsigned char* data, int size, int kind, bool isStatic) = 0;
  // Deletes a sound made by fGetSound: 1, or -1 when it is not known.
  virtual int fRemoveSound(QC_SOUND* sound) = 0;
};

}  // namespace QEL
