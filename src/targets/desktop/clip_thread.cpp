#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "targets/target.h"

namespace sl {

void lowerThisThreadsPriority() {
    // On Linux (and so Android) a thread's nice value is its own: the call names the thread by its id.
    // Failing leaves the thread as it was, which is only slower to yield.
    const auto self = static_cast<id_t>(::syscall(SYS_gettid));
    ::setpriority(PRIO_PROCESS, self, ::getpriority(PRIO_PROCESS, self) + 8);
}

}  // namespace sl
