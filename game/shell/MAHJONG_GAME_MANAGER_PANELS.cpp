// The panels over the board: the level start panel with the level's goals and Start, the level end
// panel with its stars popping one after another, the best and the current score and Next, and the
// tutorial's strip with its texts, arrows, highlights and skip question.
#include <pugixml.hpp>

#include <cmath>
#include <cwchar>
#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/platform/QS_VKEYS.h"
#include "framework/robots/QC_BOT_BLOB.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"
#include "game/shell/LEVEL_PANELS.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/shell/TUTORIAL.h"
#include "game/ui/BASE_MESSAGE_BOX.h"

using namespace QEL;

namespace {
constexpr float kW = static_cast<float>(siSCREEN_WIDTH);
constexpr float kH = static_cast<float>(siSCREEN_HEIGHT);
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kStripColour = 0x7FFFFFFFu;
// Key of the skip question: fAskInGame opens it and _sPlayQuestion holds it while it is up, so the
// start screen leaves its message box to UpdateTutorial, which reads the answer.
constexpr const char* kSkipQuestion = "skiptutorial";
// The start panel waits this far above the middle; both panels leave to this y.
constexpr float kStartPanelAbove = 500.0f;
// Above the screen's top edge: once a panel's slide ends here, its y is below 0, and the update
// methods take that to mean the panel has left.
constexpr float kPanelAwayY = -300.0f;
constexpr float kStartButtonAboveEdge = 24.0f;
constexpr float kEndButtonBelow = 256.0f;
constexpr float kEndTopAbove = 140.0f;
constexpr float kLineStep = 45.0f;
// The items of the in-game panel while the start panel is up.
constexpr int kItemInset = 60;
// Pixels above the screen's bottom.
constexpr int kItemAboveBottom = 50;

QS_VECTOR2 sPos(const QC_SPRITE* sprite) { return sprite->fGetTransform()->fGetPosPoint(); }
bool sKeyReleased(int key) { return qcINPUT && qcINPUT->fKeyUp(key); }
// fUpdate runs on every call, so a button checked here is also updated here; a null button is
// never clicked.
bool sClicked(QC_AUTOBUTTON5* button) { return button && button->fUpdate() == QC_AUTOBUTTON5::CLICKED; }
bool sConfirmed(QC_AUTOBUTTON5* button) {
  // The button is updated first; Return or Escape confirm as well as a click.
  const bool clicked = sClicked(button);
  return clicked || sKeyReleased(PLATFORM::VK_RETURN) || sKeyReleased(PLATFORM::VK_ESCAPE);
}
// Top byte of the first corner's colour, 0 to 255; the end screen uses it to see whether its fade
// quad is still visible.
int sAlpha(const QC_SPRITE* sprite) { return static_cast<int>(sprite->fGetColor(0)._ulColor >> 24); }
void sColor(QC_FONT* font, const QS_COLOR& colour) { font->fSetColor(static_cast<int>(colour._ulColor)); }

// A text of the strings table with its first conversion ("%i", "%s", "%lld" ...) replaced by the
// value: the table's texts are data, never handed to a formatter.
std::wstring sFill(const std::wstring& format, const std::wstring& value) {
  // Only the first '%' counts: "Moves: %i left" with "12" gives "Moves: 12 left", and for "%lld"
  // the search skips the 'l's to 'd', so all four characters go. With no '%', or no conversion
  // letter after it, the text comes back unchanged.
  const size_t start = format.find(L'%');
  if (start == std::wstring::npos) return format;
  const size_t end = format.find_first_of(L"diuseEfgxXc", start + 1);
  if (end == std::wstring::npos) return format;
  return format.substr(0, start) + value + format.substr(end + 1);
}

// A sprite's frame of a grid of two side by side, at half the texture's width.
void sHalfFrame(QC_SPRITE* sprite) {
  // Integer halving: a 256-pixel-wide texture gives 128-pixel frames, and the hot spot is set
  // again for the new size.
  sprite->fSetSize(static_cast<int>(sprite->fGetWidth()) / 2, static_cast<int>(sprite->fGetHeight()));
  sprite->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
}
}  // namespace

