// One trophy on the trophies shelf or in the award box: its picture (own, or the concealed one for
// an unearned trophy), localized title and description, placed at its shelf slot. Built from the
// "trophies.xml" document and the strings.xml table in the static localmngr, which the manager sets
// (not owned). Owns its sprite and releases its picture with it. Main thread only. A number without
// an entry gets the default texture and empty title; without a table the texts are empty; a number
// outside 1..COUNT is placed off screen.
#pragma once

#include <string>

#include "framework/types/QS_VECTOR2.h"

namespace pugi {
class xml_document;
}
namespace QEL {
class QC_FONT;
class QC_LOCALIZATION_MANAGER;
class QC_SPRITE;
}  // namespace QEL

class TROPHY {
 public:
  static constexpr int COUNT = 26;  // trophies 1..COUNT
  static constexpr int img_size = 165;
  static constexpr const char* DOCUMENT = "trophies.xml";
  static constexpr const char* CONCEALED_PICTURE = "concealed.png";

  static QEL::QC_LOCALIZATION_MANAGER* localmngr;  // strings.xml, not owned

  // n > 0: trophy n with its own picture; n < 0: trophy -n concealed.
  TROPHY(int n, const pugi::xml_document* trophies);
  ~TROPHY();
  TROPHY(const TROPHY&) = delete;
  TROPHY& operator=(const TROPHY&) = delete;

  // The picture, then (when there is a text) the title and description beside it; a null font skips
  // its text. Both fonts get the centre anchor back.
  void fRender(QEL::QC_FONT* titleFont, QEL::QC_FONT* textFont);
  // Only the texts, moved by (dx, dy) (a shadow under them), in the fonts' current colours.
  void fRenderTexts(QEL::QC_FONT* titleFont, QEL::QC_FONT* textFont, float dx, float dy);
  // The rectangle the title and description cover when drawn with these fonts (top-left and
  // bottom-right corners); an empty one at the text's place without texts or fonts.
  void fTextBox(const QEL::QC_FONT* titleFont, const QEL::QC_FONT* textFont, QEL::QS_VECTOR2& topLeft,
                QEL::QS_VECTOR2& bottomRight) const;
  QEL::QS_VECTOR2 fGetPos() const;
  void fSetPos(float x, float y);
  // The shelf place of trophy n (page two 1425 to the right); (-1000, -1000) for another number.
  static QEL::QS_VECTOR2 sSlotPos(int n);

  QEL::QC_SPRITE* _pSprite = nullptr;  // owned
  std::wstring _sTitle;
  std::wstring _sText;
  int _iId = 0;

 private:
  // Where the description starts below a title drawn at y.
  int fTextTop(const QEL::QC_FONT* titleFont, int y) const;
};
