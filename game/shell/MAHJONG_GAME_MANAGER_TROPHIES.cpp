// The trophies screen (three shelves over two pages, slid in from the right) and the award box
// that announces a newly earned trophy and records it when the player acknowledges it.
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/ui/BASE_MESSAGE_BOX.h"

using namespace QEL;

namespace {
constexpr float kW = static_cast<float>(siSCREEN_WIDTH);
constexpr float kH = static_cast<float>(siSCREEN_HEIGHT);
// The shelf rests with its centre at the screen's right edge and waits 1200 further right; page two
// moves it to 0.45 of the width left of the screen.
constexpr float kShelfAway = kW + 1200.0f;
constexpr float kShelfPageTwo = -0.45f * kW;
constexpr int kShelfWidth = 2200;
constexpr int kShelfHeight = 48;
// Heights of the three shelves above the screen bottom.
constexpr float kShelfHeights[] = {110.0f, 310.0f, 510.0f};
constexpr float kPagesY = kH - 37.0f;
constexpr float kPageTextX = kW / 2 + 65.0f;
constexpr float kHeadingY = 50.0f;
// The trophy of the award box stands this far left of and below the box's centre.
constexpr float kShownLeft = 100.0f;
constexpr float kShownBelow = 100.0f;
constexpr uint32_t kTextShadow = 0xD0100A20u;
// A drop shadow with a thin dark rim around the letters.
const QS_VECTOR2 kShadowOffsets[] = {{2.0f, 2.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}};

QS_VECTOR2 sPos(const QC_SPRITE* sprite) { return sprite->fGetTransform()->fGetPosPoint(); }
void sColor(QC_FONT* font, const QS_COLOR& colour) {
  if (font) font->fSetColor(static_cast<int>(colour._ulColor));
}
}  // namespace

bool MAHJONG_GAME_MANAGER::HaveTrophy(int n) const { return _pProfile && TROPHY_AWARDS::HaveTrophy(*_pProfile, n); }

std::wstring MAHJONG_GAME_MANAGER::fTrophyPageText() const {
  return fText("page") + L" " + std::to_wstring(_iTrophyPage) + L"/2";
}

float MAHJONG_GAME_MANAGER::fTrophyPageTextWidth() const {
  return _pFontRegular ? static_cast<float>(_pFontRegular->fGetLineLenPix(fTrophyPageText().c_str())) : 0.0f;
}

void MAHJONG_GAME_MANAGER::fPlaceTrophyPageBtn(QS_TEXTURE* arrow, float x) {
  if (!_pTrophyPageBtn) {
    _pTrophyPageBtn = new QC_AUTOBUTTON5(arrow, nullptr, UI_CIRCLE, 0.0f, 0.0f);
  } else {
    _pTrophyPageBtn->fInitByTexture(arrow, nullptr, UI_CIRCLE, 0.0f, 0.0f);
  }
  _pTrophyPageBtn->fSetPos(x, kPagesY);
}

// Rebuilt by every call (start-up, menus reloaded, the Trophies button): the slots show what the
// player holds now and wait off screen with the shelf.
void MAHJONG_GAME_MANAGER::LoadTrophies() {
  TROPHY::localmngr = _pLocManager;
  _career.fReadTablesFile(_sPlayerFile);
  if (!_pTrophyDocument) _pTrophyDocument = qcGAME->fResGetXmlDocument(TROPHY::DOCUMENT);
  for (QS_TEXTURE** arrow : {&_pArrowRight, &_pArrowLeft}) {
    if (*arrow) continue;
    *arrow = fHoldPicture(arrow == &_pArrowRight ? "RightPoint_smoll.png" : "LeftPoint_smoll.png");
  }
  _iTrophyPage = 1;
  _slideTrophyPage.Stop();
  fPlaceTrophyPageBtn(_pArrowRight, kW / 2 + 95.0f + fTrophyPageTextWidth() / 2);
  if (!_pShelf) {
    _pShelf = fSprite("shelf.png");
    _pShelf->fSetSize(kShelfWidth, kShelfHeight);
    _pShelf->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  }
  _pShelf->fGetTransform()->fSetPos(kShelfAway, kH - kShelfHeights[0], 0.0f);
  if (!_pTrophyMsgBox) _pTrophyMsgBox = new BASE_MESSAGE_BOX();
  fLoadTrophySlots(kShelfAway - kW);
}

