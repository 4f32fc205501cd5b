#pragma once
// Cross-promotion icons that appear once the ad manager's release-date gate is open.
#include <vector>

#include "platform/engine/engine.h"

namespace sl {

class MarketingIconScript : public Component {
public:
    std::vector<Ref<GameObject>> marketingICONS;

    void Start() override;
};

}  // namespace sl
