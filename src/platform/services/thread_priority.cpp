#include "platform/services/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

void lowerThisThreadsPriority() {
#ifdef SYS_gettid
  // On Linux a thread's id is a process id to setpriority: this lowers the one thread only.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
}

}  // namespace platform
