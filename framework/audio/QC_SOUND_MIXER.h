// The sound system (the engine's qcSOUND): opens the audio device and its context, places the
// listener, makes sounds from Ogg Vorbis data in memory and runs their streaming step. Owns the
// device, the context and every sound made by fGetSound (until fRemoveSound); not the Ogg data.
// Threads: fUpdate runs on the sound thread, everything else on the main thread; m_Mutex, the one
// recursive lock of the sound system, orders them. Without a device (fInitialise answers -1) sounds
// are still made but never play; data that is no usable Ogg Vorbis gives no sound (null).
// Tests open a loopback device instead (fInitialiseLoopback) and render its samples themselves.
#pragma once

#include <vector>

#include "framework/SERVICE/QC_MUTEX.h"
#include "framework/audio/QC_SOUND.h"
#include "framework/resources/QC_SOUND_PROVIDER.h"
#include "framework/types/QS_VECTOR3.h"

namespace QEL {

class QC_SOUND_MIXER : public QC_SOUND_PROVIDER {
 public:
  // Output format of the loopback device: interleaved stereo floats at this rate.
  static constexpr int LOOPBACK_RATE = 44100;
  static constexpr int LOOPBACK_CHANNELS = 2;

  QC_SOUND_MIXER();
  // Destroys the context and closes the device; sounds still listed are not deleted.
  ~QC_SOUND_MIXER() override;
  QC_SOUND_MIXER(const QC_SOUND_MIXER&) = delete;
  QC_SOUND_MIXER& operator=(const QC_SOUND_MIXER&) = delete;

  // Opens the default output device: 1, or -1 when there is none (the mixer then stays silent).
  // A mixer opens one device only: a second call answers whether it has that kind.
  int fInitialise();
  // Opens a loopback device whose samples only fRenderSamples produces: 1, or -1 when the
  // library has no loopback support.
  int fInitialiseLoopback();
  // Mixes the next frames of a loopback device into out (frames x LOOPBACK_CHANNELS floats).
  // False without a loopback device.
  bool fRenderSamples(float* out, int frames);
  bool fHasDevice() const;

  // Makes a sound from data (size bytes that stay in memory until fRemoveSound) and lists it;
  // null when the data is no usable Ogg Vorbis.
  QC_SOUND* fGetSound(const unsigned char* data, int size, int kind, bool isStatic) override;
  // Deletes a listed sound: 1, or -1 when it is not in the list.
  int fRemoveSound(QC_SOUND* sound) override;
  // The streaming step of every sound in list order; nothing without a device. Sound thread.
  void fUpdate();
  // Number of listed sounds.
  int fGetSoundCount() const;

  // The mixer made last (the resource cache reaches it through this); null once it is destroyed.
  static QC_SOUND_MIXER* _context;
  // The one lock of the sound system; never destroyed, so a sound thread that outlives the
  // program's static objects still finds it.
  static QC_MUTEX& m_Mutex;

 private:
  // Creates the context on the opened device with the given attributes and places the listener.
  void fCreateContext(const int* attributes);
  // Process exit: takes m_Mutex for good. The program ends while the sound thread still streams;
  // exit handlers run before the audio library's own teardown, so from here on the sound thread
  // waits at the lock and never calls into a library that is being taken apart. The output
  // device is closed there too, as the library expects of a program that ends.
  static void sHoldAtExit();
  // Lets go of the context and closes the device (under m_Mutex); the mixer then has no device.
  void fCloseDevice();

  // The OpenAL device and context. Owned; the record always exists, its device is null until one
  // is opened.
  struct DEVICE;
  DEVICE* _pOpenAl;
  QS_VECTOR3 _vListenerPos;
  QS_VECTOR3 _vListenerVel;
  QS_VECTOR3 _vListenerAt;
  QS_VECTOR3 _vListenerUp;
  int _iLastError = 0;
  std::vector<QC_SOUND*> _vSounds;  // owned, in creation order; guarded by m_Mutex
  bool _bLoopback = false;
};

// Holds QC_SOUND_MIXER::m_Mutex for one scope (also when the scope is left by a thread cancellation).
class QC_SOUND_LOCK {
 public:
  QC_SOUND_LOCK() { QC_SOUND_MIXER::m_Mutex.fLock(); }
  ~QC_SOUND_LOCK() { QC_SOUND_MIXER::m_Mutex.fUnlock(); }
  QC_SOUND_LOCK(const QC_SOUND_LOCK&) = delete;
  QC_SOUND_LOCK& operator=(const QC_SOUND_LOCK&) = delete;
};

}  // namespace QEL
