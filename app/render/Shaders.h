#pragma once

namespace app {

// Meshes: instanced, with the procedural sway of limbs, material slots, lights and fog.
inline constexpr const char* kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aTint;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec3 aSway;
layout(location = 5) in mat4 iModel;
layout(location = 9) in vec4 iColor0;
layout(location = 10) in vec4 iColor1;
layout(location = 11) in vec4 iParams;

uniform mat4 uView;
uniform mat4 uProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec3 vTint;
out vec2 vUv;
flat out int vSlot;
flat out vec4 vColor0;
flat out vec4 vColor1;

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
    p *= 1.0 + eat * 0.07 * sin(iParams.x * 14.0);
    vec4 world = iModel * vec4(p, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iModel) * aNormal;
    vTint = aTint;
    vUv = aUv;
    vSlot = int(aSway.z + 0.5);
    vColor0 = iColor0;
    vColor1 = iColor1;
    gl_Position = uProjection * uView * world;
}
)";

inline constexpr const char* kMeshFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vTint;
in vec2 vUv;
flat in int vSlot;
flat in vec4 vColor0;
flat in vec4 vColor1;

uniform sampler2D uTexture;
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
uniform vec3 uFogColor;
uniform float uCaustics;
uniform float uTime;

out vec4 fragColor;

void main() {
    vec4 base;
    if (vSlot == 2) {
        base = vec4(vTint, vColor0.a);
    } else {
        vec4 material = vSlot == 1 ? vColor1 : vColor0;
        base = texture(uTexture, vUv) * vec4(vTint, 1.0) * material;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uEye - vWorld);
    // Sky-and-ground ambient, then the lights.
    vec3 light = uAmbient * (0.75 + 0.25 * n.y);
    for (int i = 0; i < uDirectionalCount; ++i) {
        vec3 l = -uDirectionalDir[i];
        float d = max(dot(n, l), 0.0);
        float s = pow(max(dot(reflect(-l, n), toEye), 0.0), 24.0) * 0.25;
        light += uDirectionalColor[i] * (d + s);
    }
    for (int i = 0; i < uPointCount; ++i) {
        vec3 delta = uPointPos[i] - vWorld;
        float dist = length(delta);
        float fall = clamp(1.0 - dist / max(uPointRange[i], 0.001), 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, delta / max(dist, 0.001)), 0.0) * fall * fall;
    }
    // Rim light, so silhouettes read against the fog.
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.25;
    vec3 color = base.rgb * light + rim * vec3(0.6, 0.8, 1.0);
    if (uCaustics > 0.0 && n.y > 0.3) {
        vec2 q = vWorld.xz * 0.35;
        float c = sin(q.x * 2.1 + uTime * 1.3) * sin(q.y * 1.7 - uTime * 1.1) +
                  sin((q.x + q.y) * 1.3 + uTime * 0.9);
        color += vec3(0.5, 0.8, 0.9) * pow(max(c * 0.5, 0.0), 3.0) * 0.35 * uCaustics * n.y;
    }
    float dist = length(uEye - vWorld);
    float fog = exp(-pow(uFogDensity * dist, 2.0));
    fragColor = vec4(mix(uFogColor, color, fog), base.a);
}
)";

// Particles: one camera-facing quad each.
inline constexpr const char* kParticleVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 eye = uView * vec4(iPositionSize.xyz, 1.0);
    eye.xy += aCorner * iPositionSize.w * 0.5;
    vCorner = aCorner;
    vColor = iColor;
    vDistance = -eye.z;
    gl_Position = uProjection * eye;
}
)";

inline constexpr const char* kParticleFragmentShader = R"(#version 330 core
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
