// The view of the logical screen: the eye stands on the screen's centre at the distance d from
// which the plane z = 0 fills a vertical field of view of pi/4, so (x, y, z) goes to the view-space
// point (x - W/2, H/2 - y, d - z) (x right, y up, z away from the eye). Plain value owned by the
// renderer; main thread. A size of 0 gives a camera at the origin.
#pragma once

#include "framework/types/QS_MATRIX4.h"

namespace QEL {

class QC_CAMERA {
 public:
  // Rebuilds the view for a logical screen of width x height.
  void fReset(int width, int height);
  const QS_MATRIX4& fGetMatrix() const { return _mView; }

 private:
  QS_MATRIX4 _mView;
};

}  // namespace QEL
