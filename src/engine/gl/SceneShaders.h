#pragma once
// GLSL sources of the 3D passes, in the common subset of GLSL 3.30 and GLSL ES 3.00 (GlProgram
// adds the version line).
//
// Colours. Material, vertex and effect colours are authored as sRGB, like the images; textures
// are sampled as linear (sRGB formats). Lighting and fog work in linear light and the result is
// written back as sRGB, so an unlit colour shows exactly as authored.

namespace engine::shaders {

// Instanced meshes. Per vertex: position, normal, uv, colour. Per instance: model matrix, normal
// matrix, colour, emission (rgb) and cut-off (a), texture scale and offset, and (lit, outline
// pixels, cut out, height sweep line: above it the surface shows its greyed "before" look). An
// outline instance pushes each vertex out along its screen-space normal by that many pixels.
// Instance and vertex colours come linear (SrgbColor.h). Under software GL the vertices are
// shaded and set up on one thread while pixels spread over all of them, so the vertex stage
// passes on as little as it can: per-instance values flat, shadow map coordinates found per pixel.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmission;
layout(location = 13) in vec4 iTextureST;
layout(location = 14) in vec4 iParams;
uniform mat4 uViewProj;
uniform vec2 uViewport;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vEmission;
flat out vec4 vParams;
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
    vUv = aUv * iTextureST.xy + iTextureST.zw;
    vColor = iColor * aColor;
    vEmission = iEmission;
    vParams = iParams;
}
)";

// Lit or unlit colour of the mesh pass. CUTOUT (defined for cut-out materials only, so every
// other draw keeps the driver's early depth test) discards what lies below the cut-off.
inline constexpr const char* kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;           // linear
flat in vec4 vEmission;   // linear rgb, cut-off
flat in vec4 vParams;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;  // the two cascades side by side, the near one left
uniform mat4 uShadowMatrix[2];  // world to each cascade's [0, 1] map coordinates and depth
uniform vec2 uShadowOffset;     // each cascade's normal offset in metres
uniform vec4 uShadowParams;   // texel size in the map (x, y), depth bias, edge margin in a cascade
uniform float uNearShadowReach;  // metres from the camera the near cascade serves (its casters are picked for it)
uniform int uShadowLight;     // the light that casts the shadow map, -1 for none
uniform vec3 uCameraPos;
uniform vec3 uAmbientSky;     // linear
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w type: 0 spot, 1 directional, 2 point
uniform vec4 uLightDir[8];    // xyz the way the light shines, w cosine of half the spot angle
uniform vec4 uLightColor[8];  // rgb linear colour times intensity, a range
uniform int uFogMode;         // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;       // linear
uniform vec3 uFogParams;      // density, start, end

vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

float Shadow(vec3 n) {
    // The near cascade where the point is within its reach and well inside it, else the far one.
    // Each looks from a little off the surface, along its normal, so it does not shade itself.
    float m = uShadowParams.w;
    vec3 p = vec3(2.0);
    bool near = length(vWorld - uCameraPos) < uNearShadowReach;
    if (near) {
        p = (uShadowMatrix[0] * vec4(vWorld + n * uShadowOffset.x, 1.0)).xyz;
        near = all(greaterThan(p.xy, vec2(m))) && all(lessThan(p.xy, vec2(1.0 - m))) && p.z < 1.0;
    }
    if (!near) p = (uShadowMatrix[1] * vec4(vWorld + n * uShadowOffset.y, 1.0)).xyz;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 uv = vec2((p.x + (near ? 0.0 : 1.0)) * 0.5, p.y);
    // Four compares, each a bilinear 2 x 2 of the map: a soft 3 x 3 texel edge.
    float d = p.z - uShadowParams.z;
    vec2 t = uShadowParams.xy * 0.75;
    float sum = texture(uShadowMap, vec3(uv + vec2(-t.x, -t.y), d)) + texture(uShadowMap, vec3(uv + vec2(t.x, -t.y), d)) +
                texture(uShadowMap, vec3(uv + vec2(-t.x, t.y), d)) + texture(uShadowMap, vec3(uv + vec2(t.x, t.y), d));
    return sum * 0.25;
}

void main() {
    vec4 tex = texture(uMainTex, vUv);
    float alpha = vColor.a * tex.a;
#ifdef CUTOUT
    if (alpha < vEmission.a) discard;
#endif
    vec3 color = vColor.rgb * tex.rgb;
    float overLine = vWorld.y - vParams.w;
    if (overLine > 0.0) {
        float grey = dot(color, vec3(0.2126, 0.7152, 0.0722));
        color = mix(vec3(grey * 0.3), vec3(0.05, 0.02, 0.07), 0.5);
    }
    // The seam of a sweep in progress glows; it is only ever this close to a finite line.
    vec3 seam = vec3(1.0, 0.8, 0.3) * (1.0 - smoothstep(0.0, 0.006, abs(overLine)));
    if (vParams.x > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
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
            float ndl = max(dot(n, toLight), 0.0);
            if (i == uShadowLight && ndl > 0.0) att *= Shadow(n);
            light += uLightColor[i].rgb * ndl * att;
        }
        color *= light;
    }
    color += vEmission.rgb + seam;
    if (uFogMode != 0) {
        float dist = length(vWorld - uCameraPos);
        float f = 1.0;
        if (uFogMode == 1) f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.x * dist);
        else f = exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(ToSrgb(color), alpha);
}
)";

// The shadow map pass: depth only, so the driver can skip colour work. Cut-out casters (CUTOUT)
// still read their texture to drop their holes.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmission;
layout(location = 13) in vec4 iTextureST;
uniform mat4 uViewProj;
out vec2 vUv;
out float vAlpha;
out float vCutoff;
void main() {
    gl_Position = uViewProj * (iModel * vec4(aPosition, 1.0));
    vUv = aUv * iTextureST.xy + iTextureST.zw;
    vAlpha = iColor.a * aColor.a;
    vCutoff = iEmission.a;
}
)";

inline constexpr const char* kDepthFragment = R"(
precision highp float;
in vec2 vUv;
in float vAlpha;
in float vCutoff;
uniform sampler2D uMainTex;
void main() {
#ifdef CUTOUT
    if (vAlpha * texture(uMainTex, vUv).a < vCutoff) discard;
#endif
}
)";

// Lines, trails, particles and full-screen fills: coloured triangles, optionally textured. A
// vertex with w = 1 is a particle corner, (u, v) in [-1, 1]: untextured it is a round sprite
// faded at its rim, textured it shows the whole image.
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
precision highp float;
in vec4 vColor;
in vec3 vUvw;
out vec4 fragColor;
uniform sampler2D uTex;
uniform int uTextured;
uniform int uAdditive;
vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
void main() {
    vec4 c = vColor;
    if (uTextured != 0) {
        vec2 uv = vUvw.z > 0.5 ? vUvw.xy * 0.5 + 0.5 : vUvw.xy;
        vec4 t = texture(uTex, uv);
        c *= vec4(ToSrgb(t.rgb), t.a);
    } else if (vUvw.z > 0.5) {
        c.a *= 1.0 - smoothstep(0.5, 1.0, length(vUvw.xy));
    }
    // Additive light is weighed by its alpha and added (blend one, one).
    fragColor = uAdditive != 0 ? vec4(c.rgb * c.a, 1.0) : c;
}
)";

}  // namespace engine::shaders
