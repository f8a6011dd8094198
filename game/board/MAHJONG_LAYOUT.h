// The board: the tiles of the level being played (owned, kept in drawing order), the tile-set
// sprites (owned), the level's settings read from its level file, and the deal that gives the tiles
// their faces. One class in several sources, each about one concern: MAHJONG_LAYOUT_MODEL (origin,
// level files, drawing order, free tiles, moves), MAHJONG_LAYOUT_DEAL (faces by playing the board
// forward), MAHJONG_LAYOUT_HINT (the hint's pair), MAHJONG_CHIPSET (tile-set files),
// MAHJONG_LAYOUT_SPRITES (the sprites cut from a set's picture), MAHJONG_LAYOUT_EFFECTS (effect
// parameters, overlays, shake, end-of-level drop, special-tile display), MAHJONG_LAYOUT_SLIDES
// (fly-in, fly-out, removal flight), MAHJONG_LAYOUT_RENDER (drawing). Main thread only. A missing or
// broken level file leaves the board as it was; missing attributes read as 0 or empty; nothing is
// reported.
#pragma once

#include <string>
#include <vector>

#include "framework/types/QS_VECTOR2.h"
#include "game/board/MAHJONG_CHIP.h"
#include "game/board/QUAD_BEZIER_ROBOT.h"
#include "game/ui/FADE_IN_OUT_ROBOT.h"
#include "game/ui/SLIDE_ROBOT.h"

namespace pugi {
class xml_document;
}
namespace QEL {
class QC_BASE;
class QC_FONT;
class QC_SPRITE;
struct QS_EVENT;
struct QS_TEXTURE;
}
class PLAYER_PROFILE;
class GAME_MENU;

// Durations of the board's fly-in and fly-out in seconds, set by the game manager from the effect
// parameters ("show_level_time", "hide_level_time"); 0 until then (the slides end at once).
extern float show_level_time;
extern float hide_level_time;

class MAHJONG_LAYOUT {
 public:
  enum TASK_TYPE { TASK_NONE = 0, TASK_TIME = 1, TASK_MOVES = 2, TASK_MONEY = 3 };

  // What the last deal had to do beyond playing the board forward (bit flags of _iDealFallbacks).
  // The first six mean that the deal order is no longer guaranteed to clear the board.
  enum DEAL_FALLBACK {
    DEAL_CLEAN = 0,
    DEAL_NOT_DEALT = 1 << 0,          // too few special candidates (or no generator): nothing dealt
    DEAL_SPECIAL_STUCK = 1 << 1,      // no free tile left to uncover a special (or reshuffled fixed) tile
    DEAL_SPECIAL_COVERED = 1 << 2,    // such a tile was paired while still covered or flanked
    DEAL_DEAD_END = 1 << 3,           // no free pair left: every remaining tile was taken as free
    DEAL_SWEEP_LIMIT = 1 << 4,        // the general phase gave up; the leftovers kept their faces
    DEAL_FIXED_ASIDE = 1 << 5,        // fixed tiles were set aside (more than half fixed)
    DEAL_SPECIAL_UNPAIRED = 1 << 6,   // such a tile found no partner and went to the general phase
    DEAL_DISTANCE_LOWERED = 1 << 7,   // the partner distance was dropped to 0 for some pairs
    DEAL_ODD_TILE = 1 << 8,           // an odd tile was dropped from the board
    DEAL_FACES_DRAWN = 1 << 9,        // a reshuffle could not place the faces left and drew new ones
    DEAL_BREAKS_SOLUTION = (1 << 6) - 1,
  };

