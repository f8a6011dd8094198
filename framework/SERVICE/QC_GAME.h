// The game service: the one object that creates the engine subsystems in a fixed order, runs the
// loop of paced updates (a pass ahead of schedule sleeps until the update instant, never spinning)
// and renders limited by real time, and fires the event slots through which the game is called. It owns the engine singletons
// it creates and the sound thread. Singleton (fGetGame); main thread only. Missing subsystems make
// fRun answer false; a pass of a stopped loop answers -109.
#pragma once

#include <string>

#include "framework/SERVICE/QC_TIMER.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/SERVICE/QS_GAME_SERVICE.h"
#include "framework/types/QS_COLOR.h"

namespace pugi {
class xml_document;
}

namespace QEL {

class QC_THREAD;
class QC_SOUND;
struct QS_TEXTURE;

class QC_GAME : public QS_GAME_SERVICE {
 public:
  static QC_GAME* fGetGame();

  // Creates the subsystems and returns what the initialise event's handler returns.
  unsigned long fInitialise(const char* gameName);
  // Runs the loop until fExit; false at once without input, renderer or random generator.
  bool fRun();
  // One loop pass: an update step when due, then a render step when due. 1, or -109 when stopped.
  static unsigned long sGameFunction(unsigned long param);
  // Ends the loop after the current pass.
  void fExit() { _bRunning = false; }

  void fResolutionChange(int width, int height, bool fullScreen, bool stretch);
  void fEngineUpsLimitSet(int limit);
  void fEngineFpsLimitSet(int limit);
  QS_POINT fGetCurrentResolution() const { return _ptResolution; }
  void fGameNameSet(const char* name) { _sGameName = name ? name : ""; }
  void fCompanyNameSet(const char* name) { _sCompanyName = name ? name : ""; }

  // Window, cursor, clear colour and mouse, forwarded to qcAPP, qcRENDER and qcINPUT (quiet
  // while those do not exist).
  void fSetWindowTitle(const char* title);
  void fCursorHide();
  void fCursorShow();
  void fClearColorSet(QS_COLOR colour);
  void fMousePosGetXY(int* x, int* y) const;

  // Resources, forwarded to qcRESOUCES and qcFILESYS. A null path or name finds nothing.
  int fResOpen(const char* path);
  int fResOpen(const char* path, const char* password);
  QS_TEXTURE* fResGetImage(const char* name);
  bool fResFreeImage(QS_TEXTURE* texture);
  pugi::xml_document* fResGetXmlDocument(const char* name);
  void fResFreeXmlDocument(pugi::xml_document* document);
  QC_SOUND* fResGetSound(const char* name, int kind, bool isStatic);
  // 0 missing, 1 file, 2 folder (relative to the resource folder).
  int fFileIsItemExist(const char* path);
  // Resource folder = game folder + text.
  void fSetResourceDirectory(const char* text);

  // Engine settings file config.xml in the user's data folder (company / game / config.xml).
  bool fEngineConfigSave();
  bool fEngineConfigLoad();
  std::string fEngineConfigPath() const;

  // Releases the subsystems; the program's own shutdown never calls it.
  bool fOnRelease();

  // Handler of _eResourceRelease: drops one subscription of the resource with this value.
  static unsigned long ReleaseResource(unsigned long value);

  float _fRenderTime = 0.0f;
  float _fUpdateTime = 0.0f;
  QC_TIMER _tLoopTimer;  // real time between loop passes (microsecond clock)
  float _fPassTime = 0.0f;  // real seconds of the current pass, sleep included
  int _iRenderCount = 0;
  int _iUpdateCount = 0;
  QC_THREAD* _pSoundThread = nullptr;  // owned, never freed

 private:
  QC_GAME();
  ~QC_GAME() = default;
  QC_GAME(const QC_GAME&) = delete;
  QC_GAME& operator=(const QC_GAME&) = delete;

  // Adds the pass's real time to the update window and, when the next update instant is still
  // ahead, sleeps until it: every pass then updates.
  void fWaitForUpdate();
  bool timeForRender();
  void fUpdateStep();
  void fRenderStep();
  static unsigned long updateSnd(void*);
};

// Program entry registration: the game defines one static object of this type; its constructor puts
// the entry function into _eStartGame and the default close handler into _eCloseGame.
struct SET_ENTRY_POINT {
  SET_ENTRY_POINT(QT_EVENT_HANDLER entry, const char* bundleId, const char* bundleVersion);
};

// Default close handler: ends the process at once with exit code -100500.
unsigned long sCloseApp(unsigned long);

// The program entry: fires _eStartGame and returns its result as the exit code.
int fProgramEntry();

}  // namespace QEL
