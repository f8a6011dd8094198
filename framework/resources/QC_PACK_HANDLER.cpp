/*
 * Each member of the repository hands its own map to a static helper that works on any resource
 * map, so the loader's main repository, which is a bare map, shares the same find, add, value
 * search and release code. Entries are owned and ordered by name, and adding never replaces an
 * entry that is already there.
 */
#include "framework/resources/QC_PACK_HANDLER.h"

#include <utility>

namespace QEL {

QC_PACK_HANDLER* QC_PACK_HANDLER::fGet(const std::string& name, const std::string& password) {
  return new QC_PACK_HANDLER(name, password);
}

QC_PACK_HANDLER::QC_PACK_HANDLER(const std::string& name, const std::string& password)
    : _sName(name), _sPassword(password) {}

const std::string& QC_PACK_HANDLER::fGetName() const { return _sName; }

const std::string& QC_PACK_HANDLER::fGetPassword() const { return _sPassword; }

QS_RESOURCE* QC_PACK_HANDLER::find(const std::string& name) const { return sFind(_mResources, name); }

bool QC_PACK_HANDLER::fAddRes(std::unique_ptr<QS_RESOURCE> resource) {
  return sAddRes(_mResources, std::move(resource));
}

size_t QC_PACK_HANDLER::size() const { return _mResources.size(); }

QS_RESOURCE* QC_PACK_HANDLER::FindByVadue(const void* value) const { return sFindByValue(_mResources, value); }

int QC_PACK_HANDLER::fClear() { return sClear(_mResources); }

const QT_RESOURCE_MAP& QC_PACK_HANDLER::fGetResourceList() const { return _mResources; }

QS_RESOURCE* QC_PACK_HANDLER::sFind(const QT_RESOURCE_MAP& resources, const std::string& name) {
  const auto it = resources.find(name);
  return it == resources.end() ? nullptr : it->second.get();
}

bool QC_PACK_HANDLER::sAddRes(QT_RESOURCE_MAP& resources, std::unique_ptr<QS_RESOURCE> resource) {
  if (!resource) return false;
  // The name is copied before the move, so the key does not depend on reading a pointer that is
  // being moved from in the same call.
  const std::string name = resource->_sName;
  // When the key is taken, try_emplace leaves the argument unmoved, so the parameter deletes the
  // new resource on return and false is answered.
  return resources.try_emplace(name, std::move(resource)).second;
}

QS_RESOURCE* QC_PACK_HANDLER::sFindByValue(const QT_RESOURCE_MAP& resources, const void* value) {
  // Without this guard, a null query would match the first resource that holds no value yet.
  if (value == nullptr) return nullptr;
  // The scan is linear in name order, so the first resource holding that pointer is the one
  // answered.
  for (const auto& entry : resources) {
    if (entry.second->_pValue == value) return entry.second.get();
  }
  return nullptr;
}

int QC_PACK_HANDLER::sClear(QT_RESOURCE_MAP& resources) {
  int released = 0;
  for (auto& entry : resources) {
    // Counts each resource for which fReleseResource answers true; every entry stays in the map
    // either way.
    if (QS_RESOURCE::fReleseResource(entry.second.get())) ++released;
  }
  return released;
}

}  // namespace QEL
