// The career as the menu screens show it: the packs screen (pictures, names, star averages, locks
// breaking open, the glow on the next pack), a pack's level screen (twenty level pictures on two
// pages, their stars, the glow on the next level and on a newly opened one), and the left panel's
// rank, experience bar, money and their count-up after a level. The rules come from CAREER.
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/qStringFormat.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/ui/BASE_MESSAGE_BOX.h"

using namespace QEL;

namespace {
constexpr float kW = static_cast<float>(siSCREEN_WIDTH);
constexpr float kH = static_cast<float>(siSCREEN_HEIGHT);
constexpr int kPacks = PLAYER_PROFILE::PACKS;
constexpr int kLevels = PLAYER_PROFILE::LEVELS;
// Pack buttons: two columns of three rows; the first waits at x 1650 (and rests at 450).
constexpr float kPackAwayX = 1650.0f;
constexpr float kPackColumnStep = 376.0f;
constexpr float kPackTopY = 192.0f;
constexpr float kPackRowStep = 225.0f;
// Level buttons: the first rests at x 390 (page one) or -0.55 W (page two) and waits at 1590.
constexpr float kLevelRestX = 390.0f;
constexpr float kLevelAwayX = 1590.0f;
// The first level button's x when page two is shown. Page two's buttons lie 960 to the right of
// page one's, so this offset puts them on screen.
constexpr float kPageTwoX = -0.55f * kW;
constexpr float kLevelTopY = 170.0f;
constexpr float kLevelRowStep = 150.0f;
constexpr float kLevelColumnStep = 220.0f;
// Page text and arrow below the level buttons.
constexpr float kPageY = kH - 37.0f;
constexpr float kPageTextX = kW / 2 + 65.0f;
constexpr float kRightArrowX = kW / 2 + 95.0f;
constexpr float kLeftArrowX = kW / 2 + 35.0f;
// Stars: three per pack (a column at the button's right edge) and per level (the button's strip).
constexpr int kStars = 3;
constexpr int kStarFrames = 2;
constexpr int kStarActive = 0;
constexpr int kStarPassive = 1;
constexpr float kPackStarInset = 18.0f;
constexpr float kPackStarTop = 45.0f;
constexpr float kLevelStarX = 90.0f;
constexpr float kLevelStarStep = 42.0f;
// A level card's number, in the upper left corner of its picture window.
constexpr float kLevelNumberDx = -58.0f;
constexpr float kLevelNumberDy = -38.0f;
// The lock sits a little left of and above the pack's centre; the rank ribbon and name plate below.
constexpr float kLockDx = -12.0f;
constexpr float kLockDy = -23.0f;
constexpr float kRibbonDx = 5.0f;
constexpr float kRibbonTextDx = 95.0f;
constexpr float kPlateTextDy = 23.0f;
constexpr int kOpaque = 255;
constexpr int kRankTextSize = 256;
const char* const kRoomPictures[kPacks] = {"Lotus_room.jpg",   "Crane_room2.jpg",     "Bamboo_room3.jpg",
                                           "Phoenix_room.jpg", "CherryTree_room.jpg", "Dragon_room6.jpg"};
constexpr const char* kScreenBack = "screen_back.jpg";

QS_VECTOR2 sPos(const QC_SPRITE* sprite) { return sprite->fGetTransform()->fGetPosPoint(); }
void sSetPos(QC_SPRITE* sprite, const QS_VECTOR2& at) { sprite->fGetTransform()->fSetPos(at.x, at.y, 0.0f); }
bool sClicked(QC_AUTOBUTTON5* button) { return button->fUpdate() == QC_AUTOBUTTON5::CLICKED; }
// A null font is ignored.
void sColor(QC_FONT* font, const QS_COLOR& colour) {
  if (font) font->fSetColor(static_cast<int>(colour._ulColor));
}
void sWhite(QC_SPRITE* sprite, int alpha) {
  // The alpha is clamped to 0..255 and placed in the top byte over white. For example, 128 gives
  // 0x80FFFFFF, 300 gives 0xFFFFFFFF, and -5 gives 0x00FFFFFF.
  const QS_COLOR colour((static_cast<uint32_t>(std::clamp(alpha, 0, kOpaque)) << 24) | 0x00FFFFFFu);
  sprite->fSetColor(colour, colour, colour, colour);
}

// Where the level buttons sit relative to the first one: per page three rows of three and a tenth
// centred below; page two lies 960 further right.
const std::array<QS_VECTOR2, kLevels>& sLevelOffsets() {
  static const std::array<QS_VECTOR2, kLevels> offsets = [] {
    std::array<QS_VECTOR2, kLevels> at{};
    float y = kLevelTopY;
    float offset = kLevelAwayX;
    for (int q = 0; q < kLevels; ++q) {
      // Rows wrap after every three levels on page one, and after levels 13 and 16 on page two.
      // Each row adds 150 to y and takes three columns out of the running offset.
      if ((q % 3 == 0 && q > 0 && q <= 9) || ((q - 1) % 3 == 0 && q > 9)) {
        y += kLevelRowStep;
        offset -= 3 * kLevelColumnStep;
      }
      // Level 11 starts page two back at the top row. The extra 1180 puts it at x 960.
      if (q == 10) {
        y = kLevelTopY;
        offset += 1180.0f;
      }
      // Each page's tenth level moves one column right so that it sits under the middle column.
      // For example, index 9 ends at (220, 620) and index 10 at (960, 170).
      if (q == 9 || q == 19) offset += kLevelColumnStep;
      at[q] = QS_VECTOR2(static_cast<float>(q) * kLevelColumnStep + offset - kLevelAwayX, y);
    }
    return at;
  }();
  return offsets;
}

// One step of a grow-then-fade flash with timer t: the scale grows towards fx._fScale over
// fx._fTime and on, the alpha falls over fx._fFade after it. False once it has ended (t back at 0).
bool sStepFlash(const MAHJONG_GAME_MANAGER::FLASH_FX& fx, float dt, float& t, QC_SPRITE* sprite) {
  // The alpha stays opaque while the sprite grows.
  int alpha = kOpaque;
  if (t < fx._fTime) {
    t += dt;
  } else if (t < fx._fTime + fx._fFade) {
    t += dt;
    // The scale keeps growing during the fade. For example, with time 0.5, fade 0.25, scale 2 and
    // t = 0.6, alpha = (1 − 0.1/0.25) × 255 = 153 and scale = 1 × 0.6/0.5 + 1 = 2.2.
    alpha = static_cast<int>((1.0f - (t - fx._fTime) / fx._fFade) * kOpaque);
  } else {
    t = 0.0f;
    return false;
  }
  // A zero grow time jumps straight to the target scale instead of dividing by zero. A zero fade
  // time ends the flash right after it has grown.
  const float scale = fx._fTime > 0.0f ? (fx._fScale - 1.0f) * t / fx._fTime + 1.0f : fx._fScale;
  sprite->fSetScale(scale, scale, 1.0f);
  sWhite(sprite, alpha);
  return true;
}

// The key of the player's rank, empty without a rank table.
std::string sRankKey(const CAREER& career) {
  // A negative rank means none. The empty key never matches a pack in UpdatePacks or RenderPacks.
  const int rank = career.fCurrentRank();
  return rank < 0 ? std::string() : career.fRanks()[rank]._sTitle;
}

MAHJONG_GAME_MANAGER::FLASH_FX sReadFlash(const pugi::xml_node& node) {
  MAHJONG_GAME_MANAGER::FLASH_FX fx;
  // A missing scale leaves the sprite at its own size, and missing times read as 0.
  fx._fScale = node.attribute("incr_to_scale").as_float(1.0f);
  fx._fTime = node.attribute("incr_time").as_float();
  fx._fFade = node.attribute("fade_time").as_float();
  return fx;
}
}  // namespace

