/*
 * Builds one shelf or award-box trophy from its number: the constructor looks up the trophy's
 * entry in the XML document for its picture and title key, fetches the localized strings and
 * places the sprite at the slot that sSlotPos derives from the table of slots. The manager then
 * moves it with fSetPos. Each frame it calls fRenderTexts several times with small offsets for the
 * shadow and then fRender once for the picture and the coloured texts. fTextBox and fRenderTexts
 * lay the texts out the same way: they start from the picture's base point and pass through
 * fTextTop to find where the description begins.
 */
#include "game/shell/TROPHY.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"
#include "framework/types/QS_CONSTANTS.h"
#include "game/common/MAHJONG_CONSTS.h"

using QEL::QC_FONT;
using QEL::QC_SPRITE;
using QEL::QS_VECTOR2;

QEL::QC_LOCALIZATION_MANAGER* TROPHY::localmngr = nullptr;

namespace {

constexpr float kLeftColumn = -97.0f;   // from the screen centre
constexpr float kRightColumn = 249.0f;
constexpr float kRowsAboveBottom[3] = {516.0f, 316.0f, 116.0f};
constexpr float kPageTwo = 1425.0f;
constexpr float kOffScreen = -1000.0f;
constexpr float kTextLeft = 82.0f;   // texts start just right of the picture (150 wide)
constexpr float kTextAbove = 145.0f;

// Shelf place of each trophy 1..26: page (0, 1), column (0 left, 1 right), row (0 top .. 2 bottom).
struct SLOT {
  int page, column, row;
};
// Several trophies share one place: the members of a series, such as 1..3 at page 0, left column,
// top row, stand on the same spot, because the shelf shows only one member of each series at a
// time.
constexpr SLOT kSlots[TROPHY::COUNT] = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1},
    {0, 1, 1}, {0, 0, 2}, {0, 1, 2}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 0, 1}, {1, 0, 1}, {1, 1, 1},
    {1, 1, 1}, {1, 1, 1}, {1, 0, 2}, {1, 0, 2}, {1, 0, 2}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2}};

// The widest line of a text as the font draws it.
float sWidest(const QC_FONT* font, const std::wstring& text) {
  // Each line is measured on its own, so "ab\ncd" is measured as "ab" and "cd", and the larger of
  // the two widths is kept.
  float widest = 0.0f;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(L'\n', start);
    const std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    widest = std::max(widest, static_cast<float>(font->fGetLineLenPix(line.c_str())));
    // A text with no line break is measured once as a whole; a trailing line break adds one empty
    // final line to the measurement.
    if (end == std::wstring::npos) return widest;
    start = end + 1;
  }
}

std::wstring sText(const std::string& key) {
  // Without a table every string stays empty, and fRenderTexts and fTextBox then skip the texts.
  return TROPHY::localmngr ? TROPHY::localmngr->fGetValueW(key) : std::wstring();
}

}  // namespace

QS_VECTOR2 TROPHY::sSlotPos(int n) {
  if (n < 1 || n > COUNT) return QS_VECTOR2(kOffScreen, kOffScreen);
  const SLOT& slot = kSlots[n - 1];
  const float half = static_cast<float>(QEL::siSCREEN_WIDTH / 2);
  // Trophy 4 (page 0, right column, row 0) lands at x = W/2 + 249 and y = H - 516; trophy 13 (page
  // 1, left column) lands at W/2 - 97 + 1425.
  const float x = half + (slot.column == 0 ? kLeftColumn : kRightColumn) + (slot.page == 1 ? kPageTwo : 0.0f);
  return QS_VECTOR2(x, static_cast<float>(QEL::siSCREEN_HEIGHT) - kRowsAboveBottom[slot.row]);
}

