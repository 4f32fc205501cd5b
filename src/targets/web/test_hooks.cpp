// Read-only questions the browser test asks the running game (tests/web). Built into the page only.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/engine.h"
#include "platform/packages/packages.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/pick_area.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_areas.h"
#include "platform/ui/ui_batch.h"
#include "platform/ui/ui_input.h"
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

// What the 3D scene is drawn with now: "renderScale shadowSize msaaSamples particlesEvery" (the
// quality level's profile, its scale lowered while frames miss the display's pace).
EMSCRIPTEN_KEEPALIVE const char* web_render_quality() {
    static char text[96];
    text[0] = 0;
    sl::Engine* e = sl::Engine::current();
    sl::RenderSystem* rs = e ? e->system<sl::RenderSystem>() : nullptr;
    if (!rs) return text;
    const sl::QualityProfile q = rs->sceneQuality(*e);
    std::snprintf(text, sizeof text, "%.3f %d %d %d", q.renderScale, q.shadowSize, q.msaaSamples,
                  q.particlesEvery);
    return text;
}

// Frames the game has run since it started (the browser may call the loop more often than that).
EMSCRIPTEN_KEEPALIVE double web_frames() {
    sl::Engine* e = sl::Engine::current();
    return e ? static_cast<double>(e->time().frameCount) : 0.0;
}

}  // extern "C"

namespace {

// The UI laid out now, as the player sees it (the game lays out its UI only when it reads it).
const std::vector<sl::UiNode>* laidOut(sl::UiSystem*& ui) {
    static std::vector<sl::UiNode> nodes;
    sl::Engine* e = sl::Engine::current();
    ui = e ? e->system<sl::UiSystem>() : nullptr;
    if (!ui || ui->screenSize.x <= 0.f || ui->screenSize.y <= 0.f) return nullptr;
    sl::collectUi(*e, ui->screen(), nodes);
    return &nodes;
}

// "left top right bottom" as fractions of the canvas, origin top-left.
void writeRect(char* text, size_t size, const sl::ScreenRect& r, sl::Vec2 s) {
    std::snprintf(text, size, "%.4f %.4f %.4f %.4f", r.min.x / s.x, 1.f - r.max.y / s.y, r.max.x / s.x,
                  1.f - r.min.y / s.y);
}

const char* rectOf(const char* name, bool drawn) {
    static char text[96];
    text[0] = 0;
    sl::UiSystem* ui = nullptr;
    const std::vector<sl::UiNode>* nodes = laidOut(ui);
    if (!nodes) return text;
    for (const sl::UiNode& node : *nodes)
        if (node.object->name() == name) {
            writeRect(text, sizeof text, drawn ? node.rect : node.hit, ui->screenSize);
            break;
        }
    return text;
}

}  // namespace

extern "C" {

// Where the named, visible UI element takes a finger's press (its touch area: touch_areas.h; for
// what takes no press, where it is drawn), as fractions of the canvas with the origin top-left:
// "left top right bottom", or "" when it is not on screen. A test taps its centre, as a player would.
EMSCRIPTEN_KEEPALIVE const char* web_rect(const char* name) {
    return rectOf(name, false);
}

// Where the named, visible UI element is drawn, in the same form.
EMSCRIPTEN_KEEPALIVE const char* web_drawn_rect(const char* name) {
    return rectOf(name, true);
}

// The names of what can be pressed on the screen now (not out of reach under a dialog's cover, and
// wholly on screen), one a line.
EMSCRIPTEN_KEEPALIVE const char* web_pressables() {
    static std::string text;
    text.clear();
    sl::UiSystem* ui = nullptr;
    const std::vector<sl::UiNode>* nodes = laidOut(ui);
    if (!nodes) return text.c_str();
    const sl::ScreenRect screen = ui->screen().rect();
    for (size_t i = 0; i < nodes->size(); ++i) {
        const sl::UiNode& n = (*nodes)[i];
        const sl::ScreenRect view = n.clipped ? n.clip : screen;
        bool whole = n.rect.min.x >= view.min.x && n.rect.max.x <= view.max.x && n.rect.min.y >= view.min.y &&
                     n.rect.max.y <= view.max.y && n.rect.min.x >= 0.f && n.rect.max.x <= screen.max.x;
        if (!whole || !sl::takesPress(*n.object) || sl::outOfReach(*nodes, i)) continue;
        text += n.object->name();
        text += '\n';
    }
    return text.c_str();
}

// What a finger at (x, y), fractions of the canvas from its top-left, would press: the name of the
// pick area, button or slider it reaches, or "".
EMSCRIPTEN_KEEPALIVE const char* web_hit(double x, double y) {
    static std::string text;
    text.clear();
    sl::UiSystem* ui = nullptr;
    const std::vector<sl::UiNode>* nodes = laidOut(ui);
    if (!nodes) return text.c_str();
    sl::Vec2 p{static_cast<float>(x) * ui->screenSize.x, (1.f - static_cast<float>(y)) * ui->screenSize.y};
    const sl::UiNode* hit = sl::UiInputRouter::hit(*nodes, p);
    const sl::GameObject* pressed = nullptr;
    for (sl::GameObject* o = hit ? hit->object : nullptr; o; o = o->parent()) {
        if (o->get<sl::PickArea>()) {
            pressed = o;
            break;
        }
        if (!pressed && (o->get<sl::Button>() || o->get<sl::Slider>())) pressed = o;
    }
    if (pressed) text = pressed->name();
    return text.c_str();
}

// The smallest text on the screen now, as drawn (shrunk to fit its box where it must): "size name"
// with the size in CSS pixels, or "" without text.
EMSCRIPTEN_KEEPALIVE const char* web_smallest_text() {
    static std::string text;
    text.clear();
    sl::UiSystem* ui = nullptr;
    const std::vector<sl::UiNode>* nodes = laidOut(ui);
    sl::Engine* e = sl::Engine::current();
    sl::RenderSystem* render = e ? e->system<sl::RenderSystem>() : nullptr;
    if (!nodes || !render) return text.c_str();
    sl::UiBatchBuilder builder(render->atlas());
    float smallest = 0.f;
    for (const sl::UiNode& n : *nodes) {
        const sl::Text* t = n.object->get<sl::Text>();
        if (!t || !t->enabled() || t->text.empty() || (n.clipped && n.clip.size().x <= 1.f)) continue;
        float css = builder.fit(n, *t).px / ui->pixelsPerPoint;
        if (smallest > 0.f && css >= smallest) continue;
        smallest = css;
        char size[32];
        std::snprintf(size, sizeof size, "%.2f ", css);
        text = size + n.object->name();
    }
    return text.c_str();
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
