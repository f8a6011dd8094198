// Fuzzes the zip pack reader through the file system service: the input is written as a pack, its
// entries are listed with their positions, and each listed entry is read at its position with the
// pack password and without one; one unlisted name is read at a position taken from the input (as a
// stale position into a changed pack would be). Seeds: small packs made with `zip` and `zip -P`
// (see corpus/).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/QS_SETTINGS.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QS_RESOURCE.h"

namespace {

// Entries read per input; listing itself is not limited.
constexpr size_t ENTRIES_READ_LIMIT = 16;
constexpr const char* PACK_NAME = "pack.zip";

void sRead(QEL::QC_FILESYS* files, const std::string& name, const QEL::QS_ZIP_ENTRY_POSITION& position,
           const std::string& password) {
  std::unique_ptr<QEL::QS_RESOURCE> resource(QEL::QS_RESOURCE::Fabric(name));
  resource->_sRepository = PACK_NAME;
  resource->_sPassword = password;
  resource->_posEntry = position;
  if (files->fGetResourceContent(resource.get()) == QEL::QC_FILESYS::CONTENT_READ &&
      resource->_iSize != static_cast<int>(resource->_vData.size()))
    std::abort();
  files->fReleseResourceContetn(resource.get());
}

// The folder of the pack, removed when the run ends.
std::string& sFolder() {
  static std::string folder;
  return folder;
}

void sRemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(sFolder(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The file system moves the process into <folder>/Resources; the pack is written there.
  char folder[] = "/tmp/fuzz_zip_entry.XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  sFolder() = folder;
  std::atexit(&sRemoveFolder);
  QEL::QC_FILESYS::fGet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QEL::QC_FILESYS* files = QEL::QC_FILESYS::fGet();
  const std::string path = files->fGetResourceDirectory() + PACK_NAME;
  {
    std::ofstream pack(path, std::ios::binary | std::ios::trunc);
    pack.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<std::string> names;
  std::vector<QEL::QS_ZIP_ENTRY_POSITION> positions;
  files->fContentsOfPack(path, names, &positions);
  for (size_t i = 0; i < names.size() && i < ENTRIES_READ_LIMIT; ++i) {
    const QEL::QS_ZIP_ENTRY_POSITION position = i < positions.size() ? positions[i] : QEL::QS_ZIP_ENTRY_POSITION();
    sRead(files, names[i], position, QEL::SETTINGS::PACK_PASSWORD);
    sRead(files, names[i], position, "");
  }
  QEL::QS_ZIP_ENTRY_POSITION stale;
  stale._bKnown = true;
  if (size >= sizeof(stale._uDirectoryOffset) + sizeof(stale._uEntryNumber)) {
    std::memcpy(&stale._uDirectoryOffset, data, sizeof(stale._uDirectoryOffset));
    std::memcpy(&stale._uEntryNumber, data + sizeof(stale._uDirectoryOffset), sizeof(stale._uEntryNumber));
  }
  sRead(files, "not/in/the/pack", stale, "");
  return 0;
}
