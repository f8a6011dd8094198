/*
 * Runs the game's shell around the board: title, player selection, packs and level screens,
 * comics, trophies, options and help. Initialize loads the parts in stages as the start-up
 * progress grows. Each frame, fUpdate hands input to the topmost open panel or to the current
 * state's screen, fRender draws that state with the overlays on top, and fPostRender adds the side
 * bars, the cursor and the debug text. A requested state takes effect through
 * SwitchTonewGameState. Pictures are held through fHoldPicture, one subscription each, and given
 * back in the destructor.
 */
#include "game/shell/MAHJONG_GAME_MANAGER.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <filesystem>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_PARTICLE_SYSTEM_EX.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_APP.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/gui/QC_AUTOBUTTON5.h"
#include "framework/gui/QC_AUTOCHECKBOX5.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_CHIP.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/MAHJONG_MUSIC.h"
#include "game/common/MAHJONG_SOUNDS.h"
#include "game/common/PLAYER_LIST.h"
#include "game/common/PLAYER_PROFILE.h"
#include "game/hud/GAME_MENU.h"
#include "game/shell/LEVEL_PANELS.h"
#include "game/shell/MAHJONG_CONTENT.h"
#include "game/ui/BASE_MESSAGE_BOX.h"
#include "game/ui/SELECT_PLAYER_MSG_BOX.h"
#include "game/ui/SLIDER.h"

using namespace QEL;


namespace {
// Workbook columns passed to the localization manager: keys in column 1, texts in column 2.
constexpr int kKeyColumn = 1;
constexpr int kTextColumn = 2;
// What the localization manager answers for a key it lacks, as LoadStrings compares it.
constexpr const char* kNotFound = "not found";
// Used as the resources_warning text when the workbook has no such key.
constexpr const char* kBuiltInWarning = "game's resources are corrupted.\nReinstall the game.";
// The game screen size as floats, for positions and the filler bar ratio.
constexpr float kW = static_cast<float>(siSCREEN_WIDTH);
constexpr float kH = static_cast<float>(siSCREEN_HEIGHT);
// π/2 radians, which lays the upright stripe along the top and bottom edges.
constexpr float kQuarterTurn = 1.5707963f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kTransparentWhite = 0x00FFFFFFu;

// Keys of the texts the screens show.
const char* const kTextKeys[] = {
    "page", "welcome", "players", "quit", "changeplscr", "want2quit", "deleteplayer", "typenewplname",
    "plexists", "restartlevel", "options", "trophies", "career", "help", "sound", "music", "fullscr",
    "customcursor", "fronts", "credits", "rank2low", "lastlevelpack", "level_start", "level_end",
    "task_money", "task_moves", "task_time", "task_special", "endlvl_best_score", "endlvl_current_score",
    "endlvl_score", "pleaseclickanywhere", "start_comics_text", "end_comics_player_name", "level_fail",
    "no_moves_but_bonus", "trophies_name", "store", "notmoney", "buypack", "end_comics_text", "store_name",
    "endlvl_score_total", "resources_warning"};
// Texts that show a count; their singular forms are read too, where the table has them.
const char* const kCountKeys[] = {"task_money", "task_moves", "task_special", "endlvl_score"};
// Keys whose localized texts LoadStrings caches in _mRankTitles and _mPackNames.
const char* const kRankKeys[] = {"Candidate", "Novice", "Experienced", "Expert", "Master", "Grand Master"};
const char* const kPackKeys[] = {"Flourishing Lotus", "Golden Shadoof", "Bamboo Coppice",
                                 "Red Phoenix",       "Branch of Sakura", "Azure Dragon"};

// False without the input service.
bool sKeyReleased(int key) { return qcINPUT && qcINPUT->fKeyUp(key); }

// A companion file of the edition: only a plain file inside the game folder, never anything a
// name could lead out of it.
std::string sCompanionPath(const std::string& name) {
  namespace fs = std::filesystem;
  // Each rejection answers an empty path, which RunUrl and RunExe treat as nothing to open.
  if (name.empty()) return std::string();
  const fs::path relative(name);
  if (relative.is_absolute()) return std::string();
  for (const fs::path& part : relative) {
    // A ".." part is refused wherever it stands, even one that would stay inside: "a/../b" gives
    // an empty path.
    if (part == "..") return std::string();
  }
  const QC_FILESYS* filesys = QC_FILESYS::fGet();
  if (!filesys) return std::string();
  std::error_code error;
  const fs::path root = fs::weakly_canonical(fs::path(filesys->fGetGameDirectory()), error);
  // weakly_canonical resolves links and dot parts, so a link that leads out of the folder fails
  // the prefix test below.
  const fs::path full = fs::weakly_canonical(root / relative, error);
  if (error || !fs::is_regular_file(full, error)) return std::string();
  const std::string rootText = root.string() + "/";
  // The root followed by a separator must begin the full path: with root "/games/m", the path
  // "/games/m2/x" is refused.
  if (full.string().compare(0, rootText.size(), rootText) != 0) return std::string();
  return full.string();
}

}  // namespace

