#include "platform/render/Renderer.h"

#include "platform/render/FarMesh.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlslPrelude.h"
#include "platform/render/MeshParts.h"
#include "platform/render/ParticlePass.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fb {

namespace {

// Shared by the scene and the backdrop so that fogged objects melt into the water behind them.
const char* kWaterGlsl = R"(
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnderwater;
uniform float uSurfaceY;
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uBottomColor;
uniform vec3 uDeepTint;
uniform float uDepthRange;
uniform float uFogDensity;
uniform float uCaustics;
uniform float uShafts;
uniform float uTime;

float DepthFactor(float y) {
  return uUnderwater == 1 ? clamp((uSurfaceY - y) / max(uDepthRange, 0.001), 0.0, 1.0) : 0.0;
}

float Shafts(vec3 dir) {
  // Stripes fanning down from the surface, drifting slowly. The angle is a cheap monotonic
  // stand-in for atan (fragment cost matters on software rasterisers).
  float a = dir.x / (abs(dir.x) + abs(dir.z) + 1e-4);
  float s = (sin(a * 23.0 + uTime * 0.35) * 0.5 + 0.5) * (sin(a * 37.0 - uTime * 0.27 + 1.7) * 0.5 + 0.5);
  return s * s * smoothstep(-0.15, 0.8, dir.y);
}

vec3 WaterColor(vec3 dir) {
  float up = dir.y;
  vec3 c = up >= 0.0 ? mix(uHorizonColor, uTopColor, smoothstep(0.0, 0.9, up))
                     : mix(uHorizonColor, uBottomColor, smoothstep(0.0, 0.7, -up));
  if (uUnderwater == 1) {
    float s1 = max(dot(dir, -uLightDir), 0.0);
    float s4 = s1 * s1 * s1 * s1;
    float s8 = s4 * s4;
    c += uLightColor * (s8 * s8 * s8 * 0.35 + s4 * 0.06);
    c += uTopColor * Shafts(dir) * 0.22 * uShafts;
    c = mix(c, uDeepTint, DepthFactor(uCameraPos.y) * 0.85);
  }
  return c;
}
)";

// Lit per vertex: the models are flat-faced shapes, so light barely changes across a face, and a
// software rasteriser shades many more fragments than vertices. A fragment only adds its texture
// and the caustic pattern: albedo * (shade + caustic * pattern) + add, the fog folded into the
// three terms and the vertex colour into the first two. Four varyings, not six: a software
// rasteriser sets up every varying of every triangle on the thread that feeds it, and bins it.
const char* kSceneVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
uniform mat4 uViewProj;
out vec4 vShade;    // rgb: colour * light, a: alpha
out vec4 vCaustic;  // rgb: colour * caustic light, a: u
out vec4 vAdd;      // rgb: added (rim and fog), a: v
out vec4 vCausticUv;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  vec4 color = aColor * iColor;
  gl_Position = uViewProj * world;

  vec3 toEye = uCameraPos - world.xyz;
  float dist = length(toEye);
  vec3 viewDir = toEye / max(dist, 1e-4);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  // Soft wrap keeps the unlit side from going flat black under water.
  float wrap = max(dot(n, -uLightDir) * 0.5 + 0.5, 0.0);
  vec3 light = uAmbient * (0.75 + 0.25 * n.y) + uLightColor * (diffuse * 0.75 + wrap * 0.15);
  // Two layers of one tiling pattern drifting apart read as moving caustics.
  vec2 p = world.xz * 0.09 + world.y * 0.03;
  vCausticUv = vec4(p + vec2(uTime * 0.021, uTime * 0.013),
                    p * 1.37 + vec2(-uTime * 0.017, uTime * 0.024));
  if (uUnderwater == 1) {
    float depth = max(uSurfaceY - world.y, 0.0);
    float attenuation = exp(-depth * 0.035);
    // Red goes first in water: surfaces lose warmth the deeper they are.
    vec3 absorb = mix(vec3(1.0), vec3(0.25, 0.7, 0.85), 1.0 - exp(-0.08 * (depth + dist * 0.5)));
    float fog = clamp(1.0 - exp(-dist * uFogDensity), 0.0, 1.0);
    vec3 surface = absorb * mix(0.55, 1.0, attenuation) * (1.0 - fog);
    float facing = clamp(n.y * 0.8 + 0.35, 0.0, 1.0);
    float caustic = 1.21 * uCaustics * attenuation * facing * (1.0 - smoothstep(30.0, 48.0, dist));
    float edge = 1.0 - max(dot(n, viewDir), 0.0);
    // Colour above 1 is a lamp's own glow: the water between fogs it but neither the dim light nor
    // the loss of red, so a tail light stays red and a head light warm.
    vec3 glow = max(color.rgb - 1.0, 0.0);
    vShade = vec4((color.rgb - glow) * light * surface + glow * (1.0 - fog), color.a);
    vCaustic = vec4(color.rgb * uLightColor * caustic * surface, aUv.x);
    vAdd = vec4(uTopColor * (edge * edge * edge * 0.18 * (1.0 - fog)) + WaterColor(-viewDir) * fog,
                aUv.y);
  } else {
    vShade = vec4(color.rgb * light, color.a);
    vCaustic = vec4(0.0, 0.0, 0.0, aUv.x);
    vAdd = vec4(0.0, 0.0, 0.0, aUv.y);
  }
}
)";

