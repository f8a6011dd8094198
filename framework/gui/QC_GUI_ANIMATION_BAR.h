// A progress widget that shows its fraction as one frame of a frame grid (row by row from the
// top-left, frame 0 empty, the last frame full). Owns its sprite; not the texture (its owner keeps
// its own hold on it). Main thread only. A null texture draws nothing.
#pragma once

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/gui/QC_BASEPROGRESS.h"
#include "framework/render/QS_TEXTURE.h"

namespace QEL {

class QC_GUI_ANIMATION_BAR : public QC_BASEPROGRESS {
 public:
  QC_GUI_ANIMATION_BAR(int id, QS_TEXTURE* texture, int columns, int rows, int frames);
  ~QC_GUI_ANIMATION_BAR() override;

  void fUpdateProgress() override;
  // Keeps the frame shown.
  void fSetSize(int width, int height) override;
  void OnRender() override;
  QS_GUI_EVENT* OnUpdate() override { return nullptr; }
  float fGetWidth() const override { return _pSprite->fGetWidth(); }
  float fGetHeight() const override { return _pSprite->fGetHeight(); }
  QS_VECTOR2 fGetSize() const;
  void fSetRotation(float angle) { _pTransform->fSetRotation(angle); }
  int fGetFrame() const { return _iFrame; }

 private:
  int _iColumns;
  int _iRows;
  int _iLastFrame;
  int _iFrameWidth;
  int _iFrameHeight;
  int _iFrame = 0;
  QC_SPRITE* _pSprite;  // owned, shares the widget's transform
};

}  // namespace QEL