  // Limits of the deal.
  static constexpr int DEAL_SPECIAL_ROUNDS = 2500;
  static constexpr int DEAL_UNCOVER_STEPS = 2500;
  static constexpr int DEAL_SWEEPS_PER_TILE = 10;
  // Orders a reshuffle tries before it settles for a board that cannot be cleared, and the full
  // solutions it compares (it keeps the one with the most tiles that have a free partner).
  static constexpr int DEAL_RESHUFFLE_ATTEMPTS = 64;
  static constexpr int DEAL_RESHUFFLE_CHOICES = 6;
  // A fixed share of tiles above this is set aside instead of being paired.
  static constexpr float DEAL_FIXED_SHARE = 0.5f;
  // Longest part of a level file name that is looked at for the pack number, and where it starts.
  static constexpr size_t LEVEL_NAME_MAX = 100;
  static constexpr size_t LEVEL_NAME_PACK_START = 2;
  // Tiles of a full set of each face group.
  static constexpr int SUIT_TILES_NUMBERS = 36;
  static constexpr int SUIT_TILES_DRAGONS = 12;
  static constexpr int SUIT_TILES_WINDS = 16;
  static constexpr int SUIT_TILES_SINGLES = 4;
  // Fixed nudges of the board origin, in pixels.
  static constexpr int ORIGIN_NUDGE_X = 6;
  static constexpr int ORIGIN_NUDGE_Y = -13;
  // The two numbers every caller passes to fLoadChipSet (not used by it).
  static constexpr int CHIPSET_COLUMNS = 9;
  static constexpr int CHIPSET_ROWS = 5;

  // Loads the tile set, centres the board on the screen and builds the overlays. `spare` is not
  // used; `fadeSource` (may be null: no pause picture) gives the pause overlay its texture.
  MAHJONG_LAYOUT(const char* tileSet, PLAYER_PROFILE* profile, bool editMode, QEL::QC_SPRITE* spare,
                 QEL::QC_SPRITE* fadeSource);
  ~MAHJONG_LAYOUT();
  MAHJONG_LAYOUT(const MAHJONG_LAYOUT&) = delete;
  MAHJONG_LAYOUT& operator=(const MAHJONG_LAYOUT&) = delete;

  // --- Model -------------------------------------------------------------------------------------
  // Loads the level file through the resource cache; a file it cannot find changes nothing.
  void LoadFromXML(const char* fileName);
  // The same from a parsed document; fileName gives the pack number ("pk3lv12.xml" is pack 3).
  void fLoadLevel(const pugi::xml_document& document, const char* fileName);
  // Bubble sort by layer (1 ascending, -1 descending); with byDistance, tiles of a layer farther
  // from the lower-left point (-1.5 W, 2 H) come first. Default list: _vChips.
  void fSortChips(int direction, bool byDistance, std::vector<MAHJONG_CHIP*>* list = nullptr);
  // Free-tile rule against the tiles of `list`: stores the result in the tile and returns it.
  bool fCheckIsFree(MAHJONG_CHIP* chip, std::vector<MAHJONG_CHIP*>* list);
  // The same rule without storing anything; false for a null or removed tile.
  static bool sIsFreeAmong(const MAHJONG_CHIP* chip, const std::vector<MAHJONG_CHIP*>& list);
  // How `other` stands in the way of `chip` by the free-tile rule: lying on it (the layer directly
  // above), or its neighbour on the left or right; none for a removed, null or the same tile.
  enum BLOCK { BLOCK_NONE = 0, BLOCK_COVER, BLOCK_LEFT, BLOCK_RIGHT };
  static BLOCK sBlockOf(const MAHJONG_CHIP* other, const MAHJONG_CHIP* chip);
  void UpdatebFreeStatus(std::vector<MAHJONG_CHIP*>* list);
  void fCheckIsFreeForAll();
  // Pairs of free matching tiles (k mutually matching free tiles count k - 1); stored and returned.
  int CalcAvailableMoves();
  void CalcSpecsLeft();
  void BugCheckTilesInPlaceAfterShuffle();

  // --- Hint --------------------------------------------------------------------------------------
  // Chooses the pair the hint points out into _pTip1, _pTip2 (both null without a free pair).
  void FindTipChips();

  // --- Play (MAHJONG_LAYOUT_PLAY) ------------------------------------------------------------------
  // Result codes of fUpdate.
  static constexpr int RESULT_NONE = 0;
  static constexpr int RESULT_PAIR_REMOVED = 100501;
  static constexpr int RESULT_SHUFFLE_USED = 100502;
  static constexpr int RESULT_SHADOW_TOGGLED = 100503;
  static constexpr int RESULT_LEVEL_WON = 100504;
  static constexpr int RESULT_NO_MOVES = 100505;
  static constexpr int RESULT_NO_MOVES_BUT_BONUS = 100506;
  static constexpr int RESULT_LEVEL_OVER = 100507;
  static constexpr const char* BALANCE_DOCUMENT = "balance.xml";
  // Progress values of "balance.xml" are scaled by this; the decay period is in tenths of a second.
  static constexpr int MULTI_SCALE = 10;
  static constexpr float DECAY_UNIT = 10.0f;
  // Hover highlight alpha until the effect parameters set it.
  static constexpr int DEFAULT_ADDITIVE_TRANSPARENCY = 75;

