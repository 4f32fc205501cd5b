#include "scenes/ui_kit.h"

#include "core/prefs_keys.h"
#include "gameplay/panel_pop_in.h"
#include "gameplay/screen_fade.h"
#include "platform/audio/audio_source.h"
#include "platform/packages/admob_client.h"
#include "platform/ui/modal_panel.h"

namespace sl::kit {
namespace {
GameObject& element(GameObject& parent, const std::string& name, Layout layout) {
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.add<UIRect>(layout.anchor, layout.offset, layout.size);
    return o;
}
}  // namespace

Vec2 bannerStrip() {
    return AdSize::Banner().referenceSize() + Vec2(24.f, 12.f);
}

// The slot is left to the HUD, while GivesWayToModals works on the panel inside it, so the two
// ways of hiding do not undo each other. The slot's centre is 44 above the strip and its half
// height 36, which leaves a gap of 8.
Speedometer speedometer(GameObject& hud) {
    GameObject& slot = group(hud, "Speedometer",
                             Layout{Anchor::Bottom, Vec2(0.f, bannerStrip().y + 44.f), Vec2(200.f, 72.f)});
    GameObject& speedo =
        panel(slot, "SpeedometerPanel", Layout{Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, theme::kPanel, 36.f);
    slot.add<GivesWayToModals>().content = Ref<GameObject>(speedo);
    Text& speed = label(speedo, "SpeedText", "0 km/h", Layout{Anchor::Stretch, Vec2(0.f), Vec2(10.f)}, 38.f);
    speed.bold = true;
    return {slot, speed};
}

// Taking a strip of height h off the bottom moves the centre of the remaining screen up by h / 2:
// a strip of 60 gives 30.
float aboveBanner() {
    return bannerStrip().y * 0.5f;
}

GameObject& canvas(Engine& e, const std::string& name, int sortOrder) {
    GameObject& o = e.CreateObject(name);
    o.add<UIRect>(Anchor::Stretch, Vec2(0.f), Vec2(0.f));
    o.add<Canvas>().sortOrder = sortOrder;
    return o;
}

GameObject& group(GameObject& parent, const std::string& name, Layout layout) {
    return element(parent, name, layout);
}

GameObject& panel(GameObject& parent, const std::string& name, Layout layout, Color color, float radius) {
    GameObject& o = element(parent, name, layout);
    o.add<Image>(color).cornerRadius = radius;
    return o;
}

Image& image(GameObject& parent, const std::string& name, Layout layout, Color color,
             const std::string& sprite) {
    return element(parent, name, layout).add<Image>(color, sprite);
}

Text& label(GameObject& parent, const std::string& name, const std::string& text, Layout layout,
            float fontSize, Color color, TextAlign align) {
    Text& t = element(parent, name, layout).add<Text>(text, fontSize);
    t.color = color;
    t.align = align;
    return t;
}

Button& button(GameObject& parent, const std::string& name, const std::string& caption, Layout layout,
               Color color, float fontSize) {
    GameObject& o = element(parent, name, layout);
    o.add<Image>(color).cornerRadius = 16.f;
    Button& b = o.add<Button>();
    // The listener holds the engine by reference, so the engine has to outlive the button.
    b.onClick.add([&e = o.engine()] { playClick(e); });
    // With an empty caption no "<name>Text" object exists to be found.
    if (!caption.empty()) {
        Text& t = label(o, name + "Text", caption, {Anchor::Stretch, Vec2(0.f), Vec2(8.f, 4.f)}, fontSize);
        t.bold = true;
    }
    return b;
}

Button& iconButton(GameObject& parent, const std::string& name, const std::string& sprite, Layout layout,
                   Color color) {
    GameObject& o = element(parent, name, layout);
    // Half the height as radius makes a square layout a circle: 110 by 110 gets a radius of 55 and
    // an icon of 66.
    o.add<Image>(color).cornerRadius = layout.size.y * 0.5f;
    Button& b = o.add<Button>();
    b.onClick.add([&e = o.engine()] { playClick(e); });
    image(o, name + "Icon", {Anchor::Center, Vec2(0.f), layout.size * 0.6f}, theme::kText, sprite);
    return b;
}

ScreenFade& screenFade(Engine& e, int sortOrder) {
    GameObject& c = canvas(e, "FadeCanvas", sortOrder);
    // The fade sits on the canvas, which stays active, and not on the shade, which starts switched
    // off and clear.
    ScreenFade& fade = c.add<ScreenFade>();
    Image& shade = image(c, "FadeShade", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, Color{0.f, 0.f, 0.f, 0.f});
    shade.gameObject().SetActive(false);
    fade.shade = Ref<Image>(shade);
    return fade;
}

void playClick(Engine& e) {
    PrefsStore& prefs = e.prefs();
    float volume = prefs.HasKey(pref_keys::kSound) ? prefs.GetFloat(pref_keys::kSound) : 1.f;
    if (volume <= 0.f) return;
    GameObject* speaker = e.FindWithTag("UiClick");
    if (!speaker) {
        speaker = &e.CreateObject("UiClick");
        speaker->setTag("UiClick");
        speaker->add<AudioSource>("ui click").volume = volume;
    }
    if (auto* a = speaker->get<AudioSource>()) a->Play();
}

Slider& slider(GameObject& parent, const std::string& name, Layout layout, float value) {
    GameObject& o = element(parent, name, layout);
    Slider& s = o.add<Slider>();
    // Setting the start value this way does not tell the change listeners.
    s.setValueWithoutNotify(value);
    return s;
}

GameObject& modal(GameObject& parent, const std::string& name, Vec2 cardSize, const std::string& title) {
    GameObject& shade = panel(parent, name, {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, theme::kShade, 0.f);
    shade.add<ModalPanel>();
    // The card has to remain the shade's first child, because modalCard finds it by that position.
    GameObject& card = panel(shade, name + "Card", {Anchor::Center, Vec2(0.f, aboveBanner()), cardSize},
                             theme::kPanel, 28.f);
    Text& t = label(card, name + "Title", title,
                    {Anchor::Top, Vec2(0.f, -50.f), Vec2(cardSize.x - 40.f, 70.f)}, 50.f, theme::kAccent);
    t.bold = true;
    t.outline = true;
    PanelPopIn& pop = shade.add<PanelPopIn>();
    pop.target = Ref<GameObject>(card);
    // Switched off last, once the card, title and pop-in are in place.
    shade.SetActive(false);
    return shade;
}

// Expects a shade made by `modal`; an object without children has no front element to return.
GameObject& modalCard(GameObject& shade) {
    return *shade.children().front();
}

Image& progressBar(GameObject& parent, const std::string& name, Layout layout, Color fill) {
    GameObject& track =
        panel(parent, name + "Track", layout, Color::hex(0x0B1426, 0.9f), layout.size.y * 0.5f);
    Image& bar = image(track, name, {Anchor::Stretch, Vec2(0.f), Vec2(6.f)}, fill);
    // The fill's radius is 3 less than the track's, to follow its curve inside the margin: a bar
    // 34 high has 17 outside and 14 inside.
    bar.cornerRadius = layout.size.y * 0.5f - 3.f;
    bar.fillMethod = FillMethod::Horizontal;
    bar.setFillAmount(0.f);
    return bar;
}

}  // namespace sl::kit
