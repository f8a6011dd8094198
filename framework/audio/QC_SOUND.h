// One sound: Ogg Vorbis data in memory decoded either whole into one OpenAL buffer when it is made
// (static) or chunk by chunk while it plays (streamed: two buffers take turns on one source).
// Owns its decoder, decode buffer, source and buffers; the Ogg data is not owned and must stay in
// memory until the mixer has removed the sound. Made and deleted by QC_SOUND_MIXER only.
// Threads: fPlay, fStop, fReplay, fPause, fSetVolume, fSetLoop and fSetBufferSize come from the
// main thread, fUpdate from the sound thread; each takes QC_SOUND_MIXER::m_Mutex. fIsPlaying and
// the getters take no lock.
// Bad input: data that is not Ogg Vorbis (or not one or two channels, or with a section whose
// decoder cannot be built) makes fInit answer -112; without an audio device the sound is made but
// never plays.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

struct OggVorbis_File;
struct vorbis_info;

namespace QEL {

// Number of OpenAL sources held by all sounds together; guarded by QC_SOUND_MIXER::m_Mutex.
extern int id_track;

class QC_SOUND {
 public:
  // Sources held at once by all sounds together.
  static constexpr int MAX_SOURCES = 16;
  // Bytes of one decoded chunk of a streamed sound.
  static constexpr int STREAM_BUFFER_BYTES = 48000;
  // Decode-buffer bytes per sample frame of a static sound (two 16-bit channels).
  static constexpr int STATIC_FRAME_BYTES = 4;
  // Largest decoded size of a static sound; longer data is refused as unusable.
  static constexpr int64_t MAX_STATIC_BYTES = 64 * 1024 * 1024;
  // Time one streaming step stands for: the sound thread's period.
  static constexpr float STEP_SECONDS = 0.01f;
  // fInit's answer for data that cannot be decoded.
  static constexpr int ERROR_NOT_VORBIS = -112;

  QC_SOUND();
  ~QC_SOUND();
  QC_SOUND(const QC_SOUND&) = delete;
  QC_SOUND& operator=(const QC_SOUND&) = delete;

  // Opens the decoder over the data (size bytes, not owned). 1, or -112 when the data is not
  // Ogg Vorbis with one or two channels whose every section can be decoded (or, static, too long
  // to decode whole).
  int fInit(const unsigned char* data, int size, int kind, bool isStatic);

  // Starts the sound from its beginning. True only when it was playing already (nothing is done);
  // false otherwise, also after a successful start: fIsPlaying tells whether it started.
  bool fPlay();
  // Stops the sound, rewinds the decoder and gives back its source. -1 without an audio device.
  int fStop();
  // fStop, then fPlay.
  bool fReplay();
  // The same as fStop: playing again starts from the beginning.
  int fPause();
  bool fIsPlaying() const { return _bPlaying.load(); }
  // At the end of a streamed sound start over instead of stopping (off when made).
  void fSetLoop(bool loop);
  // Sets the gain of the source the sound holds now (negative and NaN count as 0). Not stored: the
  // next start plays at gain 1 until the volume is set again.
  void fSetVolume(float volume);
  void fSetGain(float gain);
  // Lowers the chunk size of a streamed sound (never above the decode buffer, never below one frame).
  void fSetBufferSize(int bytes);

  // One streaming step; called by the mixer's fUpdate on the sound thread, under m_Mutex.
  void fUpdate();

  int fGetKind() const { return _iKind; }
  bool fIsStatic() const { return _bStatic; }
  int fGetBufferSize() const { return _iBufferSize; }
  int fGetChannels() const;

 private:
  // Everything below runs under m_Mutex.

  // Reads the OpenAL error state; when an error is pending, stops the sound and answers true.
  bool fCheckErrors(int label);
  // Decodes the next chunk into the buffer: the byte count, 0 at the end of the stream, a negative
  // decoder code on a decoding error (then nothing is handed to OpenAL).
  int fBufferFill(unsigned int buffer);
  // fBufferFill into the first buffer.
  int fFillFull();
  // Whether the sound plays and its source is in the playing state.
  bool fIsSourcePlay() const;
  // Plays a streamed source again that ran out of queued data (not on the sound's first step).
  void fPlayCheck();

  // A new source, counted in id_track; 0 when MAX_SOURCES are held or OpenAL gives none.
  static unsigned int getSource();
  // Deletes the source, sets the name to 0 and counts it out of id_track; nothing for 0.
  static void releaseSource(unsigned int* source);

  // Reader callbacks of the decoder over _pData; the data source is the sound.
  static size_t read_func(void* ptr, size_t size, size_t count, void* source);
  static int seek_func(void* source, int64_t offset, int origin);
  static long tell_func(void* source);
  static int close_func(void* source);

  void fGenBuffers();
  void fReleaseBuffers();
  // Rewinds the decoder to the first sample.
  void fRewind();
  // Gives both stream buffers an empty chunk in the stream's format and queues them.
  void fQueueEmptyBuffers();
  void fUpdateStatic();
  void fUpdateStream();
  // One refill of a processed stream buffer.
  void fRefill();
  // The number of buffers the source holds in its queue.
  int fQueuedBuffers() const;

  int _iBufferSize = 0;
  OggVorbis_File* _pOggFile = nullptr;  // owned
  int _iKind = 1;
  unsigned char* _pPcm = nullptr;       // owned, _iPcmCapacity bytes
  int _iPcmCapacity = 0;
  float _fPlayedTime = 0.0f;
  vorbis_info* _pInfo = nullptr;        // owned by the decoder
  const unsigned char* _pData = nullptr;  // not owned
  int _iDataSize = 0;
  int _iReadPos = 0;
  // The OpenAL objects of the sound: source, buffers, sample format and rate, and the context
  // they belong to (null without an audio device). Owned.
  struct PHYSICAL;
  PHYSICAL* _pPhysical;
  bool _bStatic = false;
  std::atomic<bool> _bPlaying{false};
  bool _bLoop = false;
  // A streamed, non-looping sound whose last chunk is queued: it stops once the source has played it.
  bool _bStreamEnded = false;
};

}  // namespace QEL
