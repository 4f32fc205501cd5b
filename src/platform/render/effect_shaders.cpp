#include "platform/render/effect_shaders.h"

namespace sl {
namespace {

const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec4 aPlace;  // where it was thrown from, and its age
layout(location = 1) in vec4 aThrow;  // its velocity (a mark: the ground's normal), and its life
layout(location = 2) in vec4 aShape;  // size at birth and at the end, drag, gravity
layout(location = 3) in vec4 aTurn;   // a mark's half length or a card's tumble axis, and the spin
layout(location = 4) in vec4 aColor;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    float age = aPlace.w;
    float t = clamp(age / aThrow.w, 0.0, 1.0);
    float size = mix(aShape.x, aShape.y, t) * 0.5;
    float drag = aShape.z;
    vec4 color = aColor;
    vec3 w;
#ifdef MARK
    vec3 across = normalize(cross(aThrow.xyz, aTurn.xyz)) * size;
    w = aPlace.xyz + aThrow.xyz * 0.03 + aTurn.xyz * corner.y + across * corner.x;
    color.rgb *= uParticleLight;
    color.a *= 1.0 - smoothstep(0.7, 1.0, t);
#else
    // The throw dies away with the drag; gravity pulls on regardless.
    float travel = drag > 0.0 ? (1.0 - exp(-drag * age)) / drag : age;
    vec3 p = aPlace.xyz + aThrow.xyz * travel - vec3(0.0, 0.5 * aShape.w * age * age, 0.0);
#if defined(STREAK)
    vec3 v = aThrow.xyz * exp(-drag * age) - vec3(0.0, aShape.w * age, 0.0);
    vec3 halfway = v * aTurn.w * 0.5;
    float len = length(halfway);
    vec3 dir = len > 1e-4 ? halfway / len : uCamUp;
    vec3 across = cross(dir, uCamPos - p);
    float l = length(across);
    across = l > 1e-4 ? across / l : uCamRight;
    w = p + dir * corner.y * (len + size) + across * corner.x * size;
    color.rgb = mix(color.rgb, vec3(1.0, 0.35, 0.08) * max(color.r, max(color.g, color.b)), t) * (1.0 - t * t);
#elif defined(CARD)
    vec3 axis = normalize(aTurn.xyz);
    vec3 side = normalize(cross(axis, abs(axis.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    float turn = aTurn.w * 6.2831853 * age;
    vec3 face = side * cos(turn) + cross(axis, side) * sin(turn);
    w = p + axis * corner.x * size + face * corner.y * size * 0.6;
    // Turning, it flashes as it faces the camera.
    float facing = abs(dot(cross(axis, face), normalize(uCamPos - p)));
    color.rgb *= (0.45 + 0.55 * facing) * uParticleLight;
#else
    w = p + (uCamRight * corner.x + uCamUp * corner.y) * size;
#ifdef ADDED
    // It cools towards a red-orange of the same strength as it dies.
    color.rgb = mix(color.rgb, vec3(1.0, 0.35, 0.08) * max(color.r, max(color.g, color.b)), t) * (1.0 - t);
#else
    color.rgb *= uParticleLight;
    color.a *= smoothstep(0.0, 0.12, t) * (1.0 - t);
#endif
#endif
#endif
    float fog = clamp((dot(w - uCamPos, uCamForward) - uFog.x) * uFog.y, 0.0, 1.0);
#ifdef ADDED
    color.rgb *= 1.0 - fog;
#else
    color.rgb = mix(color.rgb, uFogColor, fog);
#endif
    vCorner = corner;
    vColor = color;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// The falloff (1 - r*r) squared is 0.56 halfway out and zero at the circle inside the quad, which
// hides the corners. Added light carries it in the colour, a blended puff in the alpha. A mark
// fades across its width only.
const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
#if defined(CARD)
    fragColor = vec4(vColor.rgb, 1.0);
#elif defined(MARK)
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - vCorner.x * vCorner.x));
#else
    float a = max(1.0 - dot(vCorner, vCorner), 0.0);
    a *= a;
#ifdef ADDED
    fragColor = vec4(vColor.rgb * a, 1.0);
#else
    fragColor = vec4(vColor.rgb, vColor.a * a);
#endif
#endif
}
)";

const char* kWaterVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform vec3 uSkyTint, uColor;
uniform float uTime;  // seconds, wrapping every 20
uniform vec4 uTexXform;
out vec3 vBase;
out vec3 vGlint;
out float vFog;
out float vRipple;
out vec2 vUV;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    // Far off, the swells' slopes would change from vertex to vertex faster than from pixel to
    // pixel: they fade out with the distance, and the water lies calm there.
    vRipple = 1.0 - smoothstep(25.0, 90.0, length(uCamPos - w.xyz));
    // Two swells crossing, of 4 s and 2.5 s: the clock's wrap at 20 s does not show.
    const vec2 k1 = vec2(0.23, 0.11), k2 = vec2(-0.13, 0.29);
    float p1 = dot(w.xz, k1) + uTime * 1.5707963;
    float p2 = dot(w.xz, k2) + uTime * 2.5132741;
    float surface = step(0.5, aNormal.y);  // the sides stay put
    w.y += surface * (0.07 * sin(p1) + 0.04 * sin(p2));
    // Their slope, steepened: small swells still catch the sun.
    vec2 slope = (0.07 * cos(p1) * k1 + 0.04 * cos(p2) * k2) * 6.0 * vRipple;
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 v = normalize(uCamPos - w.xyz);
    // Looked at from above the water shows its own colour; towards the horizon it mirrors the sky.
    float fresnel = 0.08 + 0.92 * pow(1.0 - max(dot(n, v), 0.0), 4.0);
    vec3 body = uColor * (uSkyAmb + uSunColor * max(dot(n, -uSunDir), 0.0) * 0.5);
    vBase = mix(body, uSkyTint, fresnel * 0.85);
    vGlint = uSunColor * pow(max(dot(reflect(uSunDir, n), v), 0.0), 48.0) * 2.0;
    vFog = (dot(w.xyz - uCamPos, uCamForward) - uFog.x) * uFog.y;
    vUV = aUV * uTexXform.xy + uTexXform.zw;
    gl_Position = uViewProj * w;
}
)";

