// The game's one manager object: created once by the initialise handler, driven through its staged
// start-up behind the loading screen, then updated and drawn once per step until the process ends.
// It owns the localized texts of "strings.xml" (the loading screen borrows the table), the player's
// profile, the fonts and every screen's sprites, buttons and boxes, and runs the screen state
// machine (title, player selection, packs, a pack's levels, options and help overlays). Main thread
// only. Missing texts read empty, missing pictures draw the default texture, a missing font is null
// and its texts are left out; a missing title layout ends the game with its exit code.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/render/QS_TEXTURE.h"
#include "framework/types/QS_POINT.h"
#include "framework/types/QS_TRANSFORM3.h"
#include "framework/types/QS_VECTOR2.h"
#include "game/shell/CAREER.h"
#include "game/shell/TROPHY_AWARDS.h"
#include "game/ui/FADE_IN_OUT_ROBOT.h"
#include "game/ui/SLIDE_ROBOT.h"

namespace QEL {
class QC_AUTOBUTTON5;
class QC_AUTOCHECKBOX5;
class QC_FONT;
class QC_LOCALIZATION_MANAGER;
class QC_PARTICLE_SYSTEM_EX;
class QC_BOT_BLOB;
class QC_SPRITE;
struct QS_RENDER_TARGET;
}  // namespace QEL

class MAHJONG_LAYOUT;
class TUTORIAL;

class BASE_MESSAGE_BOX;
class MAHJONG_CHIP;
class PLAYER_PROFILE;
class SELECT_PLAYER_MSG_BOX;
class SLIDER;

class MAHJONG_GAME_MANAGER {
 public:
  // The start-up counter's steps: 0, 10, ... 100.
  static constexpr int STAGE_STEP = 10;
  static constexpr int LOADED = 100;
  // fUpdate's answer when the player has confirmed quitting.
  static constexpr int QUIT = -108;
  // Exit code when the title layout is missing.
  static constexpr int EXIT_NO_TITLE = 1;
  static constexpr const char* STRINGS_DOCUMENT = "strings.xml";
  static constexpr const char* TITLE_DOCUMENT = "title_screen_logo.xml";

  enum GAME_STATE {
    GS_GAME = 0,
    GS_START_COMICS = 1,
    GS_END_COMICS = 2,
    GS_LAYOUT = 3,
    GS_TITLE = 4,
    GS_SELECT_PLAYER = 5,
    GS_PACKS = 6,
    GS_TROPHIES = 7,
    GS_NONE = 8,
    GS_LEVEL_START = 9,
    GS_LEVEL_END = 10,
    GS_PACK_LEVELS = 11
  };

  // One row of the player selection.
  struct PLAYER_NAME {
    std::wstring _sName;
    QEL::QC_AUTOBUTTON5* _pDelete = nullptr;  // owned by the manager
  };
  // One pack button of the packs screen; an inactive button is a locked pack.
  struct PACK_BTN {
    QEL::QC_AUTOBUTTON5* _pButton = nullptr;  // owned by the manager
    QEL::QC_SPRITE* _pBack = nullptr;         // owned by the manager: the pack picture
    std::wstring _sName;                       // localized pack name
    std::wstring _sRankTitle;                  // localized title of the rank required
    std::string _sRankKey;                     // that rank's key
    int _iXPNeeded = 0;
    int _iPrice = 0;
    int _iStars = 0;                           // average stars of the finished levels
    bool _bUnlocking = false;                  // the lock-break animation runs
    bool _bFlash = false;                      // the newly-opened flash runs
    float _fLockTime = 0.0f;
    float _fFlashTime = 0.0f;
  };

  // A grow-then-fade effect of "fx_params.xml": scale reached at _fTime, then fading over _fFade.
  struct FLASH_FX {
    float _fScale = 1.0f;
    float _fTime = 0.0f;
    float _fFade = 0.0f;
  };

  MAHJONG_GAME_MANAGER();
  ~MAHJONG_GAME_MANAGER();
  MAHJONG_GAME_MANAGER(const MAHJONG_GAME_MANAGER&) = delete;
  MAHJONG_GAME_MANAGER& operator=(const MAHJONG_GAME_MANAGER&) = delete;

