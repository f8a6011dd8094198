// The staged game folder against the content manifest (content/manifest/*.tsv): the repositories
// are opened with the real resource cache in the order the game opens them at start, every listed
// name resolves through the real lookup to the repository the manifest names (pictures decode at
// the listed size with the decoder the renderer uses, documents parse, sounds are Ogg data),
// nothing is staged that the manifest does not list (nor among the desktop icons the installation
// takes), and both workbooks hold a text for every key the game looks up. Pictures are read as
// bytes through the cache, so no renderer is needed.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/config/QS_SETTINGS.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"
#include "framework/resources/QC_PACK_HANDLER.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "framework/resources/QS_RESOURCE.h"
#include "game/board/MAHJONG_CHIP.h"

namespace fs = std::filesystem;
using namespace QEL;

namespace {

const std::string kGameDir = MAHJONG_GAME_DIR;
const std::string kContentDir = MAHJONG_CONTENT_DIR;
const std::string kResources = kGameDir + "/Resources/";
const std::string kDesktopDir = MAHJONG_DESKTOP_DIR;
// Pictures read as plain files outside the cache, by kind: the loading splashes beside the
// executable and the desktop icons the installation takes.
const std::map<std::string, std::string> kLooseFolders = {{"splash", kGameDir}, {"icon", kDesktopDir}};

// The content repositories the game opens first, with the pack password.
const char* const kContentRepositories[] = {"XML/config",     "XML/levels", "data/tiles",
                                            "data/trophies",  "data/fonts", "data/btns",
                                            "data/surface",   "data/particles", "data/logos"};
const char* const kLocalization = "data/localization/";
const char* const kAudio = "data/audio";
const char* const kOptions = "data/surfaces/options";
// Files the generator itself keeps beside the executable.
const char* const kGameFilesList = ".content-files";

struct QS_ENTRY {
  std::string _sName;
  std::string _sKind;
  std::string _sRepository;  // "" for the main repository
  std::string _sDetails;
  std::string _sSource;      // manifest file and line, for messages
};

std::string sTrimSlash(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// The manifest's name of the main repository.
std::string sRepositoryKey(const std::string& repository) {
  const std::string trimmed = sTrimSlash(repository);
  return trimmed == "_main" || trimmed == "main" ? std::string() : trimmed;
}

std::vector<QS_ENTRY> sReadManifest() {
  std::vector<QS_ENTRY> entries;
  std::vector<fs::path> files;
  for (const auto& item : fs::directory_iterator(kContentDir + "/manifest")) {
    if (item.path().extension() == ".tsv") files.push_back(item.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> cells;
      std::stringstream cellStream(line);
      std::string cell;
      while (std::getline(cellStream, cell, '\t')) cells.push_back(cell);
      const std::string where = file.filename().string() + ":" + std::to_string(number);
      EXPECT_EQ(cells.size(), 5u) << where << " needs five tab-separated cells";
      if (cells.size() < 5) continue;
      entries.push_back({cells[0], cells[1], sRepositoryKey(cells[2]), cells[4], where});
    }
  }
  return entries;
}

std::set<std::string> sReadKeys() {
  std::set<std::string> keys;
  std::ifstream in(kContentDir + "/texts/keys.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') keys.insert(line);
  }
  return keys;
}

// The game's start: opens every repository in the game's order and keeps the cache for all tests.
class ContentManifestTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QC_FILESYS* files = QC_FILESYS::fGet();
    files->fSetResourceDirectory(kResources);
    files->fSetCurrentDirectory(kResources);
    sLoader = new QC_RESOURCE_LOADER();
    for (const char* path : kContentRepositories) {
      sOpenResults[path] = sLoader->fOpenRepository(path, SETTINGS::PACK_PASSWORD);
      sOpened.push_back(path);
    }
    sOpenResults["(main)"] = sLoader->fOpenRepository("", "");
    sOpenResults["data"] = sLoader->fOpenRepository("data", "");
    sOpened.push_back("data");
    sOpenResults[kLocalization] = sLoader->fOpenRepository(kLocalization, "");
    sOpened.push_back(sTrimSlash(kLocalization));
    if (pugi::xml_document* game = sLoader->fSubscribeXmlDocument("game.xml")) {
      sLanguage = game->first_child().child("lang").attribute("value").as_string();
    }
    const std::string language = std::string(kLocalization) + sLanguage;
    sOpenResults[language] = sLoader->fOpenRepository(language.c_str(), SETTINGS::PACK_PASSWORD);
    sOpened.push_back(language);
    sOpenResults[kAudio] = sLoader->fOpenRepository(kAudio, SETTINGS::AUDIO_PASSWORD);
    sOpened.push_back(kAudio);
    sOpenResults[kOptions] = sLoader->fOpenRepository(kOptions, "");
    sOpened.push_back(kOptions);
    sEntries = sReadManifest();
  }