void MAHJONG_GAME_MANAGER::fReadCareerEffects() {
  pugi::xml_document* document = qcGAME->fResGetXmlDocument(MAHJONG_CONSTS::EFFECTS_DOCUMENT);
  if (!document) return;
  const pugi::xml_node effects = document->child("effects");
  _career.fReadEffects(effects);
  _fxPackLock = sReadFlash(effects.child("flash_pack_lock"));
  _fxPackFlash = sReadFlash(effects.child("flash_pack_btn"));
  // In this document the rank flash scale has no fallback, so a missing attribute reads as 0.
  _fLevelsPageTime = effects.child("browse_screens_speed").attribute("levels").as_float();
  _fRankFlashDuration = effects.child("flashrank").attribute("duration").as_float();
  _fRankFlashScale = effects.child("flashrank").attribute("scale").as_float();
  qcGAME->fResFreeXmlDocument(document);
}

void MAHJONG_GAME_MANAGER::LoadPacks() {
  // The shared sprites and all level buttons are made only on the first load, guarded by _pLock.
  // Later loads only refresh the texts and states.
  if (!_pLock) {
    fReadCareerEffects();
    _pLock = fSprite("Lock.png");
    _pLockFlash = fSprite("Lock_flash.png");
    _pPackFlash = fSprite("pcbtn_flash.png");
    _pPackGlow = fSprite("Pack_button_glow.png");
    _pLevelGlow = fSprite("Levels_button_glow.png");
    _pUnlockGlow = fSprite("flash.png");
    _pStar = fSprite("star_active_passive.png");
    // The star sheet holds two frames side by side. The sprite is cut to one frame's width and
    // starts on the passive frame.
    _pStar->fSetSize(static_cast<int>(_pStar->fGetWidth()) / kStarFrames, static_cast<int>(_pStar->fGetHeight()));
    _pStar->fSetFrame(kStarFrames, 1, kStarPassive);
    _pExpBack = fSprite("Exp_back.png");
    _pExpBack->fSetSize(static_cast<int>(_pExpBack->fGetWidth()) / kStarFrames,
                        static_cast<int>(_pExpBack->fGetHeight()));
    _pExpBack->fCalculateHotSpot(QETEC::HS_BOTTOM_LEFT, 0.0f, 0.0f);
    _pNameBack = fSprite("PackName_button.png");
    _pNameBack->fCalculateHotSpot(QETEC::HS_BOTTOM_CENTER, 0.0f, 0.0f);
    _pRightArrowTex = fHoldPicture("RightPoint_smoll.png");
    _pLeftArrowTex = fHoldPicture("LeftPoint_smoll.png");
    _pPageArrow = new QC_AUTOBUTTON5(_pRightArrowTex, nullptr, UI_CIRCLE, 0.0f, 0.0f);
    for (int level = 0; level < kLevels; ++level) {
      _vLevelButtons.push_back(fButton("Levels_button.png", UI_RECTANGLE));
      // The level backs start without a texture. LoadLevelBtnsBacks gives them the current pack's
      // pictures.
      _vLevelBacks.push_back(new QC_SPRITE(static_cast<QS_TEXTURE*>(nullptr)));
    }
  }
  // The career tables are read again on every load.
  _career.fReadTablesFile(_sPlayerFile);
  if (_vPackButtons.empty()) {
    for (int pack = 1; pack <= kPacks; ++pack) {
      PACK_BTN button;
      button._pButton = fButton("Pack_button.png", UI_RECTANGLE);
      button._pBack = fSprite((std::to_string(pack) + "_back.png").c_str());
      _vPackButtons.push_back(button);
    }
  }
  // A key missing from the table shows as an empty text.
  const auto localized = [](const std::map<std::string, std::wstring>& texts, const std::string& key) {
    const auto found = texts.find(key);
    return found == texts.end() ? std::wstring() : found->second;
  };
  for (int pack = 1; pack <= kPacks; ++pack) {
    PACK_BTN& button = _vPackButtons[pack - 1];
    const CAREER::PACK_INFO& info = _career.fPack(pack);
    button._sName = localized(_mPackNames, info._sName);
    button._sRankTitle = localized(_mRankTitles, info._sRank);
    button._sRankKey = info._sRank;
    button._iXPNeeded = info._iXPNeeded;
    button._iPrice = info._iPrice;
    // Any flash or unlocking left over from an earlier visit is cancelled.
    button._bUnlocking = button._bFlash = false;
    button._fLockTime = button._fFlashTime = 0.0f;
    if (CAREER::sPackOpen(*_pProfile, pack)) {
      button._pButton->fActivate();
    } else {
      button._pButton->fSetNotActive();
    }
  }
  sWhite(_pLockFlash, kOpaque);
  // The pack and level buttons start at their waiting x, off screen.
  fMovePackButtons(kPackAwayX);
  _iPage = 1;
  // This text keeps a %i, which RenderPack fills with the current page.
  _sPageText = fText("page") + L" %i/2";
  fMoveLevelButtons(kLevelAwayX);
  LoadLevelBtnsBacks();
  // The stored last pack and level are raised to at least 1, so the glow always has a button to
  // sit on.
  _pProfile->_iLastLevel = std::max(_pProfile->_iLastLevel, 1);
  _pProfile->_iLastPack = std::max(_pProfile->_iLastPack, 1);
  GlowLevel(_pProfile->_iLastLevel);
  GlowPack(_pProfile->_iLastPack);
  CheckRankAndXP(false);
}