  // One start-up stage per call: does the work of the counter's value and moves it on.
  void Initialize(int& progress);
  // One update: QUIT when the player confirmed quitting, else 0.
  int fUpdate();
  // One frame, in this order.
  void fRender();
  void fPostRender();
  // The window gained or lost the focus.
  void fMahjongFocusGet();
  void fMahjongFocusLost();
  // Input is polled during the update: these do nothing.
  void fKeyDown(unsigned long key);
  void fKeyUp(unsigned long key);
  void fMouseMove();
  // Called once the loop has stopped: opens the edition's link file and program, when they are
  // files inside the game folder.
  void RunUrl();
  void RunExe();

  // The strings table; null without "strings.xml".
  QEL::QC_LOCALIZATION_MANAGER* getLocManager() const { return _pLocManager; }

  // Overlays, also called by the in-game panel.
  void fEventShowOptions();
  void fEventShowHelp();
  void fEventRestartLevel();
  void fEventExitToMainMenu();

  // A slide or fade of the screens or of a box is running (input waits for it).
  bool fIsAnimating() const;
  // The pictures the manager holds a subscription of, once each.
  const std::vector<QEL::QS_TEXTURE*>& fHeldPictures() const { return _vPictures; }

  // The localized text of a key (empty without table).
  std::wstring fText(const char* key) const;
  // The text of a key that shows a count, in its form for that count: the singular text for 1 when
  // the table has it, else the key's own text.
  std::wstring fCountText(const char* key, long long count) const;

  // State, read by the tests.
  int _iGameState = GS_NONE;
  int _iNewGameState = GS_TITLE;
  int _iCurPack = 1;
  int _iCurLevel = 1;
  int _iHelpPage = 1;
  int _iTilesetIndex = 0;
  bool _bOptionsShown = false;
  bool _bHelpShown = false;
  bool _bCreditsShown = false;
  bool _bShowGUI = true;
  bool _bSideBars = false;
  bool _bTopBars = false;
  bool _bReloadTileset = false;
  bool _bPlayersChanged = false;
  bool _bIncrementAnim = false;
  int _iTargetMoney = 0;
  int _iTargetXP = 0;
  std::string _sPlayerFile;
  std::wstring _sChosenName;
  PLAYER_PROFILE* _pProfile = nullptr;           // owned
  SELECT_PLAYER_MSG_BOX* _pSelectBox = nullptr;  // owned
  BASE_MESSAGE_BOX* _pMsgBox = nullptr;          // owned
  std::vector<PLAYER_NAME> _vPlayerRows;
  int _iSelectedRow = 0;  // the highlighted row of _vPlayerRows
  std::vector<std::pair<int, std::wstring>> _vCredits;
  std::map<std::string, std::wstring> _mRankTitles;
  std::map<std::string, std::wstring> _mPackNames;
  std::wstring _sHelpHeader;
  std::vector<std::wstring> _vHelpTexts;

