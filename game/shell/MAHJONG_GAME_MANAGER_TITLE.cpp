// The title screen and the player selection over it.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_PARTICLE_SYSTEM_EX.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/gui/QC_GUI_LINEBOX.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "game/common/PLAYER_LIST.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/shell/MAHJONG_CONTENT.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/ui/SELECT_PLAYER_MSG_BOX.h"

using namespace QEL;
using namespace QEL::PLATFORM;

namespace {
constexpr float kW = static_cast<float>(siSCREEN_WIDTH);
constexpr float kH = static_cast<float>(siSCREEN_HEIGHT);
constexpr float kCx = kW / 2;
constexpr float kFirstRowY = kH / 2 - 139.0f;
constexpr float kDeleteX = 190.0f;
constexpr float kPlayDrop = 600.0f;

// Every sprite helper reads or moves the sprite's transform. The QC_SPRITE overload of sMove does
// not check for null, but the QC_AUTOBUTTON5 overload skips a null button.
QS_VECTOR2 sPos(const QC_SPRITE* sprite) { return sprite->fGetTransform()->fGetPosPoint(); }
void sSetPos(QC_SPRITE* sprite, float x, float y) { sprite->fGetTransform()->fSetPos(x, y, 0.0f); }
void sMove(QC_SPRITE* sprite, float dy) { sprite->fGetTransform()->fMove(0.0f, dy, 0.0f); }
void sMove(QC_AUTOBUTTON5* button, float dy) {
  if (button) button->fSetPos(button->fGetPos().x, button->fGetPos().y + dy);
}
bool sClicked(QC_AUTOBUTTON5* button) { return button && button->fUpdate() == QC_AUTOBUTTON5::CLICKED; }
bool sKeyReleased(int key) { return qcINPUT && qcINPUT->fKeyUp(key); }
// Decodes UTF-8 into wide characters. The lead byte's high bits give the number of continuation
// bytes: three from 0xF0, two from 0xE0, one from 0xC0. The lead keeps only its low bits, and each
// continuation byte adds six bits. For example, 0xC3 0xA9 gives extra 1, code 0xC3 & 0x1F = 0x03,
// then (0x03 << 6) | 0x29 = 0xE9. A sequence cut off at the end pushes the bits read so far. Null
// input gives an empty string.
std::wstring sWide(const char* utf8) {
  std::wstring out;
  const std::string text = utf8 ? utf8 : "";
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    wchar_t code = extra == 0 ? c : c & (0x3F >> extra);
    ++i;
    for (; extra > 0 && i < text.size(); --extra, ++i) code = (code << 6) | (text[i] & 0x3F);
    out.push_back(code);
  }
  return out;
}
// pugixml reads a missing node or attribute as 0, so an absent entry places its item at (0, 0).
QS_VECTOR2 sNodePos(const pugi::xml_node& node) {
  return QS_VECTOR2(node.attribute("pos_x").as_float(), node.attribute("pos_y").as_float());
}
void sColor(QC_FONT* font, const QS_COLOR& colour) {
  if (font) font->fSetColor(static_cast<int>(colour._ulColor));
}
}  // namespace

