// Mode selection: the first racing mode, the stunt mode and free roam.
#include "core/scene_names.h"
#include "menus/mode_selection.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_kit.h"
#include "scenes/service_objects.h"
#include "scenes/tutorial_hint.h"

namespace sl {

void buildModeSelectionScene(Engine& e) {
    addServiceObjects(e);
    namespace theme = kit::theme;
    e.renderSettings().skybox = "sunset";
    GameObject& controller = e.CreateObject("modeselection_Zell");
    modeselection_Zell& modes = controller.add<modeselection_Zell>();

    GameObject& ui = kit::canvas(e, "ModeSelectionCanvas");
    kit::panel(ui, "Background", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, Color::hex(0x12203D), 0.f);
    menu_kit::Totals totals =
        menu_kit::totalsBar(ui, "Mode", {"upperlayerText0", "upperlayerText1", "upperlayerText2"});
    modes.upperlayerText = {*totals.coins, *totals.score, *totals.stars};
    Text& title = kit::label(ui, "ModeTitle", "CHOOSE A MODE",
                             {Anchor::Top, Vec2(0.f, -112.f), Vec2(800.f, 60.f)}, 48.f);
    title.bold = true;
    title.outline = true;

    struct Card {
        const char* name;
        const char* caption;
        const char* blurb;
        const char* sprite;
        Color color;
    };
    const Card cards[3] = {
        {scene_names::kLevelSelection, "RACING", "20 tracks against the clock", "car", theme::kBlue},
        {scene_names::kLevelSelectionStunt, "STUNTS", "20 tracks of loops and jumps", "stunt",
         Color::hex(0x8E44AD)},
        {scene_names::kFreeMode, "FREE ROAM", "Drive the open map, find gifts", "steering", theme::kGreen},
    };
    for (int i = 0; i < 3; ++i) {
        Button& b = kit::button(ui, cards[i].name, "",
                                {Anchor::Center, Vec2(-390.f + 390.f * i, -64.f), Vec2(340.f, 340.f)},
                                cards[i].color);
        GameObject& card = b.gameObject();
        kit::image(card, std::string(cards[i].name) + "Icon",
                   {Anchor::Center, Vec2(0.f, 60.f), Vec2(130.f, 130.f)}, theme::kText, cards[i].sprite);
        Text& caption = kit::label(card, std::string(cards[i].name) + "Caption", cards[i].caption,
                                   {Anchor::Center, Vec2(0.f, -46.f), Vec2(320.f, 56.f)}, 42.f);
        caption.bold = true;
        kit::label(card, std::string(cards[i].name) + "Blurb", cards[i].blurb,
                   {Anchor::Center, Vec2(0.f, -112.f), Vec2(316.f, 64.f)}, 24.f, Color::hex(0xE0E8FF));
        if (i < 2) {
            std::string scene = cards[i].name;
            menu_kit::onClick(b, [&modes, scene] { modes.SceneLoad(scene); });
        } else {
            menu_kit::onClick(b, [&modes] { modes.FreeMode(); });
        }
    }
    Button& back =
        kit::iconButton(ui, "back", "arrow_left", {Anchor::TopLeft, Vec2(50.f, -40.f), Vec2(64.f, 64.f)});
    menu_kit::onClick(back, [&modes] { modes.back(); });

    GameObject& layer = kit::canvas(e, "TutorialCanvas", 10);
    modes.Tutstates =
        *kit::tutorialHint(layer, "Tutstates", "Start with RACING",
                           {Anchor::Center, Vec2(-390.f, 186.f), Vec2(300.f, 60.f)}, kit::HintArrow::Down)
             .root;
    menu_kit::Loading loading = menu_kit::loadingOverlay(layer, "loading");
    modes.loading = *loading.root;
    modes.loadingfill = *loading.fill;
}

}  // namespace sl