void MAHJONG_GAME_MANAGER::CheckRankAndXP(bool unlock) {
  const std::wstring rankBefore = _sRankTitle;
  // The career returns the 1-based number of a pack opened by this check, or a value outside
  // 1..size when none was opened.
  const int opened = _career.CheckRankAndXP(*_pProfile, unlock);
  for (int pack = 1; pack <= kPacks && pack <= static_cast<int>(_vPackButtons.size()); ++pack) {
    _vPackButtons[pack - 1]._iStars = _career.fStars(pack);
  }
  _iNextRankXP = _career.fCurrentNextRankXP();
  if (_pXPBar && _pXPBar->fGetTexture()) {
    const QS_TEXTURE* bar = _pXPBar->fGetTexture();
    // The bar is cut to the share of its texture width. For example, a share of 0.25 of 400 gives
    // 100.
    _pXPBar->fSetSize(static_cast<int>(_career.fCurrentBarShare() * static_cast<float>(bar->fGetWidth())),
                      bar->fGetHeight());
    _pXPBar->fTile();
  }
  if (opened > 0 && opened <= static_cast<int>(_vPackButtons.size())) {
    PACK_BTN& pack = _vPackButtons[opened - 1];
    // The newly opened pack's lock break and flash start from zero. The glow moves to that pack
    // and its first level.
    pack._bUnlocking = pack._bFlash = true;
    pack._fLockTime = pack._fFlashTime = 0.0f;
    GlowLevel(1);
    GlowPack(opened);
  }
  const int rank = _career.fCurrentRank();
  const auto title = rank < 0 ? _mRankTitles.end() : _mRankTitles.find(_career.fRanks()[rank]._sTitle);
  _sRankTitle = title == _mRankTitles.end() ? std::wstring() : title->second;
  // The title flashes over the money when the player rises to a new rank; the rank a player starts
  // with, or keeps, does not flash (a running flash plays to its end).
  if (unlock && !rankBefore.empty() && _sRankTitle != rankBefore) {
    _bRankFlash = true;
    _fRankFlashTime = 0.0f;
  } else if (!unlock) {
    // A check without unlocking, as on loading, stops any running rank flash.
    _bRankFlash = false;
  }
}

