/*
 * Opens one OpenAL device, either the default output or a loopback device, creates its context
 * with a fixed listener and keeps the list of sounds it made. Main-thread calls and the sound
 * thread's fUpdate all take the recursive m_Mutex, so no sound is listed or deleted while a
 * streaming pass walks the list. The first context created also registers an exit handler that
 * takes the lock for good.
 */
#include "framework/audio/QC_SOUND_MIXER.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>

namespace QEL {

// Set by each constructor, so the newest mixer wins; cleared only by the destructor of that same
// mixer.
QC_SOUND_MIXER* QC_SOUND_MIXER::_context = nullptr;
QC_MUTEX& QC_SOUND_MIXER::m_Mutex = *new QC_MUTEX();

struct QC_SOUND_MIXER::DEVICE {
  ALCdevice* _pDevice = nullptr;    // owned
  ALCcontext* _pContext = nullptr;  // owned
};

static_assert(sizeof(ALCint) == sizeof(int), "OpenAL attributes are ints");

QC_SOUND_MIXER::QC_SOUND_MIXER() : _pOpenAl(new DEVICE()) { _context = this; }

QC_SOUND_MIXER::~QC_SOUND_MIXER() {
  // A streaming pass in progress on the sound thread ends first.
  QC_SOUND_LOCK lock;
  fCloseDevice();
  delete _pOpenAl;
  if (_context == this) _context = nullptr;
}

void QC_SOUND_MIXER::fCloseDevice() {
  QC_SOUND_LOCK lock;
  // No device, or one already closed: nothing happens, so closing a second time, as after
  // sHoldAtExit, does no harm.
  if (!_pOpenAl->_pDevice) return;
  // The context stops being current before it is destroyed, and is destroyed before its device is
  // closed.
  alcMakeContextCurrent(nullptr);
  if (_pOpenAl->_pContext) alcDestroyContext(_pOpenAl->_pContext);
  alcCloseDevice(_pOpenAl->_pDevice);
  _pOpenAl->_pContext = nullptr;
  _pOpenAl->_pDevice = nullptr;
}

int QC_SOUND_MIXER::fInitialise() {
  if (_pOpenAl->_pDevice) return _bLoopback ? -1 : 1;
  _pOpenAl->_pDevice = alcOpenDevice(nullptr);
  if (!_pOpenAl->_pDevice) return -1;
  fCreateContext(nullptr);
  return 1;
}

int QC_SOUND_MIXER::fInitialiseLoopback() {
  if (_pOpenAl->_pDevice) return _bLoopback ? 1 : -1;
  // The loopback functions are an extension looked up by name at run time; without them the mixer
  // keeps no device.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return -1;
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (!openLoopback) return -1;
  _pOpenAl->_pDevice = openLoopback(nullptr);
  if (!_pOpenAl->_pDevice) return -1;
  _bLoopback = true;
  // Key/value pairs ended by 0: stereo 32-bit float samples at LOOPBACK_RATE, the layout
  // fRenderSamples writes into out.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, LOOPBACK_RATE, 0};
  fCreateContext(attributes);
  return 1;
}

bool QC_SOUND_MIXER::fHasDevice() const { return _pOpenAl->_pDevice != nullptr; }

void QC_SOUND_MIXER::sHoldAtExit() {
  // Locked and never unlocked: the sound thread's next fUpdate waits here until the process ends.
  m_Mutex.fLock();
  if (_context) _context->fCloseDevice();
}

void QC_SOUND_MIXER::fCreateContext(const int* attributes) {
  // Function-local static: the handler is registered once per process, on the first context any
  // mixer creates.
  static const bool holdAtExit = std::atexit(&QC_SOUND_MIXER::sHoldAtExit) == 0;
  (void)holdAtExit;
  _pOpenAl->_pContext = alcCreateContext(_pOpenAl->_pDevice, attributes);
  _iLastError = alcGetError(_pOpenAl->_pDevice);
  alcMakeContextCurrent(_pOpenAl->_pContext);

  _vListenerPos = QS_VECTOR3(1.0f, 1.0f, 1.0f);
  _vListenerVel = QS_VECTOR3(0.0f, 0.0f, 0.0f);
  _vListenerAt = QS_VECTOR3(1.0f, 1.0f, 2.0f);
  _vListenerUp = QS_VECTOR3(0.0f, 0.0f, 0.0f);
  const ALfloat orientation[] = {_vListenerAt.x, _vListenerAt.y, _vListenerAt.z,
                                 _vListenerUp.x, _vListenerUp.y, _vListenerUp.z};
  alListener3f(AL_POSITION, _vListenerPos.x, _vListenerPos.y, _vListenerPos.z);
  alListener3f(AL_VELOCITY, _vListenerVel.x, _vListenerVel.y, _vListenerVel.z);
  alListenerfv(AL_ORIENTATION, orientation);
  _iLastError = alcGetError(_pOpenAl->_pDevice);
}

bool QC_SOUND_MIXER::fRenderSamples(float* out, int frames) {
  if (!_bLoopback || !_pOpenAl->_pDevice || !out || frames <= 0) return false;
  // Looked up on the first call only and kept for every later call and every mixer.
  static const auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!render) return false;
  render(_pOpenAl->_pDevice, out, frames);
  return true;
}

QC_SOUND* QC_SOUND_MIXER::fGetSound(const unsigned char* data, int size, int kind, bool isStatic) {
  auto* sound = new QC_SOUND();
  // fInit takes m_Mutex itself, so it runs before this lock; a sound that fails is deleted and
  // never listed.
  if (sound->fInit(data, size, kind, isStatic) != 1) {
    delete sound;
    return nullptr;
  }
  QC_SOUND_LOCK lock;
  _vSounds.push_back(sound);
  return sound;
}

int QC_SOUND_MIXER::fRemoveSound(QC_SOUND* sound) {
  QC_SOUND_LOCK lock;
  auto found = std::find(_vSounds.begin(), _vSounds.end(), sound);
  if (found == _vSounds.end()) return -1;
  // Deleted while the lock is held, so the sound thread cannot reach it between the delete and the
  // erase.
  delete sound;
  _vSounds.erase(found);
  return 1;
}

void QC_SOUND_MIXER::fUpdate() {
  // Held for the whole pass, so fGetSound and fRemoveSound wait until every sound has taken its
  // step.
  QC_SOUND_LOCK lock;
  if (!_pOpenAl->_pDevice) return;
  for (QC_SOUND* sound : _vSounds) sound->fUpdate();
}

int QC_SOUND_MIXER::fGetSoundCount() const {
  QC_SOUND_LOCK lock;
  return static_cast<int>(_vSounds.size());
}

}  // namespace QEL
