/*
 * Holds the GLSL text of four vertex and fragment pairs: lit meshes, depth seen from the light,
 * billboards that face the camera, and plain coloured geometry. A pair is joined by its out and in
 * variables, which must agree in name and type, and the attribute locations must match the buffers
 * bound by the drawing code. The mesh fragment source tests LIGHTS, SHADOWS, VIEW_LIGHT and FOG in
 * the preprocessor, so whoever compiles it defines them first. Such defines go after the #version
 * line, because GLSL lets no other directive stand before it.
 */
#pragma once

// GLSL 3.30 sources of the 3D pass. World positions are in the engine's space.
namespace engine::shaders {

// The instance's matrix fills four attribute slots, one column each, so locations 3 to 6 belong
// together. Dividing by the squared scale works because the matrix multiplies by the scale once
// more: on an axis scaled by 2, a normal part of 1 becomes 2 * 1 / 4 = 0.5, as the inverse
// transpose gives. The floor of 1e-8 prevents division by zero on a flattened axis. vShadow maps
// clip space from -1..1 to 0..1 for the lookup, without dividing by w, so the light's projection
// has to be orthographic.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 9) in vec4 aColor;  // a model's vertex colour; white for primitives
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in float iTile;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
// World metres a position moves off its surface before it is looked up in the shadow map.
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out float vTile;
out vec3 vShadow;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // Normals by the inverse transpose of a scaled rotation: divide by the squared scale.
  vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
  vNormal = m * (aNormal / scale2);
  vUv = aUv;
  vTile = iTile;
  vColor = iColor * aColor;
  vWorld = world.xyz;
  // Per vertex: the offset along the normal keeps lit faces out of their own shadow.
  vec4 shadow = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
  vShadow = shadow.xyz * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
}
)";

// Compiled once for each look a frame can have (SceneRenderer::MeshProgram): a software
// renderer runs every branch of a shader for every pixel, so what a scene lacks is left
// out, not skipped. LIGHTS is how many directional lights there are (1 to 4), SHADOWS whether the
// first casts, VIEW_LIGHT and FOG whether they are on.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
in float vTile;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform vec3 uCameraPosition;
out vec4 oColor;
// A tiled material is laid on the face's dominant plane by world position; a negative
// tile scales a model's own coordinates, given in metres, to the same size.
vec2 SurfaceUv(vec3 n) {
  if (vTile < 0.0) return vUv / -vTile;
  if (vTile == 0.0) return vUv;
  vec3 a = abs(n);
  vec2 p = a.y >= a.x && a.y >= a.z ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
  return p / vTile;
}
// Linear up to a knee, then a soft shoulder: bright sun on white ambient keeps detail.
vec3 ToneMap(vec3 c) {
  const float knee = 0.7;
  vec3 over = max(c - knee, 0.0);
  return min(c, vec3(knee)) + over / (1.0 + over / (1.0 - knee));
}
#if SHADOWS
uniform sampler2DShadow uShadowMap;
// How much of the first light a shadow takes away.
uniform float uShadowStrength;
// How much of the first light reaches here, 1 outside the map. One lookup, which the
// map's linear filter makes a 2 by 2 comparison: more taps near the eye cost a software
// renderer about a third of the solid pass.
float Sunlit() {
  vec2 edge = abs(vShadow.xy * 2.0 - 1.0);
  float fade = smoothstep(0.8, 1.0, max(edge.x, edge.y));
  if (fade >= 1.0 || vShadow.z >= 1.0) return 1.0;
  float lit = texture(uShadowMap, vShadow);
  return mix(1.0 - uShadowStrength * (1.0 - lit), 1.0, fade);
}
#else
float Sunlit() { return 1.0; }
#endif
#if VIEW_LIGHT
uniform vec3 uViewLight;
uniform float uViewLightRange;
#endif
#if FOG
uniform float uFogDensity;
uniform vec3 uFogColor;
#endif
#define ADD_LIGHT(i, shade) light += uLightColor[i] * (max(dot(n, -uLightDirection[i]), 0.0) * (shade))
void main() {
  vec3 n = normalize(vNormal);
  vec4 albedo = texture(uTexture, SurfaceUv(n)) * vColor;
  vec3 light = uAmbient;
#if LIGHTS > 0
  ADD_LIGHT(0, Sunlit());
#endif
#if LIGHTS > 1
  ADD_LIGHT(1, 1.0);
#endif
#if LIGHTS > 2
  ADD_LIGHT(2, 1.0);
#endif
#if LIGHTS > 3
  ADD_LIGHT(3, 1.0);
#endif
  vec3 toEye = uCameraPosition - vWorld;
#if VIEW_LIGHT
  float distance = length(toEye);
  float near = clamp(1.0 - distance / uViewLightRange, 0.0, 1.0);
  light += uViewLight * near * near * (0.35 + 0.65 * max(dot(n, toEye / max(distance, 1e-4)), 0.0));
#endif
  vec3 color = ToneMap(albedo.rgb * light);
#if FOG
  // exp(-(distance * density)^2), without the square root.
  color = mix(uFogColor, color, exp(-dot(toEye, toEye) * (uFogDensity * uFogDensity)));
#endif
  oColor = vec4(color, albedo.a);
}
)";

// The light's depth pass: positions only.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Empty because the rasteriser writes depth by itself and the pass has no colour output. No
// texture is read either, so a caster's shadow has the full outline of its geometry, whatever its
// alpha.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The cross product of streak and view direction gives a side at right angles to both, so the quad
// turns about its own streak. With no streak, or one pointing at the eye, that side is near zero
// and can't be normalised, so the round quad built from the camera's axes stays. With corners at
// -0.5 and 0.5, a streak of (0, 2, 0) reaches 1 below and 1 above its centre. For the haze,
// density 0.02 at 25 metres gives d = 0.5, which keeps about 78% of the particle's colour; density
// 0 leaves it unchanged.
inline constexpr const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iStreak;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
uniform vec3 uFogColor;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = iCenterSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iCenterSize.w;
  // Hazed like the solids, per corner: a particle is small.
  float d = length(iCenterSize.xyz - uCameraPosition) * uFogDensity;
  vColor = vec4(mix(uFogColor, iColor.rgb, exp(-d * d)), iColor.a);
  // A streak is as long as its motion and as wide as its size, turned to face the eye.
  vec3 side = cross(iStreak.xyz, uCameraPosition - iCenterSize.xyz);
  if (dot(iStreak.xyz, iStreak.xyz) > 0.0 && dot(side, side) > 1e-10)
    world = iCenterSize.xyz + normalize(side) * (aCorner.x * iCenterSize.w) + iStreak.xyz * aCorner.y;
  vCorner = aCorner;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Half a unit from the centre counts as d = 1. A corner value of (0.25, 0) gives 0.5 and full
// alpha, (0.4, 0) gives 0.8 and about 42%, and the tips of a quad with half-unit corners lie past
// 1 and are dropped. Discarded pixels cost no blending and write no depth. vCorner isn't stretched
// with a streak, so a streak fades as an ellipse.
inline constexpr const char* kBillboardFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
  float d = length(vCorner) * 2.0;
  float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
  if (a <= 0.002) discard;
  oColor = vec4(vColor.rgb, a);
}
)";

// There is no model matrix, so positions must already be in world space when they are uploaded. No
// fog is applied here: any haze has to be in the vertex colour.
inline constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Colour and alpha pass through unlit and without tone mapping, so transparency depends on the
// blend state of the caller.
inline constexpr const char* kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

}  // namespace engine::shaders
