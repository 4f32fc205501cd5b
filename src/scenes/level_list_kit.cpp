#include "scenes/level_list_kit.h"

#include "menus/level_selection.h"
#include "platform/physics/level_folder.h"
#include "scenes/menu_kit.h"
#include "scenes/service_objects.h"

namespace sl {
namespace {
constexpr float kSpacing = 484.f;
constexpr float kFirstX = 138.f;
}  // namespace

float levelButtonX(int index) {
    return kFirstX + kSpacing * static_cast<float>(index);
}

void buildLevelList(Engine& e, const std::string& title, const std::string& trackFolder, Color accent) {
    namespace theme = kit::theme;
    addServiceObjects(e);
    e.renderSettings().skybox = "day";
    GameObject& controller = e.CreateObject("levelselection_Zell");
    levelselection_Zell& list = controller.add<levelselection_Zell>();

    GameObject& ui = kit::canvas(e, "LevelSelectionCanvas");
    kit::panel(ui, "Background", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, Color::hex(0x12203D), 0.f);
    menu_kit::Totals totals =
        menu_kit::totalsBar(ui, "Level", {"upperlayerText0", "upperlayerText1", "upperlayerText2"});
    list.upperlayerText = {*totals.coins, *totals.score, *totals.stars};
    Text& heading =
        kit::label(ui, "ListTitle", title, {Anchor::Top, Vec2(0.f, -120.f), Vec2(800.f, 70.f)}, 50.f);
    heading.bold = true;
    heading.outline = true;

    GameObject& view = kit::group(ui, "container", {Anchor::Center, Vec2(0.f, -40.f), Vec2(1280.f, 340.f)});
    ScrollStrip& strip = view.add<ScrollStrip>();
    strip.viewWidth = 1280.f;
    const int levelTotal = levelCount(trackFolder);
    strip.contentWidth = levelButtonX(levelTotal - 1) + kFirstX;
    list.container = strip;
    // A road runs along the strip from level to level.
    GameObject& road = kit::panel(
        view, "Road", {Anchor::Left, Vec2(strip.contentWidth * 0.5f, 0.f), Vec2(strip.contentWidth, 70.f)},
        Color::hex(0x2B3140), 0.f);
    for (float x = 40.f; x < strip.contentWidth; x += 90.f)
        kit::image(road, "RoadDash" + std::to_string(static_cast<int>(x)),
                   {Anchor::Left, Vec2(x, 0.f), Vec2(46.f, 8.f)}, Color::hex(0xFFD54F, 0.8f));
    for (int i = 0; i < levelTotal; ++i) {
        const std::string n = std::to_string(i + 1);
        Button& b = kit::button(view, "Level" + n, "",
                                {Anchor::Left, Vec2(levelButtonX(i), 0.f), Vec2(220.f, 280.f)}, accent);
        GameObject& card = b.gameObject();
        kit::label(card, "LevelCaption" + n, "LEVEL", {Anchor::Top, Vec2(0.f, -50.f), Vec2(200.f, 40.f)},
                   28.f, Color::hex(0xE0E8FF));
        Text& number = kit::label(card, "LevelNumber" + n, n,
                                  {Anchor::Center, Vec2(0.f, -10.f), Vec2(200.f, 130.f)}, 110.f);
        number.bold = true;
        number.outline = true;
        GameObject& lock = kit::panel(card, "Lock" + n, {Anchor::Stretch, Vec2(0.f), Vec2(0.f)},
                                      Color::hex(0x0B1426, 0.9f), 16.f);
        kit::image(lock, "LockIcon" + n, {Anchor::Center, Vec2(0.f, 0.f), Vec2(110.f, 110.f)}, theme::kText,
                   "lock");
        menu_kit::onClick(b, [&list, i] { list.levelClick(i); });
        list.levels.push_back(b);
        list.locked.push_back(lock);
    }
    kit::label(ui, "SwipeHint", "< swipe for more levels >",
               {Anchor::Bottom, Vec2(0.f, 60.f), Vec2(600.f, 36.f)}, 22.f, Color::hex(0xB9CCF2));
    Button& back =
        kit::iconButton(ui, "backBtn", "arrow_left", {Anchor::TopLeft, Vec2(50.f, -40.f), Vec2(64.f, 64.f)});
    menu_kit::onClick(back, [&list] { list.backBtn(); });

    GameObject& layer = kit::canvas(e, "TutorialCanvas", 10);
    list.Tutstates = *menu_kit::hint(layer, "Tutstates", "Tap LEVEL 1 to start",
                                     {Anchor::Left, Vec2(190.f, -260.f), Vec2(300.f, 80.f)}, '^')
                          .root;
    menu_kit::Loading loading = menu_kit::loadingOverlay(layer, "loading");
    list.loading = *loading.root;
    list.loadingfill = *loading.fill;
}

}  // namespace sl
