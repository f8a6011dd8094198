/*
 * Starts the game service once in the game folder and drives it for widget and screen tests.
 * fStart changes the working directory, installs the fake clock, initialises the service through
 * the sInit event, then loads the string table and both fonts and runs one pass. Every input
 * helper pushes a platform event and then calls fStep, which advances the clock by STEP_MS before
 * each sGameFunction pass, so time and input move together. Pictures fetched through fPicture are
 * kept in _vPictures; fShot draws and reads the screen inside one open scene.
 */
#include "tests/gui/GAME_RIG.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <cstdio>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/platform/QC_EVENT_PUMP.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "game/shell/MAHJONG_CONTENT.h"
#include "tests/support/SCREEN_PICTURE.h"
#include "tests/support/TYPED_KEYS.h"

using namespace QEL;

namespace QT {

namespace {

// The value sInit returns on success; fStart compares fInitialise's result against it.
constexpr unsigned long kInitDone = 1;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// On failure it returns -1 cast to unsigned long (all bits set), which never equals kInitDone.
unsigned long sInit(unsigned long) {
  if (!OpenGameContent()) return static_cast<unsigned long>(-1);
  qcGAME->fClearColorSet(QS_COLOR(kOpaqueBlack));
  return kInitDone;
}

}  // namespace

const std::wstring GAME_RIG::NAME_REFUSED = L"`~!@#$%^&*()_+=-[]{}?:;\u2116\"/|<>\\";

// tried is set before the start, so a failed start is not retried and every later call also
// returns null.
GAME_RIG* GAME_RIG::fGet() {
  static GAME_RIG* rig = nullptr;
  static bool tried = false;
  if (!tried) {
    tried = true;
    rig = new GAME_RIG();
    if (!rig->fStart()) {
      std::fprintf(stderr, "the game cannot start in %s\n", MAHJONG_GAME_DIR);
      rig = nullptr;
    }
  }
  return rig;
}

bool GAME_RIG::fStart() {
  // Resource names are relative, so the directory must change before initialisation.
  if (chdir(MAHJONG_GAME_DIR) != 0) return false;
  PLATFORM::fSetClock(&_clock);
  qcGAME = QC_GAME::fGetGame();
  _eInitit = QS_EVENT::fCreateEvent(&sInit, nullptr, 0);
  if (qcGAME->fInitialise("widgets") != kInitDone || !qcRENDER || !qcINPUT) return false;
  // Every pass updates; a frame is rendered about once a second of fake time.
  qcGAME->fEngineUpsLimitSet(0);
  qcGAME->fEngineFpsLimitSet(1);
  qcGAME->_bRunning = true;
  pugi::xml_document* workbook = qcRESOUCES->fSubscribeXmlDocument("strings.xml");
  if (!workbook) return false;
  _pTable = std::make_unique<QC_LOCALIZATION_MANAGER>();
  _pTable->fInit(workbook, 1, 2);
  qcRESOUCES->fUnscribeXmlDocument(workbook);
  _pRegular = MAHJONG_CONTENT::fLoadFont(*_pTable, MAHJONG_CONTENT::REGULAR_FONT,
                                         fPicture(_pTable->fGetValue(MAHJONG_CONTENT::REGULAR_FONT._sPageKey)));
  _pBold = MAHJONG_CONTENT::fLoadFont(*_pTable, MAHJONG_CONTENT::BOLD_FONT,
                                      fPicture(_pTable->fGetValue(MAHJONG_CONTENT::BOLD_FONT._sPageKey)));
  fStep();
  // Only the two fonts decide success here; a missing font page picture is already reported as a
  // test failure by fPicture.
  return _pRegular && _pBold;
}

void GAME_RIG::fStep(int passes) {
  for (int i = 0; i < passes; ++i) {
    // The clock moves before the pass, so each pass sees exactly 10 ms of time.
    _clock.fAdvance(STEP_MS);
    QC_GAME::sGameFunction(0);
  }
}

void GAME_RIG::fMoveTo(int x, int y) {
  PLATFORM::fPushMouseMove(x, y);
  fStep();
}

void GAME_RIG::fPress(int button, int x, int y) {
  PLATFORM::fPushMouseButton(button, true, x, y);
  fStep();
}

void GAME_RIG::fRelease(int button, int x, int y) {
  PLATFORM::fPushMouseButton(button, false, x, y);
  fStep();
}

void GAME_RIG::fKey(int virtualKey, bool down) {
  PLATFORM::fPushKey(virtualKey, down);
  fStep();
}

void GAME_RIG::fStepUntilInputTaken(const std::function<void()>& afterEachPass) {
  // do-while: at least one pass runs and afterEachPass is called even when the queue is already
  // empty.
  do {
    fStep();
    if (afterEachPass) afterEachPass();
  } while (qcINPUT && qcINPUT->fQueuedEvents() > 0);
}

void GAME_RIG::fType(const std::wstring& text, const std::function<void()>& afterEachKey) {
  for (const wchar_t c : text) {
    // Each character is sent as a down edge, then an up edge, each drained fully before the next
    // edge.
    for (const bool down : {true, false}) {
      fPushTypedKey(c, down);
      fStepUntilInputTaken(afterEachKey);
    }
  }
}

QS_TEXTURE* GAME_RIG::fPicture(const char* name) {
  QS_TEXTURE* texture = qcRESOUCES->fSubscribeImage(name);
  // The default texture is kept and returned but counted as a failure.
  if (texture) _vPictures.push_back(texture);
  if (!texture || texture == qcRENDER->_pDefaultTexture) ADD_FAILURE() << "picture " << name << " is missing";
  return texture;
}

std::wstring GAME_RIG::fText(const char* key) const { return _pTable->fGetValueW(key); }

QC_GUI_LINEBOX* GAME_RIG::fNameLine(int id) {
  auto* line = new QC_GUI_LINEBOX(id, fPicture("PackName_button.png"), _pBold.get());
  line->fSetInputArea(10, 0, 8, 25);
  line->fSetForbiddenSymbols(NAME_REFUSED);
  return line;
}

bool GAME_RIG::fShot(const std::string& file, const std::function<void()>& draw) {
  if (qcRENDER->fBeginScene() != QC_RENDER::FRAME_OPEN) return false;
  draw();
  std::vector<unsigned char> rgba;
  int width = 0;
  int height = 0;
  // The screen is read before fEndScene, while the drawn frame is still current; fEndScene runs
  // even when the read fails.
  const bool read = QT::fReadOpaqueScreen(rgba, width, height);
  qcRENDER->fEndScene();
  return read && QT::fWriteScreenPng(file, rgba, width, height);
}

}  // namespace QT
