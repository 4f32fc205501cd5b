#pragma once
// Writes the first-run values of every car's upgrade keys, once per installation.
#include "platform/engine/engine.h"

namespace sl {

class UpgardePrefrenceSetter_Zell : public Component {
public:
    void Start() override;
    // Writes the start value, text, step counter, price and bar of every car and stat, unless
    // "speed0" exists (that one key guards them all).
    void UpgradCarPrefrenceSetting();
};

// The same first-run write on a store, for tools and tests.
void writeUpgradeDefaults(PrefsStore& prefs);

}  // namespace sl
