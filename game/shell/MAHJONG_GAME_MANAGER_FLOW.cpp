// The packs screen and a pack's level screen: their buttons slide in from the right and out
// again before the screen changes.
#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/ui/BASE_MESSAGE_BOX.h"

using namespace QEL;


namespace {
constexpr float kW = static_cast<float>(siSCREEN_WIDTH);
constexpr float kH = static_cast<float>(siSCREEN_HEIGHT);
// Pack buttons: two columns of three; the first button rests at x 450 and waits at 1650.
constexpr float kPackRestX = 450.0f;
constexpr float kPackAwayX = 1650.0f;
constexpr float kPackColumnStep = 350.0f;
constexpr float kPackTopY = 150.0f;
constexpr float kPackRowStep = 215.0f;
// Level buttons: four columns of five rows; the first rests at x 360 and leaves to 1590.
constexpr float kLevelRestX = 360.0f;
constexpr float kLevelAwayX = 1590.0f;
constexpr float kLevelComeX = kLevelRestX + 1200.0f;
constexpr float kLevelColumnStep = 185.0f;
constexpr float kLevelTopY = 110.0f;
constexpr float kLevelRowStep = 137.0f;
constexpr int kLevelColumns = 4;
constexpr const char* kPackKeys[PLAYER_PROFILE::PACKS] = {"Flourishing Lotus", "Golden Shadoof", "Bamboo Coppice",
                                                           "Red Phoenix",       "Branch of Sakura", "Azure Dragon"};

bool sClicked(QC_AUTOBUTTON5* button) { return button->fUpdate() == QC_AUTOBUTTON5::CLICKED; }
void sColor(QC_FONT* font, const QS_COLOR& colour) {
  if (font) font->fSetColor(static_cast<int>(colour._ulColor));
}
}  // namespace

bool MAHJONG_GAME_MANAGER::fIsPackOpen(int pack) const {
  return pack == 1 || (pack >= 1 && pack <= PLAYER_PROFILE::PACKS && _pProfile->_iPackOwned[pack - 1] != 0);
}

void MAHJONG_GAME_MANAGER::LoadPacks() {
  if (_vPackButtons.empty()) {
    for (const char* key : kPackKeys) {
      PACK_BTN pack;
      pack._pButton = fButton("Pack_button.png", UI_RECTANGLE);
      pack._sName = key;
      _vPackButtons.push_back(pack);
    }
  }
  for (size_t i = 0; i < _vPackButtons.size(); ++i) {
    QC_AUTOBUTTON5* button = _vPackButtons[i]._pButton;
    if (fIsPackOpen(static_cast<int>(i) + 1)) {
      button->fActivate();
    } else {
      button->fSetNotActive();
    }
  }
  fMovePackButtons(kPackAwayX);
}

void MAHJONG_GAME_MANAGER::fMovePackButtons(float x) {
  for (size_t i = 0; i < _vPackButtons.size(); ++i) {
    const float column = static_cast<float>(i % 2) * kPackColumnStep;
    const float row = static_cast<float>(i / 2) * kPackRowStep;
    _vPackButtons[i]._pButton->fSetPos(x + column, kPackTopY + row);
  }
}

void MAHJONG_GAME_MANAGER::fStartContentExit() {
  if (_iGameState == GS_TROPHIES) {
    fStartTrophiesExit();
  } else if (_iGameState == GS_PACKS && !_vPackButtons.empty()) {
    _slideContent.Start(_vPackButtons[0]._pButton->fGetPos().x, kPackAwayX, fade_in_out_time);
  } else if (_iGameState == GS_PACK_LEVELS && !_vLevelButtons.empty()) {
    _slideContent.Start(_vLevelButtons[0]->fGetPos().x, kLevelAwayX, fade_in_out_time);
    _fadeScreen.Start(_pFadeQuad, fade_in_out_time, true);
  }
}

