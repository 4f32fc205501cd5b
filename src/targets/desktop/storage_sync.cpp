#include "targets/target.h"

namespace sl {

// fsync and rename already put the file on disk.
void storageWritten() {}

}  // namespace sl
