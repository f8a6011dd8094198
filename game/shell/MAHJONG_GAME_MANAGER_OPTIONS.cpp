// The left panel of the menu screens, the options overlay with its credits window, the help
// overlay, and applying the player's settings.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_APP.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/gui/QC_AUTOCHECKBOX5.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/render/QC_RENDER.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_CHIP.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/MAHJONG_MUSIC.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/ui/BASE_MESSAGE_BOX.h"
#include "game/ui/SLIDER.h"

using namespace QEL;
using namespace QEL::PLATFORM;

namespace {
// Builds, animates and draws the menu screens' left panel and the options, credits and help
// overlays, and pushes the player's saved settings into cursor, sound, music and display. Panels
// never jump: each update reads a panel's anchor, asks the shared _slidePanel tween for the new
// coordinate and moves every part by the difference, so all parts stay in step. An overlay counts
// as closed once its anchor lies below zero with no slide running, which is when its shown flag is
// cleared. Closing options writes the controls into the profile, saves it and calls SetUpSettings,
// which also sets the controls back from the profile. The Load functions must run before the
// matching update and render, since those use the created sprites and buttons directly.
constexpr float kW = static_cast<float>(siSCREEN_WIDTH);
constexpr float kH = static_cast<float>(siSCREEN_HEIGHT);
constexpr float kOff = static_cast<float>(MAHJONG_CONSTS::PANEL_OFFSET);
// sVolume turns any slider fraction below this into zero volume.
constexpr float kSilent = 0.12f;
// sShownPercent clamps a volume into kLowShown..kHighShown before setting a knob: volume 0 shows
// as 8, 0.5 as 50, 1.0 as 90. Read back, 0.08 is still below kSilent, so a silent volume stays
// silent across opening and closing options.
constexpr float kLowShown = 0.08f;
constexpr float kHighShown = 0.9f;
// Previews that are not among the visible ones are set to this coordinate; they are still rendered
// each frame, but far off-screen.
constexpr float kParked = -9000.0f;
// Height of the title bar of the credits and help panels (its heading stands on this line).
constexpr float kTitleBar = 52.0f;
// The credits lines start this far below the panel's top edge plus 25, clear of the title bar.
constexpr float kCreditsBelowBar = 40.0f;
// The OK button of the credits and help panels stands this far inside the bottom-left corner.
constexpr float kOkInset = 80.0f;
// Bounds _iHelpPage to 1..kHelpPages and sizes the page table in fLoadHelpPage; the counter text
// in RenderHelpPanel prints "/4" itself, so both change together.
constexpr int kHelpPages = 4;

// A sprite's anchor is its transform position; the panel code reads it to find where a panel is
// now.
QS_VECTOR2 sPos(const QC_SPRITE* sprite) { return sprite->fGetTransform()->fGetPosPoint(); }
void sSetPos(QC_SPRITE* sprite, float x, float y) { sprite->fGetTransform()->fSetPos(x, y, 0.0f); }
void sMoveBy(QC_SPRITE* sprite, float dx, float dy) { sprite->fGetTransform()->fMove(dx, dy, 0.0f); }
// Buttons, checkboxes and sliders move through their own position setters, hence one overload for
// each.
void sMoveBy(QC_AUTOBUTTON5* button, float dx, float dy) {
  button->fSetPos(button->fGetPos().x + dx, button->fGetPos().y + dy);
}
void sMoveBy(QC_AUTOCHECKBOX5* box, float dx, float dy) { box->fSetPos(box->fGetPos().x + dx, box->fGetPos().y + dy); }
void sMoveBy(SLIDER* slider, float dx, float dy) {
  slider->fSetPos(slider->fGetPos().x + dx, slider->fGetPos().y + dy);
}
// A null button counts as not clicked.
bool sClicked(QC_AUTOBUTTON5* button) { return button && button->fUpdate() == QC_AUTOBUTTON5::CLICKED; }
// A selected button ignores the mouse; the menu column still takes a release over it as a click
// (Career on the packs screen brings the packs in again).
bool sMenuClicked(QC_AUTOBUTTON5* button) {
  // Not selected: the usual update decides. Selected: a left-button release with the mouse inside
  // the button's area counts.
  if (button->fGetState() != QETEC::BTN_SELECTED) return sClicked(button);
  return QC_AUTOBUTTON5::sWentUp(VK_LBUTTON) &&
         QC_AUTOBUTTON5::sMouseOver(button->fGetArea(), button->_piMouseX, button->_piMouseY);
}
// No input service means no key counts as released.
bool sKeyReleased(int key) { return qcINPUT && qcINPUT->fKeyUp(key); }
// The colour's packed value goes to the font as an int; a null font is skipped.
void sColor(QC_FONT* font, const QS_COLOR& colour) {
  if (font) font->fSetColor(static_cast<int>(colour._ulColor));
}
// Text is drawn at coordinates cut to whole pixels; a null font draws nothing.
void sText(QC_FONT* font, float x, float y, const std::wstring& text) {
  if (font) font->Render(static_cast<int>(x), static_cast<int>(y), text.c_str());
}
// A slider's fraction as a volume: the low end is silence.
float sVolume(const SLIDER* slider) {
  // Example: a fraction of 0.10 gives 0, 0.12 gives 0.12.
  const float fraction = slider->fPercentGet();
  return fraction < kSilent ? 0.0f : fraction;
}
float sShownPercent(float volume) { return std::clamp(volume, kLowShown, kHighShown) * 100.0f; }
}  // namespace