void MAHJONG_GAME_MANAGER::GlowPack(int pack) {
  // The number is clamped into 1..kPacks. The glow only moves when that button exists.
  _iGlowPack = std::clamp(pack, 1, kPacks);
  if (_pPackGlow && static_cast<int>(_vPackButtons.size()) >= _iGlowPack) {
    sSetPos(_pPackGlow, _vPackButtons[_iGlowPack - 1]._pButton->fGetPos());
  }
}

void MAHJONG_GAME_MANAGER::GlowLevel(int level) {
  _iGlowLevel = std::clamp(level, 1, kLevels);
  if (_pLevelGlow && static_cast<int>(_vLevelButtons.size()) >= _iGlowLevel) {
    sSetPos(_pLevelGlow, _vLevelButtons[_iGlowLevel - 1]->fGetPos());
  }
}

void MAHJONG_GAME_MANAGER::fMovePackButtons(float x) {
  for (size_t i = 0; i < _vPackButtons.size(); ++i) {
    // Even indices make the left column and odd ones the right. For example, i = 3 sits at (x +
    // 376, 192 + 225 = 417).
    const QS_VECTOR2 at(x + static_cast<float>(i % 2) * kPackColumnStep,
                        kPackTopY + static_cast<float>(i / 2) * kPackRowStep);
    _vPackButtons[i]._pButton->fSetPos(at.x, at.y);
    sSetPos(_vPackButtons[i]._pBack, at);
  }
  // The glow follows the buttons during the slide.
  GlowPack(_iGlowPack);
}

void MAHJONG_GAME_MANAGER::fStartContentExit() {
  if (_iGameState == GS_TROPHIES) {
    fStartTrophiesExit();
  } else if (_iGameState == GS_PACKS && !_vPackButtons.empty()) {
    // The content slides from where it is now to the waiting x. UpdatePacks switches state once
    // the slide is over.
    _slideContent.Start(_vPackButtons[0]._pButton->fGetPos().x, kPackAwayX, fade_in_out_time);
  } else if (_iGameState == GS_PACK_LEVELS && !_vLevelButtons.empty()) {
    // Any page slide is stopped so that it does not move the buttons against the exit slide.
    _slidePage.Stop();
    _slideContent.Start(_vLevelButtons[0]->fGetPos().x, kLevelAwayX, fade_in_out_time);
    _fadeScreen.Start(_pFadeQuad, fade_in_out_time, true);
  }
}

void MAHJONG_GAME_MANAGER::fStepGlow(QC_SPRITE* glow) {
  if (_fadeGlow.isActive()) _fadeGlow.Update(sfDt);
  if (!_fadeGlow.isActive()) {
    // When a fade ends, the next one starts in the opposite direction, so the glow pulses.
    // _fadeGlow is shared by the pack and level glows.
    _fadeGlow.Start(glow, MAHJONG_CONSTS::GetInstance()->_fPackLevelHighlight, !_fadeGlow.isFadeIn());
  }
}

void MAHJONG_GAME_MANAGER::UpdatePacks() {
  fTitleScreen_Update_Particles();
  if (_slideContent.isActive()) {
    fMovePackButtons(_slideContent.Update(sfDt));
    return;
  }
  // The exit slide has ended, so the pending state takes over.
  if (_vPackButtons[0]._pButton->fGetPos().x >= kPackAwayX) {
    SwitchTonewGameState();
    return;
  }
  // An open message box takes all input until it is answered with Yes.
  if (_pMsgBox->fIsOpen()) {
    if (_pMsgBox->Update() == BASE_MESSAGE_BOX::ANSWER_YES) _pMsgBox->Hide();
    return;
  }
  fStepGlow(_pPackGlow);
  const bool input = !_fadeScreen.isActive() && !_slidePanel.isActive();
  const std::string rankKey = sRankKey(_career);
  // The packs are walked in order. The flag turns false only after the pack whose rank key is the
  // player's rank has been handled. That pack and the ones before it report the last-level
  // message, and the packs after it report that the rank is too low. With no rank key, no pack
  // reports a low rank.
  bool rankAhead = true;  // the player's rank has not been passed yet
  for (size_t i = 0; i < _vPackButtons.size(); ++i) {
    PACK_BTN& pack = _vPackButtons[i];
    fUpdatePackFlashes(pack);
    const bool locked = pack._pButton->fGetState() == QETEC::BTN_NOT_ACTIVE;
    if (input && locked && !pack._bUnlocking && !pack._bFlash) {
      // A locked button is not active, so its click is found from the raw mouse press over its
      // area. Packs still flashing or unlocking ignore clicks.
      if (QC_AUTOBUTTON5::sWentDown(PLATFORM::VK_LBUTTON) &&
          QC_AUTOBUTTON5::sMouseOver(pack._pButton->fGetArea(), pack._pButton->_piMouseX, pack._pButton->_piMouseY)) {
        fClickLockedPack(pack, !rankAhead);
        return;
      }
    } else if (input && !locked && sClicked(pack._pButton)) {
      if (sounds) sounds->Play("button_pack_click.ogg");
      _pCareerBtn->fActivate();
      // _iCurPack is 1-based. The pictures of the chosen pack are loaded while the buttons slide
      // away.
      _iCurPack = static_cast<int>(i) + 1;
      _slideContent.Start(_vPackButtons[0]._pButton->fGetPos().x, kPackAwayX, fade_in_out_time);
      _fadeScreen.Start(_pFadeQuad, fade_in_out_time, true);
      LoadLevelBtnsBacks();
      _iNewGameState = GS_PACK_LEVELS;
      return;
    }
    if (!rankKey.empty() && rankKey == pack._sRankKey) rankAhead = false;
  }
}

