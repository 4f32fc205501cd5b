#pragma once
// The rows of level marks in the upgrade panels: one visible mark per car and stat, at the level
// kept under "SpeedLevel"+car, "NitroLevel"+car, "AccelLevel"+car and "StrLevel"+car (0..4).
#include <array>
#include <vector>

#include "platform/engine/engine.h"

namespace sl {

class UpgradeLevelInc : public Component {
public:
    using Marks = std::vector<Ref<GameObject>>;  // at least five, index = level
    // speedLevel[c] stands for the field speedLevel<c>, and so on.
    std::array<Marks, 10> speedLevel, nitroLevel, accelLevel, strLevel;

    void Start() override;
    void StartSpeed();
    void StarNitro();
    void StarAccel();
    void StarStr();
    // `number` is the car; an affordable click raises its level by one, up to 4.
    void SpeedClick(int number);
    void NitroClick(int number);
    void AccelClick(int number);
    void StrClick(int number);

private:
    void showStored(std::array<Marks, 10>& marks, const char* levelKey);
    void click(std::array<Marks, 10>& marks, const char* levelKey, const char* priceKey, int number);
};

}  // namespace sl
