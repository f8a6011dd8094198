/*
 * Clears and compares draw sets field by field. The renderer uses equality to decide whether
 * consecutive draws can share one submission.
 */
#include "framework/render/QS_DRAWSET.h"

namespace QEL {

// Every field and both unused bytes go to 0. A dropped set means no blending, filter none, the
// point-list primitive, the 3D camera and clamped addressing.
void QS_DRAWSET::fDrop() {
  _bOpaque = 0;
  _bAlphaBlend = 0;
  _bAdditive = 0;
  _bReserved0 = 0;
  _uiFilter = 0;
  _bReserved1 = 0;
  _bDepthTest = 0;
  _bTextured = 0;
  _bLighting = 0;
  _uiPrimitive = 0;
  _bScene2D = 0;
  _ucUnused[0] = 0;
  _ucUnused[1] = 0;
  _iAddressMode = 0;
}

// The two unused bytes take no part, so sets that differ only there count as equal.
bool QS_DRAWSET::operator==(const QS_DRAWSET& other) const {
  return _bOpaque == other._bOpaque && _bAlphaBlend == other._bAlphaBlend && _bAdditive == other._bAdditive &&
         _bReserved0 == other._bReserved0 && _uiFilter == other._uiFilter && _bReserved1 == other._bReserved1 &&
         _bDepthTest == other._bDepthTest && _bTextured == other._bTextured && _bLighting == other._bLighting &&
         _uiPrimitive == other._uiPrimitive && _bScene2D == other._bScene2D && _iAddressMode == other._iAddressMode;
}

}  // namespace QEL
