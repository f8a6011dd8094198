// The message box with a one-line name entry: in entry mode it shows the line box (and, when the
// name is taken, an extra text under it) instead of its message, and keeps the line box's input
// focus for as long as it asks for a name, so an empty or taken name leaves the player typing.
// Owns its line box (handed in by the screen that configures it) besides what the base box owns.
// Main thread only. Without a line box it behaves as the plain box.
#pragma once

#include "framework/gui/QC_GUI_LINEBOX.h"
#include "game/ui/BASE_MESSAGE_BOX.h"

class SELECT_PLAYER_MSG_BOX : public BASE_MESSAGE_BOX {
 public:
  // The line box sits this far above the box's centre; the extra text this far below the line.
  static constexpr float LINE_ABOVE = 20.0f;
  static constexpr float EXTRA_BELOW = 90.0f;

  SELECT_PLAYER_MSG_BOX() = default;
  ~SELECT_PLAYER_MSG_BOX() override;

  void SetPos(float x, float y) override;
  // Steps the line box: its update, key down, key up and mouse move hooks; the last one's result.
  QEL::QS_GUI_EVENT* fUpdate();
  bool Render(QEL::QC_FONT* font, const std::wstring& extra);
  // Takes ownership of the line box (the previous one is deleted).
  void fSetLineBox(QEL::QC_GUI_LINEBOX* lineBox);
  QEL::QC_GUI_LINEBOX* fGetLineBox() const { return _pLineBox; }

  bool _bEntryMode = false;
  bool _bNameTaken = false;

 private:
  QEL::QC_GUI_LINEBOX* _pLineBox = nullptr;  // owned
};
