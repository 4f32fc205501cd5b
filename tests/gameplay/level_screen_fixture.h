#pragma once
// A level scene of the game, started headless on prefs set up by the test.
#include <functional>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/player_controller.h"
#include "platform/engine/engine_host.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/button.h"
#include "support/test_game.h"

namespace sl::test {

struct LevelScreen {
    std::unique_ptr<EngineHost> engine;
    GamePlayController_Zell* c = nullptr;

    explicit LevelScreen(const std::string& scene = "LevelsScene",
                         std::function<void(PrefsStore&)> setUp = {}) {
        AppOptions options;
        options.headless = true;
        options.seed = 7;
        engine = createGameEngine(options);
        PrefsStore& p = engine->prefs();
        // Car 0's upgrade start values; the garage writes them on a real first run.
        p.SetInt("speed0", 100);
        p.SetInt("accel0", 20000);
        p.SetFloat("steering0", 30.f);
        p.SetInt("Nitro0", 180);
        p.SetFloat("Sound", 1.f);
        p.SetInt("TutStates", 16);
        if (setUp) setUp(p);
        startGame(*engine, scene);
        c = GamePlayController_Zell::instance.get();
    }
    EngineHost& e() { return *engine; }
    PrefsStore& prefs() { return engine->prefs(); }
    void run(double seconds) { advance(*engine, seconds); }
    playercontroller& car() { return *c->car->get<playercontroller>(); }
    VehicleController& vehicle() { return *c->car->get<VehicleController>(); }
    bool active(const std::string& name) { return engine->Find(name) != nullptr; }
    bool click(const std::string& name) {
        for (auto& o : engine->objects())
            if (o->alive() && o->activeInHierarchy() && o->name() == name)
                if (Button* b = o->get<Button>(); b && b->pressable()) {
                    b->click();
                    return true;
                }
        return false;
    }
    // A tagged zone for the car's trigger handler.
    GameObject& zone(const std::string& tag, const std::string& name = "Zone") {
        GameObject& z = engine->CreateObject(name);
        z.setTag(tag);
        return z;
    }
    // Crosses the finish, then fixes the finishing time before the claim panel reads it.
    void finishIn(float seconds) {
        car().OnTriggerEnter(zone("Finish"));
        run(0.6);
        c->timer = seconds;
        run(2.0);
    }
    // Finish, claim panel, "Claim" and the completion step 1 s later.
    void finishAndClaim(float seconds) {
        finishIn(seconds);
        click("Claim");
        run(1.1);
    }
};

}  // namespace sl::test
