// The board's effects: the effect parameters, the overlays (selection frame, pause, darkening of
// blocked tiles) and their fades, the shake of a blocked tile, the end-of-level drop of the
// remaining tiles through sleep robots, and the special-tile display's layer fades.
#include <pugixml.hpp>

#include <algorithm>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/SERVICE/QS_EVENT.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "framework/robots/QC_BOTS.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/hud/GAME_MENU.h"

// Defaults to DEFAULT_ADDITIVE_TRANSPARENCY and changes only when fReadEffects gets a document.
// fUpdatePointer passes it as the highlight strength of a hovered free tile.
float show_level_time = 0.0f;
float hide_level_time = 0.0f;
int MAHJONG_LAYOUT::additive_transparency = MAHJONG_LAYOUT::DEFAULT_ADDITIVE_TRANSPARENCY;

namespace {

constexpr const char* kSelectFramePicture = "Board.png";
// The darkening is a little larger than a tile so that no bright edge shows around it.
constexpr int kDarkenMarginX = 2;
constexpr int kDarkenMarginY = 10;
// The shake: five pushes of the tile's x, each `kShakeStep` long, and the write-back of its x.
constexpr float kShakeAmplitude = 1.0f;
constexpr float kShakeStep = 0.01f;
// The delay before the write-back. It is later than the end of the last push, which starts at 4 ×
// 0.01 and lasts 0.01, so ends at 0.05 s.
constexpr float kShakeRestore = 0.1f;
// Delay before the first remaining tile leaves at the end of a level.
constexpr float kDropStart = 0.1f;

// Reads one attribute of one child of the effects element. A missing element, missing attribute or
// missing document gives pugixml's default of 0.
float sValue(const pugi::xml_node& effects, const char* name, const char* attribute = "val") {
  return effects.child(name).attribute(attribute).as_float();
}

// The caller owns the returned sprite. The hot spot is centred, so a later fSetPos places the
// sprite's centre, not its corner.
QEL::QC_SPRITE* sCentred(QEL::QS_TEXTURE* texture, int width, int height) {
  QEL::QC_SPRITE* sprite = new QEL::QC_SPRITE(texture);
  sprite->fSetSize(width, height);
  sprite->fCalculateHotSpot(QEL::QETEC::HS_CENTER, 0.0f, 0.0f);
  return sprite;
}

}  // namespace

// Builds the three overlay sprites that the destructor deletes: the selection frame, the
// full-screen pause veil and the darkening. The pause veil and the darkening start fully
// transparent, so nothing shows until a fade raises them.
void MAHJONG_LAYOUT::fBuildOverlays(QEL::QC_SPRITE* fadeSource) {
  // Without a resource service the frame is built on a null texture and the destructor skips the
  // release.
  _pSelectFrameTexture = QEL::qcRESOUCES ? QEL::qcRESOUCES->fSubscribeImage(kSelectFramePicture) : nullptr;
  _pSelectFrame = sCentred(_pSelectFrameTexture, layout_chip_width + 2 * chip_offset_x, layout_chip_height);
  // The veil borrows fadeSource's texture, stretched to the whole screen and centred at half its
  // width and height.
  _pPauseOverlay = sCentred(fadeSource ? fadeSource->fGetTexture() : nullptr, QEL::siSCREEN_WIDTH, QEL::siSCREEN_HEIGHT);
  _pPauseOverlay->fSetColor(QEL::QS_COLOR(QEL::QC_SPRITE::TRANSPARENT_WHITE));
  _pPauseOverlay->fSetPos(QEL::QS_VECTOR2(QEL::siSCREEN_WIDTH / 2.0f, QEL::siSCREEN_HEIGHT / 2.0f));
  // Cut from the set's picture; it follows a change of set.
  fHoldDarkenPicture();
  // This needs _pDarkenTexture, so fHoldDarkenPicture must run first. The size adds kDarkenMarginX
  // and kDarkenMarginY to the selection frame's size.
  _pDarkenOverlay = sCentred(_pDarkenTexture, layout_chip_width + 2 * chip_offset_x + kDarkenMarginX,
                             layout_chip_height + kDarkenMarginY);
  // Shows only the shadow frame of the tile sheet, so the darkening takes the outline of a tile.
  _pDarkenOverlay->fSetFrame(MAHJONG_CHIP::SHEET_COLUMNS, MAHJONG_CHIP::SHEET_ROWS, MAHJONG_CHIP::FRAME_SHADOW);
  _pDarkenOverlay->fSetColor(QEL::QS_COLOR(QEL::QC_SPRITE::TRANSPARENT_WHITE));
}