  static bool sOpenedByGame(const std::string& repository) {
    return repository.empty() || std::find(sOpened.begin(), sOpened.end(), repository) != sOpened.end();
  }

  // Opens a repository the game does not open with the current language (the other workbook).
  static void sOpenExtra(const std::string& repository) {
    if (sLoader->fCheckPack(repository) == nullptr) {
      EXPECT_EQ(sLoader->fOpenRepository(repository.c_str(), SETTINGS::PACK_PASSWORD), QC_RESOURCE_LOADER::OPEN_OK)
          << repository;
    }
  }

  static QC_RESOURCE_LOADER* sLoader;
  static std::map<std::string, int> sOpenResults;
  static std::vector<std::string> sOpened;
  static std::string sLanguage;
  static std::vector<QS_ENTRY> sEntries;
};

QC_RESOURCE_LOADER* ContentManifestTest::sLoader = nullptr;
std::map<std::string, int> ContentManifestTest::sOpenResults;
std::vector<std::string> ContentManifestTest::sOpened;
std::string ContentManifestTest::sLanguage;
std::vector<QS_ENTRY> ContentManifestTest::sEntries;

TEST_F(ContentManifestTest, TheGameOpensEveryRepositoryAtStart) {
  EXPECT_FALSE(sLanguage.empty()) << "game.xml names no language";
  for (const auto& [path, result] : sOpenResults) {
    if (path == "(main)") {
      EXPECT_GE(result, 0) << "main repository";
    } else {
      EXPECT_EQ(result, QC_RESOURCE_LOADER::OPEN_OK) << path;
    }
  }
  EXPECT_GT(sEntries.size(), 300u) << "the manifest lists too little";
}

// Width and height of a decoded picture; (0, 0) when the bytes are no picture.
struct QS_PICTURE_SIZE {
  int _iWidth = 0;
  int _iHeight = 0;
  int fGetWidth() const { return _iWidth; }
  int fGetHeight() const { return _iHeight; }
};

QS_PICTURE_SIZE sDecode(const unsigned char* data, size_t size) {
  QS_PICTURE_SIZE picture;
  int channels = 0;
  unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &picture._iWidth,
                                                &picture._iHeight, &channels, 4);
  if (pixels == nullptr) return QS_PICTURE_SIZE();
  stbi_image_free(pixels);
  return picture;
}

// A picture resource decoded from the bytes the cache reads for it.
QS_PICTURE_SIZE sDecodeResource(QC_RESOURCE_LOADER* loader, const std::string& name) {
  QS_RESOURCE* bytes = loader->fSubscribeByteBuffer(name);
  if (bytes == nullptr) return QS_PICTURE_SIZE();
  const QS_PICTURE_SIZE picture = sDecode(bytes->_vData.data(), bytes->_vData.size());
  loader->fUnscribeByteBuffer(name);
  return picture;
}

// A picture's "; WxH" at the end of the details is its size; a leading "CxR frames|cells" grid must
// divide it.
void sCheckImageSize(const QS_ENTRY& entry, const QS_PICTURE_SIZE* image) {
  static const std::regex size(R"(;\s*(\d+)x(\d+)\s*$)");
  static const std::regex grid(R"(^(\d+)x(\d+) (frames|cells))");
  std::smatch m;
  if (std::regex_search(entry._sDetails, m, size)) {
    EXPECT_EQ(image->fGetWidth(), std::stoi(m[1])) << entry._sSource << " " << entry._sName << " width";
    EXPECT_EQ(image->fGetHeight(), std::stoi(m[2])) << entry._sSource << " " << entry._sName << " height";
  }
  if (std::regex_search(entry._sDetails, m, grid)) {
    EXPECT_EQ(image->fGetWidth() % std::stoi(m[1]), 0) << entry._sSource << " " << entry._sName << " columns";
    EXPECT_EQ(image->fGetHeight() % std::stoi(m[2]), 0) << entry._sSource << " " << entry._sName << " rows";
  }
}

