/*
 * Implements the sliding modal box. The constructor builds a screen-sized dim sprite, a centred
 * box sprite and two buttons from four pictures; ShowYN and ShowOK open the box through fOpen, and
 * Hide sends it back up. Update, stepped once per update by the owner, advances the dim fade and
 * the slide, and polls buttons and keys only once the box rests on screen. Render draws the dim,
 * box, text and buttons in that order. The two show flags are the open state, cleared only when a
 * slide ends above y 0.
 */
#include "game/ui/BASE_MESSAGE_BOX.h"

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/MAHJONG_SOUNDS.h"

using namespace QEL;

namespace {

constexpr const char* kDim = "Dark_back.png";
constexpr const char* kBack = "Message_back.png";
constexpr const char* kOk = "Ok_middle.png";
constexpr const char* kNo = "Delete_middle.png";
constexpr const char* kClick = "button_click.ogg";
// Button places below the box's centre, and the text's lift above it.
constexpr float kPairOffsetX = 60.0f;
constexpr float kButtonsBelow = 131.0f;
constexpr float kTextAbove = 6.0f;

// Without a game, no picture is loaded and the slot stays null.
QS_TEXTURE* sPicture(const char* name) { return qcGAME ? qcGAME->fResGetImage(name) : nullptr; }

// Keys count on release, and only when an input context exists.
bool sReleased(int key) { return QC_INPUT::_context && QC_INPUT::_context->fKeyUp(key); }

void sClick() {
  if (sounds) sounds->Play(kClick);
}

}  // namespace

BASE_MESSAGE_BOX::BASE_MESSAGE_BOX() {
  _aPictures[0] = sPicture(kDim);
  _aPictures[1] = sPicture(kBack);
  _aPictures[2] = sPicture(kOk);
  _aPictures[3] = sPicture(kNo);
  _pDim = new QC_SPRITE(_aPictures[0]);
  _pDim->fSetSize(siSCREEN_WIDTH, siSCREEN_HEIGHT);
  _pDim->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  _pDim->fGetTransform()->fSetPos(siSCREEN_WIDTH / 2.0f, siSCREEN_HEIGHT / 2.0f, 0.0f);
  _pBoxBack = new QC_SPRITE(_aPictures[1]);
  // A centred hot spot makes SetPos and GetPos refer to the box's centre.
  _pBoxBack->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  _pOkBtn = new QC_AUTOBUTTON5(_aPictures[2], nullptr, UI_CIRCLE, 0.0f, 0.0f);
  _pNoBtn = new QC_AUTOBUTTON5(_aPictures[3], nullptr, UI_CIRCLE, 0.0f, 0.0f);
}

BASE_MESSAGE_BOX::~BASE_MESSAGE_BOX() {
  delete _pDim;
  delete _pBoxBack;
  delete _pOkBtn;
  delete _pNoBtn;
  // Pictures are released only while the game still exists to free them.
  if (!qcGAME) return;
  for (QS_TEXTURE* picture : _aPictures) {
    if (picture) qcGAME->fResFreeImage(picture);
  }
}

void BASE_MESSAGE_BOX::fOpen(const std::wstring& text, float x, float y, bool yesNo) {
  _sMessage = text;
  // The flags are set before SetPos, which reads _bShowYN to place the OK button. With x 400, a
  // yes/no box puts OK at 340 and No at 460; an OK box puts OK at 400. Both forms place buttons
  // 131 below the centre.
  _bShowYN = yesNo;
  _bShowOK = !yesNo;
  if (yesNo) _pNoBtn->fActivate();
  // Opening always starts from OFF_SCREEN_Y, even if the box was already on screen.
  SetPos(x, OFF_SCREEN_Y);
  _slide.Start(OFF_SCREEN_Y, y, fade_in_out_time);
  _fade.Start(_pDim, fade_in_out_time, true);
}

void BASE_MESSAGE_BOX::ShowYN(const std::wstring& text, float x, float y) { fOpen(text, x, y, true); }

void BASE_MESSAGE_BOX::ShowOK(const std::wstring& text, float x, float y) { fOpen(text, x, y, false); }

void BASE_MESSAGE_BOX::Hide() {
  // The flags stay set while the box rises; Update clears them once it rests above y 0.
  _slide.Start(GetPos().y, OFF_SCREEN_Y, fade_in_out_time);
  _fade.Start(_pDim, fade_in_out_time, false);
}

void BASE_MESSAGE_BOX::SetPos(float x, float y) {
  _pBoxBack->fGetTransform()->fSetPos(x, y, 0.0f);
  _pOkBtn->fSetPos(_bShowYN ? x - kPairOffsetX : x, y + kButtonsBelow);
  _pNoBtn->fSetPos(x + kPairOffsetX, y + kButtonsBelow);
}

QS_VECTOR2 BASE_MESSAGE_BOX::GetPos() const { return _pBoxBack->fGetTransform()->fGetPosPoint(); }

int BASE_MESSAGE_BOX::Update() {
  if (!fIsOpen()) return CLOSED_OR_IDLE;
  _fade.Update(sfDt);
  // While the box slides, buttons and keys are not polled.
  if (_slide.isActive()) {
    SetPos(GetPos().x, _slide.Update(sfDt));
    return MOVING;
  }
  if (GetPos().y < 0.0f) {
    // It has left the screen after Hide.
    _bShowYN = _bShowOK = false;
    return MOVING;
  }
  // OK wins when both answers come in one step. A yes answer leaves the box open, so the owner
  // must call Hide.
  if (_pOkBtn->fUpdate() == QC_AUTOBUTTON5::CLICKED || sReleased(PLATFORM::VK_RETURN)) {
    sClick();
    return ANSWER_YES;
  }
  // In the OK-only form, the No button is never updated and Escape is ignored.
  if (_bShowYN && (_pNoBtn->fUpdate() == QC_AUTOBUTTON5::CLICKED || sReleased(PLATFORM::VK_ESCAPE))) {
    sClick();
    Hide();
    return ANSWER_NO;
  }
  return CLOSED_OR_IDLE;
}

void BASE_MESSAGE_BOX::fRenderButtons() {
  _pOkBtn->fRender();
  if (_bShowYN) _pNoBtn->fRender();
}

bool BASE_MESSAGE_BOX::Render(QC_FONT* font) {
  // A closed box draws nothing and answers false.
  if (!fIsOpen()) return false;
  _pDim->fRenderInAbsolutePos(false, false, false);
  _pBoxBack->fRenderInAbsolutePos(false, false, false);
  if (font) {
    font->fSetColor(static_cast<int>(MAHJONG_CONSTS::GetInstance()->_clrText._ulColor));
    const QS_VECTOR2 at = GetPos();
    font->Render(static_cast<int>(at.x), static_cast<int>(at.y - kTextAbove), _sMessage.c_str());
  }
  fRenderButtons();
  return true;
}
