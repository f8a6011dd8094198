// The start comics (three panels fading in with the player's name in the speech bubble, then a
// second page), the end comics after the last level, and the screens' effect timings.
#include <pugixml.hpp>

#include <cmath>
#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_PARTICLE_SYSTEM_EX.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/render/QC_RENDER.h"
#include "framework/render/QS_RENDER_TARGET.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/LEVEL_PANELS.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/ui/BASE_MESSAGE_BOX.h"

using namespace QEL;

namespace {
// The Next button and the speech layout below are placed from these screen sizes.
constexpr float kW = static_cast<float>(siSCREEN_WIDTH);
constexpr float kH = static_cast<float>(siSCREEN_HEIGHT);
// The Next button sits in the bottom-right corner of every comics page.
constexpr float kNextX = kW - 50.0f;
constexpr float kNextY = kH - 60.0f;
// The speech text: drawn into the target at (522, 15) with wider spacing and a larger font, then
// shown at half size, turned with the bubble of the second panel.
constexpr int kSpeechX = 522;
constexpr int kSpeechY = 15;
constexpr int kSpeechSpacing = 5;
constexpr float kSpeechGrowth = 0.5f;
constexpr float kSpeechScale = 0.5f;
constexpr float kSpeechX2 = 787.0f;
constexpr float kSpeechY2 = 360.0f;
constexpr float kSpeechTurn = -0.235f;
constexpr int kEndLineX = 512;
constexpr int kEndLineY = 650;
// A panel counts as fully shown once its alpha reaches this value. Both the step machine in
// UpdateStartComics and the Next button test against it.
constexpr int kOpaque = FADE_IN_OUT_ROBOT::OPAQUE;

// Reads the top eight bits of the sprite's first corner colour, where the alpha is packed. For
// example, 0x80FFFFFF gives 128.
int sAlpha(const QC_SPRITE* sprite) { return static_cast<int>(sprite->fGetColor(0)._ulColor >> 24); }

// A text of the table with its one %s replaced by the name (%% stands for %). The name is never
// read as a format.
std::wstring sWithName(const std::wstring& format, const std::wstring& name) {
  std::wstring out;
  bool named = false;
  for (size_t i = 0; i < format.size(); ++i) {
    // Only the first %s takes the name, and %% becomes one %. Any other % is copied as it stands.
    // For example, "Hi %s, 100%% %s" with the name Ann gives "Hi Ann, 100% %s", because the second
    // %s fails the !named test and is copied one character at a time.
    if (format[i] == L'%' && i + 1 < format.size() && (format[i + 1] == L'%' || (format[i + 1] == L's' && !named))) {
      named = named || format[i + 1] == L's';
      out += format[i + 1] == L's' ? name : L"%";
      // Skips the second character of the pair that was just handled.
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

// A sprite on a picture of the resource cache (one subscription, given back with fReleaseSprite).
QC_SPRITE* sPictureSprite(const char* picture, int anchor, float x, float y) {
  // The image comes from the resource cache. The anchor sets the hot spot, so x and y place that
  // corner or centre of the picture.
  QC_SPRITE* sprite = new QC_SPRITE(qcGAME->fResGetImage(picture));
  sprite->fCalculateHotSpot(anchor, 0.0f, 0.0f);
  sprite->fGetTransform()->fSetPos(x, y, 0.0f);
  return sprite;
}

// Gives the texture back to the cache before deleting the sprite. It then nulls the caller's
// pointer, so a second call on the same pointer returns at once.
void sReleaseSprite(QC_SPRITE*& sprite) {
  if (!sprite) return;
  if (sprite->fGetTexture()) qcGAME->fResFreeImage(sprite->fGetTexture());
  delete sprite;
  sprite = nullptr;
}

// With pugixml, a missing attribute or a missing node reads as the fallback. Scales therefore
// default to 1 and times to 0.
float sFloat(const pugi::xml_node& node, const char* attribute, float fallback = 0.0f) {
  return node.attribute(attribute).as_float(fallback);
}
}  // namespace

// Deletes the systems of an earlier load first, so calling it again replaces them instead of
// adding to them. Each entry of the group in particles.xml names a description file and an x, y
// position. Entries with no file, or whose document does not load, are skipped. Each description
// document goes back to the cache once its system has been built and started.
void MAHJONG_GAME_MANAGER::sLoadParticles(const char* group, std::vector<QC_PARTICLE_SYSTEM_EX*>& systems) {
  for (QC_PARTICLE_SYSTEM_EX* system : systems) delete system;
  systems.clear();
  pugi::xml_document* list = qcGAME->fResGetXmlDocument("particles.xml");
  if (!list) return;
  for (const pugi::xml_node& entry : list->child(group).children()) {
    const char* file = entry.attribute("file").as_string(nullptr);
    if (!file) continue;
    pugi::xml_document* description = qcGAME->fResGetXmlDocument(file);
    if (!description) continue;
    auto* system = new QC_PARTICLE_SYSTEM_EX(nullptr, nullptr);
    fLoadParticleSystem(system, description->child("particles"));
    system->fSetAreaPos(entry.attribute("x").as_float(), entry.attribute("y").as_float());
    system->fStartEmission();
    systems.push_back(system);
    qcGAME->fResFreeXmlDocument(description);
  }
  qcGAME->fResFreeXmlDocument(list);
}

// The timings land in _fx, and a missing node or attribute falls back through sFloat.
// fReadCareerEffects then fetches the same document again for the career screens' own fields.
void MAHJONG_GAME_MANAGER::SetUpEffects() {
  pugi::xml_document* document = qcGAME->fResGetXmlDocument(MAHJONG_CONSTS::EFFECTS_DOCUMENT);
  if (!document) return;
  const pugi::xml_node effects = document->child("effects");
  const pugi::xml_node pages = effects.child("browse_screens_speed");
  const pugi::xml_node lock = effects.child("flash_pack_lock");
  const pugi::xml_node pack = effects.child("flash_pack_btn");
  const pugi::xml_node rank = effects.child("flashrank");
  const pugi::xml_node blob = effects.child("stars_blob");
  _fx._fTrophyPageTime = sFloat(pages, "trophy");
  _fx._fLevelsPageTime = sFloat(pages, "levels");
  _fx._fLockScale = sFloat(lock, "incr_to_scale", 1.0f);
  _fx._fLockTime = sFloat(lock, "incr_time");
  _fx._fLockFade = sFloat(lock, "fade_time");
  _fx._fPackFlashScale = sFloat(pack, "incr_to_scale", 1.0f);
  _fx._fPackFlashTime = sFloat(pack, "incr_time");
  _fx._fPackFlashFade = sFloat(pack, "fade_time");
  _fx._fRankFlashTime = sFloat(rank, "duration");
  _fx._fRankFlashScale = sFloat(rank, "scale", 1.0f);
  _fx._fBlobDuration = sFloat(blob, "duration");
  _fx._fBlobAmplitude = sFloat(blob, "amplitude");
  _fx._fBlobFrequency = sFloat(blob, "frequency");
  _fx._fBlobDecay = sFloat(blob, "decay");
  _fx._fBlobDelay = sFloat(blob, "delayTime");
  qcGAME->fResFreeXmlDocument(document);
  fReadCareerEffects();
}

// The second page is a bare texture rather than a sprite, so it is freed directly. It is nulled so
// that LoadStartComics and step 2 can test it.
void MAHJONG_GAME_MANAGER::fDeleteComicPanels() {
  sReleaseSprite(_pComic1);
  sReleaseSprite(_pComic2);
  sReleaseSprite(_pComic3);
  if (_pComicPage2) qcGAME->fResFreeImage(_pComicPage2);
  _pComicPage2 = nullptr;
}

void MAHJONG_GAME_MANAGER::LoadStartComics() {
  // One Next button serves both the start and the end comics. It is made only once.
  if (!_pComicsNextBtn) _pComicsNextBtn = fButton("nextbtn.png", UI_CIRCLE);
  _pComicsNextBtn->fSetPos(kNextX, kNextY);
  // The button starts transparent so that step 1 fades it in after the three panels.
  _pComicsNextBtn->fGetSprite()->fMakeTransparent();
  fDeleteComicPanels();
  // Each panel is anchored to its own corner of the screen: top left, top right and bottom right.
  _pComic1 = sPictureSprite("Comic1.png", QETEC::HS_TOP_LEFT, 1.0f, 1.0f);
  _pComic2 = sPictureSprite("Comic2.png", QETEC::HS_TOP_RIGHT, kW, 1.0f);
  _pComic3 = sPictureSprite("Comic3.png", QETEC::HS_BOTTOM_RIGHT, kW + 1.0f, kH - 1.0f);
  // Every part starts transparent. UpdateStartComics fades them in one at a time.
  for (QC_SPRITE* panel : {_pComic1, _pComic2, _pComic3}) panel->fMakeTransparent();
  // The second page is only held here. Step 2 swaps it onto the first panel's sprite.
  _pComicPage2 = qcGAME->fResGetImage("Comic1-2.jpg");
  fDrawComicSpeech();
  // Step 1 fades the panels in, step 2 shows the second page, and step 3 leaves for the packs.
  _iComicsStep = 1;
  _iNewGameState = GS_START_COMICS;
  if (_pFontRegular) _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
}

// The speech text goes into a screen-sized target once, so the bubble shows it turned and scaled
// like a picture.
void MAHJONG_GAME_MANAGER::fDrawComicSpeech() {
  // A redraw replaces any earlier speech sprite.
  delete _pComicText;
  _pComicText = nullptr;
  const std::wstring format = fText("start_comics_text");
  _sComicSpeech = sWithName(format, _pProfile ? _pProfile->_sName : std::wstring());
  // With no text shown, no bold font or no renderer, _pComicText stays null, and RenderStartComics
  // then draws the panels without speech.
  if (!LEVEL_PANELS::sComicTextShown(format) || !_pFontBold || !qcRENDER) {
    _sComicSpeech.clear();
    return;
  }
  // The target is made once and reused by later redraws.
  if (!_pComicTarget) _pComicTarget = qcRENDER->fTargetCreate(siSCREEN_WIDTH, siSCREEN_HEIGHT);
  if (!_pComicTarget || qcRENDER->fBeginTarget(_pComicTarget) != 1) {
    _sComicSpeech.clear();
    return;
  }
  // The font's spacing, line height, size and anchor are saved here and restored after drawing,
  // because the same bold font draws the end comics line.
  const int spacing = _pFontBold->_iLetterSpacing;
  const int lineHeight = _pFontBold->_iLineHeight;
  const float size = _pFontBold->_pSprite->fGetTransform()->_vScale.x;
  _pFontBold->_iLetterSpacing = spacing + kSpeechSpacing;
  _pFontBold->fSetSize(size + kSpeechGrowth);
  // The lines keep their distance at the larger size.
  if (size > 0.0f) _pFontBold->_iLineHeight = static_cast<int>(std::lround(lineHeight * (size + kSpeechGrowth) / size));
  _pFontBold->fSetHotSpot(QETEC::HS_TOP_CENTER);
  _pFontBold->fSetColor(static_cast<int>(MAHJONG_CONSTS::GetInstance()->_clrStartComixText._ulColor));
  _pFontBold->Render(kSpeechX, kSpeechY, _sComicSpeech.c_str());
  qcRENDER->fEndTarget();
  _pFontBold->_iLetterSpacing = spacing;
  _pFontBold->_iLineHeight = lineHeight;
  _pFontBold->fSetSize(size);
  _pFontBold->fSetHotSpot(QETEC::HS_CENTER);
  // The target's texture is kept in a member because the sprite is given its address and draws
  // from it every frame.
  _tComicTarget = QS_TEXTURE(_pComicTarget->_hTexture, QS_POINT(_pComicTarget->_iWidth, _pComicTarget->_iHeight));
  _pComicText = new QC_SPRITE(&_tComicTarget);
  _pComicText->fGetTransform()->fSetScale(kSpeechScale, kSpeechScale, 1.0f);
  _pComicText->fCalculateHotSpot(QETEC::HS_TOP_CENTER, 0.0f, kH / 2);
  // The y grows with half a line height. For example, a line height of 40 gives 0.5 × 40 + 360 =
  // 380.
  _pComicText->fGetTransform()->fSetPos(
      kSpeechX2, kSpeechScale * static_cast<float>(_pFontBold->fGetLineHeight()) + kSpeechY2, 0.0f);
  _pComicText->fGetTransform()->fSetRotation(kSpeechTurn);
  _pComicText->fSetFilter(QETEC::FILTER_ANISOTROPIC);
}

void MAHJONG_GAME_MANAGER::UpdateStartComics() {
  // Nothing advances while a fade runs. Each step starts at most one fade and returns, so the next
  // step waits until that fade has ended.
  if (_fadeScreen.isActive()) return;
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  // black is the alpha of the fade quad. At 0 the screen is clear, and at kOpaque it is fully
  // covered.
  const int black = sAlpha(_pFadeQuad);
  QC_SPRITE* next = _pComicsNextBtn->fGetSprite();
  if (_iComicsStep == 1) {
    if (black == 0) {
      // The parts are faded in strictly in this order, one per fade: panel 1, panel 2, panel 3,
      // then Next. A part that is already opaque is skipped.
      for (QC_SPRITE* part : {_pComic1, _pComic2, _pComic3, next}) {
        if (sAlpha(part) >= kOpaque) continue;
        _fadeScreen.Start(part, consts->_fComicsFadeinSpeed, true);
        return;
      }
    }
    // The screen only turns black after a click on Next faded the quad in, so this is where step 1
    // ends.
    if (black >= kOpaque) _iComicsStep = 2;
  }
  if (_iComicsStep == 2 && black >= kOpaque) {
    // A page that is null or is the renderer's default texture is skipped, and the comics go
    // straight to step 3.
    if (_pComicPage2 && _pComicPage2 != qcRENDER->_pDefaultTexture) {
      sReleaseSprite(_pComic2);
      sReleaseSprite(_pComic3);
      // The first panel's own picture goes back to the cache before its sprite takes the second
      // page. The sprite then owns that texture, which is why _pComicPage2 is nulled and later
      // freed through sReleaseSprite.
      qcGAME->fResFreeImage(_pComic1->fGetTexture());
      _pComic1->fTexInit(_pComicPage2);
      _pComicPage2 = nullptr;
      _pComic1->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
      _pComic1->fGetTransform()->fSetPos(kW / 2, kH / 2, 0.0f);
      // The page is revealed by fading the black quad out.
      _fadeScreen.Start(_pFadeQuad, fade_in_out_time, false);
      return;
    }
    // Reached on a second black screen, or when there is no second page.
    _iComicsStep = 3;
  }
  if (_iComicsStep == 3) {
    fDeleteComicPanels();
    _iNewGameState = GS_PACKS;
    _fadeScreen.Start(_pFadeQuad, consts->_fComicsFadeinSpeed, false);
    // The seen flag is saved before the state switch, so the start comics are marked as shown
    // before the packs screen loads.
    _pProfile->_bSeenStartComics = true;
    fSaveProfile();
    SwitchTonewGameState();  // entering the packs screen from the comics runs CheckRankAndXP(true)
    return;
  }
  if (sAlpha(next) >= kOpaque && _pComicsNextBtn->fUpdate() == QC_AUTOBUTTON5::CLICKED) {
    fClick();
    if (_iComicsStep == 2) _iComicsStep = 3;
    _fadeScreen.Start(_pFadeQuad, consts->_fComicsFadeinSpeed, true);
  }
}

// Drawing order matters. The speech lies between panels 2 and 3, and the fade quad comes last so
// it covers everything, the button included.
void MAHJONG_GAME_MANAGER::RenderStartComics() {
  if (_pComic1) _pComic1->fRender();
  if (_iComicsStep == 1 && _pComic2 && _pComic3) {
    _pComic2->fRender();
    if (_pComicText) {
      const QS_COLOR shade = _pComic2->fGetColor(0);
      // The speech takes panel 2's colour, so it fades in together with that panel.
      _pComicText->fSetColor(shade, shade, shade, shade);
      _pComicText->fRender();
    }
    _pComic3->fRender();
  }
  _pComicsNextBtn->fRender();
  _pFadeQuad->fRender();
}

void MAHJONG_GAME_MANAGER::LoadEndComics() {
  fDeleteComicPanels();
  _pComic1 = sPictureSprite("Comic_finish.jpg", QETEC::HS_CENTER, kW / 2, kH / 2);
  if (!_pComicsNextBtn) _pComicsNextBtn = fButton("nextbtn.png", UI_CIRCLE);
  _pComicsNextBtn->fSetPos(kNextX, kNextY);
  // Unlike the start comics, Next is visible at once here.
  FADE_IN_OUT_ROBOT::sSetAlpha(_pComicsNextBtn->fGetSprite(), kOpaque);
  // This reads the profile's name without a null test.
  _sEndComicsLine = sWithName(fText("end_comics_player_name"), _pProfile->_sName);
  _iNewGameState = GS_END_COMICS;
  fComicsScreen_Load_Particles();
}

// Next fades to black, and only a black screen changes to the packs (the fade out follows there).
void MAHJONG_GAME_MANAGER::UpdateEndComics() {
  // The particles keep moving during fades as well.
  fComicsScreen_Update_Particles();
  if (_fadeScreen.isActive()) return;
  // GS_PACKS is set by the click below. Once the fade to black has finished, the picture and
  // particles are freed, the quad fades out, and the state switches.
  if (_iNewGameState == GS_PACKS) {
    sReleaseSprite(_pComic1);
    for (QC_PARTICLE_SYSTEM_EX* system : _vComicsParticles) delete system;
    _vComicsParticles.clear();
    _fadeScreen.Start(_pFadeQuad, fade_in_out_time, false);
    SwitchTonewGameState();
    return;
  }
  // Before a click, the screen only updates particles and polls the button.
  if (_pComicsNextBtn->fUpdate() != QC_AUTOBUTTON5::CLICKED) return;
  fClick();
  _fadeScreen.Start(_pFadeQuad, fade_in_out_time, true);
  _iNewGameState = GS_PACKS;
  _pProfile->_bSeenEndComics = true;
  fSaveProfile();
}

void MAHJONG_GAME_MANAGER::RenderEndComics() {
  if (_pComic1) _pComic1->fRender();
  fComicsScreen_Render_Particles();
  _pComicsNextBtn->fRender();
  if (_pFontBold) {
    _pFontBold->fSetHotSpot(QETEC::HS_CENTER);
    _pFontBold->fSetColor(static_cast<int>(MAHJONG_CONSTS::GetInstance()->_clrPlayerName._ulColor));
    // The player's line is drawn above the button and particles. Only the fade quad is drawn over
    // it.
    _pFontBold->Render(kEndLineX, kEndLineY, _sEndComicsLine.c_str());
  }
  _pFadeQuad->fRender();
}

// The entries of this group in particles.xml give the end screen's systems.
void MAHJONG_GAME_MANAGER::fComicsScreen_Load_Particles() { sLoadParticles("END_COMICS_PARTICLES", _vComicsParticles); }

void MAHJONG_GAME_MANAGER::fComicsScreen_Update_Particles() {
  for (QC_PARTICLE_SYSTEM_EX* system : _vComicsParticles) system->fUpdate();
}

void MAHJONG_GAME_MANAGER::fComicsScreen_Render_Particles() {
  for (QC_PARTICLE_SYSTEM_EX* system : _vComicsParticles) system->fRender();
}

// The comics and trophy objects are freed here together. The trophy document is given back only
// while qcGAME still exists.
void MAHJONG_GAME_MANAGER::fDeleteComicsAndTrophies() {
  fDeleteComicPanels();
  delete _pComicText;
  delete _pComicsNextBtn;
  for (QC_PARTICLE_SYSTEM_EX* system : _vComicsParticles) delete system;
  for (TROPHY* trophy : _pTrophies) delete trophy;
  delete _pTrophyShown;
  delete _pTrophyMsgBox;
  delete _pShelf;
  delete _pTrophyPageBtn;
  if (_pTrophyDocument && qcGAME) qcGAME->fResFreeXmlDocument(_pTrophyDocument);
}