// Sprites and buttons are created once, guarded by _pMenuBack; the placement below runs on every
// call, so calling again also undoes any earlier slide offset.
void MAHJONG_GAME_MANAGER::LoadLeftPanel() {
  if (!_pMenuBack) {
    _pMenuBack = fSprite("MainMenu_back.png");
    _pMenuButtonsBack = fSprite("MainMenu_ButtonBack.png");
    _pMenuUpLayer = fSprite("MainMenu_UpLayer.png");
    // A middle-left hot spot makes the x coordinates below left edges, with y at the middle.
    for (QC_SPRITE* sprite : {_pMenuBack, _pMenuButtonsBack, _pMenuUpLayer}) {
      sprite->fCalculateHotSpot(QETEC::HS_MIDDLE_LEFT, 0.0f, 0.0f);
    }
    _pXPBarBack = fSprite("Experience_back.png");
    _pXPBar = fSprite("Experience_color.png");
    _pMoneyField = fSprite("Money_back.png");
    _pCareerBtn = fButton("MainMenu_CareerButton.png", UI_RECTANGLE);
    _pTrophiesBtn = fButton("MainMenu_TrophiesButton.png", UI_RECTANGLE);
    _pOptionsBtn = fButton("MainMenu_OptionsButton.png", UI_RECTANGLE);
    _pHelpBtn = fButton("MainMenu_HelpButton.png", UI_RECTANGLE);
    _pBackBtn = fButton("Back_button.png", UI_CIRCLE);
    QS_TEXTURE* glow = fHoldPicture("Glow.png");
    // The glow marker starts on the Career button's transform.
    _pMenuMarker = new QC_SPRITE(glow, _pCareerBtn->fGetSprite()->fGetTransform());
    _pMenuMarker->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  }
  sSetPos(_pMenuBack, kOff - 2, kH / 2);
  sSetPos(_pMenuButtonsBack, kOff, 475.0f);
  sSetPos(_pMenuUpLayer, kOff - 2, 475.0f);
  sSetPos(_pXPBarBack, kOff + 114, 130.0f);
  sSetPos(_pXPBar, kOff + 114, 153.0f);
  sSetPos(_pMoneyField, kOff + 116, 218.0f);
  _pCareerBtn->fSetPos(kOff + 110, 368.0f);
  _pTrophiesBtn->fSetPos(kOff + 110, 436.0f);
  _pOptionsBtn->fSetPos(kOff + 110, 504.0f);
  _pHelpBtn->fSetPos(kOff + 110, 572.0f);
  _pBackBtn->fSetPos(kOff + 44, 724.0f);
}

// The old marker is deleted and a new one is built on this button's transform, so the glow shows
// on the selected button.
void MAHJONG_GAME_MANAGER::SelectBtn(QC_AUTOBUTTON5* button) {
  button->fSelect();
  delete _pMenuMarker;
  QS_TEXTURE* glow = fHoldPicture("Glow.png");
  _pMenuMarker = new QC_SPRITE(glow, button->fGetSprite()->fGetTransform());
  _pMenuMarker->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
}

// Only the four menu buttons take a selected state; Back is never selected here.
void MAHJONG_GAME_MANAGER::UnSelectBtns() {
  for (QC_AUTOBUTTON5* button : {_pCareerBtn, _pTrophiesBtn, _pOptionsBtn, _pHelpBtn}) button->fUnSelect();
}

// The glow marker is not moved here; it is built on its button's transform.
void MAHJONG_GAME_MANAGER::fMoveLeftPanel(float dx) {
  for (QC_SPRITE* sprite : {_pMenuBack, _pMenuButtonsBack, _pMenuUpLayer, _pXPBarBack, _pXPBar, _pMoneyField}) {
    sMoveBy(sprite, dx, 0.0f);
  }
  for (QC_AUTOBUTTON5* button : {_pCareerBtn, _pTrophiesBtn, _pOptionsBtn, _pHelpBtn, _pBackBtn}) {
    sMoveBy(button, dx, 0.0f);
  }
}

// Always returns 0. The order matters: an open message box blocks everything, a running slide only
// moves the panel, a panel that has left the screen switches state, and clicks are read only when
// nothing is animating.
int MAHJONG_GAME_MANAGER::UpdateLeftPanel() {
  if (_pMsgBox->fIsOpen()) return 0;
  fUpdateCountUp();
  if (_slidePanel.isActive()) {
    const float before = sPos(_pMenuBack).x;
    // The tween gives an absolute x; moving by its difference keeps every part aligned. Example:
    // the back at 10 and the tween at 25 moves everything by 15.
    fMoveLeftPanel(_slidePanel.Update(sfDt) - before);
    return 0;
  }
  // The back is placed 2 left of its nominal x, so x + 2 below zero means the slide has carried
  // the panel past the edge; the pending state now takes over.
  if (sPos(_pMenuBack).x + 2 < 0.0f) {
    SwitchTonewGameState();
    return 0;
  }
  // Clicks are ignored while content slides or the screen fades, so no second transition starts
  // over a running one.
  if (_slideContent.isActive() || _fadeScreen.isActive()) return 0;
  if (sMenuClicked(_pCareerBtn)) {
    fClick();
    UnSelectBtns();
    SelectBtn(_pCareerBtn);
    _iNewGameState = GS_PACKS;
    fStartContentExit();
  } else if (sClicked(_pHelpBtn)) {
    fClick();
    fEventShowHelp();
  } else if (sMenuClicked(_pTrophiesBtn)) {
    fClick();
    LoadTrophies();
    if (_iGameState != GS_TROPHIES) {
      UnSelectBtns();
      SelectBtn(_pTrophiesBtn);
      _iNewGameState = GS_TROPHIES;
      fStartContentExit();
    }
  } else if (sClicked(_pOptionsBtn)) {
    fClick();
    fEventShowOptions();
  } else if (sClicked(_pBackBtn)) {
    fClick();
    if (_iGameState == GS_PACK_LEVELS) {
      _iNewGameState = GS_PACKS;
      fStartContentExit();
    } else {
      _fadeScreen.Start(_pFadeQuad, fade_in_out_time, true);
      const float x = sPos(_pMenuBack).x;
      _slidePanel.Start(x, x + kOff, fade_in_out_time);
      _iNewGameState = GS_TITLE;
      fFinishCountUp();
    }
  }
  return 0;
}

