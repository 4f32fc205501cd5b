/*
 * Derives the offset from total game time instead of adding steps, so the scroll speed is
 * independent of the frame rate.
 */
#include "gameplay/scroll_texture.h"

#include "platform/render/render_components.h"

namespace sl {

void ScrollTexture::Awake() {
    m_mesh = Ref<MeshRenderer>(gameObject().get<MeshRenderer>());
}

void ScrollTexture::Update() {
    if (!m_mesh) return;
    float t = static_cast<float>(engine().time().time);
    m_mesh->material(0).textureOffset = Vec2(t * m_XValue, t * m_YValue);
}

}  // namespace sl
