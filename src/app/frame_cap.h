#pragma once
// How often a runner that owns its loop lets frames come, and the sleep that keeps it there. The
// desktop runner and the benchmarks that play the game as it runs share it.

namespace sl {

// Frames a second the loop allows now: 60 while somebody plays, 30 once nobody has touched anything
// for two seconds (a menu left open, a phone on the table: still smooth for a turning car, and half
// the battery).
double frameCapHz(double secondsSinceInput);
// A steady clock in seconds.
double nowSeconds();
// Sleeps away what is left of a frame that started at `frameStart`, so an idle menu does not spin a core.
void sleepRestOfFrame(double frameStart, double hz);

}  // namespace sl
