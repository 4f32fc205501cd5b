#pragma once

namespace sl {

// How the renderer keeps the CPU from running ahead of the GPU.
enum class FramePacing {
    // A fence after every present, waited on before the next present: the next frame is built
    // while the GPU draws the last one but handed over only once that one is done, so at most one
    // frame is in flight, the driver's queue (and its memory) stays short and what is shown is never
    // several frames behind the input.
    OneFrameInFlight,
    // The presenter paces frames itself and fences can only be polled (a browser: one frame per
    // animation frame, and WebGL 2 waits with a zero timeout): never block.
    ByPresenter,
};

// This target's presenter's pacing.
FramePacing targetFramePacing();

}  // namespace sl
