#pragma once
// What one camera sees this frame, built without the driver: the camera's matrices, the sun, and
// every mesh part inside the view frustum with its material and world matrix, ordered to keep
// state changes few. Shadow casters are gathered around the camera's focus for the shadow map.
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/render_settings.h"
#include "platform/render/render_components.h"

namespace sl {

class Engine;

struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    uint32_t firstIndex = 0, indexCount = 0;
    Mat4 model{1.f};
    Vec3 worldMin{0.f}, worldMax{0.f};  // the world box of the whole mesh under `model`
    float distance = 0.f;               // from the camera, for ordering
    bool inShadowBox = false;  // its bounds reach into the shadow map's box (only then can it be shadowed)
    bool nearMovingCasters = false;  // set by the renderer: the moving casters' shadow may reach it
    bool nearStillCasters = true;    // set by the renderer: the still casters' shadow may reach it
};

struct SunLight {
    Vec3 direction{-0.35f, -0.8f, -0.45f};  // the way the light travels, normalised
    Color color{1.f, 0.96f, 0.9f, 1.f};
    float intensity = 1.f;
};

struct CameraView {
    const Camera* camera = nullptr;
    Mat4 view{1.f}, projection{1.f}, viewProjection{1.f};
    Vec3 position{0.f};
    Vec3 forward{0.f, 0.f, -1.f};
    Vec3 focus{0.f};  // the point the shadow map is centred on
    float farClip = 1000.f;
};

struct FrustumPlanes {
    Vec4 planes[6];
    // False when the world box lies wholly outside.
    bool intersects(Vec3 boxMin, Vec3 boxMax) const;
};

FrustumPlanes frustumOf(const Mat4& viewProjection);
// The enabled cameras on active objects, by depth (creation order among equals).
std::vector<const Camera*> activeCameras(const Engine& engine);
// The same into `out`, reusing its storage.
void activeCameras(const Engine& engine, std::vector<const Camera*>& out);
CameraView viewOf(const Camera& camera, float aspect);
// The first enabled directional light, or the default sun.
SunLight sunOf(const Engine& engine);
// The light's view-projection of a box of `radius` metres around the camera's focus, its centre
// snapped across the light to steps of `snap` metres (whole texels of the map, so edges do not crawl
// as the camera moves; coarser steps keep the box still for a while).
Mat4 shadowMatrix(const SunLight& sun, Vec3 focus, float radius, float snap = 0.f);

// The world box of a mesh's bounds under `model`.
void worldBounds(const Mesh& mesh, const Mat4& model, Vec3& lo, Vec3& hi);

struct DrawStats {
    size_t items = 0, triangles = 0, culled = 0;
};

// Fills `out` with the visible mesh parts of `view` and, when `shadowViewProjection` is not null,
// `casters` with the shadow casters inside that light box.
DrawStats buildDrawList(const Engine& engine, const CameraView& view, std::vector<DrawItem>& out,
                        const Mat4* shadowViewProjection = nullptr, std::vector<DrawItem>* casters = nullptr);

}  // namespace sl
