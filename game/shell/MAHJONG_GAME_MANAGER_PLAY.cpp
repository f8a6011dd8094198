// Playing a level: its start from a level button (the board is created on the first start and
// reused), the play update with the board's result codes and the questions asked in play, the end
// of a won level, the in-game panel's callbacks, the pause on focus loss, the hint highlight, the
// tile-set reload after the options, and the drawing of the board's three screens.
#include <algorithm>
#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/robots/QC_BOT_BLOB.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/shell/TUTORIAL.h"
#include "game/ui/BASE_MESSAGE_BOX.h"

using namespace QEL;

namespace {
constexpr float kW = static_cast<float>(siSCREEN_WIDTH);
constexpr float kH = static_cast<float>(siSCREEN_HEIGHT);
// Where the level buttons wait off screen once a level has been opened.
constexpr float kLevelButtonsAwayX = 1590.0f;
// The board's moves count after a no-moves answer, so that the board does not ask again until it
// has recounted.
constexpr int kNoMovesSilenced = 100;
// Keys of the texts the box shows during a level.
constexpr const char* kQuitQuestion = "want2quit";
constexpr const char* kRestartQuestion = "restartlevel";
constexpr const char* kLevelFail = "level_fail";
constexpr const char* kNoMovesButBonus = "no_moves_but_bonus";

// "pk" + pack + "lv" + level + ".xml": pack 1, level 3 is pk1lv3.xml.
std::string sLevelFile(int pack, int level) {
  return "pk" + std::to_string(pack) + "lv" + std::to_string(level) + ".xml";
}
}  // namespace

void MAHJONG_GAME_MANAGER::fUnloadPlay() {
  fDeleteBoard();
  delete _pTutorial;
  delete _pStarsBlob;
  delete _pStartBtn;
  delete _pTutSkipBtn;
  for (QC_SPRITE* sprite : {_pTipQuad, _pLevelPanel, _pEndPanel, _pPanelStar, _pTimeIcon, _pStepIcon, _pSpecialIcon,
                            _pMoneyIcon, _pTutStrip, _pTutArrow}) {
    delete sprite;
  }
}

void MAHJONG_GAME_MANAGER::fDeleteBoard() {
  delete _pLayout;
  _pLayout = nullptr;
}

void MAHJONG_GAME_MANAGER::fStartLevel(int level) {
  if (sounds) sounds->Play("button_level_click.ogg");
  // The money and experience still counting are the player's before the level begins.
  fFinishCountUp();
  _career.fClearUnlockQueue();
  if (!_pTutorial) _pTutorial = new TUTORIAL(kW, kH, fade_in_out_time);
  if (!_pLayout) {
    _pLayout = new MAHJONG_LAYOUT(_pProfile->_sTileset.c_str(), _pProfile, true, _pBackground, _pDarkQuad2);
    GAME_MENU* menu = _pLayout->_pGameMenu;
    menu->fSetCallBack(GMCB_REPLAY, [this] { fEventRestartLevel(); });
    menu->fSetCallBack(GMCB_OPTIONS, [this] { fEventShowOptions(); });
    menu->fSetCallBack(GMCB_MAIN_MENU, [this] { fEventExitToMainMenu(); });
    menu->fSetCallBack(GMCB_TUTORIALS, [this] { fEventShowHelp(); });
    _pLayout->fSetClickAnywhereText(fText("pleaseclickanywhere").c_str());
  }
  _iCurLevel = level;
  _pLayout->LoadFromXML(sLevelFile(_iCurPack, level).c_str());
  _pLayout->StartGame(_iCurPack, level);
  _pLayout->_pGameMenu->SetupAbilitiesAndBonuses(_pProfile);
  LoadStartLevelScreen();
  if (_pProfile->_bSeenEndComics) {
    _pProfile->_iLastLevel = level;
    _pProfile->_iLastPack = _iCurPack;
  }
  if (_pTutorial->fArm(*_pProfile, _iCurPack, level, _pLocManager)) _pLayout->_pGameMenu->_bonusItem.fSetNotActive();
  _iSpecialsWanted = _pLayout->_iSpecsLeft;
  if (!_vLevelButtons.empty()) {
    _slideContent.Start(_vLevelButtons[0]->fGetPos().x, kLevelButtonsAwayX, fade_in_out_time);
  }
  const float x = _pMenuBack->fGetTransform()->fGetPosPoint().x;
  _slidePanel.Start(x, x + static_cast<float>(MAHJONG_CONSTS::GetInstance()->_iPanelOffset), fade_in_out_time);
  _iNewGameState = GS_LEVEL_START;
}

void MAHJONG_GAME_MANAGER::fStartLevel(const QC_AUTOBUTTON5* button) {
  const auto found = std::find(_vLevelButtons.begin(), _vLevelButtons.end(), button);
  if (found != _vLevelButtons.end()) fStartLevel(static_cast<int>(found - _vLevelButtons.begin()) + 1);
}