// Runs once: later calls return early, so no sprites or buttons are created twice. The legal text
// is optional. Without the title document the game reports the missing content and ends.
void MAHJONG_GAME_MANAGER::LoadTitleScreen() {
  if (_pTitleBack) return;
  _pTitleBack = fSprite("title_screen.jpg");
  _pTitleBack->fSetSize(siSCREEN_WIDTH, siSCREEN_HEIGHT);
  _pTitleBack->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  sSetPos(_pTitleBack, kW / 2, kH / 2 - 1);
  // Without legalinfo.xml the legal text keeps its old value, and RenderTitleScreen draws it only
  // when it is not empty.
  if (pugi::xml_document* legal = qcGAME->fResGetXmlDocument("legalinfo.xml")) {
    const pugi::xml_node root = legal->document_element();
    _ptLegalPos = QS_POINT(root.attribute("pos_x").as_int(), root.attribute("pos_y").as_int());
    _sLegalText = sWide(root.attribute("value").as_string());
    qcGAME->fResFreeXmlDocument(legal);
  }
  pugi::xml_document* layout = qcGAME->fResGetXmlDocument(TITLE_DOCUMENT);
  if (!layout) {
    ReportMissingContent(TITLE_DOCUMENT, _pLocManager);
    // std::_Exit ends the process at once, without destructors or atexit handlers.
    std::_Exit(EXIT_NO_TITLE);
  }
  const pugi::xml_node root = layout->document_element();
  const QS_VECTOR2 logo = sNodePos(root.child("logo"));
  _ptLogoPos = QS_POINT(static_cast<int>(logo.x), static_cast<int>(logo.y));
  _pLogo = fSprite("logo.png");
  sSetPos(_pLogo, logo.x, logo.y);
  const QS_VECTOR2 back = sNodePos(root.child("btn_back"));
  _pTitlePanel = fSprite("TitleScreenButtun_back.png");
  sSetPos(_pTitlePanel, back.x, back.y);
  _pPlayBtn = fButton("PlayButton.png", UI_RECTANGLE);
  _pQuitBtn = fButton("QuitButtin.png", UI_CIRCLE);
  _pPlayersBtn = fButton("PlyersButton.png", UI_RECTANGLE, 207.0f, 71.0f);
  const QS_VECTOR2 play = sNodePos(root.child("btn_play"));
  const QS_VECTOR2 quit = sNodePos(root.child("btn_quit"));
  const QS_VECTOR2 select = sNodePos(root.child("btn_select"));
  _pPlayBtn->fSetPos(play.x, play.y);
  _pQuitBtn->fSetPos(quit.x, quit.y);
  _pPlayersBtn->fSetPos(select.x, select.y);
  // The greeting's offset is relative to the title panel, so the greeting slides with the panel.
  _vGreetingShift = sNodePos(root.child("text_shift"));
  // Every position was copied out above, so the document can be freed here.
  qcGAME->fResFreeXmlDocument(layout);
  fTitleScreen_Load_Particles();
}

void MAHJONG_GAME_MANAGER::fTitleScreen_Load_Particles() { sLoadParticles("TITLE_PARTICLES", _vTitleParticles); }

void MAHJONG_GAME_MANAGER::fTitleScreen_Update_Particles() {
  for (QC_PARTICLE_SYSTEM_EX* system : _vTitleParticles) system->fUpdate();
}

void MAHJONG_GAME_MANAGER::fTitleScreen_Render_Particles() {
  for (QC_PARTICLE_SYSTEM_EX* system : _vTitleParticles) system->fRender();
}

// The panel and its three buttons move by the same delta, so they stay in line during a slide.
void MAHJONG_GAME_MANAGER::fMoveTitlePanel(float dy) {
  sMove(_pTitlePanel, dy);
  sMove(_pPlayBtn, dy);
  sMove(_pQuitBtn, dy);
  sMove(_pPlayersBtn, dy);
}

// The profile is read again from the player file before the menus are rebuilt, so LoadMenus sees
// the new profile. The trophies of the old profile are cleared.
void MAHJONG_GAME_MANAGER::fReloadProfile() {
  delete _pProfile;
  _pProfile = new PLAYER_PROFILE(_sPlayerFile.c_str(), std::wstring());
  _trophies.fClear();
  UnloadMenus();
  LoadMenus();
  // The reloaded profile holds the final values of any count-up: nothing is left to count.
  _bIncrementAnim = false;
  _career.fClearCountUp();
  if (_pFontRegular) _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
}

// With noAllowed false the No button is disabled, so the entry cannot be dismissed. Deleting the
// last player uses this.
void MAHJONG_GAME_MANAGER::fOpenNameEntry(bool noAllowed) {
  if (_pFontRegular) _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
  _pSelectBox->ShowYN(fText("typenewplname"), kCx, kH / 2);
  _pSelectBox->_bNameTaken = false;
  _pSelectBox->_bEntryMode = true;
  if (!noAllowed) _pSelectBox->fGetNoButton()->fSetNotActive();
  if (QC_GUI_LINEBOX* line = _pSelectBox->fGetLineBox()) {
    line->fSetFocus(true);
    line->fSetEnabled(true);
  }
}

