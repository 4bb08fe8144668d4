/*
 * Switches the calling thread's scheduling policy where SCHED_BATCH is defined.
 */
#include "platform/services/thread_priority.h"

#include <pthread.h>
#include <sched.h>

namespace platform {

void runThisThreadAsBatchWork() {
#ifdef SCHED_BATCH
  // SCHED_BATCH accepts only priority 0.
  const sched_param none{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
#endif
}

}  // namespace platform
