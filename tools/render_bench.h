#pragma once
#include <string>

#include "app/command_line.h"

namespace sl {

class Engine;

// `--bench NAME` in a window: "render" draws the reference scene (a level's track and props, one
// car, the level UI) and prints frame-time figures and the CPU cost of building a frame's draw
// lists; "frames", "idle" and "startup" play the game's own scenes (frame_bench.h, startup below).
// `--bench startup`: process start to the first rendered frame of the first scene, and where the
// time went. An unknown name is an error (status 2).
int runRenderBench(const std::string& name, const AppOptions& options);
// Builds the reference scene on an engine (the benchmarks in bench/ share it).
void buildReferenceScene(Engine& engine);

}  // namespace sl