// While the player has no name the title offers the name entry instead of play, so the name
// needs no check against the list.
int MAHJONG_GAME_MANAGER::UpdateTitleScreen() {
  fTitleScreen_Update_Particles();
  if (_fadeScreen.isActive()) return 0;
  // The slide returns an absolute y, and everything moves by its difference from the panel's y.
  // For example, panel at 500 and slide value 520 move all four items 20 down.
  if (_slidePanel.isActive()) {
    const float before = sPos(_pTitlePanel).y;
    fMoveTitlePanel(_slidePanel.Update(sfDt) - before);
    return 0;
  }
  // A panel below the screen means the Play slide is over, so the state chosen for _iNewGameState
  // takes over.
  if (sPos(_pTitlePanel).y > kH) {
    SwitchTonewGameState();
    return 0;
  }
  // The select box asks one of two things here: the name entry, or the quit question.
  if (_pSelectBox->fIsShowYN()) {
    if (_pSelectBox->_bEntryMode) {
      QC_GUI_LINEBOX* line = _pSelectBox->fGetLineBox();
      line->fSetFocus(true);
      _pSelectBox->fUpdate();
      const std::wstring name = PLAYER_LIST::fTrimName(line->fGetText());
      // A blank or all-trimmed name makes Yes do nothing.
      if (_pSelectBox->Update() == BASE_MESSAGE_BOX::ANSWER_YES && !name.empty()) {
        _sChosenName = name;
        const bool saved = PLAYER_LIST::AddNewPlayer(_pProfile, _sChosenName, _sPlayerFile) == 1;
        _pSelectBox->Hide();
        _pSelectBox->_bEntryMode = false;
        // Without a writable player file the new player plays on from memory.
        const PLAYER_PROFILE unsaved(*_pProfile);
        // fReloadProfile reads the profile from the file. If saving failed, the copy taken before
        // puts the new player's in-memory profile back.
        fReloadProfile();
        if (!saved) *_pProfile = unsaved;
        sColor(_pFontBold, MAHJONG_CONSTS::GetInstance()->_clrPlayerName);
        LoadStartComics();
      }
      return 0;
    }
    // Only the quit question reaches this line, so Yes ends the game.
    if (_pSelectBox->Update() == BASE_MESSAGE_BOX::ANSWER_YES) return QUIT;
    return 0;
  }
  if (sClicked(_pPlayBtn)) {
    if (!_pProfile->_sName.empty()) {
      if (sounds) sounds->Play("button_play_click.ogg");
      const float y = sPos(_pTitlePanel).y;
      _slidePanel.Start(y, y + kPlayDrop, fade_in_out_time);
      // A player who has already seen the start comics goes straight to the packs. Otherwise the
      // comics load while the panel drops.
      if (_pProfile->_bSeenStartComics) {
        _iNewGameState = GS_PACKS;
        if (_pFontRegular) _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
        return 0;
      }
      LoadStartComics();
    } else {
      fClick();
      fOpenNameEntry(true);
      _pSelectBox->fGetLineBox()->fClear();
    }
  } else if (sClicked(_pQuitBtn)) {
    fClick();
    _pSelectBox->ShowYN(fText("want2quit"), kW / 2, kH / 2);
    _pSelectBox->_bEntryMode = false;
  } else if (sClicked(_pPlayersBtn)) {
    fClick();
    // The state switches at once. The select panel is pushed off by the panel offset, and the OK
    // button is placed relative to that shifted y so it travels with the panel. Both then slide to
    // the centre while the dark quad fades in.
    _iGameState = GS_SELECT_PLAYER;
    if (_pFontRegular) _pFontRegular->fSetHotSpot(QETEC::HS_TOP_LEFT);
    fMoveSelectPanel(static_cast<float>(MAHJONG_CONSTS::GetInstance()->_iPanelOffset));
    _pSelectOkBtn->fSetPos(kCx, sPos(_pSelectPanel).y + 256.0f);
    _slidePanel.Start(sPos(_pSelectPanel).y, kH / 2, fade_in_out_time);
    _fadeScreen.Start(_pDarkQuad, fade_in_out_time, true);
  }
  return 0;
}