MAHJONG_GAME_MANAGER::MAHJONG_GAME_MANAGER() {
  // Strings come first, because LoadFonts and every screen read their texts and keys from
  // _pLocManager.
  LoadStrings();
  _sPlayerFile = PLAYER_LIST::fPlayerFilePath();
}

MAHJONG_GAME_MANAGER::~MAHJONG_GAME_MANAGER() {
  fUnloadPlay();
  for (QC_PARTICLE_SYSTEM_EX* system : _vTitleParticles) delete system;
  for (PLAYER_NAME& row : _vPlayerRows) delete row._pDelete;
  fDeleteCareer();
  for (QC_SPRITE* preview : _vTilesetPreviews) delete preview;
  for (QC_SPRITE* sprite : _vHelpSprites) delete sprite;
  for (MAHJONG_CHIP* tile : _vHelpTiles) delete tile;
  for (QC_AUTOBUTTON5* button :
       {_pPlayBtn, _pQuitBtn, _pPlayersBtn, _pAddPlayerBtn, _pSelectOkBtn, _pCareerBtn, _pTrophiesBtn, _pOptionsBtn,
        _pHelpBtn, _pBackBtn, _pOptionsOkBtn, _pCreditsBtn, _pCreditsOkBtn, _pTilesetLeftBtn, _pTilesetRightBtn,
        _pHelpRightBtn, _pHelpLeftBtn, _pHelpOkBtn}) {
    delete button;
  }
  delete _pFullScreenBox;
  delete _pCursorBox;
  delete _pSoundSlider;
  delete _pMusicSlider;
  for (QC_SPRITE* sprite :
       {_pTitlePanel, _pSelectPanel, _pSelectHighlight, _pOptionsPanel, _pHelpPanel, _pCreditsPanel, _pMenuBack,
        _pBackground, _pFadeQuad, _pDarkQuad, _pDarkQuad2, _pCursor, _pSideFill, _pSideStripe, _pTitleBack, _pLogo,
        _pMenuButtonsBack, _pMenuUpLayer, _pXPBarBack, _pXPBar, _pMoneyField, _pMenuMarker, _pRoomBack}) {
    delete sprite;
  }
  delete _pSelectBox;
  delete _pMsgBox;
  delete _pProfile;
  for (QC_FONT* font : {_pFontRegular, _pFontBold, _pFontStroke, _pFontBig}) delete font;
  // Given back only after every sprite, button and font made from these pictures has been deleted.
  fReleasePictures();
  fDeleteComicsAndTrophies();
  // Deleted last, since nothing after it reads texts.
  delete _pLocManager;
}

void MAHJONG_GAME_MANAGER::fReleasePictures() {
  if (!qcGAME) return;
  // fHoldPicture keeps one subscription per texture, so one release each gives them all back.
  for (QS_TEXTURE* picture : _vPictures) qcGAME->fResFreeImage(picture);
  _vPictures.clear();
}

std::wstring MAHJONG_GAME_MANAGER::fText(const char* key) const {
  // Keys cached by LoadStrings answer from the map; any other key is asked of the table, and
  // without a table the text is empty.
  const auto found = _mTexts.find(key);
  if (found != _mTexts.end()) return found->second;
  return _pLocManager ? _pLocManager->fGetValueW(key) : std::wstring();
}

std::wstring MAHJONG_GAME_MANAGER::fCountText(const char* key, long long count) const {
  // A count of 1 asks for "task_moves_one"; it is cached only when the table has it, otherwise the
  // plain key's text is used.
  const auto found = _mTexts.find(LEVEL_PANELS::sCountKey(key, count));
  return found != _mTexts.end() ? found->second : fText(key);
}

