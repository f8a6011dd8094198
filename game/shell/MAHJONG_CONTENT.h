// The game's content as its initialise handler opens it: the content repositories in the game's
// order with the pack password, the loose files, "data", and the language repository that
// "game.xml" names; and the game's four bitmap fonts, built from the descriptions, pages and letter
// spacings the strings table names. Stateless; main thread only, once the game service has its
// resource loader. A missing language gives -1; a missing font description gives a null font.
#pragma once

#include <memory>

namespace QEL {
class QC_FONT;
class QC_LOCALIZATION_MANAGER;
struct QS_TEXTURE;
}  // namespace QEL

class MAHJONG_CONTENT {
 public:
  // How the game builds one font: strings-table keys of its description, page and letter spacing
  // (null: always the default spacing), the spacing when the table lacks it, the vertical divisor.
  struct FONT_SPEC {
    const char* _sDescriptionKey;
    const char* _sPageKey;
    const char* _sSpacingKey;
    int _iSpacing;
    float _fDivisor;
  };
  static const FONT_SPEC REGULAR_FONT;
  static const FONT_SPEC BOLD_FONT;
  static const FONT_SPEC STROKE_FONT;
  static const FONT_SPEC BIG_FONT;
  // Glyph buffer of the game's fonts.
  static constexpr int FONT_BUFFER = 600;

  // Opens every repository of the game; 1, or -1 when the language repository is missing.
  static int fOpenRepositories();
  // The font of the spec on the given page texture (not owned by the font), centre anchor; null
  // when the description is missing. The caller owns the font.
  static std::unique_ptr<QEL::QC_FONT> fLoadFont(const QEL::QC_LOCALIZATION_MANAGER& table, const FONT_SPEC& spec,
                                                 QEL::QS_TEXTURE* page);
};