// Before a name exists the greeting ends with the welcome itself: a comma or colon that leads to the
// name is left out.
std::wstring MAHJONG_GAME_MANAGER::fTitleGreeting() const {
  std::wstring welcome = fText("welcome");
  // With a name, the greeting puts the name on a second line after five spaces.
  if (!_pProfile->_sName.empty()) return welcome + L"\n     " + _pProfile->_sName;
  while (!welcome.empty() && std::wstring(L" ,:;").find(welcome.back()) != std::wstring::npos) welcome.pop_back();
  return welcome + L"\n  ";
}

// Draw order matters: the particles go over the buttons, the text over the particles, and the fade
// quad goes last so that it covers everything.
void MAHJONG_GAME_MANAGER::RenderTitleScreen() {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  _pTitleBack->fRender();
  if (_pLogo) _pLogo->fRender();
  if (!_sLegalText.empty() && _pFontRegular) {
    _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontRegular, consts->_clrText);
    _pFontRegular->Render(_ptLegalPos.x, _ptLegalPos.y, _sLegalText.c_str());
  }
  _pTitlePanel->fRender();
  _pQuitBtn->fRender();
  _pPlayersBtn->fRender();
  _pPlayBtn->fRender();
  fTitleScreen_Render_Particles();
  const QS_VECTOR2 panel = sPos(_pTitlePanel);
  if (_pFontStroke) {
    sColor(_pFontStroke, consts->_clrPlayerName);
    _pFontStroke->Render(static_cast<int>(panel.x + _vGreetingShift.x), static_cast<int>(panel.y + _vGreetingShift.y),
                         fTitleGreeting().c_str());
  }
  if (_pFontBold) {
    sColor(_pFontBold, consts->_clrButtons);
    // The labels are drawn 5 pixels below the centres of the Players and Quit buttons.
    _pFontBold->Render(static_cast<int>(_pPlayersBtn->fGetPos().x), static_cast<int>(_pPlayersBtn->fGetPos().y + 5),
                       fText("players").c_str());
    _pFontBold->Render(static_cast<int>(_pQuitBtn->fGetPos().x), static_cast<int>(_pQuitBtn->fGetPos().y + 5),
                       fText("quit").c_str());
  }
  // The select box is drawn here only in the title state. In the select-player state
  // RenderSelectPlayer draws it.
  if (_iGameState == GS_TITLE && _pFontRegular) {
    _pSelectBox->Render(_pFontRegular, std::wstring());
    fRenderNamePrompt(_pFontRegular);
  }
  _pFadeQuad->fRender();
}

// The entry box shows its line instead of its text: the question stands above the line.
void MAHJONG_GAME_MANAGER::fRenderNamePrompt(QC_FONT* font) {
  if (!_pSelectBox->fIsShowYN() || !_pSelectBox->_bEntryMode) return;
  // The caller's hot spot is saved and restored, so the prompt's centring does not leak into later
  // text. The prompt stands 80 pixels above the box centre.
  const QETEC::HOT_SPOT anchor = font->fGetHotSpot();
  font->fSetHotSpot(QETEC::HS_CENTER);
  sColor(font, MAHJONG_CONSTS::GetInstance()->_clrText);
  const QS_VECTOR2 box = _pSelectBox->GetPos();
  font->Render(static_cast<int>(box.x), static_cast<int>(box.y - 80.0f), fText("typenewplname").c_str());
  font->fSetHotSpot(anchor);
}