// Entering the start panel's state: the side columns of the in-game panel come in.
void MAHJONG_GAME_MANAGER::fEnterLevelStart() {
  if (_pPanelStar) _pPanelStar->fSetFrame(2, 1, 1);
  _bPanelShown = false;
  _slideHud.Start(static_cast<float>(MAHJONG_CONSTS::GetInstance()->_iPanelOffset), 0.0f, fade_in_out_time);
  if (_pLayout) _slideContent.Start(_pLayout->_pGameMenu->_fSlotsOffset, 0.0f, fade_in_out_time);
}

void MAHJONG_GAME_MANAGER::fEnterGame() {
  if (_pTutorial && _pTutorial->fRunning()) fNextTutMessage();
  // The values from before the level are the full ones, never a count-up's half-way values.
  fFinishCountUp();
  if (_pProfile) _career.fSnapshot(*_pProfile);
  _iTargetMoney = _career.fTargetMoney();
  _iTargetXP = _career.fTargetXP();
  if (_pFontBold) _pFontBold->fSetColor(static_cast<int>(MAHJONG_CONSTS::GetInstance()->_clrHelp._ulColor));
  if (_pLayout && _pLayout->_fTipDelay > 0.0f && !_pTipQuad) fCreateTipQuad();
}

void MAHJONG_GAME_MANAGER::fCreateTipQuad() {
  _pTipQuad = fSprite("board.png");
  _pTipQuad->fSetSize(6 * chip_offset_x + layout_chip_width, 4 * chip_offset_y + layout_chip_height);
  _pTipQuad->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
}

void MAHJONG_GAME_MANAGER::UpdateGame() {
  MAHJONG_LAYOUT* board = _pLayout;
  if (!board) return;
  board->UpdateEffects();
  board->UpdateShowRobot();
  if (board->_pTip1 && board->_pTip2) UpdateTip();
  if (board->UpdateHideLvlRobot()) {
    if (_iNewGameState == GS_LEVEL_START) {
      // The tiles of the abandoned try have flown out: the level starts again.
      _iGameState = GS_LEVEL_START;
      board->RestartGame(sLevelFile(_iCurPack, _iCurLevel).c_str());
      board->_pGameMenu->SetupAbilitiesAndBonuses(_pProfile);
      if (_pTutorial->fRunning()) board->_pGameMenu->_bonusItem.fSetNotActive();
      LoadStartLevelScreen();
      return;
    }
    if (_bReloadTileset) {
      _bReloadTileset = false;
      board->fLoadChipSet(_pProfile->_sTileset.c_str(), MAHJONG_LAYOUT::CHIPSET_COLUMNS, MAHJONG_LAYOUT::CHIPSET_ROWS);
      board->StartShowLevel();
    }
  }
  if (_pMsgBox->fIsOpen()) {
    fUpdateGameBox();
    return;
  }
  const int code = board->fUpdate();
  CheckTrophies(code);
  fOnBoardCode(code);
}

// The box asked during play: the skip question belongs to the tutorial's own update.
void MAHJONG_GAME_MANAGER::fUpdateGameBox() {
  if (_sPlayQuestion == "skiptutorial") return;
  const int answer = _pMsgBox->Update();
  if (answer == BASE_MESSAGE_BOX::ANSWER_NO) _sPlayQuestion.clear();
  if (answer != BASE_MESSAGE_BOX::ANSWER_YES) return;
  _pMsgBox->Hide();
  const std::string question = _sPlayQuestion;
  _sPlayQuestion.clear();
  fOnGameAnswer(question);
}

void MAHJONG_GAME_MANAGER::fOnGameAnswer(const std::string& question) {
  if (question == kQuitQuestion) {
    _iGameState = GS_LEVEL_START;
    _iNewGameState = GS_PACK_LEVELS;
    _pTutorial->fStop();
    // The start panel rests above the screen for one fade time before the level is left.
    const float y = _pLevelPanel->fGetTransform()->fGetPosPoint().y;
    _slidePanel.Start(y, y, fade_in_out_time);
  } else if (question == kRestartQuestion || question == kLevelFail) {
    _pLayout->StartHideRobot();
    _pTutorial->fRearm(*_pProfile, _iCurPack, _iCurLevel);
    LoadStartLevelScreen();
    _iNewGameState = GS_LEVEL_START;
    if (question == kLevelFail) _pLayout->_iMovesAvailable = kNoMovesSilenced;
  } else if (question == kNoMovesButBonus) {
    _pLayout->Action();
    _pLayout->_pGameMenu->_bonusItem.fSetNotActive();
    _pLayout->PlayerBonus(PLAYER_PROFILE::BONUS_TOSS_CHIPS);
    _pLayout->_iMovesAvailable = kNoMovesSilenced;
  }
}