const char* kSceneFs = R"(
in vec4 vShade;
in vec4 vCaustic;
in vec4 vAdd;
in vec4 vCausticUv;
uniform sampler2D uTexture;
uniform sampler2D uCausticMap;
uniform int uTextured;
out vec4 fragColor;
void main() {
  vec4 albedo = vec4(1.0);
  // Sampling costs a lot on software rasterisers; untextured batches skip it.
  if (uTextured == 1) albedo = texture(uTexture, vec2(vCaustic.a, vAdd.a));
  float pattern = texture(uCausticMap, vCausticUv.xy).r * texture(uCausticMap, vCausticUv.zw).r;
  fragColor = vec4(albedo.rgb * (vShade.rgb + vCaustic.rgb * pattern) + vAdd.rgb,
                   albedo.a * vShade.a);
}
)";

// The ray from the near plane to the far one grows linearly across the screen, so its corners'
// rays interpolate to every pixel's: a software rasteriser then unprojects three vertices, not
// every uncovered pixel.
const char* kBackdropVs = R"(
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  // One triangle covering the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vec4 near = uInvViewProj * vec4(p, -1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kBackdropFs = R"(
in vec3 vRay;
out vec4 fragColor;
void main() { fragColor = vec4(WaterColor(normalize(vRay)), 1.0); }
)";

// The copy of the view over its place, stretched when reduced: a plain textured quad, which a
// software rasteriser draws faster than a framebuffer blit or one big triangle.
const char* kStretchVs = R"(
out vec2 vUv;
void main() {
  const vec2 kCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1),
                                   vec2(0, 1), vec2(1, 0), vec2(1, 1));
  vUv = kCorners[gl_VertexID];
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kStretchFs = R"(
in vec2 vUv;
uniform sampler2D uView;
uniform vec4 uUvArea;  // xy: the view's share of the target, zw: its last texel centres
out vec4 fragColor;
void main() { fragColor = texture(uView, min(vUv * uUvArea.xy, uUvArea.zw)); }
)";

// A few milliseconds of vertex work on a software rasteriser: its raster threads still start well
// before the view is done, and the flushes are few. Each one stores and reloads every tile the
// view has touched and wakes every raster thread: at 1500 the busiest level flushed about 80 times
// a frame, slower than one flush at full size, and slower on many threads than on two.
constexpr int64_t kSoftwareFlushTriangles = 6000;
// The far outline's cells are a tenth of the model: under this many pixels in radius they are
// about a pixel on screen.
constexpr float kFarPixels = 8;
// Copies whose nearest side is this deep in the fog (its exponent: under 8% of the object shows
// through) get the far outline too: the fog takes the contrast a cell's worth of shape would show.
constexpr float kFarFog = 2.5f;

// Per-instance data, laid out as the vertex attributes 4..11 read it.
struct Instance {
  // Four columns of four floats, copied straight from the item's world matrix.
  float model[16];
  // Three columns of three floats, filled by NormalMatrix.
  float normal[9];
  float color[4];
};
// 16 + 9 + 4 floats make 116 bytes. Padding would still be covered by offsetof and the stride, but
// a changed field has to be matched by the attribute pointers in DrawBatches and the locations in
// kSceneVs, and this stops the build when the size moves.
static_assert(sizeof(Instance) == 29 * sizeof(float));

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  // The far outline's indices follow the full ones in the same buffer; 0 when it has none.
  GLsizei farCount = 0;
  // Pieces of a big mesh, culled one by one near the camera; empty when it is drawn whole.
  std::vector<MeshParts::Part> parts;
  // The bounding sphere in the mesh's own space; Render moves and scales it by each item's matrix
  // for culling and for choosing the far outline.
  Vec3 centre;
  float radius = 0;
  uint32_t generation = 0;
  bool live = false;
};

// One slot of the texture table, with the same rules for generation and reuse as GpuMesh.
struct GpuTexture {
  GLuint id = 0;
  uint32_t generation = 0;
  bool live = false;
};

// Points with a*x + b*y + c*z + d >= 0 are on the inner side. Once Render has normalised it, that
// sum is the distance from the plane in world units.
struct Plane {
  float a, b, c, d;
};

struct Rect {
  int x, y, width, height;
};

// Where one camera's view lands in the window's framebuffer, and where it is drawn: at its place,
// or into a target of its own at a reduced size.
struct View {
  Rect place;
  Rect drawn;
  bool offscreen;
};

struct ViewCamera {
  Mat4 viewProj;
  float pixelAngle;  // world size of one pixel of the view as drawn, per unit of distance
};

// The camera's viewport in a framebuffer of the given size; empty when none of it lies inside.
Rect ViewportIn(const RenderCamera& cam, int fbWidth, int fbHeight) {
  auto clamp01 = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
  Rect r;
  r.x = static_cast<int>(clamp01(cam.viewport.x) * fbWidth);
  r.y = static_cast<int>(clamp01(cam.viewport.y) * fbHeight);
  r.width = static_cast<int>(clamp01(cam.viewport.width) * fbWidth);
  r.height = static_cast<int>(clamp01(cam.viewport.height) * fbHeight);
  r.width = std::min(r.width, fbWidth - r.x);
  r.height = std::min(r.height, fbHeight - r.y);
  return r;
}