// The panel and highlight are created only once. The select box, its entry line and the rows are
// rebuilt on every call from the player file. The current profile's name picks the selected row,
// or row 0 if no row matches.
void MAHJONG_GAME_MANAGER::LoadSelectPlayerScreeen() {
  if (!_pSelectPanel) {
    _pSelectPanel = fSprite("ChangePlayerScreenTitle_back.png");
    _pSelectHighlight = fSprite("ChangePlayerScreenTitle_select.png");
    _pSelectHighlight->fSetSize(461, 50);
    _pSelectHighlight->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  }
  sSetPos(_pSelectPanel, kCx, kH / 2);
  delete _pSelectBox;
  _pSelectBox = new SELECT_PLAYER_MSG_BOX();
  // The entry line gives its picture's subscription back when it goes: it gets one of its own.
  QS_TEXTURE* field = qcGAME->fResGetImage("PackName_button.png");
  auto* line = new QC_GUI_LINEBOX(1, field, _pFontBold);
  line->fSetInputArea(10.0f, 0.0f, 8.0f, 25.0f);
  line->fSetForbiddenSymbols(PLAYER_LIST::REFUSED_NAME_CHARACTERS);
  _pSelectBox->fSetLineBox(line);
  // Each row owns its delete button through a raw pointer, so the buttons are freed before the
  // rows are cleared.
  for (PLAYER_NAME& row : _vPlayerRows) delete row._pDelete;
  _vPlayerRows.clear();
  for (const std::wstring& name : PLAYER_LIST::fReadPlayerNames(_sPlayerFile)) fAddPlayerRow(name);
  sSetPos(_pSelectHighlight, kCx, kFirstRowY);
  _iSelectedRow = 0;
  // If names repeat, the last matching row wins.
  for (int index = 0; index < static_cast<int>(_vPlayerRows.size()); ++index) {
    if (_pProfile && _vPlayerRows[index]._sName == _pProfile->_sName) _iSelectedRow = index;
  }
  fSelectRow(_iSelectedRow);
  fPlaceAddButton();
  if (!_pSelectOkBtn) _pSelectOkBtn = fButton("Ok_middle.png", UI_CIRCLE);
  _pSelectOkBtn->fSetPos(kCx, kH / 2 + 258.0f);
  _bPlayersChanged = false;
}

// A new row goes below the last row's delete button: y = trunc(lastY + height * 1.15 - 5). For
// example, lastY 221 and height 40 give 262. The first row goes at kFirstRowY.
void MAHJONG_GAME_MANAGER::fAddPlayerRow(const std::wstring& name) {
  PLAYER_NAME row;
  row._sName = name;
  row._pDelete = fButton("DeleteButton_smoll.png", UI_CIRCLE);
  float y = kFirstRowY;
  if (!_vPlayerRows.empty()) {
    const QC_AUTOBUTTON5* last = _vPlayerRows.back()._pDelete;
    y = std::trunc(last->fGetPos().y + last->fGetHeight() * 1.15f - 5.0f);
  }
  row._pDelete->fSetPos(kCx + kDeleteX, y);
  _vPlayerRows.push_back(row);
}

// The highlight marks a row by its place in the list; the bar is drawn on that row.
void MAHJONG_GAME_MANAGER::fSelectRow(int index) {
  _iSelectedRow = index;
  if (index >= 0 && index < static_cast<int>(_vPlayerRows.size())) {
    sSetPos(_pSelectHighlight, kCx, _vPlayerRows[index]._pDelete->fGetPos().y);
  }
}

// Rows are restacked from the panel's current y with the same step fAddPlayerRow uses, so the list
// closes up after a deletion.
void MAHJONG_GAME_MANAGER::fLayOutPlayerRows() {
  float y = sPos(_pSelectPanel).y - 139.0f;
  for (PLAYER_NAME& row : _vPlayerRows) {
    row._pDelete->fSetPos(kCx + kDeleteX, y);
    y = std::trunc(y + row._pDelete->fGetHeight() * 1.15f - 5.0f);
  }
}

// The add button is rebuilt on every call. It is absent when PLAYER_LIST refuses another player
// for the current count. Otherwise it sits left of centre at the y a next row would take.
void MAHJONG_GAME_MANAGER::fPlaceAddButton() {
  delete _pAddPlayerBtn;
  _pAddPlayerBtn = nullptr;
  if (!PLAYER_LIST::fCanAddPlayer(static_cast<int>(_vPlayerRows.size()))) return;
  _pAddPlayerBtn = fButton("PlusButton_smoll.png", UI_CIRCLE);
  float y = sPos(_pSelectPanel).y - 139.0f;
  if (!_vPlayerRows.empty()) {
    const QC_AUTOBUTTON5* last = _vPlayerRows.back()._pDelete;
    y = last->fGetPos().y + last->fGetHeight() * 1.15f - 5.0f;
  }
  _pAddPlayerBtn->fSetPos(kCx - kDeleteX, y);
}