// The order makes the layers: the glow lies under the buttons, the upper layer covers them, and
// the captions come last. Without a bold font no captions are drawn.
void MAHJONG_GAME_MANAGER::RenderLeftPanel() {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  _pMenuBack->fRender();
  _pMenuButtonsBack->fRender();
  _pMenuMarker->fRender();
  for (QC_AUTOBUTTON5* button : {_pCareerBtn, _pTrophiesBtn, _pOptionsBtn, _pHelpBtn, _pBackBtn}) button->fRender();
  _pMenuUpLayer->fRender();
  _pXPBarBack->fRender();
  _pXPBar->fRender();
  _pMoneyField->fRender();
  fRenderRankAndMoney();
  if (!_pFontBold) return;
  sColor(_pFontBold, consts->_clrButtons);
  const std::pair<QC_AUTOBUTTON5*, const char*> captions[] = {
      {_pCareerBtn, "career"}, {_pHelpBtn, "help"}, {_pTrophiesBtn, "trophies"}, {_pOptionsBtn, "options"}};
  for (const auto& caption : captions) {
    // Each caption stands 15 right and 5 below its button's position.
    sText(_pFontBold, caption.first->fGetPos().x + 15, caption.first->fGetPos().y + 5, fText(caption.second));
  }
}

// Every part is laid out around a centred panel, then fMoveOptionsPanel(kOff) shifts them all,
// previews included, by kOff in y.
void MAHJONG_GAME_MANAGER::LoadOptionsPanel() {
  _pOptionsPanel = fSprite("OptionsPanel_back.png");
  sSetPos(_pOptionsPanel, kW / 2, kH / 2);
  _pOptionsOkBtn = fButton("Ok_middle.png", UI_CIRCLE);
  _pOptionsOkBtn->fSetPos(kW / 2, kH / 2 + 256);
  qcGAME->fResOpen("data/surfaces/options");
  QS_TEXTURE* knob = fHoldPicture("Runner_button.png");
  // Each track gives its own subscription back when it goes.
  _pSoundSlider = new SLIDER(qcGAME->fResGetImage("sound_slider.png"), knob);
  _pMusicSlider = new SLIDER(qcGAME->fResGetImage("sound_slider.png"), knob);
  _pSoundSlider->fSetPos(kW / 2 + 35, kH / 2 - 145);
  _pMusicSlider->fSetPos(kW / 2 + 35, kH / 2 - 105);
  // The profile holds volumes as 0..1 while the sliders take percents, hence the factor 100.
  _pSoundSlider->fSetPercent(_pProfile->_fSoundVolume * 100.0f);
  _pMusicSlider->fSetPercent(_pProfile->_fMusicVolume * 100.0f);
  _pCreditsBtn = fButton("Credits_button.png", UI_RECTANGLE);
  _pCreditsBtn->fSetPos(kW / 2 + 125, kH / 2 + 195);
  _pFullScreenBox = fCheckBox("Options_button.png");
  _pFullScreenBox->fSetPos(kW / 2 + 126, kH / 2 - 60);
  _pCursorBox = fCheckBox("Options_button.png");
  _pCursorBox->fSetPos(kW / 2 + 126, kH / 2 - 10);
  const float x0 = kW / 2 - 120;
  const float y0 = kH / 2 + 105;
  _pTilesetLeftBtn = fButton("LeftPoint_smoll.png", UI_CIRCLE);
  _pTilesetRightBtn = fButton("RightPoint_smoll.png", UI_CIRCLE);
  _pTilesetLeftBtn->fSetPos(x0 - 60, y0);
  _pTilesetRightBtn->fSetPos(x0 + 300, y0);
  // Each child of the tiles node whose options_btn picture loads gives one preview; the rest are
  // skipped, so a preview's index is its place among the loaded sets only. The document is freed
  // afterwards.
  if (pugi::xml_document* tiles = qcGAME->fResGetXmlDocument("tiles.xml")) {
    for (const pugi::xml_node& set : tiles->child("tiles").children()) {
      const char* picture = set.attribute("options_btn").as_string(nullptr);
      QS_TEXTURE* texture = picture ? fHoldPicture(picture) : nullptr;
      if (!texture) continue;
      auto* preview = new QC_SPRITE(texture);
      preview->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
      preview->fGetTransform()->fSetScale(0.8f, 0.8f, 1.0f);
      sSetPos(preview, kParked, -kParked);
      _vTilesetPreviews.push_back(preview);
    }
    qcGAME->fResFreeXmlDocument(tiles);
  }
  fOptions_SetCurrentTileset(fProfileTilesetIndex());
  fMoveOptionsPanel(kOff);
  _bReloadTileset = false;
}

// A set name that is no number of a shown set starts the chooser on the first set.
int MAHJONG_GAME_MANAGER::fProfileTilesetIndex() const {
  // The profile keeps the set as a 1-based number in text. With 5 previews, "3" gives index 2,
  // while "", "0", "abc", "9" and "123456" all give 0; the length limit keeps atoi inside int
  // range.
  const std::string& name = _pProfile->_sTileset;
  const bool digits = !name.empty() && name.size() < 6 &&
                      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int number = digits ? std::atoi(name.c_str()) : 0;
  return number > 0 && number <= static_cast<int>(_vTilesetPreviews.size()) ? number - 1 : 0;
}

