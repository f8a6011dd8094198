// A horizontal progress bar: the left half of its texture is the empty bar, the right half the full
// one; the fill grows from the left edge and is cut out of the full image, never squeezed. Owns
// both sprites and the fill's transform (a child of the widget's); the texture's subscription is
// released through _eResourceRelease on destruction. Main thread only. A null texture draws nothing.
#pragma once

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "framework/gui/QC_BASEPROGRESS.h"
#include "framework/render/QS_TEXTURE.h"

namespace QEL {

class QC_GUI_PROGRESS_BAR : public QC_BASEPROGRESS {
 public:
  QC_GUI_PROGRESS_BAR(int id, QS_TEXTURE* texture);
  ~QC_GUI_PROGRESS_BAR() override;

  void fUpdateProgress() override;
  void fSetSize(int width, int height) override;
  void OnRender() override;
  QS_GUI_EVENT* OnUpdate() override { return nullptr; }
  QS_VECTOR2 fGetSize() const;
  void fSetRotation(float angle) { _pTransform->fSetRotation(angle); }
  const QC_SPRITE* fGetFill() const { return _pFill; }
  const QC_SPRITE* fGetBack() const { return _pBack; }

 private:
  int _iWidth;
  int _iHeight;
  QC_SPRITE* _pBack;  // owned, shares the widget's transform
  QC_SPRITE* _pFill;  // owned, with its own transform (child of the widget's)
};

}  // namespace QEL
