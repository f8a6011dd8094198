/*
 * Runs a widget tree. Each of the four input dispatchers gives the call to the children first, in
 * the order they were added, and the first child that reports an event ends it. Only when no child
 * reports does the widget's own hook run. Rendering draws the widget before its children, so
 * children appear on top.
 */
#include "framework/gui/QC_GUI_OBJECT.h"

namespace QEL {

QC_GUI_OBJECT::QC_GUI_OBJECT(int id) : _pTransform(new QS_TRANSFORM3()) { _tEvent._iID = id; }

QC_GUI_OBJECT::~QC_GUI_OBJECT() {
  // Children are deleted with their parent.
  for (QC_GUI_OBJECT* child : _vChildren) delete child;
  delete _pTransform;
}

void QC_GUI_OBJECT::fAddChild(QC_GUI_OBJECT* child) {
  if (!child) return;
  child->_pParent = this;
  _vChildren.push_back(child);
}

void QC_GUI_OBJECT::fSetFocus(bool focus) {
  _bFocus = focus;
  for (QC_GUI_OBJECT* child : _vChildren) child->fSetFocus(focus);
}

QS_GUI_EVENT* QC_GUI_OBJECT::fDispatch(HOOK dispatch, HOOK own) {
  if (!_bEnabled) return nullptr;
  for (QC_GUI_OBJECT* child : _vChildren) {
    QS_GUI_EVENT* result = (child->*dispatch)();
    if (!result) continue;
    const int event = result->_iEvent;
    // A press or focus event moves focus here and clears it from every other child and their
    // descendants.
    if (event == EVENT_PRESSED || event == EVENT_FOCUS_CLICK || event == EVENT_FOCUS_KEY ||
        event == EVENT_FOCUS_MOVE) {
      _bFocus = true;
      for (QC_GUI_OBJECT* other : _vChildren) {
        if (other != child) other->fSetFocus(false);
      }
    }
    return result;
  }
  return (this->*own)();
}

QS_GUI_EVENT* QC_GUI_OBJECT::fUpdate() { return fDispatch(&QC_GUI_OBJECT::fUpdate, &QC_GUI_OBJECT::OnUpdate); }
QS_GUI_EVENT* QC_GUI_OBJECT::fKeyUp() { return fDispatch(&QC_GUI_OBJECT::fKeyUp, &QC_GUI_OBJECT::OnKeyUp); }
QS_GUI_EVENT* QC_GUI_OBJECT::fKeyDown() { return fDispatch(&QC_GUI_OBJECT::fKeyDown, &QC_GUI_OBJECT::OnKeyDown); }
QS_GUI_EVENT* QC_GUI_OBJECT::fMouseMove() {
  return fDispatch(&QC_GUI_OBJECT::fMouseMove, &QC_GUI_OBJECT::OnMouseMove);
}

void QC_GUI_OBJECT::fRender() {
  if (!_bVisible) return;
  OnRender();
  for (QC_GUI_OBJECT* child : _vChildren) child->fRender();
}

}  // namespace QEL
