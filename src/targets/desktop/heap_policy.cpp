#include <malloc.h>

#include "targets/target.h"

namespace sl {

void returnLargeBlocksToTheSystem() {
    // A fixed threshold: glibc's own rises to the size of every large block freed, after which such
    // blocks come from the heap and their pages stay with the process (6-7 MB in a level: the
    // synthesiser's buffers and the level's loading).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

}  // namespace sl
