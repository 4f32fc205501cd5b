#include "platform/render/scene_shaders.h"

#include <cstring>

namespace sl {
namespace {

// The twin of PassBlock. Every member is highp, so that the vertex and fragment stages that both
// declare it declare the same block.
const char* kPassBlock = R"(layout(std140) uniform Pass {
    highp mat4 uViewProj;
    highp mat4 uShadowTex;
    highp vec4 uMovingUv;
    highp vec3 uCamPos;
    highp float uShadowTexel;
    highp vec3 uCamForward;
    highp vec3 uCamRight;
    highp vec3 uCamUp;
    highp vec3 uSunDir;
    highp vec3 uSunColor;
    highp vec3 uSkyAmb;
    highp vec3 uGroundAmb;
    highp vec3 uFogColor;
    highp vec3 uParticleLight;
    highp vec2 uFog;
};
)";

const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
// Every variant puts a vertex at the same depth: the moving shadows' pass redraws the opaque pass's
// front pixels with another variant and an equal depth test.
invariant gl_Position;
uniform mat4 uModel;
uniform vec3 uColor;
out vec3 vLit;
out float vFog;
#ifndef UNLIT
uniform mat3 uNormalMat;
uniform float uEmission;
#endif
#ifdef TEXTURED
uniform vec4 uTexXform;
out vec2 vUV;
#endif
#ifdef SHADOWED
out vec3 vShadow;
out vec3 vShaded;  // the light a shadow takes away
#ifdef MOVING
out vec2 vMoving;
#endif
#endif
#if defined(TEXTURED) && !defined(UNLIT)
out vec3 vSpecular;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
    vFog = (dot(w.xyz - uCamPos, uCamForward) - uFog.x) * uFog.y;
#ifdef TEXTURED
    vUV = aUV * uTexXform.xy + uTexXform.zw;
#endif
#ifdef UNLIT
    vLit = uColor;
#else
    vec3 n = normalize(uNormalMat * aNormal);
    vec3 v = normalize(uCamPos - w.xyz);
    // Faces seen from behind (thin props, open road sides) light as their front.
    if (dot(n, v) < 0.0) n = -n;
    float ndl = max(dot(n, -uSunDir), 0.0);
    vec3 ambient = uColor * (mix(uGroundAmb, uSkyAmb, n.y * 0.5 + 0.5) + vec3(uEmission));
    vec3 direct = uColor * uSunColor * ndl;
    vec3 specular = uSunColor * pow(max(dot(reflect(uSunDir, n), v), 0.0), 24.0) * 0.25 * ndl;
#ifdef SHADOWED
    vec4 s = uShadowTex * w;
    // Faces turned from the sun take more bias against acne: linear in ndl, so exact per vertex.
    vShadow = vec3(s.xy, s.z - uShadowTexel * (1.5 + 2.0 * (1.0 - ndl)));
#ifdef MOVING
    vMoving = s.xy * uMovingUv.xy + uMovingUv.zw;
#endif
    vLit = ambient;
#ifdef TEXTURED
    vShaded = direct;
    vSpecular = specular;
#else
    vShaded = direct + specular;
#endif
#else
    vLit = ambient + direct;
#ifdef TEXTURED
    vSpecular = specular;
#else
    vLit += specular;
#endif
#endif
#endif
}
)";

const char* kLitFragment = R"(#version 300 es
precision highp float;
uniform float uAlpha;
in vec3 vLit;
in float vFog;
#ifdef TEXTURED
uniform sampler2D uTex;
in vec2 vUV;
#endif
#ifdef SHADOWED
precision mediump sampler2DShadow;
uniform sampler2DShadow uShadowMap;
in vec3 vShadow;
in vec3 vShaded;
#ifdef MOVING
uniform sampler2DShadow uMovingMap;
in vec2 vMoving;
#endif
#endif
#if defined(TEXTURED) && !defined(UNLIT)
in vec3 vSpecular;
#endif
out vec4 fragColor;
void main() {
#ifdef SHADOWED
    // One linear-filtered compare gives a 2x2 soft edge for the price of one lookup.
    float lit = texture(uShadowMap, vShadow);
#ifdef MOVING
    // The car's shadow, the one always in sight and near: two such compares a texel and a half
    // apart on a slant, together a smooth edge some three texels wide where one alone steps texel
    // by texel. (Four on a turned square look no better and, under a low sun when the tile spans
    // much of the view, cost about a millisecond more a frame on a two-core phone.)
    vec2 a = vec2(0.7, 0.45) * uShadowTexel * uMovingUv.xy;
    float car = 0.5 * (texture(uMovingMap, vec3(vMoving + a, vShadow.z)) +
                       texture(uMovingMap, vec3(vMoving - a, vShadow.z)));
    lit = min(lit, car);
#endif
    float sh = mix(0.35, 1.0, lit);
#ifdef TEXTURED
    vec3 c = texture(uTex, vUV).rgb * (vLit + vShaded * sh) + vSpecular * sh;
#else
    vec3 c = vLit + vShaded * sh;
#endif
#else
#ifdef TEXTURED
    vec3 c = texture(uTex, vUV).rgb * vLit;
#ifndef UNLIT
    c += vSpecular;
#endif
#else
    vec3 c = vLit;
#endif
#endif
    fragColor = vec4(mix(c, uFogColor, clamp(vFog, 0.0, 1.0)), uAlpha);
}
)";

