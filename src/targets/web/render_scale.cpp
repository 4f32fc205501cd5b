#include "targets/target.h"

namespace sl {

// A page runs on whatever phone opens it: where frames miss the display's pace, the 3D scene is
// drawn coarser until they keep it again.
bool targetAdaptsRenderScale() {
    return true;
}

}  // namespace sl