// Wraps one step: any negative index picks the last set and any index of n or more the first. With
// no previews nothing changes.
void MAHJONG_GAME_MANAGER::fOptions_SetCurrentTileset(int index) {
  const int n = static_cast<int>(_vTilesetPreviews.size());
  if (n == 0) return;
  if (index < 0) index = n - 1;
  if (index >= n) index = 0;
  // Every preview is parked at 0.8 scale before the visible ones are placed.
  for (QC_SPRITE* preview : _vTilesetPreviews) {
    preview->fGetTransform()->fSetScale(0.8f, 0.8f, 1.0f);
    sSetPos(preview, kParked, kParked);
  }
  _iTilesetIndex = index;
  // c is the x midway between the arrows, cut to a whole number: arrows at 452 and 812 give 632.
  const float c = std::trunc((_pTilesetRightBtn->fGetPos().x - _pTilesetLeftBtn->fGetPos().x) / 2 +
                             _pTilesetLeftBtn->fGetPos().x);
  const float y = std::trunc(_pTilesetLeftBtn->fGetPos().y);
  // The double modulo keeps negative shifts in range: with n = 5 and index 0, shift -2 picks
  // preview 3. Sets beside the chosen one stand 70 apart; the outer two at 140 appear only with
  // more than four sets.
  auto place = [&](int shift, float dx) { sSetPos(_vTilesetPreviews[((index + shift) % n + n) % n], c + dx, y); };
  if (n > 4) {
    place(-2, -140.0f);
    place(2, 140.0f);
  }
  place(-1, -70.0f);
  place(1, 70.0f);
  // The chosen preview goes last at full scale, so with one or two sets, where a neighbour is the
  // chosen one or both neighbours are the same set, the centre placement wins.
  _vTilesetPreviews[index]->fGetTransform()->fSetScale(1.0f, 1.0f, 1.0f);
  sSetPos(_vTilesetPreviews[index], c, y);
}

// Every part moves by the same dy; UpdateOptions reads the panel sprite's y as the anchor for all
// of them.
void MAHJONG_GAME_MANAGER::fMoveOptionsPanel(float dy) {
  sMoveBy(_pOptionsPanel, 0.0f, dy);
  for (QC_AUTOBUTTON5* button : {_pCreditsBtn, _pOptionsOkBtn, _pTilesetLeftBtn, _pTilesetRightBtn}) {
    sMoveBy(button, 0.0f, dy);
  }
  sMoveBy(_pFullScreenBox, 0.0f, dy);
  sMoveBy(_pCursorBox, 0.0f, dy);
  sMoveBy(_pSoundSlider, 0.0f, dy);
  sMoveBy(_pMusicSlider, 0.0f, dy);
  for (QC_SPRITE* preview : _vTilesetPreviews) sMoveBy(preview, 0.0f, dy);
}

// The chosen set is stored as a 1-based number, the form fProfileTilesetIndex reads back.
void MAHJONG_GAME_MANAGER::fCloseOptions() {
  fClick();
  const std::string tileset = std::to_string(_iTilesetIndex + 1);
  // The tiles of the old set fly out; the board takes the new set when they are gone.
  if (_iGameState == GS_GAME && tileset != _pProfile->_sTileset && _pLayout) {
    _pLayout->StartHideRobot();
    _bReloadTileset = true;
  }
  _pProfile->_sTileset = tileset;
  _pProfile->_bCustomCursor = _pCursorBox->fIsChecked();
  _pProfile->_fSoundVolume = sVolume(_pSoundSlider);
  _pProfile->_fMusicVolume = sVolume(_pMusicSlider);
  _pProfile->_bFullScreen = _pFullScreenBox->fIsChecked();
  fSaveProfile();
  SetUpSettings();
  // The dark quad fades out while the panel slides back to kOff.
  _fadeScreen.Start(_pDarkQuad, fade_in_out_time, false);
  _slidePanel.Start(sPos(_pOptionsPanel).y, kOff, fade_in_out_time);
  _pOptionsBtn->fUnSelect();
}

