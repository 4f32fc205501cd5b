#pragma once
// The clip library's own thread and the scheduler.

namespace sl {

// Lowers the calling thread's priority a few steps below the game's, so that the work it does
// ahead of need yields to the main thread and the rasteriser whenever the cores are busy. A thread
// cannot raise it again.
void lowerThisThreadsPriority();

}  // namespace sl
