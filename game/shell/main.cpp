// The game's entry file: registers the entry function and connects the engine's events to the game.
#include "game/shell/MAHJONG_MAIN.h"

#include <cstdlib>

#include "framework/SERVICE/QC_GAME.h"
#include "framework/SERVICE/QS_EVENT.h"
#include "framework/platform/QC_PLATFORM.h"
#include "game/shell/LOADING_SCREEN.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/shell/MAHJONG_CONTENT.h"
#include "game/shell/MAHJONG_GAME_MANAGER.h"
#include "game/common/MAHJONG_MUSIC.h"
#include "game/common/MAHJONG_SOUNDS.h"

using namespace QEL;

// Created by Init and null until then, which is why every input handler checks it.
MAHJONG_GAME_MANAGER* ptr_manager = nullptr;
// Exists only while loading; it is deleted and nulled once loading is done.
LOADING_SCREEN* load_screen = nullptr;
// Switches Update, Render and the focus handlers from the loading path to the game path; it is
// never set back.
bool is_loaded = false;
// Loading progress, handed to the manager's Initialize on each loading step and drawn by the
// loading screen. Loading can end only once it reaches MAHJONG_GAME_MANAGER::LOADED.
int prcnt = 0;

namespace {

constexpr const char* kGameName = "11";
constexpr const char* kMusicList = "music.xml";
constexpr const char* kLanguage = "data/localization/ (the language named by game.xml)";
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// Volumes in effect when the window lost the focus, given back when it returns.
bool focusMuted = false;
float focusMusicVolume = 0.0f;
float focusSoundVolume = 0.0f;

// music stays null when music was off at load time, so both the pointer and the current setting
// are checked.
bool sMusicOn() { return music && MAHJONG_CONSTS::GetInstance()->_bMusic; }

QS_EVENT* sHandler(QT_EVENT_HANDLER handler) { return QS_EVENT::fCreateEvent(handler, nullptr, 0); }

}  // namespace

// Clears the audio and manager globals and wraps each engine callback in an event before the
// engine is initialised and run.
unsigned long EntryPointer(unsigned long) {
  music = nullptr;
  sounds = nullptr;
  ptr_manager = nullptr;
  qcGAME = QC_GAME::fGetGame();
  _eUpdate = sHandler(&Update);
  _eRender = sHandler(&Render);
  _eInitit = sHandler(&Init);
  _eFocusGain = sHandler(&FocusGet);
  _eFocusLost = sHandler(&FocusLost);
  _eStopLoop = sHandler(&Engine_Stop_Loop);
  _eCloseGame = sHandler(&Engine_Close_Window);
  _eKeyDown = sHandler(&Engine_Key_Down);
  _eKeyUp = sHandler(&Engine_Key_Up);
  _eMove = sHandler(&Engine_Mouse_Move);
  _eGesture = sHandler(&Engine_Gesture);
  qcGAME->fInitialise(kGameName);
  qcGAME->fRun();
  return static_cast<unsigned long>(MAHJONG_MAIN::EXIT_NORMAL);
}

unsigned long Init(unsigned long) {
  qcGAME->_iUpsLimit = MAHJONG_MAIN::UPDATES_PER_SECOND;
  qcGAME->_iFpsLimit = MAHJONG_MAIN::RENDERS_PER_SECOND;
  // Without content, the language folder is reported and the process exits at once through
  // std::_Exit, which skips destructors and atexit handlers.
  if (!OpenGameContent()) {
    ReportMissingContent(kLanguage, nullptr);
    std::_Exit(MAHJONG_MAIN::EXIT_NO_LANGUAGE);
  }
  // The manager must come first, because the loading screen takes its localization manager.
  ptr_manager = new MAHJONG_GAME_MANAGER();
  load_screen = new LOADING_SCREEN(ptr_manager->getLocManager());
  if (!load_screen->fIsBuilt()) {
    ReportMissingContent(LOADING_SCREEN::LAYOUT_DOCUMENT, ptr_manager->getLocManager());
    std::_Exit(MAHJONG_MAIN::EXIT_NO_LOADING_SCREEN);
  }
  qcGAME->fClearColorSet(QS_COLOR(kOpaqueBlack));
  return 1;
}

