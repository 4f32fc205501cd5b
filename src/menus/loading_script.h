#pragma once
// Loading overlays. `LoadingScript` (the level screens') shows the panel selected by the app-wide
// `AcrossScenes::Loading_Index` with a time-driven bar; `LoadingScriptNew` only moves banners;
// `Loading_Garage` is the garage's bar.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sl {

class LoadingScript : public Component {
public:
    std::vector<Ref<GameObject>> LoadingPanels;
    std::vector<Ref<Image>> slider;
    std::vector<Ref<Text>> ProgressText;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    int index() const;
};

class LoadingScriptNew : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

class Loading_Garage : public Component {
public:
    Ref<Image> slider;
    Ref<Text> ProgressText;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace sl
