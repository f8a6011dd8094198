// One named repository (a folder or a zip pack below the resource folder): its path exactly as it
// was opened, its password and its resources by name. Owns its resources (and so their values)
// until it is deleted; the resource cache owns the handler. Main thread only. Lookups of names or
// values it does not hold answer null; a resource whose name is already taken is not stored.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "framework/resources/QS_RESOURCE.h"

namespace QEL {

// Resources by exact name (byte order), owned.
using QT_RESOURCE_MAP = std::map<std::string, std::unique_ptr<QS_RESOURCE>>;

class QC_PACK_HANDLER {
 public:
  // A new empty repository; the caller owns it.
  static QC_PACK_HANDLER* fGet(const std::string& name, const std::string& password);

  QC_PACK_HANDLER(const QC_PACK_HANDLER&) = delete;
  QC_PACK_HANDLER& operator=(const QC_PACK_HANDLER&) = delete;

  const std::string& fGetName() const;
  const std::string& fGetPassword() const;
  // The resource of exactly that name, or null.
  QS_RESOURCE* find(const std::string& name) const;
  // Takes the resource and stores it under its name, unless a resource of that name is already
  // there: that one stays (it may be subscribed) and the given one is deleted. True when stored.
  bool fAddRes(std::unique_ptr<QS_RESOURCE> resource);
  size_t size() const;
  // The first resource in name order whose value is that pointer; null for null.
  QS_RESOURCE* FindByVadue(const void* value) const;
  // Frees the values of all resources without subscribers; answers how many those were.
  int fClear();
  const QT_RESOURCE_MAP& fGetResourceList() const;

  // The same operations over any map of resources (the main repository has no handler).
  static QS_RESOURCE* sFind(const QT_RESOURCE_MAP& resources, const std::string& name);
  static bool sAddRes(QT_RESOURCE_MAP& resources, std::unique_ptr<QS_RESOURCE> resource);
  static QS_RESOURCE* sFindByValue(const QT_RESOURCE_MAP& resources, const void* value);
  static int sClear(QT_RESOURCE_MAP& resources);

 private:
  QC_PACK_HANDLER(const std::string& name, const std::string& password);

  std::string _sName;
  std::string _sPassword;
  QT_RESOURCE_MAP _mResources;
};

}  // namespace QEL
