#pragma once
// Sits on the screen that holds the sign-in button: a player who signed in before is signed in
// again at once and the button is hidden; otherwise the button shows.
#include "platform/engine/engine.h"

namespace sl {

class Gpgenable : public Component {
public:
    Ref<GameObject> signin;

    void Start() override;
};

}  // namespace sl