// The document is held only while it is read; fReadEffects keeps plain copies of every value.
void MAHJONG_LAYOUT::SetUpEffects() {
  pugi::xml_document* document =
      QEL::qcRESOUCES ? QEL::qcRESOUCES->fSubscribeXmlDocument(MAHJONG_CONSTS::EFFECTS_DOCUMENT) : nullptr;
  fReadEffects(document);
  if (document) QEL::qcRESOUCES->fUnscribeXmlDocument(document);
}

// Without a document, effects is an empty node and every value read below becomes 0. The one
// exception is additive_transparency, which keeps its current value.
void MAHJONG_LAYOUT::fReadEffects(const pugi::xml_document* document) {
  const pugi::xml_node effects = document ? document->child("effects") : pugi::xml_node();
  const pugi::xml_node special = effects.child("showspecial");
  _fHideSpeed = special.attribute("hide_speed").as_float();
  _fHideLayerDelay = special.attribute("hide_layer_delay").as_float();
  _fShowSpeed = special.attribute("show_speed").as_float();
  _fShowDelay = special.attribute("show_delay").as_float();
  _fShowLevelSpeedUp = sValue(effects, "show_level_speed_up");
  if (document) additive_transparency = effects.child("alpha_additive").attribute("transparency").as_int();
  _fShowLayersDelay = sValue(effects, "show_layers_delay");
  _fHighlightDuration = sValue(effects, "highligh_tile_duration");
  _fDarkenDuration = sValue(effects, "darken_tiles_duration");
  _fBorderAlphaDuration = sValue(effects, "border_alpha_duration");
  _removePath.SetUp(QEL::QS_VECTOR2(sValue(effects, "remove_chip_bezier_mid", "val_x"),
                                    sValue(effects, "remove_chip_bezier_mid", "val_y")),
                    QEL::QS_VECTOR2(sValue(effects, "remove_chip_bezier_end", "val_x"),
                                    sValue(effects, "remove_chip_bezier_end", "val_y")),
                    sValue(effects, "remove_chip_bezier_durration"));
  _fPtsDelayTime = sValue(effects, "pts_delay_time");
  _fPtsFadeTime = sValue(effects, "pts_fade_time");
  // The clamp runs before the cast. A NaN passes std::min unchanged and std::max then yields 0, so
  // a bad value gives 0, not undefined conversion.
  _iPtsHeight = static_cast<int>(std::max(0.0f, std::min(sValue(effects, "pts_height"), 10000.0f)));

  // _pGameMenu is created in the constructor before any level load calls SetUpEffects.
  GAME_MENU& hud = *_pGameMenu;
  hud._fBlurFade = sValue(effects, "fade_time");
  hud._fBlurDelay = sValue(effects, "delay_time");
  hud._iBlurCycles = static_cast<int>(std::max(0.0f, std::min(sValue(effects, "cicles_count"), 1000.0f)));
  hud._fIncrToScale = sValue(effects, "incr_to_scale");
  hud._fScaleDur = sValue(effects, "scale_dur");
  hud._fFadeDurr = sValue(effects, "fade_durr");
  hud._fFlashDelay = sValue(effects, "flash_delay");
  hud._iFlashCount = effects.child("flash_count").attribute("val").as_int();
}

// The darkening and the pause veil share _fadeOverlay. Each call hands it a different sprite with
// its own duration, and on chooses between fading in and fading out.
void MAHJONG_LAYOUT::DarkenTiles(bool on) { _fadeOverlay.Start(_pDarkenOverlay, _fDarkenDuration, on); }