bool MAHJONG_GAME_MANAGER::fIsAnimating() const {
  // The comics leave the left panel's slide-in waiting for the packs screen.
  const bool comics = _iGameState == GS_START_COMICS || _iGameState == GS_END_COMICS;
  // Any running slide or fade, or any message box still moving, counts as animating; the panel
  // slide is ignored while comics show.
  if ((_slidePanel.isActive() && !comics) || _slideContent.isActive() || _slidePage.isActive() ||
      _slideTrophyPage.isActive() || _fadeScreen.isActive()) {
    return true;
  }
  const BASE_MESSAGE_BOX* boxes[] = {_pSelectBox, _pMsgBox, _pTrophyMsgBox};
  return std::any_of(std::begin(boxes), std::end(boxes), [](const BASE_MESSAGE_BOX* box) {
    return box && box->fIsMoving();
  });
}

void MAHJONG_GAME_MANAGER::LoadStrings() {
  pugi::xml_document* workbook = qcGAME->fResGetXmlDocument(STRINGS_DOCUMENT);
  // Without the workbook there is no table: fText then answers empty text and LoadFonts builds no
  // font.
  if (!workbook) return;
  _pLocManager = new QC_LOCALIZATION_MANAGER();
  _pLocManager->fInit(workbook, kKeyColumn, kTextColumn);
  qcGAME->fResFreeXmlDocument(workbook);
  for (const char* key : kTextKeys) _mTexts[key] = _pLocManager->fGetValueW(key);
  for (const char* key : kCountKeys) {
    const std::string singular = LEVEL_PANELS::sCountKey(key, 1);
    // Only singular forms the table really has are cached, which lets fCountText fall back to the
    // plural.
    if (_pLocManager->fFindValue(singular)) _mTexts[singular] = _pLocManager->fGetValueW(singular);
  }
  if (std::string(_pLocManager->fGetValue("resources_warning")) == kNotFound) {
    const std::string text = kBuiltInWarning;
    // The built-in text is ASCII, so widening each byte gives the same wide text.
    _mTexts["resources_warning"] = std::wstring(text.begin(), text.end());
  }
  for (const char* key : kRankKeys) _mRankTitles[key] = _pLocManager->fGetValueW(key);
  for (const char* key : kPackKeys) _mPackNames[key] = _pLocManager->fGetValueW(key);
  // Credits run from credits_1 upward. Each number takes the first present key of plain, "_b" and
  // "_company", as kind 1, 2 or 3, and the first number with none ends the list. For example,
  // credits_1, credits_2_company and no credits_3 give kinds 1 and 3.
  for (int i = 1;; ++i) {
    const std::string base = "credits_" + std::to_string(i);
    const std::string keys[] = {base, base + "_b", base + "_company"};
    int kind = 0;
    for (int k = 0; k < 3 && kind == 0; ++k) {
      if (_pLocManager->fFindValue(keys[k])) kind = k + 1;
    }
    if (kind == 0) break;
    _vCredits.emplace_back(kind, _pLocManager->fGetValueW(keys[kind - 1]));
  }
}

void MAHJONG_GAME_MANAGER::LoadFonts() {
  if (!_pLocManager) return;
  const struct {
    QC_FONT** _ppFont;
    const MAHJONG_CONTENT::FONT_SPEC* _pSpec;
  } fonts[] = {{&_pFontRegular, &MAHJONG_CONTENT::REGULAR_FONT},
               {&_pFontBold, &MAHJONG_CONTENT::BOLD_FONT},
               {&_pFontStroke, &MAHJONG_CONTENT::STROKE_FONT},
               {&_pFontBig, &MAHJONG_CONTENT::BIG_FONT}};
  for (const auto& font : fonts) {
    // A font already built is kept, so a second call builds only the missing ones.
    if (*font._ppFont) continue;
    // The manager holds the page, so the font does not own it; a font whose description is missing
    // stays null.
    QS_TEXTURE* page = fHoldPicture(_pLocManager->fGetValue(font._pSpec->_sPageKey));
    *font._ppFont = MAHJONG_CONTENT::fLoadFont(*_pLocManager, *font._pSpec, page).release();
  }
}

QS_TEXTURE* MAHJONG_GAME_MANAGER::fHoldPicture(const char* picture) {
  QS_TEXTURE* texture = qcGAME->fResGetImage(picture);
  if (!texture) return nullptr;
  // Every call takes a subscription; for a texture already held it is given back at once, so
  // _vPictures lists each texture once.
  if (std::find(_vPictures.begin(), _vPictures.end(), texture) != _vPictures.end()) {
    qcGAME->fResFreeImage(texture);  // the first subscription keeps it
  } else {
    _vPictures.push_back(texture);
  }
  return texture;
}

QC_SPRITE* MAHJONG_GAME_MANAGER::fSprite(const char* picture) {
  QS_TEXTURE* texture = fHoldPicture(picture);
  QC_SPRITE* sprite = new QC_SPRITE(texture);
  sprite->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  return sprite;
}

