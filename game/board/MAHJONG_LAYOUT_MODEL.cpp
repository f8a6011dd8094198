// The board's model: construction, level files, drawing order, the free-tile rule and the count of
// available moves.
#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/board/MAHJONG_LAYOUT.h"
#include "game/hud/GAME_MENU.h"

using QEL::QS_VECTOR2;

// Set from the level file's "tilesDistance" attribute. It keeps its last value when a level has no
// tiles element.
int MAHJONG_LAYOUT::build_path_tiles_distance = 0;

namespace {

// The point tiles of one layer are sorted away from, in screen sizes.
constexpr double kSortPointX = -1.5;
constexpr double kSortPointY = 2.0;

// Used both to place the grid and to place the sort point.
QEL::QS_POINT sScreenSize() {
  if (QEL::qcGAME) return QEL::qcGAME->fGetCurrentResolution();
  // The logical screen when no game service runs (tools, tests).
  return QEL::QS_POINT(QEL::siSCREEN_WIDTH, QEL::siSCREEN_HEIGHT);
}

// A square in floating point, truncated to an integer; values beyond the integer range (and NaN)
// read as the largest integer, so they never count as overlapping.
long long sTruncSquare(double value) {
  // For example, 1e10 squared is 1e20, which is beyond LLONG_MAX, so the result is LLONG_MAX and
  // no block is detected.
  const double square = value * value;
  if (!(square < static_cast<double>(LLONG_MAX))) return LLONG_MAX;
  return static_cast<long long>(square);
}

// Truncation to int that saturates instead of overflowing; NaN gives 0.
int sTruncToInt(double value) {
  // Only NaN compares unequal to itself.
  if (!(value == value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// Leading decimal digits of the text as an int (saturating); 0 when there are none.
int sLeadingNumber(const std::string& text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Each digit is capped at INT_MAX, so a long run of digits cannot overflow: "12ab" gives 12
    // and "ab" gives 0.
    value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
  }
  return static_cast<int>(value);
}

// "pk3lv12.xml" or "XML/levels/pk3lv12.xml" give 3.
int sPackFromFileName(const char* fileName) {
  if (!fileName) return 0;
  std::string name(fileName);
  const size_t slash = name.rfind('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // Names are cut to LEVEL_NAME_MAX characters. A name no longer than LEVEL_NAME_PACK_START has no
  // pack digits and gives 0.
  if (name.size() > MAHJONG_LAYOUT::LEVEL_NAME_MAX) name.resize(MAHJONG_LAYOUT::LEVEL_NAME_MAX);
  if (name.size() <= MAHJONG_LAYOUT::LEVEL_NAME_PACK_START) return 0;
  return sLeadingNumber(name.substr(MAHJONG_LAYOUT::LEVEL_NAME_PACK_START));
}

// "time" values are written as minutes.seconds: 2.30 is two minutes thirty. The sum is rounded to
// float before truncation, so that 2.30 (held as 2.2999999) still gives 150.
int sTaskSeconds(float value) {
  double whole = 0.0;
  const double fraction = std::modf(static_cast<double>(value), &whole);
  // A negative value keeps its sign in both parts: −1.30 gives −60 − 30 = −90.
  return sTruncToInt(static_cast<float>(whole * 60.0 + fraction * 100.0));
}

}  // namespace

MAHJONG_LAYOUT::MAHJONG_LAYOUT(const char* tileSet, PLAYER_PROFILE* profile, bool editMode, QEL::QC_SPRITE*,
                               QEL::QC_SPRITE* fadeSource)
    : _bEditMode(editMode), _pProfile(profile) {
  // The order matters: fBuildOverlays needs the menu and the tile size, and sComputeOrigin reads
  // the tile size and layout.
  fLoadChipSet(tileSet, CHIPSET_COLUMNS, CHIPSET_ROWS);
  _pGameMenu = new GAME_MENU(profile);
  _vOrigin = sComputeOrigin();
  fBuildOverlays(fadeSource);
}

MAHJONG_LAYOUT::~MAHJONG_LAYOUT() {
  delete _pGameMenu;
  // fClearChips deletes the bots before the tiles, because shake bots write into a tile's x.
  fClearChips();
  fReleaseChipSetSprites();
  for (QEL::QC_SPRITE* overlay : {_pSelectFrame, _pPauseOverlay, _pDarkenOverlay}) delete overlay;
  for (QEL::QS_TEXTURE* texture : {_pSelectFrameTexture, _pDarkenTexture}) {
    // Each texture is released only when it was subscribed and the service still exists.
    if (texture && QEL::qcRESOUCES) QEL::qcRESOUCES->fUnscribeImage(texture);
  }
}

// Bots go first because shake bots point into a tile's position and events carry tile addresses.
// Every pointer to a tile is then cleared so none dangles after the deletes.
void MAHJONG_LAYOUT::fClearChips() {
  fDeleteBots();
  for (MAHJONG_CHIP* chip : _vChips) delete chip;
  _vChips.clear();
  _pHovered = _pSelected = _pTip1 = _pTip2 = nullptr;
  _vSpecialCandidates.clear();
  _vDealOrder.clear();
}

QS_VECTOR2 MAHJONG_LAYOUT::sComputeOrigin() {
  const QEL::QS_POINT screen = sScreenSize();
  // Integer arithmetic with truncating division, wide enough for any size a tile-set file gives.
  const long long w = layout_chip_width;
  const long long h = layout_chip_height;
  // A tile size below 1 would divide by zero, so the origin falls back to (0, 0).
  if (w < 1 || h < 1) return QS_VECTOR2();
  // Centres the grid in whole tile steps. With a screen 1024 wide, tiles 60 wide and 20 columns:
  // 1024/60 = 17, 17/2 = 8, minus 10 gives −2, so x = −120 + 30 + ORIGIN_NUDGE_X.
  const long long x = ((screen.x / w) / 2 - layout_cols / 2) * w + w / 2 + ORIGIN_NUDGE_X;
  const long long y = ((screen.y / h) / 2 - layout_rows / 2) * h + h / 2 + ORIGIN_NUDGE_Y;
  return QS_VECTOR2(static_cast<float>(x), static_cast<float>(y));
}

void MAHJONG_LAYOUT::LoadFromXML(const char* fileName) {
  // Effects and menu setup run even when there is no file or no resource service.
  SetUpEffects();
  _pGameMenu->SetupAbilitiesAndBonuses(_pProfile);
  if (!fileName || !QEL::qcRESOUCES) return;
  pugi::xml_document* document = QEL::qcRESOUCES->fSubscribeXmlDocument(fileName);
  if (!document) return;
  fLoadLevel(*document, fileName);
  QEL::qcRESOUCES->fUnscribeXmlDocument(document);
}

void MAHJONG_LAYOUT::fLoadLevel(const pugi::xml_document& document, const char* fileName) {
  // The pack always comes from the file name, before the document is looked at.
  _iPack = sPackFromFileName(fileName);

  // An empty document keeps the current tiles. The suits, special count and tasks are still read
  // again below.
  if (document.first_child()) {
    fClearChips();
    _iMaxLevel = 0;
    _iEditLevel = 0;
    // Positions in the file are in half-tile steps. With tiles 60 wide, posx 3 lands at origin.x +
    // 90.
    const float stepX = static_cast<float>(layout_chip_width / 2);
    const float stepY = static_cast<float>(layout_chip_height / 2);
    for (const pugi::xml_node& tile : document.child("tiles").children()) {
      if (tile.type() != pugi::node_element) continue;
      // Only the presence of the attribute counts: isbonus="0" still marks a bonus tile.
      const bool bonus = !tile.attribute("isbonus").empty();
      const bool special = !tile.attribute("isspecial").empty();
      const float py = tile.attribute("posy").as_float();
      const float px = tile.attribute("posx").as_float();
      const QS_VECTOR2 pos(_vOrigin.x + px * stepX, _vOrigin.y + py * stepY);
      const int level = tile.attribute("level").as_int();
      MAHJONG_CHIP* chip = new MAHJONG_CHIP(_pFaceSprite, pos, level, bonus, special);
      chip->SetType(tile.attribute("type").as_int());
      chip->SetFixed(!tile.attribute("fixed").empty());
      _vChips.push_back(chip);
      // Both maxima start at 0, so levels below 0 leave them at 0.
      _iMaxLevel = std::max(_iMaxLevel, level);
      _iEditLevel = std::max(_iEditLevel, level);
    }
    // Sorting comes before the free test so that _vChips is in drawing order for the hint, the
    // pointer and the deal.
    fSortChips(1, true);
    fCheckIsFreeForAll();
  }

  fReadSuits(document);
  const pugi::xml_node tiles = document.child("tiles");
  if (tiles) {
    _iSpecsLeft = tiles.attribute("specsTotal").as_int();
    build_path_tiles_distance = tiles.attribute("tilesDistance").as_int();
  }
  fReadTasks(document);
}

void MAHJONG_LAYOUT::fReadSuits(const pugi::xml_document& document) {
  struct SUIT {
    const char* _sKey;
    bool MAHJONG_LAYOUT::*_pFlag;
    int _iTiles;
  };
  static const SUIT suits[] = {
      {"digits", &MAHJONG_LAYOUT::_bDigits, SUIT_TILES_NUMBERS},
      {"dots", &MAHJONG_LAYOUT::_bDots, SUIT_TILES_NUMBERS},
      {"bamboo", &MAHJONG_LAYOUT::_bBamboo, SUIT_TILES_NUMBERS},
      {"dragons", &MAHJONG_LAYOUT::_bDragons, SUIT_TILES_DRAGONS},
      {"winds", &MAHJONG_LAYOUT::_bWinds, SUIT_TILES_WINDS},
      {"flowers", &MAHJONG_LAYOUT::_bFlowers, SUIT_TILES_SINGLES},
      {"seasons", &MAHJONG_LAYOUT::_bSeasons, SUIT_TILES_SINGLES},
  };
  // Without a "suits" element every group is used; with one, only the groups it names.
  const pugi::xml_node element = document.child("suits");
  // For example, a suits element naming only dots and winds gives SUIT_TILES_NUMBERS +
  // SUIT_TILES_WINDS.
  _iSuitTiles = 0;
  for (const SUIT& suit : suits) {
    const bool enabled = !element || !element.attribute(suit._sKey).empty();
    this->*suit._pFlag = enabled;
    if (enabled) _iSuitTiles += suit._iTiles;
  }
}

void MAHJONG_LAYOUT::fReadTasks(const pugi::xml_document& document) {
  struct TASK {
    const char* _sElement;
    TASK_TYPE MAHJONG_LAYOUT::*_pType;
    int MAHJONG_LAYOUT::*_pValue;
  };
  static const TASK tasks[] = {
      {"extratask1", &MAHJONG_LAYOUT::_iTask1Type, &MAHJONG_LAYOUT::_iTask1Value},
      {"extratask2", &MAHJONG_LAYOUT::_iTask2Type, &MAHJONG_LAYOUT::_iTask2Value},
  };
  for (const TASK& task : tasks) {
    // Each task is reset first, so a level without the element or with an unknown type leaves
    // TASK_NONE and 0.
    this->*task._pType = TASK_NONE;
    this->*task._pValue = 0;
    const pugi::xml_node element = document.child(task._sElement);
    if (!element) continue;
    const char* type = element.attribute("type").as_string();
    const float value = element.attribute("val").as_float();
    if (std::strcmp(type, "money") == 0) {
      this->*task._pType = TASK_MONEY;
      // Money and move values are truncated toward zero and saturate at the int range.
      this->*task._pValue = sTruncToInt(value);
    } else if (std::strcmp(type, "moves") == 0) {
      this->*task._pType = TASK_MOVES;
      this->*task._pValue = sTruncToInt(value);
    } else if (std::strcmp(type, "time") == 0) {
      this->*task._pType = TASK_TIME;
      this->*task._pValue = sTaskSeconds(value);
    }
  }
}

// Two bubble-sort passes. The first orders by level, ascending when direction is 1 and descending
// otherwise, so lower layers come first and are drawn under higher ones. The second orders each
// level by distance from a point left of and below the screen, farthest first, whatever the
// direction. Each swap removes one inversion, so both loops end.
void MAHJONG_LAYOUT::fSortChips(int direction, bool byDistance, std::vector<MAHJONG_CHIP*>* list) {
  // A null list means the board's own tiles.
  std::vector<MAHJONG_CHIP*>& chips = list ? *list : _vChips;
  const size_t count = chips.size();
  if (count < 2) return;

  // Neighbours swap when the first lies on the wrong side of the second.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (size_t i = 0; i + 1 < count; ++i) {
      const int first = chips[i]->GetLevel();
      const int second = chips[i + 1]->GetLevel();
      if (direction == 1 ? first > second : first < second) {
        std::swap(chips[i], chips[i + 1]);
        swapped = true;
      }
    }
  }
  if (!byDistance) return;

  const QEL::QS_POINT screen = sScreenSize();
  const double pointX = kSortPointX * screen.x;
  const double pointY = kSortPointY * screen.y;
  auto distance = [pointX, pointY](const MAHJONG_CHIP* chip) {
    const double dx = static_cast<double>(chip->_vPos.x) - pointX;
    const double dy = static_cast<double>(chip->_vPos.y) - pointY;
    return std::sqrt(dx * dx + dy * dy);
  };
  swapped = true;
  while (swapped) {
    swapped = false;
    for (size_t i = 0; i + 1 < count; ++i) {
      // After the first pass each level is a contiguous run, so comparing only same-level
      // neighbours sorts within each run.
      if (chips[i]->GetLevel() != chips[i + 1]->GetLevel()) continue;
      if (distance(chips[i + 1]) > distance(chips[i])) {
        std::swap(chips[i], chips[i + 1]);
        swapped = true;
      }
    }
  }
}

// Reports how other blocks chip. A tile one layer up covers when both offsets are at most half a
// tile. A tile on the same layer blocks a side when it sits exactly one tile width away. Tiles two
// or more layers up, lower tiles and killed tiles never block.
MAHJONG_LAYOUT::BLOCK MAHJONG_LAYOUT::sBlockOf(const MAHJONG_CHIP* other, const MAHJONG_CHIP* chip) {
  if (!other || !chip || other == chip || other->_bKilled) return BLOCK_NONE;
  const long long layers = static_cast<long long>(other->_iLevel) - chip->_iLevel;
  if (layers < 0 || layers > 1) return BLOCK_NONE;  // only the layer directly above covers
  const float dx = other->_vPos.x - chip->_vPos.x;
  const long long dySquare = sTruncSquare(other->_vPos.y - chip->_vPos.y);
  // Squares avoid abs. For example, with tiles 80 high, dy = 20 gives 400 ≤ 1600, so the rows
  // overlap enough.
  if (dySquare > sTruncSquare(layout_chip_height / 2.0)) return BLOCK_NONE;
  if (layers == 1) return sTruncSquare(dx) <= sTruncSquare(layout_chip_width / 2.0) ? BLOCK_COVER : BLOCK_NONE;
  const float width = static_cast<float>(layout_chip_width);
  // Exact float equality: only tiles exactly one tile width apart block, and a positive dx means
  // other lies to the right.
  if (dx == width) return BLOCK_RIGHT;
  return dx == -width ? BLOCK_LEFT : BLOCK_NONE;
}

// A tile is free unless something covers it or it is blocked on both sides. The loop stops at the
// first cover or once both sides are found.
bool MAHJONG_LAYOUT::sIsFreeAmong(const MAHJONG_CHIP* chip, const std::vector<MAHJONG_CHIP*>& list) {
  if (!chip || chip->_bKilled) return false;
  bool left = false;
  bool right = false;
  for (const MAHJONG_CHIP* other : list) {
    const BLOCK block = sBlockOf(other, chip);
    if (block == BLOCK_COVER) return false;
    left = left || block == BLOCK_LEFT;
    right = right || block == BLOCK_RIGHT;
    if (left && right) return false;
  }
  return true;
}

bool MAHJONG_LAYOUT::fCheckIsFree(MAHJONG_CHIP* chip, std::vector<MAHJONG_CHIP*>* list) {
  if (!chip || chip->_bKilled) return false;
  // With no list to test against, the tile counts as free.
  const bool free = list ? sIsFreeAmong(chip, *list) : true;
  // A killed tile returns false before this line, so its _bFree keeps its last value.
  chip->_bFree = free;
  // In edit mode only non-fixed tiles get the free or blocked marker sprite.
  if (_bEditMode && !chip->_bFixed) chip->SetSprite(free ? _pFreeMarker : _pBlockedMarker);
  return free;
}

void MAHJONG_LAYOUT::UpdatebFreeStatus(std::vector<MAHJONG_CHIP*>* list) {
  if (!list) return;
  for (MAHJONG_CHIP* chip : *list) fCheckIsFree(chip, list);
}

void MAHJONG_LAYOUT::fCheckIsFreeForAll() {
  for (MAHJONG_CHIP* chip : _vChips) fCheckIsFree(chip, &_vChips);
}

// Each pair counts by its first unrecorded tile. Three matching free tiles A, B, C record A, B, A,
// C, which gives 2 moves, and B and C are then skipped. Four matching tiles give 6 entries, which
// is 3 moves.
int MAHJONG_LAYOUT::CalcAvailableMoves() {
  // Every match of a not yet recorded free tile with a later free tile records both tiles.
  std::vector<const MAHJONG_CHIP*> recorded;
  for (size_t i = 0; i < _vChips.size(); ++i) {
    const MAHJONG_CHIP* a = _vChips[i];
    // The linear find makes this quadratic in the number of recorded entries.
    if (!a->IsFree() || std::find(recorded.begin(), recorded.end(), a) != recorded.end()) continue;
    for (size_t j = i + 1; j < _vChips.size(); ++j) {
      const MAHJONG_CHIP* b = _vChips[j];
      if (b->IsFree() && b->IsPairFor(a)) {
        recorded.push_back(a);
        recorded.push_back(b);
      }
    }
  }
  _iMovesAvailable = static_cast<int>(recorded.size() / 2);
  return _iMovesAvailable;
}

void MAHJONG_LAYOUT::CalcSpecsLeft() {
  _iSpecsLeft = static_cast<int>(std::count_if(_vChips.begin(), _vChips.end(), [](const MAHJONG_CHIP* chip) {
    // Special tiles already flying away no longer count as left.
    return chip->GetIsSpecial() && !chip->GetIsKilled();
  }));
}

void MAHJONG_LAYOUT::BugCheckTilesInPlaceAfterShuffle() {
  // Every tile returns to its resting position, including one still shaking or moving.
  for (MAHJONG_CHIP* chip : _vChips) chip->SetPos(chip->_vRestPos);
}