// While credits are shown they take all input. Without a slide running, the panel is either
// closed, closing, or reading its controls; only closing or an arrow click falls through to the
// move step at the end.
void MAHJONG_GAME_MANAGER::UpdateOptions() {
  if (_bCreditsShown) {
    UpdateCredits();
    return;
  }
  if (!_slidePanel.isActive()) {
    if (sPos(_pOptionsPanel).y < 0.0f) {
      _bOptionsShown = false;
      return;
    }
    if (sClicked(_pOptionsOkBtn) || sKeyReleased(VK_RETURN) || sKeyReleased(VK_ESCAPE)) {
      fCloseOptions();
    } else {
      // The sound volume follows the knob live, and a click sounds on release so the player hears
      // the new level.
      if (_pSoundSlider->fUpdate() && sounds) {
        sounds->SetVolume(sVolume(_pSoundSlider));
        if (QC_AUTOBUTTON5::sWentUp(VK_LBUTTON)) fClick();
      }
      // Music follows its knob live only while music is enabled.
      if (_pMusicSlider->fUpdate() && music && MAHJONG_CONSTS::GetInstance()->_bMusic) {
        music->SetVolume(sVolume(_pMusicSlider));
      }
      if (sClicked(_pCreditsBtn)) {
        fClick();
        // The credits panel is made once and reused; each opening starts it at kOff and slides it
        // to the middle, sharing _slidePanel while options stand still.
        if (!_pCreditsPanel) {
          _pCreditsPanel = fSprite("Credits_back.png");
          _pCreditsOkBtn = fButton("Ok_middle.png", UI_CIRCLE);
        }
        sSetPos(_pCreditsPanel, kW / 2, kOff);
        _pCreditsOkBtn->fSetPos(kW / 2 - _pCreditsPanel->fGetWidth() / 2 + kOkInset,
                                kOff + _pCreditsPanel->fGetHeight() / 2 - kOkInset);
        _slidePanel.Start(kOff, kH / 2, fade_in_out_time);
        _fadeScreen.Start(_pFadeQuad, fade_in_out_time, true);
        _bCreditsShown = true;
        return;
      }
      // Both checkboxes are updated before the test, so neither update is skipped by the ||.
      const bool fullScreenToggled = _pFullScreenBox->fUpdate() == QC_AUTOBUTTON5::CLICKED;
      const bool cursorToggled = _pCursorBox->fUpdate() == QC_AUTOBUTTON5::CLICKED;
      if (fullScreenToggled || cursorToggled) fClick();
      // An arrow steps the set by one; fOptions_SetCurrentTileset wraps it at either end.
      if (sClicked(_pTilesetRightBtn)) {
        fOptions_SetCurrentTileset(_iTilesetIndex + 1);
      } else if (sClicked(_pTilesetLeftBtn)) {
        fOptions_SetCurrentTileset(_iTilesetIndex - 1);
      } else {
        return;
      }
    }
  }
  const float before = sPos(_pOptionsPanel).y;
  fMoveOptionsPanel(_slidePanel.Update(sfDt) - before);
}

// Closing slides the credits back to kOff and fades the quad out; once the panel's y lies below
// zero, options takes input again.
void MAHJONG_GAME_MANAGER::UpdateCredits() {
  if (!_slidePanel.isActive()) {
    if (sPos(_pCreditsPanel).y < 0.0f) {
      _bCreditsShown = false;
      return;
    }
    if (sClicked(_pCreditsOkBtn) || sKeyReleased(VK_RETURN) || sKeyReleased(VK_ESCAPE)) {
      fClick();
      _slidePanel.Start(sPos(_pCreditsPanel).y, kOff, fade_in_out_time);
      _fadeScreen.Start(_pFadeQuad, fade_in_out_time, false);
    }
  }
  // Only the panel and its OK button move; the text is placed from the panel's position each
  // frame.
  const float before = sPos(_pCreditsPanel).y;
  const float dy = _slidePanel.Update(sfDt) - before;
  sMoveBy(_pCreditsPanel, 0.0f, dy);
  sMoveBy(_pCreditsOkBtn, 0.0f, dy);
}

// The dark quad goes under the panel; the credits, when shown, are drawn last over everything.
void MAHJONG_GAME_MANAGER::RenderOptions() {
  if (!_bOptionsShown) return;
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  _pDarkQuad->fRender();
  _pOptionsPanel->fRender();
  _pOptionsOkBtn->fRender();
  _pSoundSlider->fRender();
  _pMusicSlider->fRender();
  _pCreditsBtn->fRender();
  _pCursorBox->fRender();
  _pFullScreenBox->fRender();
  for (QC_SPRITE* preview : _vTilesetPreviews) preview->fRender();
  _pTilesetRightBtn->fRender();
  _pTilesetLeftBtn->fRender();
  const QS_VECTOR2 panel = sPos(_pOptionsPanel);
  if (_pFontBig) {
    sColor(_pFontBig, consts->_clrWTitle);
    sText(_pFontBig, panel.x, panel.y - 229, fText("options"));
  }
  if (_pFontRegular) {
    sColor(_pFontRegular, consts->_clrText);
    // Labels sit at one x, each on its control's y through a middle-left hot spot; the hot spot
    // goes back to centre afterwards for other text.
    _pFontRegular->fSetHotSpot(QETEC::HS_MIDDLE_LEFT);
    const float x = kW / 2 - 160;
    sText(_pFontRegular, x, _pSoundSlider->fGetPos().y, fText("sound"));
    sText(_pFontRegular, x, _pMusicSlider->fGetPos().y, fText("music"));
    sText(_pFontRegular, x, _pFullScreenBox->fGetPos().y, fText("fullscr"));
    sText(_pFontRegular, x, _pCursorBox->fGetPos().y, fText("customcursor"));
    _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
  }
  if (_pFontBold) {
    sColor(_pFontBold, consts->_clrTitle);
    sText(_pFontBold, panel.x, panel.y + 50, fText("fronts"));
    sColor(_pFontBold, consts->_clrButtons);
    sText(_pFontBold, _pCreditsBtn->fGetPos().x, _pCreditsBtn->fGetPos().y + 5, fText("credits"));
  }
  if (_bCreditsShown) RenderCredits();
}

void MAHJONG_GAME_MANAGER::RenderCredits() {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  _pFadeQuad->fRender();
  _pCreditsPanel->fRender();
  _pCreditsOkBtn->fRender();
  // A credit line's kind picks its font: 1 regular, 2 bold, 3 stroke, so every kind must lie in
  // 1..3. Without all three fonts no text is drawn.
  QC_FONT* fonts[] = {_pFontRegular, _pFontBold, _pFontStroke};
  if (!_pFontRegular || !_pFontBold || !_pFontStroke) return;
  for (QC_FONT* font : fonts) font->fSetHotSpot(QETEC::HS_CENTER);
  sColor(_pFontRegular, consts->_clrText);
  sColor(_pFontStroke, consts->_clrText);
  sColor(_pFontBold, consts->_clrTitle);
  sText(_pFontBold, kW / 2, sPos(_pCreditsPanel).y - _pCreditsPanel->fGetHeight() / 2 + kTitleBar, fText("credits"));
  sColor(_pFontBold, consts->_clrButtons);
  const std::vector<float> lines = fCreditLinesY();
  for (size_t i = 0; i < _vCredits.size(); ++i) sText(fonts[_vCredits[i].first - 1], kW / 2, lines[i], _vCredits[i].second);
}