QC_AUTOBUTTON5* MAHJONG_GAME_MANAGER::fButton(const char* picture, int uiType, float width, float height) {
  QS_TEXTURE* texture = fHoldPicture(picture);
  return new QC_AUTOBUTTON5(texture, nullptr, static_cast<UI_TYPE>(uiType), width, height);
}

QC_AUTOCHECKBOX5* MAHJONG_GAME_MANAGER::fCheckBox(const char* picture) {
  QS_TEXTURE* texture = fHoldPicture(picture);
  return new QC_AUTOCHECKBOX5(texture);
}

void MAHJONG_GAME_MANAGER::fClick() const {
  if (sounds) sounds->Play("button_click.ogg");
}

// While money and experience count up, the file gets their final values.
void MAHJONG_GAME_MANAGER::fSaveProfile() {
  // Does nothing without a profile.
  if (_pProfile) _career.fSaveProfile(*_pProfile);
}

void MAHJONG_GAME_MANAGER::LoadFadeQuads() {
  pugi::xml_document* effects = qcGAME->fResGetXmlDocument(MAHJONG_CONSTS::EFFECTS_DOCUMENT);
  if (effects) {
    const pugi::xml_node node = effects->child("effects");
    // A missing document leaves the previous timings, and missing elements read as 0.
    fade_in_out_time = node.child("fade_in_out_time").attribute("val").as_float();
    show_level_time = node.child("show_level_time").attribute("val").as_float();
    hide_level_time = node.child("hide_level_time").attribute("val").as_float();
    qcGAME->fResFreeXmlDocument(effects);
  }
  QC_SPRITE** quads[] = {&_pDarkQuad, &_pDarkQuad2, &_pFadeQuad};
  const char* pictures[] = {"Dark_back.png", "Dark_back.png", "black_mask.png"};
  for (int i = 0; i < 3; ++i) {
    // Quads already made are kept, so a later call only rereads the timings.
    if (*quads[i]) continue;
    *quads[i] = fSprite(pictures[i]);
    (*quads[i])->fSetSize(siSCREEN_WIDTH, siSCREEN_HEIGHT);
    (*quads[i])->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
    (*quads[i])->fGetTransform()->fSetPos(kW / 2, kH / 2, 0.0f);
    // Each quad covers the whole game screen, centred, and starts fully transparent until a fade
    // uses it.
    FADE_IN_OUT_ROBOT::sSetAlpha(*quads[i], 0);
  }
}

void MAHJONG_GAME_MANAGER::CheckPlayer() {
  delete _pProfile;
  // When the list yields no profile, an unnamed one on the same player file takes its place, so
  // _pProfile is set afterwards.
  _pProfile = PLAYER_LIST::CheckPlayer(_sPlayerFile);
  if (!_pProfile) _pProfile = new PLAYER_PROFILE(_sPlayerFile.c_str(), std::wstring());
}

void MAHJONG_GAME_MANAGER::Initialize(int& progress) {
  // Each call runs the work of the stage equal to progress, then advances progress by STAGE_STEP;
  // stages 0 and 50 only advance, and a value no case matches changes nothing.
  switch (progress) {
    case 0:
      break;
    case 10:
      CheckPlayer();
      LoadFadeQuads();
      _pSideFill = fSprite("pazz.png");
      _pSideStripe = fSprite("golden_stripe.png");
      _pCursor = fSprite("Cursor.png");
      _pCursor->fCalculateHotSpot(QETEC::HS_TOP_LEFT, 0.0f, 0.0f);
      _bOptionsShown = false;
      _bShowGUI = true;
      _pBackground = fSprite("screen_back.jpg");
      _pBackground->fGetTransform()->fSetPos(kW / 2, kH / 2, 0.0f);
      LoadFonts();
      LoadLeftPanel();
      break;
    case 20:
      LoadTitleScreen();
      break;
    case 30:
      LoadSelectPlayerScreeen();
      // Stage 30 also runs stage 40's work and so advances progress twice.
      progress += STAGE_STEP;
      [[fallthrough]];
    case 40:
      LoadHelpPanel();
      // Any existing box is replaced, so the stage can run again.
      delete _pMsgBox;
      _pMsgBox = new BASE_MESSAGE_BOX();
      break;
    case 50:
      break;
    case 60:
      LoadTrophies();
      break;
    case 70:
      LoadPacks();
      break;
    case 80:
      LoadOptionsPanel();
      break;
    case 90:
      SetUpSettings();
      if (_pTitlePanel) {
        const float y = _pTitlePanel->fGetTransform()->fGetPosPoint().y;
        // The title panel slides by the panel offset over the fade time.
        _slidePanel.Start(y, y + MAHJONG_CONSTS::GetInstance()->_iPanelOffset, fade_in_out_time);
      }
      _pFadeQuad->fSetColor(kTransparentWhite, kTransparentWhite, kTransparentWhite, kTransparentWhite);
      _iGameState = GS_TITLE;
      SetUpEffects();
      // The count-up state starts cleared, as there is nothing to count before a level is
      // finished.
      _bIncrementAnim = false;
      _iTargetMoney = 0;
      _iTargetXP = 0;
      break;
    default:
      return;
  }
  progress += STAGE_STEP;
}