void MAHJONG_GAME_MANAGER::fLoadTrophySlots(float dx) {
  for (int slot = 1; slot <= TROPHY_AWARDS::SLOTS; ++slot) {
    TROPHY*& trophy = _pTrophies[slot - 1];
    delete trophy;
    trophy = new TROPHY(TROPHY_AWARDS::sSlotTrophy(slot, *_pProfile), _pTrophyDocument);
    const QS_VECTOR2 at = trophy->fGetPos();
    trophy->fSetPos(at.x + dx, at.y);
  }
}

void MAHJONG_GAME_MANAGER::fMoveTrophies(float dx) {
  for (TROPHY* trophy : _pTrophies) {
    const QS_VECTOR2 at = trophy->fGetPos();
    trophy->fSetPos(at.x + dx, at.y);
  }
}

// The shelf follows a slide's value; the trophies move with it.
void MAHJONG_GAME_MANAGER::fStepShelf(SLIDE_ROBOT& slide) {
  const float before = sPos(_pShelf).x;
  const float x = slide.Update(sfDt);
  _pShelf->fGetTransform()->fSetPos(x, kH - kShelfHeights[0], 0.0f);
  fMoveTrophies(x - before);
}

void MAHJONG_GAME_MANAGER::fEnterTrophies() {
  sColor(_pFontRegular, MAHJONG_CONSTS::GetInstance()->_clrTitle);
  _slideContent.Start(sPos(_pShelf).x, kW, fade_in_out_time);
  // Coming from a pack's level screen the screen was faded to black.
  if (_pFadeQuad->fGetColor(0)._ulColor >> 24) _fadeScreen.Start(_pFadeQuad, fade_in_out_time, false);
}

void MAHJONG_GAME_MANAGER::fStartTrophiesExit() { _slideContent.Start(sPos(_pShelf).x, kShelfAway, fade_in_out_time); }

void MAHJONG_GAME_MANAGER::UpdateTrophies() {
  fTitleScreen_Update_Particles();
  if (_slideContent.isActive()) {
    fStepShelf(_slideContent);
    return;
  }
  if (sPos(_pShelf).x >= kShelfAway) {
    SwitchTonewGameState();
    return;
  }
  if (_slideTrophyPage.isActive()) {
    fStepShelf(_slideTrophyPage);
    return;
  }
  if (_fadeScreen.isActive() || _slidePanel.isActive() || _pMsgBox->fIsOpen() || _pTrophyMsgBox->fIsOpen()) return;
  if (_pTrophyPageBtn->fUpdate() != QC_AUTOBUTTON5::CLICKED) return;
  fClick();
  const float half = fTrophyPageTextWidth() / 2;
  if (_iTrophyPage == 1) {
    _slideTrophyPage.Start(sPos(_pShelf).x, kShelfPageTwo, _fx._fTrophyPageTime);
    fPlaceTrophyPageBtn(_pArrowLeft, kW / 2 + 35.0f - half);
    _iTrophyPage = 2;
  } else {
    _slideTrophyPage.Start(sPos(_pShelf).x, kW, _fx._fTrophyPageTime);
    fPlaceTrophyPageBtn(_pArrowRight, kW / 2 + 95.0f + half);
    _iTrophyPage = 1;
  }
}

