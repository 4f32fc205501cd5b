#include "platform/packages/packages.h"

#include "platform/engine/engine_host.h"

namespace sl {

// Members are built in the header's declaration order, so `fill_`, `timer_` and `suspension_` must
// stay declared before the packages that take them.
Packages::Packages(Engine& engine)
    : suspension_(engine),
      overlay_(engine, suspension_),
      admob_(engine, fill_, timer_, overlay_),
      audience_(fill_, timer_, overlay_),
      vendor_(fill_, timer_, overlay_),
      store_(engine, suspension_, engine.config().dataDir),
      games_(engine, suspension_, timer_, engine.config().dataDir),
      dialog_(engine),
      notice_(engine) {}

Packages& Packages::of(Engine& engine) {
    if (Packages* p = engine.system<Packages>()) return *p;
    return EngineHost::of(engine).addSystem(std::make_unique<Packages>(engine));
}

void Packages::beginFrame(Engine& engine) {
    float seconds = engine.time().unscaledDeltaTime;
    overlay_.tick(seconds);
    notice_.tick(seconds, store_.grantsWhoseSaveFailed());
    if (engine.suspended()) return;
    timer_.tick(seconds);
    games_.tick(seconds);
}

void Packages::lateFrame(Engine& engine) {
    if (!engine.suspended()) store_.deliverPending();
}

}  // namespace sl
