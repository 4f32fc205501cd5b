#pragma once
// The clock of a runner that owns its loop, and the sleep that holds a frame-rate cap. The desktop
// runner and the benchmarks that play the game as it runs share them.

namespace sl {

// A steady clock in seconds.
double nowSeconds();
// Sleeps away what is left of a frame that started at `frameStart` under a cap of `hz`, so an idle
// menu does not spin a core.
void sleepRestOfFrame(double frameStart, double hz);

}  // namespace sl