ViewCamera CameraFor(const DrawList& list, const View& view, float reach) {
  const RenderCamera& cam = list.camera;
  float nearZ = std::max(cam.nearZ, 1e-3f);
  float farZ = std::max(cam.farZ, nearZ * 1.01f);
  if (list.water.underwater && list.water.fogDensity > 0) {
    // Past this distance the fog leaves under 2% of the object, about a colour level against the
    // water: it is the backdrop already, so neither drawing it nor spending depth on it is of use.
    // A shorter reach trades the faintest far objects for frame time.
    reach = std::isfinite(reach) ? std::clamp(reach, 0.5f, 1.0f) : 1.0f;
    farZ = std::clamp(4.0f * reach / list.water.fogDensity, nearZ * 1.01f, farZ);
  }
  float fov = std::clamp(cam.fovY, 1.0f, 179.0f);
  Mat4 viewMat = Mat4::View(cam.position, cam.rotation.Normalized());
  Mat4 proj =
      Mat4::Perspective(fov, static_cast<float>(view.place.width) / view.place.height, nearZ, farZ);
  return {proj * viewMat,
          2 * std::tan(fov * 0.5f * 3.14159265f / 180) / static_cast<float>(view.drawn.height)};
}

// Frustum planes from the combined matrix (Gribb & Hartmann), normalised for sphere tests.
std::array<Plane, 6> FrustumPlanes(const Mat4& viewProj) {
  std::array<Plane, 6> planes;
  for (int i = 0; i < 3; ++i) {
    for (int sign = -1; sign <= 1; sign += 2) {
      Plane& p = planes[i * 2 + (sign > 0 ? 1 : 0)];
      p.a = viewProj.At(3, 0) + sign * viewProj.At(i, 0);
      p.b = viewProj.At(3, 1) + sign * viewProj.At(i, 1);
      p.c = viewProj.At(3, 2) + sign * viewProj.At(i, 2);
      p.d = viewProj.At(3, 3) + sign * viewProj.At(i, 3);
      float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
      if (len > 0) {
        p.a /= len;
        p.b /= len;
        p.c /= len;
        p.d /= len;
      }
    }
  }
  return planes;
}

bool OutsideOf(const std::array<Plane, 6>& planes, Vec3 centre, float radius) {
  for (const Plane& p : planes)
    if (p.a * centre.x + p.b * centre.y + p.c * centre.z + p.d < -radius) return true;
  return false;
}

bool InsideOf(const std::array<Plane, 6>& planes, Vec3 centre, float radius) {
  for (const Plane& p : planes)
    if (p.a * centre.x + p.b * centre.y + p.c * centre.z + p.d < radius) return false;
  return true;
}

// Negative for a transform that mirrors, whose triangles then wind the other way.
float Determinant3(const Mat4& w) {
  return w.At(0, 0) * (w.At(1, 1) * w.At(2, 2) - w.At(1, 2) * w.At(2, 1)) -
         w.At(0, 1) * (w.At(1, 0) * w.At(2, 2) - w.At(1, 2) * w.At(2, 0)) +
         w.At(0, 2) * (w.At(1, 0) * w.At(2, 1) - w.At(1, 1) * w.At(2, 0));
}

