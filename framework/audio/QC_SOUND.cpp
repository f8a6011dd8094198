#include "framework/audio/QC_SOUND.h"

#include <AL/al.h>
#include <AL/alc.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "framework/audio/QC_SOUND_MIXER.h"

namespace QEL {

int id_track = 0;

namespace {
// ov_read: 16-bit little-endian signed samples.
constexpr int kSampleBytes = 2;
constexpr int kLittleEndian = 0;
constexpr int kSigned = 1;
// Seek offsets beyond any data size are refused before they are added.
constexpr int64_t kMaxOffset = std::numeric_limits<int>::max();

// Sets up the decoder of every section of the stream once, as decoding will. A section whose
// codebooks cannot be built (a broken Huffman table) fails here; left to decoding, the library
// would keep its half-built codebook table after the first failure and divide by its zeros on the
// next attempt (a crash).
bool sDecodersBuild(OggVorbis_File* file) {
  const long sections = ov_streams(file);
  for (long section = 0; section < sections; ++section) {
    vorbis_info* info = ov_info(file, static_cast<int>(section));
    vorbis_dsp_state decoder;
    if (!info || vorbis_synthesis_init(&decoder, info) != 0) return false;
    vorbis_dsp_clear(&decoder);
  }
  return sections > 0;
}
}  // namespace

struct QC_SOUND::PHYSICAL {
  ALuint _uiSource = 0;  // 0 when none is held
  ALuint _uiBuffers[2] = {0, 0};
  int _iRate = 0;  // sample rate in Hz
  ALenum _eFormat = AL_FORMAT_STEREO16;
  ALCcontext* _pContext = nullptr;  // not owned; null without an audio device
};

static_assert(sizeof(ALuint) == sizeof(unsigned int), "OpenAL names are unsigned ints");

QC_SOUND::QC_SOUND() : _pPhysical(new PHYSICAL()) {}

QC_SOUND::~QC_SOUND() {
  QC_SOUND_LOCK lock;
  if (_pPhysical->_pContext) {
    // A sound removed while it plays gives its source and buffers back.
    if (_pPhysical->_uiSource) alSourceStop(_pPhysical->_uiSource);
    releaseSource(&_pPhysical->_uiSource);
    fReleaseBuffers();
    alGetError();
  }
  if (_pOggFile) {
    ov_clear(_pOggFile);
    delete _pOggFile;
  }
  delete[] _pPcm;
  delete _pPhysical;
}

int QC_SOUND::fInit(const unsigned char* data, int size, int kind, bool isStatic) {
  _iKind = kind;
  _bStatic = isStatic;
  _pData = data;
  _iDataSize = data ? std::max(size, 0) : 0;
  _iReadPos = 0;
  _pOggFile = new OggVorbis_File();
  const ov_callbacks callbacks = {&QC_SOUND::read_func, &QC_SOUND::seek_func, &QC_SOUND::close_func,
                                  &QC_SOUND::tell_func};
  if (ov_open_callbacks(this, _pOggFile, nullptr, 0, callbacks) < 0) return ERROR_NOT_VORBIS;

  _pInfo = ov_info(_pOggFile, -1);
  if (!_pInfo || _pInfo->channels < 1 || _pInfo->channels > 2 || _pInfo->rate < 1 ||
      _pInfo->rate > std::numeric_limits<int>::max() || !sDecodersBuild(_pOggFile)) {
    return ERROR_NOT_VORBIS;
  }
  _pPhysical->_eFormat = _pInfo->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  _pPhysical->_iRate = static_cast<int>(_pInfo->rate);
  _bPlaying = false;

  if (_bStatic) {
    const ogg_int64_t frames = ov_pcm_total(_pOggFile, -1);
    if (frames < 0 || frames > MAX_STATIC_BYTES / STATIC_FRAME_BYTES) return ERROR_NOT_VORBIS;
    _iBufferSize = static_cast<int>(frames * STATIC_FRAME_BYTES);
  } else {
    _iBufferSize = STREAM_BUFFER_BYTES;
  }
  _iPcmCapacity = _iBufferSize;
  _pPcm = new unsigned char[std::max(_iPcmCapacity, 1)];

  QC_SOUND_LOCK lock;
  _pPhysical->_pContext = alcGetCurrentContext();
  if (!_pPhysical->_pContext) return 1;
  fCheckErrors(0);
  if (_bStatic) {
    fGenBuffers();
    fCheckErrors(1);
    fFillFull();
    fCheckErrors(2);
  }
  return 1;
}

bool QC_SOUND::fPlay() {
  if (!_pPhysical->_pContext) return false;
  QC_SOUND_LOCK lock;
  if (_bPlaying) return true;
  _pPhysical->_uiSource = getSource();
  if (!_pPhysical->_uiSource) return false;
  _bPlaying = true;
  _bStreamEnded = false;
  if (_bStatic) {
    alSourcei(_pPhysical->_uiSource, AL_BUFFER, static_cast<ALint>(_pPhysical->_uiBuffers[0]));
  } else {
    fGenBuffers();
    fQueueEmptyBuffers();
  }
  alSourcePlay(_pPhysical->_uiSource);
  fCheckErrors(3);
  return false;
}

int QC_SOUND::fStop() {
  if (!_pPhysical->_pContext) return -1;
  QC_SOUND_LOCK lock;
  // Read under the lock: the sound thread may have stopped the sound meanwhile.
  if (!_pPhysical->_uiSource) return 1;
  fRewind();
  alSourceStop(_pPhysical->_uiSource);
  fCheckErrors(4);
  releaseSource(&_pPhysical->_uiSource);
  fCheckErrors(5);
  if (!_bStatic) {
    fReleaseBuffers();
    fCheckErrors(6);
  }
  _bPlaying = false;
  _bStreamEnded = false;
  return 1;
}

bool QC_SOUND::fReplay() {
  fStop();
  return fPlay();
}

int QC_SOUND::fPause() { return fStop(); }

void QC_SOUND::fSetLoop(bool loop) {
  QC_SOUND_LOCK lock;
  _bLoop = loop;
}

void QC_SOUND::fSetVolume(float volume) { fSetGain(volume); }

void QC_SOUND::fSetGain(float gain) {
  QC_SOUND_LOCK lock;
  if (!_pPhysical->_uiSource) return;
  // A negative or NaN gain would leave an OpenAL error behind for another sound to trip over.
  if (!(gain >= 0.0f)) gain = 0.0f;
  alSourcef(_pPhysical->_uiSource, AL_GAIN, gain);
}

void QC_SOUND::fSetBufferSize(int bytes) {
  QC_SOUND_LOCK lock;
  _iBufferSize = std::min(std::max(bytes, STATIC_FRAME_BYTES), _iPcmCapacity);
}

int QC_SOUND::fGetChannels() const { return _pPhysical->_eFormat == AL_FORMAT_MONO16 ? 1 : 2; }

void QC_SOUND::fUpdate() {
  QC_SOUND_LOCK lock;
  if (!_pPhysical->_pContext || !_pPhysical->_uiSource || !_bPlaying) return;
  if (_bStatic) {
    fUpdateStatic();
  } else {
    fUpdateStream();
  }
}

void QC_SOUND::fUpdateStatic() {
  if (fIsSourcePlay()) return;
  if (_bLoop) {
    fReplay();
  } else {
    fStop();
  }
}

void QC_SOUND::fUpdateStream() {
  if (_bStreamEnded) {
    // Everything is queued: the sound ends once the source has played it.
    if (!fIsSourcePlay()) fStop();
    return;
  }
  fRefill();
  if (!_pPhysical->_uiSource) return;
  fPlayCheck();
  _fPlayedTime += STEP_SECONDS;
}

void QC_SOUND::fRefill() {
  ALint processed = 0;
  alGetSourcei(_pPhysical->_uiSource, AL_BUFFERS_PROCESSED, &processed);
  if (fCheckErrors(7) || processed < 1) return;

  // One refill per step.
  ALuint buffer = 0;
  alSourceUnqueueBuffers(_pPhysical->_uiSource, 1, &buffer);
  if (fCheckErrors(8)) return;
  const int bytes = fBufferFill(buffer);
  if (bytes > 0) {
    alSourceQueueBuffers(_pPhysical->_uiSource, 1, &buffer);
    fCheckErrors(9);
  } else if (bytes == 0) {
    fRewind();
    alSourceQueueBuffers(_pPhysical->_uiSource, 1, &buffer);
    if (!fCheckErrors(10) && !_bLoop) _bStreamEnded = true;
  } else if (fQueuedBuffers() == 0) {
    // A decoding error keeps the buffer out of the queue; with none left the stream cannot go on.
    fStop();
  }
}

void QC_SOUND::fPlayCheck() {
  if (!_bPlaying || _fPlayedTime == 0.0f) return;
  ALint state = AL_STOPPED;
  alGetSourcei(_pPhysical->_uiSource, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return;
  alSourcePlay(_pPhysical->_uiSource);
  fCheckErrors(11);
}

bool QC_SOUND::fIsSourcePlay() const {
  if (!_pPhysical->_uiSource || !_bPlaying) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(_pPhysical->_uiSource, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

int QC_SOUND::fQueuedBuffers() const {
  ALint queued = 0;
  alGetSourcei(_pPhysical->_uiSource, AL_BUFFERS_QUEUED, &queued);
  return queued;
}

bool QC_SOUND::fCheckErrors(int) {
  if (alGetError() == AL_NO_ERROR) return false;
  fStop();
  return true;
}

int QC_SOUND::fBufferFill(unsigned int buffer) {
  int total = 0;
  while (total < _iBufferSize) {
    // Whole sample frames of the current stream section only: the decoder refuses less than one.
    const vorbis_info* info = ov_info(_pOggFile, -1);
    const int frameBytes = kSampleBytes * (info && info->channels > 0 ? info->channels : fGetChannels());
    const int request = (_iBufferSize - total) / frameBytes * frameBytes;
    if (request == 0) break;
    int section = 0;
    const long bytes = ov_read(_pOggFile, reinterpret_cast<char*>(_pPcm) + total, request, kLittleEndian,
                               kSampleBytes, kSigned, &section);
    if (bytes == 0) break;
    if (bytes < 0) return static_cast<int>(bytes);
    total += static_cast<int>(bytes);
  }
  alBufferData(buffer, _pPhysical->_eFormat, _pPcm, total, _pPhysical->_iRate);
  return total;
}

int QC_SOUND::fFillFull() { return fBufferFill(_pPhysical->_uiBuffers[0]); }

void QC_SOUND::fRewind() { ov_pcm_seek(_pOggFile, 0); }

void QC_SOUND::fGenBuffers() { alGenBuffers(2, _pPhysical->_uiBuffers); }

void QC_SOUND::fReleaseBuffers() {
  if (!_pPhysical->_uiBuffers[0] && !_pPhysical->_uiBuffers[1]) return;
  alDeleteBuffers(2, _pPhysical->_uiBuffers);
  _pPhysical->_uiBuffers[0] = 0;
  _pPhysical->_uiBuffers[1] = 0;
}

void QC_SOUND::fQueueEmptyBuffers() {
  // Empty, but in the stream's format: OpenAL refuses to queue chunks behind format-less buffers.
  for (ALuint buffer : _pPhysical->_uiBuffers) {
    alBufferData(buffer, _pPhysical->_eFormat, _pPcm, 0, _pPhysical->_iRate);
  }
  alSourceQueueBuffers(_pPhysical->_uiSource, 2, _pPhysical->_uiBuffers);
}

unsigned int QC_SOUND::getSource() {
  if (id_track > MAX_SOURCES - 1) return 0;
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  ++id_track;
  return source;
}

void QC_SOUND::releaseSource(unsigned int* source) {
  if (!source || !*source) return;
  alDeleteSources(1, source);
  *source = 0;
  --id_track;
}

size_t QC_SOUND::read_func(void* ptr, size_t size, size_t count, void* source) {
  auto* sound = static_cast<QC_SOUND*>(source);
  if (!ptr || sound->_iReadPos < 0 || sound->_iReadPos >= sound->_iDataSize) return 0;
  const size_t left = static_cast<size_t>(sound->_iDataSize - sound->_iReadPos);
  const size_t bytes = std::min(size * count, left);
  std::memcpy(ptr, sound->_pData + sound->_iReadPos, bytes);
  sound->_iReadPos += static_cast<int>(bytes);
  return bytes;
}

int QC_SOUND::seek_func(void* source, int64_t offset, int origin) {
  auto* sound = static_cast<QC_SOUND*>(source);
  if (offset < -kMaxOffset || offset > kMaxOffset) return -1;
  int64_t target = 0;
  switch (origin) {
    case SEEK_SET:
      target = offset;
      break;
    case SEEK_CUR:
      target = sound->_iReadPos + offset;
      break;
    case SEEK_END:
      target = sound->_iDataSize + offset;
      break;
    default:
      return -1;
  }
  // Positions outside the data are refused instead of being read from later.
  if (target < 0 || target > sound->_iDataSize) return -1;
  sound->_iReadPos = static_cast<int>(target);
  return 0;
}

long QC_SOUND::tell_func(void* source) { return static_cast<QC_SOUND*>(source)->_iReadPos; }

int QC_SOUND::close_func(void*) { return 0; }

}  // namespace QEL
