#pragma once
// Small helpers that build UI objects for the scene set-ups: each creates a named object under a
// parent with its layout and widget, so scripts and tests can find it by name.
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_strip.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sl {
class ScreenFade;
}

namespace sl::kit {

namespace theme {
inline const Color kPanel = Color::hex(0x1B2A4A, 0.92f);
inline const Color kPanelLight = Color::hex(0x2F4C7F, 0.95f);
inline const Color kAccent = Color::hex(0xFFB627);
inline const Color kGreen = Color::hex(0x3DDC84);
inline const Color kRed = Color::hex(0xFF4D4D);
inline const Color kBlue = Color::hex(0x2D8CFF);
inline const Color kText = Color::hex(0xFFFFFF);
inline const Color kTextDark = Color::hex(0x1B2A4A);
inline const Color kShade = Color::hex(0x000000, 0.55f);
}  // namespace theme

// The strip at the bottom centre that the main banner takes while it shows, with a small margin.
// Controls, readouts and hints keep out of it, and dialogs sit above it.
Vec2 bannerStrip();
// The speed readout of a driving HUD, just above the banner strip between the steering and the
// pedals, in bold. It steps aside while a panel is open over it: the panels are see-through, and a
// number behind one reads as a part of it. Its slot (to hide with the HUD) and its text.
struct Speedometer {
    GameObject& slot;
    Text& speed;
};
Speedometer speedometer(GameObject& hud);
// The vertical offset that centres a dialog card in the screen above the banner strip.
float aboveBanner();

struct Layout {
    Anchor anchor = Anchor::Center;
    Vec2 offset{0.f};
    Vec2 size{100.f, 100.f};
};

GameObject& canvas(Engine& e, const std::string& name, int sortOrder = 0);
// An empty UI container (a panel without a background).
GameObject& group(GameObject& parent, const std::string& name, Layout layout);
// A rounded background panel.
GameObject& panel(GameObject& parent, const std::string& name, Layout layout, Color color = theme::kPanel,
                  float radius = 18.f);
Image& image(GameObject& parent, const std::string& name, Layout layout, Color color,
             const std::string& sprite = {});
Text& label(GameObject& parent, const std::string& name, const std::string& text, Layout layout,
            float fontSize = 28.f, Color color = theme::kText, TextAlign align = TextAlign::Center);
// A button with a rounded background and a caption (the caption object is "<name>Text").
Button& button(GameObject& parent, const std::string& name, const std::string& caption, Layout layout,
               Color color = theme::kBlue, float fontSize = 30.f);
// A button showing an icon sprite instead of a caption.
Button& iconButton(GameObject& parent, const std::string& name, const std::string& sprite, Layout layout,
                   Color color = theme::kBlue);
// A full-screen black shade on its own canvas (hidden while clear) with the ScreenFade that the
// rescues fade it by.
ScreenFade& screenFade(Engine& e, int sortOrder);
// The scene's button click: the object tagged "UiClick" plays it (one is made when the scene has
// none). Every kit button clicks; presses in the same frame are one click. Silent while the
// "Sound" volume is 0.
void playClick(Engine& e);
Slider& slider(GameObject& parent, const std::string& name, Layout layout, float value = 0.f);
// A darkened full-screen shade `name` holding a rounded card "<name>Card" with a title; hidden until
// shown. The card sits above the banner strip and pops in when the shade is shown; tutorial hints
// give way to it. `modalCard` gives the card to put the content on.
GameObject& modal(GameObject& parent, const std::string& name, Vec2 cardSize, const std::string& title);
GameObject& modalCard(GameObject& shade);
// A progress bar: a dark track with a horizontally filled image named `name`.
Image& progressBar(GameObject& parent, const std::string& name, Layout layout, Color fill = theme::kAccent);

}  // namespace sl::kit
