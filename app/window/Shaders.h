#pragma once

namespace window::shaders {

// Lit procedural meshes. Normals are turned towards the eye, so open shapes show their insides.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform int uUnlit;
out vec4 frag;
void main() {
    if (uUnlit == 1) {
        frag = vec4(uColor.rgb + uEmission, uColor.a);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = -uLightDir;
    float diffuse = max(dot(n, l), 0.0);
    vec3 ambient = mix(vec3(0.42, 0.40, 0.38), vec3(0.60, 0.64, 0.70), 0.5 + 0.5 * n.y);
    float spec = pow(max(dot(n, normalize(l + v)), 0.0), 32.0) * 0.22;
    vec3 c = uColor.rgb * (ambient + 0.62 * diffuse) + vec3(spec) + uEmission;
    frag = vec4(c, uColor.a);
}
)";

// Sprites, text, lines, particles and the interface: textured, tinted quads. Mode 0 samples
// the sprite, 1 a glyph's distance field, 2 the same grown for an outline.
inline constexpr const char* kBatchVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kBatchFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uSprite;
uniform sampler2D uGlyphs;
out vec4 frag;
void main() {
    if (vMode < 0.5) {
        frag = texture(uSprite, vUv) * vColor;
    } else {
        float d = texture(uGlyphs, vUv).r;
        float w = max(fwidth(d) * 0.75, 0.004);
        float edge = vMode < 1.5 ? 0.5 : 0.30;
        frag = vec4(vColor.rgb, vColor.a * smoothstep(edge - w, edge + w, d));
    }
    if (frag.a <= 0.002) discard;
}
)";

}  // namespace window::shaders
