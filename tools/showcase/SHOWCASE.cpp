// The showcase's content, pictures and checks: tile sets, pictures and sprites from the resource
// cache, the game's fonts and strings tables, and the frame, read-back and PNG of every picture.
#include "tools/showcase/SHOWCASE.h"

#include <pugixml.hpp>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "framework/types/QS_CONSTANTS.h"

using namespace QEL;

namespace {

// Resource names read through the resource cache: the tile set list and the game's strings
// workbook.
constexpr const char* kChipSetDocument = "tiles.xml";
constexpr const char* kGameStrings = "strings.xml";
// A picture counts as flat when no channel strays further than this from the first pixel.
constexpr int kFlatTolerance = 4;
// Read-back and PNG pixels are RGBA, four bytes each.
constexpr int kChannels = 4;
constexpr unsigned char kOpaque = 255;

// "tiles_jade.png" gives "jade".
std::string sSetLabel(const std::string& picture, const std::string& name) {
  // With no dot, rfind gives npos and substr keeps the whole name.
  std::string label = picture.substr(0, picture.rfind('.'));
  const std::string prefix = "tiles_";
  if (label.compare(0, prefix.size(), prefix) == 0) label.erase(0, prefix.size());
  // An empty label, as from a missing pic attribute or "tiles_.png", falls back to "set" plus the
  // set name, for example "set2".
  return label.empty() ? "set" + name : label;
}

}  // namespace

// Only the red, green and blue bytes count, and a pixel pair is skipped when either position lies
// outside the picture. If no pixel is compared the result is 0. Example: one pixel pair differing
// by 30 in red only gives 30 / 3 = 10.
double QS_SHOT::fRegionDifference(int x0, int y0, int x1, int y1, int width, int height) const {
  long long sum = 0;
  long long count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (x0 + x < 0 || x1 + x < 0 || x0 + x >= _iWidth || x1 + x >= _iWidth) continue;
      if (y0 + y < 0 || y1 + y < 0 || y0 + y >= _iHeight || y1 + y >= _iHeight) continue;
      const unsigned char* a = &_vRgba[(static_cast<size_t>(y0 + y) * _iWidth + (x0 + x)) * kChannels];
      const unsigned char* b = &_vRgba[(static_cast<size_t>(y1 + y) * _iWidth + (x1 + x)) * kChannels];
      for (int c = 0; c < 3; ++c) sum += std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c]));
      count += 3;
    }
  }
  return count ? static_cast<double>(sum) / static_cast<double>(count) : 0.0;
}

bool QS_SHOT::fIsFlat() const {
  for (size_t i = 0; i < _vRgba.size(); ++i) {
    // i % kChannels picks the first pixel's byte of the same channel; byte 6, the blue of the
    // second pixel, is held against byte 2. An empty picture counts as flat.
    if (std::abs(static_cast<int>(_vRgba[i]) - static_cast<int>(_vRgba[i % kChannels])) > kFlatTolerance) return false;
  }
  return true;
}

SHOWCASE::SHOWCASE(const std::string& folder) : _sFolder(folder) {}

// The sprites, made over these pictures, are destroyed before the picture subscriptions are
// released. Without a resource service, no subscription is released.
SHOWCASE::~SHOWCASE() {
  _vSprites.clear();
  if (!qcRESOUCES) return;
  for (QS_TEXTURE* picture : _vPictures) qcRESOUCES->fUnscribeImage(picture);
}

int SHOWCASE::fRun() {
  // The table comes first because the fonts are built from the descriptions and pages it names,
  // and the scenes draw text with those fonts. A missing table leaves all four fonts null, and
  // fText skips null fonts.
  _pTable = fTable(kGameStrings);
  if (_pTable) fLoadFonts(*_pTable);
  const std::vector<QS_SET> sets = fReadSets();
  // The classic turtle in every set, and an early level with its blocked tiles shaded.
  fShowBoard("pk6lv4.xml", "Dragon_room6.jpg", sets, false);
  // The shaded board uses the first set only and is skipped when no set was read.
  if (!sets.empty()) fShowBoard("pk1lv5.xml", "Lotus_room.jpg", {sets.front()}, true);
  fShowButtons();
  fShowPanels();
  return _iFailures;
}

