// mahjong-showcase: draws the game's own content with the real renderer and writes the pictures
// into a folder. Run it from a game folder, as the game is run: it starts the game service, opens
// the content repositories and the language pack in the game's order, then draws dealt boards in
// every tile set, a strip of the five-frame buttons and two panels of text in the game's fonts.
// Headless with SDL_VIDEODRIVER=offscreen (and ALSOFT_DRIVERS=null where there is no sound card).
// Exit code: 0 every picture written and sound, 1 some check failed (see the messages), 2 bad
// arguments, no game folder, or the content could not be opened.
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QS_EVENT.h"
#include "framework/config/QS_SETTINGS.h"
#include "framework/render/QC_RENDER.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "tools/showcase/SHOWCASE.h"

using namespace QEL;

namespace {

constexpr int kExitSound = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr unsigned long kInitDone = 1;
constexpr unsigned long kInitNoLanguage = static_cast<unsigned long>(-1);

// The content repositories, opened with the pack password in this order.
constexpr const char* kContentRepositories[] = {"XML/config",    "XML/levels",     "data/tiles",
                                                "data/trophies", "data/fonts",     "data/btns",
                                                "data/surface",  "data/particles", "data/logos"};
constexpr const char* kLocalizationFolder = "data/localization/";
constexpr const char* kLanguageDocument = "game.xml";
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// Opens the language repository that "game.xml" names; false when there is none.
bool sInitLocalizationFolder() {
  qcGAME->fResOpen(kLocalizationFolder);
  pugi::xml_document* game = qcGAME->fResGetXmlDocument(kLanguageDocument);
  if (!game) return false;
  const pugi::xml_node lang = game->first_child().child("lang");
  const std::string path = std::string(kLocalizationFolder) + lang.attribute("value").as_string();
  qcGAME->fResFreeXmlDocument(game);
  if (!lang || qcGAME->fFileIsItemExist(path.c_str()) == 0) return false;
  qcGAME->fResOpen(path.c_str(), SETTINGS::PACK_PASSWORD);
  return true;
}

// Handler of the initialise event: the repositories in the game's order.
unsigned long sInit(unsigned long) {
  for (const char* path : kContentRepositories) qcGAME->fResOpen(path, SETTINGS::PACK_PASSWORD);
  qcGAME->fSetWindowTitle(MAHJONG_CONSTS::GetInstance()->_sWindowHeader.c_str());
  qcGAME->fResOpen("");
  qcGAME->fResOpen("data");
  if (!sInitLocalizationFolder()) return kInitNoLanguage;
  qcGAME->fClearColorSet(QS_COLOR(kOpaqueBlack));
  return kInitDone;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr,
                 "usage: mahjong-showcase FOLDER\n"
                 "  run from a game folder (the one holding Resources/); writes the pictures into FOLDER\n");
    return kExitUsage;
  }
  std::error_code error;
  if (!std::filesystem::is_directory("Resources", error)) {
    std::fprintf(stderr, "mahjong-showcase: no Resources folder here; run it from a game folder\n");
    return kExitUsage;
  }
  // The service moves the process into Resources/: fix the output folder first.
  const std::filesystem::path folder = std::filesystem::absolute(argv[1], error).lexically_normal();
  if (error || (std::filesystem::create_directories(folder, error), error)) {
    std::fprintf(stderr, "mahjong-showcase: cannot make the folder %s\n", argv[1]);
    return kExitUsage;
  }

  qcGAME = QC_GAME::fGetGame();
  _eInitit = QS_EVENT::fCreateEvent(&sInit, nullptr, 0);
  if (qcGAME->fInitialise("mahjong-showcase") != kInitDone) {
    std::fprintf(stderr, "mahjong-showcase: the content or its language pack cannot be opened\n");
    return kExitUsage;
  }
  if (!qcRENDER) {
    std::fprintf(stderr, "mahjong-showcase: no renderer\n");
    return kExitUsage;
  }
  int failures = 0;
  {
    SHOWCASE showcase((folder / "").string());
    failures = showcase.fRun();
  }
  if (failures) std::fprintf(stderr, "mahjong-showcase: %d check(s) failed\n", failures);
  return failures ? kExitFailed : kExitSound;
}