  // Prepares a loaded board for play: deal, HUD, bonuses, counters, balance. Pack 0 keeps the pack.
  void StartGame(int pack, int level);
  void RestartGame(const char* fileName);
  // One frame of play; a result code above.
  int fUpdate();
  void UpdateTimers();
  void ReadBalanceSetups();
  // The same from a parsed document (for the current _iPack).
  void fReadBalance(const pugi::xml_document* document);
  bool LevelComplete();
  void OnLevelCompleteEvent();
  // The player did something: the hint goes away and its wait starts again.
  void Action();
  // The level's time as the HUD shows it: "mm:ss".
  static std::string sTimeText(float seconds);
  // Draws the HUD over the board: moves, time, special tiles left and the profile's items.
  void fRenderGUI(QEL::QC_FONT* font);

  // --- Bonuses (MAHJONG_LAYOUT_BONUS) ------------------------------------------------------------
  // Spends the bonus with that id; true when the reshuffle was started.
  bool PlayerBonus(int id);
  void TossChips();
  void ShowSpecial();
  int RemoveAllClickable();
  void CalcAvailableBonuses();

  // --- Cheats (MAHJONG_LAYOUT_CHEATS) ------------------------------------------------------------
  // The board's cheat keys, only with the cheat switch on: 0, or RESULT_LEVEL_WON.
  int UpdateCheats();

  // --- Presentation (MAHJONG_LAYOUT_EFFECTS, MAHJONG_LAYOUT_SLIDES, MAHJONG_LAYOUT_RENDER) ----------
  void SetUpEffects();
  void fReadEffects(const pugi::xml_document* document);
  // Draws the board layer by layer, the tiles in flight with their pop-ups (with a font), the
  // click-anywhere prompt and the pause overlay. ptsIcon (may be null) is drawn beside each pop-up.
  void fRender(QEL::QC_FONT* font, QEL::QC_SPRITE* ptsIcon);
  // Fly-in layer by layer from above the screen; every tile ends exactly at its rest position.
  void StartShowLevel();
  void UpdateShowRobot();
  // Fly-out: the whole board slides down by the screen height.
  void StartHideRobot();
  // False while the fly-out runs; afterwards continues a reshuffle and answers true.
  bool UpdateHideLvlRobot();
  void DarkenTiles(bool on);
  void fStartPauseFade(bool on);
  void fStartSelectFade();
  // Shakes a blocked tile, unless any board robot still runs.
  void fTwitchUnfreeTile(MAHJONG_CHIP* tile);
  // The tiles left when a level is won fly away one after another, each with its pop-up.
  void DropChipsOnLevelComplete();
  static unsigned long EventStartKillTile(unsigned long tile);
  void fUpdateBots();
  // Steps the overlay and selection fades and runs the special-tile display.
  void UpdateEffects();
  // Moves a tile being removed along the removal path; false once its flight has ended.
  bool fUpdateRemovalFlight(MAHJONG_CHIP* tile, float dt);
  void fSetClickAnywhereText(const wchar_t* text) { _sClickAnywhere = text ? text : L""; }
  // True while the special-tile display hides tiles or waits for the click that brings them back.
  bool fIsSpecialDisplayOn() const { return _bShowSpecial || _bSpecialShown; }
  // Opacity the special-tile display gives the tile: 255 shown, 0 hidden, between while fading.
  int fSpecialDisplayAlpha(const MAHJONG_CHIP* tile) const;

  // --- Tile sets ---------------------------------------------------------------------------------
  // Reads the geometry of "tiles.xml" and builds the sprites of the named set (the first set when
  // no name matches). The two integers are not used.
  void fLoadChipSet(const char* name, int columns, int rows);
  // Geometry of a tile-set document into the shared tile geometry; sizes below 1 keep the defaults.
  static void sReadChipGeometry(const pugi::xml_document& document);
  // The picture of the named set, or of the first set when no name matches; empty without sets.
  static std::string sChipSetPicture(const pugi::xml_document& document, const char* name);
  // The board origin for the current geometry and screen size.
  static QEL::QS_VECTOR2 sComputeOrigin();

