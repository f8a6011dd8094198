/*
 * An event is a handler with a default parameter, and fRun calls the handler with it.
 */
#include "framework/SERVICE/QS_EVENT.h"

namespace QEL {

QS_EVENT* QS_EVENT::fCreateEvent(QT_EVENT_HANDLER handler, const char* name, unsigned long param) {
  auto* event = new QS_EVENT();
  event->_pHandler = handler;
  if (name) event->_sName = name;
  event->_ulParam = param;
  return event;
}

unsigned long QS_EVENT::fRun(unsigned long param) const {
  if (!_pHandler) return 0;
  // A parameter of 0 selects the stored default.
  return _pHandler(param == 0 ? _ulParam : param);
}

unsigned long QS_EVENT::fRun(const QS_EVENT* event, unsigned long param) {
  // A null slot answers -108 without calling anything.
  if (!event) return static_cast<unsigned long>(-108);
  return event->fRun(param);
}

}  // namespace QEL
