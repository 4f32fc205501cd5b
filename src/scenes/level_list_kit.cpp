#include "scenes/level_list_kit.h"

#include "menus/level_cards.h"
#include "menus/level_selection.h"
#include "platform/ui/grid_layout.h"
#include "scenes/menu_kit.h"
#include "scenes/service_objects.h"
#include "scenes/tutorial_hint.h"
#include "world/level_folder.h"

namespace sl {
namespace {

using kit::Layout;
// Used for both the grid's columns and the row count below, which must agree for the cell height
// to fit.
constexpr int kColumns = 7;
const Color kStarOn = Color::hex(0xFFE066);
const Color kStarOff = Color::hex(0x0B1426, 0.45f);

// One level's card: its number, its stars and best time, and a padlock in the corner while locked.
void buildCard(GameObject& grid, levelselection_Zell& list, LevelCardRecords& records, int index,
               Color accent) {
    namespace theme = kit::theme;
    const std::string n = std::to_string(index + 1);
    Button& b = kit::button(grid, "Level" + n, "", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, accent);
    GameObject& card = b.gameObject();
    kit::label(card, "LevelCaption" + n, "LEVEL", {Anchor::Top, Vec2(0.f, -19.f), Vec2(140.f, 30.f)}, 24.f,
               Color::hex(0xE0E8FF));
    Text& number =
        kit::label(card, "LevelNumber" + n, n, {Anchor::Center, Vec2(0.f, 12.f), Vec2(140.f, 60.f)}, 56.f);
    number.bold = true;
    number.outline = true;

    LevelCardRecords::Card shown;
    for (int k = 0; k < 3; ++k) {
        Layout at{Anchor::Bottom, Vec2(-30.f + 30.f * k, 46.f), Vec2(26.f, 26.f)};
        kit::image(card, "LevelStarSlot" + n + "_" + std::to_string(k), at, kStarOff, "star");
        Image& star = kit::image(card, "LevelStar" + n + "_" + std::to_string(k), at, kStarOn, "star");
        star.gameObject().SetActive(false);
        shown.stars[static_cast<size_t>(k)] = Ref<GameObject>(star.gameObject());
    }
    // The best time, once there is one.
    GameObject& row =
        kit::group(card, "LevelBestRow" + n, {Anchor::Bottom, Vec2(0.f, 18.f), Vec2(140.f, 30.f)});
    kit::image(row, "LevelBestIcon" + n, {Anchor::Left, Vec2(16.f, 0.f), Vec2(22.f, 22.f)},
               Color::hex(0xE0E8FF), "clock");
    Text& best = kit::label(row, "LevelBest" + n, "-", {Anchor::Left, Vec2(84.f, 0.f), Vec2(104.f, 30.f)},
                            24.f, Color::hex(0xE0E8FF), TextAlign::Left);
    row.SetActive(false);
    shown.row = Ref<GameObject>(row);
    shown.bestTime = Ref<Text>(best);
    records.cards.push_back(shown);

    GameObject& lock = kit::panel(card, "Lock" + n, {Anchor::TopRight, Vec2(-20.f, -20.f), Vec2(40.f, 40.f)},
                                  Color::hex(0x0B1426, 0.9f), 20.f);
    kit::image(lock, "LockIcon" + n, {Anchor::Center, Vec2(0.f), Vec2(26.f, 26.f)}, theme::kText, "lock");

    menu_kit::onClick(b, [&list, index] { list.levelClick(index); });
    list.levels.push_back(b);
    list.locked.push_back(lock);
}

}  // namespace

void buildLevelList(Engine& e, const std::string& title, const std::string& trackFolder, Color accent) {
    addServiceObjects(e);
    e.renderSettings().skybox = "day";
    GameObject& controller = e.CreateObject("levelselection_Zell");
    levelselection_Zell& list = controller.add<levelselection_Zell>();
    LevelCardRecords& records = controller.add<LevelCardRecords>();

    GameObject& ui = kit::canvas(e, "LevelSelectionCanvas");
    kit::panel(ui, "Background", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, Color::hex(0x12203D), 0.f);
    menu_kit::Totals totals =
        menu_kit::totalsBar(ui, "Level", {"upperlayerText0", "upperlayerText1", "upperlayerText2"});
    list.upperlayerText = {*totals.coins, *totals.score, *totals.stars};
    Text& heading =
        kit::label(ui, "ListTitle", title, {Anchor::Top, Vec2(0.f, -118.f), Vec2(800.f, 60.f)}, 48.f);
    heading.bold = true;
    heading.outline = true;

    // The cards fill the width between the title and the banner strip: seven to a row, all twenty
    // in view on any landscape screen, so the strip never needs to scroll.
    const float top = 160.f, bottom = kit::bannerStrip().y + 8.f;
    GameObject& view = kit::group(
        ui, "container", {Anchor::Stretch, Vec2(0.f, (bottom - top) * 0.5f), Vec2(0.f, top + bottom)});
    ScrollStrip& strip = view.add<ScrollStrip>();
    strip.viewWidth = 1280.f;
    strip.contentWidth = 0.f;
    list.container = strip;
    const int levelTotal = levelCount(trackFolder);
    GridLayout& grid = view.add<GridLayout>();
    grid.columns = kColumns;
    grid.spacing = {14.f, 12.f};
    grid.padding = {30.f, 0.f};
    const int rows = std::max(1, (levelTotal + kColumns - 1) / kColumns);
    grid.cellHeight =
        std::min(142.f, (720.f - top - bottom - grid.spacing.y * static_cast<float>(rows - 1)) / rows);
    for (int i = 0; i < levelTotal; ++i) buildCard(view, list, records, i, accent);

    Button& back =
        kit::iconButton(ui, "backBtn", "arrow_left", {Anchor::TopLeft, Vec2(50.f, -40.f), Vec2(64.f, 64.f)});
    menu_kit::onClick(back, [&list] { list.backBtn(); });

    GameObject& layer = kit::canvas(e, "TutorialCanvas", 10);
    // Above the first card, between the back button and the totals, so it covers no card.
    list.Tutstates = *kit::tutorialHint(layer, "Tutstates", "Tap LEVEL 1 to start",
                                        {Anchor::TopLeft, Vec2(208.f, -48.f), Vec2(216.f, 76.f)},
                                        kit::HintArrow::Down, false, nullptr, -97.f)
                          .root;
    menu_kit::Loading loading = menu_kit::loadingOverlay(layer, "loading");
    list.loading = *loading.root;
    list.loadingfill = *loading.fill;
}

}  // namespace sl