// Sprites and the button are made on the first level and reused. The star is set to frame 1, the
// frame fRenderTaskLine uses for an unearned star.
void MAHJONG_GAME_MANAGER::LoadStartLevelScreen() {
  if (!_pPanelStar) {
    _pPanelStar = fSprite("star_active_passive.png");
    sHalfFrame(_pPanelStar);
  }
  _pPanelStar->fSetFrame(2, 1, 1);
  // _mTasks pairs each goal's value text with its task type; RenderStartLevelScreen draws one row
  // per entry.
  _mTasks = LEVEL_PANELS::sStartTasks(_pLayout->_iTask1Type, _pLayout->_iTask1Value, _pLayout->_iTask2Type,
                                      _pLayout->_iTask2Value);
  if (!_pLevelPanel) {
    _pLevelPanel = fSprite("FinishPanel_back.png");
    // Placed only when created; on later levels the panel starts from wherever its last slide left
    // it, and UpdateStartLevelScreen slides it from there to the middle.
    _pLevelPanel->fGetTransform()->fSetPos(kW / 2, kH / 2 - kStartPanelAbove, 0.0f);
  }
  if (!_pStartBtn) _pStartBtn = fButton("Ok_middle.png", UI_CIRCLE);
  // Repositioned on every load, 24 pixels above the panel's bottom edge, so it moves with the
  // panel by the same deltas.
  _pStartBtn->fSetPos(kW / 2, sPos(_pLevelPanel).y + _pLevelPanel->fGetHeight() / 2 - kStartButtonAboveEdge);
  if (!_pTimeIcon) {
    _pTimeIcon = fSprite("Time_icon.png");
    _pStepIcon = fSprite("Step_icon.png");
    _pSpecialIcon = fSprite("Special_icon.png");
    _pMoneyIcon = fSprite("Money_icon.png");
  }
  GAME_MENU* menu = _pLayout->_pGameMenu;
  menu->_abilityItem.fSetPos(kItemInset, siSCREEN_HEIGHT - kItemAboveBottom);
  menu->_bonusItem.fSetPos(siSCREEN_WIDTH - kItemInset, siSCREEN_HEIGHT - kItemAboveBottom);
  // False makes the update wait for the board's slides, then start the panel's slide in on the
  // next frame.
  _bPanelShown = false;
}

// The side columns of the in-game panel and the tiles: steps them while any of them moves (the
// panel waits meanwhile). True while something moves.
bool MAHJONG_GAME_MANAGER::fStepBoardSlides() {
  const bool moving = _slideHud.isActive() || _slideContent.isActive() || _pLayout->_slideIn.isActive() ||
                      _pLayout->_slideOut.isActive();
  if (!moving) return false;
  // Reset on every moving frame, so when the slides stop, the caller's next frame takes its
  // not-shown branch again.
  _bPanelShown = false;
  _slideHud.Update(sfDt);
  _pLayout->UpdateShowRobot();
  _pLayout->UpdateHideLvlRobot();
  // The slot offset is written only while its own slide runs, so it keeps its last value
  // afterwards.
  if (_slideContent.isActive()) _pLayout->_pGameMenu->_fSlotsOffset = _slideContent.Update(sfDt);
  return true;
}

// The level is being left: the side columns slide out and the tiles fly out.
void MAHJONG_GAME_MANAGER::fLeaveBoard() {
  // The slides started here are carried by fStepBoardSlides; when they end, the not-shown branch
  // of the update decides what comes next.
  _bPanelShown = false;
  _slideHud.Start(0.0f, static_cast<float>(MAHJONG_CONSTS::GetInstance()->_iPanelOffset), fade_in_out_time);
  _slideContent.Start(_pLayout->_pGameMenu->_fSlotsOffset, GAME_MENU::SLOTS_OFFSET_HIDDEN, fade_in_out_time);
  _pLayout->StartHideRobot();
}