void MAHJONG_LAYOUT::fStartPauseFade(bool on) {
  // The menu button changes state together with the veil.
  _pGameMenu->fSwitchMenuButton(on);
  _fadeOverlay.Start(_pPauseOverlay, MAHJONG_CONSTS::GetInstance()->_fPauseFadeInOut, on);
}

void MAHJONG_LAYOUT::fStartSelectFade() { _fadeSelect.Start(_pSelectFrame, _fBorderAlphaDuration, true); }

// The shake starts only when no bot is running, so it never overlaps another shake or the
// end-of-level drop. _pTwitchTile lets fStopShake and fForgetTile find the bots that hold a
// pointer into this tile.
void MAHJONG_LAYOUT::fTwitchUnfreeTile(MAHJONG_CHIP* tile) {
  if (!tile || !_vBots.empty()) return;
  _pTwitchTile = tile;
  float* x = &tile->_vPos.x;
  const float a = kShakeAmplitude;
  const float s = kShakeStep;
  // Each row is an amount and a start delay. The amounts 1, −2, 2, −2, 1 add up to 0, so the tile
  // swings right, left, right, left and ends at its start.
  const float pushes[][2] = {{a, 0.0f}, {-2.0f * a, s}, {2.0f * a, 2.0f * s}, {-2.0f * a, 3.0f * s}, {a, 4.0f * s}};
  for (const auto& push : pushes) _vBots.push_back(QEL::QC_BOTS::fChangeFloat(x, push[0], s, 0.0f, push[1]));
  // *x is read here, before any push has moved the tile. The last bot therefore writes back the
  // position the shake began from.
  _vBots.push_back(QEL::QC_BOTS::fSleep(x, nullptr, kShakeRestore, *x));
}

// The event carries the tile's address in its unsigned long argument. The tile must still exist
// when the event fires; fClearChips deletes the bots before the tiles to keep this true.
unsigned long MAHJONG_LAYOUT::EventStartKillTile(unsigned long tile) {
  reinterpret_cast<MAHJONG_CHIP*>(tile)->StartKillTile();
  return 1;
}

// Clearing _bRunning stops fUpdateFlights from testing for a win as these tiles leave. fUpdate
// then reports the level over once the list is empty.
void MAHJONG_LAYOUT::DropChipsOnLevelComplete() {
  _bRunning = false;
  const float step = MAHJONG_CONSTS::GetInstance()->_fRemoveChipLevelComplete;
  for (size_t i = 0; i < _vChips.size(); ++i) {
    MAHJONG_CHIP* tile = _vChips[i];
    if (tile->GetIsKilled()) continue;
    // Each remaining tile shows the end-level score as its pop-up.
    tile->_iPoints = _iScoreEndLevel;
    tile->_sPoints = std::to_string(_iScoreEndLevel);
    QEL::QS_EVENT* event =
        QEL::QS_EVENT::fCreateEvent(&MAHJONG_LAYOUT::EventStartKillTile, nullptr, reinterpret_cast<unsigned long>(tile));
    _vBotEvents.push_back(event);
    // Tiles leave one step apart, by their index in _vChips, and indices of tiles already flying
    // are skipped. With a step of 0.05, the tile at index 3 leaves at 3 × 0.05 + 0.1 = 0.25 s.
    _vBots.push_back(QEL::QC_BOTS::fSleep(nullptr, event, static_cast<float>(i) * step + kDropStart, 0.0f));
  }
}

// Events are freed only when every bot has finished, because a sleep bot still waiting holds its
// event. The shaken tile is forgotten at the same moment.
void MAHJONG_LAYOUT::fUpdateBots() {
  QEL::QC_BASE::fUpdateAll(_vBots);
  if (!_vBots.empty()) return;
  _pTwitchTile = nullptr;
  for (QEL::QS_EVENT* event : _vBotEvents) delete event;
  _vBotEvents.clear();
}

