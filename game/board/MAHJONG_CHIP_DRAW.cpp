// Drawing a tile: body, face, highlight pass and overlay, the removal trail behind a flying tile,
// and the colour of the shared face sprite.
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "game/board/MAHJONG_CHIP.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kWhiteRgb = 0x00FFFFFFu;
constexpr int kAlphaShift = 24;
constexpr int kAlphaMax = 255;

// White with the given alpha (clamped to 0..255).
QEL::QS_COLOR sWhiteWithAlpha(int alpha) {
  const int clamped = alpha < 0 ? 0 : (alpha > kAlphaMax ? kAlphaMax : alpha);
  return QEL::QS_COLOR((static_cast<uint32_t>(clamped) << kAlphaShift) | kWhiteRgb);
}

}  // namespace

void MAHJONG_CHIP::Update(float dt) {
  if (_bKilled) {
    if (_pSprite) _pSprite->fSetPos(fGetFacePos());
    _trail.Update(dt);
  }
  _highlightRobot.Update(dt);
}

void MAHJONG_CHIP::fRender(QEL::QC_SPRITE* body, bool highlighted, QEL::QC_SPRITE* overlay) {
  if (!_pBodySprite) _pBodySprite = body;
  if (_bKilled) _trail.Render();
  const QEL::QS_VECTOR2 bodyPos = fGetBodyPos();
  if (body) body->fRender(bodyPos, 0.0f, 1.0f, 1.0f);
  // Tiles without a face of the set (none dealt yet, or a bad level value) show the body only.
  if (_pSprite && _iType >= 0 && _iType < layout_chipset) {
    _pSprite->fSetFrame(SHEET_COLUMNS, SHEET_ROWS, _iType);
    _pSprite->fRender(fGetFacePos(), 0.0f, 1.0f, 1.0f);
  }
  if (body && (highlighted || _highlightRobot.IsActive())) {
    body->fSetBlendMultiply();
    body->fSetColor(sWhiteWithAlpha(_iHighlight));
    body->fRender(bodyPos, 0.0f, 1.0f, 1.0f);
    body->fSetBlendNormal();
    body->fSetColor(QEL::QS_COLOR(kWhite));
  }
  if (overlay) overlay->fRender(bodyPos, 0.0f, 1.0f, 1.0f);
}

int MAHJONG_CHIP::GetSpriteColor() const {
  return _pSprite ? static_cast<int>(_pSprite->fGetColor(0)._ulColor) : 0;
}

void MAHJONG_CHIP::SetSpriteColor(int color) {
  if (_pSprite) _pSprite->fSetColor(QEL::QS_COLOR(static_cast<uint32_t>(color)));
}
