/*
 * Lays out, steps and draws the name-entry message box. SetPos places the back, the line box and
 * the buttons around one centre. fUpdate feeds the line box its per-step input hooks and hands
 * back its mouse-move result. Render draws the dim layer, the back, then either the line box (with
 * the taken-name text under it) or the message, and the buttons last. The line box is owned from
 * fSetLineBox until the destructor.
 */
#include "game/ui/SELECT_PLAYER_MSG_BOX.h"

#include "framework/gui/QC_AUTOBUTTON5.h"
#include "game/common/MAHJONG_CONSTS.h"

using namespace QEL;

namespace {

constexpr float kPairOffsetX = 60.0f;
constexpr float kButtonsBelow = 134.0f;

}  // namespace

SELECT_PLAYER_MSG_BOX::~SELECT_PLAYER_MSG_BOX() { delete _pLineBox; }

void SELECT_PLAYER_MSG_BOX::fSetLineBox(QC_GUI_LINEBOX* lineBox) {
  // Handing in the box already held must not delete it; any other previous box is deleted, and a
  // null leaves the dialog without one.
  if (lineBox != _pLineBox) delete _pLineBox;
  _pLineBox = lineBox;
}

void SELECT_PLAYER_MSG_BOX::SetPos(float x, float y) {
  _pBoxBack->fGetTransform()->fSetPos(x, y, 0.0f);
  if (_pLineBox) {
    _pLineBox->fSetPos(x, y - LINE_ABOVE, 0.0f);
    _pLineBox->fSetEnabled(true);
  }
  // With the yes/no pair, OK sits 60 left of the centre and No 60 right of it; when OK is alone it
  // is centred. Both buttons sit 134 below the centre.
  _pOkBtn->fSetPos(_bShowYN ? x - kPairOffsetX : x, y + kButtonsBelow);
  _pNoBtn->fSetPos(x + kPairOffsetX, y + kButtonsBelow);
}

QS_GUI_EVENT* SELECT_PLAYER_MSG_BOX::fUpdate() {
  if (!_pLineBox) return nullptr;
  // While a name is asked for, typing always goes to the line (a click on a button or beside the
  // line takes the focus only until the next step).
  if (_bEntryMode && fIsOpen()) _pLineBox->fSetFocus(true);
  _pLineBox->fUpdate();
  _pLineBox->fKeyDown();
  _pLineBox->fKeyUp();
  return _pLineBox->fMouseMove();
}

bool SELECT_PLAYER_MSG_BOX::Render(QC_FONT* font, const std::wstring& extra) {
  if (!fIsOpen()) return false;
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  if (font) font->fSetColor(static_cast<int>(consts->_clrHelp._ulColor));
  _pDim->fRenderInAbsolutePos(false, false, false);
  _pBoxBack->fRenderInAbsolutePos(false, false, false);
  if (font) font->fSetHotSpot(QETEC::HS_CENTER);
  const QS_VECTOR2 at = GetPos();
  if (_bEntryMode) {
    if (_pLineBox) {
      QC_FONT* own = _pLineBox->fGetFont();
      // The line box's own font colour is saved and put back after drawing, so the player-name
      // colour does not stay on that font.
      const QS_COLOR previous = own ? own->fGetColor() : QS_COLOR();
      if (own) own->fSetColor(static_cast<int>(consts->_clrPlayerName._ulColor));
      _pLineBox->fRender();
      if (own) own->fSetColor(static_cast<int>(previous._ulColor));
      if (_bNameTaken && font) {
        font->Render(static_cast<int>(at.x), static_cast<int>(_pLineBox->fGetPos().y + EXTRA_BELOW), extra.c_str());
      }
    }
  } else if (font) {
    font->Render(static_cast<int>(at.x), static_cast<int>(at.y), _sMessage.c_str());
  }
  fRenderButtons();
  return true;
}
