#pragma once
#include "platform/engine/engine.h"

namespace sl {

class MeshRenderer;

// Scrolls the main texture of its mesh by (m_XValue, m_YValue) per second of game time.
class ScrollTexture : public Component {
public:
    float m_XValue = 0.f, m_YValue = 0.f;
    Ref<MeshRenderer> m_mesh;

    void Awake() override;
    void Update() override;
};

}  // namespace sl
