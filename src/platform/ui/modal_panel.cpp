/*
 * Keeps a run-wide list of panels, added as they are enabled, and hides an element's content while
 * an active panel outside its own ancestry exists.
 */
#include "platform/ui/modal_panel.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/run_value.h"

namespace sl {
namespace {
// Every modal panel that was ever enabled in this run; destroyed ones read as empty.
RunValue<std::vector<Ref<ModalPanel>>> panels;
}  // namespace

void ModalPanel::OnEnable() {
    auto& list = panels.get();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<ModalPanel>& p) { return !p; }),
               list.end());
    // A panel enabled again is already listed and must not be added twice.
    for (auto& p : list)
        if (p.get() == this) return;
    list.emplace_back(this);
}

bool ModalPanel::openOver(const GameObject& o) {
    for (auto& p : panels.get()) {
        if (!p || !p->isActiveAndEnabled()) continue;
        const GameObject* panel = &p->gameObject();
        bool holds = false;
        for (const GameObject* up = &o; up && !holds; up = up->parent()) holds = up == panel;
        // One panel that does not hold `o` is enough, even if another open panel does hold it.
        if (!holds) return true;
    }
    return false;
}

void GivesWayToModals::LateUpdate() {
    if (!content) return;
    bool show = !ModalPanel::openOver(gameObject()) && (!pointsAt || pointsAt->activeInHierarchy());
    if (content->activeSelf() != show) content->SetActive(show);
}

}  // namespace sl
