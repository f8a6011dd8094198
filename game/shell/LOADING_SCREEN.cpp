/*
 * Builds the start-up screen from its layout document, then shows each splash for the document's
 * time and afterwards the background with a percentage. The constructor loads the splashes, the
 * background and the font, then gives the document back. fUpdate advances a timer that moves on to
 * the next splash, and fRender chooses what to draw by fIsDone. The destructor gives back every
 * sprite's picture and the font page, then clears the resource cache.
 */
#include "game/shell/LOADING_SCREEN.h"

#include <pugixml.hpp>

#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "game/common/MAHJONG_CONSTS.h"

using namespace QEL;

namespace {
// Key of the picture page the percentage font draws with.
constexpr const char* kFontPageKey = "bold_font_stroke_png";
}  // namespace

LOADING_SCREEN::LOADING_SCREEN(const QC_LOCALIZATION_MANAGER* table) {
  pugi::xml_document* document = qcGAME->fResGetXmlDocument(LAYOUT_DOCUMENT);
  // Without the document nothing is built and _bBuilt stays false; the destructor then finds
  // nothing to give back.
  if (!document) return;
  _bBuilt = true;
  const pugi::xml_node root = document->document_element();
  sInitSplashes(root.child("splashes"));
  sInitBackground(root.child("background"));
  sInitFont(root.attribute("font").as_string(), table);
  // pugixml reads a missing time_per_splash as 0, which replaces the default; every frame with a
  // positive delta then moves on one splash.
  _fTimePerSplash = root.attribute("time_per_splash").as_float();
  _vPercentPos.by_str(root.attribute("percent_pos").as_string());
  qcGAME->fResFreeXmlDocument(document);
}

LOADING_SCREEN::~LOADING_SCREEN() {
  for (QC_SPRITE* splash : _vSplashes) {
    // Loaded by the renderer outside the cache: the renderer frees the picture.
    if (qcRENDER) qcRENDER->fTextureRelease(splash->fGetTexture());
    delete splash;
  }
  _vSplashes.clear();
  fDeleteBackground();
  fDeleteFont();
  if (qcRESOUCES) qcRESOUCES->fClear();
}

void LOADING_SCREEN::fPlaceCentred(QC_SPRITE* sprite) const {
  const QS_POINT size = qcGAME->fGetCurrentResolution();
  // Integer halves are used: a resolution 1025 wide centres at 512.
  sprite->fSetPos(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2), 0.0f);
}

void LOADING_SCREEN::sInitSplashes(const pugi::xml_node& node) {
  const std::string folder = qcFILESYS ? qcFILESYS->fGetGameDirectory() : std::string();
  for (const pugi::xml_node& entry : node.children()) {
    const std::string path = folder + entry.attribute("param").as_string();
    QC_SPRITE* splash = new QC_SPRITE(path.c_str());
    // A failed load shows as a missing texture or the renderer's own default texture; such a
    // splash is deleted and left out, so fRender only ever indexes loaded splashes.
    if (!qcRENDER || !splash->fGetTexture() || splash->fGetTexture() == qcRENDER->_pDefaultTexture) {
      delete splash;
      continue;
    }
    fPlaceCentred(splash);
    _vSplashes.push_back(splash);
  }
}

void LOADING_SCREEN::sInitBackground(const pugi::xml_node& node) {
  fDeleteBackground();
  _pBackground = new QC_SPRITE(qcGAME->fResGetImage(node.attribute("param").as_string()));
  fPlaceCentred(_pBackground);
}

void LOADING_SCREEN::sInitFont(const char* key, const QC_LOCALIZATION_MANAGER* table) {
  fDeleteFont();
  if (!table || !key) return;
  pugi::xml_document* description = qcGAME->fResGetXmlDocument(table->fGetValue(key));
  if (!description) return;
  // The description is given back only after the font has been built from it; the page picture
  // stays subscribed until fDeleteFont.
  _pFont = new QC_FONT(description->child("font"), qcGAME->fResGetImage(table->fGetValue(kFontPageKey)), FONT_BUFFER);
  _pFont->fSetColor(static_cast<int>(MAHJONG_CONSTS::GetInstance()->_clrTitle._ulColor));
  _pFont->_iLetterSpacing = FONT_LETTER_SPACING;
  _pFont->fSetHotSpot(QETEC::HS_CENTER);
  qcGAME->fResFreeXmlDocument(description);
}

void LOADING_SCREEN::fDeleteBackground() {
  if (!_pBackground) return;
  // The background picture came from the resource cache, so it goes back through fResFreeImage
  // rather than the renderer.
  qcGAME->fResFreeImage(_pBackground->fGetTexture());
  delete _pBackground;
  _pBackground = nullptr;
}

void LOADING_SCREEN::fDeleteFont() {
  if (!_pFont) return;
  // The font's page picture is given back through the cache before the font itself is deleted.
  if (_pFont->_pSprite) qcGAME->fResFreeImage(_pFont->_pSprite->fGetTexture());
  delete _pFont;
  _pFont = nullptr;
}

int LOADING_SCREEN::fUpdate() {
  // A long stall counts as one short step, for the rest of this pass too.
  if (sfDt > MAX_FRAME_DELTA) sfDt = MAX_FRAME_DELTA;
  _fTimer += sfDt;
  if (_fTimer > _fTimePerSplash) {
    // The timer restarts at 0 instead of keeping the overshoot. With 2 seconds per splash and
    // clamped 0.13-second frames, a splash lasts 16 frames, which is 2.08 seconds.
    _fTimer = 0.0f;
    ++_iCurrentSplash;
  }
  return 1;
}

bool LOADING_SCREEN::fIsDone() const { return _iCurrentSplash >= static_cast<int>(_vSplashes.size()); }

void LOADING_SCREEN::fRender(int percent) {
  if (fIsDone()) {
    if (_pBackground) _pBackground->fRender();
    if (_pFont) {
      _pFont->fRender(static_cast<int>(_vPercentPos.x), static_cast<int>(_vPercentPos.y), "%i%%", percent);
    }
    return;
  }
  // _iCurrentSplash only grows and fIsDone was checked first, so the index lies inside the vector.
  _vSplashes[_iCurrentSplash]->fRender();
}