// General 4x4 inverse (cofactor expansion); identity when singular.
Mat4 Inverse(const Mat4& mat) {
  // Fills `inv` with the adjugate (the transposed cofactors) and divides by the determinant at the
  // end. The formula holds for row or column storage alike, because inverting a transposed matrix
  // gives the transposed inverse.
  const float* m = mat.m;
  float inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // The determinant reuses the cofactors already computed: the first four stored elements times
  // their matching entries in `inv`.
  float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  Mat4 r;
  if (std::fabs(det) < 1e-20f) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

// Inverse transpose of the upper 3x3 (columns, as the shader's mat3 takes them) and its
// determinant's sign; mirrored items are drawn with the opposite front face.
float NormalMatrix(const Mat4& m, float out[9]) {
  // Normals need the inverse transpose because a stretched surface tilts the other way from its
  // points. For a scale of (2, 1, 1) the determinant is 2 and the cofactors on the diagonal are 1,
  // 2, 2, which gives 0.5, 1, 1: the x part of a normal shrinks where the shape grows. The shader
  // normalises the result, so only its direction counts.
  float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
  float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
  float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
  float c00 = e * i - f * h, c01 = -(d * i - f * g), c02 = d * h - e * g;
  float c10 = -(b * i - c * h), c11 = a * i - c * g, c12 = -(a * h - b * g);
  float c20 = b * f - c * e, c21 = -(a * f - c * d), c22 = a * e - b * d;
  float det = a * c00 + b * c01 + c * c02;
  // A matrix flattened to a plane has no inverse; the zero factor yields an all-zero normal matrix
  // instead of infinities.
  float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
  // cRC is the cofactor of row R, column C; cofactors / det == inverse transpose, stored by column.
  out[0] = c00 * inv;
  out[1] = c10 * inv;
  out[2] = c20 * inv;
  out[3] = c01 * inv;
  out[4] = c11 * inv;
  out[5] = c21 * inv;
  out[6] = c02 * inv;
  out[7] = c12 * inv;
  out[8] = c22 * inv;
  return det;
}

// A tiling web of bright lines (whole-number frequencies so the edges meet), sampled twice per
// fragment instead of evaluating the pattern there.
GLuint MakeCausticTexture() {
  constexpr int kSize = 128;
  constexpr float kTau = 6.28318530718f;
  std::vector<uint8_t> px(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
      // u and v run from 0 to just under 1, and every term multiplies them by a whole number of
      // turns, so the value at 1 would equal the one at 0. A fractional frequency here would show
      // as a seam when the texture repeats.
      float a = std::sin(kTau * (3 * u) + 1.6f * std::sin(kTau * (2 * v)));
      float b = std::sin(kTau * (3 * v) + 1.6f * std::sin(kTau * (2 * u) + 1.0f));
      float c = std::sin(kTau * (2 * u + 2 * v) + 1.2f * std::sin(kTau * (u - v) * 2));
      // Brightest where the three waves cancel, and the fifth power thins that into lines. A sum
      // of 0 gives 1 and is stored as 255; a sum of 1.5 gives 0.5 to the fifth, about 0.03, stored
      // as 7; a sum of 3 gives 0.
      float line = std::pow(1.0f - std::fabs((a + b + c) / 3.0f), 5.0f);
      px[y * kSize + x] = static_cast<uint8_t>(std::clamp(line, 0.0f, 1.0f) * 255.0f);
    }
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Unpack alignment belongs to the context, not to the texture, so it is set here for tightly
  // packed rows rather than taken from whatever upload ran before.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, px.data());
  // Bilinear only: the pattern fades out with distance before it could shimmer.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The shader's caustic coordinates grow with world position and time, far beyond 0..1, so the
  // texture has to repeat.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

}  // namespace

struct Renderer::Impl {
  std::string error;
  bool ready = false;
  GLuint sceneProgram = 0, backdropProgram = 0;
  GLuint backdropVao = 0;
  GLuint stretchProgram = 0;
  GLint stretchUvArea = -1;
  GLuint instanceVbo = 0;
  size_t instanceCapacity = 0;
  // Software rasterisers shade vertices on the calling thread and only start their raster threads
  // at a flush: handing them the view in pieces lets both run at once. 0 draws it in one go.
  int64_t flushTriangles = 0;
  int64_t sinceFlush = 0;
  GLuint whiteTexture = 0;
  GLuint causticTexture = 0;
  std::vector<GpuMesh> meshes;
  std::vector<GpuTexture> textures;
  std::vector<uint32_t> freeMeshes, freeTextures;
  RenderStats stats;
  bool compilerReleased = false;

  struct Queued {
    uint32_t mesh;
    uint32_t texture;  // slot + 1, 0 untextured
    bool mirrored;
    bool far;
    uint16_t part;  // piece + 1, 0 the whole mesh
    // Squared distance from the camera to the sphere's centre; it sorts the same as the distance
    // itself.
    float distance;
    // Points into the DrawList passed to Render, so it is valid only during that call.
    const DrawItem* item;
    float group = 0;  // the nearest distance in its instancing group
  };
  static_assert((MeshParts::kCells + 1) * (MeshParts::kCells + 1) * (MeshParts::kCells + 1) + 1 <
                UINT16_MAX);  // every piece has a number in Queued::part
  std::vector<Queued> opaque, blended;
  std::vector<Instance> instances;
  ParticlePass particles;

  // The offscreen target the view is drawn into, at its reduced size in its lower left corner.
  GLuint targetFbo = 0, targetColor = 0, targetDepth = 0;
  int targetW = 0, targetH = 0;
  bool targetResized = false;
  int drawnW = 0, drawnH = 0;  // the part of it this frame's view covers
  bool Target(int w, int h, int fullW, int fullH);
  void ReleaseTarget();

  // Locations looked up once in Init. The water uniforms are instead found by name each time,
  // since two programs share them.
  struct SceneUniforms {
    GLint viewProj, texture, causticMap, textured;
  } su{};
  GLint backdropInvViewProj = -1;

  // Null for the null handle, an index out of range, a released slot, or a slot since given to
  // another mesh. The pointer leads into the vector, so a later upload that grows the table
  // invalidates it.
  const GpuMesh* Mesh(MeshHandle h) const {
    if (h.IsNull() || h.index >= meshes.size()) return nullptr;
    const GpuMesh& m = meshes[h.index];
    return m.live && m.generation == h.generation ? &m : nullptr;
  }
  const GpuTexture* Texture(TextureHandle h) const {
    if (h.IsNull() || h.index >= textures.size()) return nullptr;
    const GpuTexture& t = textures[h.index];
    return t.live && t.generation == h.generation ? &t : nullptr;
  }

  void SetWaterUniforms(GLuint program, const DrawList& list);
  void DrawBatches(std::vector<Queued>& queue);

  // The steps of a frame's view, in their order.
  View BeginView(const Rect& place, float scale);
  void Queue(const DrawList& list, const std::array<Plane, 6>& planes, float pixelAngle);
  void SortQueues();
  void BeginScene(const Rect& drawn, bool clear);
  void DrawOpaque(const DrawList& list, const Mat4& viewProj);
  void DrawBackdrop(const DrawList& list, const Mat4& viewProj);
  void DrawBlended();
  void EndScene();
  void StretchToWindow(const Rect& place, int fbWidth, int fbHeight);
};

void Renderer::Impl::SetWaterUniforms(GLuint p, const DrawList& list) {
  auto v3 = [&](const char* name, Vec3 v) {
    glUniform3f(glGetUniformLocation(p, name), v.x, v.y, v.z);
  };
  auto c3 = [&](const char* name, Color c) {
    glUniform3f(glGetUniformLocation(p, name), c.r, c.g, c.b);
  };
  auto f1 = [&](const char* name, float f) { glUniform1f(glGetUniformLocation(p, name), f); };
  const WaterLook& w = list.water;
  Vec3 dir = list.light.direction.Normalized();
  if (dir.SqrMagnitude() == 0) dir = Vec3::Down();
  v3("uCameraPos", list.camera.position);
  v3("uLightDir", dir);
  c3("uLightColor", list.light.color);
  c3("uAmbient", list.light.ambient);
  glUniform1i(glGetUniformLocation(p, "uUnderwater"), w.underwater ? 1 : 0);
  f1("uSurfaceY", w.surfaceY);
  c3("uTopColor", w.topColor);
  c3("uHorizonColor", w.horizonColor);
  c3("uBottomColor", w.bottomColor);
  c3("uDeepTint", w.deepTint);
  f1("uDepthRange", w.depthRange);
  f1("uFogDensity", std::max(w.fogDensity, 0.0f));
  f1("uCaustics", std::max(w.caustics, 0.0f));
  f1("uShafts", std::max(w.shafts, 0.0f));
  f1("uTime", std::fmod(w.time, 3600.0f));  // keeps sin() arguments precise in long sessions
  stats.stateChanges += 16;
}

void Renderer::Impl::DrawBatches(std::vector<Queued>& queue) {
  if (queue.empty()) return;
  instances.resize(queue.size());
  for (size_t i = 0; i < queue.size(); ++i) {
    const DrawItem& it = *queue[i].item;
    Instance& inst = instances[i];
    std::memcpy(inst.model, it.world.m, sizeof(inst.model));
    NormalMatrix(it.world, inst.normal);
    inst.color[0] = it.color.r;
    inst.color[1] = it.color.g;
    inst.color[2] = it.color.b;
    inst.color[3] = it.color.a;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  size_t bytes = instances.size() * sizeof(Instance);
  if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
  // Orphan last batch's storage so the driver need not wait for the draws still reading it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
  stats.stateChanges += 3;
  // What the last batch set, so that the next one sets only what differs (the instance buffer
  // stays bound: it is not part of a vertex array's state).
  GLuint vao = 0;
  uint32_t texture = UINT32_MAX;
  int winding = -1;

  size_t start = 0;
  while (start < queue.size()) {
    size_t end = start + 1;
    // Blended items keep their back-to-front order, so only neighbours batch together.
    const GpuMesh& m = meshes[queue[start].mesh];
    const bool far = queue[start].far;
    const uint16_t part = queue[start].part;
    const GLsizei count =
        part ? static_cast<GLsizei>(m.parts[part - 1].count) : (far ? m.farCount : m.indexCount);
    const int64_t triangles = count / 3;
    while (end < queue.size() && queue[end].mesh == queue[start].mesh && queue[end].far == far &&
           queue[end].part == part && queue[end].texture == queue[start].texture &&
           queue[end].mirrored == queue[start].mirrored &&
           (flushTriangles == 0 ||
            sinceFlush + triangles * int64_t(end + 1 - start) <= flushTriangles)) {
      ++end;
    }
    if (m.vao != vao) {
      glBindVertexArray(m.vao);
      vao = m.vao;
      stats.stateChanges++;
    }
    const GLsizei stride = sizeof(Instance);
    // GL takes buffer offsets as pointers; the sum is made as a number (pointer arithmetic on
    // null is undefined).
    const std::uintptr_t base = start * sizeof(Instance);
    auto at = [base](std::uintptr_t offset) {
      return reinterpret_cast<const void*>(base + offset);
    };
    for (int c = 0; c < 4; ++c) {
      glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(Instance, model) + c * 16));
    }
    for (int c = 0; c < 3; ++c) {
      glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(Instance, normal) + c * 12));
    }
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    stats.stateChanges += 8;
    const uint32_t tex = queue[start].texture;
    if (tex != texture) {
      if (texture == UINT32_MAX || (tex == 0) != (texture == 0)) {
        glUniform1i(su.textured, tex ? 1 : 0);
        stats.stateChanges++;
      }
      glBindTexture(GL_TEXTURE_2D, tex ? textures[tex - 1].id : whiteTexture);
      texture = tex;
      stats.stateChanges++;
    }
    if (int(queue[start].mirrored) != winding) {
      winding = queue[start].mirrored;
      glFrontFace(winding ? GL_CCW : GL_CW);
      stats.stateChanges++;
    }
    const std::uintptr_t first = (part ? std::uintptr_t(m.parts[part - 1].first)
                                       : (far ? std::uintptr_t(m.indexCount) : 0)) *
                                 sizeof(uint32_t);
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(first),
                            static_cast<GLsizei>(end - start));
    stats.drawCalls++;
    stats.triangles += triangles * static_cast<int64_t>(end - start);
    sinceFlush += triangles * static_cast<int64_t>(end - start);
    if (flushTriangles > 0 && sinceFlush >= flushTriangles) {
      glFlush();
      sinceFlush = 0;
    }
    start = end;
  }
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

