/*
 * Turns manager buttons into widgets that report a centre and size, and records them.
 * `fRecordPlaces` cuts each widget's rectangle out of one settled screenshot. It writes a text
 * header "x y width height", then width × height four-byte pixels row by row with the high byte
 * first. `fReadPlaces` reads them back and drops any file whose header or pixels are incomplete.
 */
#include "tests/robust/SCREEN_PLACES.h"

#include <fstream>

#include "framework/gui/QC_AUTOBUTTON5.h"

namespace fs = std::filesystem;
using M = MAHJONG_GAME_MANAGER;

namespace robust {

namespace {
constexpr int kChannels = 4;
}  // namespace

WIDGET fButton(const std::function<QEL::QC_AUTOBUTTON5*(M&)>& find) {
  return [find](M& m, QEL::QS_VECTOR2& size) {
    QEL::QC_AUTOBUTTON5* button = find(m);
    // Without a button, `size` keeps the caller's zero default. The header then records width 0,
    // and `fReadPlaces` skips that file.
    if (!button) return QEL::QS_VECTOR2();
    size = QEL::QS_VECTOR2(button->fGetWidth(), button->fGetHeight());
    return button->fGetPos();
  };
}

WIDGET fButton(QEL::QC_AUTOBUTTON5* M::*member) {
  return fButton([member](M& m) { return m.*member; });
}

void fRecordPlaces(GAME_DRIVER& game, const fs::path& folder, const std::vector<std::pair<std::string, WIDGET>>& widgets,
                   QEL::QS_VECTOR2 mouse) {
  fs::create_directories(folder);
  game._harness.fMoveMouse(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
  game.fSettle();
  const GAME_HARNESS::QS_PICTURE shot = game._harness.fScreenshot("screen_places");
  for (const auto& [name, widget] : widgets) {
    QEL::QS_VECTOR2 at;
    QEL::QS_VECTOR2 size;
    game._harness.fOnGame([&] { at = widget(*ptr_manager, size); });
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    // The centre gives the top-left corner: a centre x of 512 and a width of 101 give left 462 and
    // columns 462 to 562.
    const int left = static_cast<int>(at.x) - width / 2;
    const int top = static_cast<int>(at.y) - height / 2;
    std::ofstream out(folder / (name + ".place"), std::ios::binary);
    out << static_cast<int>(at.x) << " " << static_cast<int>(at.y) << " " << width << " " << height << "\n";
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        const unsigned int pixel = shot.fPixel(x, y);
        const char rgba[kChannels] = {static_cast<char>(pixel >> 24), static_cast<char>(pixel >> 16),
                                      static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
        out.write(rgba, kChannels);
      }
    }
  }
}

PLACES fReadPlaces(const fs::path& folder, const std::vector<std::string>& names) {
  PLACES places;
  for (const std::string& name : names) {
    std::ifstream in(folder / (name + ".place"), std::ios::binary);
    QS_PLACE place;
    if (!(in >> place._iX >> place._iY >> place._iWidth >> place._iHeight) || place._iWidth <= 0 ||
        place._iHeight <= 0) {
      continue;
    }
    // Skips the newline that ends the header, so the read starts at the first pixel byte.
    in.get();
    place._vRgba.resize(static_cast<size_t>(place._iWidth) * static_cast<size_t>(place._iHeight) * kChannels);
    in.read(reinterpret_cast<char*>(place._vRgba.data()), static_cast<std::streamsize>(place._vRgba.size()));
    // A file shorter than width × height × 4 bytes leaves the stream failed, so that widget is not
    // returned.
    if (in) places[name] = std::move(place);
  }
  return places;
}

}  // namespace robust
