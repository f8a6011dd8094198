/*
 * Fixes the game and resource folders from the working directory at start, answers questions about
 * paths, and reads one resource's bytes from either a folder or a zip pack. The constructor runs
 * once through fGet: it fixes the folders and moves the process into the resource folder.
 * fGetResourceContent then resolves a resource's repository below that folder and picks a pack
 * read or a folder read by what the repository is. Both reads end in sKeepBytes, which hands the
 * bytes to the resource, so the service keeps nothing.
 */
#include "framework/resources/QC_FILESYS.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/platform/QC_PLATFORM.h"
#include "framework/resources/QC_ZIP_READER.h"
#include "framework/resources/QS_RESOURCE.h"
#include "framework/types/TOOLS_STRINGS.h"

namespace fs = std::filesystem;

namespace QEL {

namespace {

constexpr const char* RESOURCE_FOLDER = "Resources/";
constexpr const char* ALL_MASK = "*";

// The working directory with backslashes turned; "." when it cannot be read.
std::string sWorkingDirectory() {
  // An unreadable or empty working directory falls back to ".", so the game folder becomes "./"
  // and the resource folder "./Resources/".
  std::error_code error;
  std::string path = fs::current_path(error).string();
  if (error || path.empty()) return ".";
  TOOLS::STRINGS::fReplaceSlash(path);
  return path;
}

// Hands the bytes to the resource as its raw content.
int8_t sKeepBytes(QS_RESOURCE* resource, std::vector<unsigned char>& bytes) {
  // The swap moves the bytes in without copying; the caller's vector receives whatever _vData held
  // before. _pValue points into _vData and stays valid only until _vData changes.
  resource->_vData.swap(bytes);
  resource->_iSize = static_cast<int>(resource->_vData.size());
  resource->_pValue = resource->_vData.data();
  resource->_iType = QS_RESOURCE::TYPE_RAW;
  return QC_FILESYS::CONTENT_READ;
}

// A mask is what follows "*." in a listing pattern ("xml" lists *.xml); "*" lists every name, as
// "*.*" does on the desktop the masks were written for. Letter case does not count there either.
bool sMatchesMask(const std::string& name, const std::string& mask) {
  // Under FNM_CASEFOLD the pattern "*.xml" matches "Menu.XML". A name without a dot matches only
  // ALL_MASK.
  if (mask == ALL_MASK) return true;
  const std::string pattern = "*." + mask;
  return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

}  // namespace

QC_FILESYS* QC_FILESYS::_context = nullptr;

QC_FILESYS* QC_FILESYS::fGet() {
  // A function-local static, built on the first call and destroyed at exit.
  static QC_FILESYS instance;
  return &instance;
}

QC_FILESYS::QC_FILESYS() {
  const std::string start = sWorkingDirectory();
  _sGameDirectory = start + "/";
  _sResourceDirectory = start + "/" + RESOURCE_FOLDER;
  // When the folder is missing and cannot be made, the error is reported but start-up goes on and
  // still tries to move into it.
  if (fIsItemExist(_sResourceDirectory) == ITEM_NONE && !fCreateDirectoryAtPath(_sResourceDirectory))
    fReportGlobalError("Cant create \"Resources\"directory");
  _sCurrentDirectory = _sGameDirectory;
  // The current directory is first the game folder; this call then moves the process into the
  // resource folder, so relative paths opened later resolve from there.
  fSetCurrentDirectory(_sResourceDirectory);
  // Set last, so the resource cache sees the service only once the folders are fixed.
  _context = this;
}

const std::string& QC_FILESYS::fGetGameDirectory() const { return _sGameDirectory; }

const std::string& QC_FILESYS::fGetResourceDirectory() const { return _sResourceDirectory; }

void QC_FILESYS::fSetResourceDirectory(const std::string& path) {
  _sResourceDirectory = path;
  TOOLS::STRINGS::fReplaceSlash(_sResourceDirectory);
}

std::string QC_FILESYS::fGetCurrentDirectory() {
  // Re-reads the process directory on each call, so a move made elsewhere is picked up.
  _sCurrentDirectory = sWorkingDirectory();
  return _sCurrentDirectory;
}

void QC_FILESYS::fSetCurrentDirectory(const std::string& path) {
  std::error_code error;
  // A failed move is not reported, and the path is recorded even then.
  fs::current_path(path, error);
  _sCurrentDirectory = path;
}

const char* QC_FILESYS::fGetSafeDirectory() {
  // One buffer serves all calls, so a pointer from an earlier call shows the new text after the
  // next call.
  static std::string buffer;
  buffer = PLATFORM::fGetUserDataFolder();
  return buffer.empty() ? nullptr : buffer.c_str();
}

int QC_FILESYS::fIsItemExist(const std::string& path) const {
  std::error_code error;
  // status follows links, so a link to a folder counts as a folder and a dangling link as missing.
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) return ITEM_NONE;
  return fs::is_directory(status) ? ITEM_FOLDER : ITEM_FILE;
}

bool QC_FILESYS::fCreateDirectoryAtPath(const std::string& path) {
  // An existing path, file or folder, gives true at once without its kind being checked.
  if (fIsItemExist(path) != ITEM_NONE) return true;
  std::string turned = path;
  TOOLS::STRINGS::fReplaceSlash(turned);
  std::string prefix;
  // Each segment extends the prefix and existing prefixes are skipped. The first folder that
  // cannot be created ends with false, and the folders made so far stay.
  for (const std::string& segment : TOOLS::STRINGS::fParseString(turned, '/', false)) {
    prefix += segment;
    if (fIsItemExist(prefix) != ITEM_NONE) continue;
    std::error_code error;
    if (!fs::create_directory(prefix, error)) return false;
  }
  return true;
}

bool QC_FILESYS::fCreateFileAtPath(const std::string& path) {
  std::string turned = path;
  TOOLS::STRINGS::fReplaceSlash(turned);
  const size_t slash = turned.rfind('/');
  // A path without any slash, as "save.dat", is refused before anything is created.
  if (slash == std::string::npos) return false;
  fCreateDirectoryAtPath(turned.substr(0, slash));
  // Without O_CREAT only an existing file opens, and O_TRUNC empties it. A missing file gives -1
  // and so false.
  const int handle = open(turned.c_str(), O_RDWR | O_TRUNC);
  if (handle < 0) return false;
  close(handle);
  return true;
}

bool QC_FILESYS::fRemoveItem(const char* path) {
  if (path == nullptr) return false;
  std::error_code error;
  // symlink_status looks at the item itself, so a link is removed rather than the folder it points
  // to.
  const fs::file_status own = fs::symlink_status(path, error);
  if (error || !fs::exists(own)) return false;
  if (!fs::is_directory(own)) return fs::remove(path, error);

  std::vector<std::string> entries;
  // Sub-folders are listed before files, both into one list, and each is removed depth first.
  fContentsOfDirectory(path, entries, true, ALL_MASK);
  fContentsOfDirectory(path, entries, false, ALL_MASK);
  for (const std::string& entry : entries) {
    const std::string child = std::string(path) + "/" + entry;
    // Stops at the first child that cannot be removed. Children removed earlier stay removed, and
    // the folder stays.
    if (!fRemoveItem(child.c_str())) return false;
  }
  fs::remove(path, error);
  return true;
}

void QC_FILESYS::fContentsOfDirectory(const std::string& folder, std::vector<std::string>& names,
                                      bool foldersOnly, const std::string& mask) const {
  std::error_code error;
  // A listing error ends the loop quietly and the names already appended stay. The vector is never
  // cleared, so several calls accumulate.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kindError;
    // is_directory follows links, and an error reads as false, so an entry of unknown kind is
    // listed as a file.
    const bool isFolder = it->is_directory(kindError);
    if (isFolder != foldersOnly) continue;
    const std::string name = it->path().filename().string();
    if (sMatchesMask(name, mask)) names.push_back(name);
  }
}

