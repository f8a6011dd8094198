// The game service's resource forwarders and the release handler of widgets' resources.
#include "framework/SERVICE/QC_GAME.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"

namespace QEL {

// Opens the repository with an empty password.
int QC_GAME::fResOpen(const char* path) { return fResOpen(path, ""); }

int QC_GAME::fResOpen(const char* path, const char* password) {
  // Every forwarder here checks the loader or file system first, so calls made before they exist
  // answer -1, null, false, 0 or nothing.
  if (!qcRESOUCES) return -1;
  return qcRESOUCES->fOpenRepository(path, password ? password : "");
}

QS_TEXTURE* QC_GAME::fResGetImage(const char* name) {
  return (qcRESOUCES && name) ? qcRESOUCES->fSubscribeImage(name) : nullptr;
}

bool QC_GAME::fResFreeImage(QS_TEXTURE* texture) { return qcRESOUCES && qcRESOUCES->fUnscribeImage(texture); }

pugi::xml_document* QC_GAME::fResGetXmlDocument(const char* name) {
  return (qcRESOUCES && name) ? qcRESOUCES->fSubscribeXmlDocument(name) : nullptr;
}

void QC_GAME::fResFreeXmlDocument(pugi::xml_document* document) {
  if (qcRESOUCES) qcRESOUCES->fUnscribeXmlDocument(document);
}

QC_SOUND* QC_GAME::fResGetSound(const char* name, int kind, bool isStatic) {
  return (qcRESOUCES && name) ? qcRESOUCES->fSubscribeSound(name, kind, isStatic) : nullptr;
}

int QC_GAME::fFileIsItemExist(const char* path) {
  return (qcFILESYS && path) ? qcFILESYS->fIsItemExist(path) : 0;
}

void QC_GAME::fSetResourceDirectory(const char* text) {
  // The new resource directory is the game directory with text appended exactly as given, so text
  // must bring its own separator; null appends nothing.
  if (qcFILESYS) qcFILESYS->fSetResourceDirectory(qcFILESYS->fGetGameDirectory() + (text ? text : ""));
}

// Release handler: value is the address of a loaded resource. It is looked up and unsubscribed by
// its type, with byte buffers released by their name rather than their address. It always answers
// 0, also when no resource matches.
unsigned long QC_GAME::ReleaseResource(unsigned long value) {
  if (!qcRESOUCES) return 0;
  QS_RESOURCE* resource = qcRESOUCES->FindResourceByValue(reinterpret_cast<const void*>(value));
  if (!resource) return 0;
  switch (resource->_iType) {
    case QS_RESOURCE::TYPE_TEXTURE:
      qcRESOUCES->fUnscribeImage(static_cast<QS_TEXTURE*>(resource->_pValue));
      break;
    case QS_RESOURCE::TYPE_XML:
      qcRESOUCES->fUnscribeXmlDocument(static_cast<pugi::xml_document*>(resource->_pValue));
      break;
    case QS_RESOURCE::TYPE_BYTE_BUFFER:
      qcRESOUCES->fUnscribeByteBuffer(resource->_sName);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace QEL
