/*
 * Assembles the UI objects the packages draw with. A button() is a box() with a Button and a
 * caption from text(), and canvas() supplies the shared root, created on first use.
 */
#include "platform/packages/overlay_ui.h"

namespace sl::overlay {

GameObject& box(GameObject& parent, const std::string& name, Anchor anchor, Vec2 offset, Vec2 size,
                Color color) {
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.add<UIRect>(anchor, offset, size);
    o.add<Image>(color).cornerRadius = 10.f;
    return o;
}

Text& text(GameObject& parent, const std::string& name, const std::string& caption, Anchor anchor,
           Vec2 offset, Vec2 size, float fontSize, Color color) {
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.add<UIRect>(anchor, offset, size);
    Text& t = o.add<Text>(caption, fontSize);
    t.color = color;
    return t;
}

Button& button(GameObject& parent, const std::string& name, const std::string& caption, Anchor anchor,
               Vec2 offset, Vec2 size, Color color) {
    GameObject& o = box(parent, name, anchor, offset, size, color);
    Button& b = o.add<Button>();
    // The caption takes its name and size from the button: "DialogYes", 70 high, gets
    // "DialogYesText" at font size 31.5.
    Text& t = text(o, name + "Text", caption, Anchor::Stretch, Vec2(0.f), Vec2(6.f, 4.f), size.y * 0.45f);
    t.bold = true;
    return b;
}

}  // namespace sl::overlay

namespace sl::overlay {

GameObject& canvas(Engine& engine) {
    // Inactive objects are searched too, so a hidden canvas is reused instead of a second one
    // being made.
    if (GameObject* c = engine.FindIncludingInactive("PackagesCanvas")) return *c;
    GameObject& c = engine.CreateObject("PackagesCanvas");
    c.add<UIRect>(Anchor::Stretch, Vec2(0.f), Vec2(0.f));
    c.add<Canvas>().sortOrder = 1000;
    c.DontDestroyOnLoad();
    return c;
}

}  // namespace sl::overlay
