#pragma once
// Presentation details of the main menu that follow the game's state: the sign-in button's
// caption, the garage selector's pictures and padlocks, and the purchase question's price.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sl {

// On the sign-in button: once the player is signed in ("GPGLoggedIn"), it says so.
class SignInButtonLook : public Component {
public:
    Ref<Text> caption;
    Ref<Image> background;
    std::string signedOutText = "SIGN IN", signedInText = "SIGNED IN";
    Color signedOutColor{0.24f, 0.86f, 0.52f, 1.f}, signedInColor{0.18f, 0.3f, 0.5f, 1.f};

    void Update() override;

private:
    int shown_ = -1;
};

// On the garage's car selector: a padlock on every car not owned yet, each car's picture model
// painted in its stored colour, and the stats bars of the cars without upgrade steps filled from
// the car whose upgrade values they drive with, whenever the selector shows.
class CarSelectorLook : public Component {
public:
    struct BorrowedStats {
        int car = 0;
        std::array<Ref<Image>, 4> bars;  // speed, nitro, acceleration, steering
    };
    std::vector<Ref<GameObject>> locks;   // by car index; car 0 has none
    std::vector<Ref<GameObject>> models;  // the models the selector's pictures show, by car index
    std::vector<BorrowedStats> borrowedStats;

    void OnEnable() override;
    void Update() override;
};

// On the purchase question: names the shown car and its price each time it opens.
class PurchaseQuestion : public Component {
public:
    Ref<Text> message;
    std::function<int()> shownCar;                // the car the question is about
    std::function<std::string(int car)> priceOf;  // its price text

    void OnEnable() override;
};

// The price text of `car`, empty when the list has none.
std::string priceAt(const std::vector<std::string>& prices, int car);

}  // namespace sl
