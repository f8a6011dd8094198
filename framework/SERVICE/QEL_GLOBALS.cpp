/*
 * Defines the engine's shared globals. Every singleton and event slot starts null and is filled
 * later. The error text holds a fixed start text until fReportGlobalError replaces it. FlToDw
 * exposes a float's raw bits.
 */
#include "framework/SERVICE/QEL_GLOBALS.h"

#include <cstdint>
#include <cstring>

namespace QEL {

QC_GAME* qcGAME = nullptr;
QC_INPUT* qcINPUT = nullptr;
QC_APP* qcAPP = nullptr;
QC_RENDER* qcRENDER = nullptr;
QC_TIMER* qcTIMER = nullptr;
QC_RANDOM* qcRANDOM = nullptr;
QC_FILESYS* qcFILESYS = nullptr;
QC_SOUND_MIXER* qcSOUND = nullptr;
QC_RESOURCE_LOADER* qcRESOUCES = nullptr;

// This stays 0 until the timer's first update writes it.
float sfDt = 0.0f;

std::string _sgErrorValue = "Created with Vantor2 30.07.12";
const char* BUNDLE__ID = nullptr;
const char* BUNDLE__VERSION = nullptr;

QS_EVENT* _eStartGame = nullptr;
QS_EVENT* _eInitit = nullptr;
QS_EVENT* _eStartLoop = nullptr;
QS_EVENT* _eUpdate = nullptr;
QS_EVENT* _eRender = nullptr;
QS_EVENT* _eStopLoop = nullptr;
QS_EVENT* _eCloseGame = nullptr;
QS_EVENT* _eFocusGain = nullptr;
QS_EVENT* _eFocusLost = nullptr;
QS_EVENT* _eKeyDown = nullptr;
QS_EVENT* _eKeyUp = nullptr;
QS_EVENT* _eMove = nullptr;
QS_EVENT* _eGesture = nullptr;
QS_EVENT* _eGameFunction = nullptr;
QS_EVENT* _eResourceRelease = nullptr;
QS_EVENT* _eGlobalError = nullptr;
QS_EVENT* _eOrientationChange = nullptr;
QS_EVENT* _eApplicationSignal = nullptr;
QS_EVENT* _ePreRender = nullptr;
QS_EVENT* _eRenderSignal = nullptr;
QS_EVENT* _eMouseDown = nullptr;
QS_EVENT* _eMouseUp = nullptr;
QS_EVENT* _eTouch = nullptr;
QS_EVENT* _eSensor = nullptr;
QS_EVENT* _eManupulator = nullptr;
QS_EVENT* _eMouseLeave = nullptr;
QS_EVENT* _eMouseCome = nullptr;
QS_EVENT* _eCustom = nullptr;
QS_EVENT* _eNotification = nullptr;

void fReportGlobalError(const std::string& text) {
  // The text is written before the event fires, so handlers read the new error.
  _sgErrorValue = text;
  QS_EVENT::fRun(_eGlobalError, 0);
}

unsigned long FlToDw(float value) {
  uint32_t bits;
  // memcpy copies the bits without breaking aliasing rules; for example, 1.0f gives 0x3F800000.
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

}  // namespace QEL