void SHOWCASE::fFail(const std::string& text) {
  ++_iFailures;
  // A failure outside a picture (_sShot empty) is labelled "content", which is why the scenes
  // clear _sShot when they finish.
  std::fprintf(stderr, "mahjong-showcase: %s: %s\n", _sShot.empty() ? "content" : _sShot.c_str(), text.c_str());
}

std::vector<SHOWCASE::QS_SET> SHOWCASE::fReadSets() {
  std::vector<QS_SET> sets;
  // Only names are copied out of the set list, so the document is released right after reading.
  pugi::xml_document* document = qcRESOUCES->fSubscribeXmlDocument(kChipSetDocument);
  if (!document) {
    fFail(std::string("no ") + kChipSetDocument);
    return sets;
  }
  for (const pugi::xml_node& set : document->child("tiles").children("set")) {
    const std::string name = set.attribute("name").as_string();
    sets.push_back({name, sSetLabel(set.attribute("pic").as_string(), name)});
  }
  qcRESOUCES->fUnscribeXmlDocument(document);
  if (sets.empty()) fFail(std::string(kChipSetDocument) + " names no tile set");
  return sets;
}

QS_TEXTURE* SHOWCASE::fPicture(const std::string& name) {
  QS_TEXTURE* texture = qcRESOUCES->fSubscribeImage(name);
  // A null texture and the renderer's default texture both count as missing; the caller still gets
  // that pointer back to draw with.
  if (!texture || texture == qcRENDER->_pDefaultTexture) {
    // Once per picture and name, however many frames it was asked for.
    const std::string where = _sShot + "/" + name;
    // The key joins picture file and name, so a missing picture is reported once per picture file;
    // another shot that asks for it reports it again.
    if (std::find(_vMissing.begin(), _vMissing.end(), where) == _vMissing.end()) {
      _vMissing.push_back(where);
      fFail("picture \"" + name + "\" is missing (default texture)");
    }
  } else {
    // Only a real picture is recorded, for the destructor to release.
    _vPictures.push_back(texture);
  }
  return texture;
}

QC_SPRITE* SHOWCASE::fSprite(const std::string& name, int columns, int rows, int frame, int anchor) {
  QS_TEXTURE* texture = fPicture(name);
  auto sprite = std::make_unique<QC_SPRITE>(texture);
  // The frame size is the texture size divided by the grid: a 500 x 60 picture as a 5 x 1 grid
  // gives 100 x 60 frames. Without a texture, the sprite keeps its defaults.
  if (texture && columns > 0 && rows > 0) {
    sprite->fSetFrame(columns, rows, frame);
    sprite->fSetSize(texture->fGetWidth() / columns, texture->fGetHeight() / rows);
  }
  sprite->fCalculateHotSpot(anchor, 0.0f, 0.0f);
  // The sprite lives in _vSprites until the showcase ends. The returned pointer stays valid as the
  // vector grows, since only the unique_ptr moves.
  _vSprites.push_back(std::move(sprite));
  return _vSprites.back().get();
}

