#pragma once
// The developer overlay (F1, desktop only): frame time split into update, physics and render, the
// active scene, the prefs table (editable), the trace and the time scale.
namespace sl {

class Engine;
class RenderSystem;
class Window;

// Adds the overlay and the frame probes it reads to an engine with a window.
void installDevOverlay(Engine& engine, Window& window, RenderSystem& render);
// Adds the probe that marks the start of the frame and of the fixed steps; it must run before the
// physics layer's systems.
void installFrameProbe(Engine& engine);

}  // namespace sl
