// Read-only questions the browser test asks the running game (tests/web). Built into the page only.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/engine.h"
#include "platform/packages/packages.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tree.h"

extern "C" {

// The active scene's name.
EMSCRIPTEN_KEEPALIVE const char* web_scene() {
    static std::string name;
    sl::Engine* e = sl::Engine::current();
    name = e ? e->scenes().activeSceneName() : "";
    return name.c_str();
}

// "x y z kmh heading" of the player's car (heading in degrees about the up axis), or "" when no car
// is driving.
EMSCRIPTEN_KEEPALIVE const char* web_car() {
    static char text[160];
    text[0] = 0;
    sl::Engine* e = sl::Engine::current();
    if (!e) return text;
    for (sl::GameObject* o : e->FindGameObjectsWithTag("Player")) {
        auto* vc = o->get<sl::VehicleController>();
        if (!vc) continue;
        sl::Vec3 p = o->transform().position();
        sl::Vec3 f = o->transform().forward();
        double heading = std::atan2(f.x, f.z) * 180.0 / 3.14159265358979;
        std::snprintf(text, sizeof text, "%.2f %.2f %.2f %.1f %.2f", p.x, p.y, p.z, vc->speedKmh(), heading);
        break;
    }
    return text;
}

// A preference as the game holds it: "int 5", "float 0.5", "string abc", or "absent".
EMSCRIPTEN_KEEPALIVE const char* web_pref(const char* key) {
    static std::string text;
    text = "absent";
    sl::Engine* e = sl::Engine::current();
    if (!e) return text.c_str();
    const sl::PrefsStore& prefs = e->prefs();
    if (auto type = prefs.typeOf(key)) {
        switch (*type) {
            case sl::PrefsStore::Type::Int:
                text = "int " + std::to_string(prefs.GetInt(key));
                break;
            case sl::PrefsStore::Type::Float:
                text = "float " + std::to_string(prefs.GetFloat(key));
                break;
            case sl::PrefsStore::Type::String:
                text = "string " + prefs.GetString(key);
                break;
        }
    }
    return text.c_str();
}

}  // extern "C"

extern "C" {

// Frames the game has run since it started (the browser may call the loop more often than that).
EMSCRIPTEN_KEEPALIVE double web_frames() {
    sl::Engine* e = sl::Engine::current();
    return e ? static_cast<double>(e->time().frameCount) : 0.0;
}

}  // extern "C"

extern "C" {

// Where the named, visible UI element is, as fractions of the canvas with the origin top-left:
// "left top right bottom", or "" when it is not on screen. A test taps its centre, as a player would.
EMSCRIPTEN_KEEPALIVE const char* web_rect(const char* name) {
    static char text[96];
    text[0] = 0;
    sl::Engine* e = sl::Engine::current();
    sl::UiSystem* ui = e ? e->system<sl::UiSystem>() : nullptr;
    if (!ui || ui->screenSize.x <= 0.f || ui->screenSize.y <= 0.f) return text;
    static std::vector<sl::UiNode> nodes;  // laid out now: the game lays out its UI only when it reads it
    sl::collectUi(*e, ui->screenSize, nodes);
    for (const sl::UiNode& node : nodes) {
        if (node.object->name() != name) continue;
        sl::Vec2 s = ui->screenSize;
        std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.4f", node.rect.min.x / s.x,
                      1.f - node.rect.max.y / s.y, node.rect.max.x / s.x, 1.f - node.rect.min.y / s.y);
        break;
    }
    return text;
}

}  // extern "C"

extern "C" {

// The store's count of purchases it has taken (over the ledger's life), how many wait to be
// delivered or confirmed, and whether it has more to do: "taken pending busy".
EMSCRIPTEN_KEEPALIVE const char* web_store() {
    static char text[64];
    text[0] = 0;
    sl::Engine* e = sl::Engine::current();
    if (!e) return text;
    const sl::InAppStore& store = sl::Packages::of(*e).store();
    std::snprintf(text, sizeof text, "%lld %zu %d", store.ledger().completedCount(),
                  store.ledger().pending().size(), store.busy() ? 1 : 0);
    return text;
}

}  // extern "C"
