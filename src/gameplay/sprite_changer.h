#pragma once
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace sl {

// The cycling icon of a cross-promotion button: "PromoGame1" picks among its first 7 sprites every
// 2 s, "PromoGame2" among its first 4 every 2.2 s; any other object does nothing.
class SpriteChanger : public Component {
public:
    std::vector<std::string> sprites;

    void Start() override;
    Routine spriteChange1();
    Routine spriteChange2();

private:
    void pick(int count);
};

}  // namespace sl
