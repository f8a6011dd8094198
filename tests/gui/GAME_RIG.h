// The game service started headless in the staged game folder with the real content, the fake clock
// and the game's fonts, for widget and screen tests: input goes in as desktop events pushed into
// the queue and drained by the real pump in a loop pass; pictures are drawn with the real renderer
// and written as PNG into build/screens/. One rig per test program (the service is a singleton),
// made on first use and kept to the end. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/PRIMITIVES/QC_FONT.h"
#include "framework/gui/QC_GUI_LINEBOX.h"
#include "framework/platform/QC_CLOCK.h"
#include "framework/render/QS_TEXTURE.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"

namespace QT {

class GAME_RIG {
 public:
  // Milliseconds of fake time per loop pass: sfDt is 0.01 s.
  static constexpr uint32_t STEP_MS = 10;
  static constexpr float STEP_SECONDS = 0.01f;

  // The characters a player name may not hold.
  static const std::wstring NAME_REFUSED;

  // The rig, started on the first call; null (with a message) when the game cannot start.
  static GAME_RIG* fGet();

  // One loop pass of the game service: the update step ages the key states and drains the queue.
  void fStep(int passes = 1);
  // Desktop events, each followed by one pass, so the state is visible to the next poll.
  void fMoveTo(int x, int y);
  void fPress(int button, int x, int y);
  void fRelease(int button, int x, int y);
  void fKey(int virtualKey, bool down);
  // Passes until the input has handed every queued event to the game (it spreads a press and its
  // release, or two characters, over passes); afterEachPass is called after every pass, as a
  // screen polls its widgets every update.
  void fStepUntilInputTaken(const std::function<void()>& afterEachPass);
  // Types the text key by key (QT::fPushTypedKey), each key edge followed by fStepUntilInputTaken.
  void fType(const std::wstring& text, const std::function<void()>& afterEachKey);

  // A picture of the resource cache (subscribed for the rig's lifetime).
  QEL::QS_TEXTURE* fPicture(const char* name);
  QEL::QC_FONT* fRegularFont() const { return _pRegular.get(); }
  QEL::QC_FONT* fBoldFont() const { return _pBold.get(); }
  std::wstring fText(const char* key) const;
  // A player-name line as the name-entry box uses it: the name plate, the bold font, the input area
  // inside the plate's margins and the refused characters. The caller owns it.
  QEL::QC_GUI_LINEBOX* fNameLine(int id);
  // Draws one frame with draw() and writes it to build/screens/<file>; false when it cannot.
  bool fShot(const std::string& file, const std::function<void()>& draw);

 private:
  GAME_RIG() = default;
  bool fStart();

  QEL::PLATFORM::QC_FAKE_CLOCK _clock;
  std::unique_ptr<QEL::QC_LOCALIZATION_MANAGER> _pTable;
  std::unique_ptr<QEL::QC_FONT> _pRegular;
  std::unique_ptr<QEL::QC_FONT> _pBold;
  std::vector<QEL::QS_TEXTURE*> _vPictures;  // one subscription each
};

}  // namespace QT
