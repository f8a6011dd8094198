/*
 * Builds the files, zip packs, PNG images, workbooks and renderer that the resource tests need, at
 * test time. A gtest global environment runs before any test. It makes a run folder named by the
 * process id, moves into it and starts QC_FILESYS there, keeping in `start` what the file system
 * reported. `fStart()` exposes that record. Every later helper works below that run folder. Zip
 * packs come from two sources: `fZip` runs the zip command, and `fProtectedStoredZip` lays out the
 * bytes itself, using QC_TEST_ENCRYPTOR as an independent cipher. `fPatchEntry` then corrupts
 * header fields of either kind of pack.
 */
#include "tests/resources/RESOURCE_FIXTURES.h"

#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/SERVICE/QC_APP.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_FILESYS.h"

namespace fs = std::filesystem;
using QEL::QC_FILESYS;

namespace RESOURCE_FIXTURES {

namespace {

// Filled once by QC_RUN_ENVIRONMENT::SetUp and read by every later helper. Its paths are valid
// only after the environment has run.
QS_START start;

// Starts the file system in a private run folder before any test runs; removes the folder after.
class QC_RUN_ENVIRONMENT : public ::testing::Environment {
 public:
  // The process id in the folder name keeps concurrent runs apart. The move into the folder must
  // happen before the first QC_FILESYS::fGet, so the file system's start takes this folder as the
  // game directory.
  void SetUp() override {
    const fs::path run = fs::current_path() / ("run-" + std::to_string(getpid()));
    fs::remove_all(run);
    fs::create_directories(run);
    fs::current_path(run);
    start._sRunFolder = run.string();
    // Checked before fGet, on a folder that was just emptied, so the start test can show that the
    // file system itself made "Resources".
    start._bResourcesExistedBefore = fs::exists(run / "Resources");
    QC_FILESYS* files = QC_FILESYS::fGet();
    start._sGameDirectory = files->fGetGameDirectory();
    start._sResourceDirectory = files->fGetResourceDirectory();
    start._sWorkingAfterStart = fs::current_path().string();
  }
  // Uses the error_code overloads so cleanup never throws. It leaves the run folder before
  // deleting it, because removing the current directory from inside it would leave the process
  // nowhere.
  void TearDown() override {
    std::error_code error;
    fs::current_path(fs::path(start._sRunFolder).parent_path(), error);
    fs::remove_all(start._sRunFolder, error);
  }
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QC_RUN_ENVIRONMENT);

// Appends the low 16 bits in little-endian order, as the zip headers need. For example, 20 becomes
// the bytes 14 00.
void sPut16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>((value >> 8) & 0xff));
}

// Writes little-endian. For example, 0x04034b50 becomes the bytes 50 4b 03 04.
void sPut32(std::string& out, uint32_t value) {
  sPut16(out, value & 0xffff);
  sPut16(out, value >> 16);
}

// Overwrites four bytes in place. The caller must ensure that at + 4 <= out.size().
void sPut32At(std::string& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Reads four little-endian bytes starting from the high one. For example, the bytes 10 00 00 00
// give 16.
uint32_t sGet32At(const std::string& in, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
  return value;
}

uint32_t sCrc(const std::string& bytes) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Encrypting side of the traditional zip cipher, written from the format description as an oracle.
class QC_TEST_ENCRYPTOR {
 public:
  // The three keys start from fixed values and are stirred by each password byte. An empty
  // password leaves them at their start values.
  explicit QC_TEST_ENCRYPTOR(const std::string& password) {
    for (char c : password) fUpdate(static_cast<unsigned char>(c));
  }
  // Each output byte comes from K2 alone. The keys then advance with the plain byte, not the
  // cipher byte, so decryption must update its keys with the same bytes.
  std::string fEncrypt(const std::string& plain) {
    std::string out;
    for (char c : plain) {
      const uint32_t temp = (_uK2 | 2u) & 0xffffu;
      const unsigned char key = static_cast<unsigned char>((temp * (temp ^ 1u)) >> 8);
      out.push_back(static_cast<char>(static_cast<unsigned char>(c) ^ key));
      fUpdate(static_cast<unsigned char>(c));
    }
    return out;
  }

 private:
  static uint32_t sCrcByte(uint32_t crc, unsigned char byte) {
    const Bytef one = byte;
    // crc32() pre- and post-inverts; undo both to get the bare table step.
    return ~static_cast<uint32_t>(crc32(~crc & 0xffffffffu, &one, 1));
  }
  void fUpdate(unsigned char c) {
    _uK0 = sCrcByte(_uK0, c);
    _uK1 = (_uK1 + (_uK0 & 0xffu)) * 134775813u + 1u;
    _uK2 = sCrcByte(_uK2, static_cast<unsigned char>(_uK1 >> 24));
  }
  // These are the starting key values of the cipher. Every instance begins from them.
  uint32_t _uK0 = 0x12345678u, _uK1 = 0x23456789u, _uK2 = 0x34567890u;
};

// Writes a PNG chunk: a 4-byte big-endian length of data only, then type+data, then a big-endian
// CRC over type+data. For example, IEND gives a length of 0, "IEND" and the CRC of "IEND".
void sPngChunk(std::string& png, const char* type, const std::string& data) {
  const std::string body = std::string(type, 4) + data;
  std::string length;
  for (int i = 3; i >= 0; --i) length.push_back(static_cast<char>((data.size() >> (8 * i)) & 0xff));
  png += length + body;
  const uint32_t crc = sCrc(body);
  for (int i = 3; i >= 0; --i) png.push_back(static_cast<char>((crc >> (8 * i)) & 0xff));
}

std::string sBigEndian32(uint32_t value) {
  std::string out;
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  return out;
}

std::string sQuote(const std::string& text) { return "'" + text + "'"; }

}  // namespace

