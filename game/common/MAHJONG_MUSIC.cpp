/*
 * Plays the music tracks in shuffled order. The constructor loads the list and starts track 0
 * silent. Update notices when the current track has ended and calls Start, which picks an unplayed
 * track at random and marks it in _vPlayed. Pause and Stop clear _bPlaying, which keeps Update
 * from starting a new track while the player is held.
 */
#include "game/common/MAHJONG_MUSIC.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/audio/QC_SOUND.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "game/common/MAHJONG_SOUNDS.h"

MAHJONG_MUSIC* music = nullptr;

const char* const MAHJONG_MUSIC::DEFAULT_TRACKS[] = {"track01.ogg", "track02.ogg", "track03.ogg", "track04.ogg"};
const int MAHJONG_MUSIC::DEFAULT_TRACK_COUNT = static_cast<int>(sizeof(DEFAULT_TRACKS) / sizeof(DEFAULT_TRACKS[0]));

MAHJONG_MUSIC::MAHJONG_MUSIC(const char* listFile) {
  OpenAudioPack();
  if (listFile) {
    pugi::xml_document* list = QEL::qcRESOUCES ? QEL::qcRESOUCES->fSubscribeXmlDocument(listFile) : nullptr;
    if (list) {
      for (pugi::xml_node track = list->child("MUSIC").child("first_track"); track;
           track = track.next_sibling()) {
        // Only element nodes count, so comments or text between track elements are skipped;
        // elements after first_track count whatever their name.
        if (track.type() == pugi::node_element) LoadTrack(track.attribute("file").as_string(), TRACK_KIND, false);
      }
      QEL::qcRESOUCES->fUnscribeXmlDocument(list);
    }
  } else {
    for (const char* name : DEFAULT_TRACKS) LoadTrack(name, TRACK_KIND, false);
  }
  // _vPlayed gets one entry per loaded track; Start and fHasNextCandidate index both vectors by
  // the same track index, so they must stay the same length.
  for (QEL::QC_SOUND* track : _vTracks) {
    _vPlayed.push_back(0);
    track->fSetBufferSize(TRACK_CHUNK_BYTES);
  }
  _iCurrent = 0;
  // The volume is set to 0 before the first start because fRestart applies _fVolume to the track
  // it starts.
  SetVolume(0.0f);
  StartTrack(0);
}

MAHJONG_MUSIC::~MAHJONG_MUSIC() {
  if (_pCurrent) _pCurrent->fStop();
  if (!QEL::qcRESOUCES) return;
  for (QEL::QC_SOUND* track : _vTracks) QEL::qcRESOUCES->fUnscribeSound(track);
}

void MAHJONG_MUSIC::LoadTrack(const char* name, int kind, bool flag) {
  if (!name || !QEL::qcRESOUCES) return;
  if (QEL::QC_SOUND* track = QEL::qcRESOUCES->fSubscribeSound(name, kind, flag)) _vTracks.push_back(track);
}

QEL::QC_SOUND* MAHJONG_MUSIC::GetTrack(int index) const {
  return index >= 0 && index < GetTrackCount() ? _vTracks[index] : nullptr;
}

void MAHJONG_MUSIC::fRestart(QEL::QC_SOUND* track) const {
  track->fReplay();
  // The sound system does not keep gains: every start needs the volume again.
  track->fSetVolume(_fVolume);
}

void MAHJONG_MUSIC::StartTrack(int index) {
  QEL::QC_SOUND* track = GetTrack(index);
  if (!track) return;
  if (_pCurrent && _pCurrent->fIsPlaying()) _pCurrent->fStop();
  fRestart(track);
  _pCurrent = track;
  _iCurrent = index;
  _bPlaying = true;
}

bool MAHJONG_MUSIC::fHasNextCandidate() const {
  for (int i = 0; i < GetTrackCount(); ++i) {
    if (i != _iCurrent && !_vPlayed[i]) return true;
  }
  return false;
}

void MAHJONG_MUSIC::Start() {
  const int count = GetTrackCount();
  if (count == 0) return;
  // A cycle ends when every track has played, or when only the current one is left.
  if (!fHasNextCandidate()) std::fill(_vPlayed.begin(), _vPlayed.end(), 0);
  int next = 0;
  // Example with four tracks, track 2 current and tracks 0 and 1 played: only 3 qualifies, and the
  // loop draws until it gets 3. The check guarantees that at least one index passes, so the loop
  // ends. With a single track no candidate exists even after the reset, and index 0 plays again.
  if (fHasNextCandidate()) {
    do {
      next = std::rand() % count;
    } while (next == _iCurrent || _vPlayed[next]);
  }
  _iCurrent = next;
  _pCurrent = _vTracks[next];
  fRestart(_pCurrent);
  _vPlayed[next] = 1;
  _bPlaying = true;
}

void MAHJONG_MUSIC::Update() {
  if (_vTracks.empty() || !_bPlaying) return;
  if (!_pCurrent || !_pCurrent->fIsPlaying()) Start();
}

void MAHJONG_MUSIC::Pause() {
  if (!_pCurrent) return;
  if (_bPlaying) {
    _pCurrent->fPause();
  } else {
    _pCurrent->fPlay();
    // Resuming needs the gain again, as in fRestart.
    _pCurrent->fSetVolume(_fVolume);
  }
  _bPlaying = !_bPlaying;
}

void MAHJONG_MUSIC::Stop() {
  if (_pCurrent) _pCurrent->fStop();
  _bPlaying = false;
}

void MAHJONG_MUSIC::SetVolume(float volume) {
  _fVolume = ClampVolume(volume);
  for (QEL::QC_SOUND* track : _vTracks) track->fSetVolume(_fVolume);
}
