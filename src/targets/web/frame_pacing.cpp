#include "targets/target.h"

namespace sl {

// The browser runs one frame per animation frame and WebGL 2 never blocks on a fence.
FramePacing targetFramePacing() {
    return FramePacing::ByPresenter;
}

}  // namespace sl
