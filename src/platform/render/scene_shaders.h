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
//   kLitMoving    with kLitShadowed, near the moving casters: a second compare in their tile
//                 (moving_shadows.h), the nearer of the two depths shadowing
// Sky: the full-screen gradient, sun disc and glow, drawn after the opaque parts so only the pixels
// it shows are shaded; kSkyStars adds the night's star field.
// Depth: shadow casters into the shadow map.
//
// A new look is a feature bit and its #ifdef here, or a family of its own (particles, water) with
// its tables, drawn by its own pass in SceneRenderer.
#include <cstdint>
#include <vector>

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

// Uniforms of the lit family, by index into its uniform table. The first group is shared by every
// draw of a pass (set once per program and pass); the second changes with each draw.
enum LitUniform : int {
    kLitViewProj,
    kLitCamPos,
    kLitCamForward,
    kLitFog,
    kLitFogColor,
    kLitSunDir,
    kLitSunColor,
    kLitSkyAmb,
    kLitGroundAmb,
    kLitShadowTex,
    kLitShadowTexel,
    kLitTexUnit,
    kLitShadowUnit,
    kLitMovingUv,
    kLitMovingUnit,
    kLitModel,
    kLitNormalMat,
    kLitColor,
    kLitAlpha,
    kLitEmission,
    kLitTexXform,
};

enum SkyFeature : uint32_t { kSkyStars = 1u << 0 };
enum SkyUniform : int {
    kSkyInvViewProj,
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
