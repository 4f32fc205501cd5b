#include "targets/target.h"

namespace sl {

// A desktop or phone window: the driver queues as many frames as it is handed, so the renderer
// holds it to one.
FramePacing targetFramePacing() {
    return FramePacing::OneFrameInFlight;
}

}  // namespace sl
