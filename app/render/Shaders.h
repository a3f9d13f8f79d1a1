/*
 * Holds the GLSL of two shader pairs, one for instanced meshes and one for particle quads. The
 * mesh vertex stage bends a part in model space, places it with the instance matrix and sums the
 * lights in world space, then hands over a finished light, an additive term and a fog factor. The
 * particle pair passes its depth on and works out fog per fragment. The stages meet by name, so an
 * out and its in must change together. Attribute locations are fixed in the text and vertex
 * layouts must match them: iModel takes four, 5 to 8, so iColor0 starts at 9.
 */
#pragma once

namespace app {

// GlProgram puts the version line first (kShaderVersion), so each source serves GL 3.3 core and
// WebGL 2 alike.

// Meshes: instanced, with the procedural sway of limbs, material slots, lights and fog. Lighting
// and fog are worked out per vertex: software OpenGL pays for every fragment, and the meshes are
// fine enough for it to look smooth.
inline constexpr const char* kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aTint;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec3 aSway;
layout(location = 5) in mat4 iModel;
layout(location = 9) in vec4 iColor0;
layout(location = 10) in vec4 iColor1;
layout(location = 11) in vec4 iParams;
layout(location = 12) in vec4 iLook;

uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDir[3];
uniform vec3 uDirectionalColor[3];
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform float uFogDensity;
uniform float uCaustics;
uniform float uTime;

out vec2 vUv;
out vec3 vLight;
out vec3 vAdd;
out float vFog;
flat out vec4 vColor;
flat out int vTextured;
flat out float vLayer;

void main() {
    vec3 p = aPosition;
    float w = aSway.x;
    float t = iParams.x + aSway.y;
    float move = clamp(iParams.y, 0.0, 1.0);
    float eat = iParams.z;
    float up = iParams.w;
    if (w > 0.0) {
        // Limbs wave along their length; faster swimming gives wider, quicker strokes (the
        // time itself runs faster with the move blend).
        float amp = (0.06 + 0.09 * move) * w;
        p.x += sin(t * 3.0 - w * 4.0) * amp;
        p.y += cos(t * 2.6 - w * 3.5) * amp * 0.8;
        p.z += sin(t * 2.0 - w * 2.0) * amp * 0.5;
        // Eating: limbs reach forward round the mouth.
        p.z += eat * w * 0.3;
        p.y += eat * w * 0.14;
        // Swimming up: limbs stream down and close together.
        p = mix(p, vec3(p.x * 0.45, p.y - w * 0.6, p.z * 0.45 - w * 0.1), up * min(w * 1.5, 1.0));
    }
    // Eating gulps: the whole body pulses.
    if (eat > 0.001) p *= 1.0 + eat * 0.07 * sin(iParams.x * 14.0);
    vec4 world = iModel * vec4(p, 1.0);
    vec3 n = normalize(mat3(iModel) * aNormal);
    vec3 toEye = normalize(uEye - world.xyz);
    // Faces turned away are lit as seen (thin parts are drawn from both sides).
    if (dot(n, toEye) < 0.0) n = -n;

    int slot = int(aSway.z + 0.5);
    vTextured = slot == 2 ? 0 : 1;
    vColor = slot == 2 ? vec4(aTint, iColor0.a) : (slot == 1 ? iColor1 : iColor0) * vec4(aTint, 1.0);

    vec3 light = uAmbient * (0.75 + 0.25 * n.y);
    vec3 add = vec3(0.0);
    for (int i = 0; i < uDirectionalCount; ++i) {
        light += uDirectionalColor[i] * max(dot(n, -uDirectionalDir[i]), 0.0);
    }
    for (int i = 0; i < uPointCount; ++i) {
        vec3 delta = uPointPos[i] - world.xyz;
        float dist = length(delta);
        float fall = clamp(1.0 - dist / max(uPointRange[i], 0.001), 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, delta / max(dist, 0.001)), 0.0) * fall * fall;
    }
    // Rim light, so silhouettes read against the fog.
    float rim = 1.0 - max(dot(n, toEye), 0.0);
    add += rim * rim * rim * 0.25 * vec3(0.6, 0.8, 1.0);
    vLight = light;
    // Light rippling over what faces up: slow bright patches drifting across the floor.
    if (uCaustics > 0.0 && n.y > 0.3) {
        vec2 q = world.xz * 0.22;
        float c = max(sin(q.x * 2.1 + uTime * 1.3) * sin(q.y * 1.7 - uTime * 1.1), 0.0);
        add += vec3(0.45, 0.75, 0.8) * (c * c * 0.3 * uCaustics * (n.y - 0.3));
    }
    float dist = length(uEye - world.xyz);
    float fd = uFogDensity * dist;
    vFog = exp(-fd * fd);
    vAdd = add;
    vUv = aUv;
    vLayer = iLook.x;
    gl_Position = uProjection * uView * world;
}
)";

// Light multiplies the base colour, while rim and caustics are added afterwards, so a dark
// material does not swallow them. The vertex stage sends vTextured as 0 for slot 2, which keeps
// the texture out of that part. An int passed between stages has to be flat. Fog blends rgb alone,
// so a translucent part keeps its alpha however far away it is. With uFogDensity 0.05 at distance
// 20, fd is 1 and vFog is about 0.37, leaving 37% of the part's own colour.
inline constexpr const char* kMeshFragmentShader = R"(
in vec2 vUv;
in vec3 vLight;
in vec3 vAdd;
in float vFog;
flat in vec4 vColor;
flat in int vTextured;
flat in float vLayer;

uniform sampler2DArray uTexture;
uniform vec3 uFogColor;

out vec4 fragColor;

void main() {
    vec4 base = vTextured == 1 ? texture(uTexture, vec3(vUv, vLayer)) * vColor : vColor;
    vec3 color = base.rgb * vLight + vAdd;
    fragColor = vec4(mix(uFogColor, color, vFog), base.a);
}
)";

// Particles: one camera-facing quad each, its six corners carrying the particle.
inline constexpr const char* kParticleVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 eye = uView * vec4(aPositionSize.xyz, 1.0);
    eye.xy += aCorner * aPositionSize.w * 0.5;
    vCorner = aCorner;
    vColor = aColor;
    vDistance = -eye.z;
    gl_Position = uProjection * eye;
}
)";

// Cuts the quad to a disc: vCorner is interpolated across it, and a fragment more than 1 from the
// centre is discarded, so it writes no depth either. A point at (1, 1) has r of 1.41 and goes; one
// at (1, 0) stays. Fog follows the same squared falloff as the meshes, but from depth along the
// view axis, not straight distance, so towards the screen's edge a particle is fogged slightly
// less than a mesh beside it.
inline constexpr const char* kParticleFragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
uniform float uFogDensity;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    float a = smoothstep(1.0, 0.6, r);
    float fog = exp(-pow(uFogDensity * vDistance, 2.0));
    fragColor = vec4(mix(uFogColor, vColor.rgb, fog), vColor.a * a);
}
)";

}  // namespace app
