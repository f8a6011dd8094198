// The file system service: its start, paths, listings and the reading of resource bytes from
// folders and zip packs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "framework/config/QS_SETTINGS.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QS_RESOURCE.h"
#include "tests/resources/RESOURCE_FIXTURES.h"

namespace fs = std::filesystem;
using namespace QEL;
using namespace RESOURCE_FIXTURES;

namespace {

using FileSysTest = QC_RESOURCE_TEST;

// Listings come in no fixed order, so they are sorted before comparing.
std::vector<std::string> sSorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Checks what the global environment recorded at the file system's one start. It holds for any
// test order, because the environment runs before every test.
TEST(FileSysStartTest, CreatesResourcesAndMovesIntoIt) {
  const QS_START& run = fStart();
  EXPECT_FALSE(run._bResourcesExistedBefore);
  EXPECT_EQ(run._sGameDirectory, run._sRunFolder + "/");
  EXPECT_EQ(run._sResourceDirectory, run._sRunFolder + "/Resources/");
  EXPECT_TRUE(fs::is_directory(run._sRunFolder + "/Resources"));
  EXPECT_EQ(run._sWorkingAfterStart, run._sRunFolder + "/Resources");
  EXPECT_EQ(QC_FILESYS::_context, QC_FILESYS::fGet());
}

// Backslashes are turned into slashes. The resource directory is then restored so later steps and
// tests see the fixture's folder.
TEST_F(FileSysTest, DirectoriesAndSlashes) {
  QC_FILESYS* files = QC_FILESYS::fGet();
  files->fSetResourceDirectory("C:\\games\\mahjong\\Resources\\");
  EXPECT_EQ(files->fGetResourceDirectory(), "C:/games/mahjong/Resources/");
  files->fSetResourceDirectory(_sResources);

  fs::create_directories(_sResources + "inner");
  files->fSetCurrentDirectory(_sResources + "inner");
  // The current directory is reported without a trailing slash, so one is added before comparing.
  EXPECT_EQ(fs::current_path().string() + "/", _sResources + "inner/");
  EXPECT_EQ(files->fGetCurrentDirectory() + "/", _sResources + "inner/");
}

// The safe directory follows XDG_DATA_HOME when it is set. The variable is restored or unset
// afterwards, so other tests see the original environment.
TEST_F(FileSysTest, SafeDirectoryFollowsTheUserDataFolder) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string restore = saved ? saved : "";
  setenv("XDG_DATA_HOME", (_sResources + "xdg").c_str(), 1);
  ASSERT_NE(QC_FILESYS::fGetSafeDirectory(), nullptr);
  EXPECT_EQ(std::string(QC_FILESYS::fGetSafeDirectory()), _sResources + "xdg");
  if (saved) setenv("XDG_DATA_HOME", restore.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

// Relative names resolve against the current directory, which is _sResources. A trailing slash
// still counts as a folder, and an empty name counts as nothing.
TEST_F(FileSysTest, ItemKinds) {
  QC_FILESYS* files = QC_FILESYS::fGet();
  fWriteFile("file.txt", "x");
  fs::create_directories("folder");
  EXPECT_EQ(files->fIsItemExist("file.txt"), QC_FILESYS::ITEM_FILE);
  EXPECT_EQ(files->fIsItemExist("folder"), QC_FILESYS::ITEM_FOLDER);
  EXPECT_EQ(files->fIsItemExist(_sResources + "folder/"), QC_FILESYS::ITEM_FOLDER);
  EXPECT_EQ(files->fIsItemExist("nothing"), QC_FILESYS::ITEM_NONE);
  EXPECT_EQ(files->fIsItemExist(""), QC_FILESYS::ITEM_NONE);
}

// Creating a path that already exists succeeds and leaves its files alone. A file standing where a
// folder should go makes creation fail.
TEST_F(FileSysTest, CreateDirectoryAtPathWalksThePrefixes) {
  QC_FILESYS* files = QC_FILESYS::fGet();
  fs::create_directories("a");
  EXPECT_TRUE(files->fCreateDirectoryAtPath("a/b/c"));
  EXPECT_TRUE(fs::is_directory("a/b/c"));

  fWriteFile("a/b/c/keep.txt", "kept");
  EXPECT_TRUE(files->fCreateDirectoryAtPath("a/b/c")) << "an existing path";
  EXPECT_EQ(fReadFile("a/b/c/keep.txt"), "kept");

  EXPECT_TRUE(files->fCreateDirectoryAtPath("x\\y\\z")) << "backslashes are turned";
  EXPECT_TRUE(fs::is_directory("x/y/z"));
  EXPECT_TRUE(files->fCreateDirectoryAtPath(_sResources + "abs/olute"));
  EXPECT_TRUE(fs::is_directory("abs/olute"));

  fWriteFile("blocker", "a file where a folder should go");
  EXPECT_FALSE(files->fCreateDirectoryAtPath("blocker/inside"));
}

// Missing folders are created, but only an existing file is truncated, so the result is true only
// when the file was already there. A path with no slash returns false and leaves the file
// untouched.
TEST_F(FileSysTest, CreateFileAtPathEmptiesOnlyExistingFiles) {
  QC_FILESYS* files = QC_FILESYS::fGet();
  EXPECT_FALSE(files->fCreateFileAtPath("save/slot/player.xml")) << "no file yet";
  EXPECT_TRUE(fs::is_directory("save/slot"));
  EXPECT_FALSE(fs::exists("save/slot/player.xml")) << "no file is created";

  fWriteFile("save/slot/player.xml", "<player/>");
  EXPECT_TRUE(files->fCreateFileAtPath("save\\slot\\player.xml"));
  EXPECT_TRUE(fs::exists("save/slot/player.xml"));
  EXPECT_EQ(fs::file_size("save/slot/player.xml"), 0u);

  fWriteFile("loose.xml", "x");
  EXPECT_FALSE(files->fCreateFileAtPath("loose.xml")) << "a path without a slash";
  EXPECT_EQ(fReadFile("loose.xml"), "x");
}

// Removal is recursive. A symlink inside the tree is removed as a link, and its target outside the
// tree survives.
TEST_F(FileSysTest, RemoveItem) {
  QC_FILESYS* files = QC_FILESYS::fGet();
  EXPECT_FALSE(files->fRemoveItem(nullptr));
  EXPECT_FALSE(files->fRemoveItem("missing"));

  fWriteFile("single.txt", "x");
  EXPECT_TRUE(files->fRemoveItem("single.txt"));
  EXPECT_FALSE(fs::exists("single.txt"));

  fWriteFile("tree/a.txt", "a");
  fWriteFile("tree/sub/b.txt", "b");
  fWriteFile("tree/sub/deeper/c.txt", "c");
  fs::create_directories("tree/empty");
  // A link inside the tree goes, what it points at stays.
  fWriteFile("outside/precious.txt", "keep me");
  fs::create_directory_symlink(_sResources + "outside", "tree/sub/link");
  EXPECT_TRUE(files->fRemoveItem("tree"));
  EXPECT_FALSE(fs::exists("tree"));
  EXPECT_EQ(fReadFile("outside/precious.txt"), "keep me");
}

// The third argument picks folders (true) or files (false). The mask "xml" matches the extension
// regardless of case, so B.XML is listed. Only direct children count, so sub/deep.xml never
// appears.
TEST_F(FileSysTest, ContentsOfDirectoryByKindAndMask) {
  QC_FILESYS* files = QC_FILESYS::fGet();
  fWriteFile("list/a.xml", "1");
  fWriteFile("list/B.XML", "2");
  fWriteFile("list/c.png", "3");
  fWriteFile("list/noext", "4");
  fWriteFile("list/sub/deep.xml", "5");
  fs::create_directories("list/other");

  std::vector<std::string> names;
  files->fContentsOfDirectory("list", names, false, "*");
  EXPECT_EQ(sSorted(names), (std::vector<std::string>{"B.XML", "a.xml", "c.png", "noext"}));

  names.clear();
  files->fContentsOfDirectory("list", names, true, "*");
  EXPECT_EQ(sSorted(names), (std::vector<std::string>{"other", "sub"}));

  names.clear();
  files->fContentsOfDirectory("list", names, false, "xml");
  EXPECT_EQ(sSorted(names), (std::vector<std::string>{"B.XML", "a.xml"}));

  names = {"kept"};
  files->fContentsOfDirectory("missing", names, false, "*");
  EXPECT_EQ(names, std::vector<std::string>{"kept"}) << "names are appended; a missing folder adds none";
}

// The pack is made from src with "../", so pack.zip sits in _sResources. A file that cannot be
// opened gives -1, while a readable non-zip gives 0. Listing keeps archive order and the folder
// entry, and every damaged or missing pack lists nothing.
TEST_F(FileSysTest, MetaHeaderAndPackListing) {
  QC_FILESYS* files = QC_FILESYS::fGet();
  fWriteFile("src/a.txt", "alpha");
  fWriteFile("src/sub/b.xml", "<b/>");
  fZip(_sResources + "src", "../pack.zip", {"a.txt", "sub", "sub/b.xml"});
  fWriteFile("text.zip", "not a zip at all");
  fWriteFile("short.zip", "PK");
  std::string truncated = fReadFile("pack.zip");
  fWriteFile("truncated.zip", truncated.substr(0, truncated.size() / 2));

  EXPECT_EQ(files->fGetFileMetaHeader("pack.zip"), 215888);
  EXPECT_EQ(files->fGetFileMetaHeader("text.zip"), 0);
  EXPECT_EQ(files->fGetFileMetaHeader("short.zip"), 0);
  EXPECT_EQ(files->fGetFileMetaHeader("missing.zip"), -1);

  std::vector<std::string> names;
  files->fContentsOfPack("pack.zip", names);
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "sub/", "sub/b.xml"})) << "archive order, folder entry kept";

  for (const char* pack : {"text.zip", "short.zip", "truncated.zip", "missing.zip"}) {
    names.clear();
    files->fContentsOfPack(pack, names);
    EXPECT_TRUE(names.empty()) << pack;
  }
}

