#include "framework/resources/QC_ZIP_READER.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace QEL {

namespace {

// Stored entry names are at most 65535 bytes (a 16-bit length in the central directory).
constexpr size_t NAME_BUFFER_SIZE = 65536;
// Bytes fetched from the archive per raw read.
constexpr unsigned RAW_CHUNK_SIZE = 64 * 1024;
// Size of the header that starts every protected entry.
constexpr size_t CIPHER_HEADER_SIZE = 12;
// General-purpose flags: bit 0 protected, bit 3 sizes and CRC follow the data.
constexpr unsigned long FLAG_ENCRYPTED = 0x1;
constexpr unsigned long FLAG_DATA_DESCRIPTOR = 0x8;
// Compression methods we read.
constexpr unsigned long METHOD_STORED = 0;
constexpr unsigned long METHOD_DEFLATED = 8;
// Raw deflate data (no zlib header), 32 KiB window.
constexpr int RAW_DEFLATE_WINDOW_BITS = -15;
// zlib counts in 32-bit units: every buffer handed to it in one piece stays below that.
static_assert(QC_ZIP_READER::ENTRY_SIZE_LIMIT + CIPHER_HEADER_SIZE + 1 < 0xffffffffu, "entry limit too large");

// The traditional zip stream cipher (three keys driven by the CRC-32 table).
class QC_ZIP_CIPHER {
 public:
  explicit QC_ZIP_CIPHER(const std::string& password) : _pTable(get_crc_table()) {
    for (char c : password) fUpdateKeys(static_cast<unsigned char>(c));
  }

  void fDecrypt(unsigned char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      const uint32_t temp = (_uKeys[2] | 2u) & 0xffffu;
      const unsigned char plain = static_cast<unsigned char>(data[i] ^ ((temp * (temp ^ 1u)) >> 8));
      fUpdateKeys(plain);
      data[i] = plain;
    }
  }

 private:
  uint32_t fCrcStep(uint32_t crc, unsigned char byte) const {
    return static_cast<uint32_t>(_pTable[(crc ^ byte) & 0xffu]) ^ (crc >> 8);
  }

  void fUpdateKeys(unsigned char plain) {
    _uKeys[0] = fCrcStep(_uKeys[0], plain);
    _uKeys[1] = (_uKeys[1] + (_uKeys[0] & 0xffu)) * 134775813u + 1u;
    _uKeys[2] = fCrcStep(_uKeys[2], static_cast<unsigned char>(_uKeys[1] >> 24));
  }

  const z_crc_t* _pTable;  // zlib's table, not owned
  uint32_t _uKeys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

// The entry's stored bytes (after the local header), exactly compressed_size of them.
bool sReadRaw(unzFile zip, const unz_file_info64& info, std::vector<unsigned char>& raw) {
  int method = 0;
  int level = 0;
  if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) return false;
  bool ok = true;
  // One byte more than expected, so data running past the stored size shows.
  std::vector<unsigned char> chunk(static_cast<size_t>(std::min<uint64_t>(RAW_CHUNK_SIZE, info.compressed_size + 1)));
  for (;;) {
    const int count = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()));
    if (count < 0) ok = false;
    if (count <= 0) break;
    raw.insert(raw.end(), chunk.begin(), chunk.begin() + count);
    if (raw.size() > info.compressed_size) {
      ok = false;
      break;
    }
  }
  unzCloseCurrentFile(zip);
  return ok && raw.size() == info.compressed_size;
}

// Inflates raw deflate data that must give exactly `expected` bytes; more or fewer is a failure.
bool sInflate(const unsigned char* data, size_t size, uint64_t expected, std::vector<unsigned char>& out) {
  if (expected > (static_cast<uint64_t>(size) + 1) * QC_ZIP_READER::DEFLATE_RATIO_LIMIT) return false;
  // One spare byte: a stream that runs past the expected size fills it and is caught below.
  out.assign(static_cast<size_t>(expected) + 1, 0);
  z_stream stream;
  std::memset(&stream, 0, sizeof(stream));
  if (inflateInit2(&stream, RAW_DEFLATE_WINDOW_BITS) != Z_OK) return false;
  stream.next_in = const_cast<unsigned char*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  const uint64_t produced = stream.total_out;
  inflateEnd(&stream);
  if (status != Z_STREAM_END || produced != expected) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(produced));
  return true;
}