  // Buttons, read by the tests to click them.
  QEL::QC_AUTOBUTTON5* _pPlayBtn = nullptr;          // owned
  QEL::QC_AUTOBUTTON5* _pQuitBtn = nullptr;          // owned
  QEL::QC_AUTOBUTTON5* _pPlayersBtn = nullptr;       // owned
  QEL::QC_AUTOBUTTON5* _pAddPlayerBtn = nullptr;     // owned; null while the list is full
  QEL::QC_AUTOBUTTON5* _pSelectOkBtn = nullptr;      // owned
  QEL::QC_AUTOBUTTON5* _pCareerBtn = nullptr;        // owned
  QEL::QC_AUTOBUTTON5* _pTrophiesBtn = nullptr;      // owned
  QEL::QC_AUTOBUTTON5* _pOptionsBtn = nullptr;       // owned
  QEL::QC_AUTOBUTTON5* _pHelpBtn = nullptr;          // owned
  QEL::QC_AUTOBUTTON5* _pBackBtn = nullptr;          // owned
  QEL::QC_AUTOBUTTON5* _pOptionsOkBtn = nullptr;     // owned
  QEL::QC_AUTOBUTTON5* _pCreditsBtn = nullptr;       // owned
  QEL::QC_AUTOBUTTON5* _pCreditsOkBtn = nullptr;     // owned
  QEL::QC_AUTOBUTTON5* _pTilesetLeftBtn = nullptr;   // owned
  QEL::QC_AUTOBUTTON5* _pTilesetRightBtn = nullptr;  // owned
  QEL::QC_AUTOBUTTON5* _pHelpRightBtn = nullptr;     // owned
  QEL::QC_AUTOBUTTON5* _pHelpLeftBtn = nullptr;      // owned
  QEL::QC_AUTOBUTTON5* _pHelpOkBtn = nullptr;        // owned
  QEL::QC_AUTOCHECKBOX5* _pFullScreenBox = nullptr;  // owned
  QEL::QC_AUTOCHECKBOX5* _pCursorBox = nullptr;      // owned
  SLIDER* _pSoundSlider = nullptr;                   // owned
  SLIDER* _pMusicSlider = nullptr;                   // owned
  std::vector<PACK_BTN> _vPackButtons;
  std::vector<QEL::QC_AUTOBUTTON5*> _vLevelButtons;  // owned
  QEL::QC_SPRITE* _pTitlePanel = nullptr;            // owned
  QEL::QC_SPRITE* _pSelectPanel = nullptr;           // owned
  QEL::QC_SPRITE* _pSelectHighlight = nullptr;       // owned
  QEL::QC_SPRITE* _pOptionsPanel = nullptr;          // owned
  QEL::QC_SPRITE* _pHelpPanel = nullptr;             // owned
  QEL::QC_SPRITE* _pCreditsPanel = nullptr;          // owned
  QEL::QC_SPRITE* _pMenuBack = nullptr;              // owned
  std::vector<QEL::QC_SPRITE*> _vTilesetPreviews;    // owned
  std::vector<QEL::QC_SPRITE*> _vHelpSprites;        // owned; the 13 pictures of the help pages
  std::vector<MAHJONG_CHIP*> _vHelpTiles;            // owned; the 12 tiles of help page 1

  // Playing a level: its start from a level button, the start panel, play, the end panel and the
  // tutorial (MAHJONG_GAME_MANAGER_PLAY.cpp, MAHJONG_GAME_MANAGER_PANELS.cpp).
  // Opens level `level` (1..20) of _iCurPack from the level screen.
  void fStartLevel(int level);
  // The same for a clicked level button of _vLevelButtons.
  void fStartLevel(const QEL::QC_AUTOBUTTON5* button);
  MAHJONG_LAYOUT* _pLayout = nullptr;          // owned; from a level start until the menus come back
  TUTORIAL* _pTutorial = nullptr;              // owned; created by the first level start
  QEL::QC_AUTOBUTTON5* _pStartBtn = nullptr;   // owned: Start of the start panel, Next of the end panel
  QEL::QC_AUTOBUTTON5* _pTutSkipBtn = nullptr; // owned
  QEL::QC_SPRITE* _pTipQuad = nullptr;         // owned: the hint's and the tutorial's highlight
  QEL::QC_SPRITE* _pLevelPanel = nullptr;      // owned
  QEL::QC_SPRITE* _pEndPanel = nullptr;        // owned
  std::map<std::wstring, int> _mTasks;         // start panel: task value text -> task type
  std::string _sPlayQuestion;                  // key of the text the box shows during a level, or empty
  int _iSpecialsWanted = 0;
  int _iShownStars = 1;
  int64_t _iCurScore = 0;
  int64_t _iBestScore = 0;
  bool _bPanelShown = false;