unsigned long Update(unsigned long) {
  if (!is_loaded) {
    // The sound bank and the music open their streams once the loading screen has been drawn
    // (the first update runs before the first frame), and before the settings give them volumes.
    if (prcnt > 0 && !sounds) {
      const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
      sounds = new MAHJONG_SOUNDS(consts->_bSound);
      if (consts->_bMusic) music = new MAHJONG_MUSIC(kMusicList);
    }
    // Runs on every loading step before the end test below, so that test sees the latest progress.
    ptr_manager->Initialize(prcnt);
    if (load_screen) load_screen->fUpdate();
    // Loading ends only when both the loading screen reports itself done and progress is full;
    // either alone keeps loading.
    if (load_screen && load_screen->fIsDone() && prcnt >= MAHJONG_GAME_MANAGER::LOADED) {
      is_loaded = true;
      delete load_screen;
      load_screen = nullptr;
      // The splashes and the pictures' decode buffers are gone: their pages go back to the system.
      QEL::PLATFORM::fReturnFreeMemory();
    }
    return 0;
  }
  if (sMusicOn()) music->Update();
  // A QUIT answer from the manager closes the window through the same path as the engine's close
  // event.
  if (ptr_manager->fUpdate() == MAHJONG_GAME_MANAGER::QUIT) Engine_Close_Window(0);
  return 1;
}

unsigned long Render(unsigned long) {
  if (is_loaded) {
    ptr_manager->fRender();
    ptr_manager->fPostRender();
    return 1;
  }
  // Until loading ends, only the loading screen is drawn, with the current progress.
  if (load_screen) load_screen->fRender(prcnt);
  return 0;
}

unsigned long FocusGet(unsigned long) {
  if (!is_loaded) return 0;
  // Volumes are restored only after FocusLost has muted them; sounds are restored even when music
  // is off.
  if (focusMuted) {
    if (sMusicOn()) music->SetVolume(focusMusicVolume);
    if (sounds) sounds->SetVolume(focusSoundVolume);
    focusMuted = false;
  }
  ptr_manager->fMahjongFocusGet();
  return 1;
}

unsigned long FocusLost(unsigned long) {
  if (!is_loaded) return 0;
  // A second loss keeps the volumes of the first.
  if (!focusMuted && sMusicOn()) {
    focusMusicVolume = music->GetVolume();
    music->SetVolume(0.0f);
  }
  if (!focusMuted && sounds) {
    focusSoundVolume = sounds->GetVolume();
    sounds->SetVolume(0.0f);
  }
  // Set even when there was nothing to mute, so the next FocusGet clears it.
  focusMuted = true;
  ptr_manager->fMahjongFocusLost();
  return 1;
}

unsigned long Engine_Key_Down(unsigned long key) {
  if (ptr_manager) ptr_manager->fKeyDown(key);
  return 0;
}

unsigned long Engine_Key_Up(unsigned long key) {
  if (ptr_manager) ptr_manager->fKeyUp(key);
  return 0;
}

unsigned long Engine_Mouse_Move(unsigned long) {
  if (ptr_manager) ptr_manager->fMouseMove();
  return 0;
}

// Gestures are accepted and ignored.
unsigned long Engine_Gesture(unsigned long) { return 0; }

unsigned long Engine_Close_Window(unsigned long) {
  qcGAME->fExit();
  return 1;
}

unsigned long Engine_Stop_Loop(unsigned long) {
  if (ptr_manager) {
    // RunUrl and RunExe are called only here, after the main loop has stopped.
    ptr_manager->RunUrl();
    ptr_manager->RunExe();
  }
  return 1;
}

namespace {
// A static object whose construction registers EntryPointer as the entry function; its two strings
// are empty.
SET_ENTRY_POINT ep(&EntryPointer, "", "");
}  // namespace
