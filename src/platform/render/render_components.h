#pragma once
// What the renderer draws: mesh renderers with their materials, cameras and lights. The renderer
// reads these each frame; headless runs keep them as plain state.
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/mesh.h"

namespace sl {

struct Material {
    Color color{1, 1, 1, 1};  // the main colour (a car's paint)
    std::string texture;      // a generated texture name ("checker", "stripes", "grass", "water"), or none
    Vec2 textureOffset{0.f};
    Vec2 textureScale{1.f};
    bool unlit = false;
    float emission = 0.f;
    // Drawn as water: the surface swells, mirrors the sky at a grazing look and glints in the sun;
    // the texture (scrolled by its offset) breaks the glints into ripples.
    bool water = false;
    // Added onto what lies behind it, as light is (a lamp's pool on the road): with an alpha below 1
    // (how much of its colour it adds) it is drawn with the see-through parts; give it `unlit` too.
    bool added = false;
};

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, Material material) : mesh(std::move(mesh)), materials{std::move(material)} {}

    MeshPtr mesh;
    std::vector<Material> materials;  // one per submesh
    bool castShadows = true;
    // The ground the rest stands on: drawn after the other opaque parts and the water, so that it
    // shades only the pixels they leave uncovered.
    bool ground = false;

    Material& material(size_t i = 0) {
        if (materials.size() <= i) materials.resize(i + 1);
        return materials[i];
    }
};

// A camera; it renders while the component is enabled and its object active. Higher depth draws later.
class Camera final : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1500.f;
    int depth = 0;
};

// A light. Directional lights shine along their object's forward axis.
class Light final : public Component {
public:
    enum class Type { Directional, Point };
    Type type = Type::Directional;
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.f;
    float range = 20.f;
};

// `c` as a T when it is exactly one (the classes here are final: the exact type is the whole test,
// far cheaper than a cast for the renderer's walks over every component).
template <class T>
const T* exactly(const Component& c) {
    static_assert(std::is_final_v<T>);
    return typeid(c) == typeid(T) ? static_cast<const T*>(&c) : nullptr;
}

}  // namespace sl
