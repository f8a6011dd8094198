/*
 * Opens the game's content and builds its fonts. fOpenRepositories opens the password-protected
 * repositories in a fixed order, then the main repository and "data" without the password, and
 * last the language repository. fLoadFont turns one FONT_SPEC into a font, reading its description
 * document and letter spacing through the strings table.
 */
#include "game/shell/MAHJONG_CONTENT.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/config/QS_SETTINGS.h"
#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"

using namespace QEL;

namespace {

// The content repositories, opened with the pack password in this order.
constexpr const char* kContentRepositories[] = {"XML/config",    "XML/levels",     "data/tiles",
                                                "data/trophies", "data/fonts",     "data/btns",
                                                "data/surface",  "data/particles", "data/logos"};
constexpr const char* kLocalizationFolder = "data/localization/";
constexpr const char* kLanguageDocument = "game.xml";
// What a letter-spacing key holds when the workbook lacks it.
constexpr const char* kNotFound = "not found";

// Opens the language repository that "game.xml" names; false when there is none.
bool sOpenLanguage() {
  qcGAME->fResOpen(kLocalizationFolder);
  pugi::xml_document* game = qcGAME->fResGetXmlDocument(kLanguageDocument);
  if (!game) return false;
  // The language comes from the "lang" element under the document's first element; the path is
  // built before the document goes back.
  const pugi::xml_node lang = game->first_child().child("lang");
  const std::string path = std::string(kLocalizationFolder) + lang.attribute("value").as_string();
  qcGAME->fResFreeXmlDocument(game);
  // A missing element or language file gives false, and the language repository is not opened.
  if (!lang || qcGAME->fFileIsItemExist(path.c_str()) == 0) return false;
  qcGAME->fResOpen(path.c_str(), SETTINGS::PACK_PASSWORD);
  return true;
}

}  // namespace

const MAHJONG_CONTENT::FONT_SPEC MAHJONG_CONTENT::REGULAR_FONT = {"regular_font_fnt", "regular_font_png",
                                                                  "font_normal_letterspace", -8, 3.0f};
const MAHJONG_CONTENT::FONT_SPEC MAHJONG_CONTENT::BOLD_FONT = {"bold_font_fnt", "bold_font_png",
                                                               "font_bold_letterspace", -3, 2.0f};
const MAHJONG_CONTENT::FONT_SPEC MAHJONG_CONTENT::STROKE_FONT = {"bold_font_fnt", "bold_font_stroke_png",
                                                                 "font_bold_stroke_letterspace", -3, 2.0f};
// The big font has no spacing key, so it always keeps -3 and uses the font's default vertical
// divisor.
const MAHJONG_CONTENT::FONT_SPEC MAHJONG_CONTENT::BIG_FONT = {"big_font_fnt", "big_font_png", nullptr, -3,
                                                              QC_FONT::DEFAULT_VERTICAL_DIVISOR};

int MAHJONG_CONTENT::fOpenRepositories() {
  if (!qcGAME) return -1;
  for (const char* path : kContentRepositories) qcGAME->fResOpen(path, SETTINGS::PACK_PASSWORD);
  // Opened after the named repositories, without the pack password.
  qcGAME->fResOpen("");
  qcGAME->fResOpen("data");
  // -1 without the game service or without the language; 1 only when the language repository was
  // opened.
  return sOpenLanguage() ? 1 : -1;
}

std::unique_ptr<QC_FONT> MAHJONG_CONTENT::fLoadFont(const QC_LOCALIZATION_MANAGER& table, const FONT_SPEC& spec,
                                                    QS_TEXTURE* page) {
  if (!qcGAME) return nullptr;
  pugi::xml_document* document = qcGAME->fResGetXmlDocument(table.fGetValue(spec._sDescriptionKey));
  if (!document) return nullptr;
  auto font = std::make_unique<QC_FONT>(document->child("font"), page, FONT_BUFFER);
  qcGAME->fResFreeXmlDocument(document);
  // The spec's spacing is set first, so a table that lacks the key leaves it in force.
  font->_iLetterSpacing = spec._iSpacing;
  if (spec._sSpacingKey) {
    const char* value = table.fGetValue(spec._sSpacingKey);
    // A present value is parsed by atoi: "-2" gives -2, and text that is not a number gives 0.
    if (std::strcmp(value, kNotFound) != 0) font->_iLetterSpacing = std::atoi(value);
  }
  // The divisor is set after construction, overriding whatever the font chose for itself.
  font->_fVerticalDivisor = spec._fDivisor;
  font->fSetHotSpot(QETEC::HS_CENTER);
  return font;
}
