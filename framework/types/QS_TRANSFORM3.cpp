/*
 * Builds transforms from another transform or from text, combines a transform with its chain of
 * parents, and formats it as text. fGetAbsoluteTransform starts a depth-counted recursion up the
 * parent pointers; each level gets its parent's complete absolute transform and folds it into a
 * copy of itself with AddTransform.
 */
#include "framework/types/QS_TRANSFORM3.h"

#include <cstdio>

#include "framework/types/TOOLS_MATH.h"
#include "framework/types/TOOLS_STRINGS.h"

namespace QEL {

namespace {

constexpr int kTextPrecision = 3;
// Twelve printed floats of any magnitude.
constexpr size_t kTextBufferSize = QS_TRANSFORM3::kTextNumbers * 48;

}  // namespace

QS_TRANSFORM3::QS_TRANSFORM3(const QS_TRANSFORM3* other) {
  if (other != nullptr) *this = *other;
}

QS_TRANSFORM3::QS_TRANSFORM3(const char* text) {
  float v[kTextNumbers];
  // The members already hold their defaults at this point, so returning early leaves the default
  // transform.
  if (!TOOLS::STRINGS::fReadFloats(text, v, kTextNumbers)) return;
  _vPos.fSet(v[0], v[1], v[2]);
  _vHot.fSet(v[3], v[4], v[5]);
  _vRotation.fSet(v[6], v[7], v[8]);
  _vScale.fSet(v[9], v[10], v[11]);
}

QS_TRANSFORM3* QS_TRANSFORM3::fSetParent(QS_TRANSFORM3* parent) {
  QS_TRANSFORM3* previous = _pParent;
  _pParent = parent;
  return previous;
}

QS_TRANSFORM3 QS_TRANSFORM3::fGetAbsoluteTransform(bool skipPos, bool skipRot, bool skipScale) const {
  return fAbsolute(skipPos, skipRot, skipScale, 0);
}

QS_TRANSFORM3 QS_TRANSFORM3::fAbsolute(bool skipPos, bool skipRot, bool skipScale, int depth) const {
  QS_TRANSFORM3 result(*this);
  // At depth kMaxParentDepth the copy is returned without consulting its parent, which also ends a
  // loop of parents.
  if (_pParent == nullptr || depth >= kMaxParentDepth) return result;
  result.AddTransform(_pParent->fAbsolute(false, false, false, depth + 1), skipPos, skipRot, skipScale);
  return result;
}

void QS_TRANSFORM3::AddTransform(QS_TRANSFORM3 parent, bool skipPos, bool skipRot, bool skipScale) {
  if (!skipScale) {
    _vScale *= parent._vScale;
    // Only x and y of the position are scaled; z keeps its value.
    _vPos.x *= parent._vScale.x;
    _vPos.y *= parent._vScale.y;
  }
  if (!skipPos) {
    _vPos.x += parent._vPos.x;
    _vPos.y += parent._vPos.y;
  }
  if (!skipRot) {
    // Example: child x, y (2, 0) with parent scale 2 and position (10, 0) becomes (4, 0), then
    // (14, 0), and that point is then turned about (10, 0).
    TOOLS::MATH::fRelativeRotate(parent._vPos.x, parent._vPos.y, _vPos.x, _vPos.y, parent._vRotation.z);
    _vRotation += parent._vRotation;
  }
}

bool QS_TRANSFORM3::operator==(const QS_TRANSFORM3& other) const {
  return _vPos == other._vPos && _vRotation == other._vRotation && _vScale == other._vScale;
}

const char* QS_TRANSFORM3::c_str() const {
  static char text[kTextBufferSize];
  const QS_VECTOR3* parts[] = {&_vPos, &_vHot, &_vRotation, &_vScale};
  size_t used = 0;
  text[0] = '\0';
  for (const QS_VECTOR3* part : parts) {
    // snprintf returns the length it wanted, so after a cut used can pass the buffer size; this
    // test then stops any further writes.
    for (int i = 0; i < 3 && used < sizeof(text); ++i) {
      const int written = std::snprintf(text + used, sizeof(text) - used, used == 0 ? "%.*f" : " %.*f",
                                        kTextPrecision, static_cast<double>((*part)[i]));
      if (written < 0) return text;
      used += static_cast<size_t>(written);
    }
  }
  return text;
}

}  // namespace QEL