// Position keeps location 0 as in the lit shader, so a vertex array laid out for that pass can
// serve here too.
const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uMVP;
void main() { gl_Position = uMVP * vec4(aPos, 1.0); }
)";

// No output is declared: the rasteriser's own depth is all this pass leaves behind.
const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The sky is a cap round the camera, a fan of kSkySectors triangles from the zenith down to a ring
// at the floor (sky_floor.h); with the floor at the nadir, a second fan closes the sphere below
// a ring at the gradient's foot. The direction to each corner is interpolated across a triangle as
// a point on it, which lies on the pixel's view ray, so it is only normalised per pixel. Drawn at
// the far end of the depth range, behind everything.
const char* kSkyVertex = R"(#version 300 es
uniform mat4 uViewProjRot;  // the camera's projection and turn, without its place
uniform vec2 uRing;         // the sine and cosine of the ring's elevation
uniform int uSectors;       // kSkySectors
out vec3 vRay;
void main() {
    int triangle = gl_VertexID / 3, corner = gl_VertexID - triangle * 3;
    int sector = (triangle + (corner == 2 ? 1 : 0)) % uSectors;
    float a = float(sector) * (6.2831853 / float(uSectors));
    vec3 pole = vec3(0.0, triangle < uSectors ? 1.0 : -1.0, 0.0);
    vRay = corner == 0 ? pole : vec3(cos(a) * uRing.y, uRing.x, sin(a) * uRing.y);
    vec4 p = uViewProjRot * vec4(vRay, 1.0);
    gl_Position = vec4(p.xy, p.w * 0.9999, p.w);
}
)";

// The square root makes the gradient climb fast off the horizon: h = 0.25 is already halfway to
// the zenith. Below it, the ground colour is full from h = -0.2. The glow is a tight ca^48 plus a
// wide ca^6, built by squaring instead of pow. uDisc.x must be below uDisc.y, or smoothstep is
// undefined. Stars are hashed from the view direction, so they stay put as the camera turns, and
// fade towards the horizon.
const char* kSkyFragment = R"(#version 300 es
precision highp float;
uniform vec3 uZenith, uHorizon, uGround, uSunColor, uToSun;
uniform vec3 uSun;   // size, glow
uniform vec2 uDisc;  // cosines of the disc's soft edge
in vec3 vRay;
out vec4 fragColor;
#ifdef STARS
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
#endif
void main() {
    vec3 dir = normalize(vRay);
    float h = dir.y;
    vec3 c = h > 0.0 ? mix(uHorizon, uZenith, sqrt(h)) : mix(uHorizon, uGround, clamp(-h * 5.0, 0.0, 1.0));
    float ca = max(dot(dir, uToSun), 0.0);
    float disc = smoothstep(uDisc.x, uDisc.y, ca);
    float c2 = ca * ca, c4 = c2 * c2, c8 = c4 * c4, c16 = c8 * c8, c32 = c16 * c16;
    float glow = (c32 * c16) * uSun.y + (c4 * c2) * uSun.y * 0.25;
    c += uSunColor * glow;
    c = mix(c, uSunColor, disc * step(0.0, h + 0.02));
#ifdef STARS
    if (h > 0.0) {
        vec3 cell = floor(dir * 300.0);
        float s = hash(cell);
        c += vec3(smoothstep(0.9975, 1.0, s)) * h;
    }
#endif
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace

std::string withPassBlock(const char* source) {
    const char* body = std::strchr(source, '\n');
    if (!body) return std::string(source) + "\n" + kPassBlock;
    return std::string(source, static_cast<size_t>(body - source + 1)) + kPassBlock + (body + 1);
}

ShaderFamily litShaders() {
    static const std::string vertex = withPassBlock(kLitVertex), fragment = withPassBlock(kLitFragment);
    return {"lit",
            vertex.c_str(),
            fragment.c_str(),
            {"TEXTURED", "SHADOWED", "UNLIT", "MOVING"},
            {"uTex", "uShadowMap", "uMovingMap", "uModel", "uNormalMat", "uColor", "uAlpha", "uEmission",
             "uTexXform"}};
}

ShaderFamily skyShaders() {
    return {"sky",
            kSkyVertex,
            kSkyFragment,
            {"STARS"},
            {"uViewProjRot", "uRing", "uSectors", "uZenith", "uHorizon", "uGround", "uSunColor", "uToSun",
             "uSun", "uDisc"}};
}

// With no features there is a single program.
ShaderFamily depthShaders() {
    return {"shadow", kDepthVertex, kDepthFragment, {}, {"uMVP"}};
}

}  // namespace sl