void MAHJONG_GAME_MANAGER::fMoveSelectPanel(float dy) {
  sMove(_pSelectPanel, dy);
  sMove(_pSelectHighlight, dy);
  // _pAddPlayerBtn may be null here, and the button overload of sMove skips it.
  sMove(_pAddPlayerBtn, dy);
  sMove(_pSelectOkBtn, dy);
  for (PLAYER_NAME& row : _vPlayerRows) sMove(row._pDelete, dy);
}

void MAHJONG_GAME_MANAGER::UpdateSelectPlayer() {
  if (_slidePanel.isActive()) {
    const float before = sPos(_pSelectPanel).y;
    fMoveSelectPanel(_slidePanel.Update(sfDt) - before);
    return;
  }
  // Once the closing slide has taken the panel above the screen top and the fade is done, the
  // title returns. The profile is reloaded only if the chosen name differs from the profile's name
  // or the list changed.
  if (sPos(_pSelectPanel).y < 0.0f && !_fadeScreen.isActive()) {
    if (_pProfile->_sName != _sChosenName || _bPlayersChanged) {
      _bPlayersChanged = false;
      fReloadProfile();
      SetUpSettings();
    }
    _iGameState = GS_TITLE;
    return;
  }
  if (_pSelectBox->fIsShowYN()) {
    QC_GUI_LINEBOX* line = _pSelectBox->fGetLineBox();
    if (_pSelectBox->_bEntryMode) {
      // Any time in the entry counts as a change, so leaving the screen afterwards reloads the
      // profile.
      _bPlayersChanged = true;
      line->fSetFocus(true);
      line->fSetEnabled(true);
      _pSelectBox->fUpdate();
      const int answer = _pSelectBox->Update();
      const std::wstring name = PLAYER_LIST::fTrimName(line->fGetText());
      if (answer == BASE_MESSAGE_BOX::ANSWER_YES && !name.empty()) {
        _sChosenName = name;
        // A duplicate name plays the error sound and keeps the box open with _bNameTaken set.
        // RenderSelectPlayer passes the plexists text to the box.
        if (PLAYER_LIST::fPlayerExists(_sPlayerFile, _sChosenName)) {
          if (sounds) sounds->Play("error.ogg");
          _pSelectBox->_bNameTaken = true;
          line->fSetFocus(true);
          return;
        }
        _pSelectBox->_bNameTaken = false;
        // The new player is written from a copy, so the current profile stays as it is. The new
        // row is selected, but it is loaded only when the screen is left.
        PLAYER_PROFILE created(*_pProfile);
        PLAYER_LIST::AddNewPlayer(&created, _sChosenName, _sPlayerFile);
        _pSelectBox->Hide();
        _pSelectBox->_bEntryMode = false;
        line->fClear();
        fAddPlayerRow(_sChosenName);
        fSelectRow(static_cast<int>(_vPlayerRows.size()) - 1);
        fPlaceAddButton();
      } else if (answer == BASE_MESSAGE_BOX::ANSWER_YES) {
        line->fSetFocus(true);
      } else if (answer == BASE_MESSAGE_BOX::ANSWER_NO && !_vPlayerRows.empty()) {
        _pSelectBox->_bEntryMode = false;
        line->fClear();
      }
      return;
    }
    // Outside the entry, the box asks only the delete question, so Yes deletes the selected row.
    if (_pSelectBox->Update() != BASE_MESSAGE_BOX::ANSWER_YES) return;
    if (_iSelectedRow < 0 || _iSelectedRow >= static_cast<int>(_vPlayerRows.size())) {
      _pSelectBox->Hide();
      return;
    }
    const auto row = _vPlayerRows.begin() + _iSelectedRow;
    PLAYER_LIST::fDeletePlayer(_sPlayerFile, row->_sName);
    // Clearing the profile's name makes the exit check see a change, so the profile is reloaded.
    _pProfile->_sName.clear();
    delete row->_pDelete;
    _vPlayerRows.erase(row);
    _bPlayersChanged = true;
    if (!_vPlayerRows.empty()) {
      fLayOutPlayerRows();
      fPlaceAddButton();
      // The highlight keeps its place, now on the next player, or moves up to the last row.
      fSelectRow(std::min(_iSelectedRow, static_cast<int>(_vPlayerRows.size()) - 1));
      _pSelectBox->Hide();
    } else {
      fPlaceAddButton();
      _pSelectBox->Hide();
      // After the last player is deleted, the entry opens with No disabled, so a new name is
      // required.
      fOpenNameEntry(false);
    }
    return;
  }
  for (int index = 0; index < static_cast<int>(_vPlayerRows.size()); ++index) {
    PLAYER_NAME& row = _vPlayerRows[index];
    const float y = row._pDelete->fGetPos().y;
    if (sClicked(row._pDelete)) {
      fClick();
      fSelectRow(index);
      _pSelectBox->ShowYN(fText("deleteplayer") + L"\n" + row._sName + L"?", kCx, kH / 2);
      _pSelectBox->_bNameTaken = false;
      _pSelectBox->_bEntryMode = false;
      return;
    }
    const float b = row._pDelete->fGetWidth();
    const bool released = QC_AUTOBUTTON5::sWentUp(VK_LBUTTON);
    // A mouse release selects a row inside an area 504 pixels wide starting 220 left of centre.
    // Its height is the delete button's width, centred on the row's y.
    if (released && qcINPUT && qcINPUT->fIsMouseInFrame(kCx - 220.0f, y - b / 2, 504.0f, b)) fSelectRow(index);
  }
  // OK, Enter and Escape all confirm the selected row: it is written to the player file as the
  // chosen player. The panel then slides back to the panel offset while the dark quad fades out.
  if (sClicked(_pSelectOkBtn) || sKeyReleased(VK_RETURN) || sKeyReleased(VK_ESCAPE)) {
    fClick();
    if (_iSelectedRow >= 0 && _iSelectedRow < static_cast<int>(_vPlayerRows.size())) {
      const std::wstring& name = _vPlayerRows[_iSelectedRow]._sName;
      PLAYER_LIST::fChoosePlayer(_sPlayerFile, name);
      _sChosenName = name;
    }
    _slidePanel.Start(sPos(_pSelectPanel).y, static_cast<float>(MAHJONG_CONSTS::GetInstance()->_iPanelOffset),
                      fade_in_out_time);
    _fadeScreen.Start(_pDarkQuad, fade_in_out_time, false);
  } else if (sClicked(_pAddPlayerBtn)) {
    fClick();
    fOpenNameEntry(true);
    QC_GUI_LINEBOX* line = _pSelectBox->fGetLineBox();
    line->fClear();
  }
}