// Gives one y per credit line, the rows RenderCredits uses. A regular line steps 24, others 40;
// after a bold line the step gains 7, after a stroke line it loses 7. Example with the panel at y
// 400 and height 600: start 165; lines of kinds 2, 1, 3, 1 land at 205, 236, 276, 293. Empty until
// the credits panel exists.
std::vector<float> MAHJONG_GAME_MANAGER::fCreditLinesY() const {
  std::vector<float> lines;
  if (!_pCreditsPanel) return lines;
  // The lines start below the panel's title bar.
  float f = std::trunc(sPos(_pCreditsPanel).y - _pCreditsPanel->fGetHeight() / 2 + 25 + kCreditsBelowBar);
  for (size_t i = 0; i < _vCredits.size(); ++i) {
    const int kind = _vCredits[i].first;
    const float g = f + (kind == 1 ? 24.0f : 40.0f);
    if (i == 0) {
      f = g;
    } else {
      const int previous = _vCredits[i - 1].first;
      f = previous == 2 ? std::trunc(g) + 7 : g;
      if (previous == 3) f -= 7;
    }
    lines.push_back(f);
  }
  return lines;
}

// The help panel reuses the credits background and starts at kOff; the buttons are placed from its
// centre and size. Opening always shows page 1, and the pictures are loaded only once.
void MAHJONG_GAME_MANAGER::LoadHelpPanel() {
  _pHelpPanel = fSprite("Credits_back.png");
  sSetPos(_pHelpPanel, kW / 2, kOff);
  const QS_VECTOR2 p = sPos(_pHelpPanel);
  const float pw = _pHelpPanel->fGetWidth();
  const float ph = _pHelpPanel->fGetHeight();
  _pHelpRightBtn = fButton("RightPoint_smoll.png", UI_CIRCLE);
  _pHelpLeftBtn = fButton("LeftPoint_smoll.png", UI_CIRCLE);
  _pHelpOkBtn = fButton("Ok_middle.png", UI_CIRCLE);
  _pHelpRightBtn->fSetPos(p.x + 85, p.y + ph / 2 - 40);
  _pHelpLeftBtn->fSetPos(p.x - 80, p.y + ph / 2 - 40);
  _pHelpOkBtn->fSetPos(p.x - pw / 2 + kOkInset, p.y + ph / 2 - kOkInset);
  _iHelpPage = 1;
  if (_vHelpSprites.empty()) fLoadHelpPictures();
  fLoadHelpPage();
}

// Reads the tile geometry and the sheet of the profile's set from tiles.xml; without the document
// the sheet name stays empty. The sprites land in a fixed order that fRenderHelpPictures relies
// on: 0 multiplier, 1 to 3 tile bodies, 4 faces, 5 to 8 icons, 9 and 10 strips, 11 and 12 larger
// pictures.
void MAHJONG_GAME_MANAGER::fLoadHelpPictures() {
  std::string sheetName;
  if (pugi::xml_document* tiles = qcGAME->fResGetXmlDocument("tiles.xml")) {
    MAHJONG_LAYOUT::sReadChipGeometry(*tiles);
    sheetName = MAHJONG_LAYOUT::sChipSetPicture(*tiles, _pProfile->_sTileset.c_str());
  }
  // A body has the tile's offset border on both sides: a width of 60 with an offset of 4 gives 68.
  const int bodyWidth = layout_chip_width + 2 * chip_offset_x;
  const int bodyHeight = layout_chip_height + 2 * chip_offset_y;
  // A picture of the given frame and size; 0 columns keeps the whole picture at its own size.
  auto add = [this](const char* picture, int columns, int rows, int frame, int width, int height) {
    QC_SPRITE* sprite = fSprite(picture);
    if (width > 0) sprite->fSetSize(width, height);
    if (columns > 0) sprite->fSetFrame(columns, rows, frame);
    sprite->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
    _vHelpSprites.push_back(sprite);
    return sprite;
  };
  add("mult_back.png", 5, 7, 32, 66, 66);
  for (int frame : {MAHJONG_CHIP::FRAME_BODY, MAHJONG_CHIP::FRAME_BODY_BONUS, MAHJONG_CHIP::FRAME_BODY_SPECIAL}) {
    add(sheetName.c_str(), MAHJONG_CHIP::SHEET_COLUMNS, MAHJONG_CHIP::SHEET_ROWS, frame, bodyWidth, bodyHeight);
  }
  // The faces sprite is the whole sheet cut down to one cell, so a tile can draw any face from it;
  // a sheet of zero width is left as it is.
  QC_SPRITE* faces = add(sheetName.c_str(), 0, 0, 0, 0, 0);
  if (faces->fGetWidth() > 0.0f) {
    faces->fSetSize(static_cast<int>(faces->fGetWidth()) / MAHJONG_CHIP::SHEET_COLUMNS,
                    static_cast<int>(faces->fGetHeight()) / MAHJONG_CHIP::SHEET_ROWS);
    faces->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  }
  for (const char* icon : {"Time_icon.png", "Step_icon.png", "Special_icon.png", "Money_icon.png"}) {
    add(icon, 0, 0, 0, 0, 0);
  }
  for (const char* strip : {"Skill_01_small.png", "Bonus_01_small.png"}) {
    QC_SPRITE* sprite = add(strip, 0, 0, 0, 0, 0);
    // Each strip holds five frames in a row; the sprite takes a fifth of the width and shows frame
    // 1.
    sprite->fSetSize(static_cast<int>(sprite->fGetWidth()) / 5, static_cast<int>(sprite->fGetHeight()));
    sprite->fSetFrame(5, 1, 1);
    sprite->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  }
  add("Skill3_s.png", 0, 0, 0, 0, 0);
  add("Bonus1_2s.png", 0, 0, 0, 0, 0);

  // Page 1: a pair of dots and of bamboo, the four flowers and the four seasons.
  static const int kFaces[3][4] = {{4, 14, 14, 4}, {41, 40, 39, 38}, {37, 36, 35, 34}};
  const float cw = static_cast<float>(layout_chip_width);
  const float ch = static_cast<float>(layout_chip_height);
  // Tiles start three tile widths inside the panel's left edge; rows stand two tile heights apart
  // with the middle row at kOff, the panel's starting y, so fMoveHelpPanel carries them with it.
  const float left = kW / 2 - _pHelpPanel->fGetWidth() / 2 + 3 * cw;
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k < 4; ++k) {
      const QS_VECTOR2 pos(left + k * cw, kOff - 2 * ch + 2 * ch * row);
      MAHJONG_CHIP* tile = new MAHJONG_CHIP(faces, pos, 0, false, false);
      tile->SetType(kFaces[row][k]);
      _vHelpTiles.push_back(tile);
    }
  }
}

