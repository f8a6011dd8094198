#include "game/shell/MAHJONG_CONTENT.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>

#include "QS_SETTINGS.h"
#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/platform/QC_PLATFORM.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"
#include "game/shell/MAHJONG_CONSTS.h"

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