void MAHJONG_GAME_MANAGER::UpdatePacks() {
  fTitleScreen_Update_Particles();
  if (_slideContent.isActive()) {
    const float x = _slideContent.Update(sfDt);
    fMovePackButtons(x);
    if (_slideContent.isActive() || x < kPackAwayX) return;
    if (_iNewGameState == GS_PACKS) {
      // Career on the packs screen itself: the buttons come back in.
      _slideContent.Start(x, kPackRestX, fade_in_out_time);
    } else {
      SwitchTonewGameState();
    }
    return;
  }
  if (_fadeScreen.isActive() || _slidePanel.isActive() || _pMsgBox->fIsOpen()) return;
  for (size_t i = 0; i < _vPackButtons.size(); ++i) {
    QC_AUTOBUTTON5* button = _vPackButtons[i]._pButton;
    if (!sClicked(button) || !fIsPackOpen(static_cast<int>(i) + 1)) continue;
    if (sounds) sounds->Play("button_pack_click.ogg");
    _iCurPack = static_cast<int>(i) + 1;
    _iNewGameState = GS_PACK_LEVELS;
    _slideContent.Start(_vPackButtons[0]._pButton->fGetPos().x, kPackAwayX, fade_in_out_time);
    _fadeScreen.Start(_pFadeQuad, fade_in_out_time, true);
    return;
  }
}

void MAHJONG_GAME_MANAGER::RenderPacks() {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  for (PACK_BTN& pack : _vPackButtons) pack._pButton->fRender();
  if (_pFontBold) {
    _pFontBold->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontBold, consts->_clrButtons);
    for (PACK_BTN& pack : _vPackButtons) {
      const auto name = _mPackNames.find(pack._sName);
      if (name == _mPackNames.end()) continue;
      const QS_VECTOR2 pos = pack._pButton->fGetPos();
      _pFontBold->Render(static_cast<int>(pos.x), static_cast<int>(pos.y + 70), name->second.c_str());
    }
  }
  _pFadeQuad->fRender();
}

void MAHJONG_GAME_MANAGER::LoadPackLevels() {
  if (_vLevelButtons.empty()) {
    for (int level = 0; level < PLAYER_PROFILE::LEVELS; ++level) {
      _vLevelButtons.push_back(fButton("Levels_button.png", UI_RECTANGLE));
    }
  }
  for (int level = 1; level <= PLAYER_PROFILE::LEVELS; ++level) {
    const bool open = level == 1 || _pProfile->fGetLevelResult(_iCurPack, level - 1) > 0;
    if (open) {
      _vLevelButtons[level - 1]->fActivate();
    } else {
      _vLevelButtons[level - 1]->fSetNotActive();
    }
  }
  delete _pRoomBack;
  _pRoomBack = fSprite((std::to_string(_iCurPack) + "_back.png").c_str());
  _pRoomBack->fSetSize(siSCREEN_WIDTH, siSCREEN_HEIGHT);
  _pRoomBack->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  _pRoomBack->fGetTransform()->fSetPos(kW / 2, kH / 2, 0.0f);
  _iPackLevelsPage = 1;
  fMoveLevelButtons(kLevelComeX);
  _slideContent.Start(kLevelComeX, kLevelRestX, fade_in_out_time);
}

void MAHJONG_GAME_MANAGER::fMoveLevelButtons(float x) {
  for (size_t i = 0; i < _vLevelButtons.size(); ++i) {
    const float column = static_cast<float>(i % kLevelColumns) * kLevelColumnStep;
    const float row = static_cast<float>(i / kLevelColumns) * kLevelRowStep;
    _vLevelButtons[i]->fSetPos(x + column, kLevelTopY + row);
  }
}

void MAHJONG_GAME_MANAGER::UpdatePack(int pack) {
  (void)pack;
  if (_slideContent.isActive()) {
    const float x = _slideContent.Update(sfDt);
    fMoveLevelButtons(x);
    if (!_slideContent.isActive() && x >= kLevelAwayX) SwitchTonewGameState();
    return;
  }
  if (_fadeScreen.isActive() || _slidePanel.isActive() || _pMsgBox->fIsOpen()) return;
  for (QC_AUTOBUTTON5* button : _vLevelButtons) {
    if (sClicked(button) && button->fGetState() != QETEC::BTN_NOT_ACTIVE) fClick();
  }
}

void MAHJONG_GAME_MANAGER::RenderPack() {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  _pRoomBack->fRender();
  for (QC_AUTOBUTTON5* button : _vLevelButtons) button->fRender();
  if (_pFontStroke) {
    _pFontStroke->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontStroke, consts->_clrTitle);
    for (size_t i = 0; i < _vLevelButtons.size(); ++i) {
      const QS_VECTOR2 pos = _vLevelButtons[i]->fGetPos();
      _pFontStroke->fRender(static_cast<int>(pos.x), static_cast<int>(pos.y), "%d", static_cast<int>(i) + 1);
    }
  }
  _pFadeQuad->fRender();
}