const QS_START& fStart() { return start; }

// Any earlier content under the same name is wiped, so each caller starts empty.
std::string fFreshFolder(const std::string& name) {
  const fs::path folder = fs::path(start._sRunFolder) / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder.string() + "/";
}

void fWriteFile(const std::string& path, const std::string& bytes) {
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // ASSERT in a void helper returns only from this function, so the calling test keeps running
  // after a failed write.
  ASSERT_TRUE(file.good()) << "cannot write " << path;
}

std::string fReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The command runs in `folder`, so both pack and items are relative to it. For example,
// "../pack.zip" lands next to the folder. -X leaves out extra file attributes, which keeps the
// header layout predictable for fPatchEntry.
void fZip(const std::string& folder, const std::string& pack, const std::vector<std::string>& items,
          const std::string& password) {
  // zip adds ".zip" to a name without extension; such packs are made under that name and renamed.
  const bool extension = fs::path(pack).has_extension();
  const std::string made = extension ? pack : pack + ".zip";
  fs::create_directories((fs::path(folder) / made).parent_path());
  std::string command = "cd " + sQuote(folder) + " && zip -q -X";
  if (!password.empty()) command += " -P " + sQuote(password);
  command += " " + sQuote(made);
  for (const std::string& item : items) command += " " + sQuote(item);
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  if (!extension) fs::rename(fs::path(folder) / made, fs::path(folder) / pack);
}

// The entry is stored without compression, so the stored size is content + 12. For example,
// "checked by crc" is 14 bytes and gives 26 bytes of data. The first 11 header bytes are fixed
// filler; the 12th is the check byte.
std::string fProtectedStoredZip(const std::string& name, const std::string& content, const std::string& password) {
  const uint32_t crc = sCrc(content);
  const uint16_t time = 0x6000, date = 0x5a21;
  std::string header = "0123456789a";
  header.push_back(static_cast<char>(crc >> 24));
  QC_TEST_ENCRYPTOR encryptor(password);
  const std::string data = encryptor.fEncrypt(header + content);

  std::string zip;
  sPut32(zip, 0x04034b50);
  // Version 20, flags 1 (the entry is encrypted), method 0 (stored), then time and date.
  sPut16(zip, 20), sPut16(zip, 1), sPut16(zip, 0), sPut16(zip, time), sPut16(zip, date);
  sPut32(zip, crc), sPut32(zip, static_cast<uint32_t>(data.size())), sPut32(zip, static_cast<uint32_t>(content.size()));
  sPut16(zip, static_cast<uint32_t>(name.size())), sPut16(zip, 0);
  zip += name + data;
  // The offset of the central header, which the end record needs.
  const size_t central = zip.size();
  sPut32(zip, 0x02014b50);
  sPut16(zip, 20), sPut16(zip, 20), sPut16(zip, 1), sPut16(zip, 0), sPut16(zip, time), sPut16(zip, date);
  sPut32(zip, crc), sPut32(zip, static_cast<uint32_t>(data.size())), sPut32(zip, static_cast<uint32_t>(content.size()));
  sPut16(zip, static_cast<uint32_t>(name.size())), sPut16(zip, 0), sPut16(zip, 0), sPut16(zip, 0), sPut16(zip, 0);
  // The last field is the local header's offset. It is 0 because the only local header starts the
  // file.
  sPut32(zip, 0), sPut32(zip, 0);
  zip += name;
  const size_t centralSize = zip.size() - central;
  sPut32(zip, 0x06054b50);
  // Disk numbers 0, and one entry on this disk and in total.
  sPut16(zip, 0), sPut16(zip, 0), sPut16(zip, 1), sPut16(zip, 1);
  sPut32(zip, static_cast<uint32_t>(centralSize)), sPut32(zip, static_cast<uint32_t>(central)), sPut16(zip, 0);
  return zip;
}