// Each frame, in order: effects, the board's slides, the panel's first frame, its slide, the check
// for a panel that has left, and only then the Start button.
void MAHJONG_GAME_MANAGER::UpdateStartLevelScreen() {
  if (!_pLayout) return;
  // While the skip question is up, UpdateTutorial updates the box and reads its answer.
  if (_sPlayQuestion != kSkipQuestion) _pMsgBox->Update();
  _pLayout->UpdateEffects();
  _pLayout->_pGameMenu->UpdateEffects(sfDt);
  if (fStepBoardSlides()) return;
  if (!_bPanelShown) {
    _bPanelShown = true;
    // GS_LEVEL_START brings the panel in over a darkening board; GS_PACK_LEVELS is reached after
    // fLeaveBoard has cleared the board.
    if (_iNewGameState == GS_LEVEL_START) {
      _slidePanel.Start(sPos(_pLevelPanel).y, kH / 2, fade_in_out_time);
      _fadeScreen.Start(_pDarkQuad, fade_in_out_time, true);
    } else if (_iNewGameState == GS_PACK_LEVELS) {
      SwitchTonewGameState();
    }
    return;
  }
  if (_slidePanel.isActive()) {
    // The slide's new value minus the panel's y: panel at 100 and slide at 130 give 30, and the
    // panel and the button both move by it, so the button keeps its place on the panel.
    const float dy = _slidePanel.Update(sfDt) - sPos(_pLevelPanel).y;
    _pLevelPanel->fGetTransform()->fMove(0.0f, dy, 0.0f);
    _pStartBtn->fSetPos(_pStartBtn->fGetPos().x, _pStartBtn->fGetPos().y + dy);
    return;
  }
  // After Start, the slide ends at -300: GS_GAME switches at once, and any other state first
  // clears the board.
  if (sPos(_pLevelPanel).y < 0.0f) {
    if (_iNewGameState != GS_GAME) {
      fLeaveBoard();
    } else {
      SwitchTonewGameState();
    }
    return;
  }
  // The tutorial's first message appears while the start panel waits.
  if (_pTutorial->fRunning() && _pTutorial->fStep() == 0) fNextTutMessage();
  // Start waits while a message box is open or the tutorial's strip moves.
  if (_pMsgBox->fIsOpen() || !sConfirmed(_pStartBtn) || _pTutorial->fStripMoving()) return;
  if (_pProfile->_bTilesShadowing) _pLayout->DarkenTiles(true);
  _pTutorial->HideTut();
  fClick();
  _pLayout->_iScoreFactor = 1;
  _pLayout->_fTipDelay = MAHJONG_CONSTS::GetInstance()->_fAbilityTipLvl3;
  _pLayout->_bStarted = true;
  // The profile is saved before the panel leaves; the state set last is the one the y < 0 check
  // switches to.
  _career.fSaveProfile(*_pProfile);
  _fadeScreen.Start(_pDarkQuad, fade_in_out_time, false);
  _slidePanel.Start(sPos(_pLevelPanel).y, kPanelAwayY, fade_in_out_time);
  _iNewGameState = GS_GAME;
}

