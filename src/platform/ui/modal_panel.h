#pragma once
// Dialogs and the things that give way to them. A `ModalPanel` marks a panel that takes over the
// screen while it is open (a dialog over its shade); a `GivesWayToModals` element (a tutorial hint)
// hides its content while any such panel is open, unless the panel holds the element itself, and
// shows it again once the panel closes; with `pointsAt` set it also waits while that element is not
// on screen. Whether the element counts as shown is not touched: only its content object is switched.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sl {

class ModalPanel : public Component {
public:
    void OnEnable() override;
    // Whether a modal panel is open that does not hold `o` (is not `o` or one of its parents).
    static bool openOver(const GameObject& o);
};

class GivesWayToModals : public Component {
public:
    Ref<GameObject> content;   // shown while no modal panel covers this element
    Ref<GameObject> pointsAt;  // optional: what the element points at; it must be showing

    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace sl
