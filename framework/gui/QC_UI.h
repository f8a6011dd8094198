// A hit area: a circle (radius) or a rectangle placed by a transform shared with its owner's sprite
// (not owned), tested against the mouse in logical coordinates. Plain record; main thread only.
// UI_NONE and any other type never report a hit; a null transform reports none either.
#pragma once

#include "framework/types/QS_TRANSFORM3.h"
#include "framework/types/QS_VERTEX3.h"

namespace QEL {

enum UI_TYPE { UI_NONE = 0, UI_CIRCLE = 1, UI_RECTANGLE = 2 };

class QC_UI {
 public:
  QC_UI(UI_TYPE type, QS_TRANSFORM3* transform, float width, float height, float length, QS_VERTEX3* vertices);

  bool fTestPoint(float x, float y) const;
  void fSetWidth(float width) { _fWidth = width; }
  void fSetHeight(float height) { _fHeight = height; }
  void fSetRadius(float radius) { _fWidth = radius; }
  float fGetWidth() const { return _fWidth; }
  float fGetHeight() const { return _fHeight; }
  float fGetRadius() const { return _fWidth; }
  QS_TRANSFORM3* fGetTransform() const { return _pTransform; }

  UI_TYPE _eType;
  float _fWidth;  // width, or the radius of a circle
  float _fHeight;
  float _fLength;
  QS_TRANSFORM3* _pTransform;  // not owned
  QS_VERTEX3* _pVertices;      // not owned, unused
};

}  // namespace QEL
