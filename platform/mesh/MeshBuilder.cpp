/*
 * Generates the vertices and triangles of primitive shapes, lofted bodies and extruded outlines.
 * Round shapes turn a short profile into a grid of vertices that is stitched into quads, and flat
 * discs close their open ends. Winding is settled in one helper, which compares a triangle's
 * geometric normal with an expected direction and swaps two corners when they disagree, so
 * vertices and their normals must be in the mesh before the triangles that use them. Size
 * arguments are filtered and segment counts clamped before anything is divided by them. Indices
 * count from the start of the mesh being built, so each helper notes where its own vertices begin.
 */
#include "platform/mesh/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Trig.h"

namespace fb {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The lower limit is a parameter because a circle needs 3 segments while 2 rings are enough from
// pole to pole. Asking for 0 segments gives 3, asking for 1000 gives 128.
int ClampSegments(int n, int lo = MeshBuilder::kMinSegments) {
  return std::clamp(n, lo, MeshBuilder::kMaxSegments);
}

// NaN and infinity become 0 and a negative size loses its sign (-2 gives 2), so a bad size
// collapses the shape instead of spreading NaN through its vertices.
float SafeSize(float v) {
  return std::isfinite(v) ? std::fabs(v) : 0.0f;
}

// Adds a triangle wound clockwise around `expected` (seen from the side it points to). Triangles
// with no area are dropped: they only appear where a ring collapses into a pole.
void AddTriFacing(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 expected) {
  Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  Vec3 n = Vec3::Cross(pb - pa, pc - pa);
  // The cross product is twice the triangle's area long, so this drops areas below about 5e-8. A
  // shape whose size is 0 keeps its vertices but gets no indices, and Mesh::Empty() is then true.
  if (n.SqrMagnitude() < 1e-14f) return;
  // Exchanging two corners reverses the winding without moving a vertex, so callers may pass
  // corners in either order.
  if (Vec3::Dot(n, expected) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Orientation taken from the vertices' own normals, which the builders set outward.
void AddTri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  // The sum stays unnormalised because only the sign of its dot product is used.
  Vec3 expected = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  AddTriFacing(m, a, b, c, expected);
}

uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n, Color color, Vec2 uv) {
  m.vertices.push_back({p, n, color, uv});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A rows x (cols + 1) grid already in m (the extra column repeats the first for the uv seam),
// stitched into quads.
void StitchGrid(Mesh& m, uint32_t base, int rows, int cols) {
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // One row is cols + 1 vertices long. With cols = 3, r = 1 and c = 2 the quad is base + 6, 7,
      // 10 and 11, split along the diagonal from 6 to 11. Next to a pole two corners coincide, and
      // the triangle holding both is dropped.
      uint32_t a = base + r * (cols + 1) + c;
      uint32_t b = a + 1;
      uint32_t d = a + (cols + 1);
      uint32_t e = d + 1;
      AddTri(m, a, b, e);
      AddTri(m, a, e, d);
    }
  }
}

// Flat disc capping a ring of `segments` points at height y, facing `normal`.
void AddDisc(Mesh& m, float radius, float y, int segments, Vec3 normal, Color color) {
  // The disc gets vertices of its own even where a side wall has points in the same place, because
  // its flat normal differs and sharing them would round off the rim.
  uint32_t centre = AddVertex(m, {0, y, 0}, normal, color, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int s = 0; s < segments; ++s) {
    float a = 2 * kPi * s / segments;
    float cx = fb::Cos(a), sz = fb::Sin(a);
    AddVertex(m, {radius * cx, y, radius * sz}, normal, color,
              {0.5f + 0.5f * cx, 0.5f + 0.5f * sz});
  }
  for (int s = 0; s < segments; ++s) {
    // The modulo closes the ring, as the rim has no repeated seam vertex: with 24 segments the
    // last triangle joins rim points 23 and 0.
    AddTriFacing(m, centre, first + s, first + (s + 1) % segments, normal);
  }
}

// Surface of revolution around y: each profile point is (radius, y) with its outward normal in
// the (radial, y) plane.
struct ProfilePoint {
  float radius, y, normalRadial, normalY;
};

