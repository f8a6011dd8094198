// Opening the game's content the way the game does it, shared by the game and its tools: the named
// repositories with the pack password in their fixed order, the window title from the game
// constants, the main repository and "data", and the language repository that "game.xml" names.
// Also the one report of missing essential content (a line on standard error and a message box
// with the localized warning), and the game's four bitmap fonts, built from the descriptions, pages
// and letter spacings the strings table names. Main thread only, once the game service is
// initialised; nothing here throws, missing repositories are simply not opened and a missing font
// description gives a null font.
#pragma once

#include <memory>
#include <string>

namespace QEL {
class QC_FONT;
class QC_LOCALIZATION_MANAGER;
struct QS_TEXTURE;
}  // namespace QEL

// The named content repositories, in the order they are opened.
extern const char* const CONTENT_REPOSITORIES[];
extern const int CONTENT_REPOSITORY_COUNT;

// Opens every named content repository with the pack password.
void LoadResFolder();
// Opens "data/localization/" and then the language folder or pack that its "game.xml" names
// (element "lang", attribute "value"); false when the document, the element or the language is
// missing.
bool InitLocalizationFolder();
// The whole opening sequence: LoadResFolder, the window title, the main repository, "data" and
// the language. False without the language (the game then ends with its exit code).
bool OpenGameContent();

// The "resources_warning" text of the table, or the built-in text when the table or key is missing.
std::string ResourcesWarningText(const QEL::QC_LOCALIZATION_MANAGER* table);
// Tells the player that an essential resource is missing: one line on standard error naming it and
// a message box with the warning text. The caller then ends the program with its exit code.
void ReportMissingContent(const char* resource, const QEL::QC_LOCALIZATION_MANAGER* table);

// The game's fonts.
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

  // The font these settings describe, on the given page texture (not owned by the font), centre anchor; null
  // when the description is missing. The caller owns the font.
  static std::unique_ptr<QEL::QC_FONT> fLoadFont(const QEL::QC_LOCALIZATION_MANAGER& table, const FONT_SPEC& spec,
                                                 QEL::QS_TEXTURE* page);
};
