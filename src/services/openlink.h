#pragma once
// The cross-promotion links: each operation opens the store page of another of our titles.
#include <array>
#include <string>

#include "platform/engine/engine.h"

namespace sl {

class openlink : public Component {
public:
    std::array<std::string, 4> storePages;  // deployment setting, pages of OpenPromo1..4

    void OpenPromo1() { open(0); }
    void OpenPromo2() { open(1); }
    void OpenPromo3() { open(2); }
    void OpenPromo4() { open(3); }

private:
    void open(size_t index);
};

}  // namespace sl
