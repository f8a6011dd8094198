// The widget base: visibility, enabled state, input focus and a uniform update, key, mouse and
// render dispatch over its own hooks and its children (owned). Hooks return the widget's event pair
// when something happened, else null; the base hooks report nothing. Owns its transform and its
// children. Main thread only. A disabled widget reports nothing; an invisible one draws nothing.
#pragma once

#include <vector>

#include "framework/types/QS_TRANSFORM3.h"
#include "framework/types/QS_VECTOR2.h"

namespace QEL {

// The event pair a widget reports: its id and the code of the last hook call (0 = none).
struct QS_GUI_EVENT {
  int _iID = 0;
  int _iEvent = 0;
};

class QC_GUI_OBJECT {
 public:
  // Event codes after which a parent takes the focus from its other children.
  static constexpr int EVENT_NONE = 0;
  static constexpr int EVENT_PRESSED = 2;
  static constexpr int EVENT_FOCUS_CLICK = 7;
  static constexpr int EVENT_FOCUS_KEY = 8;
  static constexpr int EVENT_CHARACTER = 10;
  static constexpr int EVENT_FOCUS_MOVE = 11;

  explicit QC_GUI_OBJECT(int id);
  virtual ~QC_GUI_OBJECT();
  QC_GUI_OBJECT(const QC_GUI_OBJECT&) = delete;
  QC_GUI_OBJECT& operator=(const QC_GUI_OBJECT&) = delete;

  virtual QS_GUI_EVENT* OnUpdate() { return nullptr; }
  virtual QS_GUI_EVENT* OnKeyUp() { return nullptr; }
  virtual QS_GUI_EVENT* OnKeyDown() { return nullptr; }
  virtual QS_GUI_EVENT* OnMouseMove() { return nullptr; }
  virtual void OnRender() {}
  virtual void fSetPos(float x, float y, float z) { _pTransform->fSetPos(x, y, z); }
  virtual void fSetSize(int, int) {}
  virtual float fGetWidth() const { return 0.0f; }
  virtual float fGetHeight() const { return 0.0f; }

  QS_GUI_EVENT* fUpdate();
  QS_GUI_EVENT* fKeyUp();
  QS_GUI_EVENT* fKeyDown();
  QS_GUI_EVENT* fMouseMove();
  void fRender();

  // Takes ownership of the child.
  void fAddChild(QC_GUI_OBJECT* child);
  void fSetVisible(bool visible) { _bVisible = visible; }
  bool fIsVisible() const { return _bVisible; }
  void fSetEnabled(bool enabled) { _bEnabled = enabled; }
  bool fGetEnabled() const { return _bEnabled; }
  // On this widget and all its descendants.
  void fSetFocus(bool focus);
  bool fGetFocus() const { return _bFocus; }
  void fSetID(int id) { _tEvent._iID = id; }
  int fGetID() const { return _tEvent._iID; }
  int fGetEvent() const { return _tEvent._iEvent; }
  QS_TRANSFORM3* fGetTransform() const { return _pTransform; }
  QS_VECTOR2 fGetPos() const { return _pTransform->fGetPosPoint(); }
  void fMove(float dx, float dy) { _pTransform->fMove(dx, dy, 0.0f); }
  float fGetAngle() const { return _pTransform->_vRotation.z; }

 protected:
  QS_GUI_EVENT _tEvent;
  bool _bVisible = true;
  bool _bEnabled = true;
  bool _bFocus = false;
  QS_TRANSFORM3* _pTransform;  // owned
  QC_GUI_OBJECT* _pParent = nullptr;  // not owned
  std::vector<QC_GUI_OBJECT*> _vChildren;  // owned

 private:
  using HOOK = QS_GUI_EVENT* (QC_GUI_OBJECT::*)();
  // The dispatch shared by the four hooks: children first, then the widget's own hook.
  QS_GUI_EVENT* fDispatch(HOOK dispatch, HOOK own);
};

}  // namespace QEL
