/*
 * Holds the resource cache. Opening a repository only lists names, either into the main map or
 * into a QC_PACK_HANDLER. fGetResource resolves a name, and fFetch reads raw bytes through
 * QC_FILESYS when the resource is not ready. Each fSubscribe method decodes those bytes once and
 * stores the value with sKeepValue, so later requests for the same name only add a subscription.
 * Unsubscribing finds the resource again by its value pointer, or by name for byte buffers.
 */
#include "framework/resources/QC_RESOURCE_LOADER.h"

#include <pugixml.hpp>

#include <utility>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_SOUND_PROVIDER.h"
#include "framework/types/TOOLS_STRINGS.h"

namespace QEL {

namespace {

// The wildcard passed to directory listings, so every file is listed.
constexpr const char* ALL_FILES = "*";

// Makes the decoded value the resource's value, with one subscription.
void sKeepValue(QS_RESOURCE* resource, void* value, int type) {
  resource->_pValue = value;
  resource->_iType = type;
  resource->_bReady = true;
  // The count is reset before subscribing, so the first subscriber leaves exactly one whatever the
  // resource held before.
  resource->_iSubscribers = 0;
  resource->Subscribe();
}

}  // namespace

QC_RESOURCE_LOADER::QC_RESOURCE_LOADER() = default;

QC_RESOURCE_LOADER::~QC_RESOURCE_LOADER() = default;

int QC_RESOURCE_LOADER::fOpenRepository(const char* path, const char* password) {
  if (path == nullptr) return OPEN_FAILED;
  // The empty string, not null, selects the main repository.
  if (*path == '\0') return LoadMainRepository();
  return LoadRepository(path, password == nullptr ? "" : password);
}

int QC_RESOURCE_LOADER::LoadMainRepository() {
  std::vector<std::string> names;
  // Without a file system context the list stays empty, and the call reports an empty main
  // repository.
  if (QC_FILESYS* files = QC_FILESYS::_context)
    files->fContentsOfDirectory(files->fGetResourceDirectory(), names, false, ALL_FILES);
  if (names.empty()) {
    fReportGlobalError("Main repository is empty");
    return OPEN_MAIN_EMPTY;
  }
  // Main-repository resources get no repository path, password or entry position. A repeated name
  // keeps its first resource.
  for (const std::string& name : names)
    QC_PACK_HANDLER::sAddRes(_mMainRepository, std::unique_ptr<QS_RESOURCE>(QS_RESOURCE::Fabric(name)));
  return OPEN_OK;
}

int QC_RESOURCE_LOADER::LoadRepository(const std::string& path, const std::string& password) {
  QC_FILESYS* files = QC_FILESYS::_context;
  if (files == nullptr) return OPEN_FAILED;
  // The path is appended to the resource directory exactly as given.
  const std::string full = files->fGetResourceDirectory() + path;
  std::vector<std::string> names;
  std::vector<QS_ZIP_ENTRY_POSITION> positions;
  // A file is read as a pack and listed with entry positions. A folder is listed without
  // positions, so positions stays empty and no position is set below.
  switch (files->fIsItemExist(full)) {
    case QC_FILESYS::ITEM_FILE:
      files->fContentsOfPack(full, names, &positions);
      break;
    case QC_FILESYS::ITEM_FOLDER:
      files->fContentsOfDirectory(full, names, false, ALL_FILES);
      break;
    default:
      return OPEN_FAILED;
  }
  if (names.empty()) return OPEN_FAILED;

  QC_PACK_HANDLER* repository = fCheckPack(path);
  // Suppose a pack was opened with 10 names. Reopening it with 10 names answers OPEN_ALREADY and
  // changes nothing. If it now lists 12, the old 10 keep their resources and the 2 new names are
  // added.
  if (repository != nullptr && repository->size() == names.size()) return OPEN_ALREADY;
  if (repository == nullptr) {
    // The handler keeps the password of its first opening, while resources added on a later
    // opening carry that later password.
    _vRepositories.emplace_back(QC_PACK_HANDLER::fGet(path, password));
    repository = _vRepositories.back().get();
  }
  // The first of several entries of one name is the one a read finds, so it is the one kept; names
  // already listed keep their resource (and whatever is subscribed to it).
  for (size_t i = 0; i < names.size(); ++i) {
    std::unique_ptr<QS_RESOURCE> resource(QS_RESOURCE::Fabric(names[i]));
    resource->_sRepository = path;
    resource->_sPassword = password;
    // Positions line up with names by index only when they come from a pack listing.
    if (i < positions.size()) resource->_posEntry = positions[i];
    repository->fAddRes(std::move(resource));
  }
  return OPEN_OK;
}

QC_PACK_HANDLER* QC_RESOURCE_LOADER::fCheckPack(const std::string& name) const {
  for (const auto& repository : _vRepositories) {
    if (repository->fGetName() == name) return repository.get();
  }
  return nullptr;
}

QS_RESOURCE* QC_RESOURCE_LOADER::fFindPlain(const std::string& name) const {
  if (QS_RESOURCE* resource = QC_PACK_HANDLER::sFind(_mMainRepository, name)) return resource;
  for (const auto& repository : _vRepositories) {
    if (QS_RESOURCE* resource = repository->find(name)) return resource;
  }
  return nullptr;
}

QS_RESOURCE* QC_RESOURCE_LOADER::fGetResource(const std::string& name) const {
  // For example, "ui button.png" has one blank. If "ui" is open, only that repository is searched
  // for "button.png", and a miss there answers null. Otherwise "ui button.png" is looked up whole.
  const int blanks = TOOLS::STRINGS::fGetSpaseCount(name);
  if (blanks == 0) return fFindPlain(name);
  if (blanks > 1) return nullptr;
  const size_t blank = name.find(' ');
  if (const QC_PACK_HANDLER* repository = fCheckPack(name.substr(0, blank)))
    return repository->find(name.substr(blank + 1));
  return fFindPlain(name);
}

QS_RESOURCE* QC_RESOURCE_LOADER::FindResourceByValue(const void* value) const {
  if (QS_RESOURCE* resource = QC_PACK_HANDLER::sFindByValue(_mMainRepository, value)) return resource;
  for (const auto& repository : _vRepositories) {
    if (QS_RESOURCE* resource = repository->FindByVadue(value)) return resource;
  }
  return nullptr;
}

QS_RESOURCE* QC_RESOURCE_LOADER::fFetch(const std::string& name, int type, bool* readFailed) {
  QS_RESOURCE* resource = fGetResource(name);
  if (resource == nullptr) return nullptr;
  if (resource->_bReady) {
    // A ready resource must hold the asked kind, so a name already decoded as a texture cannot be
    // subscribed as XML.
    if (resource->_iType != type) return nullptr;
    resource->Subscribe();
    return resource;
  }
  QC_FILESYS* files = QC_FILESYS::_context;
  // After a successful read the resource is answered unsubscribed; the caller decodes it and
  // subscribes through sKeepValue.
  if (files == nullptr || files->fGetResourceContent(resource) != QC_FILESYS::CONTENT_READ) {
    if (readFailed != nullptr) *readFailed = true;
    return nullptr;
  }
  return resource;
}

QS_TEXTURE* QC_RESOURCE_LOADER::fSubscribeImage(const std::string& name) {
  QC_RENDER* render = QC_RENDER::_context;
  if (render == nullptr) return nullptr;
  // The placeholder is kept so a decode that falls back to it can be recognised below.
  QS_TEXTURE* placeholder = render->_pDefaultTexture;
  QS_RESOURCE* resource = fFetch(name, QS_RESOURCE::TYPE_TEXTURE, nullptr);
  if (resource == nullptr) {
    render->fNoteFallback(name);
    return placeholder;
  }
  // The ready path was already subscribed in fFetch.
  if (resource->_bReady) return static_cast<QS_TEXTURE*>(resource->_pValue);
  QS_TEXTURE* texture = render->fTextureLoadMemory(reinterpret_cast<unsigned long>(resource->_vData.data()),
                                                   resource->_iSize, name.c_str());
  // The bytes are dropped whether or not decoding worked. A failed picture stays unready, so the
  // next request reads it again.
  resource->fDropData();
  // An undecodable picture is treated as a missing one: the resource stays listed and empty. The
  // renderer answers its default texture then, or a record without image when it has none.
  if (texture == nullptr || texture == placeholder || texture->_hTexture == 0) return placeholder;
  sKeepValue(resource, texture, QS_RESOURCE::TYPE_TEXTURE);
  return texture;
}

bool QC_RESOURCE_LOADER::fUnscribeImage(QS_TEXTURE* texture) {
  // No resource ever holds the default texture, so it finds nothing here.
  QS_RESOURCE* resource = FindResourceByValue(texture);
  // The type check keeps a sound, document or byte buffer that shares the pointer from being
  // unsubscribed here.
  if (resource == nullptr || resource->_iType != QS_RESOURCE::TYPE_TEXTURE) return false;
  resource->Unscribe();
  return true;
}

pugi::xml_document* QC_RESOURCE_LOADER::fSubscribeXmlDocument(const std::string& name) {
  QS_RESOURCE* resource = fFetch(name, QS_RESOURCE::TYPE_XML, nullptr);
  if (resource == nullptr) return nullptr;
  if (resource->_bReady) return static_cast<pugi::xml_document*>(resource->_pValue);
  auto document = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result parsed =
      document->load_buffer(resource->_vData.data(), resource->_vData.size(), pugi::parse_default, pugi::encoding_auto);
  // The bytes are dropped whether or not parsing worked. On failure the unique_ptr deletes the
  // document and the resource stays unready.
  resource->fDropData();
  if (!parsed) return nullptr;
  sKeepValue(resource, document.get(), QS_RESOURCE::TYPE_XML);
  // Ownership passes to the resource's value, which now holds the same pointer.
  return document.release();
}

void QC_RESOURCE_LOADER::fUnscribeXmlDocument(pugi::xml_document* document) {
  // A document the cache does not hold is ignored without a report.
  if (QS_RESOURCE* resource = FindResourceByValue(document)) resource->Unscribe();
}

QC_SOUND* QC_RESOURCE_LOADER::fSubscribeSound(const std::string& name, int kind, bool isStatic) {
  QS_RESOURCE* resource = fFetch(name, QS_RESOURCE::TYPE_SOUND, nullptr);
  if (resource == nullptr) {
    // Unknown, unreadable or wrongly typed names are all noted the same way.
    _lSoundFallbacks.fNote(name);
    return nullptr;
  }
  if (resource->_bReady) return static_cast<QC_SOUND*>(resource->_pValue);
  QC_SOUND* sound = _pSoundProvider == nullptr
                        ? nullptr
                        : _pSoundProvider->fGetSound(resource->_vData.data(), resource->_iSize, kind, isStatic);
  if (sound == nullptr) {
    // A failed sound frees its bytes and leaves the resource unready, so a later request retries.
    resource->fDropData();
    _lSoundFallbacks.fNote(name);
    return nullptr;
  }
  // The raw bytes stay: the sound decodes from them for as long as it exists.
  resource->_pSoundProvider = _pSoundProvider;
  sKeepValue(resource, sound, QS_RESOURCE::TYPE_SOUND);
  return sound;
}

void QC_RESOURCE_LOADER::fUnscribeSound(QC_SOUND* sound) {
  if (QS_RESOURCE* resource = FindResourceByValue(sound)) resource->Unscribe();
}

QS_RESOURCE* QC_RESOURCE_LOADER::fSubscribeByteBuffer(const std::string& name) {
  bool readFailed = false;
  QS_RESOURCE* resource = fFetch(name, QS_RESOURCE::TYPE_BYTE_BUFFER, &readFailed);
  if (resource == nullptr) {
    // Only a read failure is reported; unknown names and other kinds answer null silently.
    if (readFailed) fReportGlobalError("Cant load res ");
    return nullptr;
  }
  // The value is the raw buffer itself, with no decoding step. A fresh read gets its first
  // subscription here, while a ready one was subscribed in fFetch.
  if (!resource->_bReady) sKeepValue(resource, resource->_vData.data(), QS_RESOURCE::TYPE_BYTE_BUFFER);
  return resource;
}

bool QC_RESOURCE_LOADER::fUnscribeByteBuffer(const std::string& name) {
  QS_RESOURCE* resource = fGetResource(name);
  // A name whose resource is unready or holds another kind is refused without changing any count.
  if (resource == nullptr || !resource->_bReady || resource->_iType != QS_RESOURCE::TYPE_BYTE_BUFFER) return false;
  resource->Unscribe();
  return true;
}

int QC_RESOURCE_LOADER::fClear() {
  int released = 0;
  // The named repositories are cleared first, in opening order, and the main repository last.
  for (const auto& repository : _vRepositories) released += repository->fClear();
  return released + QC_PACK_HANDLER::sClear(_mMainRepository);
}

// A null provider makes every new sound request fail.
void QC_RESOURCE_LOADER::fSetSoundProvider(QC_SOUND_PROVIDER* provider) { _pSoundProvider = provider; }

}  // namespace QEL