// A folder read appends one zero byte, so 10 bytes of file give a size of 11 and an 11-byte
// buffer. _pValue points into _vData. Releasing the content clears both and resets the type.
TEST_F(FileSysTest, FolderContentCarriesAnExtraZeroByte) {
  QC_FILESYS* files = QC_FILESYS::fGet();
  fWriteFile("data/ten.bin", "0123456789");
  std::unique_ptr<QS_RESOURCE> resource(QS_RESOURCE::Fabric("ten.bin"));
  resource->_sRepository = "data";
  ASSERT_EQ(files->fGetResourceContent(resource.get()), QC_FILESYS::CONTENT_READ);
  EXPECT_EQ(resource->_iSize, 11);
  EXPECT_EQ(resource->_iType, QS_RESOURCE::TYPE_RAW);
  ASSERT_EQ(resource->_vData.size(), 11u);
  EXPECT_EQ(std::string(resource->_vData.begin(), resource->_vData.begin() + 10), "0123456789");
  EXPECT_EQ(resource->_vData[10], 0);
  EXPECT_EQ(resource->_pValue, resource->_vData.data());

  files->fReleseResourceContetn(resource.get());
  EXPECT_EQ(resource->_iType, QS_RESOURCE::TYPE_NONE);
  EXPECT_EQ(resource->_pValue, nullptr);
  EXPECT_TRUE(resource->_vData.empty());

  fWriteFile("loose.txt", "");
  std::unique_ptr<QS_RESOURCE> empty(QS_RESOURCE::Fabric("loose.txt"));
  // An empty repository means the main resource folder, so loose.txt is read from _sResources. Its
  // empty content still gets the extra byte, giving a size of 1.
  ASSERT_EQ(files->fGetResourceContent(empty.get()), QC_FILESYS::CONTENT_READ) << "main repository: empty path";
  EXPECT_EQ(empty->_iSize, 1);

  std::unique_ptr<QS_RESOURCE> missing(QS_RESOURCE::Fabric("none.bin"));
  missing->_sRepository = "data";
  // A missing file in an existing repository and a repository that does not exist give different
  // codes. Neither sets a type.
  EXPECT_EQ(files->fGetResourceContent(missing.get()), QC_FILESYS::CONTENT_MISSING);
  missing->_sRepository = "no/such/place";
  EXPECT_EQ(files->fGetResourceContent(missing.get()), QC_FILESYS::CONTENT_NO_REPOSITORY);
  EXPECT_EQ(missing->_iType, QS_RESOURCE::TYPE_NONE);
}

