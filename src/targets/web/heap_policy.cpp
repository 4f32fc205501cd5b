#include "targets/target.h"

namespace sl {

// A WebAssembly heap only grows: there is nothing to hand back.
void returnLargeBlocksToTheSystem() {}

}  // namespace sl
