// A mesh of the renderer: a vertex/index view (QS_RASTER) with a texture, a draw set and a
// transform, drawn into the renderer's batch. The mesh owns none of them (QC_SPRITE decides about
// its transform; textures belong to the resource cache or whoever loaded them). Main thread only.
// Without a transform the positioning operations do nothing and drawing uses the identity; without
// a renderer drawing does nothing.
#pragma once

#include "framework/render/QS_DRAWSET.h"
#include "framework/render/QS_TEXTURE.h"
#include "framework/types/QS_RASTER.h"
#include "framework/types/QS_TRANSFORM3.h"
#include "framework/types/QS_VECTOR2.h"

namespace QEL {

class QC_MESH : public QS_RASTER {
 public:
  QC_MESH() = default;

  // Sets the renderer's local matrix from the transform (parents not consulted), then draws.
  void fRender();
  // Draws with the renderer's local matrix as it is.
  void fDraw();
  // Draws once at another place, angle and scale, then restores position x, y (z becomes 0),
  // rotation and scale x, y (z becomes 1). A scaleY of 0 means scaleX.
  void fRender(float x, float y, float angle, float scaleX, float scaleY);
  void fRender(const QS_VECTOR2& position, float angle, float scaleX, float scaleY);

  void fSetPos(float x, float y, float z);
  void fSetPos(const QS_VECTOR2& position);  // z = 0
  QS_VECTOR2 fGetPos() const;
  // Rotation about z, radians.
  void fSetRotation(float angle);
  // A y of exactly 0 is replaced by x.
  void fSetScale(float x, float y, float z);
  // Null is ignored; the transform is not owned.
  void fSetTransform(QS_TRANSFORM3* transform);
  QS_TRANSFORM3* fGetTransform() const { return _pTransform; }
  QS_TEXTURE* fGetTexture() const { return _pTexture; }
  // Only replaces the pointer: the vertices keep their texels and size.
  void fSetTexture(QS_TEXTURE* texture) { _pTexture = texture; }

  QS_TEXTURE* _pTexture = nullptr;  // not owned
  QS_DRAWSET _dsDrawSet;
  QS_TRANSFORM3* _pTransform = nullptr;  // ownership decided by QC_SPRITE
};

}  // namespace QEL
