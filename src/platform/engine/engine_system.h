#pragma once

namespace sl {

class Engine;

// A platform layer that takes part in the frame (input, physics, rendering, audio, packages).
// Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Phase 1: read devices into the input model.
    virtual void beginFrame(Engine&) {}
    // Phase 2: one fixed step of `dt` scaled seconds; trigger events are delivered inside it.
    virtual void fixedStep(Engine&, float dt) {}
    // Phase 5, after LateUpdate: cameras, rendering, audio.
    virtual void lateFrame(Engine&) {}
    // Around a scene switch: before the old objects go, after the new scene was built.
    virtual void sceneWillUnload(Engine&) {}
    virtual void sceneLoaded(Engine&) {}
};

}  // namespace sl
