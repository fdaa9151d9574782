/*
 * Draws the frame's particles as camera-facing squares, one instanced call for each batch that is
 * not empty. Init builds the program and buffers and has to succeed before Draw does anything;
 * Draw then refills one shared vertex buffer per batch. All of it, the destructor included, needs
 * the GL context that Init ran in.
 */
#include "platform/render/ParticlePass.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "platform/render/GlProgram.h"
#include "platform/render/GlslPrelude.h"
#include "platform/render/RenderTypes.h"

namespace fb {

namespace {

// The six corners come from gl_VertexID, so the buffer holds only per-particle data. Corners run
// from -1 to 1 and are scaled by half the size: a particle of size 2 reaches 1 unit each way. Fog
// grows with distance: at density 0.035 and 20 units it is 1 - exp(-0.7), about 0.5.
const char* kVs = R"(
layout(location = 0) in vec4 iCentre;  // xyz, size
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uCameraPos;
uniform float uFogDensity;
out vec2 vCorner;
out vec4 vColor;
out float vFog;
out float vNear;
void main() {
  const vec2 kCorners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(-1, 1),
                                   vec2(-1, 1), vec2(1, -1), vec2(1, 1));
  vec2 c = kCorners[gl_VertexID];
  vec3 world = iCentre.xyz + (uRight * c.x + uUp * c.y) * (0.5 * iCentre.w);
  gl_Position = uViewProj * vec4(world, 1.0);
  vCorner = c;
  vColor = iColor;
  float dist = length(uCameraPos - world);
  vFog = clamp(1.0 - exp(-dist * uFogDensity), 0.0, 1.0);
  // Dots right at the lens would be blurs over the view: they fade out as they come close.
  vNear = smoothstep(0.4, 2.2, dist);
}
)";

// A soft round dot: the square's corners cost fragments but show nothing.
const char* kFs = R"(
in vec2 vCorner;
in vec4 vColor;
in float vFog;
in float vNear;
uniform vec3 uFogColor;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  float r2 = dot(vCorner, vCorner);
  if (r2 > 1.0) discard;
  float a = vColor.a * vNear * (1.0 - smoothstep(0.45, 1.0, r2));
  vec3 c = uAdditive == 1 ? vColor.rgb * (1.0 - vFog) : mix(vColor.rgb, uFogColor, vFog);
  fragColor = vec4(c, a * (uAdditive == 1 ? 1.0 : 1.0 - vFog * 0.6));
}
)";

}  // namespace

// A nonzero `program` marks a finished Init, and the other handles are valid only then. `capacity`
// is the vertex buffer's size in bytes and never shrinks.
struct ParticlePass::Impl {
  GLuint program = 0, vao = 0, vbo = 0;
  size_t capacity = 0;
  GLint viewProj = -1, right = -1, up = -1, cameraPos = -1, fogDensity = -1, fogColor = -1,
        additive = -1;
};

ParticlePass::ParticlePass() : impl_(std::make_unique<Impl>()) {}

ParticlePass::~ParticlePass() {
  Impl& s = *impl_;
  if (!s.program) return;
  glDeleteBuffers(1, &s.vbo);
  glDeleteVertexArrays(1, &s.vao);
  glDeleteProgram(s.program);
}

bool ParticlePass::Init(std::string& error) {
  Impl& s = *impl_;
  // Calling again after a success changes nothing; after a failure it tries afresh.
  if (s.program) return true;
  GLuint p = LinkProgram(std::string(kGlslPrelude) + kVs, std::string(kGlslPrelude) + kFs, error);
  if (!p) {
    error = "particle " + error;
    return false;
  }
  s.program = p;
  s.viewProj = glGetUniformLocation(p, "uViewProj");
  s.right = glGetUniformLocation(p, "uRight");
  s.up = glGetUniformLocation(p, "uUp");
  s.cameraPos = glGetUniformLocation(p, "uCameraPos");
  s.fogDensity = glGetUniformLocation(p, "uFogDensity");
  s.fogColor = glGetUniformLocation(p, "uFogColor");
  s.additive = glGetUniformLocation(p, "uAdditive");
  glGenVertexArrays(1, &s.vao);
  glGenBuffers(1, &s.vbo);
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  for (GLuint a = 0; a < 2; ++a) {
    glEnableVertexAttribArray(a);
    // A divisor of 1 advances both attributes once per particle instead of once per vertex, so all
    // six corners read the same record.
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return true;
}

int ParticlePass::Draw(const DrawList& list, const Mat4& viewProj) {
  Impl& s = *impl_;
  // Leaves before any GL state is touched.
  if (!s.program || list.particles.empty()) return 0;
  const RenderCamera& cam = list.camera;
  // All squares share the camera's own right and up axes, so they lie parallel to the view plane.
  const Quat rot = cam.rotation.Normalized();
  const Vec3 right = rot * Vec3{1, 0, 0};
  const Vec3 up = rot * Vec3{0, 1, 0};
  const WaterLook& w = list.water;
  // Zero density makes the shader's fog factor 0, so out of the water the colours stay as given.
  const float fog = w.underwater ? std::max(w.fogDensity, 0.0f) : 0.0f;

  glUseProgram(s.program);
  glUniformMatrix4fv(s.viewProj, 1, GL_FALSE, viewProj.m);
  glUniform3f(s.right, right.x, right.y, right.z);
  glUniform3f(s.up, up.x, up.y, up.z);
  glUniform3f(s.cameraPos, cam.position.x, cam.position.y, cam.position.z);
  glUniform1f(s.fogDensity, fog);
  glUniform3f(s.fogColor, w.horizonColor.r, w.horizonColor.g, w.horizonColor.b);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Particles are still tested against the scene's depth but do not write their own, or a near
  // one's transparent rim would cut out those drawn after it behind it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  int calls = 0;
  for (const ParticleBatch& b : list.particles) {
    if (b.quads.empty()) continue;
    const size_t bytes = b.quads.size() * sizeof(ParticleQuad);
    // At least doubles when it grows: 100 quads take 3200 bytes, and a following batch of 120,
    // needing 3840, raises it to 6400.
    if (bytes > s.capacity) s.capacity = std::max(bytes, s.capacity * 2);
    // Orphaned each batch so the driver need not wait for the draw still reading the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), b.quads.data());
    const GLsizei stride = sizeof(ParticleQuad);
    // Position and size are four floats in a row, read together as iCentre; the colour follows at
    // byte 16. The pointers refer to the buffer bound at this moment.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleQuad, color)));
    const bool additive = b.blend == ParticleBlend::Additive;
    // The shader fades additive particles towards black in fog, since adding the fog's colour
    // would brighten the view; alpha ones are mixed towards that colour.
    glUniform1i(s.additive, additive ? 1 : 0);
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(b.quads.size()));
    ++calls;
  }
  glBindVertexArray(0);
  // Puts back fixed values, not whatever was set before: blending off, depth writes and culling
  // on. The program and the depth function stay as set here.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  return calls;
}

}  // namespace fb
