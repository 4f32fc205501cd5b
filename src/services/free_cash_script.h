#pragma once
// The free-cash reward popup: shows the coin total while open and closes on its button.
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace sl {

class FreeCashScript : public Component {
public:
    Ref<GameObject> FreeCashPopup;
    Ref<Text> TotalCoinsText;

    void Update() override;
    void CloseFreeCashPopup();
};

}  // namespace sl