void SHOWCASE::fDrawFullScreen(const std::string& name) {
  QC_SPRITE* back = fSprite(name, 1, 1, 0, QETEC::HS_TOP_LEFT);
  // Stretched to the logical screen, whatever the picture's own size.
  back->fSetSize(siSCREEN_WIDTH, siSCREEN_HEIGHT);
  back->fRender(0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
}

std::unique_ptr<QC_LOCALIZATION_MANAGER> SHOWCASE::fTable(const std::string& name) {
  pugi::xml_document* workbook = qcRESOUCES->fSubscribeXmlDocument(name);
  if (!workbook) {
    fFail("no workbook \"" + name + "\"");
    return nullptr;
  }
  auto table = std::make_unique<QC_LOCALIZATION_MANAGER>();
  table->fInit(workbook, 1, 2);
  // The workbook is released once the table has been initialised from it.
  qcRESOUCES->fUnscribeXmlDocument(workbook);
  return table;
}

std::unique_ptr<QC_FONT> SHOWCASE::fFont(const QC_LOCALIZATION_MANAGER& table,
                                         const MAHJONG_CONTENT::FONT_SPEC& spec) {
  QS_TEXTURE* page = fPicture(table.fGetValue(spec._sPageKey));
  std::unique_ptr<QC_FONT> font = MAHJONG_CONTENT::fLoadFont(table, spec, page);
  const std::string description = table.fGetValue(spec._sDescriptionKey);
  // A font with no glyphs is still returned and used. A missing font and an empty font each count
  // as one failure.
  if (!font) {
    fFail("no font description \"" + description + "\" (" + spec._sDescriptionKey + ")");
  } else if (font->_iLetterCount == 0) {
    fFail("font description \"" + description + "\" holds no glyph");
  }
  return font;
}

void SHOWCASE::fLoadFonts(const QC_LOCALIZATION_MANAGER& table) {
  _fonts._pRegular = fFont(table, MAHJONG_CONTENT::REGULAR_FONT);
  _fonts._pBold = fFont(table, MAHJONG_CONTENT::BOLD_FONT);
  _fonts._pStroke = fFont(table, MAHJONG_CONTENT::STROKE_FONT);
  _fonts._pBig = fFont(table, MAHJONG_CONTENT::BIG_FONT);
}

bool SHOWCASE::fBeginShot(const std::string& file) {
  // The file name is set before the frame opens, so a refusal is reported under it.
  _sShot = file;
  if (qcRENDER->fBeginScene() != QC_RENDER::FRAME_OPEN) {
    fFail("the renderer opens no frame");
    return false;
  }
  return true;
}

QS_SHOT SHOWCASE::fEndShot() {
  QS_SHOT shot;
  // The screen is read while the frame is still open, and the frame is then closed whether or not
  // the read succeeded.
  const bool read = qcRENDER->fReadScreen(shot._vRgba, shot._iWidth, shot._iHeight);
  qcRENDER->fEndScene();
  // A failed read, or a size other than the logical screen, returns an empty shot; callers test
  // for it before measuring.
  if (!read || shot._iWidth != siSCREEN_WIDTH || shot._iHeight != siSCREEN_HEIGHT) {
    fFail("the screen reads back as " + std::to_string(shot._iWidth) + " x " + std::to_string(shot._iHeight));
    return QS_SHOT();
  }
  // The window shows no transparency: what the player sees is opaque.
  for (size_t i = kChannels - 1; i < shot._vRgba.size(); i += kChannels) shot._vRgba[i] = kOpaque;
  // The folder is joined without a separator, so it must end with one.
  const std::string path = _sFolder + _sShot;
  if (!stbi_write_png(path.c_str(), shot._iWidth, shot._iHeight, kChannels, shot._vRgba.data(),
                      shot._iWidth * kChannels)) {
    fFail("cannot write " + path);
    return QS_SHOT();
  }
  // The file as a viewer sees it.
  QS_SHOT written;
  int channels = 0;
  // Forcing four channels makes the file comparable byte for byte with the drawn pixels. A file
  // that fails to load leaves an empty buffer and so reports a mismatch.
  unsigned char* pixels = stbi_load(path.c_str(), &written._iWidth, &written._iHeight, &channels, kChannels);
  if (pixels) {
    written._vRgba.assign(pixels, pixels + static_cast<size_t>(written._iWidth) * written._iHeight * kChannels);
    stbi_image_free(pixels);
  }
  if (written._vRgba != shot._vRgba) fFail(path + " does not read back as drawn");
  // The shot is returned even after these two failures, so the button strip is still measured.
  if (shot.fIsFlat()) fFail("the picture is one flat colour");
  std::printf("wrote %s\n", path.c_str());
  return shot;
}