TEST_F(ContentManifestTest, EveryListedNameResolvesToItsRepositoryAndDecodes) {
  for (const QS_ENTRY& entry : sEntries) {
    SCOPED_TRACE(entry._sSource + " " + entry._sName);
    const auto loose = kLooseFolders.find(entry._sKind);
    if (loose != kLooseFolders.end()) {
      const fs::path file = fs::path(loose->second) / entry._sName;
      ASSERT_TRUE(fs::is_regular_file(file)) << entry._sKind << " missing in " << loose->second;
      std::ifstream in(file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const QS_PICTURE_SIZE image = sDecode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
      ASSERT_GT(image._iWidth, 0) << entry._sKind << " does not decode";
      sCheckImageSize(entry, &image);
      continue;
    }
    // The game's own lookup, except for a repository the game opens only with another language:
    // that one is opened now and asked by "repository name".
    std::string name = entry._sName;
    if (!sOpenedByGame(entry._sRepository)) {
      sOpenExtra(entry._sRepository);
      name = entry._sRepository + " " + entry._sName;
    }
    QS_RESOURCE* resource = sLoader->fGetResource(name);
    ASSERT_NE(resource, nullptr) << "not found";
    EXPECT_EQ(sRepositoryKey(resource->_sRepository), entry._sRepository) << "found in another repository first";
    if (entry._sKind == "image") {
      const QS_PICTURE_SIZE image = sDecodeResource(sLoader, name);
      ASSERT_GT(image._iWidth, 0) << "picture does not decode";
      sCheckImageSize(entry, &image);
    } else if (entry._sKind == "xml" || entry._sKind == "font" || entry._sKind == "workbook") {
      pugi::xml_document* document = sLoader->fSubscribeXmlDocument(name);
      ASSERT_NE(document, nullptr) << "document does not parse";
      EXPECT_TRUE(document->first_child()) << "document is empty";
      if (entry._sKind == "font") {
        EXPECT_TRUE(document->child("font").child("chars").child("char")) << "font description without glyphs";
        EXPECT_GT(document->child("font").child("common").attribute("lineHeight").as_int(), 0);
      }
      if (entry._sKind == "workbook") {
        QC_LOCALIZATION_MANAGER table;
        EXPECT_GT(table.fInit(document, 1, 2), 0) << "workbook has no rows";
      }
      sLoader->fUnscribeXmlDocument(document);
    } else if (entry._sKind == "sound" || entry._sKind == "bytes") {
      QS_RESOURCE* bytes = sLoader->fSubscribeByteBuffer(name);
      ASSERT_NE(bytes, nullptr) << "content cannot be read";
      if (entry._sKind == "sound") {
        ASSERT_GE(bytes->_vData.size(), 4u);
        EXPECT_EQ(std::string(bytes->_vData.begin(), bytes->_vData.begin() + 4), "OggS") << "not Ogg data";
      }
      sLoader->fUnscribeByteBuffer(name);
    } else {
      ADD_FAILURE() << "unknown kind " << entry._sKind;
    }
  }
  sLoader->fClear();
}

// Every tile sheet is the grid the tile code cuts it into (MAHJONG_CHIP): one tile with its rims
// (sizes from tiles.xml) per cell, every face, body and shadow frame drawn, the cells after the
// shadow empty.
TEST_F(ContentManifestTest, EveryTileSheetIsTheGridTheTileCodeReads) {
  pugi::xml_document* document = sLoader->fSubscribeXmlDocument("tiles.xml");
  ASSERT_NE(document, nullptr);
  const pugi::xml_node tiles = document->child("tiles");
  const int cellWidth = tiles.attribute("sizeX").as_int() + 2 * tiles.attribute("layer_offsetX").as_int();
  const int cellHeight = tiles.attribute("sizeY").as_int() + 2 * tiles.attribute("layer_offsetY").as_int();
  int sets = 0;
  for (const pugi::xml_node& set : tiles.children("set")) {
    const std::string name = set.attribute("pic").as_string();
    SCOPED_TRACE(name);
    ++sets;
    QS_RESOURCE* bytes = sLoader->fSubscribeByteBuffer(name);
    ASSERT_NE(bytes, nullptr);
    int width = 0, height = 0, channels = 0;
    unsigned char* rgba = stbi_load_from_memory(bytes->_vData.data(), static_cast<int>(bytes->_vData.size()), &width,
                                                &height, &channels, 4);
    sLoader->fUnscribeByteBuffer(name);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(width, MAHJONG_CHIP::SHEET_COLUMNS * cellWidth);
    EXPECT_EQ(height, MAHJONG_CHIP::SHEET_ROWS * cellHeight);
    if (width == MAHJONG_CHIP::SHEET_COLUMNS * cellWidth && height == MAHJONG_CHIP::SHEET_ROWS * cellHeight) {
      for (int frame = 0; frame < MAHJONG_CHIP::SHEET_COLUMNS * MAHJONG_CHIP::SHEET_ROWS; ++frame) {
        const int left = frame % MAHJONG_CHIP::SHEET_COLUMNS * cellWidth;
        const int top = frame / MAHJONG_CHIP::SHEET_COLUMNS * cellHeight;
        int visible = 0;
        for (int y = top; y < top + cellHeight; ++y) {
          for (int x = left; x < left + cellWidth; ++x) visible += rgba[(y * width + x) * 4 + 3] > 0 ? 1 : 0;
        }
        const bool face = frame < MAHJONG_CHIP::layout_chipset;
        const bool bodyOrShadow = frame >= MAHJONG_CHIP::FRAME_BODY && frame <= MAHJONG_CHIP::FRAME_SHADOW;
        EXPECT_EQ(visible > 0, face || bodyOrShadow) << "frame " << frame << ": " << visible << " pixels";
      }
    }
    stbi_image_free(rgba);
  }
  EXPECT_GE(sets, 1) << "tiles.xml lists no set";
  sLoader->fUnscribeXmlDocument(document);
}

TEST_F(ContentManifestTest, NothingIsStagedThatTheManifestDoesNotList) {
  std::set<std::pair<std::string, std::string>> listed;  // (repository, name)
  std::set<std::string> repositories;
  std::map<std::string, std::set<std::string>> loose;  // kind -> names
  for (const QS_ENTRY& entry : sEntries) {
    listed.insert({entry._sRepository, entry._sName});
    if (kLooseFolders.count(entry._sKind)) {
      loose[entry._sKind].insert(entry._sName);
    } else if (!entry._sRepository.empty()) {
      repositories.insert(entry._sRepository);
    }
  }
  for (const std::string& repository : repositories) {
    if (!sOpenedByGame(repository)) sOpenExtra(repository);
    const QC_PACK_HANDLER* pack = sLoader->fCheckPack(repository);
    const QC_PACK_HANDLER* slashed = sLoader->fCheckPack(repository + "/");
    if (!pack) pack = slashed;
    ASSERT_NE(pack, nullptr) << repository << " is not open";
    for (const auto& [name, resource] : pack->fGetResourceList()) {
      // A folder repository lists the pack files of the repositories below it; those are not items.
      if (repositories.count(repository + "/" + name)) continue;
      EXPECT_TRUE(listed.count({repository, name})) << repository << ": " << name << " is not in the manifest";
    }
  }
  // Every file of the tree is a pack of a listed repository, a file directly inside a listed folder
  // repository, or a listed loose file of the main repository.
  for (const auto& item : fs::recursive_directory_iterator(kResources)) {
    if (!item.is_regular_file()) continue;
    const std::string relative = fs::relative(item.path(), kResources).generic_string();
    const std::string folder = fs::path(relative).parent_path().generic_string();
    const std::string name = fs::path(relative).filename().string();
    const bool pack = repositories.count(relative) > 0;
    EXPECT_TRUE(pack || listed.count({folder, name})) << relative << " is not in the manifest";
  }
  // Beside the executable the generator places only the listed splashes.
  std::ifstream placed(kGameDir + "/" + kGameFilesList);
  std::string name;
  while (std::getline(placed, name)) {
    if (name.empty()) continue;
    EXPECT_TRUE(loose["splash"].count(name)) << name << " beside the executable is not listed";
  }
  // The desktop folder holds only the listed icons.
  for (const auto& item : fs::directory_iterator(kDesktopDir)) {
    EXPECT_TRUE(loose["icon"].count(item.path().filename().string())) << item.path() << " is not in the manifest";
  }
}

// Every file name that a configuration document or a workbook hands to the game resolves, the way
// the game asks for it.
TEST_F(ContentManifestTest, EveryNameTheDocumentsReferToResolves) {
  std::vector<std::string> images;
  std::vector<std::string> documents;
  std::vector<std::string> sounds;
  auto with = [](const char* name, auto&& use) {
    SCOPED_TRACE(name);
    pugi::xml_document* document = sLoader->fSubscribeXmlDocument(name);
    ASSERT_NE(document, nullptr);
    use(*document);
    sLoader->fUnscribeXmlDocument(document);
  };
  with("tiles.xml", [&](const pugi::xml_document& d) {
    for (const pugi::xml_node& set : d.child("tiles").children("set")) {
      images.push_back(set.attribute("pic").as_string());
      images.push_back(set.attribute("options_btn").as_string());
    }
  });
  with("trophies.xml", [&](const pugi::xml_document& d) {
    for (const pugi::xml_node& trophy : d.children("trophy")) images.push_back(trophy.attribute("pic").as_string());
  });
  images.push_back("concealed.png");
  with("music.xml", [&](const pugi::xml_document& d) {
    for (pugi::xml_node track = d.child("MUSIC").child("first_track"); track; track = track.next_sibling()) {
      sounds.push_back(track.attribute("file").as_string());
    }
  });
  with("particles.xml", [&](const pugi::xml_document& d) {
    for (const char* list : {"TITLE_PARTICLES", "END_COMICS_PARTICLES"}) {
      for (const pugi::xml_node& system : d.child(list).children()) documents.push_back(system.attribute("file").as_string());
    }
  });
  for (const std::string& file : std::vector<std::string>(documents)) {
    with(file.c_str(), [&](const pugi::xml_document& d) {
      EXPECT_TRUE(d.child("particles")) << file;
      images.push_back(d.child("particles").attribute("texture").as_string());
    });
  }
  std::string fontKey;
  with("XML/config loading_screen.xml", [&](const pugi::xml_document& d) {
    const pugi::xml_node root = d.first_child();
    fontKey = root.attribute("font").as_string();
    images.push_back(root.child("background").attribute("param").as_string());
    for (const pugi::xml_node& splash : root.child("splashes").children()) {
      EXPECT_TRUE(fs::is_regular_file(kGameDir + "/" + splash.attribute("param").as_string()))
          << "splash " << splash.attribute("param").as_string();
    }
  });
  with("strings.xml", [&](const pugi::xml_document& d) {
    QC_LOCALIZATION_MANAGER table;
    table.fInit(&d, 1, 2);
    for (const char* key : {"regular_font_fnt", "bold_font_fnt", "big_font_fnt", fontKey.c_str()}) {
      documents.push_back(table.fGetValue(key));
    }
    for (const char* key : {"regular_font_png", "bold_font_png", "bold_font_stroke_png", "big_font_png"}) {
      images.push_back(table.fGetValue(key));
    }
  });
  ASSERT_GT(images.size(), 35u);
  for (const std::string& name : images) {
    EXPECT_GT(sDecodeResource(sLoader, name)._iWidth, 0) << "picture " << name;
  }
  for (const std::string& name : documents) {
    pugi::xml_document* document = sLoader->fSubscribeXmlDocument(name);
    EXPECT_NE(document, nullptr) << "document " << name;
    if (document) sLoader->fUnscribeXmlDocument(document);
  }
  for (const std::string& name : sounds) {
    EXPECT_NE(sLoader->fSubscribeByteBuffer(name), nullptr) << "sound " << name;
    sLoader->fUnscribeByteBuffer(name);
  }
  sLoader->fClear();
}

TEST_F(ContentManifestTest, BothWorkbooksHoldEveryKeyTheGameLooksUp) {
  const std::set<std::string> keys = sReadKeys();
  ASSERT_GT(keys.size(), 150u);
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const std::string repository = std::string("data/localization/") + language;
    if (!sOpenedByGame(repository)) sOpenExtra(repository);
    pugi::xml_document* document = sLoader->fSubscribeXmlDocument(repository + " strings.xml");
    ASSERT_NE(document, nullptr);
    QC_LOCALIZATION_MANAGER table;
    ASSERT_GT(table.fInit(document, 1, 2), 0);
    for (const std::string& key : keys) {
      const std::string text = table.fGetValue(key);
      EXPECT_NE(text, unfound_text) << key << " is missing";
      EXPECT_FALSE(text.empty()) << key << " has no text";
      EXPECT_NE(text, "Value not loaded") << key << " lacks its text cell";
    }
    // The font spacing keys must read as numbers, since a missing one spaces the glyphs by 0.
    for (const char* spacing : {"font_normal_letterspace", "font_bold_letterspace", "font_bold_stroke_letterspace"}) {
      const std::string text = table.fGetValue(spacing);
      EXPECT_TRUE(std::regex_match(text, std::regex(R"(-?\d+)"))) << spacing << " = " << text;
    }
    sLoader->fUnscribeXmlDocument(document);
  }
}

}  // namespace
