// The main menu scene: the showroom with the shown car, the main view, the garage view and the
// upgrade view, with the panels over them.
#include <algorithm>
#include <string>

#include "gameplay/camera_move.h"
#include "gameplay/sprite_changer.h"
#include "menus/close_panel.h"
#include "menus/garage_rotator.h"
#include "menus/loading_script.h"
#include "menus/main_menu_controller.h"
#include "menus/menu_looks.h"
#include "menus/paint.h"
#include "menus/track_editor_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/music_fade.h"
#include "platform/ui/model_picture.h"
#include "platform/ui/page_tabs.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_kit.h"
#include "scenes/monetization_panels.h"
#include "scenes/service_objects.h"
#include "scenes/showroom.h"
#include "scenes/tutorial_hint.h"
#include "services/marketing_icon_script.h"
#include "services/marketing_script.h"
#include "upgrades/upgrade_level_inc.h"
#include "upgrades/upgrade_preference_setter.h"
#include "upgrades/upgrade_tables.h"
#include "upgrades/upgrader.h"
#include "world/car_builder.h"

namespace sl {
namespace {

using kit::Layout;
namespace theme = kit::theme;

// The handles that the builders below pass along. It is a local of buildMainScene and is gone once
// the scene is built, so a click handler must capture the controller, upgrader or levels component
// itself and never this struct. The members are filled by position, so their order has to match
// the initialiser in buildMainScene.
struct Scene {
    Engine& e;
    MainMenuController_Zell& menu;
    Upgrader_Zell& upgrader;
    UpgradeLevelInc& levels;
    GameObject& ui;
    // Every car of the car file is in the garage; those with upgrade keys (0..9) also get an
    // upgrade panel and a paint picker.
    int garageCars = carCount();
    // The smaller count wins, so a short car file never leads to upgrade panels for cars that do
    // not exist. With 12 cars and a kUpgradeCars of 10, garageCars is 12 and upgradeCars 10, which
    // leaves cars 10 and 11 with a garage card but no upgrades or paint.
    int upgradeCars = std::min(carCount(), kUpgradeCars);
};

// A button that reports itself to the main menu's router.
Button& routed(Scene& s, GameObject& parent, const std::string& name, const std::string& caption,
               Layout layout, Color color = theme::kBlue, float fontSize = 30.f) {
    // The handler keeps plain pointers to the controller and the button because the Scene it is
    // built from does not outlive the set-up. The router receives nothing but the button, so check
    // MainMenuController_Zell::ButtonClick before renaming a button made here.
    Button& b = kit::button(parent, name, caption, layout, color, fontSize);
    MainMenuController_Zell* menu = &s.menu;
    Button* self = &b;
    menu_kit::onClick(b, [menu, self] { menu->ButtonClick(*self); });
    return b;
}

// The same wiring as routed(), for a button that shows a sprite instead of a caption.
Button& routedIcon(Scene& s, GameObject& parent, const std::string& name, const std::string& sprite,
                   Layout layout, Color color = theme::kBlue) {
    Button& b = kit::iconButton(parent, name, sprite, layout, color);
    MainMenuController_Zell* menu = &s.menu;
    Button* self = &b;
    menu_kit::onClick(b, [menu, self] { menu->ButtonClick(*self); });
    return b;
}

void buildShowroom(Scene& s) {
    Engine& e = s.e;
    const showroom::Stand stand = showroom::build(e);
    GameObject& cam = e.CreateObject("ShowroomCamera");
    // Off to the right of the stand, so the car stays clear of the panels on the right.
    cam.transform().localPosition = {2.6f, 3.0f, 10.f};
    cam.transform().localRotation = eulerDegrees(-12.f, 0.f, 0.f);
    cam.add<Camera>().fieldOfView = 50.f;
    CameraMove_Zell& drag = cam.add<CameraMove_Zell>();
    drag.isGarage = true;
    drag.canDrag = true;
    drag.newXValue = -200.f;  // the car's nose towards the camera
    // The garage turns the car it shows, through the drag camera once that has published itself.
    s.menu.carShown.add([](GameObject& car) {
        if (CameraMove_Zell* shown = CameraMove_Zell::instance.get()) shown->target = Ref<GameObject>(car);
    });

    stand.parent->add<GarageRotator_Zell>().speed = 0.35f;
    // A newly shown car slides in from the right onto the stand.
    GameObject& point = e.CreateObject("CarPoint");
    point.transform().localPosition = {9.f, showroom::kStandTop, 0.f};
    point.transform().localRotation = eulerDegrees(0.f, 210.f, 0.f);
    s.menu.CarParentMover = *stand.mover;
    s.menu.CarParent = *stand.parent;
    s.menu.CarPoint = point;
    s.menu.speed = 7.f;
    for (int i = 0; i < s.garageCars; ++i)
        s.menu.vehicalList.push_back(menu_kit::showroomCar(i, i < s.upgradeCars));
}

void buildAudio(Scene& s) {
    GameObject& music = s.e.CreateObject("music");
    AudioSource& m = music.add<AudioSource>("menu_music", true);
    m.playOnAwake = true;
    // It plays on through the screens after the menu, giving way to a level's or free roam's own.
    music.add<MusicFade>().givesWay = true;
    GameObject& sound = s.e.CreateObject("sound");
    sound.add<AudioSource>("click");
    sound.setTag("UiClick");
    s.menu.music = music;
    s.menu.sound = sound;
}

// The cross-promotion corner: four icons of our other titles, each opening its store page. They
// stay hidden until their release date (deployment values); the first two cycle their pictures.
void buildPromotion(Scene& s, GameObject& parent) {
    GameObject& caption =
        kit::label(parent, "MoreGames", "MORE GAMES",
                   {Anchor::BottomLeft, Vec2(200.f, 150.f), Vec2(360.f, 34.f)}, 24.f, Color::hex(0xB9CCF2))
            .gameObject();
    const Color tiles[4] = {Color::hex(0x7E57C2), Color::hex(0x26A69A), Color::hex(0xEF5350),
                            Color::hex(0x42A5F5)};
    const std::vector<std::string> pictures[4] = {
        {"promo_bike", "promo_truck", "promo_parking", "promo_mountain", "promo_plane", "promo_boat",
         "promo_helicopter"},
        {"promo_train", "promo_rocket", "promo_bus", "promo_flag"},
        {"promo_parking"},
        {"promo_truck"},
    };
    std::vector<Ref<GameObject>> icons;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "PromoGame" + std::to_string(i + 1);
        GameObject& tile =
            kit::panel(parent, name + "Tile",
                       {Anchor::BottomLeft, Vec2(65.f + 90.f * i, 90.f), Vec2(78.f, 78.f)}, tiles[i], 18.f);
        // The button's own image carries the picture, so a sprite changer on it swaps what shows.
        Button& b = kit::button(tile, name, "", {Anchor::Stretch, Vec2(0.f), Vec2(12.f)}, theme::kText);
        Image* picture = b.gameObject().get<Image>();
        picture->sprite = pictures[i].front();
        picture->cornerRadius = 0.f;
        if (pictures[i].size() > 1) b.gameObject().add<SpriteChanger>().sprites = pictures[i];
        MainMenuController_Zell* menu = &s.menu;
        Button* self = &b;
        menu_kit::onClick(b, [menu, self] { menu->ButtonClick(*self); });
        tile.SetActive(false);
        icons.push_back(tile);
    }
    caption.SetActive(false);

