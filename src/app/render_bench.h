#pragma once
#include "app/command_line.h"

namespace sl {

class Engine;

// `--bench render`: draws the reference scene (a level's track and props, one car, the level UI)
// in a window and prints frame-time figures and the CPU cost of building a frame's draw lists.
int runRenderBench(const AppOptions& options);
// Builds the reference scene on an engine (the benchmarks in bench/ share it).
void buildReferenceScene(Engine& engine);

}  // namespace sl
