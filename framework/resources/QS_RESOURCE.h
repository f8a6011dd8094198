// One named item of a repository: where it lives (name, repository, password), its raw bytes while
// they are held and the value handed to subscribers, counted by subscriptions. Owned by its
// repository; it owns its raw bytes and its XML document, and gives its texture back to the
// renderer when freed (a sound belongs to the sound system). Main thread only. Unsubscribing more
// often than subscribing keeps the count at 0.
#pragma once

#include <string>
#include <vector>

#include "framework/resources/QC_ZIP_READER.h"

namespace QEL {

class QC_SOUND_PROVIDER;

struct QS_RESOURCE {
  // What _pValue holds (_iType).
  static constexpr int TYPE_NONE = 0;
  static constexpr int TYPE_RAW = 1;          // raw bytes just read
  static constexpr int TYPE_TEXTURE = 2;      // QS_TEXTURE of the renderer
  static constexpr int TYPE_SOUND = 3;        // QC_SOUND (the raw bytes stay held for it)
  static constexpr int TYPE_XML = 4;          // pugi::xml_document
  static constexpr int TYPE_BYTE_BUFFER = 5;  // the raw bytes themselves

  std::string _sName;        // file name in a folder, stored entry name in a pack
  std::string _sRepository;  // repository path; empty for the main repository
  std::string _sPassword;    // pack password given at opening; empty when none
  int _iSize = 0;            // byte count of the raw content while it is held
  void* _pValue = nullptr;   // by _iType: the raw bytes, a texture, a sound or an XML document
  int _iSubscribers = 0;
  int _iType = TYPE_NONE;
  bool _bReady = false;      // _pValue holds a decoded value of _iType
  std::vector<unsigned char> _vData;                 // the raw bytes while held
  QC_SOUND_PROVIDER* _pSoundProvider = nullptr;      // who made the sound in _pValue, not owned
  QS_ZIP_ENTRY_POSITION _posEntry;                   // where a pack entry was listed (a hint)

  // A new listed resource: empty strings, no value, no subscribers.
  static QS_RESOURCE* Fabric(const std::string& name);

  QS_RESOURCE() = default;
  QS_RESOURCE(const QS_RESOURCE&) = delete;
  QS_RESOURCE& operator=(const QS_RESOURCE&) = delete;
  // Frees the texture or document it holds; a sound is left to the sound system that owns it.
  ~QS_RESOURCE();

  int fGetSubsCount() const;
  bool fReady() const;
  void fReady(bool ready);
  void* fGetValue() const;
  // One subscription more.
  void Subscribe();
  // One subscription less (never below 0); true when none is left.
  bool Unscribe();
  // Drops the raw bytes; the type goes back to none when they were the value.
  void fDropData();
  // Frees the decoded value of an unsubscribed resource and resets it to listed. False while it has
  // subscribers; true otherwise (also when there was nothing to free).
  static bool fReleseResource(QS_RESOURCE* resource);

 private:
  void fDeleteValue();
};

}  // namespace QEL
