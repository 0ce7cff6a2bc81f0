// GLSL sources of the renderer's programs: the lit scene program and the
// unlit HUD program, both ending in the same texture stage. Each is built
// per texture stage (and the scene program per shading model) rather than
// branching on a uniform: on a software rasteriser a branch in the fragment
// shader costs every pixel, and the variants cost only a program switch per
// material.
#pragma once

namespace pp::render::shaders {

// TEXTURE_STAGE, defined ahead of the sources, is a TextureStage
// (draw_list.h): 0 none, 1 decal, 2 modulate, 3 replace.

// Per-vertex fixed-function lighting with one point light (non-local
// viewer). COLOR_QUALIFIER is "flat" or "smooth", defined ahead.
inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;

uniform mat4 uModelView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
// Per material: emission + viewer ambient x material ambient, and the
// light's colours already multiplied by the material's.
uniform vec4 uBaseColor;
uniform vec3 uAmbientProduct;
uniform vec3 uDiffuseProduct;
uniform vec3 uSpecularProduct;
uniform float uShininess;
uniform float uAlpha;
uniform bool uLightOn;
uniform vec3 uLightPosition;  // eye space
uniform vec3 uAttenuation;    // constant, linear, quadratic
uniform vec2 uTextureOffset;

COLOR_QUALIFIER out vec4 vColor;
out vec2 vTexCoord;

void main() {
  vec4 eyePosition = uModelView * vec4(aPosition, 1.0);
  gl_Position = uProjection * eyePosition;
  vTexCoord = aTexCoord + uTextureOffset;

  vec3 color = uBaseColor.rgb;
  if (uLightOn) {
    vec3 toLight = uLightPosition - eyePosition.xyz;
    float distance = length(toLight);
    vec3 L = toLight / max(distance, 1e-6);
    vec3 N = uNormalMatrix * aNormal;
    float nLength = length(N);
    N = nLength > 0.0 ? N / nLength : vec3(0.0);
    float NdotL = max(dot(N, L), 0.0);
    float attenuation = 1.0 / max(uAttenuation.x + uAttenuation.y * distance +
                                  uAttenuation.z * distance * distance, 1e-6);
    vec3 lit = uAmbientProduct + NdotL * uDiffuseProduct;
    if (NdotL > 0.0) {
      vec3 H = normalize(L + vec3(0.0, 0.0, 1.0));
      float NdotH = max(dot(N, H), 0.0);
      lit += (uShininess > 0.0 ? pow(NdotH, uShininess) : 1.0) * uSpecularProduct;
    }
    color += attenuation * lit;
  }
  vColor = vec4(clamp(color, 0.0, 1.0), uAlpha);
}
)";

// HUD quads in viewport pixels, origin top-left, y downwards. The colour
// is a vertex's, so that items of different colours with the same picture
// and blending draw with one call.
inline constexpr const char* kHudVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTexCoord;

uniform vec2 uViewportSize;

COLOR_QUALIFIER out vec4 vColor;
out vec2 vTexCoord;

void main() {
  vec2 ndc = vec2(aPosition.x / uViewportSize.x * 2.0 - 1.0,
                  1.0 - aPosition.y / uViewportSize.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
  vTexCoord = aTexCoord;
  vColor = aColor;
}
)";

inline constexpr const char* kFragment = R"(
COLOR_QUALIFIER in vec4 vColor;
in vec2 vTexCoord;

uniform sampler2D uTexture;

out vec4 fragColor;

void main() {
  vec4 color = vColor;
#if TEXTURE_STAGE != 0
  vec4 texel = texture(uTexture, vTexCoord);
#endif
#if TEXTURE_STAGE == 1
  color.rgb = mix(color.rgb, texel.rgb, texel.a);  // decal
#elif TEXTURE_STAGE == 2
  color *= texel;  // modulate
#elif TEXTURE_STAGE == 3
  color = texel;  // replace
#endif
  fragColor = color;
}
)";

}  // namespace pp::render::shaders