  // Career on the packs and level screens and the left panel (MAHJONG_GAME_MANAGER_FLOW.cpp), read
  // by the tests.
  CAREER _career;
  int _iPage = 1;                                 // level screen page, 1 or 2
  std::wstring _sPageText;                        // "page" + " %i/2"
  std::wstring _sRankTitle;                       // localized title of the player's rank
  int _iNextRankXP = 0;                           // next rank's threshold, 0 at the last rank
  bool _bRankFlash = false;
  float _fRankFlashTime = 0.0f;
  QEL::QC_AUTOBUTTON5* _pPageArrow = nullptr;     // owned
  std::vector<QEL::QC_SPRITE*> _vLevelBacks;      // owned: the 20 level pictures
  // Stars drawn active on a level button of the current pack (0..3).
  int fLevelStars(int level) const;
  // Runs the entry actions of _iNewGameState and makes it current (called by the screens when
  // their exit animation has ended; the tests call it for a screen they do not drive).
  void SwitchTonewGameState();
  // The room beyond the game's screen, in logical units on each side, when a display of that size
  // shows the whole game as large as it fits: (width, 0) for bars left and right, (0, height) for
  // bars above and below, (0, 0) when the shapes match.
  static QEL::QS_VECTOR2 sFillerBars(int displayWidth, int displayHeight);
  // The tile set the options chooser opens on for the profile's set name (0: the first set).
  int fProfileTilesetIndex() const;
  // Where each line of the credits stands (its centre's y), while the credits window exists.
  std::vector<float> fCreditLinesY() const;
  // The four fonts the screens draw with (null before they are loaded): regular, bold, stroke, big.
  enum FONT_KIND { FONT_REGULAR = 0, FONT_BOLD = 1, FONT_STROKE = 2, FONT_BIG = 3 };
  QEL::QC_FONT* fFont(FONT_KIND kind) const;
  // The title screen's greeting: the welcome and the player's name.
  std::wstring fTitleGreeting() const;

 private:
  // Core (MAHJONG_GAME_MANAGER.cpp).
  void LoadStrings();
  void LoadFonts();
  void LoadFadeQuads();
  void LoadMenus();
  void UnloadMenus() {}
  void CheckPlayer();
  void CheckCheats();
  void fRenderSideBars();
  void fSaveProfile();
  void fClick() const;
  // The picture subscribed once for the manager's life (null when it cannot be had): asking again
  // gives the same picture without a second subscription, so reloading the menus holds no more.
  QEL::QS_TEXTURE* fHoldPicture(const char* picture);
  QEL::QC_SPRITE* fSprite(const char* picture);
  QEL::QC_AUTOBUTTON5* fButton(const char* picture, int uiType, float width = 0.0f, float height = 0.0f);
  QEL::QC_AUTOCHECKBOX5* fCheckBox(const char* picture);
  void fReleasePictures();

  // Title and player selection (MAHJONG_GAME_MANAGER_TITLE.cpp).
  void LoadTitleScreen();
  int UpdateTitleScreen();
  void RenderTitleScreen();
  void fTitleScreen_Load_Particles();
  void fTitleScreen_Update_Particles();
  void fTitleScreen_Render_Particles();
  void LoadSelectPlayerScreeen();
  void UpdateSelectPlayer();
  void RenderSelectPlayer();
  void fReloadProfile();
  void fAddPlayerRow(const std::wstring& name);
  void fSelectRow(int index);
  void fLayOutPlayerRows();
  void fPlaceAddButton();
  void fOpenNameEntry(bool noAllowed);
  void fRenderNamePrompt(QEL::QC_FONT* font);
  void fMoveTitlePanel(float dy);
  void fMoveSelectPanel(float dy);
  void LoadStartComics();

  // Left panel, options and help (MAHJONG_GAME_MANAGER_OPTIONS.cpp).
  void LoadLeftPanel();
  int UpdateLeftPanel();
  void RenderLeftPanel();
  void SelectBtn(QEL::QC_AUTOBUTTON5* button);
  void UnSelectBtns();
  void fMoveLeftPanel(float dx);
  void LoadOptionsPanel();
  void UpdateOptions();
  void RenderOptions();
  void fOptions_SetCurrentTileset(int index);
  void fMoveOptionsPanel(float dy);
  void fCloseOptions();
  void UpdateCredits();
  void RenderCredits();
  void LoadHelpPanel();
  void UpdateHelpPanel();
  void RenderHelpPanel();
  void fMoveHelpPanel(float dy);
  void fLoadHelpPage();
  void fLoadHelpPictures();
  void fRenderHelpPictures(float px, float py, float pw, float ph);
  void SetUpSettings();

