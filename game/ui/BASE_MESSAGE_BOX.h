// A modal box over a dimmed screen with a text and either one OK button or a yes/no pair: it slides
// in from above the screen and back out, answers 1 for OK/yes (button or Enter), -1 for no (button
// or Escape, then it hides itself) and -109 on every step while it moves. Owns its dim and box
// sprites and both buttons, and one subscription of each of their pictures. Main thread only;
// stepped by its owner once per update and drawn by it. Missing pictures draw the default texture.
#pragma once

#include <string>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/types/QS_VECTOR2.h"
#include "game/ui/FADE_IN_OUT_ROBOT.h"
#include "game/ui/SLIDE_ROBOT.h"

namespace QEL {
class QC_AUTOBUTTON5;
class QC_FONT;
struct QS_TEXTURE;
}  // namespace QEL

class BASE_MESSAGE_BOX {
 public:
  // Results of Update.
  static constexpr int CLOSED_OR_IDLE = 0;
  static constexpr int ANSWER_YES = 1;
  static constexpr int ANSWER_NO = -1;
  static constexpr int MOVING = -109;
  // The box waits this far above the screen.
  static constexpr float OFF_SCREEN_Y = -300.0f;

  BASE_MESSAGE_BOX();
  virtual ~BASE_MESSAGE_BOX();
  BASE_MESSAGE_BOX(const BASE_MESSAGE_BOX&) = delete;
  BASE_MESSAGE_BOX& operator=(const BASE_MESSAGE_BOX&) = delete;

  void ShowYN(const std::wstring& text, float x, float y);
  void ShowOK(const std::wstring& text, float x, float y);
  void Hide();
  virtual void SetPos(float x, float y);
  QEL::QS_VECTOR2 GetPos() const;
  bool fIsShowYN() const { return _bShowYN; }
  bool fIsShowOK() const { return _bShowOK; }
  bool fIsOpen() const { return _bShowYN || _bShowOK; }
  // Sliding in or out (Update answers MOVING).
  bool fIsMoving() const { return _slide.isActive() || (fIsOpen() && GetPos().y < 0.0f); }
  int Update();
  bool Render(QEL::QC_FONT* font);

  // The text shown (or last shown).
  const std::wstring& fGetText() const { return _sMessage; }
  QEL::QC_AUTOBUTTON5* fGetOkButton() const { return _pOkBtn; }
  QEL::QC_AUTOBUTTON5* fGetNoButton() const { return _pNoBtn; }

 protected:
  // Opens either form: the box slides in from above the screen to y while the dim fades in.
  void fOpen(const std::wstring& text, float x, float y, bool yesNo);
  void fRenderButtons();

  SLIDE_ROBOT _slide;
  FADE_IN_OUT_ROBOT _fade;
  QEL::QC_SPRITE* _pDim;          // owned
  QEL::QC_SPRITE* _pBoxBack;      // owned
  QEL::QC_AUTOBUTTON5* _pOkBtn;   // owned
  QEL::QC_AUTOBUTTON5* _pNoBtn;   // owned
  std::wstring _sMessage;
  bool _bShowYN = false;
  bool _bShowOK = false;

 private:
  static constexpr int PICTURES = 4;
  QEL::QS_TEXTURE* _aPictures[PICTURES] = {};  // one subscription each
};