    // Icons 1 and 2 with the caption follow the promotion's own release date; 3 and 4 the ad
    // manager's release gate.
    GameObject& marketing = s.e.CreateObject("Marketing");
    MarketingScript& own = marketing.add<MarketingScript>();
    own.Day = 1;
    own.Month = 3;
    own.Year = 2026;
    own.marketingICONS = {icons[0], icons[1], Ref<GameObject>(caption)};
    marketing.add<MarketingIconScript>().marketingICONS = {icons[2], icons[3]};
    s.menu.promoLinks = addPromotionLinks(marketing);
}

void buildMainView(Scene& s) {
    MainMenuController_Zell& menu = s.menu;
    GameObject& mainBg = kit::group(s.ui, "MainBg", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
    menu.MainBg = mainBg;
    GameObject& hide = kit::group(mainBg, "upgradeHide", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
    menu.upgradeHide = hide;

    menu_kit::Totals totals = menu_kit::totalsBar(hide, "Main", {"coinsText", "scoreText", "StarText"});
    menu.coinsText = *totals.coins;
    menu.scoreText = *totals.score;
    menu.StarText = *totals.stars;
    routed(s, hide, "FreeCoins", "FREE", {Anchor::Top, Vec2(-380.f, -38.f), Vec2(110.f, 48.f)}, theme::kGreen,
           24.f);
    routed(s, hide, "BuyCoins", "SHOP", {Anchor::Top, Vec2(380.f, -38.f), Vec2(110.f, 48.f)}, theme::kAccent,
           24.f);

    Text& title = kit::label(hide, "Title", "STUNTLINE",
                             {Anchor::TopLeft, Vec2(230.f, -110.f), Vec2(420.f, 80.f)}, 64.f);
    title.bold = true;
    title.outline = true;
    routed(s, hide, "Play", "PLAY", {Anchor::BottomRight, Vec2(-190.f, 120.f), Vec2(300.f, 110.f)},
           theme::kGreen, 52.f);
    // The track editor: build a track of one's own and share it.
    Button& create =
        kit::button(hide, "CREATE", "CREATE", {Anchor::BottomRight, Vec2(-190.f, 240.f), Vec2(300.f, 88.f)},
                    theme::kAccent, 40.f);
    menu_kit::onClick(create, [] { TrackEditorController::openFromMenu(); });
    // Far enough apart for a fingertip each on the smallest phone.
    routedIcon(s, hide, "Setting", "gear", {Anchor::TopRight, Vec2(-140.f, -40.f), Vec2(60.f, 60.f)});
    routedIcon(s, hide, "Exit", "close", {Anchor::TopRight, Vec2(-44.f, -40.f), Vec2(60.f, 60.f)},
               theme::kRed);

    Button& ach = kit::button(hide, "Achievements", "AWARDS",
                              {Anchor::Left, Vec2(110.f, 40.f), Vec2(180.f, 64.f)}, theme::kPanelLight, 24.f);
    menu_kit::onClick(ach, [&menu] { menu.Achievement(); });
    Button& board =
        kit::button(hide, "Leaderboard", "RANKS", {Anchor::Left, Vec2(110.f, -56.f), Vec2(180.f, 64.f)},
                    theme::kPanelLight, 24.f);
    menu_kit::onClick(board, [&menu] { menu.LeaderBoard(); });
    Button& signIn = addGamesSignIn(hide, {Anchor::Left, Vec2(110.f, 136.f), Vec2(180.f, 64.f)});
    SignInButtonLook& look = signIn.gameObject().add<SignInButtonLook>();
    look.background = Ref<Image>(signIn.gameObject().get<Image>());
    if (GameObject* caption = signIn.gameObject().findChild("SignInText"))
        look.caption = Ref<Text>(caption->get<Text>());

    buildPromotion(s, hide);
}

void buildPropertyBars(Scene& s, GameObject& parent) {
    MainMenuController_Zell& menu = s.menu;
    GameObject& property =
        kit::group(parent, "property", {Anchor::BottomLeft, Vec2(180.f, 226.f), Vec2(320.f, 180.f)});
    menu.property = property;
    const char* names[4] = {"SPEED", "NITRO", "ACCEL", "HANDLING"};
    const char* fields[4] = {"speedProperty", "nitroProperty", "accelProperty", "strProperty"};
    std::vector<Ref<Image>>* bars[4] = {&menu.speedProperty, &menu.nitroProperty, &menu.accelProperty,
                                        &menu.strProperty};
    for (int c = 0; c < s.garageCars; ++c) {
        GameObject& card = kit::panel(property, "properties" + std::to_string(c),
                                      {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, theme::kPanel, 18.f);
        menu.properties.push_back(card);
        for (int k = 0; k < 4; ++k) {
            float y = 60.f - 40.f * k;
            kit::label(card, std::string(names[k]) + "Label" + std::to_string(c), names[k],
                       {Anchor::Left, Vec2(80.f, y), Vec2(136.f, 32.f)}, 24.f, Color::hex(0xB9CCF2),
                       TextAlign::Left);
            Image& bar = kit::progressBar(card, std::string(fields[k]) + std::to_string(c),
                                          {Anchor::Left, Vec2(230.f, y), Vec2(160.f, 18.f)},
                                          k == 1 ? theme::kBlue : theme::kAccent);
            bars[k]->push_back(bar);
        }
        card.SetActive(false);
    }
    property.SetActive(false);
}

// The selector along the bottom: a picture of each car drawn from its model, with its name, the
// shown car's highlight and a padlock on the cars not owned yet. Dragging the strip reports its
// position to the controller.
void buildCarSelector(Scene& s, GameObject& controls) {
    MainMenuController_Zell& menu = s.menu;
    GameObject& models = s.e.CreateObject("CarPictureModels");
    models.SetActive(false);
    GameObject& selector = kit::panel(
        controls, "CarSelector", {Anchor::Bottom, Vec2(0.f, 66.f), Vec2(1250.f, 124.f)}, theme::kShade, 20.f);
    CarSelectorLook& look = selector.add<CarSelectorLook>();
    // Tiles big enough for a fingertip and for their names in readable letters on the smallest phone.
    constexpr float kSlot = 196.f;
    GameObject& names = kit::group(selector, "carNameContainer", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
    ScrollStrip& strip = names.add<ScrollStrip>();
    strip.viewWidth = 1250.f;
    strip.contentWidth = kSlot * static_cast<float>(s.garageCars) + 10.f;
    strip.onValueChanged.add([&menu](float x) { menu.CointainerPos(x); });
    for (int c = 0; c < s.garageCars; ++c) {
        const std::string n = std::to_string(c);
        float x = 5.f + kSlot * (static_cast<float>(c) + 0.5f);
        GameObject& glow =
            kit::panel(names, "highlighter" + n, {Anchor::Left, Vec2(x, 0.f), Vec2(kSlot - 4.f, 118.f)},
                       theme::kAccent, 16.f);
        glow.SetActive(false);
        menu.highlighter.push_back(glow);
        Button& b = kit::button(names, "Car" + n, "", {Anchor::Left, Vec2(x, 0.f), Vec2(kSlot - 14.f, 106.f)},
                                theme::kPanelLight, 20.f);
        menu_kit::onClick(b, [&menu, c] { menu.right(c); });

        GameObject& model = s.e.CreateObject("CarPictureModel" + n, &models);
        buildCar(model, c, CarBuildMode::Showroom);
        Image& picture =
            kit::image(b.gameObject(), "CarPicture" + n, {Anchor::Top, Vec2(0.f, -35.f), Vec2(150.f, 64.f)},
                       Color::hex(0xFFFFFF, 0.85f), "car");
        picture.gameObject().add<ModelPicture>().model = Ref<GameObject>(model);
        look.models.push_back(Ref<GameObject>(model));
        kit::label(b.gameObject(), "CarLabel" + n, carDisplayName(c),
                   {Anchor::Bottom, Vec2(0.f, 18.f), Vec2(176.f, 30.f)}, 24.f, Color::hex(0xE0E8FF));

        GameObject& lock = kit::panel(b.gameObject(), "CarLock" + n,
                                      {Anchor::TopRight, Vec2(-15.f, -15.f), Vec2(26.f, 26.f)},
                                      Color::hex(0x0B1426, 0.9f), 13.f);
        kit::image(lock, "CarLockIcon" + n, {Anchor::Center, Vec2(0.f), Vec2(18.f, 18.f)}, theme::kText,
                   "lock");
        lock.SetActive(c != 0);
        look.locks.push_back(Ref<GameObject>(lock));
    }
}

void buildGarageView(Scene& s) {
    MainMenuController_Zell& menu = s.menu;
    GameObject& carBg = kit::group(s.ui, "CarBg", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
    menu.CarBg = carBg;
    menu_kit::Totals totals =
        menu_kit::totalsBar(carBg, "Garage", {"totalCoins", "totalCarSoretext", "totalStarText"});
    menu.totalCoins = *totals.coins;
    menu.totalCarSoretext = *totals.score;
    menu.totalStarText = *totals.stars;

    Button& back = kit::iconButton(carBg, "CarBack", "arrow_left",
                                   {Anchor::TopLeft, Vec2(50.f, -40.f), Vec2(64.f, 64.f)});
    menu_kit::onClick(back, [&menu] { menu.Back(); });
    menu.simpleExit = back;

    GameObject& controls = kit::group(carBg, "disableonUpgrade", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
    menu.disableonUpgrade = controls;

    buildCarSelector(s, controls);
    // The car stand: its slider moves the stand (and the car on it) towards or away from the camera.
    // Outlined: the showroom's light panels may stand behind it on a wide screen.
    Text& standLabel =
        kit::label(controls, "CarStandLabel", "STAND",
                   {Anchor::TopLeft, Vec2(180.f, -180.f), Vec2(120.f, 36.f)}, 24.f, Color::hex(0xB9CCF2));
    standLabel.outline = true;
    Slider& stand =
        kit::slider(controls, "CarStandSlider", {Anchor::TopLeft, Vec2(180.f, -215.f), Vec2(240.f, 36.f)});
    stand.minValue = -2.5f;
    stand.maxValue = 2.5f;
    stand.setValueWithoutNotify(0.f);
    stand.onValueChanged.add([&menu](float z) { menu.CarContainer_Mover(z); });
    // The shown car's name banner.
    for (int c = 0; c < s.garageCars; ++c) {
        GameObject& banner =
            kit::panel(controls, "CarsNames" + std::to_string(c),
                       {Anchor::Top, Vec2(0.f, -110.f), Vec2(420.f, 62.f)}, theme::kPanel, 18.f);
        Text& name = kit::label(banner, "CarName" + std::to_string(c), carDisplayName(c),
                                {Anchor::Stretch, Vec2(0.f), Vec2(10.f, 4.f)}, 36.f, theme::kAccent);
        name.bold = true;
        banner.SetActive(false);
        menu.CarsNames.push_back(banner);
    }
    buildPropertyBars(s, controls);
    // The cars without upgrade steps show the stats of the car whose upgrades they drive with.
    if (auto* look = controls.findChild("CarSelector")->get<CarSelectorLook>())
        for (int c = s.upgradeCars; c < s.garageCars; ++c) {
            auto at = static_cast<size_t>(c);
            look->borrowedStats.push_back({c,
                                           {menu.speedProperty[at], menu.nitroProperty[at],
                                            menu.accelProperty[at], menu.strProperty[at]}});
        }

    // A car not owned yet says so beside its price, never over the model.
    GameObject& lock =
        kit::panel(controls, "_lock", {Anchor::BottomRight, Vec2(-190.f, 454.f), Vec2(190.f, 50.f)},
                   Color::hex(0x0B1426, 0.85f), 25.f);
    kit::image(lock, "_lockIcon", {Anchor::Left, Vec2(30.f, 0.f), Vec2(30.f, 30.f)}, theme::kText, "lock");
    kit::label(lock, "_lockText", "LOCKED", {Anchor::Center, Vec2(18.f, 0.f), Vec2(120.f, 40.f)}, 24.f).bold =
        true;
    menu._lock = lock;
    GameObject& priceLabel =
        kit::panel(controls, "priceLabel", {Anchor::BottomRight, Vec2(-190.f, 281.f), Vec2(300.f, 56.f)},
                   theme::kShade, 18.f);
    kit::image(priceLabel, "priceCoin", {Anchor::Left, Vec2(30.f, 0.f), Vec2(36.f, 36.f)}, theme::kAccent,
               "coin");
    menu.priceLabel = priceLabel;
    Text& price =
        kit::label(controls, "priceText", "0", {Anchor::BottomRight, Vec2(-170.f, 281.f), Vec2(220.f, 50.f)},
                   34.f, theme::kAccent);
    price.bold = true;
    menu.priceText = price;
    GameObject& carStar =
        kit::panel(controls, "CarStar", {Anchor::BottomRight, Vec2(-190.f, 281.f), Vec2(300.f, 56.f)},
                   theme::kShade, 18.f);
    kit::image(carStar, "CarStarIcon", {Anchor::Left, Vec2(30.f, 0.f), Vec2(36.f, 36.f)},
               Color::hex(0xFFE066), "star");
    menu.CarStarText =
        kit::label(carStar, "CarStarText", "", {Anchor::Center, Vec2(20.f, 0.f), Vec2(220.f, 50.f)}, 26.f);
    carStar.SetActive(false);
    menu.CarStar = carStar;

    Button& next =
        kit::button(controls, "nextbtn", "BUY",
                    {Anchor::BottomRight, Vec2(-190.f, 191.f), Vec2(300.f, 100.f)}, theme::kAccent, 44.f);
    menu_kit::onClick(next, [&menu] { menu.BuyVehical(); });
    menu.nextbtn = next.gameObject();
    menu.nextSprite = "arrow_right";
    Button& race =
        kit::button(controls, "racebtn", "RACE",
                    {Anchor::BottomRight, Vec2(-190.f, 191.f), Vec2(300.f, 100.f)}, theme::kGreen, 48.f);
    menu_kit::onClick(race, [&menu] { menu.BuyVehical(); });
    menu.racebtn = race.gameObject();

    GameObject& inAppSlot =
        kit::group(controls, "InAppSlot", {Anchor::BottomRight, Vec2(-190.f, 356.f), Vec2(300.f, 70.f)});
    for (int c = 1; c < s.garageCars; ++c) {
        GameObject& b = buildCarPurchaseButton(inAppSlot, c);
        b.SetActive(false);
        menu.InAppBuyButtons.push_back(b);
    }
    carBg.SetActive(false);
}

const Vec2 kUpgradeRow{636.f, 92.f};

void buildUpgradeRow(Scene& s, GameObject& panel, int car, int row) {
    MainMenuController_Zell& menu = s.menu;
    static const char* kTitles[4] = {"TOP SPEED", "NITRO", "ACCELERATION", "STEERING"};
    static const char* kButtons[4] = {"speed", "nitro", "accelarator", "steering"};
    static const char* kRangeFields[4] = {"speedText", "nitroText", "accelText", "steeringText"};
    static const char* kPriceFields[4] = {"speedCoinsText", "nitroCoinsText", "accelCoinsText",
                                          "steeringCoinsText"};
    static const char* kBarFields[4] = {"speedFillBar", "nitroFillBar", "accelFillBar", "strFillBar"};
    static const char* kMarkFields[4] = {"speedLevel", "nitroLevel", "accelLevel", "strLevel"};
    std::vector<Ref<Text>>* ranges[4] = {&menu.speedText, &menu.nitroText, &menu.accelText,
                                         &menu.steeringText};
    std::vector<Ref<Text>>* prices[4] = {&menu.speedCoinsText, &menu.nitroCoinsText, &menu.accelCoinsText,
                                         &menu.steeringCoinsText};
    std::vector<Ref<Image>>* bars[4] = {&s.upgrader.speedFillBar, &s.upgrader.nitroFillBar,
                                        &s.upgrader.accelFillBar, &s.upgrader.strFillBar};
    std::array<UpgradeLevelInc::Marks, 10>* marks[4] = {&s.levels.speedLevel, &s.levels.nitroLevel,
                                                        &s.levels.accelLevel, &s.levels.strLevel};
    const std::string id = std::string(kButtons[row]) + std::to_string(car);
    // A row a fingertip high and more, so its UPGRADE button is one on the smallest phone.
    GameObject& line =
        kit::panel(panel, id + "Row", {Anchor::Top, Vec2(0.f, -166.f - 100.f * row), kUpgradeRow},
                   theme::kPanelLight, 14.f);
    kit::label(line, id + "Title", kTitles[row], {Anchor::Left, Vec2(105.f, 18.f), Vec2(190.f, 32.f)}, 24.f,
               theme::kText, TextAlign::Left);
    ranges[row]->push_back(kit::label(line, std::string(kRangeFields[row]) + std::to_string(car), "",
                                      {Anchor::Left, Vec2(105.f, -18.f), Vec2(190.f, 32.f)}, 24.f,
                                      theme::kAccent, TextAlign::Left));
    bars[row]->push_back(kit::progressBar(line, std::string(kBarFields[row]) + std::to_string(car),
                                          {Anchor::Left, Vec2(294.f, 14.f), Vec2(160.f, 16.f)}));
    // The level marks: mark k shows k of four pips; only the current one is on.
    UpgradeLevelInc::Marks& row_marks = (*marks[row])[static_cast<size_t>(car)];
    for (int k = 0; k <= 4; ++k) {
        GameObject& mark =
            kit::group(line, std::string(kMarkFields[row]) + std::to_string(car) + "_" + std::to_string(k),
                       {Anchor::Left, Vec2(294.f, -14.f), Vec2(160.f, 12.f)});
        for (int p = 0; p < 4; ++p)
            kit::image(mark, id + "Pip" + std::to_string(k) + std::to_string(p),
                       {Anchor::Center, Vec2(-60.f + 40.f * p, 0.f), Vec2(36.f, 10.f)},
                       p < k ? theme::kGreen : Color::hex(0x0B1426, 0.9f))
                .cornerRadius = 5.f;
        mark.SetActive(false);
        row_marks.push_back(mark);
    }
    kit::image(line, id + "Coin", {Anchor::Left, Vec2(400.f, 0.f), Vec2(26.f, 26.f)}, theme::kAccent, "coin");
    prices[row]->push_back(kit::label(line, std::string(kPriceFields[row]) + std::to_string(car), "0",
                                      {Anchor::Left, Vec2(452.f, 0.f), Vec2(72.f, 34.f)}, 24.f, theme::kText,
                                      TextAlign::Left));
    Button& buy = kit::button(line, kButtons[row], "UPGRADE",
                              {Anchor::Right, Vec2(-76.f, 0.f), Vec2(140.f, 76.f)}, theme::kGreen, 24.f);
    // The level marks move first, so they see the same price and balance as the purchase.
    UpgradeLevelInc* levels = &s.levels;
    Upgrader_Zell* upgrader = &s.upgrader;
    Button* self = &buy;
    menu_kit::onClick(buy, [levels, upgrader, self, car, row] {
        switch (row) {
            case 0:
                levels->SpeedClick(car);
                break;
            case 1:
                levels->NitroClick(car);
                break;
            case 2:
                levels->AccelClick(car);
                break;
            default:
                levels->StrClick(car);
                break;
        }
        upgrader->ButtonClick(*self);
    });
}

// The upgrade view keeps the car in sight: the upgrades and the paint are two pages of one card down
// the right-hand side, above the banner strip, with a tab each in the card's header and the close
// button beside them. Both pages at once would leave no room for a thumb's worth of each control.
void buildUpgradeView(Scene& s) {
    MainMenuController_Zell& menu = s.menu;
    GameObject& root = kit::group(s.ui, "upgradeParent", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
    menu.upgradeParent = root;
    GameObject& cards = kit::group(root, "upgradeParentPanel", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
    menu.upgradeParentPanel = cards;
    const Layout card{Anchor::TopRight, Vec2(-350.f, -344.f), Vec2(660.f, 520.f)};
    GameObject& upgrades = kit::panel(cards, "UpgradeCard", card, theme::kPanel, 20.f);
    for (int c = 0; c < s.upgradeCars; ++c) {
        GameObject& carPanel =
            kit::group(upgrades, "upgradePanel" + std::to_string(c), {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
        for (int row = 0; row < 4; ++row) buildUpgradeRow(s, carPanel, c, row);
        carPanel.SetActive(false);
        menu.upgradePanel.push_back(carPanel);
    }

    GameObject& paint = kit::panel(cards, "PaintCard", card, theme::kPanel, 20.f);
    const char* sections[3] = {"PaintBody", "PaintAccent", "PaintRims"};
    const char* captions[3] = {"BODY", "ACCENT", "RIMS"};
    for (int i = 0; i < 3; ++i) {
        Button& b = kit::button(paint, sections[i], captions[i],
                                {Anchor::TopLeft, Vec2(116.f + 214.f * i, -138.f), Vec2(196.f, 76.f)},
                                theme::kPanelLight, 26.f);
        menu_kit::onClick(b, [&menu, i] {
            if (menu.instantiatedCar)
                if (auto* tester = menu.instantiatedCar->get<ColorPickerTester>())
                    tester->ColorSectionNumber(i);
        });
    }
    for (int c = 0; c < s.upgradeCars; ++c) {
        GameObject& o = kit::group(paint, "colorPickerList" + std::to_string(c),
                                   {Anchor::Bottom, Vec2(0.f, 176.f), Vec2(620.f, 320.f)});
        ColorPicker& picker = o.add<ColorPicker>();
        picker.buildCells();
        addPaintStoreStep(picker);
        o.SetActive(false);
        menu.colorPickerList.push_back(picker);
    }

    GameObject& header = kit::group(cards, "UpgradeHeader", card);
    PageTabs& tabs = header.add<PageTabs>();
    tabs.chosenColor = theme::kAccent;
    tabs.otherColor = theme::kPanelLight;
    Button& upgradeTab =
        kit::button(header, "UpgradeTab", "UPGRADE", {Anchor::TopLeft, Vec2(92.f, -46.f), Vec2(160.f, 64.f)},
                    theme::kAccent, 28.f);
    Button& paintTab =
        kit::button(header, "PaintTab", "PAINT", {Anchor::TopLeft, Vec2(244.f, -46.f), Vec2(128.f, 64.f)},
                    theme::kPanelLight, 28.f);
    tabs.add(upgradeTab, upgrades);
    tabs.add(paintTab, paint);
    Button& exitPanel = routedIcon(s, root, "ExitUpgradePanel", "arrow_left",
                                   {Anchor::TopLeft, Vec2(50.f, -40.f), Vec2(64.f, 64.f)});
    menu.ExitUpgradePanel = exitPanel;
    Button& exitMain = routedIcon(s, header, "UpgradeExit", "close",
                                  {Anchor::TopRight, Vec2(-46.f, -46.f), Vec2(60.f, 60.f)}, theme::kRed);
    menu.ExitUpgradeMain = exitMain;
    root.SetActive(false);

    Button& open = routed(s, s.ui, "Upgrade", "UPGRADE",
                          {Anchor::BottomRight, Vec2(-190.f, 386.f), Vec2(300.f, 80.f)}, theme::kBlue, 34.f);
    menu.upgradeBtn = open.gameObject();
}

void buildSettings(Scene& s) {
    MainMenuController_Zell& menu = s.menu;
    menu_kit::Notice settings = menu_kit::notice(s.ui, "_settingPanel", "SETTINGS", "", {640.f, 460.f});
    settings.message->gameObject().SetActive(false);
    GameObject& card = *settings.card;
    // A row a fingertip high each on the smallest phone.
    kit::label(card, "MusicLabel", "MUSIC", {Anchor::Center, Vec2(-200.f, 136.f), Vec2(160.f, 40.f)}, 26.f);
    Slider& music = kit::slider(card, "_musicSlider", {Anchor::Center, Vec2(70.f, 136.f), Vec2(340.f, 40.f)});
    music.onValueChanged.add([&menu](float) { menu.MusicSlider(); });
    kit::label(card, "SoundLabel", "SOUND", {Anchor::Center, Vec2(-200.f, 40.f), Vec2(160.f, 40.f)}, 26.f);
    Slider& sound = kit::slider(card, "_SoundSlider", {Anchor::Center, Vec2(70.f, 40.f), Vec2(340.f, 40.f)});
    sound.onValueChanged.add([&menu](float) { menu.SoundSlider(); });
    menu._musicSlider = music;
    menu._SoundSlider = sound;

    kit::label(card, "QualityLabel", "GRAPHICS", {Anchor::Center, Vec2(-200.f, -56.f), Vec2(160.f, 40.f)},
               26.f);
    Button& down = kit::iconButton(card, "QualityDown", "arrow_left",
                                   {Anchor::Center, Vec2(-70.f, -56.f), Vec2(60.f, 60.f)});
    menu_kit::onClick(down, [&menu] { menu.quality1(); });
    Button& up = kit::iconButton(card, "QualityUp", "arrow_right",
                                 {Anchor::Center, Vec2(210.f, -56.f), Vec2(60.f, 60.f)});
    menu_kit::onClick(up, [&menu] { menu.quality(); });
    const char* levels[3] = {"LOW", "MEDIUM", "HIGH"};
    const char* names[3] = {"QualityLow", "QualityMedium", "QualityHigh"};
    for (int i = 0; i < 3; ++i) {
        Text& t = kit::label(card, names[i], levels[i],
                             {Anchor::Center, Vec2(70.f, -56.f), Vec2(200.f, 50.f)}, 30.f, theme::kAccent);
        t.bold = true;
        t.gameObject().SetActive(false);
        menu.lowHigh.push_back(t.gameObject());
    }
    routed(s, card, "SettingExit", "DONE", {Anchor::Bottom, Vec2(0.f, 55.f), Vec2(200.f, 64.f)},
           theme::kGreen);
    menu._settingPanel = *settings.root;

    menu_kit::Notice exitPanel =
        menu_kit::notice(s.ui, "_exitPanel", "LEAVING?", "Do you really want to quit?");
    routed(s, *exitPanel.card, "Yes", "YES", {Anchor::Bottom, Vec2(-110.f, 55.f), Vec2(180.f, 64.f)},
           theme::kRed);
    routed(s, *exitPanel.card, "No", "NO", {Anchor::Bottom, Vec2(110.f, 55.f), Vec2(180.f, 64.f)},
           theme::kGreen);
    menu._exitPanel = *exitPanel.root;
}

// Both panels are notice frames with the message hidden, and their contents come from the
// monetization builders. The controller receives the root of each, so showing or hiding a panel
// takes its frame along.
void buildShopPanels(Scene& s) {
    MainMenuController_Zell& menu = s.menu;
    menu_kit::Notice free = menu_kit::notice(s.ui, "freeCoinsPanel", "FREE COINS", "", {900.f, 560.f});
    free.message->gameObject().SetActive(false);
    buildFreeCoinsOffers(*free.card);
    routedIcon(s, *free.card, "Back", "close", {Anchor::TopRight, Vec2(-36.f, -36.f), Vec2(56.f, 56.f)},
               theme::kRed);
    menu.freeCoinsPanel = *free.root;

    menu_kit::Notice shop = menu_kit::notice(s.ui, "buyCoinsPanel", "COIN SHOP", "", {900.f, 560.f});
    shop.message->gameObject().SetActive(false);
    buildCoinPacks(*shop.card);
    // Carries the same name, "Back", as the close button of the free coins panel. By name alone
    // the router cannot tell which of the two was pressed, so its handling has to suit both
    // panels.
    routedIcon(s, *shop.card, "Back", "close", {Anchor::TopRight, Vec2(-36.f, -36.f), Vec2(56.f, 56.f)},
               theme::kRed);
    menu.buyCoinsPanel = *shop.root;
}

// Adds an OK button that closes its panel by itself, without the controller. The captured
// closepanel component lives on the button's own object, so it lasts as long as the button that
// calls it. Use it where closing needs no further step.
void closeButton(GameObject& card, const std::string& name, GameObject& panel,
                 const std::string& caption = "OK") {
    Button& b =
        kit::button(card, name, caption, {Anchor::Bottom, Vec2(0.f, 55.f), Vec2(200.f, 64.f)}, theme::kGreen);
    closepanel& close = b.gameObject().add<closepanel>();
    close.panel = panel;
    menu_kit::onClick(b, [&close] { close.CLosepanel(); });
}

void buildNotices(Scene& s) {
    MainMenuController_Zell& menu = s.menu;
    menu_kit::Notice unlock =
        menu_kit::notice(s.ui, "UnlockPanel", "BUY THIS CAR?", "It joins your garage for good.");
    // The question gets functions rather than fixed values, because the shown car changes after
    // the scene is built. Each call reads the controller's current count and price list.
    PurchaseQuestion& question = unlock.root->add<PurchaseQuestion>();
    question.message = Ref<Text>(unlock.message);
    question.shownCar = [&menu] { return menu.count; };
    question.priceOf = [&menu](int car) { return priceAt(menu.price, car); };
    Button& yes = kit::button(*unlock.card, "UnlockYes", "BUY",
                              {Anchor::Bottom, Vec2(-110.f, 55.f), Vec2(180.f, 64.f)}, theme::kGreen);
    menu_kit::onClick(yes, [&menu] { menu.UnlockYes(); });
    Button& no = kit::button(*unlock.card, "UnlockNo", "CANCEL",
                             {Anchor::Bottom, Vec2(110.f, 55.f), Vec2(180.f, 64.f)}, theme::kRed);
    menu_kit::onClick(no, [&menu] { menu.UnlockNo(); });
    menu.UnlockPanel = *unlock.root;

    menu_kit::Notice lock = menu_kit::notice(s.ui, "lockPanel", "NOT YET", "");
    // The message starts empty, as its text depends on why the car cannot be used. Its object gets
    // a name of its own so that it can be told apart from the messages of the other notices.
    lock.message->gameObject().setName("Insufficient");
    Button& ok = kit::button(*lock.card, "LockOk", "OK", {Anchor::Bottom, Vec2(0.f, 55.f), Vec2(200.f, 64.f)},
                             theme::kGreen);
    menu_kit::onClick(ok, [&menu] { menu.LockOk(); });
    menu.lockPanel = *lock.root;

    menu_kit::Notice done = menu_kit::notice(s.ui, "upGradedPanel", "UPGRADED!", "Your car just got better.");
    // This notice and the low balance one below just disappear on OK, whereas the lock panel above
    // goes through LockOk in the controller.
    closeButton(*done.card, "UpgradedOk", *done.root);
    menu.upGradedPanel = *done.root;
    menu_kit::Notice low =
        menu_kit::notice(s.ui, "lowBalancePanel", "LOW BALANCE", "You need more coins for this upgrade.");
    closeButton(*low.card, "LowBalanceOk", *low.root);
    menu.lowBalancePanel = *low.root;

    // The overlay after confirming the start car, with the garage's own bar (from 22 %).
    menu_kit::Loading loading = menu_kit::loadingOverlay(s.ui, "loading");
    Loading_Garage& bar = loading.root->add<Loading_Garage>();
    bar.slider = *loading.fill;
    bar.ProgressText = *loading.percent;
    menu.loading = *loading.root;
}

void buildHints(Scene& s) {
    MainMenuController_Zell& menu = s.menu;
    GameObject& layer = kit::canvas(s.e, "TutorialCanvas", 10);
    using kit::HintArrow;
    struct Spec {
        const char* text;
        Layout layout;
        HintArrow arrow;
        bool ok;
    };
    // Each hint sits beside what it points at, never over it: the upgrade view's hints wait in the
    // car's half of the screen beside the row they point at, or in the card's header between the tabs
    // and the close button.
    const Spec hints[9] = {
        {"Welcome to Stuntline! Race over ramps, earn coins and build your dream garage.",
         {Anchor::Center, Vec2(0.f, 40.f), Vec2(560.f, 230.f)},
         HintArrow::None,
         true},
        {"Tap PLAY to choose your car",
         {Anchor::BottomRight, Vec2(-565.f, 140.f), Vec2(330.f, 80.f)},
         HintArrow::Right,
         false},
        {"Spend your coins: tap UPGRADE",
         {Anchor::BottomRight, Vec2(-565.f, 386.f), Vec2(330.f, 80.f)},
         HintArrow::Right,
         false},
        {"This is your car. Tap RACE!",
         {Anchor::BottomRight, Vec2(-565.f, 191.f), Vec2(330.f, 80.f)},
         HintArrow::Right,
         false},
        {"Buy a TOP SPEED step",
         {Anchor::TopRight, Vec2(-836.f, -250.f), Vec2(280.f, 70.f)},
         HintArrow::Right,
         false},
        {"Top speed improved! Faster on every straight.",
         {Anchor::TopLeft, Vec2(330.f, -220.f), Vec2(440.f, 200.f)},
         HintArrow::None,
         true},
        {"Now buy a STEERING step",
         {Anchor::TopRight, Vec2(-836.f, -550.f), Vec2(280.f, 70.f)},
         HintArrow::Right,
         false},
        {"Sharper steering! You are ready to race.",
         {Anchor::TopLeft, Vec2(330.f, -220.f), Vec2(440.f, 200.f)},
         HintArrow::None,
         true},
        {"Close the upgrade view here",
         {Anchor::TopRight, Vec2(-255.f, -136.f), Vec2(170.f, 120.f)},
         HintArrow::Right,
         false},
    };
    for (int i = 0; i < 9; ++i) {
        kit::Hint h = kit::tutorialHint(layer, "TutStates" + std::to_string(i), hints[i].text,
                                        hints[i].layout, hints[i].arrow, hints[i].ok);
        if (h.ok) menu_kit::onClick(*h.ok, [&menu] { menu.StateOK(); });
        menu.TutStates.push_back(*h.root);
    }
}

}  // namespace

// Creates the components first and the visible scene after them, because the builders write into
// the controller, the upgrader and the level marks as they go.
void buildMainScene(Engine& e) {
    addServiceObjects(e);
    // The defaults writer and the upgrade components start before the controller reads them.
    e.CreateObject("UpgardePrefrenceSetter").add<UpgardePrefrenceSetter_Zell>();
    GameObject& upgrades = e.CreateObject("Upgrader");
    Upgrader_Zell& upgrader = upgrades.add<Upgrader_Zell>();
    UpgradeLevelInc& levels = upgrades.add<UpgradeLevelInc>();
    GameObject& controller = e.CreateObject("MainMenuController");
    MainMenuController_Zell& menu = controller.add<MainMenuController_Zell>();
    // Indexed by car, with car 0 free. The prices are kept as text, and the purchase question
    // reads them through priceAt. The list has eleven entries, for cars 0 to 10, so a longer car
    // file needs more of them.
    menu.price = {"0", "1500", "3000", "4500", "6000", "8000", "10000", "14000", "18000", "24000", "32000"};
    menu.CarStars = {"20 STARS NEEDED", "50 STARS NEEDED", "75 STARS NEEDED"};

    GameObject& ui = kit::canvas(e, "MainMenuCanvas");
    Scene s{e, menu, upgrader, levels, ui};
    // The builders share one canvas, so their order is the order of its children: the views come
    // first, then the panels that open over them. The hints use a separate canvas and come last.
    buildShowroom(s);
    buildAudio(s);
    buildMainView(s);
    buildGarageView(s);
    buildUpgradeView(s);
    buildSettings(s);
    buildShopPanels(s);
    buildNotices(s);
    buildHints(s);
}

}  // namespace sl