// Rows hang from the panel's top third: a panel at y 384 and 600 high gives the title at 180, the
// specials row at 273, and the task rows at 318 and 363.
void MAHJONG_GAME_MANAGER::RenderStartLevelScreen() {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  _pDarkQuad->fRender();
  _pLevelPanel->fRender();
  const QS_VECTOR2 panel = sPos(_pLevelPanel);
  const int x = static_cast<int>(panel.x - 3.0f);
  int y = static_cast<int>(panel.y - _pLevelPanel->fGetHeight() / 3.0f);
  if (_pFontBig) {
    _pFontBig->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontBig, consts->_clrWTitle);
    _pFontBig->Render(x, y - 4, fText("level_start").c_str());
  }
  const float fx = static_cast<float>(x);
  y += 89;
  _pPanelStar->fSetFrame(2, 1, 1);
  _pPanelStar->fRender(fx + 195.0f, static_cast<float>(y), 0.0f, 1.0f, 1.0f);
  _pSpecialIcon->fRender(fx - 165.0f, static_cast<float>(y), 0.0f, 1.0f, 1.0f);
  if (_pFontRegular) {
    _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontRegular, consts->_clrText);
    const int specials = _pLayout->_iSpecsLeft;
    // fCountText picks the text for the count, and sFill puts the number into it.
    _pFontRegular->Render(x, y, sFill(fCountText("task_special", specials), std::to_wstring(specials)).c_str());
  }
  for (const auto& task : _mTasks) {
    const char* key = nullptr;
    QC_SPRITE* icon = nullptr;
    // Entries of any other type are skipped without taking a row.
    switch (task.second) {
      case MAHJONG_LAYOUT::TASK_MONEY: key = "task_money"; icon = _pMoneyIcon; break;
      case MAHJONG_LAYOUT::TASK_MOVES: key = "task_moves"; icon = _pStepIcon; break;
      case MAHJONG_LAYOUT::TASK_TIME: key = "task_time"; icon = _pTimeIcon; break;
      default: continue;
    }
    y += static_cast<int>(kLineStep);
    _pPanelStar->fRender(fx + 195.0f, static_cast<float>(y), 0.0f, 1.0f, 1.0f);
    // Only the money icon takes the text colour; fRenderTaskLine sets it back to white on the end
    // panel.
    const QS_COLOR tint = icon == _pMoneyIcon ? consts->_clrText : QS_COLOR(kWhite);
    icon->fSetColor(tint, tint, tint, tint);
    icon->fRender(fx - 165.0f, static_cast<float>(y), 0.0f, 1.0f, 1.0f);
    // wcstol reads the leading number of the value text, or 0 when there is none, and sTaskCount
    // turns it into the count that picks the text.
    const long long count = LEVEL_PANELS::sTaskCount(task.second, std::wcstol(task.first.c_str(), nullptr, 10));
    if (_pFontRegular) _pFontRegular->Render(x, y, sFill(fCountText(key, count), task.first).c_str());
  }
  _pStartBtn->fRender();
  // Leaves the regular font in the money colour once the panel is drawn.
  if (_pFontRegular) sColor(_pFontRegular, consts->_clrMoney);
}

// A missing node or attribute reads as 0 under pugixml, so the duration stays 0 and the stars show
// without the wobble. The document is freed once its values are copied.
void MAHJONG_GAME_MANAGER::fReadStarsBlob() {
  pugi::xml_document* effects = qcGAME->fResGetXmlDocument(MAHJONG_CONSTS::EFFECTS_DOCUMENT);
  if (!effects) return;
  const pugi::xml_node blob = effects->child("effects").child("stars_blob");
  _starsBlob._fDuration = blob.attribute("duration").as_float();
  _starsBlob._fAmplitude = blob.attribute("amplitude").as_float();
  _starsBlob._fFrequency = blob.attribute("frequency").as_float();
  _starsBlob._fDecay = blob.attribute("decay").as_float();
  _starsBlob._fDelay = blob.attribute("delayTime").as_float();
  qcGAME->fResFreeXmlDocument(effects);
}

