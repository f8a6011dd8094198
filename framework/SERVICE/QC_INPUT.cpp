#include "framework/SERVICE/QC_INPUT.h"

#include "framework/SERVICE/QC_APP.h"
#include "framework/SERVICE/QEL_GLOBALS.h"

namespace QEL {

QC_INPUT* QC_INPUT::_context = nullptr;
QS_POINT* _ptMousePos = nullptr;

namespace {

bool sIsKey(int key) { return key >= 0 && key < QC_INPUT::KEY_COUNT; }

}  // namespace

QC_INPUT::QC_INPUT() : _aKeys(), _wsKeyText() {
  _context = this;
  _ptMousePos = &_tMouse._ptPos;
}

QC_INPUT::~QC_INPUT() {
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
  if (key == KEY_SHIFT) {
    _aKeys[KEY_SHIFT] = STATE_PRESSED;
    _aKeys[KEY_SHIFT_MIRROR] = STATE_PRESSED;
  } else {
    // A fresh press gives 1; the desktop's auto-repeat raises a held key's count.
    _aKeys[key] = _aKeys[key] <= PRESS_RAISE_LIMIT ? static_cast<signed char>(_aKeys[key] + 1)
                                                   : static_cast<signed char>(HELD_FIRST);
  }
  if (!fIsSystemKey(key)) QC_APP::fGetKeyUnicode(key, _aKeys, _wsKeyText, KEY_TEXT_SIZE);
  QS_EVENT::fRun(_eKeyDown, static_cast<unsigned long>(key));
}

void QC_INPUT::fEventKeyUp(int key) {
  if (!sIsKey(key)) return;
  if (key == KEY_SHIFT) _aKeys[KEY_SHIFT_MIRROR] = STATE_RELEASED;
  _aKeys[key] = STATE_RELEASED;
  QS_EVENT::fRun(_eKeyUp, static_cast<unsigned long>(key));
}

void QC_INPUT::fEventMouseMove(int x, int y) {
  _tMouse._ptPrev = _tMouse._ptPos;
  _tMouse._ptPos = QS_POINT(x, y);
  QS_EVENT::fRun(_eMove, 0);
}

void QC_INPUT::fEventText(const wchar_t* text) {
  if (!text || text[0] == 0) return;
  int length = 0;
  while (length < KEY_TEXT_SIZE - 1 && text[length] != 0) {
    _wsKeyText[length] = text[length];
    ++length;
  }
  _wsKeyText[length] = 0;
}

void QC_INPUT::fUpdate() {
  _iLastKey = 0;
  _wsKeyText[0] = 0;
  for (int i = 0; i < KEY_COUNT; ++i) {
    if (_aKeys[i] == STATE_RELEASED) {
      _aKeys[i] = STATE_UP;
    } else if (i != KEY_SHIFT_MIRROR && _aKeys[i] != STATE_UP) {
      const int next = _aKeys[i] + 1;
      _aKeys[i] = static_cast<signed char>(next > HELD_LAST ? HELD_FIRST : next);
    }
  }
}

void QWndProc(QC_INPUT* input, QC_APP* app) {
  using PLATFORM::QS_PLATFORM_EVENT;
  QS_PLATFORM_EVENT event;
  while (PLATFORM::fPollEvent(event)) {
    if (input) {
      switch (event._eKind) {
        case QS_PLATFORM_EVENT::KEY_DOWN:
        case QS_PLATFORM_EVENT::BUTTON_DOWN: input->fEventKeyDown(event._iKey); break;
        case QS_PLATFORM_EVENT::KEY_UP:
        case QS_PLATFORM_EVENT::BUTTON_UP: input->fEventKeyUp(event._iKey); break;
        case QS_PLATFORM_EVENT::MOUSE_MOVE: {
          QS_POINT position(event._iX, event._iY);
          if (app) {
            app->fClientToScreen(position);
            app->fGetLogicalPos(position, position);
          }
          input->fEventMouseMove(position.x, position.y);
          break;
        }
        case QS_PLATFORM_EVENT::TEXT: input->fEventText(event._wsText); break;
        default: break;
      }
    }
    QWndProccess(event);
  }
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
