#pragma once

namespace window::shaders {

// Lit procedural meshes, lit at the corners: the software rasteriser then only interpolates a
// colour per pixel. Normals are turned towards the eye, so open shapes show their insides.
// Compiled twice: plain, and with TEXTURED for surfaces carrying a detail picture, which is laid
// on the world plane the face looks along (ground on x/z, walls on x/y or z/y).
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform int uUnlit;
out vec4 vColor;
#ifdef TEXTURED
uniform float uTextureScale;
out vec2 vUv;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
    vec3 n = normalize(uNormalMat * aNormal);
#ifdef TEXTURED
    vec3 an = abs(n);
    vUv = (an.y > 0.5 ? w.xz : an.x > an.z ? w.zy : w.xy) / uTextureScale;
#endif
    if (uUnlit == 1) {
        vColor = vec4(uColor.rgb + uEmission, uColor.a);
        return;
    }
    vec3 v = normalize(uEye - w.xyz);
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = -uLightDir;
    float diffuse = max(dot(n, l), 0.0);
    vec3 ambient = mix(vec3(0.42, 0.40, 0.38), vec3(0.60, 0.64, 0.70), 0.5 + 0.5 * n.y);
    float spec = pow(max(dot(n, normalize(l + v)), 0.0), 24.0) * 0.2;
    vColor = vec4(uColor.rgb * (ambient + 0.62 * diffuse) + vec3(spec) + uEmission, uColor.a);
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec4 vColor;
out vec4 frag;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
void main() {
#ifdef TEXTURED
    frag = vec4(vColor.rgb * texture(uTexture, vUv).rgb * 2.0, vColor.a);
#else
    frag = vColor;
#endif
}
)";

// Sprites, text, lines, particles and the interface: textured, tinted quads, drawn by one of
// two small programs (pictures, glyphs) so that no pixel pays for both.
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

inline constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTexture;
out vec4 frag;
void main() { frag = texture(uTexture, vUv) * vColor; }
)";

// Plain colour: the interface's backdrops and tints cover much of the screen, no fetch for them.
inline constexpr const char* kPlainFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vMode;
out vec4 frag;
void main() { frag = vColor; }
)";

// Glyphs from their distance fields; mode 2 grows the edge for an outline.
inline constexpr const char* kGlyphFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTexture;
out vec4 frag;
void main() {
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.75, 0.004);
    float edge = vMode < 1.5 ? 0.5 : 0.30;
    frag = vec4(vColor.rgb, vColor.a * smoothstep(edge - w, edge + w, d));
}
)";

}  // namespace window::shaders
