// GLSL sources of the renderer's programs. The mesh program is built once per material kind
// (KIND 0 lit, 1 unlit, 2 emissive).
#pragma once

namespace rl::gl::shaders {

// aModel fills locations 3 to 6, one per column, which is why aColor starts at 7. Normals go
// through the inverse transpose so that they stay perpendicular to surfaces under uneven scaling;
// a model matrix with a zero scale has no inverse. vUv carries the tiling and offset of aTexST,
// while vFaceUv stays untouched for the edge darkening, which must not repeat with the tiles.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: objects sharing a mesh, a kind of material and a texture draw at once.
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aTexST;
layout(location = 9) in vec2 aLook;  // outline, emission
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vFaceUv;
flat out vec4 vColor;
flat out vec2 vLook;
void main() {
  vec4 world = aModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(transpose(inverse(mat3(aModel))) * aNormal);
  vFaceUv = aUv;
  vUv = aUv * aTexST.xy + aTexST.zw;
  vColor = aColor;
  vLook = aLook;
  gl_Position = uViewProj * world;
}
)";

// KIND must be defined ahead of this text. uToLight is used as it comes, so it must have unit
// length and point towards the light. Fog comes last so that it covers the darkened edges too;
// emissive surfaces skip it and keep their glow at a distance. With uFogRange (50, 150), a point
// 100 metres away is mixed half with the fog colour; the 0.001 floor avoids dividing by zero when
// both ends are equal.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vFaceUv;
flat in vec4 vColor;
flat in vec2 vLook;
uniform sampler2D uTex;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(uTex, vUv);
#if KIND == 0
  float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
  c.rgb *= uAmbient + uLightColor * diffuse;
#endif
#if KIND == 2
  c.rgb *= vLook.y;
#endif
  // Edge darkening: each face's texture coordinates span 0..1, so the distance to its border
  // marks the edges of boxes and the rims of wheels.
  if (vLook.x > 0.0) {
    vec2 e = min(vFaceUv, 1.0 - vFaceUv);
    float edge = 1.0 - smoothstep(0.0, 0.06, min(e.x, e.y));
    c.rgb *= 1.0 - vLook.x * edge;
  }
#if KIND != 2
  if (uFog != 0) {
    float d = distance(vWorld, uCameraPos);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f);
  }
#endif
  fragColor = c;
}
)";

// Needs no vertex attributes: vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one
// triangle that covers the whole screen without a diagonal seam. z equals w, so it lies at the far
// depth, and a depth test in use must accept that value.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is unprojected at the near and far planes, and the difference is its view direction
// in the world. The square root makes the colour change fastest near the horizon: at a height of
// 0.25 the mix is already half way to uTop.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
  vec4 nearP = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 farP = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
  float y = dir.y;
  vec4 c = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.5)) : mix(uHorizon, uBottom, pow(-y, 0.5));
  fragColor = vec4(c.rgb, 1.0);
}
)";

// Particles and trails: world-space triangles with a colour each; particles fade to a soft disc.
inline constexpr const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The disc is fully opaque up to 0.55 of the quad's half width and gone at 1.0, so the corners, at
// about 1.41, never show. With uSoft at 0 the vertex colour passes unchanged.
inline constexpr const char* kEffectFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform int uSoft;
out vec4 fragColor;
void main() {
  float a = 1.0;
  if (uSoft != 0) a = 1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0));
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// UI: screen-pixel quads with a texture, a colour and the fill of filled images.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vFill = aFill;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Radial fills measure the angle clockwise from startDeg around a pivot, as a fraction of the
// sweep. For method 5 with origin 0 the start is -90 degrees, below the centre; a point straight
// to its left lies at 180, so cw is mod(-270, 360) / 360 = 0.25 and it shows from amount 0.25 on.
// Counterclockwise fills grow from the other end of the same sweep. Amounts of 0 and 1 are settled
// before the angles, so rounding cannot leave a sliver or a gap, and `origin & 3` keeps the array
// index in range.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vFill;
uniform sampler2D uTex;
out vec4 fragColor;
const float PI = 3.14159265;
// vFill: method (0 none, 1 horizontal, 2 vertical, 3 radial 90, 4 radial 180, 5 radial 360),
// amount, origin, clockwise.
bool Shown() {
  int method = int(vFill.x + 0.5);
  float amount = vFill.y;
  int origin = int(vFill.z + 0.5);
  bool clockwise = vFill.w > 0.5;
  if (method == 0 || amount >= 1.0) return true;
  if (amount <= 0.0) return false;
  if (method == 1) return origin == 0 ? vLocal.x <= amount : vLocal.x >= 1.0 - amount;
  if (method == 2) return origin == 0 ? vLocal.y <= amount : vLocal.y >= 1.0 - amount;
  vec2 pivot;
  float startDeg;
  float sweep;
  if (method == 3) {
    vec2 corners[4] = vec2[4](vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0));
    pivot = corners[origin & 3];
    startDeg = 90.0 - 90.0 * float(origin & 3);
    sweep = 90.0;
  } else if (method == 4) {
    vec2 edges[4] = vec2[4](vec2(0.5, 0), vec2(0, 0.5), vec2(0.5, 1), vec2(1, 0.5));
    pivot = edges[origin & 3];
    startDeg = 180.0 - 90.0 * float(origin & 3);
    sweep = 180.0;
  } else {
    pivot = vec2(0.5);
    startDeg = -90.0 + 90.0 * float(origin & 3);
    sweep = 360.0;
  }
  vec2 d = vLocal - pivot;
  float a = degrees(atan(d.y, d.x));
  float cw = mod(startDeg - a, 360.0) / sweep;
  return clockwise ? cw <= amount : cw >= 1.0 - amount;
}
void main() {
  if (!Shown()) discard;
  fragColor = vColor * texture(uTex, vUv);
}
)";

// The last frame laid over this one (motion blur), and the offscreen frame copied to the window.
inline constexpr const char* kBlitVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture's own alpha is ignored, so uAlpha alone weighs the whole picture when blending is
// on.
inline constexpr const char* kBlitFragment = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform float uAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTex, vUv).rgb, uAlpha); }
)";

// The picture smeared along the rays from its centre, more towards the rim (EdgeBlur).
inline constexpr const char* kEdgeBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform float uStrength;
uniform float uClear;
uniform float uReach;
out vec4 fragColor;
void main() {
  vec2 d = vUv - 0.5;
  float k = uStrength * uReach * smoothstep(uClear, 1.0, length(d) * 1.41421356);
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 8; ++i) sum += texture(uTex, vUv - d * (k * float(i) / 7.0)).rgb;
  fragColor = vec4(sum / 8.0, 1.0);
}
)";

}  // namespace rl::gl::shaders