void MAHJONG_GAME_MANAGER::RenderTrophies() {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  if (_pFontBig) {
    _pFontBig->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontBig, consts->_clrWTitle);
    _pFontBig->Render(static_cast<int>(kPageTextX), static_cast<int>(kHeadingY), fText("trophies_name").c_str());
  }
  _pFadeQuad->fRender();
  // Page two brings the shelf's right end into view: a second length continues it to the edge.
  const float x = sPos(_pShelf).x;
  for (float height : kShelfHeights) {
    for (float along : {x, x + kShelfWidth}) _pShelf->fRender(along, kH - height, 0.0f, 1.0f, 1.0f);
  }
  // The texts stand over the busy sky of the background: a dark shadow keeps them readable.
  for (QC_FONT* font : {_pFontBold, _pFontRegular}) {
    if (font) font->fSetColor(static_cast<int>(kTextShadow));
  }
  for (const QS_VECTOR2& offset : kShadowOffsets) {
    for (TROPHY* trophy : _pTrophies) trophy->fRenderTexts(_pFontBold, _pFontRegular, offset.x, offset.y);
  }
  sColor(_pFontBold, consts->_clrTitle);
  sColor(_pFontRegular, consts->_clrText);
  for (TROPHY* trophy : _pTrophies) trophy->fRender(_pFontBold, _pFontRegular);
  _pTrophyPageBtn->fRender();
  if (_pFontRegular) {
    _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
    _pFontRegular->Render(static_cast<int>(kPageTextX), static_cast<int>(kPagesY), fTrophyPageText().c_str());
  }
}

bool MAHJONG_GAME_MANAGER::CheckTrophies(int code) {
  if (!_pProfile || !_pTrophyMsgBox) return false;
  TROPHY_AWARDS::PLAY_STATE play;
  if (_pLayout) {
    play._iMultiplier = _pLayout->_pGameMenu ? _pLayout->_pGameMenu->MultiplierGet() : 0;
    play._iPack = _pLayout->_iPack;
    play._iLevel = _pLayout->_iLevelNumber;
  }
  if (!_trophies.CheckTrophies(code, *_pProfile, play)) return false;
  if (!_pTrophyMsgBox->fIsOpen()) ShowTrophyMSG(_trophies.fShown());
  return true;
}

void MAHJONG_GAME_MANAGER::ShowTrophyMSG(int n) {
  if (sounds) sounds->Play("trophie.ogg");
  _pTrophyMsgBox->ShowOK(std::wstring(), kW / 2, kH / 2);
  delete _pTrophyShown;
  _pTrophyShown = new TROPHY(n, _pTrophyDocument);
}

// OK records the shown trophy once; a trophy that waited behind it gets the box next.
bool MAHJONG_GAME_MANAGER::UpdateTrophyBox() {
  if (!_pTrophyMsgBox || !_pProfile) return false;
  const int answer = _pTrophyMsgBox->Update();
  if (answer == BASE_MESSAGE_BOX::ANSWER_YES) {
    _trophies.fAcknowledge(*_pProfile);
    _pTrophyMsgBox->Hide();
    if (_iGameState == GS_TROPHIES) fLoadTrophySlots(sPos(_pShelf).x - kW);
    return true;
  }
  if (answer == BASE_MESSAGE_BOX::MOVING) return true;
  if (!_pTrophyMsgBox->fIsOpen() && _trophies.fShown() != 0) ShowTrophyMSG(_trophies.fShown());
  return false;
}

void MAHJONG_GAME_MANAGER::RenderTrophyBox() {
  if (!_pTrophyMsgBox || !_pTrophyMsgBox->Render(_pFontRegular) || !_pTrophyShown) return;
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  const QS_VECTOR2 box = _pTrophyMsgBox->GetPos();
  _pTrophyShown->fSetPos(box.x - kShownLeft, box.y + kShownBelow);
  sColor(_pFontBold, consts->_clrTitle);
  sColor(_pFontRegular, consts->_clrText);
  _pTrophyShown->fRender(_pFontBold, _pFontRegular);
}
