#include "targets/target.h"

namespace sl {

// A desktop window draws at the chosen quality's scale: its player picks the quality for the
// machine.
bool targetAdaptsRenderScale() {
    return false;
}

}  // namespace sl
