// Reads one zip pack: lists its entry names and reads one entry by its exact stored name. The
// archive itself goes through minizip; every entry is read raw and, when it carries the
// traditional zip password protection, decrypted here and then inflated with zlib, so a protected
// entry reads with the right password. Owns the open archive until destruction. Main thread only.
// Bad input never over-reads: damaged or truncated archives, sizes that lie, unknown methods,
// wrong passwords and bad CRCs all end in a failure code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QEL {

// Where an entry's record lies in a pack's central directory, noted while listing: a later read of
// that entry goes there directly instead of walking the directory. Only a hint: a read checks the
// name found there and walks when it differs.
struct QS_ZIP_ENTRY_POSITION {
  uint64_t _uDirectoryOffset = 0;
  uint64_t _uEntryNumber = 0;
  bool _bKnown = false;
};

class QC_ZIP_READER {
 public:
  // Entries whose content would pass this many bytes are refused.
  static constexpr uint64_t ENTRY_SIZE_LIMIT = 256u * 1024u * 1024u;
  // Deflate cannot expand data by more than about 1032 : 1; larger claims are lies.
  static constexpr uint64_t DEFLATE_RATIO_LIMIT = 1032;
  // Result codes of fReadEntry.
  static constexpr int READ_OK = 1;
  static constexpr int READ_NO_ARCHIVE = -1;   // not a zip archive, or no first entry
  static constexpr int READ_NO_ENTRY = -108;   // no entry of that name
  static constexpr int READ_FAILED = -109;     // the entry's content could not be read completely

  explicit QC_ZIP_READER(const std::string& path);
  ~QC_ZIP_READER();
  QC_ZIP_READER(const QC_ZIP_READER&) = delete;
  QC_ZIP_READER& operator=(const QC_ZIP_READER&) = delete;

  // Whether the archive could be opened.
  bool fIsOpen() const;

  // Appends the name of every entry in archive order, as stored (folder entries included), and
  // with positions its position. Stops quietly at the first entry that cannot be read.
  void fListEntries(std::vector<std::string>& names, std::vector<QS_ZIP_ENTRY_POSITION>* positions);

  // Reads the first entry whose stored name equals name byte for byte into out (exactly the entry's
  // bytes), starting at the hinted position when it is known and holds that name. With a password
  // the entry is first read as protected with it, and when that fails, as a plain entry; with an
  // empty password only as a plain entry. out is left empty on failure.
  int fReadEntry(const std::string& name, const std::string& password, const QS_ZIP_ENTRY_POSITION& hint,
                 std::vector<unsigned char>& out);

 private:
  void* _pArchive = nullptr;  // minizip handle, owned
  std::vector<char> _vName;   // buffer for one stored entry name
};

}  // namespace QEL
