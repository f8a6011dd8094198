/*
 * Copies the position into a vector, lets the matrix transform it as a point, then writes it back.
 */
#include "framework/types/QS_VERTEX3.h"

#include "framework/types/QS_MATRIX4.h"
#include "framework/types/QS_VECTOR3.h"

namespace QEL {

void QS_VERTEX3::fApplyMatrix(const QS_MATRIX4& m) {
  QS_VECTOR3 position(x, y, z);
  m.fTransformPoint(position);
  fSetPos(position.x, position.y, position.z);
}

}  // namespace QEL