// Each page names its header key and a run of text keys: page 3 loads help_text_7 to help_text_10.
// _iHelpPage must lie in 1..kHelpPages.
void MAHJONG_GAME_MANAGER::fLoadHelpPage() {
  static const struct {
    const char* _sHeader;
    int _iFirst;
    int _iCount;
  } kPages[kHelpPages] = {{"help_header_1", 1, 3}, {"help_header_1", 4, 3}, {"help_header_2", 7, 4},
                          {"help_header_3", 11, 2}};
  const auto& page = kPages[_iHelpPage - 1];
  _sHelpHeader = fText(page._sHeader);
  _vHelpTexts.clear();
  for (int i = 0; i < page._iCount; ++i) {
    _vHelpTexts.push_back(fText(("help_text_" + std::to_string(page._iFirst + i)).c_str()));
  }
}

// The tiles are moved with the panel; the other help pictures are placed from the panel each
// frame.
void MAHJONG_GAME_MANAGER::fMoveHelpPanel(float dy) {
  sMoveBy(_pHelpPanel, 0.0f, dy);
  for (QC_AUTOBUTTON5* button : {_pHelpRightBtn, _pHelpLeftBtn, _pHelpOkBtn}) sMoveBy(button, 0.0f, dy);
  for (MAHJONG_CHIP* tile : _vHelpTiles) tile->SetPos(tile->GetPos().x, tile->GetPos().y + dy);
}

// A running slide only moves the panel. The arrows act only within the page range, and the texts
// reload only when the page changed.
void MAHJONG_GAME_MANAGER::UpdateHelpPanel() {
  if (_slidePanel.isActive()) {
    const float before = sPos(_pHelpPanel).y;
    fMoveHelpPanel(_slidePanel.Update(sfDt) - before);
    return;
  }
  if (sPos(_pHelpPanel).y < 0.0f) {
    _bHelpShown = false;
    return;
  }
  if (sClicked(_pHelpOkBtn) || sKeyReleased(VK_RETURN) || sKeyReleased(VK_ESCAPE)) {
    fClick();
    _slidePanel.Start(sPos(_pHelpPanel).y, kOff, fade_in_out_time);
    _fadeScreen.Start(_pFadeQuad, fade_in_out_time, false);
    _pHelpBtn->fUnSelect();
    return;
  }
  const int page = _iHelpPage;
  if (_iHelpPage < kHelpPages && sClicked(_pHelpRightBtn)) {
    fClick();
    ++_iHelpPage;
  } else if (_iHelpPage > 1 && sClicked(_pHelpLeftBtn)) {
    fClick();
    --_iHelpPage;
  }
  if (page != _iHelpPage) fLoadHelpPage();
}

// The arrows are drawn only where UpdateHelpPanel lets them act.
void MAHJONG_GAME_MANAGER::RenderHelpPanel() {
  if (!_bHelpShown) return;
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  _pFadeQuad->fRender();
  _pHelpPanel->fRender();
  if (_iHelpPage < kHelpPages) _pHelpRightBtn->fRender();
  if (_iHelpPage > 1) _pHelpLeftBtn->fRender();
  _pHelpOkBtn->fRender();
  const QS_VECTOR2 p = sPos(_pHelpPanel);
  const float pw = _pHelpPanel->fGetWidth();
  const float ph = _pHelpPanel->fGetHeight();
  if (_pFontBold) {
    _pFontBold->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontBold, consts->_clrTitle);
    sText(_pFontBold, kW / 2, p.y - ph / 2 + kTitleBar, _sHelpHeader);
  }
  fRenderHelpPictures(p.x, p.y, pw, ph);
  if (!_pFontRegular) return;
  _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
  _pFontRegular->fRender(static_cast<int>(p.x), static_cast<int>(p.y + ph / 2 - 40), L"%ls %i/4",
                         fText("page").c_str(), _iHelpPage);
}