// The context that Init ran in must still be current here, since the deletions are GL calls. Slots
// that are not live were already emptied by ReleaseMesh or ReleaseTexture and are passed over.
Renderer::~Renderer() {
  Impl& s = *impl_;
  if (!s.ready) return;
  for (GpuMesh& m : s.meshes) {
    if (!m.live) continue;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (GpuTexture& t : s.textures) {
    if (t.live) glDeleteTextures(1, &t.id);
  }
  s.ReleaseTarget();
  glDeleteTextures(1, &s.whiteTexture);
  glDeleteTextures(1, &s.causticTexture);
  glDeleteBuffers(1, &s.instanceVbo);
  glDeleteVertexArrays(1, &s.backdropVao);
  glDeleteProgram(s.sceneProgram);
  glDeleteProgram(s.backdropProgram);
  glDeleteProgram(s.stretchProgram);
}

bool Renderer::Init() {
  Impl& s = *impl_;
  if (s.ready) return true;
  const GLubyte* version = glGetString(GL_VERSION);
  if (!version) {
    s.error = "no current OpenGL context";
    return false;
  }
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string name = renderer ? renderer : "";
  if (name.find("llvmpipe") != name.npos || name.find("softpipe") != name.npos)
    s.flushTriangles = kSoftwareFlushTriangles;
  const std::string header = kGlslPrelude;
  s.sceneProgram = LinkProgram(header + kWaterGlsl + kSceneVs, header + kSceneFs, s.error);
  if (!s.sceneProgram) return false;
  s.backdropProgram = LinkProgram(header + kBackdropVs, header + kWaterGlsl + kBackdropFs, s.error);
  if (!s.backdropProgram) return false;
  s.su.viewProj = glGetUniformLocation(s.sceneProgram, "uViewProj");
  s.su.texture = glGetUniformLocation(s.sceneProgram, "uTexture");
  s.su.causticMap = glGetUniformLocation(s.sceneProgram, "uCausticMap");
  s.su.textured = glGetUniformLocation(s.sceneProgram, "uTextured");
  s.backdropInvViewProj = glGetUniformLocation(s.backdropProgram, "uInvViewProj");
  s.stretchProgram = LinkProgram(header + kStretchVs, header + kStretchFs, s.error);
  if (!s.stretchProgram) return false;
  glUseProgram(s.stretchProgram);
  glUniform1i(glGetUniformLocation(s.stretchProgram, "uView"), 0);
  s.stretchUvArea = glGetUniformLocation(s.stretchProgram, "uUvArea");
  glUseProgram(0);
  glGenVertexArrays(1, &s.backdropVao);
  glGenBuffers(1, &s.instanceVbo);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &s.whiteTexture);
  glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  s.causticTexture = MakeCausticTexture();
  if (!s.particles.Init(s.error)) return false;
  s.ready = true;
  return true;
}