const char* kWaterFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
in vec3 vBase;
in vec3 vGlint;
in float vFog;
in float vRipple;
in vec2 vUV;
out vec4 fragColor;
void main() {
    // The ripple texture's green runs from about 0.66 to 0.82. Its ripples (six across the texture)
    // fade out where a pixel spans much of one, before they beat against the pixel grid (moire).
    vec2 span = fwidth(vUV);
    float fine = 1.0 - smoothstep(0.02, 0.07, max(span.x, span.y));
    float r = mix(0.5, clamp((texture(uTex, vUV).g - 0.66) * 6.0, 0.0, 1.0), fine * vRipple);
    vec3 c = vBase * (0.94 + 0.12 * r) + vGlint * r * r;
    // The block's members are highp: the fog blends in at this shader's precision.
    vec3 fogColor = uFogColor;
    fragColor = vec4(mix(c, fogColor, clamp(vFog, 0.0, 1.0)), 1.0);
}
)";

// The land ring round the camera, beyond everything: flat colours from its vertices.
const char* kLandVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform float uRadius;
out vec3 vColor;
void main() {
    vColor = aColor.rgb;
    gl_Position = uViewProj * vec4(uCamPos + aPos * uRadius, 1.0);
}
)";

const char* kLandFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

}  // namespace

ShaderFamily landShaders() {
    static const std::string vertex = withPassBlock(kLandVertex);
    return {"land", vertex.c_str(), kLandFragment, {}, {"uRadius"}};
}

ShaderFamily particleShaders() {
    static const std::string vertex = withPassBlock(kParticleVertex);
    return {"particles", vertex.c_str(), kParticleFragment, {"ADDED", "STREAK", "CARD", "MARK"}, {}};
}

ShaderFamily waterShaders() {
    static const std::string vertex = withPassBlock(kWaterVertex), fragment = withPassBlock(kWaterFragment);
    return {"water",
            vertex.c_str(),
            fragment.c_str(),
            {},
            {"uSkyTint", "uTime", "uTex", "uModel", "uColor", "uTexXform"}};
}

}  // namespace sl
