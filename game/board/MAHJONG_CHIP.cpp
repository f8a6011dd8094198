/*
 * Tile behaviour apart from drawing: the shared tile geometry and its reset, identity by place,
 * the pairing rule, screen placement, hit testing and the start of removal. Every screen position
 * is _vPos shifted by the layer times chip_offset_x and chip_offset_y, so hit tests follow any
 * later change to those globals. Removal reads its trail settings from the MAHJONG_CONSTS instance
 * and gives the trail the tile's sprites, which fReplaceSprite keeps current when the board
 * rebuilds them.
 */
#include "game/board/MAHJONG_CHIP.h"

#include "framework/SERVICE/QC_INPUT.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/MAHJONG_SOUNDS.h"

using QEL::QS_VECTOR2;

namespace {
// Tile size before any set is loaded.
constexpr int kStartChipWidth = 48;
constexpr int kStartChipHeight = 64;
// Upper bound for the trail length read from the effect parameters.
constexpr float kMaxTrailPoints = 1000.0f;
// Effect of the sound bank played when a pair leaves the board.
constexpr const char* kRemoveSound = "tile_collapse.ogg";
}  // namespace

// These start values must match the ones ResetChipGeometry restores.
int layout_chip_width = kStartChipWidth;
int layout_chip_height = kStartChipHeight;
int chip_offset_x = 0;
int chip_offset_y = 0;
int shadow_offset_x = 0;
int shadow_offset_y = 0;
int layout_rows = 0;
int layout_cols = 0;

void ResetChipGeometry() {
  layout_chip_width = kStartChipWidth;
  layout_chip_height = kStartChipHeight;
  chip_offset_x = 0;
  chip_offset_y = 0;
  shadow_offset_x = 0;
  shadow_offset_y = 0;
  layout_rows = 0;
  layout_cols = 0;
}

MAHJONG_CHIP::MAHJONG_CHIP(QEL::QC_SPRITE* face, QS_VECTOR2 pos, int level, bool bonus, bool special)
    : _pSprite(face),
      _pBodySprite(nullptr),
      _vPos(pos),
      _vBasePos(pos),
      _iLevel(level),
      _iType(NO_TYPE),
      _bBonus(bonus),
      _bSpecial(special),
      _iHighlight(0),
      _bKilled(false),
      _fKillTime(0.0f),
      _vRestPos(pos),
      _bFree(true),
      _bFixed(false),
      _iPoints(0),
      _fPointsTime(0.0f) {}

bool MAHJONG_CHIP::operator==(const MAHJONG_CHIP& other) const {
  return _vPos.x == other._vPos.x && _vPos.y == other._vPos.y && _iLevel == other._iLevel;
}

// Null, itself and a tile at the same place are rejected before any faces are compared. Types 35
// and 37 pair as one group, 37 and 38 do not, and two NO_TYPE tiles pair because their types are
// equal.
bool MAHJONG_CHIP::IsPairFor(const MAHJONG_CHIP* other) const {
  if (!other || other == this || *this == *other) return false;
  if (_iType == other->_iType) return true;
  if (IsFlower() && other->IsFlower()) return true;
  return IsSeason() && other->IsSeason();
}

QS_VECTOR2 MAHJONG_CHIP::fGetLayerPos(long long layer) const {
  // The layer product is taken in long long, and y falls with each layer: _vPos (100, 200) on
  // layer 2 with offsets 4 and 5 gives (108, 190).
  return QS_VECTOR2(_vPos.x + static_cast<float>(layer * chip_offset_x),
                    _vPos.y - static_cast<float>(layer * chip_offset_y));
}

bool MAHJONG_CHIP::fIsPointOnChip(int x, int y) const {
  const QS_VECTOR2 body = fGetBodyPos();
  // Integer halving: a width of 49 gives 24, so the span runs from x - 24 to x + 25.
  const float left = body.x - static_cast<float>(layout_chip_width / 2);
  const float top = body.y - static_cast<float>(layout_chip_height / 2);
  const float px = static_cast<float>(x);
  const float py = static_cast<float>(y);
  return px >= left && px <= left + static_cast<float>(layout_chip_width) && py >= top &&
         py <= top + static_cast<float>(layout_chip_height);
}

bool MAHJONG_CHIP::IsMouseOnChip() const {
  const QEL::QS_POINT* mouse = QEL::_ptMousePos;
  return mouse && fIsPointOnChip(mouse->x, mouse->y);
}

void MAHJONG_CHIP::StartHighLightRobot(int target, float duration) {
  _highlightRobot.Start(&_iHighlight, target, duration);
}

void MAHJONG_CHIP::StartKillTile() {
  // Repeat calls return here, so the rest position and the trail are not restarted.
  if (_bKilled) return;
  _bKilled = true;
  _fKillTime = 0.0f;
  _vRestPos = _vPos;
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  const float length = consts->_fChipTrailLength;
  // Zero, negative or NaN lengths give no points; other lengths are capped and truncated, so 12.9
  // gives 12 and 2500 gives 1000.
  const int points = length > 0.0f ? static_cast<int>(length < kMaxTrailPoints ? length : kMaxTrailPoints) : 0;
  _trail.Start(consts->_fRemoveChipBezierDuration, consts->_fChipTrailFrequency, points);
  if (_pSprite) _trail._vSprites.push_back(_pSprite);
  // The body joins the trail only if fRender has already recorded one.
  if (_pBodySprite) _trail._vSprites.push_back(_pBodySprite);
}

void MAHJONG_CHIP::fReplaceSprite(QEL::QC_SPRITE* sprite, QEL::QC_SPRITE* replacement) {
  // Without this check, a null argument would match a tile's null sprites and fill them with
  // replacement.
  if (!sprite) return;
  if (_pSprite == sprite) _pSprite = replacement;
  if (_pBodySprite == sprite) _pBodySprite = replacement;
  _trail.fReplaceSprite(sprite, replacement);
}

void MAHJONG_CHIP::PlayRemoveTilesSound() const {
  if (sounds) sounds->Play(kRemoveSound);
}