void AddRevolution(Mesh& m, const std::vector<ProfilePoint>& profile, int segments, Color color) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r) {
    const ProfilePoint& p = profile[r];
    // Runs one past the last segment, so the final column comes back to the first one's place with
    // u = 1 instead of 0. Without it the last strip would squeeze the whole texture backwards.
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * s / segments;
      float cx = fb::Cos(a), sz = fb::Sin(a);
      Vec3 n = Vec3{p.normalRadial * cx, p.normalY, p.normalRadial * sz}.Normalized();
      // v is divided by rows - 1, so a profile needs at least two points.
      AddVertex(m, {p.radius * cx, p.y, p.radius * sz}, n, color,
                {static_cast<float>(s) / segments, static_cast<float>(r) / (rows - 1)});
    }
  }
  StitchGrid(m, base, rows, segments);
}

float SmoothStep(float e0, float e1, float x) {
  // Equal or reversed edges become a hard step, which also avoids dividing by zero.
  if (e1 <= e0) return x < e0 ? 0.0f : 1.0f;
  // From -0.45 to -0.05, x = -0.35 gives t = 0.25 and a result of about 0.16; the midpoint -0.25
  // gives 0.5.
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Twice the signed area of the triangle o, a, b: positive when the turn is counter-clockwise, 0
// when the points are in line.
float Cross2(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise, which the corner test in Triangulate ensures. Points on an edge
// count as inside, so an outline that touches a candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; false when it gets stuck (self-intersecting
// or degenerate outline).
bool Triangulate(const std::vector<Vec2>& pts, std::vector<uint32_t>& out) {
  std::vector<uint32_t> idx(pts.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<uint32_t>(i);
  size_t guard = 0;
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      uint32_t ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i],
               in = idx[(i + 1) % idx.size()];
      Vec2 a = pts[ip], b = pts[ic], c = pts[in];
      if (Cross2(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
      bool blocked = false;
      for (uint32_t k : idx) {
        if (k == ip || k == ic || k == in) continue;
        if (InTriangle(pts[k], a, b, c)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      out.insert(out.end(), {ip, ic, in});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      // The scan starts over because removing a corner changes its neighbours' angles and shifts
      // the positions after it.
      break;
    }
    if (!clipped || ++guard > pts.size() * pts.size()) return false;
  }
  // The loop never tests the last three corners, and a three-point outline skips the loop
  // altogether.
  if (Cross2(pts[idx[0]], pts[idx[1]], pts[idx[2]]) <= 1e-9f) return false;
  out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return true;
}

}  // namespace

Mesh MeshBuilder::Box(Vec3 size, Color color) {
  Mesh m;
  Vec3 h{SafeSize(size.x) * 0.5f, SafeSize(size.y) * 0.5f, SafeSize(size.z) * 0.5f};
  struct Face {
    Vec3 n, u, v;
  };
  // Each face is its outward normal and two axes lying in it. Four vertices per face, 24 in all,
  // keep the normals flat and give every face the full uv square.
  const Face faces[6] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                         {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const Face& f : faces) {
    Vec3 c = Vec3::Scale(f.n, h);
    // For size (2, 4, 6) the +x face has its centre at (1, 0, 0) and its corners at y = ±2, z =
    // ±3.
    Vec3 u = Vec3::Scale(f.u, h), v = Vec3::Scale(f.v, h);
    uint32_t a = AddVertex(m, c - u - v, f.n, color, {0, 0});
    uint32_t b = AddVertex(m, c + u - v, f.n, color, {1, 0});
    uint32_t cc = AddVertex(m, c + u + v, f.n, color, {1, 1});
    uint32_t d = AddVertex(m, c - u + v, f.n, color, {0, 1});
    AddTriFacing(m, a, b, cc, f.n);
    AddTriFacing(m, a, cc, d, f.n);
  }
  return m;
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings, Color color) {
  radius = SafeSize(radius);
  segments = ClampSegments(segments);
  rings = ClampSegments(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    float lat = kPi * r / rings;  // 0 at the top pole
    float s = fb::Sin(lat), c = fb::Cos(lat);
    // On a sphere the unit normal is the direction from the centre, so the same sine and cosine
    // serve for both position and normal.
    profile.push_back({radius * s, radius * c, s, c});
  }
  Mesh m;
  AddRevolution(m, profile, segments, color);
  return m;
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int rings, Color color) {
  radius = SafeSize(radius);
  // Keeps half from going negative. Radius 0.5 and height 2 give half = 0.5, a straight section
  // from y = -0.5 to 0.5.
  height = std::max(SafeSize(height), 2 * radius);
  segments = ClampSegments(segments);
  rings = ClampSegments(rings, 2);
  float half = height * 0.5f - radius;
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    float lat = 0.5f * kPi * r / rings;
    profile.push_back(
        {radius * fb::Sin(lat), half + radius * fb::Cos(lat), fb::Sin(lat), fb::Cos(lat)});
  }
  // Starts at the equator again, where the first loop ended, but lower by 2 * half. The quads
  // between those two rows are the straight side; with half = 0 they have no area and are dropped.
  for (int r = 0; r <= rings; ++r) {
    float lat = 0.5f * kPi + 0.5f * kPi * r / rings;
    profile.push_back(
        {radius * fb::Sin(lat), -half + radius * fb::Cos(lat), fb::Sin(lat), fb::Cos(lat)});
  }
  Mesh m;
  AddRevolution(m, profile, segments, color);
  return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, Color color) {
  radius = SafeSize(radius);
  float h = SafeSize(height) * 0.5f;
  segments = ClampSegments(segments);
  Mesh m;
  AddRevolution(m, {{radius, h, 1, 0}, {radius, -h, 1, 0}}, segments, color);
  AddDisc(m, radius, h, segments, {0, 1, 0}, color);
  AddDisc(m, radius, -h, segments, {0, -1, 0}, color);
  return m;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, Color color) {
  radius = SafeSize(radius);
  height = SafeSize(height);
  float h = height * 0.5f;
  segments = ClampSegments(segments);
  // Side normal tilts up by the slope angle.
  float len = std::sqrt(radius * radius + height * height);
  // Perpendicular to the slope: radius 3 and height 4 give (0.8, 0.6). With no length at all the
  // normal is simply horizontal, avoiding 0 / 0.
  float nr = len > 0 ? height / len : 1, ny = len > 0 ? radius / len : 0;
  Mesh m;
  AddRevolution(m, {{0, h, nr, ny}, {radius, -h, nr, ny}}, segments, color);
  AddDisc(m, radius, -h, segments, {0, -1, 0}, color);
  return m;
}

Mesh MeshBuilder::Plane(float width, float depth, int subdivisions, Color color) {
  float w = SafeSize(width) * 0.5f, d = SafeSize(depth) * 0.5f;
  int n = std::clamp(subdivisions, 1, kMaxSegments);
  Mesh m;
  for (int r = 0; r <= n; ++r) {
    for (int c = 0; c <= n; ++c) {
      float u = static_cast<float>(c) / n, v = static_cast<float>(r) / n;
      AddVertex(m, {-w + 2 * w * u, 0, -d + 2 * d * v}, {0, 1, 0}, color, {u, v});
    }
  }
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      uint32_t a = r * (n + 1) + c, b = a + 1, dd = a + (n + 1), e = dd + 1;
      AddTriFacing(m, a, b, e, {0, 1, 0});
      AddTriFacing(m, a, e, dd, {0, 1, 0});
    }
  }
  return m;
}