// The end panel of a won level; it slides in over the darkened board.
void MAHJONG_GAME_MANAGER::fLoadEndLevelScreen() {
  // Star 1, the specials star, always counts as shown; stars 2 and 3 belong to tasks 1 and 2.
  _iShownStars = 1;
  if (!_pEndPanel) _pEndPanel = fSprite("ChangePlayerScreenTitle_back.png");
  _pEndPanel->fGetTransform()->fSetPos(kW / 2, kPanelAwayY, 0.0f);
  // Star places follow the end panel's rows: place 0 at -440, then 45 lower for each set task.
  // Task 1 alone gives -395 for place 1; with both tasks set, place 2 is at -350.
  float y = std::trunc(kPanelAwayY - kEndTopAbove);
  const int values[] = {0, _pLayout->_iTask1Value, _pLayout->_iTask2Value};
  for (int place = 0; place < 3; ++place) {
    if (values[place] != 0) y += kLineStep;
    _starPos[place] = QS_TRANSFORM3();
    _starPos[place].fSetPos(kW / 2 + 120.0f, y, 0.0f);
  }
  // A blob left from a previous level is deleted before a new one is made.
  delete _pStarsBlob;
  _pStarsBlob = nullptr;
  fReadStarsBlob();
  if (_starsBlob._fDuration > 0.0f) {
    // The wobble starts on place 0; UpdateEndLevelScreen moves it to each earned star in turn.
    _pStarsBlob = new QC_BOT_BLOB(&_starPos[0], _starsBlob._fDuration, _starsBlob._fAmplitude, _starsBlob._fFrequency,
                                  _starsBlob._fDecay, 1.0f, 1.0f, _starsBlob._fDelay, false);
  } else {
    // Without the wobble's timing every earned star shows at once.
    for (int next = LEVEL_PANELS::sNextStar(1, fTaskMet(1), fTaskMet(2)); next != 0;
         next = LEVEL_PANELS::sNextStar(next, fTaskMet(1), fTaskMet(2))) {
      _iShownStars = next;
    }
  }
  if (!_pStartBtn) _pStartBtn = fButton("Ok_middle.png", UI_CIRCLE);
  // 256 pixels below the panel's centre, which starts at the away y, so both slide in together.
  _pStartBtn->fSetPos(kW / 2, kPanelAwayY + kEndButtonBelow);
  _fadeScreen.Start(_pDarkQuad, fade_in_out_time, true);
  // _bPanelShown is set here, so the update goes straight to the slide.
  _slidePanel.Start(kPanelAwayY, kH / 2, fade_in_out_time);
  _bPanelShown = true;
  _iGameState = GS_LEVEL_END;
}

// A zero value means no task, so it is never met. Moves and time are limits (40 moves with 38 made
// is met); money is a minimum score.
bool MAHJONG_GAME_MANAGER::fTaskMet(int task) const {
  const MAHJONG_LAYOUT::TASK_TYPE type = task == 1 ? _pLayout->_iTask1Type : _pLayout->_iTask2Type;
  const int value = task == 1 ? _pLayout->_iTask1Value : _pLayout->_iTask2Value;
  if (value == 0) return false;
  switch (type) {
    case MAHJONG_LAYOUT::TASK_MOVES: return value >= _pLayout->_iMovesMade;
    case MAHJONG_LAYOUT::TASK_MONEY: return _pLayout->_pGameMenu->ScoreGet() >= value;
    case MAHJONG_LAYOUT::TASK_TIME: return static_cast<float>(value) >= _pLayout->_fLevelTime;
    default: return false;
  }
}

// Leaving to the comics or the packs ends in a fade: once the fade quad's fade-in has finished, it
// is faded out and the state switches.
void MAHJONG_GAME_MANAGER::UpdateEndLevelScreen() {
  if (!_pLayout) return;
  if ((_iNewGameState == GS_END_COMICS || _iNewGameState == GS_PACKS) && sAlpha(_pFadeQuad) > 0) {
    if (_fadeScreen.isActive()) return;
    _fadeScreen.Start(_pFadeQuad, fade_in_out_time, false);
    SwitchTonewGameState();
    return;
  }
  if (fStepBoardSlides()) return;
  if (!_bPanelShown) {
    _bPanelShown = true;
    if (_iNewGameState == GS_PACK_LEVELS) {
      SwitchTonewGameState();
    } else {
      // Any state but GS_PACK_LEVELS fades the fade quad in, which the first branch then waits on.
      _fadeScreen.Start(_pFadeQuad, fade_in_out_time, true);
    }
    return;
  }
  if (_slidePanel.isActive()) {
    const float dy = _slidePanel.Update(sfDt) - sPos(_pEndPanel).y;
    _pEndPanel->fGetTransform()->fMove(0.0f, dy, 0.0f);
    _pStartBtn->fSetPos(_pStartBtn->fGetPos().x, _pStartBtn->fGetPos().y + dy);
    // The star places move with the panel, so a wobble already started stays on its star.
    for (QS_TRANSFORM3& place : _starPos) place.fMove(0.0f, dy, 0.0f);
    return;
  }
  if (sPos(_pEndPanel).y < 0.0f) {
    fLeaveBoard();
    return;
  }
  // When a star's wobble ends, the blob is moved to the next earned star's place and restarted
  // from zero time and no delay. Star n sits at place n - 1.
  if (_pStarsBlob && _pStarsBlob->fUpdate() == QC_BASE::FINISHED) {
    const int next = LEVEL_PANELS::sNextStar(_iShownStars, fTaskMet(1), fTaskMet(2));
    if (next != 0) {
      _pStarsBlob->_pTransform = &_starPos[next - 1];
      _pStarsBlob->_fElapsed = 0.0f;
      _pStarsBlob->_fDelay = 0.0f;
      _pStarsBlob->_bSettled = false;
      _iShownStars = next;
    }
  }
  // Next works before all the stars have popped.
  if (!sConfirmed(_pStartBtn)) return;
  fClick();
  // The unlock queue is cleared before the comics or the packs but kept for the pack's level list.
  switch (LEVEL_PANELS::sAfterLevelEnd(_iCurPack, _iCurLevel, _pProfile->_bSeenEndComics)) {
    case LEVEL_PANELS::TO_END_COMICS:
      LoadEndComics();
      _career.fClearUnlockQueue();
      break;
    case LEVEL_PANELS::TO_PACKS:
      _iNewGameState = GS_PACKS;
      _career.fClearUnlockQueue();
      break;
    case LEVEL_PANELS::TO_PACK_LEVELS:
      _iNewGameState = GS_PACK_LEVELS;
      break;
  }
  // The rest follows from the y < 0 check once the panel has gone.
  _fadeScreen.Start(_pDarkQuad, fade_in_out_time, false);
  _slidePanel.Start(sPos(_pEndPanel).y, kPanelAwayY, fade_in_out_time);
}