// fUpdateBots runs after the deletion, so with the list empty it frees the events and clears
// _pTwitchTile.
void MAHJONG_LAYOUT::fDeleteBots() {
  QEL::QC_BASE::fDeleteAll(_vBots);
  fUpdateBots();
}

void MAHJONG_LAYOUT::fStopShake() {
  if (!_pTwitchTile) return;
  const float* x = &_pTwitchTile->_vPos.x;
  // Picks out only the push and restore bots that aim at this tile's x. The drop's sleep bots have
  // a null target and stay.
  auto shakes = [x](QEL::QC_BASE* bot) {
    const auto* push = dynamic_cast<const QEL::QC_BOT_CHANGE_FLOAT*>(bot);
    const auto* restore = dynamic_cast<const QEL::QC_BOT_SLEEP*>(bot);
    const bool mine = (push && push->_pTarget == x) || (restore && restore->_pTarget == x);
    // The bot is deleted inside the predicate, so each matching bot is deleted exactly once before
    // erase drops its pointer.
    if (mine) delete bot;
    return mine;
  };
  _vBots.erase(std::remove_if(_vBots.begin(), _vBots.end(), shakes), _vBots.end());
  _pTwitchTile = nullptr;
}

// Each pop-up ages by dt and is dropped once its age reaches fPopUpTime(). A pop-up added with
// time already past the limit goes on the next call.
void MAHJONG_LAYOUT::fUpdatePopUps(float dt) {
  const float time = fPopUpTime();
  for (POP_UP& popUp : _vPopUps) popUp._fTime += dt;
  _vPopUps.erase(std::remove_if(_vPopUps.begin(), _vPopUps.end(), [time](const POP_UP& p) { return p._fTime >= time; }),
                 _vPopUps.end());
}

// The special-tile display is a per-layer state machine: fade the layer, then pause, then step to
// the next layer. _bSpecialShown picks the direction: hiding steps down from _iSpecLayer, showing
// steps up from 0 to _iSpecTopLayer.
void MAHJONG_LAYOUT::UpdateEffects() {
  const float dt = QEL::sfDt;
  _fadeOverlay.Update(dt);
  _fadeSelect.Update(dt);
  if (!_bShowSpecial) return;
  // The layers come back from the bottom one.
  if (_bSpecialShown && _iSpecLayer < 0) _iSpecLayer = 0;
  const float fade = _bSpecialShown ? _fShowSpeed : _fHideSpeed;
  const float pause = _bSpecialShown ? _fShowDelay : _fHideLayerDelay;
  // During the pause _fSpecTimer stays at or past the fade time, so the alpha below holds the
  // layer's end state.
  if (_fSpecTimer < fade) {
    _fSpecTimer += dt;
  } else if (_fSpecDelayTimer <= pause) {
    _fSpecDelayTimer += dt;
  } else {
    // Both timers restart for the next layer, which then fades from its own start.
    _fSpecTimer = _fSpecDelayTimer = 0.0f;
    if (_bSpecialShown) {
      // Once the top layer is shown, both flags clear and the display stops.
      if (++_iSpecLayer > _iSpecTopLayer) _bShowSpecial = _bSpecialShown = false;
    } else if (--_iSpecLayer < 0) {
      // Every ordinary tile is hidden; a click brings them back.
      _bSpecialShown = true;
      _bShowSpecial = false;
    }
  }
  // A fade time of 0 shows the layer's end state at once.
  const float shown = _bSpecialShown ? (_fShowSpeed > 0.0f ? _fSpecTimer / _fShowSpeed : 1.0f)
                                     : (_fHideSpeed > 0.0f ? 1.0f - _fSpecTimer / _fHideSpeed : 0.0f);
  // For example, hiding with _fHideSpeed 0.5 and _fSpecTimer 0.25 gives shown = 0.5, so alpha is
  // half of OPAQUE. The clamp covers a timer that overshot its fade time.
  _ucSpecAlpha = static_cast<unsigned char>(std::max(0, std::min(GAME_MENU::OPAQUE, static_cast<int>(shown * GAME_MENU::OPAQUE))));
}
