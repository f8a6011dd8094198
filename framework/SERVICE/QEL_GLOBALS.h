// The engine's global state shared by every subsystem: the event slots through which the engine
// calls the game, the frame delta of the current update, the last error text, and the engine
// singletons (created and owned by the game service; not owned by anyone who reads them).
// All of it belongs to the main thread.
#pragma once

#include <string>

#include "framework/SERVICE/QS_EVENT.h"

namespace QEL {

class QC_GAME;
class QC_INPUT;
class QC_APP;
class QC_RENDER;
class QC_TIMER;
class QC_RANDOM;
class QC_FILESYS;
class QC_SOUND_MIXER;
class QC_RESOURCE_LOADER;

// Engine singletons.
extern QC_GAME* qcGAME;
extern QC_INPUT* qcINPUT;
extern QC_APP* qcAPP;
extern QC_RENDER* qcRENDER;
extern QC_TIMER* qcTIMER;
extern QC_RANDOM* qcRANDOM;
extern QC_FILESYS* qcFILESYS;
extern QC_SOUND_MIXER* qcSOUND;
extern QC_RESOURCE_LOADER* qcRESOUCES;

// Seconds since the previous update step; written by qcTIMER at the start of every update.
extern float sfDt;

// The last engine error text; written before _eGlobalError fires.
extern std::string _sgErrorValue;
// Texts given to SET_ENTRY_POINT.
extern const char* BUNDLE__ID;
extern const char* BUNDLE__VERSION;

// Event slots (null until a handler is put in).
extern QS_EVENT* _eStartGame;
extern QS_EVENT* _eInitit;
extern QS_EVENT* _eStartLoop;
extern QS_EVENT* _eUpdate;
extern QS_EVENT* _eRender;
extern QS_EVENT* _eStopLoop;
extern QS_EVENT* _eCloseGame;
extern QS_EVENT* _eFocusGain;
extern QS_EVENT* _eFocusLost;
extern QS_EVENT* _eKeyDown;
extern QS_EVENT* _eKeyUp;
extern QS_EVENT* _eMove;
extern QS_EVENT* _eGesture;
extern QS_EVENT* _eGameFunction;
extern QS_EVENT* _eResourceRelease;
extern QS_EVENT* _eGlobalError;
extern QS_EVENT* _eOrientationChange;
extern QS_EVENT* _eApplicationSignal;
extern QS_EVENT* _ePreRender;
extern QS_EVENT* _eRenderSignal;
extern QS_EVENT* _eMouseDown;
extern QS_EVENT* _eMouseUp;
extern QS_EVENT* _eTouch;
extern QS_EVENT* _eSensor;
extern QS_EVENT* _eManupulator;
extern QS_EVENT* _eMouseLeave;
extern QS_EVENT* _eMouseCome;
extern QS_EVENT* _eCustom;
extern QS_EVENT* _eNotification;

// Writes the error text and fires _eGlobalError.
void fReportGlobalError(const std::string& text);

// The float's bit pattern as an unsigned 32-bit value (device state values).
unsigned long FlToDw(float value);

}  // namespace QEL
