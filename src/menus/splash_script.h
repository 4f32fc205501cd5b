#pragma once
// The start-up screen: banners when ads are on, a progress bar driven by time, and "Main" after 6 s
// of real time.
#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sl {

class SplashScript : public Component {
public:
    Ref<Image> slider;
    Ref<Text> ProgressText;

    void Start() override;
    void Update() override;
    Routine LoadIAP();
};

// Shorter start-up controllers: "Main" after 1 s (with the rectangle banner) or 2 s (no ad calls).
class Splaash_Zell : public Component {
public:
    void Start() override;
    Routine Play();
};

class IAPLoader : public Component {
public:
    void Start() override;
    Routine Play();
};

}  // namespace sl
