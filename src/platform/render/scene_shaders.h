#pragma once
// The shader families of the 3D passes, with the tables naming their features and uniforms (see
// gl/shader_variants.h: a feature is a compile-time #define, a combination a program of its own).
//
// Lit: every mesh part of the opaque and transparent passes. Lighting (sky/ground ambient, the sun,
// a highlight) is worked out per vertex: the meshes are low-poly and flat-shaded (every face has its
// own vertices), so this looks the same as per pixel for a fraction of the fill cost. Fog is linear
// in the depth along the view direction, which is linear over a triangle, so it is worked out per
// vertex too and only clamped per pixel. What is left per pixel is what a feature adds:
//   kLitTextured  the material's generated texture (one bilinear lookup in a mip level) times its colour
//   kLitShadowed  the sun's shadow (one filtered compare; outside the map reads as lit)
//   kLitUnlit     the colour (and texture) as they are: no light, no shadow
//   kLitMoving    with kLitShadowed, near the moving casters: four compares in their tile
//                 (moving_shadows.h) for a soft edge, the darker of the two shadowing
// Sky: the gradient, sun disc and glow over a cap down to the sky's floor (sky_floor.h; the frame's
// clear is the colour below it), drawn after the opaque parts so only the pixels it shows are
// shaded; kSkyStars adds the night's star field. kSkySectors: the triangles of the cap's fan.
// Depth: shadow casters into the shadow map.
//
// A new look is a feature bit and its #ifdef here, or a family of its own (particles, water) with
// its tables, drawn by its own pass in SceneRenderer.
//
// What every draw of a camera's pass shares (the camera, the fog, the sun and sky light, the shadow
// maps' coordinates) is one std140 uniform block, "Pass", that the lit, water, land and particle
// shaders declare and the renderer writes once per camera. The sky and the shadow casters read
// none of it: they take what they need as uniforms of their own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace sl {

struct ShaderFamily {
    const char* name;
    const char* vertex;
    const char* fragment;
    std::vector<const char*> features, uniforms;
};

enum LitFeature : uint32_t {
    kLitTextured = 1u << 0,
    kLitShadowed = 1u << 1,
    kLitUnlit = 1u << 2,
    kLitMoving = 1u << 3,
};

// The pass block as the shaders see it, member for member in std140 layout: a vec3 or a vec2 after
// a vec3 starts on the next 16 bytes, a float packs into the vec3's last four.
struct PassBlock {
    Mat4 viewProj{1.f};
    Mat4 shadowTex{1.f};  // world to shadow map coordinates and depth
    Vec4 movingUv{0.f};   // the shadow map's coordinates to the moving casters' tile
    Vec3 camPos{0.f};
    float shadowTexel = 0.f;
    alignas(16) Vec3 camForward{0.f};
    alignas(16) Vec3 camRight{0.f};
    alignas(16) Vec3 camUp{0.f};
    alignas(16) Vec3 sunDir{0.f};
    alignas(16) Vec3 sunColor{0.f};
    alignas(16) Vec3 skyAmb{0.f};
    alignas(16) Vec3 groundAmb{0.f};
    alignas(16) Vec3 fogColor{0.f};
    alignas(16) Vec3 particleLight{0.f};  // what the sun and the sky give a lit particle
    alignas(16) Vec2 fog{0.f};            // where the fog starts, and one over its depth
};
static_assert(offsetof(PassBlock, shadowTex) == 64 && offsetof(PassBlock, movingUv) == 128 &&
                  offsetof(PassBlock, camPos) == 144 && offsetof(PassBlock, shadowTexel) == 156 &&
                  offsetof(PassBlock, camForward) == 160 && offsetof(PassBlock, particleLight) == 288 &&
                  offsetof(PassBlock, fog) == 304 && sizeof(PassBlock) == 320,
              "the std140 layout of the GLSL block");
// The block binding point it is bound to: the one every block of a program starts at once linked, so
// no program needs telling.
constexpr unsigned kPassBlockBinding = 0;
// `source` (GLSL ES 3.00, its #version line first) with the pass block declared after that line.
std::string withPassBlock(const char* source);

// Uniforms of the lit family, by index into its uniform table: the texture units (set once per
// program), then what changes with each draw.
enum LitUniform : int {
    kLitTexUnit,
    kLitShadowUnit,
    kLitMovingUnit,
    kLitModel,
    kLitNormalMat,
    kLitColor,
    kLitAlpha,
    kLitEmission,
    kLitTexXform,
};

enum SkyFeature : uint32_t { kSkyStars = 1u << 0 };
constexpr int kSkySectors = 16;
enum SkyUniform : int {
    kSkyViewProjRot,
    kSkyRing,
    kSkySectorCount,
    kSkyZenith,
    kSkyHorizon,
    kSkyGround,
    kSkySunColor,
    kSkyToSun,
    kSkySun,
    kSkyDisc
};

enum DepthUniform : int { kDepthMVP };

ShaderFamily litShaders();
ShaderFamily skyShaders();
ShaderFamily depthShaders();

}  // namespace sl
