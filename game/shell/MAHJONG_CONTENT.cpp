#include "game/shell/MAHJONG_CONTENT.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/config/QS_SETTINGS.h"
#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/platform/QC_PLATFORM.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"
#include "game/common/MAHJONG_CONSTS.h"

using namespace QEL;

const char* const CONTENT_REPOSITORIES[] = {"XML/config",    "XML/levels",     "data/tiles",
                                            "data/trophies", "data/fonts",     "data/btns",
                                            "data/surface",  "data/particles", "data/logos"};
const int CONTENT_REPOSITORY_COUNT = static_cast<int>(sizeof(CONTENT_REPOSITORIES) / sizeof(CONTENT_REPOSITORIES[0]));

namespace {

constexpr const char* kLocalizationFolder = "data/localization/";
constexpr const char* kLanguageDocument = "game.xml";
constexpr const char* kWarningKey = "resources_warning";
// What the table holds for the key when the workbook has no text for it.
constexpr const char* kNotFound = "not found";
constexpr const char* kBuiltInWarning = "game's resources are corrupted.\nReinstall the game.";
constexpr const char* kWarningTitle = "Warning";

}  // namespace

void LoadResFolder() {
  for (int i = 0; i < CONTENT_REPOSITORY_COUNT; ++i) qcGAME->fResOpen(CONTENT_REPOSITORIES[i], SETTINGS::PACK_PASSWORD);
}

bool InitLocalizationFolder() {
  qcGAME->fResOpen(kLocalizationFolder);
  pugi::xml_document* game = qcGAME->fResGetXmlDocument(kLanguageDocument);
  if (!game) return false;
  const pugi::xml_node lang = game->first_child().child("lang");
  if (!lang) {
    qcGAME->fResFreeXmlDocument(game);
    return false;
  }
  // The document stays subscribed while the language is in use.
  const std::string path = std::string(kLocalizationFolder) + lang.attribute("value").as_string();
  if (qcGAME->fFileIsItemExist(path.c_str()) == 0) return false;
  qcGAME->fResOpen(path.c_str(), SETTINGS::PACK_PASSWORD);
  return true;
}

bool OpenGameContent() {
  LoadResFolder();
  // The first use of the constants, which read their documents from the repositories just opened.
  qcGAME->fSetWindowTitle(MAHJONG_CONSTS::GetInstance()->_sWindowHeader.c_str());
  qcGAME->fResOpen("");
  qcGAME->fResOpen("data");
  return InitLocalizationFolder();
}

std::string ResourcesWarningText(const QC_LOCALIZATION_MANAGER* table) {
  if (!table) return kBuiltInWarning;
  const char* text = table->fGetValue(kWarningKey);
  if (!*text || std::strcmp(text, kNotFound) == 0 || std::strcmp(text, unfound_text) == 0) return kBuiltInWarning;
  return text;
}

void ReportMissingContent(const char* resource, const QC_LOCALIZATION_MANAGER* table) {
  std::fprintf(stderr, "mahjong: missing game resource \"%s\"; please install the game again\n",
               resource ? resource : "");
  PLATFORM::fShowMessageBox(kWarningTitle, ResourcesWarningText(table));
}

const MAHJONG_CONTENT::FONT_SPEC MAHJONG_CONTENT::REGULAR_FONT = {"regular_font_fnt", "regular_font_png",
                                                                  "font_normal_letterspace", -8, 3.0f};
const MAHJONG_CONTENT::FONT_SPEC MAHJONG_CONTENT::BOLD_FONT = {"bold_font_fnt", "bold_font_png",
                                                               "font_bold_letterspace", -3, 2.0f};
const MAHJONG_CONTENT::FONT_SPEC MAHJONG_CONTENT::STROKE_FONT = {"bold_font_fnt", "bold_font_stroke_png",
                                                                 "font_bold_stroke_letterspace", -3, 2.0f};
const MAHJONG_CONTENT::FONT_SPEC MAHJONG_CONTENT::BIG_FONT = {"big_font_fnt", "big_font_png", nullptr, -3,
                                                              QC_FONT::DEFAULT_VERTICAL_DIVISOR};

std::unique_ptr<QC_FONT> MAHJONG_CONTENT::fLoadFont(const QC_LOCALIZATION_MANAGER& table, const FONT_SPEC& spec,
                                                    QS_TEXTURE* page) {
  if (!qcGAME) return nullptr;
  pugi::xml_document* document = qcGAME->fResGetXmlDocument(table.fGetValue(spec._sDescriptionKey));
  if (!document) return nullptr;
  auto font = std::make_unique<QC_FONT>(document->child("font"), page, FONT_BUFFER);
  qcGAME->fResFreeXmlDocument(document);
  font->_iLetterSpacing = spec._iSpacing;
  if (spec._sSpacingKey) {
    const char* value = table.fGetValue(spec._sSpacingKey);
    if (std::strcmp(value, kNotFound) != 0) font->_iLetterSpacing = std::atoi(value);
  }
  font->_fVerticalDivisor = spec._fDivisor;
  font->fSetHotSpot(QETEC::HS_CENTER);
  return font;
}
