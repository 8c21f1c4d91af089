// The shaders of ModelPass. Light is worked out at the vertices, once in the sun and once in the shade, so
// that a fragment only chooses between the two: without a graphics card, fragments are what costs.
#pragma once

#include <string_view>

namespace engine {

// Opens both vertex shaders.
inline constexpr std::string_view kModelPlacing = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aLimbAndFlags;
layout(location = 5) in mat3x4 iToWorld;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec2 iPoseAndShadowing;

uniform mat4 uWorldToClip;
uniform sampler2D uPoses;
invariant gl_Position;

// Its columns are the rows of the usual matrix.
mat3x4 ToWorld() {
#if POSED
  int limb = int(iPoseAndShadowing.x + aLimbAndFlags.x);
  ivec2 at = ivec2((limb & 63) * 3, limb >> 6);
  return mat3x4(texelFetch(uPoses, at, 0), texelFetch(uPoses, at + ivec2(1, 0), 0),
                texelFetch(uPoses, at + ivec2(2, 0), 0));
#else
  return iToWorld;
#endif
}
)";

// A vector times this matrix takes a dot product with each column: (1, 0, 0, 5) turns x = 2 into 2
// + 5 = 7. kModelVertex must reach gl_Position by the same steps, since `invariant` gives equal
// depths only for equal expressions.
inline constexpr std::string_view kDepthVertex = R"(
void main() { gl_Position = uWorldToClip * vec4(vec4(aPosition, 1.0) * ToWorld(), 1.0); }
)";

// Depth is written without a colour output.
inline constexpr std::string_view kDepthFragment = "void main() {}";

inline constexpr std::string_view kModelVertex = R"(
uniform vec3 uToSun, uSun, uSky, uGround;
uniform vec4 uFogRamp, uSinkRamp, uUvTransform;
uniform mat4 uWorldToShadow;
uniform float uShadowBias, uUnlit;

out vec4 vLit;          // with the opacity
out vec4 vShaded;       // with the fog
out vec4 vShadowPoint;  // with the depth under water
#if TEXTURED
out vec2 vUv;
#endif

void main() {
  mat3x4 toWorld = ToWorld();
  vec4 world = vec4(vec4(aPosition, 1.0) * toWorld, 1.0);
  gl_Position = uWorldToClip * world;

  // The cofactors keep normals upright under uneven scale; the determinant's sign, under a mirror.
  vec3 x = toWorld[0].xyz, y = toWorld[1].xyz, z = toWorld[2].xyz;
  vec3 normal = aNormal * mat3(cross(y, z), cross(z, x), cross(x, y));
  normal *= inversesqrt(max(dot(normal, normal), 1e-30)) * (dot(x, cross(y, z)) < 0.0 ? -1.0 : 1.0);

  int flags = int(aLimbAndFlags.y);
  bool unlit = (flags & 1) != 0 || uUnlit > 0.0;
  bool shadowed = (flags & 2) == 0 && iPoseAndShadowing.y > 0.0;
  float facing = max(dot(normal, uToSun), 0.0);
  vec3 ambient = mix(uGround, uSky, normal.y * 0.5 + 0.5);
  vec3 lit = unlit ? vec3(1.0) : pow(ambient + uSun * facing, vec3(1.0 / 2.2));
  vec3 shaded = shadowed && !unlit ? pow(ambient, vec3(1.0 / 2.2)) : lit;

  vec4 color = aColor * iColor;
  vLit = vec4(color.rgb * lit, color.a);
  vShaded = vec4(color.rgb * shaded, dot(uFogRamp, world));
  // The more a face slants away from the sun, the further it must stand clear of its own depths.
  vec3 clearance = (normal * (1.9 - 1.2 * facing) + uToSun * 0.6) * uShadowBias;
  vShadowPoint = vec4((uWorldToShadow * (world + vec4(clearance, 0.0))).xyz, dot(uSinkRamp, world));
#if TEXTURED
  vec2 uv = aUv * uUvTransform.xy + uUvTransform.zw;
  vUv = vec2(uv.x, 1.0 - uv.y);
#endif
}
)";

// Texels are divided by their alpha, so 0.2 at alpha 0.4 counts as 0.5. The discard must come
// first: even a cut-off of 0 drops alpha 0, which could not be divided by. Above 0, the texels
// that remain no longer fade the result. The output is multiplied by alpha: colour 0.8 at alpha
// 0.5 gives 0.4, with alpha 0.5 when uCovering is 1 and 0 when it is 0.
inline constexpr std::string_view kModelFragment = R"(
uniform vec3 uFogColor, uSinkColor;
uniform float uCovering;  // 0 adds the colour to what lies behind
uniform float uCutOff;

in vec4 vLit, vShaded, vShadowPoint;
#if TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
#endif
out vec4 oColor;

void main() {
  vec3 color = min(mix(vShaded.rgb, vLit.rgb, Sunlit(vShadowPoint.xyz)), 1.0);
  float alpha = vLit.a;
#if TEXTURED
  vec4 texel = texture(uTexture, vUv);
  if (texel.a <= uCutOff) discard;
  color *= texel.rgb / texel.a;
  if (uCutOff == 0.0) alpha *= texel.a;
#endif
  color = mix(color, uFogColor, smoothstep(0.0, 1.0, vShaded.w));
  color = mix(color, uSinkColor, clamp(vShadowPoint.w, 0.0, 1.0));
  oColor = vec4(color, uCovering) * alpha;
}
)";

}  // namespace engine
