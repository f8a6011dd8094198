/*
 * Decides whether a point lies inside a circular or rectangular hit area whose place and scale
 * come from the absolute form of a shared transform. Circles use their position and _fWidth as
 * radius; rectangles pass a square test around the position and then a test in the transform's
 * local space.
 */
#include "framework/gui/QC_UI.h"

#include <algorithm>
#include <cmath>

#include "framework/types/TOOLS_MATH.h"

namespace QEL {

QC_UI::QC_UI(UI_TYPE type, QS_TRANSFORM3* transform, float width, float height, float length, QS_VERTEX3* vertices)
    : _eType(type), _fWidth(width), _fHeight(height), _fLength(length), _pTransform(transform), _pVertices(vertices) {}

bool QC_UI::fTestPoint(float x, float y) const {
  // UI_NONE, any other type and a missing transform all report no hit.
  if ((_eType != UI_CIRCLE && _eType != UI_RECTANGLE) || !_pTransform) return false;
  const QS_TRANSFORM3 absolute = _pTransform->fGetAbsoluteTransform(false, false, false);
  const float px = absolute._vPos.x;
  const float py = absolute._vPos.y;
  if (_eType == UI_CIRCLE) {
    const float r = _fWidth;
    // A box test rejects far points before the hypot call; the strict comparison puts points
    // exactly on the rim outside.
    if (x > px + r || x < px - r || y > py + r || y < py - r) return false;
    return std::hypot(x - px, y - py) < r;
  }
  const float sx = absolute._vScale.x;
  const float sy = absolute._vScale.y;
  // A quick square test first, then the point in the rectangle's own units.
  const float half = std::max(_fWidth * sx, _fHeight * sy) / 2.0f;
  if (!(px - half < x && x < px + half && py - half < y && y < py + half)) return false;
  float lx = x;
  float ly = y;
  TOOLS::MATH::fToLocalTransform(lx, ly, absolute);
  // The bounds are strict, so a point on any edge misses.
  return 0.0f < lx && lx < _fWidth * sx && 0.0f < ly && ly < _fHeight * sy;
}

}  // namespace QEL