// Reads the current entry as protected (with a password) or as plain (password null).
bool sReadCurrent(unzFile zip, const unz_file_info64& info, const std::string* password,
                  std::vector<unsigned char>& out) {
  const bool encrypted = (info.flag & FLAG_ENCRYPTED) != 0;
  if (encrypted != (password != nullptr)) return false;
  if (info.compression_method != METHOD_STORED && info.compression_method != METHOD_DEFLATED) return false;
  std::vector<unsigned char> raw;
  if (!sReadRaw(zip, info, raw)) return false;

  size_t start = 0;
  if (encrypted) {
    if (raw.size() < CIPHER_HEADER_SIZE) return false;
    QC_ZIP_CIPHER cipher(*password);
    cipher.fDecrypt(raw.data(), raw.size());
    // The last header byte repeats the high byte of the CRC, or of the file time when the CRC was
    // not known before the data was written.
    const unsigned char check = (info.flag & FLAG_DATA_DESCRIPTOR) != 0
                                    ? static_cast<unsigned char>((info.dosDate >> 8) & 0xffu)
                                    : static_cast<unsigned char>((info.crc >> 24) & 0xffu);
    if (raw[CIPHER_HEADER_SIZE - 1] != check) return false;
    start = CIPHER_HEADER_SIZE;
  }

  const unsigned char* payload = raw.data() + start;
  const size_t payloadSize = raw.size() - start;
  if (info.compression_method == METHOD_STORED) {
    if (payloadSize != info.uncompressed_size) return false;
    out.assign(payload, payload + payloadSize);
  } else if (!sInflate(payload, payloadSize, info.uncompressed_size, out)) {
    return false;
  }

  const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data(), static_cast<uInt>(out.size()));
  if (crc != info.crc) {
    out.clear();
    return false;
  }
  return true;
}

// The current entry's information and whether its stored name is exactly name.
bool sCurrentIs(unzFile zip, const std::string& name, std::vector<char>& buffer, unz_file_info64& info, bool* read) {
  *read = unzGetCurrentFileInfo64(zip, &info, buffer.data(), NAME_BUFFER_SIZE, nullptr, 0, nullptr, 0) == UNZ_OK;
  if (!*read) return false;
  const size_t length = std::min<size_t>(info.size_filename, NAME_BUFFER_SIZE - 1);
  return length == name.size() && std::memcmp(buffer.data(), name.data(), length) == 0;
}

// Moves to the entry of that name: at the hint when it holds the name, else by walking from the
// first entry. Fills info; READ_OK, READ_NO_ARCHIVE or READ_NO_ENTRY.
int sFindEntry(unzFile zip, const std::string& name, const QS_ZIP_ENTRY_POSITION& hint, std::vector<char>& buffer,
               unz_file_info64& info) {
  bool read = false;
  if (hint._bKnown) {
    const unz64_file_pos where = {hint._uDirectoryOffset, hint._uEntryNumber};
    if (unzGoToFilePos64(zip, &where) == UNZ_OK && sCurrentIs(zip, name, buffer, info, &read))
      return QC_ZIP_READER::READ_OK;
  }
  if (unzGoToFirstFile(zip) != UNZ_OK) return QC_ZIP_READER::READ_NO_ARCHIVE;
  for (int status = UNZ_OK; status == UNZ_OK; status = unzGoToNextFile(zip)) {
    if (sCurrentIs(zip, name, buffer, info, &read)) return QC_ZIP_READER::READ_OK;
    if (!read) break;
  }
  return QC_ZIP_READER::READ_NO_ENTRY;
}

}  // namespace

QC_ZIP_READER::QC_ZIP_READER(const std::string& path)
    : _pArchive(unzOpen64(path.c_str())), _vName(NAME_BUFFER_SIZE) {}

QC_ZIP_READER::~QC_ZIP_READER() {
  if (_pArchive != nullptr) unzClose(_pArchive);
}

bool QC_ZIP_READER::fIsOpen() const { return _pArchive != nullptr; }

void QC_ZIP_READER::fListEntries(std::vector<std::string>& names, std::vector<QS_ZIP_ENTRY_POSITION>* positions) {
  if (_pArchive == nullptr) return;
  unz_file_info64 info;
  for (int status = unzGoToFirstFile(_pArchive); status == UNZ_OK; status = unzGoToNextFile(_pArchive)) {
    if (unzGetCurrentFileInfo64(_pArchive, &info, _vName.data(), NAME_BUFFER_SIZE, nullptr, 0, nullptr, 0) != UNZ_OK)
      return;
    names.emplace_back(_vName.data(), std::min<size_t>(info.size_filename, NAME_BUFFER_SIZE - 1));
    if (positions == nullptr) continue;
    QS_ZIP_ENTRY_POSITION position;
    unz64_file_pos where;
    if (unzGetFilePos64(_pArchive, &where) == UNZ_OK) {
      position._uDirectoryOffset = where.pos_in_zip_directory;
      position._uEntryNumber = where.num_of_file;
      position._bKnown = true;
    }
    positions->push_back(position);
  }
}

int QC_ZIP_READER::fReadEntry(const std::string& entryName, const std::string& password,
                              const QS_ZIP_ENTRY_POSITION& hint, std::vector<unsigned char>& out) {
  out.clear();
  if (_pArchive == nullptr) return READ_NO_ARCHIVE;
  unz_file_info64 info;
  const int found = sFindEntry(_pArchive, entryName, hint, _vName, info);
  if (found != READ_OK) return found;
  if (info.uncompressed_size > ENTRY_SIZE_LIMIT || info.compressed_size > ENTRY_SIZE_LIMIT + CIPHER_HEADER_SIZE)
    return READ_FAILED;
  if (!password.empty() && sReadCurrent(_pArchive, info, &password, out)) return READ_OK;
  if (sReadCurrent(_pArchive, info, nullptr, out)) return READ_OK;
  out.clear();
  return READ_FAILED;
}

}  // namespace QEL
