#include "menus/paint.h"

#include <gtest/gtest.h>

#include "menus/menu_test_support.h"
#include "platform/engine/engine_host.h"
#include "world/car_builder.h"

namespace sl::test {
namespace {

Color bodyColor(MainMenu& m) {
    return m.menu().instantiatedCar->findChild("Body")->get<MeshRenderer>()->material(0).color;
}

TEST(Paint, HexToColorFailsWithAllChannelsZero) {
    Color32 c{1, 2, 3, 4};
    // Five digits are no accepted length. The channels start as 1, 2, 3, 4, so the zeros must come
    // from the failed call.
    EXPECT_FALSE(hexColorGetter_Zell::HexToColor("#12345", c));
    EXPECT_EQ(c, (Color32{0, 0, 0, 0}));
    EXPECT_TRUE(hexColorGetter_Zell::HexToColor("#abcd", c));
    // In the short form each digit is doubled: d becomes dd, which is 13 * 16 + 13 = 221.
    EXPECT_EQ(c.a, 221);
}

TEST(Paint, ACarWithoutAColourStoresItsAuthoredPaintWhenShown) {
    MainMenu m([](PrefsStore& p) { p.SetInt("Score", 0); });
    ASSERT_TRUE(m.click("Play"));
    EXPECT_FALSE(m.prefs().HasKey("CarColor4"));
    m.menu().right(4);
    m.run(1.0 / 30.0);
    std::string stored = m.prefs().GetString("CarColor4");
    // Seven characters are the # and six digits, so the stored text carries no alpha.
    EXPECT_EQ(stored.size(), 7u);
    EXPECT_EQ(stored, formatColorHex(toColor32(bodyColor(m)), false));
}

TEST(Paint, TheGarageModelAppearsInItsStoredColour) {
    MainMenu m([](PrefsStore& p) { p.SetString("CarColor0", "#10203040"); });
    EXPECT_EQ(toColor32(bodyColor(m)), (Color32{0x10, 0x20, 0x30, 0x40}));
    EXPECT_EQ(toColor32(m.menu().colorPickerList[0]->color()), (Color32{0x10, 0x20, 0x30, 0x40}));
}

TEST(Paint, PickingAColourPaintsTheSectionAndStoresIt) {
    MainMenu m([](PrefsStore& p) {
        p.SetInt("UnlockVehical3", 1);
        p.SetInt("vehical", 3);
        p.SetString("CarColor2", "#123456");
    });
    ASSERT_TRUE(m.click("Play"));
    ASSERT_TRUE(m.click("Upgrade"));
    ColorPicker& picker = *m.menu().colorPickerList[3];
    picker.setColor({0, 0, 1, 1});
    EXPECT_EQ(m.prefs().GetString("CarColor3"), "#0000FF");
    EXPECT_EQ(bodyColor(m), (Color{0, 0, 1, 1}));
    ASSERT_TRUE(picker.submitHex("abc"));  // typed into the hex field
    EXPECT_EQ(m.prefs().GetString("CarColor3"), "#AABBCC");
    picker.setColor({0, 0, 1, 1});
    ASSERT_TRUE(m.click("PaintTab"));
    ASSERT_TRUE(m.click("PaintRims"));
    picker.setColor({0, 1, 0, 1});
    EXPECT_EQ(m.menu().instantiatedCar->findChild("WheelFR")->get<MeshRenderer>()->material(1).color,
              (Color{0, 1, 0, 1}));
    EXPECT_EQ(bodyColor(m), (Color{0, 0, 1, 1}));
    EXPECT_EQ(m.prefs().GetString("CarColor2"), "#123456");
}

TEST(Paint, TheLevelCarIsPaintedInTheSelectedCarsColour) {
    EngineHost e;
    e.prefs().SetInt("vehical", 3);
    e.prefs().SetString("CarColor3", "#00FF0080");
    e.prefs().SetString("CarColor2", "#FF0000");
    auto paintedCar = [&] {
        GameObject& car = e.CreateObject("PlayerCar");
        MeshRenderer& r = car.add<MeshRenderer>();
        r.material(0).color = {1, 1, 1, 1};
        car.SetActive(false);
        car.add<CarColorChanger_Zell>();
        car.SetActive(true);
        return r.material(0).color;
    };
    EXPECT_EQ(toColor32(paintedCar()), (Color32{0, 255, 0, 128}));
    e.prefs().SetInt("vehical", 5);  // no stored colour: the authored paint stays
    EXPECT_EQ(paintedCar(), (Color{1, 1, 1, 1}));
}

TEST(Paint, OnABuiltCarsRootTheBodyTakesThePaint) {
    EngineHost e;
    e.prefs().SetInt("vehical", 3);
    e.prefs().SetString("CarColor3", "#336699");
    Prefab car{"Car3", [](GameObject& root) {
                   buildCar(root, 3, CarBuildMode::Driving);
                   root.add<CarColorChanger_Zell>();
               }};
    GameObject& root = e.Instantiate(car);
    EXPECT_EQ(toColor32(root.get<CarBody>()->bodyRenderer->material(0).color),
              (Color32{0x33, 0x66, 0x99, 255}));
}

}  // namespace
}  // namespace sl::test
