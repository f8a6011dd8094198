// Plain base record of the game service: display mode, names, resolution and rate limits.
#pragma once

#include <string>

#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/QS_POINT.h"

namespace QEL {

struct QS_GAME_SERVICE {
  bool _bFullScreen = false;
  bool _bStretch = false;  // in full screen, scale the logical screen to the desktop
  bool _bRunning = false;  // the loop runs while this is true
  std::string _sGameName = "Vantor Game";
  std::string _sCompanyName = "Vantor";
  QS_POINT _ptSystemResolution = QS_POINT(0, 0);
  QS_POINT _ptResolution = QS_POINT(siSCREEN_WIDTH, siSCREEN_HEIGHT);  // logical screen size
  int _iMeasuredFps = 0;  // renders of the last closed one-second window
  int _iFpsLimit = 60;    // 0 = no limit
  int _iMeasuredUps = 0;  // updates of the last closed one-second window
  int _iUpsLimit = 0;     // 0 = no limit
};

}  // namespace QEL
