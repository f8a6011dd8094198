// The resource cache (the engine's qcRESOUCES): the main repository (loose files of the resource
// folder) and the named repositories (folders or zip packs) in opening order; finds a resource by
// name, reads and decodes it on the first subscription (texture, XML document, sound, byte buffer)
// and keeps it, counted by subscriptions, until fClear frees what nobody holds. Owns every
// repository, resource and decoded value (textures are the renderer's records and go back to it,
// sounds belong to the sound system). Main thread only. Names nothing holds give the renderer's
// default texture (null without a renderer, noted in the renderer's fallback log) or null (sounds
// noted in the cache's own log).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/render/QS_TEXTURE.h"
#include "framework/resources/QC_PACK_HANDLER.h"
#include "framework/resources/QS_RESOURCE.h"
#include "framework/types/QS_FALLBACK_LOG.h"

namespace pugi {
class xml_document;
}

namespace QEL {

class QC_SOUND;
class QC_SOUND_PROVIDER;

class QC_RESOURCE_LOADER {
 public:
  // Results of fOpenRepository.
  static constexpr int OPEN_OK = 1;
  static constexpr int OPEN_MAIN_EMPTY = 0;
  static constexpr int OPEN_FAILED = -1;
  static constexpr int OPEN_ALREADY = -110;

  QC_RESOURCE_LOADER();
  ~QC_RESOURCE_LOADER();
  QC_RESOURCE_LOADER(const QC_RESOURCE_LOADER&) = delete;
  QC_RESOURCE_LOADER& operator=(const QC_RESOURCE_LOADER&) = delete;

  // The empty path opens the main repository (1, or 0 when the resource folder holds no file);
  // another path a folder or pack below the resource folder (1, -1 when nothing is there or it
  // lists nothing, -110 when it is open already with as many names). -1 for a null path. A null
  // password is an empty one. Only names are read; content waits for its first subscription.
  int fOpenRepository(const char* path, const char* password);
  // The first open repository of exactly that path, or null.
  QC_PACK_HANDLER* fCheckPack(const std::string& name) const;
  // Lookup without loading. No blank: the main repository, then the repositories in opening order.
  // One blank: "repository entry" when that repository is open (searched alone), else the whole
  // name as before. Two or more blanks: null.
  QS_RESOURCE* fGetResource(const std::string& name) const;
  // The resource whose value is that pointer (main repository first, then in opening order).
  QS_RESOURCE* FindResourceByValue(const void* value) const;

  // The picture as a texture of the renderer, one subscription more; the renderer's default
  // texture when the name is unknown or its bytes are no readable picture (no count changes then).
  // Null without a renderer.
  QS_TEXTURE* fSubscribeImage(const std::string& name);
  // One subscription less; false for the default texture or a texture the cache does not hold.
  bool fUnscribeImage(QS_TEXTURE* texture);
  // The parsed document (encoding detected), one subscription more; null when unknown or unparsable.
  pugi::xml_document* fSubscribeXmlDocument(const std::string& name);
  void fUnscribeXmlDocument(pugi::xml_document* document);
  // A sound made by the sound provider from the resource's bytes (kind and static flag go to it),
  // one subscription more; null when unknown, unreadable, not a sound or without a provider.
  QC_SOUND* fSubscribeSound(const std::string& name, int kind, bool isStatic);
  void fUnscribeSound(QC_SOUND* sound);
  // Every sound asked for that fSubscribeSound answered with null.
  const QS_FALLBACK_LOG& fSoundFallbacks() const { return _lSoundFallbacks; }
  // The resource holding its raw bytes as a byte buffer, one subscription more; null when unknown
  // or unreadable (a read failure also reports "Cant load res ").
  QS_RESOURCE* fSubscribeByteBuffer(const std::string& name);
  // One subscription less on the named byte buffer; false when the name holds none.
  bool fUnscribeByteBuffer(const std::string& name);
  // Frees every decoded value nobody subscribes to (repositories in opening order, then the main
  // repository); resources stay listed. Answers the number of resources without subscribers.
  int fClear();

  // The sound system that makes sounds from bytes; not owned; null turns sounds off.
  void fSetSoundProvider(QC_SOUND_PROVIDER* provider);

 private:
  int LoadMainRepository();
  int LoadRepository(const std::string& path, const std::string& password);
  // Lookup without blanks: main repository, then the repositories in opening order.
  QS_RESOURCE* fFindPlain(const std::string& name) const;
  // The resource of that name when it is ready as `type` (then one subscription more) or when its
  // raw bytes were read now (no subscription yet). Null when unknown, holding another kind of value
  // or unreadable; *readFailed tells the last case.
  QS_RESOURCE* fFetch(const std::string& name, int type, bool* readFailed);

  QT_RESOURCE_MAP _mMainRepository;
  std::vector<std::unique_ptr<QC_PACK_HANDLER>> _vRepositories;  // in opening order
  QC_SOUND_PROVIDER* _pSoundProvider = nullptr;  // not owned
  QS_FALLBACK_LOG _lSoundFallbacks;
};

}  // namespace QEL