  // --- Deal --------------------------------------------------------------------------------------
  // Deals the faces. A reshuffle keeps the special marks and the fixed faces, gives the faces of the
  // tiles left (the same faces, as many of each) new places, gives every fixed tile a partner and
  // leaves tiles being removed alone. Answers 1 when every tile was dealt as part of a
  // solution, -1 otherwise (see _iDealFallbacks).
  int BuildPath(bool reshuffle);
  int build_layout_old(bool reshuffle);
  // Chooses which of the special candidates stay special; false when there are too few.
  bool fScatterSpecials();
  // Gives the two tiles a matching pair of faces: 0, or -1 when two fixed tiles do not match.
  int AssignTwoTiles(MAHJONG_CHIP* a, MAHJONG_CHIP* b);
  // True when the two tiles lie farther apart than build_path_tiles_distance (layers ignored).
  bool build_path_checktilesdistance(const MAHJONG_CHIP* a, const MAHJONG_CHIP* b) const;
  // True when taking the pairs of the last deal in order clears the board, each tile free when taken.
  bool fDealOrderSolves() const;
  // Pairs of each face handed out since the counters were last cleared; kept for the whole run.
  static int* sTilesCounter();
  // How often the deal has cleared the counters since the program started.
  static int sTilesCounterClears();

  // Minimum distance in pixels between a special tile and its partner and between the tiles of
  // every pair of the general phase; kept from level to level.
  static int build_path_tiles_distance;

  bool _bEditMode;
  int _iEditLevel = 0;
  int _iMaxLevel = 0;
  PLAYER_PROFILE* _pProfile;  // not owned
  QEL::QC_SPRITE* _pChipBody = nullptr;         // owned
  QEL::QC_SPRITE* _pChipBodyBonus = nullptr;    // owned
  QEL::QC_SPRITE* _pChipBodySpecial = nullptr;  // owned
  QEL::QC_SPRITE* _pChipShadow = nullptr;       // owned
  QEL::QC_SPRITE* _pFaceSprite = nullptr;       // owned, shared by every tile
  QEL::QC_SPRITE* _pFreeMarker = nullptr;       // owned
  QEL::QC_SPRITE* _pBlockedMarker = nullptr;    // owned
  std::vector<QEL::QS_TEXTURE*> _vChipSetTextures;  // subscribed in the resource cache: pictures of the above
  std::string _sChipSetPicture;                     // the set's picture
  std::vector<MAHJONG_CHIP*> _vChips;           // owned, drawing order
  std::vector<MAHJONG_CHIP*> _vSpecialCandidates;  // not owned: tiles of _vChips
  QEL::QS_VECTOR2 _vOrigin;
  int _iPack = 0;
  int _iLevelNumber = 0;
  bool _bDigits = true;
  bool _bDots = true;
  bool _bBamboo = true;
  bool _bDragons = true;
  bool _bWinds = true;
  bool _bSeasons = true;   // types 38 to 41
  bool _bFlowers = true;   // types 34 to 37
  int _iSuitTiles = 0;
  int _iSpecsLeft = 0;
  TASK_TYPE _iTask1Type = TASK_NONE;
  int _iTask1Value = 0;
  TASK_TYPE _iTask2Type = TASK_NONE;
  int _iTask2Value = 0;
  int _iMovesAvailable = 0;
  int _iDealMoves = 0;
  int _iDealFallbacks = DEAL_CLEAN;
  std::vector<MAHJONG_CHIP*> _vDealOrder;  // not owned: the pairs of the last deal, in deal order
  std::vector<int> _vFacePool;   // during a reshuffle: faces still to hand out, per face; else empty
  std::vector<int> _vFixedLeft;  // during a reshuffle: fixed tiles still to deal, per pairing class
  MAHJONG_CHIP* _pTip1 = nullptr;  // not owned: the hint's first tile, a tile of _vChips, or null
  MAHJONG_CHIP* _pTip2 = nullptr;  // not owned: its partner, or null