// The sign of n only picks the picture. The absolute value is the id used for the XML lookup, the
// description key "tr<id>" and the slot.
TROPHY::TROPHY(int n, const pugi::xml_document* trophies) : _iId(std::abs(n)) {
  pugi::xml_node entry;
  if (trophies) {
    entry = trophies->find_child_by_attribute("trophy", "id", std::to_string(_iId).c_str());
  }
  // A positive n reads the entry's "pic" attribute. A null or missing entry gives an empty
  // attribute, so the name stays empty.
  const std::string picture = n > 0 ? entry.attribute("pic").as_string() : CONCEALED_PICTURE;
  _pSprite = new QC_SPRITE(QEL::qcGAME ? QEL::qcGAME->fResGetImage(picture.c_str()) : nullptr);
  // The bottom-centre hot spot makes the position the base of the picture, which is why the text
  // offsets are measured up from it.
  _pSprite->fCalculateHotSpot(QEL::QETEC::HS_BOTTOM_CENTER, 0.0f, 0.0f);
  const std::string titleKey = entry.attribute("title").as_string();
  _sTitle = titleKey.empty() ? std::wstring() : sText(titleKey);
  _sText = sText("tr" + std::to_string(_iId));
  const QS_VECTOR2 pos = sSlotPos(_iId);
  fSetPos(pos.x, pos.y);
}

TROPHY::~TROPHY() {
  // The texture was fetched through the resource manager in the constructor, so it is handed back
  // to the manager before the sprite that holds it is deleted.
  if (QEL::qcGAME && _pSprite->fGetTexture()) QEL::qcGAME->fResFreeImage(_pSprite->fGetTexture());
  delete _pSprite;
}

QS_VECTOR2 TROPHY::fGetPos() const { return _pSprite->fGetTransform()->fGetPosPoint(); }

void TROPHY::fSetPos(float x, float y) { _pSprite->fSetPos(x, y, 0.0f); }

void TROPHY::fRender(QC_FONT* titleFont, QC_FONT* textFont) {
  _pSprite->fRender();
  fRenderTexts(titleFont, textFont, 0.0f, 0.0f);
}

int TROPHY::fTextTop(const QC_FONT* titleFont, int y) const {
  if (!titleFont) return y;
  const float space = MAHJONG_CONSTS::GetInstance()->_fTrophiesStoreHeaderTextSpace;
  const float lines = static_cast<float>(titleFont->GetLinesCount(_sTitle.c_str()));
  // The description starts space + lines title line-heights below y; with a space of 0.5, two
  // title lines and a line height of 20, it starts at y + 50.
  return static_cast<int>(static_cast<float>(y) + (space + lines) * static_cast<float>(titleFont->fGetLineHeight()));
}

void TROPHY::fTextBox(const QC_FONT* titleFont, const QC_FONT* textFont, QS_VECTOR2& topLeft,
                      QS_VECTOR2& bottomRight) const {
  const QS_VECTOR2 pos = fGetPos();
  // The corner is truncated to whole pixels, the same way fRenderTexts truncates its drawing
  // coordinates, so the box matches what is drawn.
  topLeft = QS_VECTOR2(static_cast<float>(static_cast<int>(pos.x + kTextLeft)),
                       static_cast<float>(static_cast<int>(pos.y - kTextAbove)));
  bottomRight = topLeft;
  if (_sTitle.empty() && _sText.empty()) return;
  const int textY = fTextTop(titleFont, static_cast<int>(topLeft.y));
  float width = titleFont ? sWidest(titleFont, _sTitle) : 0.0f;
  float bottom = static_cast<float>(textY);
  if (textFont) {
    width = std::max(width, sWidest(textFont, _sText));
    // The height counts only the description lines below textY. The title's height is already
    // contained in textY through fTextTop.
    bottom += static_cast<float>(textFont->GetLinesCount(_sText.c_str()) * textFont->fGetLineHeight());
  }
  bottomRight = QS_VECTOR2(topLeft.x + width, bottom);
}

void TROPHY::fRenderTexts(QC_FONT* titleFont, QC_FONT* textFont, float dx, float dy) {
  if (_sTitle.empty() && _sText.empty()) return;
  const QS_VECTOR2 pos = fGetPos();
  const int x = static_cast<int>(pos.x + kTextLeft + dx);
  const int y = static_cast<int>(pos.y - kTextAbove + dy);
  const int textY = fTextTop(titleFont, y);
  if (titleFont) {
    titleFont->fSetHotSpot(QEL::QETEC::HS_TOP_LEFT);
    titleFont->Render(x, y, _sTitle.c_str());
    // Each font is set back to the centre anchor after use, because its other callers draw centred
    // text with the same font object.
    titleFont->fSetHotSpot(QEL::QETEC::HS_CENTER);
  }
  if (textFont) {
    textFont->fSetHotSpot(QEL::QETEC::HS_TOP_LEFT);
    textFont->Render(x, textY, _sText.c_str());
    textFont->fSetHotSpot(QEL::QETEC::HS_CENTER);
  }
}
