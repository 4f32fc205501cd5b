#include "platform/ui/color_picker.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "platform/ui/color_hex.h"

namespace sl {
namespace {

// Plays one frame of keyboard input, as the device backend would.
struct Keyboard : EngineSystem {
    // Text and key are one-shot: beginFrame hands them over and resets them, so the next frame
    // sees neither.
    std::string typed;
    Key key = Key::Count;
    void beginFrame(Engine& e) override {
        e.input().addTypedText(typed);
        typed.clear();
        // Sets the state of every key in each frame, which also releases the one pressed a frame
        // earlier. Key::Count matches no index in the loop, so it means that no key is down.
        for (int k = 0; k < static_cast<int>(Key::Count); ++k)
            e.input().setKey(static_cast<Key>(k), k == static_cast<int>(key));
        key = Key::Count;
    }
};

TEST(ColorHex, WritesUpperCasePairsWithOrWithoutAlpha) {
    EXPECT_EQ(formatColorHex(toColor32({1, 0, 0, 1}), false), "#FF0000");
    EXPECT_EQ(formatColorHex(toColor32({1, 0, 0, 1}), true), "#FF0000FF");
    // Channels are clamped first: 2 becomes FF and -1 becomes 00. The red 0.1 * 255 = 25.5 rounds
    // to 26, which is 1A.
    EXPECT_EQ(formatColorHex(toColor32({0.1f, 0.5f, 2.f, -1.f}), true), "#1A80FF00");
    // 0.5 * 255 = 127.5 rounds to the even neighbour.
    EXPECT_EQ(toColor32({0.5f, 0.5f, 0.5f, 1}).r, 128);
}

TEST(ColorHex, ParsesThreeFourSixSevenAndEightDigits) {
    struct Case {
        const char* text;
        Color32 want;
    };
    // Short forms double each digit, so "a" gives 0xAA = 170. Seven digits are read like three:
    // "#1234567" yields 0x11, 0x22, 0x33 and full alpha, and the remaining digits have no effect.
    const Case cases[] = {
        {"abc", {170, 187, 204, 255}},          {"#abcd", {170, 187, 204, 221}},
        {"#1234567", {17, 34, 51, 255}},        {"#12AB34", {0x12, 0xAB, 0x34, 255}},
        {"12ab34cd", {0x12, 0xAB, 0x34, 0xCD}}, {"#FF0000FF", {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        auto got = parseColorHex(c.text);
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(*got, c.want) << c.text;
    }
    for (const char* bad : {"", "#", "#12345", "12", "#123456789", "#12g", "##123", " #123", "#12 345"})
        EXPECT_FALSE(parseColorHex(bad)) << bad;
}

TEST(ColorPicker, RaisesItsEventOnlyForARealChangeAfterTheFieldUpdates) {
    EngineHost e;
    ColorPicker& picker = e.CreateObject("picker").add<ColorPicker>();
    std::vector<std::string> seen;
    picker.onValueChanged.add([&](Color) { seen.push_back(picker.hexText()); });
    picker.setColor({1, 0, 0, 1});
    picker.setColor({1, 0, 0, 1});
    picker.setHSV(1.f / 3.f, 1.f, 1.f);
    EXPECT_EQ(seen, (std::vector<std::string>{"#FF0000", "#00FF00"}));
    Vec3 hsv = picker.hsv();
    EXPECT_NEAR(hsv.x, 1.f / 3.f, 1e-5f);
    picker.setColor({0.5f, 0.5f, 0.5f, 1});  // grey keeps the chosen hue
    EXPECT_NEAR(picker.hsv().x, 1.f / 3.f, 1e-5f);
}

TEST(ColorPicker, ThePlayerCanTypeAHexText) {
    EngineHost e;
    ColorPicker& picker = e.CreateObject("picker").add<ColorPicker>();
    picker.buildCells();
    int changes = 0;
    picker.onValueChanged.add([&](Color) { ++changes; });
    Keyboard& keyboard = e.addSystem(std::make_unique<Keyboard>());
    auto frame = [&](const std::string& typed, Key key = Key::Count) {
        keyboard.typed = typed;
        keyboard.key = key;
        e.Frame(1.0 / 60.0);
        e.Frame(1.0 / 60.0);  // the key comes up again
    };
    picker.beginHexEdit();
    frame("00ffz7");  // the z is not a hex digit
    frame("", Key::Backspace);
    EXPECT_EQ(picker.hexText(), "#00ff");
    frame("00", Key::Enter);
    EXPECT_FALSE(picker.editingHex());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picker.hexText(), "#00FF00");
    EXPECT_EQ(toColor32(picker.color()), (Color32{0, 255, 0, 255}));
    EXPECT_FALSE(picker.submitHex("#12345"));
    EXPECT_EQ(picker.hexText(), "#00FF00");
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace sl
