#pragma once
// A scene holding the three shared services with their deployment configuration, on a bare engine
// stepped in 1/60 s frames. `extra` adds the objects a test needs; `configure` changes the ad
// manager's settings before it wakes; with a `dataDir` saves go to files, on a writer thread unless
// `savesOnWriterThread` is false (as in the browser).
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/engine_host.h"
#include "platform/packages/packages.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "scenes/service_objects.h"
#include "services/ad_manager.h"
#include "services/gpg_manager.h"
#include "services/reward_manager.h"
#include "support/test_game.h"

namespace sl::test {

struct ServiceScene {
    std::unique_ptr<EngineHost> engine;

    explicit ServiceScene(std::function<void(Engine&)> extra = {},
                          std::function<void(AdManager&)> configure = {}, const std::string& dataDir = "",
                          bool savesOnWriterThread = true) {
        EngineConfig config;
        config.dataDir = dataDir;
        config.savesOnWriterThread = savesOnWriterThread;
        engine = std::make_unique<EngineHost>(config);
        engine->scenes().Register("Services", [extra, configure](Engine& e) {
            addServiceObjects(e);
            if (configure) configure(*e.FindObjectOfType<AdManager>());
            if (extra) extra(e);
        });
        engine->StartWith(0);
        engine->Frame(1.0 / 60);
    }
    EngineHost& e() { return *engine; }
    AdManager& ads() { return *AdManager::Instance(); }
    RewardManager& rewards() { return *RewardManager::Instance(); }
    GPGManager& games() { return *GPGManager::Instance(); }
    Packages& packages() { return Packages::of(*engine); }
    PrefsStore& prefs() { return engine->prefs(); }
    void run(double seconds) { advance(*engine, seconds); }
    bool click(const std::string& name) {
        for (auto& o : engine->objects()) {
            if (!o->alive() || !o->activeInHierarchy() || o->name() != name) continue;
            if (Button* b = o->get<Button>(); b && b->pressable()) {
                b->click();
                return true;
            }
        }
        return false;
    }
};

}  // namespace sl::test