void MAHJONG_GAME_MANAGER::fUpdatePackFlashes(PACK_BTN& pack) {
  // When the pack's flash ends, the pack becomes clickable.
  if (pack._bFlash && !sStepFlash(_fxPackFlash, sfDt, pack._fFlashTime, _pPackFlash)) {
    pack._pButton->fActivate();
    pack._bFlash = false;
  }
  // The lock breaks with one sound, when the packs screen shows it.
  if (pack._bUnlocking && pack._fLockTime == 0.0f && sounds) sounds->Play("pack_lock_broken.ogg");
  // The lock flash sprite is shared by all packs. It is made opaque again for the next lock to
  // break.
  if (pack._bUnlocking && !sStepFlash(_fxPackLock, sfDt, pack._fLockTime, _pLockFlash)) {
    pack._bUnlocking = false;
    pack._pButton->fActivate();
    sWhite(_pLockFlash, kOpaque);
  }
}

void MAHJONG_GAME_MANAGER::fClickLockedPack(const PACK_BTN& pack, bool rankTooLow) {
  if (!rankTooLow) {
    _pMsgBox->ShowOK(fText("lastlevelpack"), kW / 2, kH / 2);
    return;
  }
  wchar_t text[kRankTextSize];
  // The pack's rank title fills the text's format into a buffer of 256 wide characters.
  qStringFormat(text, kRankTextSize, fText("rank2low").c_str(), pack._sRankTitle.c_str());
  _pMsgBox->ShowOK(text, kW / 2, kH / 2);
}

void MAHJONG_GAME_MANAGER::RenderPacks() {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  _pPackGlow->fRender();
  const std::string rankKey = sRankKey(_career);
  // The same walk as in UpdatePacks. It picks the ribbon frame: 1 up to and including the player's
  // rank pack, and 0 after it.
  bool rankAhead = true;
  for (PACK_BTN& pack : _vPackButtons) {
    const QS_VECTOR2 at = pack._pButton->fGetPos();
    const float halfW = pack._pButton->fGetWidth() / 2;
    const float halfH = pack._pButton->fGetHeight() / 2;
    if (pack._bFlash) {
      sSetPos(_pPackFlash, at);
      _pPackFlash->fRender();
    }
    pack._pBack->fRender();
    pack._pButton->fRender();
    // The three stars stand in a column 18 left of the button's right edge, starting 45 below its
    // top and 45 apart.
    fRenderStars(at.x + halfW - kPackStarInset, at.y - halfH + kPackStarTop, kPackStarTop, pack._iStars,
                 QETEC::HS_CENTER);
    if (pack._pButton->fGetState() == QETEC::BTN_NOT_ACTIVE) {
      const QS_VECTOR2 lock(at.x + kLockDx, at.y + kLockDy);
      if (pack._bUnlocking) {
        sSetPos(_pLockFlash, lock);
        _pLockFlash->fRender();
        // While unlocking, the lock takes the flash's corner colours, so it fades out with the
        // flash.
        _pLock->fSetColor(_pLockFlash->fGetColor(0), _pLockFlash->fGetColor(1), _pLockFlash->fGetColor(2),
                          _pLockFlash->fGetColor(3));
      } else {
        sWhite(_pLock, kOpaque);
      }
      sSetPos(_pLock, lock);
      _pLock->fRender();
      _pExpBack->fSetFrame(kStarFrames, 1, rankAhead ? 1 : 0);
      sSetPos(_pExpBack, QS_VECTOR2(at.x - halfW - kRibbonDx, at.y + halfH));
      _pExpBack->fRender();
      if (_pFontStroke) {
        _pFontStroke->fSetHotSpot(QETEC::HS_CENTER);
        sColor(_pFontStroke, consts->_clrScore);
        _pFontStroke->Render(static_cast<int>(at.x - halfW + kRibbonTextDx), static_cast<int>(at.y + halfH - kPlateTextDy),
                             pack._sRankTitle.c_str());
      }
    } else {
      sSetPos(_pNameBack, QS_VECTOR2(at.x, at.y + halfH));
      _pNameBack->fRender();
      if (_pFontBold) {
        _pFontBold->fSetHotSpot(QETEC::HS_CENTER);
        sColor(_pFontBold, consts->_clrButtons);
        _pFontBold->Render(static_cast<int>(at.x), static_cast<int>(at.y + halfH - kPlateTextDy), pack._sName.c_str());
      }
    }
    if (!rankKey.empty() && rankKey == pack._sRankKey) rankAhead = false;
  }
  _pFadeQuad->fRender();
}