// Each page's pictures with its texts beside them.
void MAHJONG_GAME_MANAGER::fRenderHelpPictures(float px, float py, float pw, float ph) {
  // Both helpers skip an index they don't have, so a missing picture or a short text list draws
  // nothing.
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  const float cw = static_cast<float>(layout_chip_width);
  const float ch = static_cast<float>(layout_chip_height);
  auto sprite = [this](size_t index, QS_VECTOR2 at) {
    if (index < _vHelpSprites.size()) _vHelpSprites[index]->fRender(at, 0.0f, 1.0f, 1.0f);
  };
  auto text = [this, consts](size_t index, float x, float y) {
    if (!_pFontRegular || index >= _vHelpTexts.size()) return;
    sColor(_pFontRegular, consts->_clrText);
    _pFontRegular->fSetHotSpot(QETEC::HS_TOP_LEFT);
    sText(_pFontRegular, x, y, _vHelpTexts[index]);
  };
  QC_SPRITE* body = _vHelpSprites.size() > 1 ? _vHelpSprites[1] : nullptr;
  if (_iHelpPage == 1) {
    // Tiles are drawn last to first with the plain body sprite, so earlier tiles end up on top;
    // each row's text starts two tile widths right of its fourth tile.
    for (auto tile = _vHelpTiles.rbegin(); tile != _vHelpTiles.rend(); ++tile) (*tile)->fRender(body, false, nullptr);
    for (size_t row = 0; row * 4 + 3 < _vHelpTiles.size(); ++row) {
      const QS_VECTOR2 last = _vHelpTiles[row * 4 + 3]->GetPos();
      text(row, last.x + 2 * cw, last.y - cw / 2);
    }
  } else if (_iHelpPage == 2) {
    // Page 2: the multiplier marked "x3", then the bonus and special bodies, sprites 2 and 3, two
    // tile heights apart, each with its text.
    QS_VECTOR2 p(px - pw / 4, py - ph / 4 + ch);
    sprite(0, p);
    if (_pFontBold) {
      _pFontBold->fSetHotSpot(QETEC::HS_CENTER);
      sColor(_pFontBold, consts->_clrTitle);
      sText(_pFontBold, p.x, p.y, L"x3");
    }
    text(0, p.x + ch, p.y - cw / 2);
    for (size_t i = 1; i <= 2; ++i) {
      p.y += 2 * ch;
      sprite(1 + i, p);
      text(i, p.x + ch, p.y - cw / 2);
    }
  } else if (_iHelpPage == 3) {
    // Page 3: icons 5 to 8 one tile height apart; the texts are raised by a quarter of the first
    // icon's height.
    QS_VECTOR2 p(px - pw / 4, py - ph / 4 + ch + cw);
    const float d = _vHelpSprites.size() > 5 ? std::trunc(_vHelpSprites[5]->fGetHeight() / 4) : 0.0f;
    sprite(5, p);
    for (size_t i = 0; i < 3; ++i) {
      text(i, p.x + ch, p.y - d);
      p.y += ch;
      sprite(6 + i, p);
    }
    text(3, p.x + ch, p.y - d);
  } else {
    // Page 4: each strip with its larger picture drawn at the same point; the second pair stands
    // 1.5 times the bonus strip's height below the panel's centre.
    QS_VECTOR2 p(px - pw / 5, py - ph / 5);
    text(0, p.x + ch, p.y - cw / 2);
    sprite(9, p);
    sprite(11, p);
    const float below = _vHelpSprites.size() > 10 ? 1.5f * _vHelpSprites[10]->fGetHeight() : 0.0f;
    p = QS_VECTOR2(px - pw / 5, py + below);
    sprite(10, p);
    sprite(12, p);
    text(1, p.x + ch, p.y - cw / 2);
  }
}

// The knobs get the clamped shown percent rather than the raw volume. The resolution changes only
// when the wanted mode differs from the current one, and the bar flags are worked out again each
// call, left off outside full screen.
void MAHJONG_GAME_MANAGER::SetUpSettings() {
  if (_pProfile->_bCustomCursor) {
    qcGAME->fCursorHide();
    _pCursorBox->fSetState(QETEC::BTN_SELECTED);
  } else {
    qcGAME->fCursorShow();
    _pCursorBox->fSetState(QETEC::BTN_NORMAL);
  }
  if (sounds) sounds->SetVolume(_pProfile->_fSoundVolume);
  _pSoundSlider->fSetPercent(sShownPercent(_pProfile->_fSoundVolume));
  if (music && MAHJONG_CONSTS::GetInstance()->_bMusic) music->SetVolume(_pProfile->_fMusicVolume);
  _pMusicSlider->fSetPercent(sShownPercent(_pProfile->_fMusicVolume));
  qcGAME->_bStretch = true;
  if (qcRENDER && _pProfile->_bFullScreen != qcRENDER->fIsFullScreen()) {
    qcGAME->fResolutionChange(siSCREEN_WIDTH, siSCREEN_HEIGHT, _pProfile->_bFullScreen, true);
  }
  _bSideBars = false;
  _bTopBars = false;
  if (!_pProfile->_bFullScreen) {
    _pFullScreenBox->fSetState(QETEC::BTN_NORMAL);
    return;
  }
  _pFullScreenBox->fSetState(QETEC::BTN_SELECTED);
  // A display that refused full screen leaves the game in its window: no bars there.
  if (qcRENDER && !qcRENDER->fIsFullScreen()) return;
  // A positive x from sFillerBars turns on the side bars, a positive y the top bars.
  const QS_VECTOR2 bars = sFillerBars(QC_APP::_physicalWidth, QC_APP::_physicalHeight);
  _bSideBars = bars.x > 0.0f;
  _bTopBars = bars.y > 0.0f;
}