// One entry read from a pack: what comes back for each kind of pack, password and damage.
struct QS_PACK_CASE {
  // Used in every failure message to name the case.
  const char* _pLabel;
  const char* _pPack;
  const char* _pEntry;
  std::string _sPassword;
  // 1 for a read. The labels show -108 for names not in the pack, -109 for failed checks or
  // passwords, and -1 for a pack that cannot be opened.
  int _iExpected;
  // Null when no read is expected. It is dereferenced only when _iExpected is 1.
  const char* _pContent;  // expected bytes when read
};

class PackReadTest : public QC_RESOURCE_TEST {
 protected:
  // All packs are built once per test from the same src tree. The damaged variants copy plain.zip
  // and change one field of a.txt each, so any failure can be traced to that one change.
  void SetUp() override {
    QC_RESOURCE_TEST::SetUp();
    const std::string text = "hello pack hello pack hello pack hello pack";
    fWriteFile("src/a.txt", text);
    fWriteFile("src/empty.txt", "");
    fWriteFile("src/sub/b.xml", "<b/>");
    fZip(_sResources + "src", "../plain.zip", {"a.txt", "empty.txt", "sub", "sub/b.xml"});
    fZip(_sResources + "src", "../protected.zip", {"a.txt", "sub/b.xml"}, SETTINGS::PACK_PASSWORD);
    // A hand-built pack, because its check byte comes from the CRC rather than from a data
    // descriptor.
    fWriteFile("crc.zip", fProtectedStoredZip("c.txt", "checked by crc", "pw"));

    const std::string plain = fReadFile("plain.zip");
    std::string badCrc = plain;
    fPatchEntry(badCrc, "a.txt", QE_ZIP_FIELD::CRC, 0x12345678u);
    fWriteFile("badcrc.zip", badCrc);
    std::string longer = plain;
    fPatchEntry(longer, "a.txt", QE_ZIP_FIELD::CONTENT_SIZE, static_cast<uint32_t>(text.size() + 5));
    fWriteFile("longer.zip", longer);
    std::string shorter = plain;
    fPatchEntry(shorter, "a.txt", QE_ZIP_FIELD::CONTENT_SIZE, static_cast<uint32_t>(text.size() - 5));
    fWriteFile("shorter.zip", shorter);
    std::string huge = plain;
    // A size near the 32-bit limit, so any buffer sized from it would be enormous.
    fPatchEntry(huge, "a.txt", QE_ZIP_FIELD::CONTENT_SIZE, 0xfffffff0u);
    fWriteFile("huge.zip", huge);
    std::string stored = plain;
    // A stored size that points far past the end of the archive.
    fPatchEntry(stored, "a.txt", QE_ZIP_FIELD::STORED_SIZE, 100000u);
    fWriteFile("storedlie.zip", stored);
    // Entry bytes damaged in the middle of the archive.
    std::string damaged = fReadFile("protected.zip");
    // Flips one byte a short way past the first "a.txt" in the pack, which damages that entry's
    // protected bytes.
    damaged[damaged.find("a.txt") + 20] ^= 0x5a;
    fWriteFile("damaged.zip", damaged);
    // Cutting the last 30 bytes removes the end of the archive, so the pack itself cannot be
    // opened and the read gives -1.
    fWriteFile("truncated.zip", plain.substr(0, plain.size() - 30));
  }
};