// Draws one task row as "reached / goal", with its icon 100 to the left and its star at the task's
// place, using that place's position and scale.
void MAHJONG_GAME_MANAGER::fRenderTaskLine(int task, int y) {
  const MAHJONG_LAYOUT::TASK_TYPE type = task == 1 ? _pLayout->_iTask1Type : _pLayout->_iTask2Type;
  const int value = task == 1 ? _pLayout->_iTask1Value : _pLayout->_iTask2Value;
  const std::wstring goal = LEVEL_PANELS::sTaskValueText(type, value);
  std::wstring reached;
  QC_SPRITE* icon = nullptr;
  switch (type) {
    case MAHJONG_LAYOUT::TASK_MOVES:
      reached = std::to_wstring(_pLayout->_iMovesMade);
      icon = _pStepIcon;
      break;
    case MAHJONG_LAYOUT::TASK_MONEY:
      reached = std::to_wstring(_pLayout->_pGameMenu->ScoreGet());
      icon = _pMoneyIcon;
      icon->fSetColor(QS_COLOR(kWhite), QS_COLOR(kWhite), QS_COLOR(kWhite), QS_COLOR(kWhite));
      break;
    case MAHJONG_LAYOUT::TASK_TIME:
      // Each char of the time text is widened on its own.
      reached = std::wstring(_pLayout->_sTimeText.begin(), _pLayout->_sTimeText.end());
      icon = _pTimeIcon;
      break;
    default:
      return;
  }
  const int x = siSCREEN_WIDTH / 2;
  icon->fRender(static_cast<float>(x - 100), static_cast<float>(y), 0.0f, 1.0f, 1.0f);
  if (_pFontStroke) _pFontStroke->Render(x, y, (reached + L" / " + goal).c_str());
  // The star turns earned only after its pop has been reached: task 1 needs _iShownStars of 2 or
  // more.
  const bool earned = fTaskMet(task) && _iShownStars >= task + 1;
  _pPanelStar->fSetFrame(2, 1, earned ? 0 : 1);
  const QS_TRANSFORM3& place = _starPos[task];
  _pPanelStar->fRender(place._vPos.x, place._vPos.y, 0.0f, place._vScale.x, place._vScale.y);
}