void MAHJONG_GAME_MANAGER::fRenderStars(float x, float y, float dy, int active, int anchor) {
  // The anchor is applied once and holds for all three stars.
  _pStar->fCalculateHotSpot(anchor, 0.0f, 0.0f);
  for (int k = 0; k < kStars; ++k) {
    // The first active stars use the active frame. For example, active = 2 gives active, active,
    // passive.
    _pStar->fSetFrame(kStarFrames, 1, active >= k + 1 ? kStarActive : kStarPassive);
    _pStar->fRender(x, y + static_cast<float>(k) * dy, 0.0f, 1.0f, 1.0f);
  }
}

void MAHJONG_GAME_MANAGER::LoadLevelBtnsBacks() {
  // The pictures of the previous pack go back to the cache before the new ones are loaded.
  for (QS_TEXTURE* picture : _vLevelPictures) qcGAME->fResFreeImage(picture);
  _vLevelPictures.clear();
  if (qcRESOUCES) qcRESOUCES->fClear();
  for (int level = 1; level <= kLevels; ++level) {
    // For example, pack 2, level 7 loads "bgnd/Levels/2/7.png".
    const std::string name = "bgnd/Levels/" + std::to_string(_iCurPack) + "/" + std::to_string(level) + ".png";
    QS_TEXTURE* picture = qcGAME->fResGetImage(name.c_str());
    // Only pictures that loaded are kept for freeing. A missing one still reaches fTexInit as
    // null.
    if (picture) _vLevelPictures.push_back(picture);
    QC_SPRITE* back = _vLevelBacks[level - 1];
    // The position is read before the texture change and set again after the hot spot is
    // recomputed, so each back stays under its button.
    const QS_VECTOR2 at = sPos(back);
    back->fTexInit(picture);
    back->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
    sSetPos(back, at);
  }
}

void MAHJONG_GAME_MANAGER::fPlacePageArrow(int page) {
  // The arrow sits beside the page text, offset by half the text's measured width. For example, a
  // width of 80 puts the right arrow at W/2 + 135.
  const float half = _pFontRegular ? static_cast<float>(_pFontRegular->GetLineLen(_sPageText.c_str())) / 2 : 0.0f;
  _pPageArrow->fGetSprite()->fSetTexture(page == 1 ? _pRightArrowTex : _pLeftArrowTex);
  _pPageArrow->fSetPos(page == 1 ? kRightArrowX + half : kLeftArrowX - half, kPageY);
  _iPage = page;
}

void MAHJONG_GAME_MANAGER::LoadPackLevels() {
  fPlacePageArrow(1);
  bool open[kLevels] = {};
  // The returned level decides which page the screen opens on.
  const int opened = CAREER::sOpenLevels(*_pProfile, _iCurPack, open);
  for (int level = 1; level <= kLevels; ++level) {
    if (open[level - 1]) {
      _vLevelButtons[level - 1]->fActivate();
    } else {
      _vLevelButtons[level - 1]->fSetNotActive();
    }
  }
  delete _pRoomBack;
  const bool known = _iCurPack >= 1 && _iCurPack <= kPacks;
  // A pack number outside 1..kPacks falls back to the first room.
  _pRoomBack = fSprite(kRoomPictures[known ? _iCurPack - 1 : 0]);
  _pRoomBack->fGetTransform()->fSetPos(kW / 2, kH / 2, 0.0f);
  _pCareerBtn->fActivate();
  _slidePage.Stop();
  const float from = _vLevelButtons[0]->fGetPos().x;
  if (CAREER::sPageOfLevel(opened) == 2) {
    _slideContent.Start(from, kPageTwoX, fade_in_out_time);
    fPlacePageArrow(2);
  } else {
    _slideContent.Start(from, kLevelRestX, fade_in_out_time);
  }
}

void MAHJONG_GAME_MANAGER::fMoveLevelButtons(float x) {
  const std::array<QS_VECTOR2, kLevels>& offsets = sLevelOffsets();
  for (size_t i = 0; i < _vLevelButtons.size(); ++i) {
    // x is the first button's x. For example, x = 390 puts level 10 at (610, 620).
    const QS_VECTOR2 at(x + offsets[i].x, offsets[i].y);
    _vLevelButtons[i]->fSetPos(at.x, at.y);
    sSetPos(_vLevelBacks[i], at);
  }
  GlowLevel(_iGlowLevel);
}