int QC_FILESYS::fGetFileMetaHeader(const std::string& path) const {
  std::ifstream file(path, std::ios::binary);
  if (!file) return -1;
  char start[3] = {0, 0, 0};
  file.read(start, sizeof(start));
  // Only three bytes are compared. A file shorter than three bytes, or starting with other bytes,
  // gives 0.
  if (file.gcount() == 3 && start[0] == 'P' && start[1] == 'K' && start[2] == 0x03) return ZIP_META_HEADER;
  return 0;
}

void QC_FILESYS::fContentsOfPack(const std::string& pack, std::vector<std::string>& names,
                                 std::vector<QS_ZIP_ENTRY_POSITION>* positions) const {
  // A missing file (-1) or a non-zip file leaves names untouched and never reaches the zip reader.
  if (fGetFileMetaHeader(pack) != ZIP_META_HEADER) return;
  QC_ZIP_READER reader(pack);
  reader.fListEntries(names, positions);
}

int8_t QC_FILESYS::fGetResourceContent(QS_RESOURCE* resource) {
  if (resource == nullptr) return CONTENT_MISSING;
  // The repository name is appended directly to the resource folder, which ends in a slash as the
  // constructor sets it.
  const std::string base = _sResourceDirectory + resource->_sRepository;
  switch (fIsItemExist(base)) {
    case ITEM_FILE:
      // A repository that is a file is read as a pack with the name as an entry; a folder holds
      // the resource as a file of that name.
      return fReadPackEntry(base, resource);
    case ITEM_FOLDER:
      return fReadFolderFile(base + "/" + resource->_sName, resource);
    default:
      return CONTENT_NO_REPOSITORY;
  }
}