int MAHJONG_GAME_MANAGER::fUpdate() {
  // The screen fade keeps running even while help or options hold the input.
  if (_fadeScreen.isActive()) _fadeScreen.Update(sfDt);
  // Help, options and an open trophy box each take the whole update: no state screen runs and no
  // cheat is read.
  if (_bHelpShown) {
    UpdateHelpPanel();
    return 0;
  }
  if (_bOptionsShown) {
    UpdateOptions();
    return 0;
  }
  if (UpdateTrophyBox()) return 0;
  UpdateTutorial(false);
  switch (_iGameState) {
    case GS_TITLE:
      return UpdateTitleScreen();
    case GS_GAME:
      UpdateGame();
      break;
    case GS_LEVEL_START:
      UpdateStartLevelScreen();
      break;
    case GS_LEVEL_END:
      UpdateEndLevelScreen();
      break;
    case GS_SELECT_PLAYER:
      UpdateSelectPlayer();
      break;
    case GS_START_COMICS:
      UpdateStartComics();
      break;
    case GS_END_COMICS:
      UpdateEndComics();
      break;
    case GS_TROPHIES:
      UpdateTrophies();
      UpdateLeftPanel();
      break;
    case GS_PACKS:
      UpdatePacks();
      UpdateLeftPanel();
      break;
    case GS_PACK_LEVELS:
      UpdateLeftPanel();
      UpdatePack(_iCurPack);
      break;
    default:
      break;
  }
  // Cheats are read after the state screen has run.
  CheckCheats();
  return 0;
}

void MAHJONG_GAME_MANAGER::fRender() {
  switch (_iGameState) {
    case GS_TITLE:
      RenderTitleScreen();
      break;
    case GS_SELECT_PLAYER:
      RenderTitleScreen();
      RenderSelectPlayer();
      break;
    case GS_PACKS:
      _pBackground->fRender();
      fTitleScreen_Render_Particles();
      RenderPacks();
      RenderLeftPanel();
      break;
    case GS_PACK_LEVELS:
      RenderPack();
      RenderLeftPanel();
      break;
    case GS_GAME:
    case GS_LEVEL_START:
    case GS_LEVEL_END:
      fRenderPlay();
      break;
    case GS_START_COMICS:
      RenderStartComics();
      break;
    case GS_END_COMICS:
      RenderEndComics();
      break;
    case GS_TROPHIES:
      _pBackground->fRender();
      fTitleScreen_Render_Particles();
      RenderTrophies();
      RenderLeftPanel();
      break;
    default:
      break;
  }
  // The overlays follow the state screen so they draw over it; help is drawn last, on top of the
  // options.
  RenderTutorial();
  RenderTrophyBox();
  if (_pMsgBox && _pFontRegular) _pMsgBox->Render(_pFontRegular);
  RenderOptions();
  RenderHelpPanel();
}

QC_FONT* MAHJONG_GAME_MANAGER::fFont(FONT_KIND kind) const {
  QC_FONT* const fonts[] = {_pFontRegular, _pFontBold, _pFontStroke, _pFontBig};
  // The enum value indexes the array; any other value gives null.
  return kind >= FONT_REGULAR && kind <= FONT_BIG ? fonts[kind] : nullptr;
}

QS_VECTOR2 MAHJONG_GAME_MANAGER::sFillerBars(int displayWidth, int displayHeight) {
  // A zero or negative display size gives no bars.
  if (displayWidth <= 0 || displayHeight <= 0) return QS_VECTOR2(0.0f, 0.0f);
  // Worked example: were the game screen 1024 x 768, a 1920 x 1080 display would give bars of
  // (1920·768/1080 − 1024)/2 ≈ 170.7 units left and right. A display with the same ratio gives
  // none.
  const float width = static_cast<float>(displayWidth);
  const float height = static_cast<float>(displayHeight);
  // The picture is scaled by the smaller ratio; the other direction has room left on both sides.
  if (width * kH > height * kW) return QS_VECTOR2((width * kH / height - kW) / 2.0f, 0.0f);
  if (width * kH < height * kW) return QS_VECTOR2(0.0f, (height * kW / width - kH) / 2.0f);
  return QS_VECTOR2(0.0f, 0.0f);
}

