// Widgets as the game draws them at rest, recorded in the headless harness for the tests that drive
// the real program under X: each widget's place and size on the 1024 x 768 screen and its picture
// there (RGBA rows), one file <name>.place per widget in a folder. A test then waits until the real
// window shows the widget like that (its screen is there and has settled) before it clicks it.
// Test thread only; a widget that cannot be read is left out of what fReadPlaces gives.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/types/QS_VECTOR2.h"
#include "tests/robust/ROBUST_GAME.h"

namespace robust {

struct QS_PLACE {
  int _iX = 0;  // centre
  int _iY = 0;
  int _iWidth = 0;
  int _iHeight = 0;
  std::vector<unsigned char> _vRgba;
};
using PLACES = std::map<std::string, QS_PLACE>;

// Where a widget is (its centre) and, into the second argument, how large it is drawn.
using WIDGET = std::function<QEL::QS_VECTOR2(MAHJONG_GAME_MANAGER&, QEL::QS_VECTOR2&)>;
// A button of the manager.
WIDGET fButton(QEL::QC_AUTOBUTTON5* MAHJONG_GAME_MANAGER::*member);
// A button found on the manager (for example a box's OK button).
WIDGET fButton(const std::function<QEL::QC_AUTOBUTTON5*(MAHJONG_GAME_MANAGER&)>& find);

// Lets the screen settle with the mouse at `mouse`, then writes each widget's place and picture.
void fRecordPlaces(GAME_DRIVER& game, const std::filesystem::path& folder,
                   const std::vector<std::pair<std::string, WIDGET>>& widgets, QEL::QS_VECTOR2 mouse = {});
// The recorded widgets of these names.
PLACES fReadPlaces(const std::filesystem::path& folder, const std::vector<std::string>& names);

}  // namespace robust
