#include "scenes/menu_kit.h"

#include <array>

#include "gameplay/panel_pop_in.h"
#include "menus/paint.h"
#include "platform/ui/modal_panel.h"
#include "world/car_builder.h"

namespace sl::menu_kit {

using kit::Layout;
namespace theme = kit::theme;

Totals totalsBar(GameObject& parent, const std::string& prefix,
                 const std::array<std::string, 3>& labelNames) {
    GameObject& bar =
        kit::group(parent, prefix + "Totals", {Anchor::Top, Vec2(0.f, -38.f), Vec2(640.f, 60.f)});
    Totals t;
    struct Item {
        const char* sprite;
        Color color;
        Text** out;
        const char* name;
    };
    // Each row holds the address of a field in `t`, so one loop can fill all three. The rows must
    // stay in the order coins, score, stars, because labelNames is read with the same index.
    Item items[3] = {{"coin", theme::kAccent, &t.coins, "Coins"},
                     {"trophy", theme::kBlue, &t.score, "Score"},
                     {"star", Color::hex(0xFFE066), &t.stars, "Stars"}};
    for (int i = 0; i < 3; ++i) {
        // Centres fall at -210, 0 and 210; pills 190 wide leave 20 between neighbours and fit the
        // 640 bar.
        float x = -210.f + 210.f * i;
        GameObject& pill = kit::panel(bar, prefix + items[i].name + "Pill",
                                      {Anchor::Center, Vec2(x, 0.f), Vec2(190.f, 48.f)}, theme::kShade, 24.f);
        kit::image(pill, prefix + items[i].name + "Icon", {Anchor::Left, Vec2(26.f, 0.f), Vec2(34.f, 34.f)},
                   items[i].color, items[i].sprite);
        Text& value = kit::label(pill, labelNames[static_cast<size_t>(i)], "0",
                                 {Anchor::Center, Vec2(18.f, 0.f), Vec2(130.f, 44.f)}, 28.f);
        value.bold = true;
        *items[i].out = &value;
    }
    return t;
}

Loading loadingOverlay(GameObject& parent, const std::string& name) {
    Loading l;
    GameObject& root =
        kit::panel(parent, name, {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, Color::hex(0x0B1426, 0.96f), 0.f);
    l.root = &root;
    Text& title = kit::label(root, name + "Text", "LOADING",
                             {Anchor::Center, Vec2(0.f, 60.f), Vec2(600.f, 80.f)}, 54.f);
    title.bold = true;
    kit::image(root, name + "Icon", {Anchor::Center, Vec2(0.f, 150.f), Vec2(120.f, 80.f)}, theme::kAccent,
               "car");
    l.fill = &kit::progressBar(root, "loadingfill", {Anchor::Center, Vec2(0.f, -30.f), Vec2(640.f, 30.f)});
    l.percent =
        &kit::label(root, "ProgressText", "", {Anchor::Center, Vec2(0.f, -80.f), Vec2(300.f, 44.f)}, 30.f);
    root.SetActive(false);
    return l;
}

Notice notice(GameObject& parent, const std::string& name, const std::string& title,
              const std::string& message, Vec2 cardSize) {
    Notice n;
    GameObject& shade = kit::panel(parent, name, {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, theme::kShade, 0.f);
    // The modal and pop-in components sit on the shade because that is the object switched on and
    // off. The pop-in targets the card, so only the card scales and the shade keeps its full size.
    shade.add<ModalPanel>();
    n.root = &shade;
    GameObject& card = kit::panel(
        shade, name + "Card", {Anchor::Center, Vec2(0.f, kit::aboveBanner()), cardSize}, theme::kPanel, 22.f);
    PanelPopIn& pop = shade.add<PanelPopIn>();
    pop.target = Ref<GameObject>(card);
    pop.startScale = 0.8f;
    pop.duration = 0.25f;
    n.card = &card;
    Text& t =
        kit::label(card, name + "Title", title,
                   {Anchor::Top, Vec2(0.f, -40.f), Vec2(cardSize.x - 40.f, 56.f)}, 38.f, theme::kAccent);
    t.bold = true;
    n.message = &kit::label(card, name + "Message", message,
                            {Anchor::Center, Vec2(0.f, 10.f), Vec2(cardSize.x - 60.f, 90.f)}, 28.f);
    shade.SetActive(false);
    return n;
}

// The button keeps the callable, so whatever it captured by reference has to live as long as the
// button can be clicked.
void onClick(Button& b, std::function<void()> call) {
    b.onClick.add(std::move(call));
}

// The mesh is built on the first call and the same pointer is returned from then on, so a change
// to it would show in every box. Each face gets its own four vertices, 24 in all, because the
// corners need a different normal per face.
MeshPtr unitBox() {
    static const MeshPtr mesh = [] {
        auto m = std::make_shared<Mesh>();
        const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const Vec3& n : normals) {
            // The helper axis must not be parallel to the normal or the cross product below would
            // be zero, so the two Y faces use X and the other four use Y.
            Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
            Vec3 v = glm::cross(n, u);
            uint32_t base = static_cast<uint32_t>(m->positions.size());
            const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const Vec2& c : corners) {
                // For n = (1,0,0), u is (0,1,0) and v is (0,0,1), so corner (-1,-1) lands at
                // (0.5,-0.5,-0.5) with uv (0,0).
                m->positions.push_back(0.5f * (n + c.x * u + c.y * v));
                m->normals.push_back(n);
                m->uvs.push_back({(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
            }
            // Wind counter-clockwise seen from outside.
            bool flip = glm::dot(glm::cross(u, v), n) < 0.f;
            uint32_t tri[6] = {0, 1, 2, 0, 2, 3};
            if (flip) std::swap(tri[1], tri[2]), std::swap(tri[4], tri[5]);
            for (uint32_t i : tri) m->indices.push_back(base + i);
        }
        m->computeBounds();
        return MeshPtr(m);
    }();
    return mesh;
}

MeshRenderer& box(GameObject& parent, const std::string& name, Vec3 position, Vec3 size, Color color) {
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.transform().localPosition = position;
    // The mesh has edges of length 1, so the scale is the size itself: a size of (4,1,2) reaches 2
    // to each side of `position` along x.
    o.transform().localScale = size;
    Material m;
    m.color = color;
    return o.add<MeshRenderer>(unitBox(), m);
}

Prefab showroomCar(int index, bool paintable) {
    return Prefab{"ShowroomCar" + std::to_string(index), [index, paintable](GameObject& root) {
                      buildCar(root, index, CarBuildMode::Showroom);
                      // The body can only be looked up once buildCar has run. Without a body or
                      // its renderer the car stays as built, with no paint components.
                      CarBody* body = root.get<CarBody>();
                      if (!paintable || !body || !body->bodyRenderer) return;
                      body->bodyRenderer->gameObject().add<hexColorGetter_Zell>();
                      // Added after the colour getter, so the picker starts from the stored paint.
                      auto& tester = root.add<ColorPickerTester>();
                      for (const PaintSection& section : body->paintSections) {
                          Array2D paint{section.renderers, section.materialNumbers};
                          // One material number per renderer; a shorter list means the same slot.
                          int last = paint._materialNumbers.empty() ? 0 : paint._materialNumbers.back();
                          // Four renderers with the list {2} become {2,2,2,2}, and an empty list
                          // becomes all zeros. A list longer than the renderers is cut to their
                          // number.
                          paint._materialNumbers.resize(paint.pickerRenderer.size(), last);
                          tester.colorSections.push_back(std::move(paint));
                      }
                  }};
}

}  // namespace sl::menu_kit
