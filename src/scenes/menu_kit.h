#pragma once
// Pieces the menu scenes share: the totals bar, the loading overlay, notice panels,
// and the showroom car models with their paint components.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/render_components.h"
#include "scenes/ui_kit.h"

namespace sl::menu_kit {

struct Totals {
    Text* coins = nullptr;
    Text* score = nullptr;
    Text* stars = nullptr;
};
// The coins, score and stars of the player along the top of a screen; the three labels get the
// names of the fields that hold them.
Totals totalsBar(GameObject& parent, const std::string& prefix, const std::array<std::string, 3>& labelNames);

// The loading overlay with its bar (`fill`) and a percentage label under it (`percent`, empty until
// a driver writes it).
struct Loading {
    GameObject* root = nullptr;
    Image* fill = nullptr;
    Text* percent = nullptr;
};
Loading loadingOverlay(GameObject& parent, const std::string& name);

// A modal notice: a shade over the screen and a card with a title and a message label, above the
// banner strip; it pops in when shown and tutorial hints give way to it.
struct Notice {
    GameObject* root = nullptr;
    GameObject* card = nullptr;
    Text* message = nullptr;
};
Notice notice(GameObject& parent, const std::string& name, const std::string& title,
              const std::string& message, Vec2 cardSize = {560.f, 300.f});

// Binds a button's click to a call.
void onClick(Button& b, std::function<void()> call);

// A unit cube centred on the origin, shared by every box of the menu scenes.
MeshPtr unitBox();
// A box of `size` at `position` under `parent`, painted `color`.
MeshRenderer& box(GameObject& parent, const std::string& name, Vec3 position, Vec3 size, Color color);

// The showroom model of garage car `index`. With `paintable` it carries the garage's paint
// components over the car's three paint sections (body, accent, rims).
Prefab showroomCar(int index, bool paintable);

}  // namespace sl::menu_kit
