// The board's tile-set sprites: four bodies (plain, bonus, special, shadow), the free and blocked
// markers of the edit mode, and the face sprite that every tile shares. The pictures are textures
// of the resource cache, which the board subscribes while its sprites show them; without a renderer
// or resource cache the sprites exist with empty quads of the right size.
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "game/board/MAHJONG_LAYOUT.h"

namespace {

// Marker pictures of the edit mode; the blank after the folder is part of each name.
constexpr const char* kBlockedMarkerPicture = "data/editor/ empty-chip.png";
constexpr const char* kFreeMarkerPicture = "data/editor/ free-chip.png";

// A picture of the resource cache, subscribed; null without a renderer or resource cache.
QEL::QS_TEXTURE* sSubscribePicture(const std::string& name) {
  return QEL::qcRESOUCES ? QEL::qcRESOUCES->fSubscribeImage(name) : nullptr;
}

// Gives the subscriptions back; the cache frees the pictures nobody holds when it is cleared.
void sUnscribePictures(const std::vector<QEL::QS_TEXTURE*>& textures) {
  if (!QEL::qcRESOUCES) return;
  for (QEL::QS_TEXTURE* texture : textures) QEL::qcRESOUCES->fUnscribeImage(texture);
}

// A sprite of the given size with its hot spot in the centre.
QEL::QC_SPRITE* sCentredSprite(QEL::QS_TEXTURE* texture, int width, int height) {
  QEL::QC_SPRITE* sprite = new QEL::QC_SPRITE(texture);
  sprite->fSetSize(width, height);
  sprite->fCalculateHotSpot(QEL::QETEC::HS_CENTER, 0.0f, 0.0f);
  return sprite;
}

// One cell of the set's sheet, sized to a tile plus the layer shift on both sides.
QEL::QC_SPRITE* sBodySprite(QEL::QS_TEXTURE* texture, int frame) {
  QEL::QC_SPRITE* sprite =
      sCentredSprite(texture, layout_chip_width + 2 * chip_offset_x, layout_chip_height + 2 * chip_offset_y);
  sprite->fSetFrame(MAHJONG_CHIP::SHEET_COLUMNS, MAHJONG_CHIP::SHEET_ROWS, frame);
  return sprite;
}

}  // namespace

void MAHJONG_LAYOUT::fBuildChipSetSprites(const std::string& picture) {
  // The earlier sprites go once the new ones stand; the face sprite is kept and only gets the new
  // picture, so every tile pointing at it shows the new set at once.
  QEL::QC_SPRITE* const oldFree = _pFreeMarker;
  QEL::QC_SPRITE* const oldBlocked = _pBlockedMarker;
  QEL::QC_SPRITE* const old[] = {_pChipBody, _pChipBodyBonus, _pChipBodySpecial, _pChipShadow, oldFree, oldBlocked};
  const std::vector<QEL::QS_TEXTURE*> oldTextures = _vChipSetTextures;

  QEL::QS_TEXTURE* sheet = sSubscribePicture(picture);
  QEL::QS_TEXTURE* blocked = sSubscribePicture(kBlockedMarkerPicture);
  QEL::QS_TEXTURE* unblocked = sSubscribePicture(kFreeMarkerPicture);
  _vChipSetTextures = {sheet, blocked, unblocked};

  _pChipBody = sBodySprite(sheet, MAHJONG_CHIP::FRAME_BODY);
  _pChipBodyBonus = sBodySprite(sheet, MAHJONG_CHIP::FRAME_BODY_BONUS);
  _pChipBodySpecial = sBodySprite(sheet, MAHJONG_CHIP::FRAME_BODY_SPECIAL);
  _pChipShadow = sBodySprite(sheet, MAHJONG_CHIP::FRAME_SHADOW);
  _pBlockedMarker = sCentredSprite(blocked, layout_chip_width, layout_chip_height);
  _pFreeMarker = sCentredSprite(unblocked, layout_chip_width, layout_chip_height);
  if (_pFaceSprite) {
    _pFaceSprite->fSetTexture(sheet);
  } else {
    const int width = sheet ? sheet->fGetWidth() / MAHJONG_CHIP::SHEET_COLUMNS : 0;
    const int height = sheet ? sheet->fGetHeight() / MAHJONG_CHIP::SHEET_ROWS : 0;
    _pFaceSprite = sCentredSprite(sheet, width, height);
  }

  // Tiles keep no old sprite: an edit-mode marker becomes the new marker of the same meaning, a
  // body the new body of its kind, also in the trail of a tile in flight.
  QEL::QC_SPRITE* const made[] = {_pChipBody, _pChipBodyBonus, _pChipBodySpecial, _pChipShadow, _pFreeMarker, _pBlockedMarker};
  for (MAHJONG_CHIP* chip : _vChips) {
    for (size_t i = 0; i < sizeof(old) / sizeof(old[0]); ++i) chip->fReplaceSprite(old[i], made[i]);
  }
  for (QEL::QC_SPRITE* sprite : old) delete sprite;
  sUnscribePictures(oldTextures);
  _sChipSetPicture = picture;
  if (_pDarkenOverlay) fHoldDarkenPicture();
}

void MAHJONG_LAYOUT::fHoldDarkenPicture() {
  QEL::QS_TEXTURE* const held = sSubscribePicture(_sChipSetPicture);
  if (_pDarkenTexture) sUnscribePictures({_pDarkenTexture});
  _pDarkenTexture = held;
  if (_pDarkenOverlay) _pDarkenOverlay->fSetTexture(held);
}

void MAHJONG_LAYOUT::fReleaseChipSetSprites() {
  for (QEL::QC_SPRITE** sprite : {&_pChipBody, &_pChipBodyBonus, &_pChipBodySpecial, &_pChipShadow, &_pFaceSprite,
                                  &_pFreeMarker, &_pBlockedMarker}) {
    delete *sprite;
    *sprite = nullptr;
  }
  sUnscribePictures(_vChipSetTextures);
  _vChipSetTextures.clear();
}