// The bars are drawn after everything else, so nothing of the game shows beyond its screen: the fill
// wraps its picture across the whole bar, the stripe runs along the game's edge over its full length.
void MAHJONG_GAME_MANAGER::fRenderSideBars() {
  // Only one direction is drawn; when both flags are set, the side bars win.
  if (!_bSideBars && !_bTopBars) return;
  const QS_VECTOR2 bars = sFillerBars(QC_APP::_physicalWidth, QC_APP::_physicalHeight);
  const QS_TEXTURE* stripe = _pSideStripe->fGetTexture();
  const int across = stripe ? stripe->fGetWidth() : 0;
  // Wrap addressing lets fTile repeat the picture over sizes larger than the picture.
  _pSideFill->_dsDrawSet._iAddressMode = QETEC::ADDRESS_WRAP;
  _pSideStripe->_dsDrawSet._iAddressMode = QETEC::ADDRESS_WRAP;
  // A margin of a few units covers the rounding at the screen's edge.
  constexpr int kMargin = 2;
  if (_bSideBars) {
    // The fill is as wide as the bar plus the margin and taller than the screen. Anchored by its
    // right edge at x 0 and by its left edge at x kW, each copy lies outside the game screen.
    _pSideFill->fSetSize(static_cast<int>(std::ceil(bars.x)) + kMargin, siSCREEN_HEIGHT + 2 * kMargin);
    _pSideFill->fTile();
    _pSideFill->fCalculateHotSpot(QETEC::HS_MIDDLE_RIGHT, 0.0f, 0.0f);
    _pSideFill->fRender(0.0f, kH / 2, 0.0f, 1.0f, 1.0f);
    _pSideFill->fCalculateHotSpot(QETEC::HS_MIDDLE_LEFT, 0.0f, 0.0f);
    _pSideFill->fRender(kW, kH / 2, 0.0f, 1.0f, 1.0f);
    _pSideStripe->fSetSize(across, siSCREEN_HEIGHT);
    _pSideStripe->fTile();
    _pSideStripe->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
    // The stripe is centred on each edge, so half of it covers the game screen's border.
    _pSideStripe->fRender(0.0f, kH / 2, 0.0f, 1.0f, 1.0f);
    _pSideStripe->fRender(kW, kH / 2, 0.0f, 1.0f, 1.0f);
    return;
  }
  _pSideFill->fSetSize(siSCREEN_WIDTH + 2 * kMargin, static_cast<int>(std::ceil(bars.y)) + kMargin);
  _pSideFill->fTile();
  // Anchored by its bottom at y 0 and by its top at kH, each fill lies above or below the game
  // screen.
  _pSideFill->fCalculateHotSpot(QETEC::HS_BOTTOM_CENTER, 0.0f, 0.0f);
  _pSideFill->fRender(kW / 2, 0.0f, 0.0f, 1.0f, 1.0f);
  _pSideFill->fCalculateHotSpot(QETEC::HS_TOP_CENTER, 0.0f, 0.0f);
  _pSideFill->fRender(kW / 2, kH, 0.0f, 1.0f, 1.0f);
  // The stripe lies across the top and the bottom edge: the upright stripe turned by a quarter.
  _pSideStripe->fSetSize(across, siSCREEN_WIDTH);
  _pSideStripe->fTile();
  _pSideStripe->fCalculateHotSpot(QETEC::HS_CENTER, 0.0f, 0.0f);
  _pSideStripe->fRender(kW / 2, 0.0f, kQuarterTurn, 1.0f, 1.0f);
  _pSideStripe->fRender(kW / 2, kH, kQuarterTurn, 1.0f, 1.0f);
}