const std::string& Renderer::Error() const {
  return impl_->error;
}
const RenderStats& Renderer::Stats() const {
  return impl_->stats;
}

void Renderer::Finish() {
  if (impl_->ready) glFinish();
}

MeshHandle Renderer::UploadMesh(const Mesh& mesh) {
  Impl& s = *impl_;
  if (!s.ready || mesh.Empty() || !mesh.Validate().empty()) return {};
  uint32_t slot;
  if (!s.freeMeshes.empty()) {
    slot = s.freeMeshes.back();
    s.freeMeshes.pop_back();
  } else {
    slot = static_cast<uint32_t>(s.meshes.size());
    s.meshes.emplace_back();
  }
  GpuMesh& g = s.meshes[slot];
  g.generation++;
  if (g.generation == 0) g.generation = 1;
  g.live = true;
  g.indexCount = static_cast<GLsizei>(mesh.indices.size());
  std::vector<uint32_t> indices = mesh.indices;
  g.parts = MeshParts::Split(mesh, indices);
  const std::vector<uint32_t> far = FarMesh::Indices(mesh);
  g.farCount = static_cast<GLsizei>(far.size());
  indices.insert(indices.end(), far.begin(), far.end());
  Bounds b = mesh.ComputeBounds();
  g.centre = b.Center();
  g.radius = (b.max - g.centre).Magnitude();

  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glGenBuffers(1, &g.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  // Instance attributes: pointers are set per batch, the divisor once.
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
  for (GLuint a = 4; a <= 11; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return {slot, g.generation};
}

void Renderer::ReleaseMesh(MeshHandle h) {
  Impl& s = *impl_;
  if (!s.Mesh(h)) return;
  GpuMesh& g = s.meshes[h.index];
  glDeleteVertexArrays(1, &g.vao);
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ibo);
  g.vao = g.vbo = g.ibo = 0;
  g.parts.clear();
  g.live = false;
  s.freeMeshes.push_back(h.index);
}

bool Renderer::IsValid(MeshHandle h) const {
  return impl_->Mesh(h) != nullptr;
}

// `rgba` must hold width * height * 4 bytes, rows without padding; GL copies them during the call.
// Returns the null handle before Init, for null data, or for a side outside 1 to 8192.
TextureHandle Renderer::UploadTexture(int width, int height, const uint8_t* rgba) {
  Impl& s = *impl_;
  if (!s.ready || !rgba || width <= 0 || height <= 0 || width > 8192 || height > 8192) return {};
  uint32_t slot;
  if (!s.freeTextures.empty()) {
    slot = s.freeTextures.back();
    s.freeTextures.pop_back();
  } else {
    slot = static_cast<uint32_t>(s.textures.size());
    s.textures.emplace_back();
  }
  GpuTexture& t = s.textures[slot];
  t.generation++;
  if (t.generation == 0) t.generation = 1;
  t.live = true;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The minifying filter below reads between mipmap levels, so the chain has to exist or the
  // texture would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return {slot, t.generation};
}

// Works as ReleaseMesh does. Items that still carry the old handle are drawn untextured rather
// than skipped.
void Renderer::ReleaseTexture(TextureHandle h) {
  Impl& s = *impl_;
  if (!s.Texture(h)) return;
  GpuTexture& t = s.textures[h.index];
  glDeleteTextures(1, &t.id);
  t.id = 0;
  t.live = false;
  s.freeTextures.push_back(h.index);
}

bool Renderer::IsValid(TextureHandle h) const {
  return impl_->Texture(h) != nullptr;
}

// The GL name, or 0 for a null or stale handle. The renderer keeps ownership: the name is good
// until ReleaseTexture or the destructor.
unsigned Renderer::GlTexture(TextureHandle h) const {
  const GpuTexture* t = impl_->Texture(h);
  return t ? t->id : 0;
}

// A view that changed size once (the adaptive scale) will again: it is then given a target of the
// full size, which every later size fits into. Remade at each step, the driver's freed targets
// left the process about ten megabytes larger than one full-size target does.
bool Renderer::Impl::Target(int w, int h, int fullW, int fullH) {
  if (targetFbo && w <= targetW && h <= targetH &&
      (targetResized || (w == targetW && h == targetH)))
    return true;
  if (targetFbo) {
    targetResized = true;
    w = std::max(w, fullW);
    h = std::max(h, fullH);
  }
  ReleaseTarget();
  glGenFramebuffers(1, &targetFbo);
  glGenTextures(1, &targetColor);
  glGenRenderbuffers(1, &targetDepth);
  glBindTexture(GL_TEXTURE_2D, targetColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, targetDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!complete) {
    ReleaseTarget();
    return false;
  }
  targetW = w;
  targetH = h;
  return true;
}

void Renderer::Impl::ReleaseTarget() {
  // Safe to call with no target; the three objects are created and deleted together, so one name
  // stands for all.
  if (!targetFbo) return;
  glDeleteFramebuffers(1, &targetFbo);
  glDeleteTextures(1, &targetColor);
  glDeleteRenderbuffers(1, &targetDepth);
  targetFbo = targetColor = targetDepth = 0;
  targetW = targetH = 0;
}

void Renderer::Render(const DrawList& list, int fbWidth, int fbHeight, float scale, float reach) {
  Impl& s = *impl_;
  s.stats = {};
  s.stats.items = static_cast<int>(list.items.size());
  if (!s.ready || fbWidth <= 0 || fbHeight <= 0) return;
  if (!s.compilerReleased) {
    // Every program is linked by the first frame (the interface's too). The driver's compiler
    // keeps its built-in function library, several megabytes, until told it may let go; a later
    // compile would only load it again.
    glReleaseShaderCompiler();
    s.compilerReleased = true;
  }
  const Rect place = ViewportIn(list.camera, fbWidth, fbHeight);
  // Whatever of the window the view leaves uncovered is cleared: a swapped buffer (or a
  // resized canvas) holds undefined pixels there, not the last frame's.
  if (place.x != 0 || place.y != 0 || place.width != fbWidth || place.height != fbHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (place.width <= 0 || place.height <= 0) return;
  const View view = s.BeginView(place, scale);
  const ViewCamera camera = CameraFor(list, view, reach);
  s.Queue(list, FrustumPlanes(camera.viewProj), camera.pixelAngle);
  s.SortQueues();
  s.BeginScene(view.drawn, list.clear);
  s.DrawOpaque(list, camera.viewProj);
  s.DrawBackdrop(list, camera.viewProj);
  s.DrawBlended();
  s.stats.drawCalls += s.particles.Draw(list, camera.viewProj);
  s.EndScene();
  if (view.offscreen) s.StretchToWindow(view.place, fbWidth, fbHeight);
}

// The view goes to a target of its own, smaller below full size, that is copied over its place
// afterwards: the window then needs no depth buffer. Without one (unsupported), straight into
// the window.
View Renderer::Impl::BeginView(const Rect& place, float scale) {
  scale = std::isfinite(scale) ? std::clamp(scale, kMinScale, 1.0f) : 1.0f;
  const int sw = std::max(1, static_cast<int>(std::lround(place.width * scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(place.height * scale)));
  const bool offscreen = Target(sw, sh, place.width, place.height);
  stats.width = offscreen ? sw : place.width;
  stats.height = offscreen ? sh : place.height;
  if (!offscreen) return {place, place, false};
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  drawnW = sw;
  drawnH = sh;
  return {place, {0, 0, sw, sh}, true};
}

void Renderer::Impl::Queue(const DrawList& list, const std::array<Plane, 6>& planes,
                           float pixelAngle) {
  opaque.clear();
  blended.clear();
  for (const DrawItem& item : list.items) {
    const GpuMesh* m = Mesh(item.mesh);
    if (!m) {
      stats.skipped++;
      continue;
    }
    const Mat4& w = item.world;
    Vec3 centre = w.MultiplyPoint(m->centre);
    float sx = Vec3{w.At(0, 0), w.At(1, 0), w.At(2, 0)}.Magnitude();
    float sy = Vec3{w.At(0, 1), w.At(1, 1), w.At(2, 1)}.Magnitude();
    float sz = Vec3{w.At(0, 2), w.At(1, 2), w.At(2, 2)}.Magnitude();
    const float maxScale = std::max({sx, sy, sz});
    float radius = m->radius * maxScale;
    if (!std::isfinite(centre.x + centre.y + centre.z + radius)) {
      stats.skipped++;
      continue;
    }
    if (OutsideOf(planes, centre, radius)) {
      stats.culled++;
      continue;
    }
    const GpuTexture* t = Texture(item.texture);
    const float distance = (centre - list.camera.position).Magnitude();
    // Copies under a few pixels across in the view as drawn get the far outline: its cells are
    // then below a pixel or two, and most of their triangles would cover no pixel at all.
    const bool fogged = list.water.underwater && list.water.fogDensity > 0 &&
                        (distance - radius) * list.water.fogDensity > kFarFog;
    const bool far = m->farCount > 0 && (fogged || radius < kFarPixels * distance * pixelAngle);
    Queued q{item.mesh.index,
             t ? item.texture.index + 1 : 0,
             Determinant3(w) < 0,
             far,
             0,
             distance * distance,
             &item};
    std::vector<Queued>& queue = item.color.a < 0.999f ? blended : opaque;
    // Pieces pay only where some of them are culled: a copy wholly in view is one draw.
    if (far || m->parts.empty() || InsideOf(planes, centre, radius)) {
      queue.push_back(q);
      stats.drawn++;
      continue;
    }
    bool any = false;
    for (size_t p = 0; p < m->parts.size(); ++p) {
      const MeshParts::Part& part = m->parts[p];
      const Vec3 at = w.MultiplyPoint(part.centre);
      if (OutsideOf(planes, at, part.radius * maxScale)) continue;
      q.part = static_cast<uint16_t>(p + 1);
      q.distance = (at - list.camera.position).SqrMagnitude();
      queue.push_back(q);
      any = true;
    }
    any ? stats.drawn++ : stats.culled++;
  }
}

void Renderer::Impl::SortQueues() {
  // Opaque: grouped for instancing, nearest first inside a group so early depth rejects more.
  std::sort(opaque.begin(), opaque.end(), [](const Queued& a, const Queued& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    if (a.far != b.far) return a.far < b.far;
    if (a.part != b.part) return a.part < b.part;
    return a.distance < b.distance;
  });
  // Then the groups themselves nearest first, by their nearest copy: what is close covers the
  // most, and whatever it hides is rejected by depth before it is shaded.
  for (size_t i = 0; i < opaque.size(); ++i) {
    const bool starts = i == 0 || opaque[i].mesh != opaque[i - 1].mesh ||
                        opaque[i].texture != opaque[i - 1].texture ||
                        opaque[i].mirrored != opaque[i - 1].mirrored ||
                        opaque[i].far != opaque[i - 1].far || opaque[i].part != opaque[i - 1].part;
    opaque[i].group = starts ? opaque[i].distance : opaque[i - 1].group;
  }
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const Queued& a, const Queued& b) { return a.group < b.group; });
  std::sort(blended.begin(), blended.end(),
            [](const Queued& a, const Queued& b) { return a.distance > b.distance; });
}

void Renderer::Impl::BeginScene(const Rect& drawn, bool clear) {
  glViewport(drawn.x, drawn.y, drawn.width, drawn.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(drawn.x, drawn.y, drawn.width, drawn.height);
  if (clear) {
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void Renderer::Impl::DrawOpaque(const DrawList& list, const Mat4& viewProj) {
  glUseProgram(sceneProgram);
  glUniformMatrix4fv(su.viewProj, 1, GL_FALSE, viewProj.m);
  glUniform1i(su.texture, 0);
  glUniform1i(su.causticMap, 1);
  SetWaterUniforms(sceneProgram, list);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, causticTexture);
  glActiveTexture(GL_TEXTURE0);
  DrawBatches(opaque);
}

// The backdrop goes after the opaque scene so it only shades pixels nothing covered.
void Renderer::Impl::DrawBackdrop(const DrawList& list, const Mat4& viewProj) {
  glUseProgram(backdropProgram);
  Mat4 inv = Inverse(viewProj);
  glUniformMatrix4fv(backdropInvViewProj, 1, GL_FALSE, inv.m);
  SetWaterUniforms(backdropProgram, list);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(backdropVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  stats.drawCalls++;
}

void Renderer::Impl::DrawBlended() {
  if (blended.empty()) return;
  glUseProgram(sceneProgram);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  DrawBatches(blended);
  glDisable(GL_BLEND);
}

void Renderer::Impl::EndScene() {
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

void Renderer::Impl::StretchToWindow(const Rect& place, int fbWidth, int fbHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(place.x, place.y, place.width, place.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(stretchProgram);
  // Its last row and column are sampled at their centres: past them lies an older, larger view.
  glUniform4f(stretchUvArea, static_cast<float>(drawnW) / targetW,
              static_cast<float>(drawnH) / targetH, (drawnW - 0.5f) / targetW,
              (drawnH - 0.5f) / targetH);
  glBindTexture(GL_TEXTURE_2D, targetColor);
  glBindVertexArray(backdropVao);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, fbWidth, fbHeight);
}

}  // namespace fb
