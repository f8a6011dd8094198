/*
 * Each wrapper is put into _threadList before its thread starts, so the thread can remove itself
 * when its body ends. threadFunction runs the body and then removes the entry, and fStop removes
 * it after a forced end. Entries are matched by thread id, which both the starter and the thread
 * itself store.
 */
#include "framework/SERVICE/QC_THREAD.h"

#include <algorithm>

#include "framework/platform/QC_NATIVE_THREAD.h"

namespace QEL {

std::vector<QC_THREAD*> QC_THREAD::_threadList;
std::mutex QC_THREAD::_threadListLock;

QC_THREAD* QC_THREAD::createThread(QT_THREAD_BODY body, void* data) {
  auto* thread = new QC_THREAD();
  thread->_pFunction = body;
  thread->_pData = data;
  {
    std::lock_guard<std::mutex> guard(_threadListLock);
    // The entry is listed before the start, so a thread that ends at once still finds its own
    // entry.
    _threadList.push_back(thread);
  }
  thread->_hThread = PLATFORM::QC_NATIVE_THREAD::fStart([thread] { return threadFunction(thread); });
  if (!thread->_hThread) {
    deleteThread(thread);
    delete thread;
    return nullptr;
  }
  thread->_ulThreadId.store(thread->_hThread->fId());
  return thread;
}

unsigned long QC_THREAD::threadFunction(QC_THREAD* thread) {
  // The thread stores its own id before the body runs, so removal matches even if it ends before
  // createThread stores the id.
  thread->_ulThreadId.store(PLATFORM::QC_NATIVE_THREAD::fCurrentId());
  const unsigned long result = thread->_pFunction(thread->_pData);
  deleteThread(thread);
  return result;
}

void QC_THREAD::deleteThread(QC_THREAD* thread) {
  std::lock_guard<std::mutex> guard(_threadListLock);
  const unsigned long id = thread->_ulThreadId.load();
  auto found = std::find_if(_threadList.begin(), _threadList.end(),
                            [id](const QC_THREAD* entry) { return entry->_ulThreadId.load() == id; });
  if (found != _threadList.end()) _threadList.erase(found);
}

bool QC_THREAD::fStop() {
  // When there is no handle or the kill fails, the answer is false and the list is unchanged.
  if (!_hThread || !_hThread->fKill(static_cast<unsigned long>(-113))) return false;
  deleteThread(this);
  return true;
}

unsigned long QC_THREAD::fGetReturnValue() const {
  if (!_hThread) return static_cast<unsigned long>(-1);
  return _hThread->fExitCode();
}

}  // namespace QEL
