#pragma once
// The game's own scenes in a window, measured the way a player's device feels them.
//
// `--bench frames`: the scene (`--scene`, default "LevelsScene"; STUNTLINE_BENCH_LEVEL picks the
// level, default 1) driven by the autopilot on fixed 1/60 s steps, with frames coming as fast as the
// renderer's frame pacing lets them (STUNTLINE_BENCH_CAP=HZ caps them like the game loop).
// STUNTLINE_BENCH_FRAMES frames (default 600) after a 4 s intro. Prints the frame interval median,
// p90 and p99, the CPU a frame costs on the main thread and on the driver's threads, and the peak
// resident set. Run it under `LP_NUM_THREADS=2 taskset -c 0,1` for a two-core phone.
//
// `--bench idle`: the scene (default "Main") played by the desktop runner's own loop (a window
// session in real time under its frame cap), left untouched for STUNTLINE_BENCH_SECONDS (default
// 10) after 4 s to settle: the cores it keeps busy (1.0 is one core), the frames drawn a second and
// the peak resident set.
#include "app/command_line.h"

namespace sl {

int runFrameBench(const AppOptions& options);
int runIdleBench(const AppOptions& options);

}  // namespace sl
