// Wrapper of one platform thread started at raised priority. Keeps the list of threads that were
// started and have not ended (_threadList, guarded by its own small lock since starting and ending
// threads touch it from different threads). Objects are never freed: a thread lives until the
// process ends. Any thread may call these operations.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

namespace QEL {

namespace PLATFORM {
class QC_NATIVE_THREAD;
}

using QT_THREAD_BODY = unsigned long (*)(void*);

class QC_THREAD {
 public:
  // Starts body(data) at once on a new thread at raised priority; the object is appended to
  // _threadList. Null when the platform cannot start a thread.
  static QC_THREAD* createThread(QT_THREAD_BODY body, void* data);
  // Runs the body, removes the object from the list and ends the thread with the body's result.
  static unsigned long threadFunction(QC_THREAD* thread);
  // Removes the first list entry whose thread id equals the object's; the object stays.
  static void deleteThread(QC_THREAD* thread);

  // Ends the thread by force with exit code -113; true and removed from the list on success.
  bool fStop();
  // The thread's exit code; while it runs, the platform's still-active value; -1 when unknown.
  unsigned long fGetReturnValue() const;

  // The threads started and not yet ended; lock _threadListLock to read it.
  static std::vector<QC_THREAD*> _threadList;
  static std::mutex _threadListLock;

  std::atomic<unsigned long> _ulThreadId{0};
  PLATFORM::QC_NATIVE_THREAD* _hThread = nullptr;  // owned, never freed
  QT_THREAD_BODY _pFunction = nullptr;
  void* _pData = nullptr;  // not owned
};

}  // namespace QEL