void MAHJONG_GAME_MANAGER::RenderEndLevelScreen() {
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  _pDarkQuad->fRender();
  _pEndPanel->fRender();
  const int x = siSCREEN_WIDTH / 2;
  // The same row y as the star places: a panel at -300 gives -440, as in fLoadEndLevelScreen.
  int y = static_cast<int>(sPos(_pEndPanel).y - kEndTopAbove);
  if (_pFontBig) {
    _pFontBig->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontBig, consts->_clrWTitle);
    _pFontBig->Render(x, y - 95, fText("level_end").c_str());
  }
  if (_pFontStroke) {
    _pFontStroke->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontStroke, consts->_clrEndLevelTask);
    _pFontStroke->Render(x, y, std::to_wstring(_iSpecialsWanted).c_str());
  }
  _pSpecialIcon->fRender(static_cast<float>(x - 100), static_cast<float>(y), 0.0f, 1.0f, 1.0f);
  _pPanelStar->fSetFrame(2, 1, 0);
  // The specials star always shows its earned frame.
  _pPanelStar->fRender(_starPos[0]._vPos.x, _starPos[0]._vPos.y, 0.0f, _starPos[0]._vScale.x, _starPos[0]._vScale.y);
  for (int task = 1; task <= 2; ++task) {
    if ((task == 1 ? _pLayout->_iTask1Value : _pLayout->_iTask2Value) == 0) continue;
    y += static_cast<int>(kLineStep);
    fRenderTaskLine(task, y);
  }
  if (_pFontRegular) {
    _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontRegular, consts->_clrEndLevelTask);
    const auto points = [this](long long score) {
      return sFill(fCountText("endlvl_score", score), std::to_wstring(score));
    };
    // Below the last task row: the best-score label 80 lower, its value 20 lower, then the
    // current-score label 50 lower and its value 20 lower.
    _pFontRegular->Render(x, y += 80, fText("endlvl_best_score").c_str());
    _pFontRegular->Render(x, y += 20, points(_iBestScore).c_str());
    _pFontRegular->Render(x, y += 50, fText("endlvl_current_score").c_str());
    _pFontRegular->Render(x, y += 20, points(_iCurScore).c_str());
  }
  _pStartBtn->fRender();
  // The fade quad covers the panel while the screen leaves to the comics or the packs.
  if (_iNewGameState == GS_END_COMICS || _iNewGameState == GS_PACKS) _pFadeQuad->fRender();
}

void MAHJONG_GAME_MANAGER::fNextTutMessage() {
  if (!_pTutorial || !_pLayout) return;
  TUTORIAL::ANCHORS anchors;
  // The start panel's position is passed only once the panel exists.
  if (_pLevelPanel) anchors._vStartPanel = sPos(_pLevelPanel);
  anchors._vMultGauge = _pLayout->_pGameMenu->_pMultGauge->fGetPos();
  fOnTutorialNext(_pTutorial->NextTutMessage(_pLayout->_vChips, *_pProfile, anchors));
}

// What a new message needs besides its drawing: its pictures, the pulse of its highlights, and
// for the shuffle's message the bonus made usable.
void MAHJONG_GAME_MANAGER::fOnTutorialNext(int next) {
  // The strip, arrow and skip button are made on the first shown message. The strip is the
  // screen's width and three lines high, or 0 high when no regular font exists; the highlights'
  // flicker restarts on each message.
  if (next & TUTORIAL::NEXT_SHOWN) {
    if (!_pTutStrip) {
      _pTutStrip = fSprite("black_mask.png");
      const int line = _pFontRegular ? _pFontRegular->fGetLineHeight() : 0;
      _pTutStrip->fSetSize(siSCREEN_WIDTH, 3 * line);
      _pTutStrip->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
      const QS_COLOR colour(kStripColour);
      _pTutStrip->fSetColor(colour, colour, colour, colour);
      _pTutArrow = fSprite("arrow_tutorial.png");
      _pTutArrow->fCalculateHotSpot(QETEC::HS_TOP_LEFT, 0.0f, 0.0f);
      _pTutSkipBtn = fButton("DeleteButton_smoll.png", UI_CIRCLE);
      _pTutSkipBtn->fSetSize(30, 30, QETEC::HS_CENTER);
    }
    if (!_pTipQuad) fCreateTipQuad();
    _fadeFlicker.Start(_pTipQuad, MAHJONG_CONSTS::GetInstance()->_fTutorialFlickering, false);
  }
  if (next & TUTORIAL::NEXT_SHUFFLE) {
    _pLayout->_pGameMenu->_bonusItem.fActivate();
    _pLayout->CalcAvailableBonuses();
  }
}

