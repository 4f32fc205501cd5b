#pragma once
// Pages that share one place on the screen, with a tab button each: a press on a tab shows its page
// and hides the others, and the chosen tab wears the chosen colour. Each time the tabs' object is
// shown again, the first page is the one shown.
#include <cstddef>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sl {

class Button;
class GameObject;

class PageTabs final : public Component {
public:
    struct Tab {
        Ref<Button> button;
        Ref<GameObject> page;
    };
    std::vector<Tab> tabs;
    Color chosenColor{1, 1, 1, 1};
    Color otherColor{0.5f, 0.5f, 0.5f, 1};

    // Adds a tab; its button's press shows `page`.
    void add(Button& button, GameObject& page);
    void show(size_t index);
    size_t shown() const { return shown_; }
    void OnEnable() override { show(0); }

private:
    size_t shown_ = 0;
};

}  // namespace sl
