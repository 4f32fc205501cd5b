#pragma once
// The simple car-selection screen: one car at a time behind arrows, bought with coins only.
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace sl {

class VehicalSelection : public Component {
public:
    std::vector<Ref<GameObject>> vehicalList, properties;  // one per car
    std::vector<std::string> price;
    Ref<Text> priceText, totalCoins;
    Ref<GameObject> _lock, UnlockPanel, lockPanel, leftArrow, rightArow, SoundPlay, priceLabel;
    int count = 0;
    bool isbool = false;
    int earn = 0;

    void Start() override;
    void right();
    void left();
    void BuyVehical();
    void UnlockYes();
    void UnlockNo();
    void LockOk();
    void Back();
    void Next();

private:
    void clickSound();
    void showLockState();
    void showOnly(int index);
    bool owned(int index) const;
};

}  // namespace sl
