#pragma once
// A close button's behaviour: hides one panel.
#include "platform/engine/engine.h"

namespace sl {

class closepanel : public Component {
public:
    Ref<GameObject> panel;
    void CLosepanel();
};

}  // namespace sl
