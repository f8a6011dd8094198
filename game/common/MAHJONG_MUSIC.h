// The game's music player: the tracks named by a list document, loaded from the audio pack as
// streamed sounds with small chunks, played one after another in random order (the runtime's
// rand) so that every track plays once per cycle and no cycle begins with the track that ended
// the one before. Works with any number of tracks. The tracks belong to the resource cache; the
// player holds one subscription of each until it is destroyed. Main thread only; Update once per
// update step. A missing list or missing tracks leave fewer (or no) tracks; volumes clamp to 0..1.
#pragma once

#include <vector>

namespace QEL {
class QC_SOUND;
}

class MAHJONG_MUSIC {
 public:
  // Sound kind of the music tracks, as the sound system keeps it.
  static constexpr int TRACK_KIND = 4;
  // Decoded bytes per streaming chunk of a track.
  static constexpr int TRACK_CHUNK_BYTES = 10024;
  // Tracks loaded when no list is named.
  static const char* const DEFAULT_TRACKS[];
  static const int DEFAULT_TRACK_COUNT;

  // Opens the audio pack, loads the tracks of the list document (element "MUSIC": its child
  // "first_track" and every element after it, attribute "file"), or the default tracks for a null
  // name, and starts the first track silent (volume 0).
  explicit MAHJONG_MUSIC(const char* listFile);
  // Stops the current track and drops the player's subscriptions.
  ~MAHJONG_MUSIC();
  MAHJONG_MUSIC(const MAHJONG_MUSIC&) = delete;
  MAHJONG_MUSIC& operator=(const MAHJONG_MUSIC&) = delete;

  // Gets the track from the resource cache and appends it when there is one.
  void LoadTrack(const char* name, int kind, bool flag);
  // Stops the current track and restarts track index at the music volume; ignored out of range.
  void StartTrack(int index);
  // Starts a random next track: one that has not played in this cycle and is not the current one.
  void Start();
  // When running and the current track has ended, starts the next one.
  void Update();
  // Running: stops the current track (rewound). Paused: plays it again from its beginning.
  void Pause();
  // Stops the current track; Update starts nothing until the player is started again.
  void Stop();
  // Clamps to 0..1, keeps it and applies it to every track.
  void SetVolume(float volume);

  float GetVolume() const { return _fVolume; }
  bool IsPlaying() const { return _bPlaying; }
  int GetTrackCount() const { return static_cast<int>(_vTracks.size()); }
  int GetCurrentIndex() const { return _iCurrent; }
  QEL::QC_SOUND* GetCurrentTrack() const { return _pCurrent; }
  QEL::QC_SOUND* GetTrack(int index) const;

 private:
  // Restarts a track at the music volume.
  void fRestart(QEL::QC_SOUND* track) const;
  // Whether a track other than the current one has not played in this cycle.
  bool fHasNextCandidate() const;

  std::vector<QEL::QC_SOUND*> _vTracks;  // not owned (resource cache), in load order
  std::vector<int> _vPlayed;             // per track: played in the current cycle
  QEL::QC_SOUND* _pCurrent = nullptr;    // not owned
  int _iCurrent = 0;
  bool _bPlaying = false;
  float _fVolume = 0.0f;
};

// The game's music player, made by the game at start-up when music is switched on; null otherwise.
extern MAHJONG_MUSIC* music;