  // Play.
  GAME_MENU* _pGameMenu = nullptr;  // owned
  bool _bRunning = false;
  MAHJONG_CHIP* _pHovered = nullptr;   // not owned: a tile of _vChips
  MAHJONG_CHIP* _pSelected = nullptr;  // not owned: a tile of _vChips
  float _fLevelTime = 0.0f;
  std::string _sTimeText = "00:00";
  int _iMovesMade = 0;
  int _iMaxMultiplier = 0;
  int _iMultiProgress = 0;
  float _fMultiDecayTimer = 0.0f;
  int _iBonusesAvailable = 0;
  float _fTipTimer = 0.0f;
  float _fTipDelay = 0.0f;
  int _iScoreFactor = 1;
  bool _bDeleteAnyMode = false;
  bool _bStarted = false;
  bool _bTossing = false;
  int _iScoreOne = 0;
  int _iScorePair = 0;
  int _iScoreOneSpec = 0;
  int _iScorePairSpec = 0;
  int _iScoreAllClickable = 0;
  int _iScoreEndLevel = 0;
  int _iMultiBonus = 0;
  int _iMultiPair = 0;
  int _iMultiIncrAp = 0;
  int _iMultiTimeDecr = 0;
  int _iXp1 = 0;
  int _iXp2 = 0;
  int _iXp3 = 0;

  // Presentation: the effect parameters, the overlays and the robots that move and fade the board.
  static int additive_transparency;
  float _fHighlightDuration = 0.0f;
  float _fDarkenDuration = 0.0f;
  float _fBorderAlphaDuration = 0.0f;
  float _fPtsDelayTime = 0.0f;
  float _fPtsFadeTime = 0.0f;
  int _iPtsHeight = 0;
  float _fHideSpeed = 0.0f;
  float _fHideLayerDelay = 0.0f;
  float _fShowSpeed = 0.0f;
  float _fShowDelay = 0.0f;
  float _fShowLevelSpeedUp = 0.0f;
  float _fShowLayersDelay = 0.0f;
  QEL::QC_SPRITE* _pSelectFrame = nullptr;    // owned: frame around the selected tile
  QEL::QC_SPRITE* _pPauseOverlay = nullptr;   // owned: full-screen pause picture
  QEL::QC_SPRITE* _pDarkenOverlay = nullptr;  // owned: laid over blocked tiles
  QEL::QS_TEXTURE* _pSelectFrameTexture = nullptr;  // subscribed in the resource cache
  QEL::QS_TEXTURE* _pDarkenTexture = nullptr;       // subscribed: the set's picture under the darkening
  FADE_IN_OUT_ROBOT _fadeOverlay;  // the pause or the darkening overlay, one at a time
  FADE_IN_OUT_ROBOT _fadeSelect;
  QUAD_BEZIER_ROBOT _removePath;
  SLIDE_ROBOT _slideIn;  // how far the layer flying in still is above its rest (negative to 0)
  SLIDE_ROBOT _slideOut;  // how far the board has slid down (0 to the screen height)
  int _iShowLayer = 0;            // layer flying in
  float _fShowLayerTimer = 0.0f;  // wait before the current layer moves
  float _fShowSpeedUp = 0.0f;     // change of the slide time of layers that start after a click
  std::vector<QEL::QC_BASE*> _vBots;              // owned: shake and end-of-level robots
  std::vector<QEL::QS_EVENT*> _vBotEvents;        // owned: the events the robots of _vBots fire
  MAHJONG_CHIP* _pTwitchTile = nullptr;           // not owned: the blocked tile being shaken
  // Score pop-ups of tiles whose flight ended before their pop-up did; shown to the end of their time.
  struct POP_UP {
    QEL::QS_VECTOR2 _vPos;  // where the tile's flight began
    std::string _sPoints;
    float _fTime;
  };
  std::vector<POP_UP> _vPopUps;
  std::wstring _sClickAnywhere;                   // prompt while the special tiles are shown alone
  bool _bShowSpecial = false;   // the special-tile display runs
  bool _bSpecialShown = false;  // its phase: false hiding, true hidden or coming back
  int _iSpecLayer = 0;
  int _iSpecTopLayer = 0;
  unsigned char _ucSpecAlpha = 0;
  float _fSpecTimer = 0.0f;
  float _fSpecDelayTimer = 0.0f;

