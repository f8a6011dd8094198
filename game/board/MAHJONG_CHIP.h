// One tile of the board: where it lies (centre on layer 0 in screen pixels, and its layer), which
// face it shows (0 to 41, -1 none), whether it is a bonus, special or fixed tile, whether it was
// free at the last test, and its removal (trail, highlight fade). It points at the board's shared
// face sprite and remembers the body sprite it was drawn with; neither is owned. Created and
// deleted by the board; main thread only. A face outside 0 to 41 pairs only with an equal face
// and draws no face.
#pragma once

#include <string>

#include "framework/types/QS_VECTOR2.h"
#include "game/board/MOTION_TRAIL.h"
#include "game/board/PTR_ROBOT.h"

namespace QEL {
class QC_SPRITE;
}

// Tile geometry shared by the tile and board code, set from "tiles.xml" when a set is loaded.
extern int layout_chip_width;   // tile width in pixels; the level grid step is half of it
extern int layout_chip_height;  // tile height in pixels; the level grid step is half of it
extern int chip_offset_x;       // horizontal shift per layer, to the right
extern int chip_offset_y;       // vertical shift per layer, upwards
extern int shadow_offset_x;
extern int shadow_offset_y;
extern int layout_rows;         // board size in tiles, used to centre the board
extern int layout_cols;
// Puts the tile geometry back to its values before any set is loaded (48 x 64 tiles, no offsets,
// no board size).
void ResetChipGeometry();

class MAHJONG_CHIP {
 public:
  static constexpr int layout_chipset = 42;  // number of faces
  static constexpr int NO_TYPE = -1;
  // Face groups: digits, dots, bamboo (9 faces each), dragons, winds, then the two groups of four
  // single tiles that pair with any tile of their own group.
  static constexpr int FIRST_DOTS = 9;
  static constexpr int FIRST_BAMBOO = 18;
  static constexpr int FIRST_DRAGONS = 27;
  static constexpr int FIRST_WINDS = 30;
  static constexpr int FIRST_SEASON = 34;  // types 34 to 37 (the level files' "flowers")
  static constexpr int FIRST_FLOWER = 38;  // types 38 to 41 (the level files' "seasons")
  static constexpr int SUIT_SINGLES = 4;   // faces of each of the last two groups
  // Sprite sheet: 9 x 6 cells; faces first, then the bodies and the shadow.
  static constexpr int SHEET_COLUMNS = 9;
  static constexpr int SHEET_ROWS = 6;
  static constexpr int FRAME_BODY = 42;
  static constexpr int FRAME_BODY_BONUS = 43;
  static constexpr int FRAME_BODY_SPECIAL = 44;
  static constexpr int FRAME_SHADOW = 45;

  MAHJONG_CHIP(QEL::QC_SPRITE* face, QEL::QS_VECTOR2 pos, int level, bool bonus, bool special);
  MAHJONG_CHIP(const MAHJONG_CHIP&) = delete;
  MAHJONG_CHIP& operator=(const MAHJONG_CHIP&) = delete;

  int GetType() const { return _iType; }
  void SetType(int type) { _iType = type; }
  int GetLevel() const { return _iLevel; }
  void SetLevel(int level) { _iLevel = level; }
  QEL::QS_VECTOR2 GetPos() const { return _vPos; }
  void SetPos(QEL::QS_VECTOR2 pos) { _vPos = pos; _vBasePos = pos; }
  void SetPos(float x, float y) { SetPos(QEL::QS_VECTOR2(x, y)); }
  bool GetIsBonus() const { return _bBonus; }
  bool GetIsSpecial() const { return _bSpecial; }
  void SetSpecial(bool special) { _bSpecial = special; }
  QEL::QC_SPRITE* GetSprite() const { return _pSprite; }
  void SetSprite(QEL::QC_SPRITE* sprite) { _pSprite = sprite; }
  // Every use of `sprite` (face, body, the trail of a tile in flight) takes `replacement`: the
  // board's tile-set sprites were made anew and the old ones are about to go.
  void fReplaceSprite(QEL::QC_SPRITE* sprite, QEL::QC_SPRITE* replacement);
  bool GetIsFixed() const { return _bFixed; }
  void SetFixed(bool fixed) { _bFixed = fixed; }
  bool GetIsKilled() const { return _bKilled; }

  // Types 34 to 37 and 38 to 41: the names are crossed against the level files' group names;
  // they serve only to pair tiles within a group.
  bool IsSeason() const { return sIsSeason(_iType); }
  bool IsFlower() const { return sIsFlower(_iType); }
  static bool sIsSeason(int type) { return type >= FIRST_SEASON && type < FIRST_FLOWER; }
  static bool sIsFlower(int type) { return type >= FIRST_FLOWER && type < layout_chipset; }

  bool IsFree() const { return _bFree && !_bKilled; }
  // Same place: equal x, equal y (exact) and equal layer.
  bool operator==(const MAHJONG_CHIP& other) const;
  // Never itself or a tile in the same place; equal faces, or both of one four-tile group.
  bool IsPairFor(const MAHJONG_CHIP* other) const;

  // Screen placement: the body is shifted by the layer offset, the face by one layer more.
  QEL::QS_VECTOR2 fGetBodyPos() const { return fGetLayerPos(_iLevel); }
  QEL::QS_VECTOR2 fGetFacePos() const { return fGetLayerPos(static_cast<long long>(_iLevel) + 1); }
  // True when the point lies in the body's rectangle, edges included.
  bool fIsPointOnChip(int x, int y) const;
  // The same for the input pointer; false before an input service exists.
  bool IsMouseOnChip() const;

  void StartHighLightRobot(int target, float duration);
  // Begins removal once: marks the tile killed, keeps its rest position and starts the trail.
  void StartKillTile();
  // The removal sound through the game's sound bank; nothing while there is no bank.
  void PlayRemoveTilesSound() const;
  // Per-frame step: the flying face follows _vPos, the trail records, the highlight fades.
  void Update(float dt);
  void fRender(QEL::QC_SPRITE* body, bool highlighted, QEL::QC_SPRITE* overlay);
  void fRenderShadow(QEL::QC_SPRITE*) {}
  // Colour of the shared face sprite as 32-bit ARGB (0 without a sprite).
  int GetSpriteColor() const;
  void SetSpriteColor(int color);

  QEL::QC_SPRITE* _pSprite;      // shared face sprite sheet, not owned
  QEL::QC_SPRITE* _pBodySprite;  // body sprite of the first render, not owned
  QEL::QS_VECTOR2 _vPos;
  QEL::QS_VECTOR2 _vBasePos;
  int _iLevel;
  int _iType;
  bool _bBonus;
  bool _bSpecial;
  int _iHighlight;
  PTR_ROBOT<int> _highlightRobot;
  MOTION_TRAIL _trail;
  bool _bKilled;
  float _fKillTime;
  QEL::QS_VECTOR2 _vRestPos;
  bool _bFree;
  bool _bFixed;
  int _iPoints;
  std::string _sPoints;
  float _fPointsTime;

 private:
  QEL::QS_VECTOR2 fGetLayerPos(long long layer) const;
};
