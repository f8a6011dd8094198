/*
 * Keeps the key, button, text and mouse state of one update step. Each step, fUpdate ages the
 * states and clears the step record. QWndProc then polls the desktop, maps moves to logical
 * positions, queues input and passes every event to QWndProccess. fDeliverQueued moves queued
 * events into the state only while fTakeIntoStep accepts them, and the rest wait for later steps.
 * fApply routes accepted events to the fEvent handlers, which write _aKeys, _wsKeyText and _tMouse
 * and fire the engine events.
 */
#include "framework/SERVICE/QC_INPUT.h"

#include "framework/SERVICE/QC_APP.h"
#include "framework/SERVICE/QEL_GLOBALS.h"

namespace QEL {

// Both pointers are set by the constructor and cleared only by the destructor of the current
// instance.
QC_INPUT* QC_INPUT::_context = nullptr;
QS_POINT* _ptMousePos = nullptr;

namespace {

// Every entry point checks codes here, so -1 or KEY_COUNT reads as up and changes nothing.
bool sIsKey(int key) { return key >= 0 && key < QC_INPUT::KEY_COUNT; }

}  // namespace

QC_INPUT::QC_INPUT() : _aKeys(), _wsKeyText() {
  _context = this;
  _ptMousePos = &_tMouse._ptPos;
}

QC_INPUT::~QC_INPUT() {
  // A later instance's pointers survive when an older instance is destroyed.
  if (_context == this) {
    _context = nullptr;
    _ptMousePos = nullptr;
  }
}

signed char QC_INPUT::fKey(int key) const { return sIsKey(key) ? _aKeys[key] : STATE_UP; }

bool QC_INPUT::fIsSystemKey(int key) {
  switch (key) {
    case PLATFORM::VK_BACK:
    case PLATFORM::VK_RETURN:
    case PLATFORM::VK_SHIFT:
    case PLATFORM::VK_CONTROL:
    case PLATFORM::VK_ESCAPE:
    case PLATFORM::VK_END:
    case PLATFORM::VK_HOME:
    case PLATFORM::VK_LEFT:
    case PLATFORM::VK_UP:
    case PLATFORM::VK_RIGHT:
    case PLATFORM::VK_DOWN:
    case PLATFORM::VK_INSERT:
    case PLATFORM::VK_DELETE: return true;
    default: return false;
  }
}

void QC_INPUT::fGetMousePos(int* x, int* y) const {
  if (x) *x = _tMouse._ptPos.x;
  if (y) *y = _tMouse._ptPos.y;
}

void QC_INPUT::fGetMousePos(float* x, float* y) const {
  if (x) *x = static_cast<float>(_tMouse._ptPos.x);
  if (y) *y = static_cast<float>(_tMouse._ptPos.y);
}

bool QC_INPUT::fIsMouseInFrame(float x, float y, float width, float height) const {
  const float mx = static_cast<float>(_tMouse._ptPos.x);
  const float my = static_cast<float>(_tMouse._ptPos.y);
  return x <= mx && mx <= x + width && y <= my && my <= y + height;
}

void QC_INPUT::fEventKeyDown(int key) {
  if (!sIsKey(key)) return;
  _iLastKey = key;
  // Shift always sets itself and its mirror to 1. Other keys count up: 0 becomes 1 on a fresh
  // press, a repeat at 5 becomes 6, and one at 121 restarts at HELD_FIRST, 2.
  if (key == KEY_SHIFT) {
    _aKeys[KEY_SHIFT] = STATE_PRESSED;
    _aKeys[KEY_SHIFT_MIRROR] = STATE_PRESSED;
  } else {
    // A fresh press gives 1; the desktop's auto-repeat raises a held key's count.
    _aKeys[key] = _aKeys[key] <= PRESS_RAISE_LIMIT ? static_cast<signed char>(_aKeys[key] + 1)
                                                   : static_cast<signed char>(HELD_FIRST);
  }
  // Where the desktop sends text events, they alone carry the typed characters: a key's own text
  // and its text event may reach different steps, and must not type twice.
  if (!fIsSystemKey(key) && !PLATFORM::fTextInputActive()) {
    QC_APP::fGetKeyUnicode(key, _aKeys, _wsKeyText, KEY_TEXT_SIZE);
  }
  // The event fires after state and text are written, so handlers read this press's state.
  QS_EVENT::fRun(_eKeyDown, static_cast<unsigned long>(key));
}

void QC_INPUT::fEventKeyUp(int key) {
  if (!sIsKey(key)) return;
  // The mirror is released with Shift, and the next fUpdate returns both to 0.
  if (key == KEY_SHIFT) _aKeys[KEY_SHIFT_MIRROR] = STATE_RELEASED;
  _aKeys[key] = STATE_RELEASED;
  QS_EVENT::fRun(_eKeyUp, static_cast<unsigned long>(key));
}

void QC_INPUT::fEventMouseMove(int x, int y) {
  // The old position is kept first, so _ptPos minus _ptPrev is this move's delta.
  _tMouse._ptPrev = _tMouse._ptPos;
  _tMouse._ptPos = QS_POINT(x, y);
  QS_EVENT::fRun(_eMove, 0);
}

void QC_INPUT::fEventText(const wchar_t* text) {
  // Null or empty text leaves the step's text as it was.
  if (!text || text[0] == 0) return;
  int length = 0;
  // At most KEY_TEXT_SIZE - 1 characters are kept and the text is always terminated: with 6 that
  // is 5.
  while (length < KEY_TEXT_SIZE - 1 && text[length] != 0) {
    _wsKeyText[length] = text[length];
    ++length;
  }
  _wsKeyText[length] = 0;
}

void QC_INPUT::fUpdate() {
  _tStep = QS_STEP_INPUT();
  _iLastKey = 0;
  _wsKeyText[0] = 0;
  for (int i = 0; i < KEY_COUNT; ++i) {
    // Aging: -1 becomes 0, 0 stays, 1 becomes 2, and 125 wraps to 2. The mirror is skipped, so it
    // stays 1 until Shift is released.
    if (_aKeys[i] == STATE_RELEASED) {
      _aKeys[i] = STATE_UP;
    } else if (i != KEY_SHIFT_MIRROR && _aKeys[i] != STATE_UP) {
      const int next = _aKeys[i] + 1;
      _aKeys[i] = static_cast<signed char>(next > HELD_LAST ? HELD_FIRST : next);
    }
  }
}

void QC_INPUT::fQueueEvent(const PLATFORM::QS_PLATFORM_EVENT& event) {
  using PLATFORM::QS_PLATFORM_EVENT;
  switch (event._eKind) {
    case QS_PLATFORM_EVENT::KEY_DOWN:
    case QS_PLATFORM_EVENT::KEY_UP:
    case QS_PLATFORM_EVENT::BUTTON_DOWN:
    case QS_PLATFORM_EVENT::BUTTON_UP:
    // Text is split into one event per character, so each character takes a step of its own.
    case QS_PLATFORM_EVENT::MOUSE_MOVE: _vQueued.push_back(event); break;
    case QS_PLATFORM_EVENT::TEXT:
      for (int i = 0; i < QS_PLATFORM_EVENT::TEXT_SIZE && event._wsText[i] != 0; ++i) {
        QS_PLATFORM_EVENT character;
        character._eKind = QS_PLATFORM_EVENT::TEXT;
        character._wsText[0] = event._wsText[i];
        _vQueued.push_back(character);
      }
      break;
    default: break;
  }
}

bool QC_INPUT::fTakeIntoStep(const PLATFORM::QS_PLATFORM_EVENT& event) {
  using PLATFORM::QS_PLATFORM_EVENT;
  QS_STEP_INPUT& step = _tStep;
  // Buttons share the key table, so their codes are checked and marked the same way.
  const bool known = sIsKey(event._iKey);
  switch (event._eKind) {
    case QS_PLATFORM_EVENT::KEY_DOWN:
      if ((known && step._bsChanged[event._iKey]) || step._bKeyPressed || step._bText || step._bButtonPressed) {
        return false;
      }
      step._bKeyPressed = true;
      step._bSystemKeyPressed = fIsSystemKey(event._iKey);
      break;
    case QS_PLATFORM_EVENT::KEY_UP:
      if (known && step._bsChanged[event._iKey]) return false;
      break;
    case QS_PLATFORM_EVENT::BUTTON_DOWN:
      if ((known && step._bsChanged[event._iKey]) || step._bMoved || step._bKeyPressed || step._bText) return false;
      step._bButtonPressed = step._bButtonChanged = true;
      break;
    case QS_PLATFORM_EVENT::BUTTON_UP:
      if ((known && step._bsChanged[event._iKey]) || step._bMoved) return false;
      step._bButtonChanged = true;
      break;
    case QS_PLATFORM_EVENT::MOUSE_MOVE:
      if (step._bButtonChanged) return false;
      step._bMoved = true;
      // Moves and text return here and never mark _bsChanged.
      return true;
    case QS_PLATFORM_EVENT::TEXT:
      if (step._bText || step._bSystemKeyPressed || step._bButtonPressed) return false;
      step._bText = true;
      return true;
    default: return true;
  }
  // The key is marked so that a second change of it waits for the next step.
  if (known) {
    step._bsChanged[event._iKey] = true;
    // Shift changes its mirror entry with it.
    if (event._iKey == KEY_SHIFT) step._bsChanged[KEY_SHIFT_MIRROR] = true;
  }
  return true;
}

void QC_INPUT::fApply(const PLATFORM::QS_PLATFORM_EVENT& event) {
  using PLATFORM::QS_PLATFORM_EVENT;
  switch (event._eKind) {
    case QS_PLATFORM_EVENT::KEY_DOWN:
    // Buttons go through the key handlers, so they fire _eKeyDown and _eKeyUp and age like keys.
    case QS_PLATFORM_EVENT::BUTTON_DOWN: fEventKeyDown(event._iKey); break;
    case QS_PLATFORM_EVENT::KEY_UP:
    case QS_PLATFORM_EVENT::BUTTON_UP: fEventKeyUp(event._iKey); break;
    case QS_PLATFORM_EVENT::MOUSE_MOVE: fEventMouseMove(event._iX, event._iY); break;
    case QS_PLATFORM_EVENT::TEXT: fEventText(event._wsText); break;
    default: break;
  }
}

void QC_INPUT::fDeliverQueued() {
  // Delivery stops at the first rejected event, so later events wait behind it even if they would
  // fit. For a press and release of A queued together, the press applies now and the release
  // applies next step.
  while (!_vQueued.empty() && fTakeIntoStep(_vQueued.front())) {
    // The event is copied because pop_front destroys the front element.
    const PLATFORM::QS_PLATFORM_EVENT event = _vQueued.front();
    _vQueued.pop_front();
    fApply(event);
  }
}

void QWndProc(QC_INPUT* input, QC_APP* app) {
  using PLATFORM::QS_PLATFORM_EVENT;
  QS_PLATFORM_EVENT event;
  while (PLATFORM::fPollEvent(event)) {
    if (input) {
      // The position goes from client to screen to logical only when app exists; otherwise it
      // stays raw.
      if (event._eKind == QS_PLATFORM_EVENT::MOUSE_MOVE) {
        QS_POINT position(event._iX, event._iY);
        if (app) {
          app->fClientToScreen(position);
          app->fGetLogicalPos(position, position);
        }
        event._iX = position.x;
        event._iY = position.y;
      }
      input->fQueueEvent(event);
    }
    // Every event reaches QWndProccess, queued or not, even when input is null.
    QWndProccess(event);
  }
  // Queued input is delivered once, after the desktop's queue is empty.
  if (input) input->fDeliverQueued();
}

unsigned long QWndProccess(const PLATFORM::QS_PLATFORM_EVENT& event) {
  using PLATFORM::QS_PLATFORM_EVENT;
  switch (event._eKind) {
    case QS_PLATFORM_EVENT::FOCUS_GAINED: QS_EVENT::fRun(_eFocusGain, 0); break;
    case QS_PLATFORM_EVENT::FOCUS_LOST: QS_EVENT::fRun(_eFocusLost, 0); break;
    // The window stays open: the game decides whether to stop its loop.
    case QS_PLATFORM_EVENT::CLOSE_REQUEST: QS_EVENT::fRun(_eCloseGame, 0); break;
    default: break;
  }
  return 0;
}

}  // namespace QEL
