#pragma once
// The shader families of the effects, beside the scene's own (scene_shaders.h).
//
// Particles: one quad per particle, its four vertices alike but for their place in the vertex
// buffer (the corner is gl_VertexID's last two bits). Where a particle is, how big and
// how faded is worked out in the vertex shader from what it was thrown with and its age, so the CPU
// only copies the live ones. The look is a feature:
//   (none)          a soft round puff, blended, lit by the pass's light (dust, smoke, spray)
//   kPartAdded      a soft round light, added, cooling from its colour to red-orange as it dies
//   kPartStreak     with kPartAdded: drawn along its speed (sparks)
//   kPartCard       an opaque card that tumbles (confetti)
//   kPartMark       flat on the ground, blended, fading late (skid marks)
// Per pixel each is a few operations: no texture, no lighting.
//
// Water: the water parts of the opaque pass. Two crossing swells move the surface and tilt its
// normal per vertex; from it the vertex works out a fresnel mix of the water's colour and the sky
// it mirrors, and the sun's glint. Per pixel: one lookup of the scrolling ripple texture, which
// breaks the glint into sparkles, and the fog.
//
// Land: the ring of hills, peaks or towers on the horizon (sky_land.h), in the colours of its
// vertices, drawn just before the sky.
//
// All three read the camera, the fog and the light from the pass block (scene_shaders.h); their
// tables name only what is their own.
#include <cstdint>

#include "platform/render/scene_shaders.h"

namespace sl {

enum ParticleFeature : uint32_t {
    kPartAdded = 1u << 0,
    kPartStreak = 1u << 1,
    kPartCard = 1u << 2,
    kPartMark = 1u << 3,
};

enum WaterUniform : int {
    kWaterSkyTint,
    kWaterTime,
    kWaterTexUnit,
    kWaterModel,
    kWaterColor,
    kWaterTexXform,
};

enum LandUniform : int { kLandRadius };

ShaderFamily landShaders();
ShaderFamily particleShaders();
ShaderFamily waterShaders();

}  // namespace sl
