#include "platform/ui/page_tabs.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace sl {

void PageTabs::add(Button& button, GameObject& page) {
    size_t index = tabs.size();
    tabs.push_back({Ref<Button>(button), Ref<GameObject>(page)});
    Ref<PageTabs> self(this);
    button.onClick.add([self, index] {
        if (self) self->show(index);
    });
}

void PageTabs::show(size_t index) {
    if (index >= tabs.size()) return;
    shown_ = index;
    for (size_t i = 0; i < tabs.size(); ++i) {
        setShown(tabs[i].page, i == index);
        if (Button* b = tabs[i].button.get())
            if (Image* look = b->gameObject().get<Image>())
                look->color = i == index ? chosenColor : otherColor;
    }
}

}  // namespace sl
