// mahjong-showcase: draws the game's own content with the real renderer and writes the pictures
// into a folder. Run it from a game folder, as the game is run: it starts the game service, opens
// the content repositories and the language pack in the game's order, then draws dealt boards in
// every tile set, a strip of the five-frame buttons and two panels of text in the game's fonts.
// Headless with SDL_VIDEODRIVER=offscreen (and ALSOFT_DRIVERS=null where there is no sound card).
// Exit code: 0 every picture written and sound, 1 some check failed (see the messages), 2 bad
// arguments, no game folder, or the content could not be opened.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QS_EVENT.h"
#include "framework/config/QS_SETTINGS.h"
#include "framework/render/QC_RENDER.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/shell/MAHJONG_CONTENT.h"
#include "tools/showcase/SHOWCASE.h"

using namespace QEL;

namespace {

constexpr int kExitSound = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr unsigned long kInitDone = 1;
constexpr unsigned long kInitNoLanguage = static_cast<unsigned long>(-1);

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// Handler of the initialise event: the repositories in the game's order.
unsigned long sInit(unsigned long) {
  if (MAHJONG_CONTENT::fOpenRepositories() != 1) return kInitNoLanguage;
  qcGAME->fSetWindowTitle(MAHJONG_CONSTS::GetInstance()->_sWindowHeader.c_str());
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