  // Packs and levels (MAHJONG_GAME_MANAGER_FLOW.cpp).
  void LoadPacks();
  void CheckRankAndXP(bool unlock);
  void UpdatePacks();
  void RenderPacks();
  void fUpdatePackFlashes(PACK_BTN& pack);
  void fClickLockedPack(const PACK_BTN& pack, bool rankTooLow);
  void GlowPack(int pack);
  void GlowLevel(int level);
  void fMovePackButtons(float x);
  void LoadPackLevels();
  void LoadLevelBtnsBacks();
  void UpdatePack(int pack);
  void RenderPack();
  void fRenderStars(float x, float y, float dy, int active, int anchor);
  void fUpdatePageArrow();
  void fPlacePageArrow(int page);
  void fMoveLevelButtons(float x);
  void fStepGlow(QEL::QC_SPRITE* glow);
  void fStartContentExit();
  void fReadCareerEffects();
  void fStartCountUp();
  void fFinishCountUp();
  void fUpdateCountUp();
  void fRenderRankAndMoney();
  void fDeleteCareer();

  SLIDE_ROBOT _slidePage;
  FADE_IN_OUT_ROBOT _fadeGlow;
  FLASH_FX _fxPackLock;
  FLASH_FX _fxPackFlash;
  float _fLevelsPageTime = 0.0f;
  float _fRankFlashDuration = 0.0f;
  float _fRankFlashScale = 0.0f;
  int _iGlowPack = 1;
  int _iGlowLevel = 1;
  QEL::QS_TEXTURE* _pRightArrowTex = nullptr;  // subscribed once (in _vPictures)
  QEL::QS_TEXTURE* _pLeftArrowTex = nullptr;   // subscribed once (in _vPictures)
  std::vector<QEL::QS_TEXTURE*> _vLevelPictures;  // one subscription each, released on reload
  QEL::QC_SPRITE* _pLock = nullptr;        // owned
  QEL::QC_SPRITE* _pLockFlash = nullptr;   // owned
  QEL::QC_SPRITE* _pPackFlash = nullptr;   // owned
  QEL::QC_SPRITE* _pPackGlow = nullptr;    // owned
  QEL::QC_SPRITE* _pLevelGlow = nullptr;   // owned
  QEL::QC_SPRITE* _pUnlockGlow = nullptr;  // owned
  QEL::QC_SPRITE* _pStar = nullptr;        // owned
  QEL::QC_SPRITE* _pExpBack = nullptr;     // owned
  QEL::QC_SPRITE* _pNameBack = nullptr;    // owned

  // Playing a level (MAHJONG_GAME_MANAGER_PLAY.cpp).
  void fUnloadPlay();
  void fDeleteBoard();
  void fEnterLevelStart();
  void fEnterGame();
  void UpdateGame();
  void fUpdateGameBox();
  void fOnGameAnswer(const std::string& question);
  void fOnBoardCode(int code);
  void fRenderPlay();
  void LevelComplete();
  void UpdateTip();
  void RenderTip();
  void fCreateTipQuad();
  void fAskInGame(const char* key, bool yesNo);
  // Level start and end panels and the tutorial (MAHJONG_GAME_MANAGER_PANELS.cpp).
  void LoadStartLevelScreen();
  void UpdateStartLevelScreen();
  void RenderStartLevelScreen();
  void fLoadEndLevelScreen();
  void UpdateEndLevelScreen();
  void RenderEndLevelScreen();
  bool fStepBoardSlides();
  void fLeaveBoard();
  bool fTaskMet(int task) const;
  void fRenderTaskLine(int task, int y);
  void fReadStarsBlob();
  void fNextTutMessage();
  void UpdateTutorial(bool pairRemoved);
  void fOnTutorialNext(int next);
  void RenderTutorial();
  void fRenderTutStrip();

  QEL::QC_LOCALIZATION_MANAGER* _pLocManager = nullptr;  // owned
  QEL::QC_FONT* _pFontRegular = nullptr;                 // owned
  QEL::QC_FONT* _pFontBold = nullptr;                    // owned
  QEL::QC_FONT* _pFontStroke = nullptr;                  // owned
  QEL::QC_FONT* _pFontBig = nullptr;                     // owned
  std::vector<QEL::QS_TEXTURE*> _vPictures;              // one subscription per picture, released at the end

  SLIDE_ROBOT _slidePanel;
  SLIDE_ROBOT _slideContent;
  FADE_IN_OUT_ROBOT _fadeScreen;

