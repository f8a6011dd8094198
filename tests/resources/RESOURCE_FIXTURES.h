// Test fixtures of the resource tests, built at test time: files, folders and zip packs made with
// the zip command, and one headless window with its renderer for the image tests. The first use
// fixes a private run folder below the test's working directory, moves there and starts the file
// system in it (so the process sits in <run>/Resources/).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace QEL {
class QC_RENDER;
}

namespace RESOURCE_FIXTURES {

// Where the run started and what the file system answered right after its start.
struct QS_START {
  std::string _sRunFolder;          // the working directory at the file system's start
  std::string _sGameDirectory;
  std::string _sResourceDirectory;
  std::string _sWorkingAfterStart;  // process directory right after the start
  bool _bResourcesExistedBefore = true;
};
const QS_START& fStart();

// A fresh empty folder <run>/<name>/ (absolute, ending in '/').
std::string fFreshFolder(const std::string& name);
// Writes bytes to the path, creating its folders.
void fWriteFile(const std::string& path, const std::string& bytes);
std::string fReadFile(const std::string& path);
// Runs `zip` in folder: makes folder/pack from the items (paths relative to folder; a folder item
// adds a folder entry). With a password the entries are protected. Fails the test when zip fails.
void fZip(const std::string& folder, const std::string& pack, const std::vector<std::string>& items,
          const std::string& password = "");
// A zip pack with one stored entry protected without a data descriptor (the check byte is the high
// byte of the CRC), written byte by byte, since zip -P always writes data descriptors.
std::string fProtectedStoredZip(const std::string& name, const std::string& content, const std::string& password);
// Overwrites one field of an entry in both its local and its central header: the CRC, the stored
// (compressed) size or the content size. Fails the test when the entry is not in the pack.
enum class QE_ZIP_FIELD { CRC, STORED_SIZE, CONTENT_SIZE };
void fPatchEntry(std::string& zip, const std::string& name, QE_ZIP_FIELD field, uint32_t value);
// A small valid PNG of the size, all pixels one RGBA colour (uncompressed deflate blocks).
std::string fPng(int width, int height, unsigned rgba);
// The renderer of the test program (with its window, made on first use and kept to the end; headless
// under SDL_VIDEODRIVER=offscreen); null when it cannot start.
QEL::QC_RENDER* fRenderer();
// A workbook whose rows hold the given cells (each cell a Cell with a Data child).
std::string fWorkbook(const std::vector<std::vector<std::string>>& rows);

// Every test of the resource suites starts in a fresh resource folder <run>/<test>/Resources/,
// which is also the process directory while it runs.
class QC_RESOURCE_TEST : public ::testing::Test {
 protected:
  void SetUp() override;
  // <fresh>/Resources/, absolute, ending in '/'.
  std::string _sResources;
};

}  // namespace RESOURCE_FIXTURES
