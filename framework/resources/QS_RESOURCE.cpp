/*
 * Manages the lifetime of a resource's value. Subscriptions are counted. fReleseResource tears an
 * unsubscribed resource back to its listed state: the sound goes back to its sound system, a
 * texture or XML document is freed and the raw bytes are dropped. The object itself is kept, with
 * its name, repository, password and position hint, for a later load.
 */
#include "framework/resources/QS_RESOURCE.h"

#include <pugixml.hpp>

#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_SOUND_PROVIDER.h"

namespace QEL {

QS_RESOURCE* QS_RESOURCE::Fabric(const std::string& name) {
  QS_RESOURCE* resource = new QS_RESOURCE();
  resource->_sName = name;
  return resource;
}

QS_RESOURCE::~QS_RESOURCE() { fDeleteValue(); }

int QS_RESOURCE::fGetSubsCount() const { return _iSubscribers; }

bool QS_RESOURCE::fReady() const { return _bReady; }

void QS_RESOURCE::fReady(bool ready) { _bReady = ready; }

void* QS_RESOURCE::fGetValue() const { return _pValue; }

void QS_RESOURCE::Subscribe() { ++_iSubscribers; }

// Also returns true when the count was already 0, so a surplus unsubscribe still reports that none
// is left.
bool QS_RESOURCE::Unscribe() {
  if (_iSubscribers > 0) --_iSubscribers;
  return _iSubscribers <= 0;
}

void QS_RESOURCE::fDropData() {
  // Swapping with an empty vector frees the capacity too, which clear alone would keep.
  std::vector<unsigned char>().swap(_vData);
  _iSize = 0;
  // For these types _pValue points at the bytes just freed, so it must not outlive them.
  if (_iType == TYPE_RAW || _iType == TYPE_BYTE_BUFFER) {
    _iType = TYPE_NONE;
    _pValue = nullptr;
    _bReady = false;
  }
}

void QS_RESOURCE::fDeleteValue() {
  if (!_bReady) return;
  // The renderer owns the texture record; without a renderer there is nothing left to free.
  if (_iType == TYPE_TEXTURE && QC_RENDER::_context != nullptr)
    QC_RENDER::_context->fTextureRelease(static_cast<QS_TEXTURE*>(_pValue));
  if (_iType == TYPE_XML) delete static_cast<pugi::xml_document*>(_pValue);
}

bool QS_RESOURCE::fReleseResource(QS_RESOURCE* resource) {
  if (resource == nullptr || resource->_iSubscribers > 0) return false;
  // The sound goes first: the sound system decodes it from the raw bytes freed below.
  if (resource->_bReady && resource->_iType == TYPE_SOUND && resource->_pSoundProvider != nullptr)
    resource->_pSoundProvider->fRemoveSound(static_cast<QC_SOUND*>(resource->_pValue));
  resource->fDeleteValue();
  resource->fDropData();
  resource->_iType = TYPE_NONE;
  resource->_iSubscribers = 0;
  resource->_pValue = nullptr;
  resource->_bReady = false;
  resource->_pSoundProvider = nullptr;
  return true;
}

}  // namespace QEL