int8_t QC_FILESYS::fReadPackEntry(const std::string& pack, QS_RESOURCE* resource) const {
  // No entry can be found under an empty name.
  if (resource->_sName.empty()) return CONTENT_MISSING;
  QC_ZIP_READER reader(pack);
  std::vector<unsigned char> bytes;
  const int result = reader.fReadEntry(resource->_sName, resource->_sPassword, resource->_posEntry, bytes);
  // Any reader result other than READ_OK is passed on, narrowed to int8_t, and the resource keeps
  // no bytes.
  if (result != QC_ZIP_READER::READ_OK) return static_cast<int8_t>(result);
  return sKeepBytes(resource, bytes);
}

int8_t QC_FILESYS::fReadFolderFile(const std::string& file, QS_RESOURCE* resource) const {
  if (fIsItemExist(file) != ITEM_FILE) return CONTENT_MISSING;
  std::error_code error;
  const uintmax_t size = fs::file_size(file, error);
  // Files over CONTENT_SIZE_LIMIT (256 MiB) count as incomplete rather than missing.
  if (error || size > CONTENT_SIZE_LIMIT) return CONTENT_INCOMPLETE;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return CONTENT_INCOMPLETE;
  // One extra 0 byte after the content, counted in the size.
  std::vector<unsigned char> bytes(static_cast<size_t>(size) + 1, 0);
  // A 10-byte file gives an 11-byte vector whose last byte is 0, so text content ends like a C
  // string; _iSize becomes 11.
  stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // A short read, as when the file shrinks after file_size, gives CONTENT_INCOMPLETE.
  if (static_cast<uintmax_t>(stream.gcount()) != size) return CONTENT_INCOMPLETE;
  return sKeepBytes(resource, bytes);
}

void QC_FILESYS::fReleseResourceContetn(QS_RESOURCE* resource) {
  if (resource == nullptr) return;
  // Resources of other types are left as they are.
  if (resource->_iType == QS_RESOURCE::TYPE_RAW || resource->_iType == QS_RESOURCE::TYPE_BYTE_BUFFER)
    resource->fDropData();
}

}  // namespace QEL
