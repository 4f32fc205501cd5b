#pragma once
#include "gameplay/curve.h"
#include "platform/engine/engine.h"

namespace sl {

class Light;

// A light whose intensity follows `LightCurve` over a period of `GraphScaleX` seconds, then again.
class LightBehaviorAuto : public Component {
public:
    Curve LightCurve;
    float GraphScaleX = 1.f;  // period, seconds
    float GraphScaleY = 1.f;  // the curve's values are divided by it
    float startTime = 0.f;
    Ref<Light> lightSource;

    void Start() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace sl
