// One event slot's record: the handler the engine calls when the slot fires, with a default
// parameter. Records live on the heap until the process ends; putting a new record into a slot
// replaces the pointer without freeing the old one. Main thread only. Firing a null record is
// harmless and answers -108; a record without handler answers 0.
#pragma once

#include <string>

namespace QEL {

// Handler signature of every engine event: one parameter, one result.
using QT_EVENT_HANDLER = unsigned long (*)(unsigned long);

struct QS_EVENT {
  unsigned long _ulParam = 0;  // used when the event is fired with 0
  std::string _sName;          // empty when none was given; nothing reads it
  QT_EVENT_HANDLER _pHandler = nullptr;

  // New heap record; a null name leaves the name empty. Owned by whoever stores it in a slot.
  static QS_EVENT* fCreateEvent(QT_EVENT_HANDLER handler, const char* name, unsigned long param);

  // Fires the event. Safe on a null record (the static form): -108. A record without handler: 0.
  // A parameter of 0 is replaced by the record's default parameter.
  unsigned long fRun(unsigned long param) const;
  static unsigned long fRun(const QS_EVENT* event, unsigned long param);
};

}  // namespace QEL