void MAHJONG_GAME_MANAGER::fPostRender() {
  // Bars are drawn only in full screen; the custom cursor is drawn at the mouse position from its
  // top-left hot spot.
  if (_pProfile && _pProfile->_bFullScreen) fRenderSideBars();
  if (_pProfile && _pProfile->_bCustomCursor && qcINPUT) {
    int x = 0;
    int y = 0;
    qcINPUT->fGetMousePos(&x, &y);
    _pCursor->fRender(static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f, 1.0f);
  }
  if (MAHJONG_CONSTS::GetInstance()->_bShowDebug && _pFontStroke) {
    _pFontStroke->fSetColor(static_cast<int>(kWhite));
    // The game service's measured frame and update rates, shown while the debug flag, toggled by
    // cheat key P, is on.
    _pFontStroke->fRender(80, 80, "FPS: %i\nUPS:%i", qcGAME->_iMeasuredFps, qcGAME->_iMeasuredUps);
  }
}

void MAHJONG_GAME_MANAGER::fKeyDown(unsigned long) {}

void MAHJONG_GAME_MANAGER::fKeyUp(unsigned long) {}

void MAHJONG_GAME_MANAGER::fMouseMove() {}

void MAHJONG_GAME_MANAGER::RunUrl() {
  // Only a path accepted by sCompanionPath reaches the application service; an empty one opens
  // nothing.
  const std::string path = sCompanionPath(MAHJONG_CONSTS::GetInstance()->_edition._sUrlFile);
  if (!path.empty() && qcAPP) qcAPP->fOpenURL(path.c_str());
}

void MAHJONG_GAME_MANAGER::RunExe() {
  const std::string path = sCompanionPath(MAHJONG_CONSTS::GetInstance()->_edition._sExeFile);
  if (!path.empty() && qcAPP) qcAPP->fRunFile(path.c_str());
}

void MAHJONG_GAME_MANAGER::CheckCheats() {
  MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  // Cheats need the constants' cheat flag and a profile.
  if (!consts->_bCheats || !_pProfile) return;
  // On the title, player selection and comics screens, releasing M, O or X ends the whole check
  // for this frame, so no key after it is read.
  const bool blocked = _iGameState == GS_SELECT_PLAYER || _iGameState == GS_TITLE ||
                       _iGameState == GS_START_COMICS || _iGameState == GS_END_COMICS;
  if (music && consts->_bMusic && sKeyReleased('J')) music->Stop();
  if (sKeyReleased('P')) consts->_bShowDebug = !consts->_bShowDebug;
  if (music && consts->_bMusic && sKeyReleased('K')) music->Start();
  if (sKeyReleased('M')) {
    if (blocked) return;
    // The score stops at the largest the profile holds instead of wrapping round.
    constexpr int kCheatScore = 100000;
    int& total = _pProfile->_iTotalScore;
    // A saturating add: a total of 2,147,400,000 becomes INT_MAX instead of turning negative.
    total = total > std::numeric_limits<int>::max() - kCheatScore ? std::numeric_limits<int>::max() : total + kCheatScore;
    fSaveProfile();
  }
  // Points count while the level is played: once it is won its score has gone into the money.
  if ((_iGameState == GS_GAME || _iGameState == GS_LAYOUT) && _pLayout && _pLayout->_bRunning && sKeyReleased('L')) {
    constexpr int kCheatPoints = 100;
    GAME_MENU* menu = _pLayout->_pGameMenu;
    // The points go to the game menu's running score, not to the profile.
    menu->ScoreSet(menu->ScoreGet() + kCheatPoints);
  }
  if (_iGameState != GS_GAME && sKeyReleased('O')) {
    if (blocked) return;
    // On a pack's level screen, levels 1 to 19 get result 1 and level 20 gets result 0. Elsewhere
    // every pack is marked owned, every level gets 1, and every pack button is activated.
    if (_iGameState == GS_PACK_LEVELS) {
      for (int level = 1; level < PLAYER_PROFILE::LEVELS; ++level) _pProfile->fSetLevelResult(_iCurPack, level, 1);
      _pProfile->fSetLevelResult(_iCurPack, PLAYER_PROFILE::LEVELS, 0);
    } else {
      for (int pack = 1; pack <= PLAYER_PROFILE::PACKS; ++pack) {
        _pProfile->_iPackOwned[pack - 1] = 1;
        for (int level = 1; level <= PLAYER_PROFILE::LEVELS; ++level) _pProfile->fSetLevelResult(pack, level, 1);
      }
      for (PACK_BTN& pack : _vPackButtons) pack._pButton->fActivate();
    }
  }
  if (sKeyReleased('X')) {
    if (blocked) return;
    constexpr float kCheatXP = 5.0f;
    // Adds 5 experience through the career, which also raises a running count-up's target.
    // CheckRankAndXP(true) may then open one pack before the profile is saved.
    _career.fAddXP(*_pProfile, kCheatXP);
    CheckRankAndXP(true);
    fSaveProfile();
  }
  // R rereads the effect settings; H toggles the GUI flag.
  if (sKeyReleased('R')) SetUpEffects();
  if (sKeyReleased('H')) _bShowGUI = !_bShowGUI;
}