  // Screen-wide sprites.
  QEL::QC_SPRITE* _pBackground = nullptr;   // owned
  QEL::QC_SPRITE* _pFadeQuad = nullptr;     // owned
  QEL::QC_SPRITE* _pDarkQuad = nullptr;     // owned
  QEL::QC_SPRITE* _pDarkQuad2 = nullptr;    // owned
  QEL::QC_SPRITE* _pCursor = nullptr;       // owned
  QEL::QC_SPRITE* _pSideFill = nullptr;     // owned
  QEL::QC_SPRITE* _pSideStripe = nullptr;   // owned

  // Title.
  QEL::QC_SPRITE* _pTitleBack = nullptr;  // owned
  QEL::QC_SPRITE* _pLogo = nullptr;       // owned
  QEL::QS_POINT _ptLogoPos;
  std::wstring _sLegalText;
  QEL::QS_POINT _ptLegalPos;
  QEL::QS_VECTOR2 _vGreetingShift;
  std::vector<QEL::QC_PARTICLE_SYSTEM_EX*> _vTitleParticles;  // owned

  // Left panel.
  QEL::QC_SPRITE* _pMenuButtonsBack = nullptr;  // owned
  QEL::QC_SPRITE* _pMenuUpLayer = nullptr;      // owned
  QEL::QC_SPRITE* _pXPBarBack = nullptr;        // owned
  QEL::QC_SPRITE* _pXPBar = nullptr;            // owned
  QEL::QC_SPRITE* _pMoneyField = nullptr;       // owned
  QEL::QC_SPRITE* _pMenuMarker = nullptr;       // owned; shares the selected button's transform

  // Packs.
  QEL::QC_SPRITE* _pRoomBack = nullptr;  // owned

  // Texts.
  std::map<std::string, std::wstring> _mTexts;

  // Playing a level (MAHJONG_GAME_MANAGER_PLAY.cpp, MAHJONG_GAME_MANAGER_PANELS.cpp).
  SLIDE_ROBOT _slideHud;
  FADE_IN_OUT_ROBOT _fadeFlicker;
  QEL::QC_SPRITE* _pPanelStar = nullptr;    // owned; the panels' star: frame 0 earned, frame 1 not
  QEL::QC_SPRITE* _pTimeIcon = nullptr;     // owned
  QEL::QC_SPRITE* _pStepIcon = nullptr;     // owned
  QEL::QC_SPRITE* _pSpecialIcon = nullptr;  // owned
  QEL::QC_SPRITE* _pMoneyIcon = nullptr;    // owned
  QEL::QC_SPRITE* _pTutStrip = nullptr;     // owned
  QEL::QC_SPRITE* _pTutArrow = nullptr;     // owned
  QEL::QC_BOT_BLOB* _pStarsBlob = nullptr;  // owned; runs over _starPos
  QEL::QS_TRANSFORM3 _starPos[3];
  struct STARS_BLOB {
    float _fDuration = 0.0f;
    float _fAmplitude = 0.0f;
    float _fFrequency = 0.0f;
    float _fDecay = 0.0f;
    float _fDelay = 0.0f;
  } _starsBlob;

  // Comics, effect timings (MAHJONG_GAME_MANAGER_COMICS.cpp), trophies and the award box
  // (MAHJONG_GAME_MANAGER_TROPHIES.cpp).
 public:
  // Timings of the screens from "fx_params.xml" (element effects), read by SetUpEffects; a missing
  // value reads 0 (a scale 1).
  struct EFFECTS {
    float _fTrophyPageTime = 0.0f;  // browse_screens_speed trophy
    float _fLevelsPageTime = 0.0f;  // browse_screens_speed levels
    float _fLockScale = 1.0f;       // flash_pack_lock incr_to_scale, incr_time, fade_time
    float _fLockTime = 0.0f;
    float _fLockFade = 0.0f;
    float _fPackFlashScale = 1.0f;  // flash_pack_btn incr_to_scale, incr_time, fade_time
    float _fPackFlashTime = 0.0f;
    float _fPackFlashFade = 0.0f;
    float _fRankFlashTime = 0.0f;   // flashrank duration, scale
    float _fRankFlashScale = 1.0f;
    float _fBlobDuration = 0.0f;    // stars_blob duration, amplitude, frequency, decay, delayTime
    float _fBlobAmplitude = 0.0f;
    float _fBlobFrequency = 0.0f;
    float _fBlobDecay = 0.0f;
    float _fBlobDelay = 0.0f;
  };

