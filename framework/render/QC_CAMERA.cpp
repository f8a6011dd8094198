#include "framework/render/QC_CAMERA.h"

#include <cmath>

#include "framework/types/QS_CONSTANTS.h"

namespace QEL {

void QC_CAMERA::fReset(int width, int height) {
  const float halfWidth = static_cast<float>(width) / 2.0f;
  const float halfHeight = static_cast<float>(height) / 2.0f;
  // The eye's distance from the plane z = 0.
  const float distance = halfHeight / std::tan(sfPI8);
  _mView.fIdentity();
  // Columns: x stays, y and z turn round, then the eye's offset.
  _mView._fData[5] = -1.0f;
  _mView._fData[10] = -1.0f;
  _mView._fData[12] = -halfWidth;
  _mView._fData[13] = halfHeight;
  _mView._fData[14] = distance;
}

}  // namespace QEL