Mesh MeshBuilder::Loft(const std::vector<LoftRing>& rings, int segments,
                       const LoftShading& shading) {
  Mesh m;
  // One ring has nothing to join to, and the v coordinate below divides by rows - 1.
  if (rings.size() < 2) return m;
  segments = ClampSegments(segments);
  int rows = static_cast<int>(rings.size());
  auto ringPoint = [&](int r, int s) {
    // Angle 0 is the +x side and a quarter turn is the top.
    float a = 2 * kPi * s / segments;
    const LoftRing& ring = rings[r];
    return Vec3{SafeSize(ring.radiusX) * fb::Cos(a),
                ring.offsetY + SafeSize(ring.radiusY) * fb::Sin(a), ring.z};
  };
  auto colourFor = [&](Vec3 n) {
    if (!shading.hasBelly) return shading.color;
    // t is 0 below the blend band, giving the belly colour, and 1 above it, giving the main
    // colour.
    float t = SmoothStep(shading.bellyLine - shading.bellyBlend,
                         shading.bellyLine + shading.bellyBlend, n.y);
    return Mix(shading.bellyColor, shading.color, t);
  };

  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (int r = 0; r < rows; ++r) {
    for (int s = 0; s <= segments; ++s) {
      Vec3 p = ringPoint(r, s);
      // Central differences along the ring and along the body give the surface normal, which
      // follows the taper; a ring of radius 0 (a tip) faces along the body's axis instead.
      Vec3 du = ringPoint(r, (s + 1) % segments) - ringPoint(r, (s + segments - 1) % segments);
      // Clamping makes this a one-sided difference at the two end rings. The modulo above gives
      // the seam column the same neighbours as column 0, so no shading line shows there.
      Vec3 dv = ringPoint(std::min(r + 1, rows - 1), s) - ringPoint(std::max(r - 1, 0), s);
      Vec3 n = Vec3::Cross(du, dv).Normalized();
      Vec3 radial = p - Vec3{0, rings[r].offsetY, rings[r].z};
      if (n.SqrMagnitude() == 0 || radial.SqrMagnitude() < 1e-12f) {
        n = r == 0 ? Vec3{0, 0, -1} : (r == rows - 1 ? Vec3{0, 0, 1} : radial.Normalized());
      } else if (Vec3::Dot(n, radial) < 0) {
        // The cross product's sign is not relied on: a normal pointing towards the ring's own
        // centre is turned round.
        n = -n;
      }
      AddVertex(m, p, n, colourFor(n),
                {static_cast<float>(s) / segments, static_cast<float>(r) / (rows - 1)});
    }
  }
  StitchGrid(m, base, rows, segments);

  // Flat caps where an end ring is open.
  for (int end = 0; end < 2; ++end) {
    int r = end == 0 ? 0 : rows - 1;
    const LoftRing& ring = rings[r];
    if (SafeSize(ring.radiusX) < 1e-6f || SafeSize(ring.radiusY) < 1e-6f) continue;
    Vec3 n{0, 0, end == 0 ? -1.0f : 1.0f};
    // Coloured like a surface facing sideways (normal y of 0). With the default line and blend the
    // band ends at -0.05, so caps take the main colour.
    Color col = colourFor({0, 0, 0});
    uint32_t centre = AddVertex(m, {0, ring.offsetY, ring.z}, n, col, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int s = 0; s < segments; ++s) AddVertex(m, ringPoint(r, s), n, col, {0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
      AddTriFacing(m, centre, first + s, first + (s + 1) % segments, n);
    }
  }
  return m;
}

Mesh MeshBuilder::Fin(const std::vector<Vec2>& outline, float thickness, Color color) {
  Mesh m;
  std::vector<Vec2> pts;
  for (Vec2 p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return m;
    // A repeated point would make an edge without a direction, leaving its side wall with no
    // normal.
    if (!pts.empty() && (p - pts.back()).Magnitude() < 1e-6f) continue;
    pts.push_back(p);
  }
  while (pts.size() > 1 && (pts.front() - pts.back()).Magnitude() < 1e-6f) pts.pop_back();
  if (pts.size() < 3) return m;
  float area = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec2 &a = pts[i], &b = pts[(i + 1) % pts.size()];
    // Sums to twice the signed area, positive for a counter-clockwise outline; a unit square gives
    // 2.
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-9f) return m;
  // Both Triangulate and the side wall normals below depend on counter-clockwise order.
  if (area < 0) std::reverse(pts.begin(), pts.end());
  std::vector<uint32_t> tris;
  if (!Triangulate(pts, tris)) return m;

  // A thickness of 0 still leaves the two faces 0.0001 apart, so they never share a plane.
  float h = std::max(SafeSize(thickness), 1e-4f) * 0.5f;
  uint32_t n = static_cast<uint32_t>(pts.size());
  // Outline (u, v) is (z, y); the two faces sit at x = +h and x = -h.
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? h : -h;
    Vec3 normal{side == 0 ? 1.0f : -1.0f, 0, 0};
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (Vec2 p : pts) AddVertex(m, {x, p.y, p.x}, normal, color, {p.x, p.y});
    for (size_t k = 0; k + 2 < tris.size(); k += 3) {
      AddTriFacing(m, first + tris[k], first + tris[k + 1], first + tris[k + 2], normal);
    }
  }
  for (uint32_t i = 0; i < n; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n];
    Vec2 e = b - a;
    // For a counter-clockwise outline the outward side of edge (z, y) is (y, -z). A bottom edge
    // (1, 0) therefore faces straight down.
    Vec3 normal = Vec3{0, -e.x, e.y}.Normalized();
    uint32_t v0 = AddVertex(m, {h, a.y, a.x}, normal, color, {0, 0});
    uint32_t v1 = AddVertex(m, {h, b.y, b.x}, normal, color, {1, 0});
    uint32_t v2 = AddVertex(m, {-h, b.y, b.x}, normal, color, {1, 1});
    uint32_t v3 = AddVertex(m, {-h, a.y, a.x}, normal, color, {0, 1});
    AddTriFacing(m, v0, v1, v2, normal);
    AddTriFacing(m, v0, v2, v3, normal);
  }
  return m;
}

}  // namespace fb
