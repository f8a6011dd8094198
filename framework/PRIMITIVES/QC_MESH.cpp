/*
 * Draws a mesh through the renderer registered in QC_RENDER::_context: fRender loads the transform
 * as the local matrix, and fDraw submits the vertices, indices, texture and draw set. The
 * positioned fRender overload rewrites the transform for one draw and then restores it. The
 * setters forward to the transform when one is set.
 */
#include "framework/PRIMITIVES/QC_MESH.h"

#include "framework/render/QC_RENDER.h"

namespace QEL {

void QC_MESH::fRender() {
  QC_RENDER* render = QC_RENDER::_context;
  if (!render) return;
  render->fSetLocalTransform(_pTransform);
  fDraw();
}

void QC_MESH::fDraw() {
  QC_RENDER* render = QC_RENDER::_context;
  if (!render) return;
  render->fDraw(_pVertices, _pTexture, &_dsDrawSet, _iVertexCount, _pIndexes, _iIndexCount);
}

// With a null transform this overload returns at once and draws nothing, unlike fRender().
void QC_MESH::fRender(float x, float y, float angle, float scaleX, float scaleY) {
  if (!_pTransform) return;
  const QS_VECTOR3 position = _pTransform->_vPos;
  const QS_VECTOR3 rotation = _pTransform->_vRotation;
  const QS_VECTOR3 scale = _pTransform->_vScale;
  _pTransform->fSetPos(x, y, 0.0f);
  _pTransform->fSetRotation(0.0f, 0.0f, angle);
  // Goes through fSetScale, so a scaleY of 0 becomes scaleX.
  fSetScale(scaleX, scaleY, 1.0f);
  fRender();
  _pTransform->fSetPos(position.x, position.y, 0.0f);
  // Assigned directly, so all three rotation axes come back unchanged.
  _pTransform->_vRotation = rotation;
  _pTransform->fSetScale(scale.x, scale.y, 1.0f);
}

void QC_MESH::fRender(const QS_VECTOR2& position, float angle, float scaleX, float scaleY) {
  fRender(position.x, position.y, angle, scaleX, scaleY);
}

void QC_MESH::fSetPos(float x, float y, float z) {
  if (_pTransform) _pTransform->fSetPos(x, y, z);
}

void QC_MESH::fSetPos(const QS_VECTOR2& position) { fSetPos(position.x, position.y, 0.0f); }

QS_VECTOR2 QC_MESH::fGetPos() const { return _pTransform ? _pTransform->fGetPosPoint() : QS_VECTOR2(); }

void QC_MESH::fSetRotation(float angle) {
  if (_pTransform) _pTransform->fSetRotation(angle);
}

void QC_MESH::fSetScale(float x, float y, float z) {
  // For example, (2, 0, 1) becomes (2, 2, 1).
  if (_pTransform) _pTransform->fSetScale(x, y == 0.0f ? x : y, z);
}

void QC_MESH::fSetTransform(QS_TRANSFORM3* transform) {
  if (transform) _pTransform = transform;
}

}  // namespace QEL