// Offsets are relative to each header's CRC field: 0, 4 or 8 bytes later. For example, STORED_SIZE
// writes at central +20 and local +18. The local header is found through the offset stored at
// central +42. The name is at central +46 and its length at +28. Only the first matching entry is
// patched.
void fPatchEntry(std::string& zip, const std::string& name, QE_ZIP_FIELD field, uint32_t value) {
  const size_t fieldOffset = field == QE_ZIP_FIELD::CRC ? 0 : field == QE_ZIP_FIELD::STORED_SIZE ? 4 : 8;
  const std::string signature("PK\x01\x02", 4);
  for (size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 1)) {
    const size_t nameLength =
        static_cast<unsigned char>(zip[at + 28]) | (static_cast<unsigned char>(zip[at + 29]) << 8);
    if (zip.compare(at + 46, nameLength, name) != 0 || nameLength != name.size()) continue;
    sPut32At(zip, at + 16 + fieldOffset, value);
    const size_t local = sGet32At(zip, at + 42);
    sPut32At(zip, local + 14 + fieldOffset, value);
    return;
  }
  ADD_FAILURE() << "no entry " << name;
}

// Each row is a filter byte of 0 followed by width pixels written big-endian. For example,
// 0xff0000ff gives the bytes ff 00 00 ff. The rows are deflated with zlib's compress() into a
// single IDAT chunk.
std::string fPng(int width, int height, unsigned rgba) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < width; ++x) raw += sBigEndian32(rgba);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  packed.resize(packedSize);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header = sBigEndian32(static_cast<uint32_t>(width)) + sBigEndian32(static_cast<uint32_t>(height));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter set, no interlace
  sPngChunk(png, "IHDR", header);
  sPngChunk(png, "IDAT", packed);
  sPngChunk(png, "IEND", "");
  return png;
}

// Both objects are made on the first call only. If the renderer's fInit does not return 1, the
// result stays null for the rest of the process, since the app already exists and no retry
// happens.
QEL::QC_RENDER* fRenderer() {
  static QEL::QC_APP* app = nullptr;
  static QEL::QC_RENDER* render = nullptr;
  if (app == nullptr) {
    app = new QEL::QC_APP();
    app->fInit("resources test");
    render = new QEL::QC_RENDER();
    if (render->fInit(app->fGetWindow(), 0.1f, 0.0f) != 1) {
      delete render;
      render = nullptr;
    }
  }
  return render;
}

std::string fWorkbook(const std::vector<std::vector<std::string>>& rows) {
  std::string xml =
      "<?xml version=\"1.0\"?>\n"
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
      " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
      " <Worksheet ss:Name=\"Texts\">\n  <Table>\n";
  for (const auto& row : rows) {
    xml += "   <Row>";
    // Cell text is inserted as given, not escaped, so markup in a cell becomes part of the XML.
    for (const auto& cell : row) xml += "<Cell><Data ss:Type=\"String\">" + cell + "</Data></Cell>";
    xml += "</Row>\n";
  }
  return xml + "  </Table>\n </Worksheet>\n</Workbook>\n";
}

// The folder is named Suite.Test. Parameterized test names contain '/', which is replaced so the
// name stays a single folder. Resource and current directory both point at the new Resources/, so
// relative paths in tests resolve there.
void QC_RESOURCE_TEST::SetUp() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  _sResources = fFreshFolder(name) + "Resources/";
  fs::create_directories(_sResources);
  QC_FILESYS* files = QC_FILESYS::fGet();
  files->fSetResourceDirectory(_sResources);
  files->fSetCurrentDirectory(_sResources);
}

}  // namespace RESOURCE_FIXTURES