 private:
  void fClearChips();
  void fReadSuits(const pugi::xml_document& document);
  void fReadTasks(const pugi::xml_document& document);
  bool fIsFaceDisabled(int type) const;
  bool fAllGroupsEnabled() const;
  int fDrawFace();
  // The faces a reshuffle hands out: those of the tiles that are not fixed, and per pairing class
  // the fixed tiles still to be dealt (a partner of each is kept back for it). False when the faces
  // of the tiles do not pair up (a tile without a face, or an odd count in a class).
  bool fFillFacePool(const std::vector<MAHJONG_CHIP*>& tiles);
  // Faces of the class (a face, or the first face of a four-tile group) left in the pool.
  int fPoolCount(int faceClass) const;
  // Takes a face of the class from the pool, unlike `other` where it can; -1 when none is left.
  int fTakeFromPool(int faceClass, int other);
  // AssignTwoTiles during a reshuffle: faces from the pool, fixed faces kept; -1 when the pool has
  // no pair for the two.
  int fAssignFromPool(MAHJONG_CHIP* a, MAHJONG_CHIP* b);
  // The phases of the deal over the working list (without `leaders`, random free pairs alone);
  // false when the special phase stopped the deal.
  bool fDealWork(std::vector<MAHJONG_CHIP*>& work, std::vector<MAHJONG_CHIP*>& result, bool reshuffle,
                 bool leaders);
  // Deals the tiles for which `leads` holds first, each after the pairs that uncover it (the special
  // phase; a reshuffle also leads with its fixed tiles). Answers the pairs taken, or -1 when it had
  // to stop the whole deal.
  int fDealLeaders(std::vector<MAHJONG_CHIP*>& work, std::vector<MAHJONG_CHIP*>& result,
                   bool (MAHJONG_CHIP::*leads)() const);
  void fDealGeneral(std::vector<MAHJONG_CHIP*>& work, std::vector<MAHJONG_CHIP*>& result);
  // Pairs two free tiles at random until none are left (a reshuffle's later attempts); a dead end
  // leaves the rest with their faces.
  void fDealRandomPairs(std::vector<MAHJONG_CHIP*>& work, std::vector<MAHJONG_CHIP*>& result);
  // Gives p a partner: the first free tile of `work` other than p, far enough from p, that
  // AssignTwoTiles accepts (faces assigned). Null if none.
  MAHJONG_CHIP* fAssignPartner(std::vector<MAHJONG_CHIP*>& work, MAHJONG_CHIP* p);
  void fTakePair(std::vector<MAHJONG_CHIP*>& work, std::vector<MAHJONG_CHIP*>& result, MAHJONG_CHIP* first,
                 MAHJONG_CHIP* second);
  // The selection frame, the pause overlay and the darkening cut from the set's picture.
  void fBuildOverlays(QEL::QC_SPRITE* fadeSource);
  void fDeleteBots();
  // Ends the shake of _pTwitchTile (its robots go; the others keep running).
  void fStopShake();
  // Layer by layer fly-in: the next layer with tiles after `layer` starts its slide; false if none.
  bool fStartShowLayer(int layer);
  // Draws one tile with the body of its kind.
  void fRenderTile(MAHJONG_CHIP* tile, bool highlighted, QEL::QC_SPRITE* overlay);
  // A pop-up shown for `time` seconds, rising from `pos`.
  void fRenderPopUp(QEL::QS_VECTOR2 pos, const std::string& points, float time, QEL::QC_FONT* font,
                    QEL::QC_SPRITE* ptsIcon) const;
  // Ages the pop-ups of _vPopUps; those whose time is over go.
  void fUpdatePopUps(float dt);
  // Seconds a pop-up is shown: fade in, full opacity, fade out.
  float fPopUpTime() const { return 2.0f * _fPtsFadeTime + _fPtsDelayTime; }
  // Builds the body, marker and face sprites from the set's picture; replaces earlier ones.
  void fBuildChipSetSprites(const std::string& picture);
  void fReleaseChipSetSprites();
  // Gives the darkening overlay its own subscription of the set's picture (the earlier one goes).
  void fHoldDarkenPicture();
  // Play steps.
  int fUpdateFlights(float dt, bool* tileLeft);
  int fUpdatePointer();
  void fRemovePair(MAHJONG_CHIP* selected, MAHJONG_CHIP* clicked);
  void fRemoveSingle(MAHJONG_CHIP* tile);
  void fChargeShuffleBonus();
  void fPlaySound(const char* name) const;
  // The reshuffle after its fly-out: tiles above the screen, new faces, fly-in.
  void fContinueToss();
  // True while a removed tile is still on its way off the board.
  bool fIsAnyTileFlying() const;
  // Forgets a tile that leaves the board wherever play or effects point at it.
  void fForgetTile(const MAHJONG_CHIP* tile);
};