void MAHJONG_GAME_MANAGER::RenderSelectPlayer() {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  _pDarkQuad->fRender();
  _pSelectPanel->fRender();
  // The highlight is shown only when there are rows to mark.
  if (!_vPlayerRows.empty()) _pSelectHighlight->fRender();
  if (_pFontBold) {
    _pFontBold->fSetHotSpot(QETEC::HS_MIDDLE_LEFT);
    sColor(_pFontBold, consts->_clrPlayersList);
  }
  for (PLAYER_NAME& row : _vPlayerRows) {
    if (_pFontBold) {
      // Names are drawn left-anchored at 210 pixels left of centre, on the delete button's y.
      _pFontBold->Render(static_cast<int>(kCx - 210.0f), static_cast<int>(row._pDelete->fGetPos().y),
                         row._sName.c_str());
    }
    row._pDelete->fRender();
  }
  if (_pAddPlayerBtn) _pAddPlayerBtn->fRender();
  _pSelectOkBtn->fRender();
  if (_pFontBig) {
    sColor(_pFontBig, consts->_clrTitle);
    const QS_VECTOR2 panel = sPos(_pSelectPanel);
    _pFontBig->Render(static_cast<int>(panel.x), static_cast<int>(panel.y - 238.0f), fText("changeplscr").c_str());
  }
  if (_pFontBold) {
    // The hot spot goes back to centre before the box and the prompt are drawn.
    _pFontBold->fSetHotSpot(QETEC::HS_CENTER);
    _pSelectBox->Render(_pFontBold, fText("plexists"));
    fRenderNamePrompt(_pFontBold);
  }
}