void MAHJONG_GAME_MANAGER::fOnBoardCode(int code) {
  switch (code) {
    case MAHJONG_LAYOUT::RESULT_PAIR_REMOVED:
      UpdateTutorial(true);
      break;
    case MAHJONG_LAYOUT::RESULT_LEVEL_WON:
      _pLayout->DropChipsOnLevelComplete();
      break;
    case MAHJONG_LAYOUT::RESULT_NO_MOVES:
      if (!_pTutorial->fHoldsNoMovesBox(code)) fAskInGame(kLevelFail, false);
      return;
    case MAHJONG_LAYOUT::RESULT_NO_MOVES_BUT_BONUS:
      if (!_pTutorial->fHoldsNoMovesBox(code)) fAskInGame(kNoMovesButBonus, false);
      return;
    case MAHJONG_LAYOUT::RESULT_LEVEL_OVER:
      LevelComplete();
      break;
    default:
      break;
  }
  if (_pTutorial->fReleaseOn(code)) {
    // The tiles the message locked are free again.
    _pLayout->fCheckIsFreeForAll();
    _pLayout->CalcAvailableMoves();
  }
}

void MAHJONG_GAME_MANAGER::fAskInGame(const char* key, bool yesNo) {
  _sPlayQuestion = key;
  if (yesNo) {
    _pMsgBox->ShowYN(fText(key), kW / 2, kH / 2);
  } else {
    _pMsgBox->ShowOK(fText(key), kW / 2, kH / 2);
  }
}

void MAHJONG_GAME_MANAGER::LevelComplete() {
  if (_pMoneyIcon) _pMoneyIcon->fSetColor(QS_COLOR(0xFFFFFFFFu), QS_COLOR(0xFFFFFFFFu), QS_COLOR(0xFFFFFFFFu),
                                          QS_COLOR(0xFFFFFFFFu));
  _career.fLevelFinished(*_pProfile, _iCurPack, _iCurLevel);
  fLoadEndLevelScreen();
  _iCurScore = _pLayout->_pGameMenu->ScoreGet();
  _pProfile->fSetMaxScore(_iCurPack, _iCurLevel, _iCurScore);
  _iBestScore = _pProfile->fGetMaxScore(_iCurPack, _iCurLevel);
  _career.fSaveProfile(*_pProfile);
}

void MAHJONG_GAME_MANAGER::fEventRestartLevel() { fAskInGame(kRestartQuestion, true); }

void MAHJONG_GAME_MANAGER::fEventExitToMainMenu() { fAskInGame(kQuitQuestion, true); }

// Only play reacts to the focus (the glue mutes and restores the sound itself): the board pauses.
void MAHJONG_GAME_MANAGER::fMahjongFocusGet() {
  if (_iGameState == GS_GAME && _pLayout) _pLayout->fStartPauseFade(false);
}

void MAHJONG_GAME_MANAGER::fMahjongFocusLost() {
  if (_iGameState == GS_GAME && _pLayout) _pLayout->fStartPauseFade(true);
}

void MAHJONG_GAME_MANAGER::UpdateTip() {
  if ((_pTutorial && _pTutorial->fRunning()) || !_pTipQuad) return;
  _fadeFlicker.Update(sfDt);
  if (!_fadeFlicker.isActive()) {
    _fadeFlicker.Start(_pTipQuad, MAHJONG_CONSTS::GetInstance()->_fAbilityShowTipFlickering, !_fadeFlicker.isFadeIn());
  }
}

void MAHJONG_GAME_MANAGER::RenderTip() {
  if (!_pTipQuad || !_pLayout) return;
  for (const MAHJONG_CHIP* tile : {_pLayout->_pTip1, _pLayout->_pTip2}) {
    if (!tile) continue;
    const QS_VECTOR2 pos = tile->GetPos();
    const float layer = static_cast<float>(tile->GetLevel());
    _pTipQuad->fRender(pos.x + layer * static_cast<float>(chip_offset_x),
                       pos.y - layer * static_cast<float>(chip_offset_y) - static_cast<float>(chip_offset_y), 0.0f,
                       1.0f, 1.0f);
  }
}

// The board and what lies over it, for play and the two panels: the room behind, the tiles with
// their pop-ups, the hint, the tutorial strip, the in-game panel and the panel of the state.
void MAHJONG_GAME_MANAGER::fRenderPlay() {
  if (_pRoomBack) {
    _pRoomBack->fRender();
  } else {
    _pBackground->fRender();
  }
  if (!_pLayout) return;
  _pLayout->fRender(_pFontBold, _pMoneyIcon);
  if (_iGameState == GS_GAME && _pLayout->_pTip1 && _pLayout->_pTip2) RenderTip();
  if (_iGameState != GS_LEVEL_END) fRenderTutStrip();
  if (_bShowGUI) _pLayout->fRenderGUI(_pFontRegular);
  if (_iGameState == GS_LEVEL_START && _bPanelShown) RenderStartLevelScreen();
  if (_iGameState == GS_LEVEL_END) RenderEndLevelScreen();
}
