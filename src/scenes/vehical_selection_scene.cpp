// The simple car-selection screen: one car at a time on a turntable, arrows to step through them.
#include <algorithm>

#include "menus/garage_rotator.h"
#include "menus/menu_looks.h"
#include "menus/vehical_selection.h"
#include "platform/audio/audio_source.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_kit.h"
#include "scenes/service_objects.h"
#include "scenes/showroom.h"
#include "world/car_builder.h"

namespace sl {

void buildVehicalSelectionScene(Engine& e) {
    namespace theme = kit::theme;
    addServiceObjects(e);
    GameObject& controller = e.CreateObject("VehicalSelection");
    VehicalSelection& sel = controller.add<VehicalSelection>();
    sel.price = {"0", "1500", "3000", "4500", "6000", "8000", "10000", "14000", "18000", "24000"};

    GameObject& turntable = *showroom::build(e).parent;
    turntable.add<GarageRotator_Zell>();
    GameObject& cam = e.CreateObject("ShowroomCamera");
    cam.transform().localPosition = {0.f, 2.1f, 7.4f};
    cam.transform().localRotation = eulerDegrees(-12.f, 0.f, 0.f);
    cam.add<Camera>().fieldOfView = 50.f;

    GameObject& ui = kit::canvas(e, "VehicalSelectionCanvas");
    // This screen handles the cars that have an ownership key of its own range (0..9).
    for (int c = 0; c < std::min(carCount(), 10); ++c) {
        GameObject& car = e.Instantiate(menu_kit::showroomCar(c, false), &turntable);
        car.setName("vehical" + std::to_string(c));
        car.SetActive(false);
        sel.vehicalList.push_back(car);
        GameObject& info =
            kit::panel(ui, "properties" + std::to_string(c),
                       {Anchor::Top, Vec2(0.f, -60.f), Vec2(460.f, 70.f)}, theme::kPanel, 18.f);
        Text& name = kit::label(info, "CarName" + std::to_string(c), carDisplayName(c),
                                {Anchor::Stretch, Vec2(0.f), Vec2(10.f)}, 38.f, theme::kAccent);
        name.bold = true;
        info.SetActive(false);
        sel.properties.push_back(info);
    }
    GameObject& coins = kit::panel(
        ui, "CoinsPill", {Anchor::TopRight, Vec2(-130.f, -40.f), Vec2(200.f, 50.f)}, theme::kShade, 24.f);
    kit::image(coins, "CoinsIcon", {Anchor::Left, Vec2(28.f, 0.f), Vec2(34.f, 34.f)}, theme::kAccent, "coin");
    sel.totalCoins =
        kit::label(coins, "totalCoins", "0", {Anchor::Center, Vec2(18.f, 0.f), Vec2(140.f, 44.f)}, 28.f);

    // A car not owned yet says so under its name, never over the model, with its price below. The
    // price's pill belongs to the badge: the two are shown and hidden together.
    GameObject& badge = kit::panel(ui, "_lock", {Anchor::Top, Vec2(0.f, -126.f), Vec2(190.f, 48.f)},
                                   Color::hex(0x0B1426, 0.85f), 24.f);
    kit::image(badge, "_lockIcon", {Anchor::Left, Vec2(30.f, 0.f), Vec2(28.f, 28.f)}, theme::kText, "lock");
    kit::label(badge, "_lockText", "LOCKED", {Anchor::Center, Vec2(18.f, 0.f), Vec2(120.f, 40.f)}, 24.f)
        .bold = true;
    GameObject& pricePill = kit::panel(
        badge, "pricePill", {Anchor::Bottom, Vec2(0.f, -36.f), Vec2(190.f, 52.f)}, theme::kShade, 24.f);
    kit::image(pricePill, "pricePillCoin", {Anchor::Left, Vec2(30.f, 0.f), Vec2(32.f, 32.f)}, theme::kAccent,
               "coin");
    sel._lock = badge;
    GameObject& priceLabel = kit::panel(
        ui, "priceLabel", {Anchor::Bottom, Vec2(0.f, 262.f), Vec2(280.f, 56.f)}, theme::kShade, 18.f);
    kit::image(priceLabel, "priceCoin", {Anchor::Left, Vec2(30.f, 0.f), Vec2(36.f, 36.f)}, theme::kAccent,
               "coin");
    sel.priceLabel = priceLabel;
    sel.priceText = kit::label(ui, "priceText", "0", {Anchor::Top, Vec2(18.f, -186.f), Vec2(130.f, 44.f)},
                               30.f, theme::kAccent);
    sel.priceText->bold = true;
    sel._lock->SetActive(false);
    priceLabel.SetActive(false);
    sel.priceText->gameObject().SetActive(false);

    Button& left =
        kit::iconButton(ui, "leftArrow", "arrow_left", {Anchor::Left, Vec2(90.f, 0.f), Vec2(110.f, 110.f)});
    menu_kit::onClick(left, [&sel] { sel.left(); });
    sel.leftArrow = left.gameObject();
    Button& right = kit::iconButton(ui, "rightArow", "arrow_right",
                                    {Anchor::Right, Vec2(-90.f, 0.f), Vec2(110.f, 110.f)});
    menu_kit::onClick(right, [&sel] { sel.right(); });
    sel.rightArow = right.gameObject();
    Button& buy = kit::button(ui, "BuyVehical", "SELECT",
                              {Anchor::Bottom, Vec2(0.f, kit::bannerStrip().y + 58.f), Vec2(300.f, 96.f)},
                              theme::kGreen, 42.f);
    menu_kit::onClick(buy, [&sel] { sel.BuyVehical(); });
    Button& back =
        kit::iconButton(ui, "Back", "arrow_left", {Anchor::TopLeft, Vec2(50.f, -40.f), Vec2(64.f, 64.f)});
    menu_kit::onClick(back, [&sel] { sel.Back(); });

    menu_kit::Notice unlock =
        menu_kit::notice(ui, "UnlockPanel", "BUY THIS CAR?", "It joins your garage for good.");
    Button& yes = kit::button(*unlock.card, "UnlockYes", "BUY",
                              {Anchor::Bottom, Vec2(-110.f, 55.f), Vec2(180.f, 64.f)}, theme::kGreen);
    menu_kit::onClick(yes, [&sel] { sel.UnlockYes(); });
    Button& no = kit::button(*unlock.card, "UnlockNo", "CANCEL",
                             {Anchor::Bottom, Vec2(110.f, 55.f), Vec2(180.f, 64.f)}, theme::kRed);
    menu_kit::onClick(no, [&sel] { sel.UnlockNo(); });
    PurchaseQuestion& question = unlock.root->add<PurchaseQuestion>();
    question.message = Ref<Text>(unlock.message);
    question.shownCar = [&sel] { return sel.count; };
    question.priceOf = [&sel](int car) { return priceAt(sel.price, car); };
    sel.UnlockPanel = *unlock.root;
    menu_kit::Notice lock = menu_kit::notice(ui, "lockPanel", "NOT YET", "You need more coins for this car.");
    Button& ok = kit::button(*lock.card, "LockOk", "OK", {Anchor::Bottom, Vec2(0.f, 55.f), Vec2(200.f, 64.f)},
                             theme::kGreen);
    menu_kit::onClick(ok, [&sel] { sel.LockOk(); });
    sel.lockPanel = *lock.root;

    GameObject& sound = e.CreateObject("SoundPlay");
    sound.add<AudioSource>("click");
    sound.setTag("UiClick");
    sel.SoundPlay = sound;
}

}  // namespace sl