void MAHJONG_GAME_MANAGER::LoadMenus() {
  // Rebuilds every menu screen and replaces the message box.
  LoadLeftPanel();
  LoadTitleScreen();
  LoadSelectPlayerScreeen();
  delete _pMsgBox;
  _pMsgBox = new BASE_MESSAGE_BOX();
  LoadTrophies();
  LoadPacks();
}

void MAHJONG_GAME_MANAGER::SwitchTonewGameState() {
  const int current = _iGameState;
  const int pending = _iNewGameState;
  // Leaving the title, a level screen, play or the end comics brings the left panel back: it is
  // reloaded and slides in by the panel offset, and only the title also fades.
  if (current == GS_TITLE || current == GS_LEVEL_END || current == GS_END_COMICS || current == GS_GAME ||
      current == GS_LEVEL_START) {
    if (current == GS_TITLE) _fadeScreen.Start(_pFadeQuad, fade_in_out_time, false);
    LoadLeftPanel();
    const float x = _pMenuBack->fGetTransform()->fGetPosPoint().x;
    _slidePanel.Start(x, x - MAHJONG_CONSTS::GetInstance()->_iPanelOffset, fade_in_out_time);
  }
  // Coming back from a finished level or the end comics to any screen but play starts the money
  // and experience count-up.
  if ((current == GS_LEVEL_END || current == GS_END_COMICS) && pending != GS_GAME) fStartCountUp();
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  switch (pending) {
    case GS_TITLE: {
      _fadeScreen.Start(_pFadeQuad, fade_in_out_time, false);
      const float y = _pTitlePanel->fGetTransform()->fGetPosPoint().y;
      // Going to the title slides the title panel by 600 units and resets the bold font to the
      // button colour.
      _slidePanel.Start(y, y - 600.0f, fade_in_out_time);
      if (_pFontBold) _pFontBold->fSetColor(static_cast<int>(consts->_clrButtons._ulColor));
      break;
    }
    case GS_GAME:
      fEnterGame();
      break;
    case GS_LEVEL_START:
      fEnterLevelStart();
      break;
    case GS_PACKS:
      if (current == GS_LEVEL_END || current == GS_END_COMICS) {
        // After a level or the end comics, the menus are rebuilt and the board is deleted.
        LoadMenus();
        fDeleteBoard();
      }
      // From the start comics, the rank and pack check runs with unlock, which may open a pack.
      if (current == GS_START_COMICS) CheckRankAndXP(true);
      if (!_vPackButtons.empty()) {
        // The pack buttons slide from the first button's position to x 450.
        _slideContent.Start(_vPackButtons[0]._pButton->fGetPos().x, 450.0f, fade_in_out_time);
      }
      UnSelectBtns();
      SelectBtn(_pCareerBtn);
      break;
    case GS_TROPHIES:
      fEnterTrophies();
      break;
    case GS_PACK_LEVELS:
      // Only when coming from the packs screen are the menus kept as they are.
      if (current != GS_PACKS) {
        LoadMenus();
        fDeleteBoard();
      }
      LoadPackLevels();
      // After a level end, play or level start, the fade quad is cleared at once instead of fading
      // in.
      if (current != GS_LEVEL_END && current != GS_GAME && current != GS_LEVEL_START) {
        _fadeScreen.Start(_pFadeQuad, fade_in_out_time, false);
      } else {
        FADE_IN_OUT_ROBOT::sSetAlpha(_pFadeQuad, 0);
      }
      break;
    default:
      break;
  }
  // Set last, so the entry code above still sees the old state as current.
  _iGameState = pending;
}

void MAHJONG_GAME_MANAGER::fEventShowOptions() {
  _fadeScreen.Start(_pDarkQuad, fade_in_out_time, true);
  // The options panel slides from its position to the middle of the screen while the dark quad
  // fades.
  _slidePanel.Start(_pOptionsPanel->fGetTransform()->fGetPosPoint().y, kH / 2, fade_in_out_time);
  _bOptionsShown = true;
}

void MAHJONG_GAME_MANAGER::fEventShowHelp() {
  _bHelpShown = true;
  _slidePanel.Start(_pHelpPanel->fGetTransform()->fGetPosPoint().y, kH / 2, fade_in_out_time);
  // Help fades the black fade quad, not the dark quad that options use.
  _fadeScreen.Start(_pFadeQuad, fade_in_out_time, true);
}
