// Transform of a sprite or widget: hot point (pivot, in the object's own units), rotation about
// x, y, z in radians, scale and position, with an optional parent transform (not owned) whose
// absolute transform this one is placed in. A plain value, copied with its parent pointer; main
// thread, like c_str's one static text buffer. Text with fewer than 12 numbers builds the default
// transform; a parent chain longer than kMaxParentDepth (or a loop) is cut there instead of
// recursing without end.
#pragma once

#include <string>

#include "framework/types/QS_VECTOR2.h"
#include "framework/types/QS_VECTOR3.h"

namespace QEL {

struct QS_TRANSFORM3 {
  static constexpr int kMaxParentDepth = 64;
  // Numbers in the text form: position, hot point, rotation and scale, three each.
  static constexpr int kTextNumbers = 12;

  QS_VECTOR3 _vHot;
  QS_VECTOR3 _vRotation;
  QS_VECTOR3 _vScale{1.0f, 1.0f, 1.0f};
  QS_VECTOR3 _vPos;
  QS_TRANSFORM3* _pParent = nullptr;  // not owned

  QS_TRANSFORM3() = default;
  // Copy of *other with its parent pointer; the default transform when other is null.
  explicit QS_TRANSFORM3(const QS_TRANSFORM3* other);
  // Reads position, hot point, rotation and scale (12 numbers, that order); the parent is null.
  explicit QS_TRANSFORM3(const char* text);
  explicit QS_TRANSFORM3(const std::string& text) : QS_TRANSFORM3(text.c_str()) {}

  void fSetPos(float x, float y, float z) { _vPos.fSet(x, y, z); }
  void fSetPos(const QS_VECTOR3& pos) { _vPos = pos; }
  // x and y only; z unchanged.
  void fSetPos(const QS_VECTOR2& pos) { _vPos.x = pos.x; _vPos.y = pos.y; }
  void fSetHot(float x, float y, float z) { _vHot.fSet(x, y, z); }
  void fSetScale(float x, float y, float z) { _vScale.fSet(x, y, z); }
  // The z rotation only.
  void fSetRotation(float angle) { _vRotation.z = angle; }
  void fSetRotation(float x, float y, float z) { _vRotation.fSet(x, y, z); }

  void fMove(float dx, float dy, float dz) { _vPos.fMove(dx, dy, dz); }
  void fMove(const QS_VECTOR2& d) { _vPos.x += d.x; _vPos.y += d.y; }
  void fRotate(float ax, float ay, float az) { _vRotation.fMove(ax, ay, az); }
  void fAddScale(float sx, float sy, float sz) { _vScale.fMove(sx, sy, sz); }

  QS_VECTOR2 fGetPosPoint() const { return QS_VECTOR2(_vPos.x, _vPos.y); }
  QS_VECTOR3 fGetPosVec() const { return _vPos; }
  void fGetPos(QS_VECTOR2& out) const { out.fSet(_vPos.x, _vPos.y); }

  // Sets the parent (null for none) and returns the previous one.
  QS_TRANSFORM3* fSetParent(QS_TRANSFORM3* parent);

  // This transform combined with all its parents. The parent's own absolute transform is always
  // complete; the flags only skip parts of the last combination (see AddTransform).
  QS_TRANSFORM3 fGetAbsoluteTransform(bool skipPos, bool skipRot, bool skipScale) const;
  // Combines this transform with a parent's absolute transform: scale (this scale and position x, y
  // times the parent's scale), then position (parent's x, y added), then rotation (position turned
  // about the parent's position by its z rotation, parent's rotation added). Hot point unchanged.
  void AddTransform(QS_TRANSFORM3 parent, bool skipPos, bool skipRot, bool skipScale);

  // Position, rotation and scale exactly equal; hot point and parent not compared.
  bool operator==(const QS_TRANSFORM3& other) const;

  // Position, hot point, rotation, scale with three decimals, in a static buffer overwritten by the
  // next call.
  const char* c_str() const;

 private:
  QS_TRANSFORM3 fAbsolute(bool skipPos, bool skipRot, bool skipScale, int depth) const;
};

}  // namespace QEL
