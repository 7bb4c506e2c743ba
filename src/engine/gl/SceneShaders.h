#pragma once
// GLSL sources of the 3D passes.

namespace engine::shaders {

// Instanced meshes. Per instance: model matrix, normal matrix, colour, and (lit, outline pixels).
// An outline instance pushes each vertex out along its screen-space normal by that many pixels.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;
uniform mat4 uViewProj;
uniform vec2 uViewport;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
flat out float vLit;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vec4 clip = uViewProj * world;
    if (iParams.y > 0.0) {
        vec2 dir = (uViewProj * vec4(n, 0.0)).xy;
        float len = length(dir);
        if (len > 1e-5) clip.xy += dir / len * iParams.y * 2.0 / uViewport * clip.w;
    }
    gl_Position = clip;
    vWorld = world.xyz;
    vNormal = n;
    vColor = iColor;
    vLit = iParams.x;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in float vLit;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w type: 0 spot, 1 directional, 2 point
uniform vec4 uLightDir[8];    // xyz the way the light shines, w cosine of half the spot angle
uniform vec4 uLightColor[8];  // rgb colour times intensity, a range
uniform int uFogMode;         // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;      // density, start, end
void main() {
    vec3 color = vColor.rgb;
    if (vLit > 0.5) {
        vec3 n = normalize(vNormal);
        vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
        vec3 light = ambient;
        for (int i = 0; i < uLightCount; ++i) {
            int type = int(uLightPos[i].w + 0.5);
            vec3 toLight = -uLightDir[i].xyz;
            float att = 1.0;
            if (type != 1) {
                vec3 d = uLightPos[i].xyz - vWorld;
                float dist = max(length(d), 1e-4);
                toLight = d / dist;
                att = clamp(1.0 - dist / max(uLightColor[i].a, 1e-4), 0.0, 1.0);
                att *= att;
                if (type == 0) {
                    float c = dot(-toLight, uLightDir[i].xyz);
                    float edge = uLightDir[i].w;
                    att *= smoothstep(edge, mix(edge, 1.0, 0.25), c);
                }
            }
            light += uLightColor[i].rgb * max(dot(n, toLight), 0.0) * att;
        }
        color *= light;
    }
    if (uFogMode != 0) {
        float dist = length(vWorld - uCameraPos);
        float f = 1.0;
        if (uFogMode == 1) f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.x * dist);
        else f = exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, vColor.a);
}
)";

// Lines, trails, particles and full-screen fills: coloured triangles, round sprites faded at the rim.
inline constexpr const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aUvw;
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vUvw;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    vColor = aColor;
    vUvw = aUvw;
}
)";

inline constexpr const char* kEffectFragment = R"(
in vec4 vColor;
in vec3 vUvw;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (vUvw.z > 0.5) a *= 1.0 - smoothstep(0.5, 1.0, length(vUvw.xy));
    fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace engine::shaders
