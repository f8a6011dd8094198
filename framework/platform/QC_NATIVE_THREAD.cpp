/*
 * Runs a body on a detached pthread and publishes its id, exit code and running flag through
 * atomics that other threads read. fStart stores the body and sets the running flag before the
 * thread exists. sEntry runs the body and records its result, and fKill cancels the thread and
 * records a forced code instead.
 */
#include "framework/platform/QC_NATIVE_THREAD.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace QEL {
namespace PLATFORM {

unsigned long QC_NATIVE_THREAD::fCurrentId() { return static_cast<unsigned long>(pthread_self()); }

void* QC_NATIVE_THREAD::sEntry(void* self) {
  auto* thread = static_cast<QC_NATIVE_THREAD*>(self);
  // Both the new thread and fStart store the id; each stores the same handle value, so the order
  // does not matter.
  thread->_ulId.store(fCurrentId());
  // A raised priority where the system allows it (a lower nice value needs the privilege);
  // otherwise the thread keeps the normal one.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), -10);
  const unsigned long result = thread->_fBody();
  thread->_ulExitCode.store(result);
  // The running flag is cleared after the code is stored, so a reader that sees false finds the
  // final code.
  thread->_bRunning.store(false);
  return nullptr;
}

QC_NATIVE_THREAD* QC_NATIVE_THREAD::fStart(std::function<unsigned long()> body) {
  auto* thread = new QC_NATIVE_THREAD();
  thread->_fBody = std::move(body);
  thread->_bRunning.store(true);
  pthread_t handle;
  if (pthread_create(&handle, nullptr, &QC_NATIVE_THREAD::sEntry, thread) != 0) {
    delete thread;
    return nullptr;
  }
  // The thread is detached and never joined; the object outlives it.
  pthread_detach(handle);
  thread->_hThread = static_cast<unsigned long>(handle);
  thread->_ulId.store(static_cast<unsigned long>(handle));
  return thread;
}

bool QC_NATIVE_THREAD::fKill(unsigned long exitCode) {
  // A thread that already returned or was killed gives false and keeps its code.
  if (!_bRunning.load()) return false;
  if (pthread_cancel(static_cast<pthread_t>(_hThread)) != 0) return false;
  _ulExitCode.store(exitCode);
  _bRunning.store(false);
  return true;
}

}  // namespace PLATFORM
}  // namespace QEL