void MAHJONG_GAME_MANAGER::UpdatePack(int pack) {
  (void)pack;
  if (_slideContent.isActive()) {
    fMoveLevelButtons(_slideContent.Update(sfDt));
    return;
  }
  // The exit slide has ended. The background becomes the shared screen picture before the fade-out
  // and the state switch.
  if (_vLevelButtons[0]->fGetPos().x >= kLevelAwayX) {
    QS_TEXTURE* screen = fHoldPicture(kScreenBack);
    if (screen && screen != _pBackground->fGetTexture()) {
      _pBackground->fTexInit(screen);
      _pBackground->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
    }
    _fadeScreen.Start(_pFadeQuad, fade_in_out_time, false);
    SwitchTonewGameState();
    return;
  }
  _career.fUpdateUnlockQueue(sfDt);
  fUpdatePageArrow();
  if (_slidePage.isActive()) fMoveLevelButtons(_slidePage.Update(sfDt));
  fStepGlow(_pLevelGlow);
  // Level clicks wait for fades, panel slides and the message box. The page arrow tests the same
  // conditions itself.
  if (_fadeScreen.isActive() || _slidePanel.isActive() || _pMsgBox->fIsOpen()) return;
  for (QC_AUTOBUTTON5* button : _vLevelButtons) {
    // Each button is updated before its state is tested. The loop stops at the first click.
    if (sClicked(button) && button->fGetState() != QETEC::BTN_NOT_ACTIVE) return fStartLevel(button);
  }
}

void MAHJONG_GAME_MANAGER::fUpdatePageArrow() {
  if (_slidePage.isActive() || _fadeScreen.isActive() || _slidePanel.isActive() || _pMsgBox->fIsOpen()) return;
  if (!sClicked(_pPageArrow)) return;
  fClick();
  const float from = _vLevelButtons[0]->fGetPos().x;
  // A page change slides between the two rest positions over the levels page time, and the arrow
  // flips at once.
  _slidePage.Start(from, _iPage == 1 ? kPageTwoX : kLevelRestX, _fLevelsPageTime);
  fPlacePageArrow(_iPage == 1 ? 2 : 1);
}

int MAHJONG_GAME_MANAGER::fLevelStars(int level) const {
  const int result = _pProfile ? _pProfile->fGetLevelResult(_iCurPack, level) : PLAYER_PROFILE::NO_RESULT;
  // Without a profile, NO_RESULT is clamped into 0..3 like any other result.
  return std::clamp(result, 0, kStars);
}

void MAHJONG_GAME_MANAGER::RenderPack() {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  _pRoomBack->fRender();
  _pDarkQuad2->fRender();
  // The fade quad is drawn before the buttons, so it darkens the room but not the level buttons
  // drawn after it.
  _pFadeQuad->fRender();
  _pPageArrow->fRender();
  if (_pFontRegular) {
    _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontRegular, consts->_clrText);
    _pFontRegular->fRender(static_cast<int>(kPageTextX), static_cast<int>(kPageY), _sPageText.c_str(), _iPage);
  }
  const int glowLevel = _career.fGlowLevel();
  // The unlock glow is hidden while the content slides.
  if (glowLevel > 0 && glowLevel <= kLevels && !_slideContent.isActive()) {
    const float scale = _career.fGlowScale();
    sWhite(_pUnlockGlow, static_cast<int>(_career.fGlowAlpha()));
    _pUnlockGlow->fRender(_vLevelButtons[glowLevel - 1]->fGetPos(), 0.0f, scale, scale);
  }
  // The level glow shows only on the pack the player last played.
  if (_iCurPack == _pProfile->_iLastPack) _pLevelGlow->fRender();
  for (int level = 1; level <= kLevels; ++level) {
    QC_AUTOBUTTON5* button = _vLevelButtons[level - 1];
    const QS_VECTOR2 at = button->fGetPos();
    _vLevelBacks[level - 1]->fRender();
    button->fRender();
    // The three level stars stand in a column right of the button's centre, 42 apart.
    fRenderStars(at.x + kLevelStarX, at.y - kLevelStarStep, kLevelStarStep, fLevelStars(level), QETEC::HS_MIDDLE_RIGHT);
    if (_pFontStroke) {
      _pFontStroke->fSetHotSpot(QETEC::HS_CENTER);
      sColor(_pFontStroke, consts->_clrScore);
      _pFontStroke->fRender(static_cast<int>(at.x + kLevelNumberDx), static_cast<int>(at.y + kLevelNumberDy), "%i", level);
    }
  }
}

void MAHJONG_GAME_MANAGER::fStartCountUp() {
  // A count-up still running (level end, end comics, then the packs) goes on towards its targets.
  if (!_career.fCounting()) _career.fSnapshot(_iTargetMoney, _iTargetXP);
  // _bIncrementAnim tells the update and render code that a count is running.
  _bIncrementAnim = _career.fStartCountUp(*_pProfile);
  _iTargetMoney = _career.fTargetMoney();
  _iTargetXP = _career.fTargetXP();
}