  // The end comics after the last level of the last pack: the pending state becomes GS_END_COMICS.
  void LoadEndComics();
  // Checks the trophies a code can award: a board result after each board update, CODE_XP after each
  // step of the count-up. A trophy earned now is announced in the award box (or waits for it, when
  // the box shows another one); true when one was.
  bool CheckTrophies(int code);
  bool HaveTrophy(int n) const;

  int _iComicsStep = 0;                              // 1 first page, 2 second page, 3 finishing
  std::wstring _sComicSpeech;                        // the start comics' speech text as drawn
  std::wstring _sEndComicsLine;                      // the end comics' line with the player's name
  QEL::QC_AUTOBUTTON5* _pComicsNextBtn = nullptr;    // owned
  QEL::QC_AUTOBUTTON5* _pTrophyPageBtn = nullptr;    // owned; the trophies screen's page arrow
  int _iTrophyPage = 1;
  TROPHY* _pTrophies[TROPHY_AWARDS::SLOTS] = {};     // owned: the shelf slots
  TROPHY* _pTrophyShown = nullptr;                   // owned: the trophy of the award box
  BASE_MESSAGE_BOX* _pTrophyMsgBox = nullptr;        // owned: the award box
  QEL::QC_SPRITE* _pShelf = nullptr;                 // owned
  EFFECTS _fx;
  TROPHY_AWARDS _trophies{_career};

 private:
  void UpdateStartComics();
  void RenderStartComics();
  void UpdateEndComics();
  void RenderEndComics();
  void fComicsScreen_Load_Particles();
  void fComicsScreen_Update_Particles();
  void fComicsScreen_Render_Particles();
  void fDrawComicSpeech();
  void fDeleteComicPanels();
  void SetUpEffects();
  void LoadTrophies();
  void UpdateTrophies();
  void RenderTrophies();
  void fLoadTrophySlots(float dx);
  void fMoveTrophies(float dx);
  void fStepShelf(SLIDE_ROBOT& slide);
  void fPlaceTrophyPageBtn(QEL::QS_TEXTURE* arrow, float x);
  std::wstring fTrophyPageText() const;
  float fTrophyPageTextWidth() const;
  void fStartTrophiesExit();
  void fEnterTrophies();
  void ShowTrophyMSG(int n);
  // fUpdate's step for the award box: true when the update ends there (OK taken, box moving).
  bool UpdateTrophyBox();
  void RenderTrophyBox();
  void fDeleteComicsAndTrophies();
  // Fills `systems` (emptied first) from a group of "particles.xml", each placed and emitting.
  static void sLoadParticles(const char* group, std::vector<QEL::QC_PARTICLE_SYSTEM_EX*>& systems);

  QEL::QC_SPRITE* _pComic1 = nullptr;                // owned; also the second page and the end page
  QEL::QC_SPRITE* _pComic2 = nullptr;                // owned
  QEL::QC_SPRITE* _pComic3 = nullptr;                // owned
  QEL::QS_TEXTURE* _pComicPage2 = nullptr;           // one subscription while the start comics run
  QEL::QS_RENDER_TARGET* _pComicTarget = nullptr;    // owned by the renderer, made once
  QEL::QS_TEXTURE _tComicTarget;                     // the target's texture, as sprites take it
  QEL::QC_SPRITE* _pComicText = nullptr;             // owned; null while no text is drawn
  std::vector<QEL::QC_PARTICLE_SYSTEM_EX*> _vComicsParticles;  // owned
  SLIDE_ROBOT _slideTrophyPage;
  pugi::xml_document* _pTrophyDocument = nullptr;    // "trophies.xml", one subscription
  QEL::QS_TEXTURE* _pArrowRight = nullptr;           // one subscription (in _vPictures)
  QEL::QS_TEXTURE* _pArrowLeft = nullptr;            // one subscription (in _vPictures)
};