// Needs the skip button, so it does nothing before the first message has been shown.
void MAHJONG_GAME_MANAGER::UpdateTutorial(bool pairRemoved) {
  if (!_pTutorial || !_pLayout || !_pTutorial->fRunning() || !_pTutSkipBtn) return;
  _fadeFlicker.Update(sfDt);
  if (!_fadeFlicker.isActive()) {
    // Each time a flicker ends, it starts again in the other direction, so the highlights pulse
    // for as long as the tutorial runs.
    _fadeFlicker.Start(_pTipQuad, MAHJONG_CONSTS::GetInstance()->_fTutorialFlickering, !_fadeFlicker.isFadeIn());
  }
  const QS_VECTOR2 skip = _pTutorial->fSkipButtonPos();
  _pTutSkipBtn->fSetPos(skip.x, skip.y);
  if (_sPlayQuestion == kSkipQuestion) {
    const int answer = _pMsgBox->Update();
    // No clears the question; any answer but Yes returns, which keeps the box updating while it
    // waits.
    if (answer == BASE_MESSAGE_BOX::ANSWER_NO) _sPlayQuestion.clear();
    if (answer != BASE_MESSAGE_BOX::ANSWER_YES) return;
    _sPlayQuestion.clear();
    // After a skip the profile is saved and the free-for-all state and the available moves are
    // worked out again.
    _pTutorial->fSkip(*_pProfile);
    _career.fSaveProfile(*_pProfile);
    _pMsgBox->Hide();
    _pLayout->fCheckIsFreeForAll();
    _pLayout->CalcAvailableMoves();
    return;
  }
  if (!_pMsgBox->fIsOpen() && sClicked(_pTutSkipBtn)) fAskInGame(kSkipQuestion, true);
  // On step 9 the multiplier progress is set each frame to the increment times the current
  // multiplier.
  if (_pTutorial->fStep() == 9) {
    _pLayout->_iMultiProgress = _pLayout->_iMultiIncrAp * _pLayout->_pGameMenu->MultiplierGet();
  }
  TUTORIAL::ANCHORS anchors;
  if (_pLevelPanel) anchors._vStartPanel = sPos(_pLevelPanel);
  anchors._vMultGauge = _pLayout->_pGameMenu->_pMultGauge->fGetPos();
  fOnTutorialNext(_pTutorial->UpdateTutorial(pairRemoved, sfDt, _pLayout->_vChips, *_pProfile, anchors));
}

// Drawn on its own, while the tutorial runs, apart from the highlights and text drawn by
// RenderTutorial.
void MAHJONG_GAME_MANAGER::fRenderTutStrip() {
  if (!_pTutorial || !_pTutorial->fRunning() || !_pTutStrip) return;
  const QS_VECTOR2 at = _pTutorial->fStripPos();
  _pTutStrip->fRender(at.x, at.y, 0.0f, 1.0f, 1.0f);
}

void MAHJONG_GAME_MANAGER::RenderTutorial() {
  // Highlights use the flickering tip quad, arrows are turned by fArrowAngle, and the text is
  // centred on the strip.
  if (!_pTutorial || !_pTutorial->fVisible() || !_pTutStrip) return;
  for (const QS_VECTOR2& at : _pTutorial->fHighlights()) _pTipQuad->fRender(at.x, at.y, 0.0f, 1.0f, 1.0f);
  for (const QS_VECTOR2& at : _pTutorial->fArrows()) {
    _pTutArrow->fRender(at.x, at.y, _pTutorial->fArrowAngle(at), 1.0f, 1.0f);
  }
  if (_pFontRegular) {
    _pFontRegular->fSetHotSpot(QETEC::HS_CENTER);
    sColor(_pFontRegular, MAHJONG_CONSTS::GetInstance()->_clrHelp);
    const QS_VECTOR2 at = _pTutorial->fStripPos();
    _pFontRegular->Render(static_cast<int>(at.x), static_cast<int>(at.y), _pTutorial->fText().c_str());
  }
  _pTutSkipBtn->fRender();
}
