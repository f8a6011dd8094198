// Drawing the board: the tiles layer by layer with the hover highlight, the darkening of blocked
// tiles and the selection frame; the special-tile display's fading layers; then the tiles in flight
// over everything with their score pop-ups, the click-anywhere prompt and the pause overlay.
#include <cmath>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/common/MAHJONG_CONSTS.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRgb = 0x00FFFFFFu;
constexpr int kAlphaShift = 24;
constexpr int kOpaque = 255;
// The pop-up's icon sits this far left of the tile's centre.
constexpr float kPopUpIconLeft = 40.0f;
// The pop-up text's shadow: black, offset down and right, at this share of the text's opacity.
constexpr uint32_t kShadow = 0xFF000000u;
constexpr int kShadowOffset = 2;
constexpr int kShadowShare = 200;
// The prompt's baseline lies this far above the bottom of the screen.
constexpr int kPromptFromBottom = 90;

int sAlpha(const QEL::QC_SPRITE* sprite) {
  return sprite ? static_cast<int>(sprite->fGetColor(0)._ulColor >> kAlphaShift) : 0;
}

QEL::QS_COLOR sWithAlpha(QEL::QS_COLOR colour, int alpha) {
  const int clamped = alpha < 0 ? 0 : (alpha > kOpaque ? kOpaque : alpha);
  return QEL::QS_COLOR((colour._ulColor & kRgb) | (static_cast<uint32_t>(clamped) << kAlphaShift));
}

}  // namespace

void MAHJONG_LAYOUT::fRenderTile(MAHJONG_CHIP* tile, bool highlighted, QEL::QC_SPRITE* overlay) {
  QEL::QC_SPRITE* body = tile->GetIsBonus() ? _pChipBodyBonus : tile->GetIsSpecial() ? _pChipBodySpecial : _pChipBody;
  tile->fRender(body, highlighted, overlay);
}

void MAHJONG_LAYOUT::fRender(QEL::QC_FONT* font, QEL::QC_SPRITE* ptsIcon) {
  const bool special = fIsSpecialDisplayOn();
  // No tile is darkened while the board flies in or out, nor while the darkening is invisible.
  const bool sliding = _slideIn.isActive() || _slideOut.isActive();
  QEL::QC_SPRITE* const darken = !sliding && sAlpha(_pDarkenOverlay) > 0 ? _pDarkenOverlay : nullptr;
  const bool framed = _pSelected && _pSelectFrame && sAlpha(_pSelectFrame) > 0;
  for (int layer = 0; layer <= _iMaxLevel; ++layer) {
    for (MAHJONG_CHIP* tile : _vChips) {
      // Tiles in flight are drawn after the board, over it.
      if (tile->GetLevel() != layer || tile->GetIsKilled()) continue;
      const bool highlighted = (tile == _pHovered || tile == _pSelected) && !special;
      const int shown = fSpecialDisplayAlpha(tile);
      if (shown == 0) continue;
      const QEL::QS_COLOR colour = sWithAlpha(QEL::QS_COLOR(kWhite), shown);
      tile->SetSpriteColor(static_cast<int>(colour._ulColor));
      _pChipBody->fSetColor(colour);
      _pChipBodyBonus->fSetColor(colour);
      // A tile fading in or out of the special-tile display carries no darkening over it.
      fRenderTile(tile, highlighted, tile->IsFree() || shown < kOpaque ? nullptr : darken);
      if (tile == _pSelected && framed) {
        const float step = static_cast<float>(layer + 1);
        _pSelectFrame->fRender(tile->_vPos.x + step * static_cast<float>(chip_offset_x),
                               tile->_vPos.y - step * static_cast<float>(chip_offset_y), 0.0f, 1.0f, 1.0f);
      }
    }
  }
  if (_pFaceSprite) _pFaceSprite->fSetColor(QEL::QS_COLOR(kWhite));
  _pChipBody->fSetColor(QEL::QS_COLOR(kWhite));
  _pChipBodyBonus->fSetColor(QEL::QS_COLOR(kWhite));

  for (MAHJONG_CHIP* tile : _vChips) {
    if (tile->GetIsKilled()) fRenderTile(tile, false, nullptr);
  }
  if (font) {
    for (const MAHJONG_CHIP* tile : _vChips) {
      if (tile->_iPoints != 0) fRenderPopUp(tile->_vRestPos, tile->_sPoints, tile->_fPointsTime, font, ptsIcon);
    }
    for (const POP_UP& p : _vPopUps) fRenderPopUp(p._vPos, p._sPoints, p._fTime, font, ptsIcon);
    if (_bSpecialShown && !_bShowSpecial && !_sClickAnywhere.empty()) {
      font->fSetColor(static_cast<int>(MAHJONG_CONSTS::GetInstance()->_clrText._ulColor));
      const int width = font->fGetLineLenPix(_sClickAnywhere.c_str());
      font->Render((QEL::siSCREEN_WIDTH - width) / 2, QEL::siSCREEN_HEIGHT - kPromptFromBottom, _sClickAnywhere.c_str());
    }
  }
  if (sAlpha(_pPauseOverlay) > 0) _pPauseOverlay->fRender();
}

int MAHJONG_LAYOUT::fSpecialDisplayAlpha(const MAHJONG_CHIP* tile) const {
  // Special tiles always show; the others above the current layer are hidden, those on it fade.
  if (!fIsSpecialDisplayOn() || tile->GetIsSpecial() || tile->GetLevel() < _iSpecLayer) return kOpaque;
  return tile->GetLevel() == _iSpecLayer ? _ucSpecAlpha : 0;
}

void MAHJONG_LAYOUT::fRenderPopUp(QEL::QS_VECTOR2 pos, const std::string& points, float time, QEL::QC_FONT* font,
                                  QEL::QC_SPRITE* ptsIcon) const {
  const float t = time;
  const float f = _fPtsFadeTime;
  const float d = _fPtsDelayTime;
  const QEL::QS_COLOR base = MAHJONG_CONSTS::GetInstance()->_clrGamePoints;
  int alpha = static_cast<int>(base._ulColor >> kAlphaShift);
  if (t < f) {
    alpha = static_cast<int>(t / f * kOpaque);
  } else if (t > d + f) {
    alpha = f > 0.0f ? static_cast<int>((1.0f - (t - (d + f)) / f) * kOpaque) : 0;
  }
  const QEL::QS_COLOR colour = sWithAlpha(base, alpha);
  const float total = d + 2.0f * f;
  const float y = pos.y - (total > 0.0f ? t / total : 1.0f) * static_cast<float>(_iPtsHeight);
  if (ptsIcon) {
    ptsIcon->fSetColor(colour);
    ptsIcon->fRender(pos.x - kPopUpIconLeft, y, 0.0f, 1.0f, 1.0f);
    ptsIcon->fSetColor(QEL::QS_COLOR(kWhite));
  }
  const int width = font->GetLineLen(points.c_str());
  const int x = static_cast<int>(pos.x + static_cast<float>(width / 3));
  // A dark copy under the text keeps it readable over light tiles.
  font->fSetColor(static_cast<int>(sWithAlpha(QEL::QS_COLOR(kShadow), alpha * kShadowShare / kOpaque)._ulColor));
  font->Render(x + kShadowOffset, static_cast<int>(y) + kShadowOffset, points.c_str());
  font->fSetColor(static_cast<int>(colour._ulColor));
  font->Render(x, static_cast<int>(y), points.c_str());
}
