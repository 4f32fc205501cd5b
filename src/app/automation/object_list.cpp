/*
 * Writes the running scene as text for script authors. For the tree, listSceneObjects() picks the
 * objects without a parent from the engine's flat list and addTree() descends from each, so a
 * child is printed under its parent and not a second time. The button listing stays on the flat
 * list.
 */
#include "app/automation/object_list.h"

#include <cstdio>

#include "platform/ui/button.h"
#include "platform/ui/scroll_strip.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sl {
namespace {

// %g drops trailing zeros, so 0.5 prints as "0.5" and -484 as "-484", where std::to_string would
// give "0.500000".
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// What the object is to a script, or empty for a plain object.
std::string kindOf(const GameObject& o) {
    // The first match wins: an object with both a Button and a Text is listed as a button.
    if (const Button* b = o.get<Button>()) return b->pressable() ? "button" : "button, not pressable";
    if (const Slider* s = o.get<Slider>()) return "slider " + number(s->value());
    if (const ScrollStrip* s = o.get<ScrollStrip>()) return "strip " + number(s->anchoredX);
    if (const Text* t = o.get<Text>()) return "text \"" + t->text + "\"";
    return {};
}

void addTree(const GameObject& o, int depth, std::string& out) {
    // An inactive object ends the descent, so its whole branch is left out.
    if (!o.alive() || !o.activeInHierarchy()) return;
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + o.name();
    if (std::string kind = kindOf(o); !kind.empty()) out += "  [" + kind + "]";
    out += '\n';
    for (const GameObject* child : o.children()) addTree(*child, depth + 1, out);
}

}  // namespace

std::string listSceneObjects(Engine& engine, ObjectListKind kind) {
    std::string out = "scene " + engine.scenes().activeSceneName() + "\n";
    for (const auto& o : engine.objects()) {
        if (kind == ObjectListKind::Buttons) {
            const Button* b = o->alive() ? o->get<Button>() : nullptr;
            if (b && b->pressable()) out += o->name() + "\n";
        } else if (!o->parent()) {
            addTree(*o, 0, out);
        }
    }
    return out;
}

}  // namespace sl
