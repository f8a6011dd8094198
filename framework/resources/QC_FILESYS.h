// The engine's file-system service: fixes the game folder (the working directory at start), the
// resource folder below it ("Resources/", created when missing; the process moves into it) and the
// per-user save folder; tells files from folders, lists folders and zip packs, creates and removes
// paths, and reads the bytes of one resource from a folder or a pack for the resource cache.
// One instance, created by the first fGet and living until exit; owns no resources (the bytes it
// reads belong to the resource). Main thread only. Missing or unreadable paths give 0, false, an
// empty listing or a negative result code; nothing is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QEL {

struct QS_RESOURCE;
struct QS_ZIP_ENTRY_POSITION;

class QC_FILESYS {
 public:
  // Item kinds of fIsItemExist.
  static constexpr int ITEM_NONE = 0;
  static constexpr int ITEM_FILE = 1;
  static constexpr int ITEM_FOLDER = 2;
  // fGetFileMetaHeader: 'P', 'K', 0x03, 0x00 read as a little-endian 32-bit value.
  static constexpr int ZIP_META_HEADER = 215888;
  // Result codes of fGetResourceContent.
  static constexpr int8_t CONTENT_READ = 1;
  static constexpr int8_t CONTENT_NO_REPOSITORY = -1;
  static constexpr int8_t CONTENT_MISSING = -108;
  static constexpr int8_t CONTENT_INCOMPLETE = -109;
  // Larger files are not read into memory.
  static constexpr uint64_t CONTENT_SIZE_LIMIT = 256u * 1024u * 1024u;

  // The singleton; the first call builds it, which moves the process into the resource folder.
  static QC_FILESYS* fGet();
  // The same instance, for the resource cache; null before the first fGet.
  static QC_FILESYS* _context;

  QC_FILESYS(const QC_FILESYS&) = delete;
  QC_FILESYS& operator=(const QC_FILESYS&) = delete;

  const std::string& fGetGameDirectory() const;
  const std::string& fGetResourceDirectory() const;
  // Stores the path (backslashes turned) as the resource folder; the process stays where it is.
  void fSetResourceDirectory(const std::string& path);
  // The process working directory (backslashes turned), also kept as the current directory.
  std::string fGetCurrentDirectory();
  // Moves the process into the path and keeps the path unchanged as the current directory.
  void fSetCurrentDirectory(const std::string& path);
  // The per-user data folder, or null when the platform gives none. The text lives in a static
  // buffer that the next call overwrites.
  static const char* fGetSafeDirectory();

  // ITEM_NONE, ITEM_FILE or ITEM_FOLDER.
  int fIsItemExist(const std::string& path) const;
  // Creates every missing folder along the path; true when the path exists afterwards or already did.
  bool fCreateDirectoryAtPath(const std::string& path);
  // Creates the folders of the path; then empties the file if it exists. True only when it existed.
  bool fCreateFileAtPath(const std::string& path);
  // Deletes a file, or a folder with everything below it (a link is removed, never followed).
  // False for a null path, a missing item or the first entry that cannot be removed.
  bool fRemoveItem(const char* path);
  // Appends the bare names of the folder's entries that match the mask ("*" for all, otherwise the
  // part after the dot, as "xml"), one level deep: only sub-folders with foldersOnly, else only files.
  void fContentsOfDirectory(const std::string& folder, std::vector<std::string>& names, bool foldersOnly,
                            const std::string& mask) const;
  // ZIP_META_HEADER when the file starts like a zip archive, 0 otherwise, -1 when it cannot be opened.
  int fGetFileMetaHeader(const std::string& path) const;
  // Appends every entry name of a zip pack in archive order (folder entries included), and with
  // positions where each was found; nothing for a file that does not start like a zip archive.
  // Listing needs no password.
  void fContentsOfPack(const std::string& pack, std::vector<std::string>& names,
                       std::vector<QS_ZIP_ENTRY_POSITION>* positions = nullptr) const;
  // Reads the resource's bytes from its repository below the resource folder: a pack entry exactly,
  // a folder file with one extra 0 byte counted in the size. CONTENT_READ, CONTENT_NO_REPOSITORY,
  // CONTENT_MISSING (no such file or entry) or CONTENT_INCOMPLETE (anything unreadable). The
  // resource must hold no decoded value; on failure it is left without content.
  int8_t fGetResourceContent(QS_RESOURCE* resource);
  // Frees the bytes of a resource holding raw bytes or a byte buffer and marks it empty.
  void fReleseResourceContetn(QS_RESOURCE* resource);

 private:
  QC_FILESYS();

  int8_t fReadPackEntry(const std::string& pack, QS_RESOURCE* resource) const;
  int8_t fReadFolderFile(const std::string& file, QS_RESOURCE* resource) const;

  std::string _sGameDirectory;
  std::string _sResourceDirectory;
  std::string _sCurrentDirectory;
};

}  // namespace QEL