// Each case reads into a fresh resource. A successful pack read must give exactly the entry bytes
// with no extra zero byte, unlike a folder read. A failed read must leave no type and no data. A
// plain entry still opens when a password is given.
TEST_F(PackReadTest, EntriesByPasswordAndDamage) {
  const std::string pw = SETTINGS::PACK_PASSWORD;
  const char* text = "hello pack hello pack hello pack hello pack";
  const QS_PACK_CASE cases[] = {
      {"plain entry", "plain.zip", "a.txt", "", 1, text},
      {"plain entry in a sub-folder", "plain.zip", "sub/b.xml", "", 1, "<b/>"},
      {"empty entry", "plain.zip", "empty.txt", "", 1, ""},
      {"folder entry", "plain.zip", "sub/", "", 1, ""},
      {"plain entry, password given: plain open after the failed one", "plain.zip", "a.txt", pw, 1, text},
      {"protected entry, right password", "protected.zip", "a.txt", pw, 1, text},
      {"protected stored entry, right password", "protected.zip", "sub/b.xml", pw, 1, "<b/>"},
      {"protected entry checked by CRC", "crc.zip", "c.txt", "pw", 1, "checked by crc"},
      {"protected entry checked by CRC, wrong password", "crc.zip", "c.txt", "wrong", -109, nullptr},
      {"protected entry, wrong password", "protected.zip", "a.txt", "wrong", -109, nullptr},
      {"protected entry, no password", "protected.zip", "a.txt", "", -109, nullptr},
      {"names are compared exactly", "plain.zip", "A.TXT", "", -108, nullptr},
      {"entry without its folder part", "plain.zip", "b.xml", "", -108, nullptr},
      {"empty name", "plain.zip", "", "", -108, nullptr},
      {"bad CRC", "badcrc.zip", "a.txt", "", -109, nullptr},
      {"size larger than the data", "longer.zip", "a.txt", "", -109, nullptr},
      {"size smaller than the data", "shorter.zip", "a.txt", "", -109, nullptr},
      {"size beyond every limit", "huge.zip", "a.txt", "", -109, nullptr},
      {"stored size beyond the archive", "storedlie.zip", "a.txt", "", -109, nullptr},
      {"damaged protected data", "damaged.zip", "a.txt", pw, -109, nullptr},
      {"truncated archive", "truncated.zip", "a.txt", "", -1, nullptr},
  };
  QC_FILESYS* files = QC_FILESYS::fGet();
  for (const QS_PACK_CASE& c : cases) {
    std::unique_ptr<QS_RESOURCE> resource(QS_RESOURCE::Fabric(c._pEntry));
    resource->_sRepository = c._pPack;
    resource->_sPassword = c._sPassword;
    EXPECT_EQ(files->fGetResourceContent(resource.get()), c._iExpected) << c._pLabel;
    if (c._iExpected == 1) {
      EXPECT_EQ(resource->_iType, QS_RESOURCE::TYPE_RAW) << c._pLabel;
      EXPECT_EQ(std::string(resource->_vData.begin(), resource->_vData.end()), c._pContent) << c._pLabel;
      EXPECT_EQ(resource->_iSize, static_cast<int>(std::string(c._pContent).size())) << "no extra byte: " << c._pLabel;
    } else {
      EXPECT_EQ(resource->_iType, QS_RESOURCE::TYPE_NONE) << c._pLabel;
      EXPECT_TRUE(resource->_vData.empty()) << c._pLabel;
    }
  }
}

}  // namespace
