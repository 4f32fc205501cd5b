#include "targets/target.h"

namespace sl {

// The browser makes clips on demand on its one thread; there is nothing to lower.
void lowerThisThreadsPriority() {}

}  // namespace sl
