#pragma once
// A level's own sky choices (its theme's skies): when the level is switched on, the level
// controller's `skyboxes` become these, so the sky it draws at the level start suits the level.
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace sl {

class LevelSkies : public Component {
public:
    std::vector<std::string> skies;  // as `skyboxes`: the last one is never drawn

    void OnEnable() override;
};

}  // namespace sl