// Leaving the menus for a level or the title: the count-up ends at once at its targets, with the
// rank, pack and trophy checks its remaining steps would have made.
void MAHJONG_GAME_MANAGER::fFinishCountUp() {
  if (!_bIncrementAnim) return;
  _career.fFinishCountUp(*_pProfile);
  _bIncrementAnim = false;
  CheckRankAndXP(true);
  // The checks are made once more so that the final values take effect.
  CheckTrophies(TROPHY_AWARDS::CODE_XP);
  fSaveProfile();
}

void MAHJONG_GAME_MANAGER::fUpdateCountUp() {
  // The rank flash timer runs even when no count is going on.
  if (_bRankFlash) {
    _fRankFlashTime += sfDt;
    if (_fRankFlashTime > _fRankFlashDuration) _bRankFlash = false;
  }
  // A player change forgets the count: the reloaded profile already holds the final values.
  if (!_bIncrementAnim) _career.fClearCountUp();
  const int step = _career.fUpdateCountUp(*_pProfile, sfDt);
  // The career returns bit flags. Money steps play a sound, XP steps run the rank and trophy
  // checks, and the last step saves the profile.
  if (step & CAREER::COUNT_MONEY && sounds) sounds->Play("money.ogg");
  if (step & CAREER::COUNT_STEP) {
    CheckRankAndXP(true);
    CheckTrophies(TROPHY_AWARDS::CODE_XP);
  }
  if (step & CAREER::COUNT_DONE) {
    _bIncrementAnim = false;
    fSaveProfile();
  }
}

void MAHJONG_GAME_MANAGER::fRenderRankAndMoney() {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  const QS_VECTOR2 money = sPos(_pMoneyField);
  // For example, a field at y 100 with height 64 gives 100 − 4 + 7 = 103.
  const int moneyY = static_cast<int>(money.y - _pMoneyField->fGetHeight() / 16 + 7);
  if (_pFontStroke) {
    _pFontStroke->fSetHotSpot(QETEC::HS_CENTER);
    // While counting, the money uses the title colour instead of the money colour.
    sColor(_pFontStroke, _bIncrementAnim ? consts->_clrTitle : consts->_clrMoney);
    _pFontStroke->fRender(static_cast<int>(money.x), moneyY, "%i", _pProfile->_iMoney);
    if (_bRankFlash && _fRankFlashDuration > 0.0f) {
      // Over the flash, the alpha falls from 255 to 0 while the size grows from 0 to the flash
      // scale. Halfway through, the alpha is 127 and the size is half the scale.
      const float share = std::clamp(_fRankFlashTime / _fRankFlashDuration, 0.0f, 1.0f);
      const QS_COLOR title = consts->_clrTitle;
      const uint32_t alpha = static_cast<uint32_t>((1.0f - share) * kOpaque);
      _pFontStroke->fSetColor(static_cast<int>((alpha << 24) | (title._ulColor & 0x00FFFFFFu)));
      _pFontStroke->fSetSize(share * _fRankFlashScale);
      _pFontStroke->Render(static_cast<int>(money.x), moneyY, _sRankTitle.c_str());
      // The size goes back to 1 so that other texts in this font keep their size.
      _pFontStroke->fSetSize(1.0f);
    }
  }
  if (_pFontRegular) {
    const QETEC::HOT_SPOT anchor = _pFontRegular->fGetHotSpot();
    _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontRegular, consts->_clrScore);
    const QS_VECTOR2 bar = sPos(_pXPBarBack);
    _pFontRegular->Render(static_cast<int>(bar.x), static_cast<int>(bar.y - 16), _sRankTitle.c_str());
    // The regular font's anchor is restored, since other screens use it.
    _pFontRegular->fSetHotSpot(anchor);
  }
  // The XP count is shown only while there is a next rank to reach.
  if (_pFontStroke && _iNextRankXP != 0) {
    sColor(_pFontStroke, consts->_clrMoney);
    const QS_VECTOR2 bar = sPos(_pXPBar);
    _pFontStroke->fRender(static_cast<int>(bar.x), static_cast<int>(bar.y + 3), "%i/%i",
                          static_cast<int>(_pProfile->_fXP), _iNextRankXP);
  }
}

void MAHJONG_GAME_MANAGER::fDeleteCareer() {
  for (PACK_BTN& pack : _vPackButtons) {
    delete pack._pButton;
    delete pack._pBack;
  }
  _vPackButtons.clear();
  for (QC_AUTOBUTTON5* button : _vLevelButtons) delete button;
  _vLevelButtons.clear();
  for (QC_SPRITE* back : _vLevelBacks) delete back;
  _vLevelBacks.clear();
  // The level pictures go back to the cache only while qcGAME exists.
  if (qcGAME) {
    for (QS_TEXTURE* picture : _vLevelPictures) qcGAME->fResFreeImage(picture);
  }
  _vLevelPictures.clear();
  delete _pPageArrow;
  for (QC_SPRITE* sprite :
       {_pLock, _pLockFlash, _pPackFlash, _pPackGlow, _pLevelGlow, _pUnlockGlow, _pStar, _pExpBack, _pNameBack}) {
    delete sprite;
  }
}
