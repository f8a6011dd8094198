#include "framework/SERVICE/QC_GAME.h"

#include <cmath>
#include <cstdlib>

#include "framework/SERVICE/QC_APP.h"
#include "framework/audio/QC_SOUND_MIXER.h"
#include "framework/SERVICE/QC_INPUT.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QC_THREAD.h"
#include "framework/platform/QC_CLOCK.h"
#include "framework/platform/QC_PLATFORM.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"

namespace QEL {

namespace {
constexpr unsigned long kLoopStopped = static_cast<unsigned long>(-109);
constexpr int kExitCode = -100500;
constexpr uint32_t kSoundStepMs = 10;
constexpr float kNearDepth = 0.1f;
constexpr float kFarDepth = 0.0f;  // the renderer derives it from the logical height
}  // namespace

QC_GAME* QC_GAME::fGetGame() {
  static QC_GAME game;
  return &game;
}

QC_GAME::QC_GAME() {
  qcINPUT = nullptr;
  qcAPP = nullptr;
  qcRENDER = nullptr;
  qcTIMER = nullptr;
  qcRANDOM = nullptr;
  qcSOUND = nullptr;
  qcRESOUCES = nullptr;
  // Creating the file system moves the process into the resource folder.
  qcFILESYS = QC_FILESYS::fGet();
}

unsigned long QC_GAME::fInitialise(const char* gameName) {
  if (qcGAME != this) {
    PLATFORM::fShowMessageBox(__FILE__, "QC_GAME not exist. Need do some qcGAME = QC_GAME::fGetGame();");
  }
  _sGameName = gameName ? gameName : "";

  qcINPUT = new QC_INPUT();
  qcAPP = new QC_APP();
  qcAPP->_iWidth = _ptResolution.x;
  qcAPP->_iHeight = _ptResolution.y;
  qcAPP->fInit(_sGameName.c_str());
  qcAPP->fGetSystemResolution(_ptSystemResolution);
  qcRENDER = new QC_RENDER();
  if (qcRENDER->fInit(qcAPP->fGetWindow(), kNearDepth, kFarDepth) == 1) {
    qcRENDER->fResolutionChange(_ptResolution.x, _ptResolution.y, _bFullScreen, _bStretch);
  }

  qcTIMER = new QC_TIMER();
  qcTIMER->fSetGlobalDt(&sfDt);
  qcRANDOM = new QC_RANDOM(0);

  // Without a sound device the game goes on silently.
  qcSOUND = new QC_SOUND_MIXER();
  if (qcSOUND->fInitialise() != 1) {
    PLATFORM::fShowMessageBox("Warning", "No sound device has been detected. The game will continue without audio.");
  }

  // The cache makes its sounds through the sound system, which it asks to drop them before freeing their bytes.
  qcRESOUCES = new QC_RESOURCE_LOADER();
  qcRESOUCES->fSetSoundProvider(qcSOUND);
  _eResourceRelease = QS_EVENT::fCreateEvent(&QC_GAME::ReleaseResource, nullptr, 0);

  _eGameFunction = QS_EVENT::fCreateEvent(&QC_GAME::sGameFunction, nullptr, 0);
  return QS_EVENT::fRun(_eInitit, 0);
}

bool QC_GAME::fRun() {
  if (!qcINPUT || !qcRENDER || !qcRANDOM) return false;
  _pSoundThread = QC_THREAD::createThread(&QC_GAME::updateSnd, nullptr);
  _bRunning = true;
  QS_EVENT::fRun(_eStartLoop, 0);
  while (sGameFunction(0) == 1) {
  }
  return QS_EVENT::fRun(_eStopLoop, 0) != 0;
}

unsigned long QC_GAME::sGameFunction(unsigned long) {
  QC_GAME* game = fGetGame();
  if (!game->_bRunning) return kLoopStopped;
  game->fUpdateStep();
  // A quit decided during the update is followed by no render.
  if (!game->_bRunning) return kLoopStopped;
  game->fRenderStep();
  return 1;
}

void QC_GAME::fWaitForUpdate() {
  _fPassTime = static_cast<float>(_tLoopTimer.fElapsedFine());
  _fUpdateTime += _fPassTime;
  if (_iUpsLimit == 0) return;
  const float target = (1.0f / static_cast<float>(_iUpsLimit)) * static_cast<float>(_iUpdateCount + 1);
  // Ahead of schedule: sleep until the update instant (to the microsecond), never spin.
  while (target > _fUpdateTime) {
    PLATFORM::fGetClock().fSleepMicros(static_cast<uint64_t>(std::ceil((target - _fUpdateTime) * 1e6f)));
    const float slept = static_cast<float>(_tLoopTimer.fElapsedFine());
    _fPassTime += slept;
    _fUpdateTime += slept;
  }
}

void QC_GAME::fUpdateStep() {
  fWaitForUpdate();
  ++_iUpdateCount;
  if (_fUpdateTime >= 1.0f) {
    _iMeasuredUps = _iUpdateCount;
    _fUpdateTime = 0.0f;
    _iUpdateCount = 0;
  }
  if (qcTIMER) qcTIMER->fUpdate();
  if (qcRANDOM) qcRANDOM->fUpdate();
  QS_EVENT::fRun(_eUpdate, 0);
  if (qcINPUT) {
    qcINPUT->fUpdate();
    // Input, focus and close events fire from inside the pump.
    QWndProc(qcINPUT, qcAPP);
  }
}

bool QC_GAME::timeForRender() {
  // Grows by the real time of the pass, so renders follow the wall clock, not the pass count.
  _fRenderTime += _fPassTime;
  if (_iFpsLimit == 0) return true;
  return _fRenderTime >= (1.0f / static_cast<float>(_iFpsLimit)) * static_cast<float>(_iRenderCount + 1);
}

void QC_GAME::fRenderStep() {
  if (!timeForRender()) return;
  // A frame the renderer cannot open is neither drawn nor counted.
  if (qcRENDER && qcRENDER->fBeginScene() != QC_RENDER::FRAME_OPEN) return;
  ++_iRenderCount;
  if (_fRenderTime >= 1.0f) {
    _iMeasuredFps = _iRenderCount;
    _fRenderTime = 0.0f;
    _iRenderCount = 0;
  }
  QS_EVENT::fRun(_eRender, 0);
  if (qcRENDER) qcRENDER->fEndScene();
}

void QC_GAME::fResolutionChange(int width, int height, bool fullScreen, bool stretch) {
  if (width == _ptResolution.x && height == _ptResolution.y && fullScreen == _bFullScreen &&
      stretch == _bStretch) {
    return;
  }
  _ptResolution = QS_POINT(width, height);
  _bStretch = stretch;
  if (qcAPP) {
    qcAPP->fResizeWindow(width, height, fullScreen, stretch);
    // The desktop may have refused full screen: the window's mode is what counts.
    fullScreen = qcAPP->_bFullScreen;
  }
  _bFullScreen = fullScreen;
  if (qcRENDER) qcRENDER->fResolutionChange(width, height, fullScreen, stretch);
}

void QC_GAME::fSetWindowTitle(const char* title) {
  if (qcAPP) qcAPP->fSetWindowName(title);
}

void QC_GAME::fCursorHide() {
  if (qcAPP) qcAPP->fMouseShow(false);
}

void QC_GAME::fCursorShow() {
  if (qcAPP) qcAPP->fMouseShow(true);
}

void QC_GAME::fClearColorSet(QS_COLOR colour) {
  if (qcRENDER) qcRENDER->fSetClearColor(colour);
}

void QC_GAME::fMousePosGetXY(int* x, int* y) const {
  if (qcINPUT) {
    qcINPUT->fGetMousePos(x, y);
    return;
  }
  if (x) *x = 0;
  if (y) *y = 0;
}

void QC_GAME::fEngineUpsLimitSet(int limit) {
  _iUpsLimit = limit;
  _fUpdateTime = 0.0f;
  _iUpdateCount = 0;
}

void QC_GAME::fEngineFpsLimitSet(int limit) {
  _iFpsLimit = limit;
  _fRenderTime = 0.0f;
  _iRenderCount = 0;
}

bool QC_GAME::fOnRelease() {
  if (_pSoundThread) _pSoundThread->fStop();
  delete qcINPUT;
  qcINPUT = nullptr;
  delete qcRENDER;
  qcRENDER = nullptr;
  delete qcAPP;
  qcAPP = nullptr;
  delete qcTIMER;
  qcTIMER = nullptr;
  delete qcRANDOM;
  qcRANDOM = nullptr;
  {
    QC_SOUND_LOCK lock;  // a streaming pass in progress ends first
    delete qcSOUND;
    qcSOUND = nullptr;
  }
  delete qcRESOUCES;
  qcRESOUCES = nullptr;
  delete _eResourceRelease;
  _eResourceRelease = nullptr;
  delete _eGameFunction;
  _eGameFunction = nullptr;
  return true;
}

unsigned long QC_GAME::updateSnd(void*) {
  for (;;) {
    {
      QC_SOUND_LOCK lock;  // qcSOUND is deleted under the same lock
      if (qcSOUND) qcSOUND->fUpdate();
    }
    PLATFORM::fGetSystemClock().fSleep(kSoundStepMs);
  }
}

SET_ENTRY_POINT::SET_ENTRY_POINT(QT_EVENT_HANDLER entry, const char* bundleId, const char* bundleVersion) {
  _eStartGame = QS_EVENT::fCreateEvent(entry, nullptr, 0);
  _eCloseGame = QS_EVENT::fCreateEvent(&sCloseApp, nullptr, 0);
  BUNDLE__ID = bundleId;
  BUNDLE__VERSION = bundleVersion;
}

unsigned long sCloseApp(unsigned long) { std::_Exit(kExitCode); }

int fProgramEntry() { return static_cast<int>(QS_EVENT::fRun(_eStartGame, 0)); }

}  // namespace QEL
