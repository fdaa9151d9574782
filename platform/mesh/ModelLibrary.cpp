/*
 * Turns JSON model descriptions into meshes and stores them by name. Each part is checked, built
 * once around the origin and then appended to the model's single mesh for every repeat and mirror
 * placement. Inside the parser a problem is thrown with the part it belongs to; LoadText catches
 * it, adds one line to the error list and returns false, so a bad file leaves nothing in the
 * library. Loading a file or a folder ends in that same call. Values are checked before
 * MeshBuilder sees them, because the builder adjusts bad sizes and counts without a message.
 */
#include "platform/mesh/ModelLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/core/ParseJson.h"
#include "platform/mesh/MeshBuilder.h"

namespace fb {

namespace {

using nlohmann::json;

// Thrown inside the parser only; turned into an error line at the file boundary.
struct ModelError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The per-axis limit also keeps the product of three counts at 262144 or less, well within an int,
// before it is compared with the total.
constexpr int kMaxRepeatPerAxis = 64;
constexpr int kMaxRepeatTotal = 1024;
constexpr size_t kMaxVertices = 2'000'000;

// An empty where is used for document-level problems, and the message then has no prefix.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ModelError(where.empty() ? what : where + ": " + what);
}

float Number(const json& v, const std::string& where, const std::string& key) {
  if (!v.is_number()) Fail(where, "'" + key + "' must be a number");
  double d = v.get<double>();
  // Written as a negated comparison so that NaN fails too. A value such as 1e39 is refused here
  // instead of turning into infinity as a float.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
    Fail(where, "'" + key + "' is out of range");
  return static_cast<float>(d);
}

float PositiveNumber(const json& v, const std::string& where, const std::string& key) {
  float f = Number(v, where, key);
  // Tested after the conversion, so a tiny value such as 1e-60 that rounds to 0 as a float is
  // refused as well.
  if (f <= 0) Fail(where, "'" + key + "' must be greater than 0");
  return f;
}

int Integer(const json& v, const std::string& where, const std::string& key, int lo, int hi) {
  // A number written as 2.0 is stored as floating point and refused, even though its value is
  // whole.
  if (!v.is_number_integer()) Fail(where, "'" + key + "' must be a whole number");
  long long i = v.get<long long>();
  // Compared as long long before narrowing: 4294967299 is reported as out of range, not wrapped
  // round to 3.
  if (i < lo || i > hi) {
    Fail(where, "'" + key + "' must be from " + std::to_string(lo) + " to " + std::to_string(hi));
  }
  return static_cast<int>(i);
}

std::vector<float> Numbers(const json& v, const std::string& where, const std::string& key,
                           size_t minCount, size_t maxCount) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
    std::string count = minCount == maxCount
                            ? std::to_string(minCount)
                            : std::to_string(minCount) + " to " + std::to_string(maxCount);
    Fail(where, "'" + key + "' must be an array of " + count + " numbers");
  }
  std::vector<float> out;
  // Elements are checked under the array's own key, so an error names the array and not the
  // position in it.
  for (const json& e : v) out.push_back(Number(e, where, key));
  return out;
}

Vec3 ReadVec3(const json& v, const std::string& where, const std::string& key) {
  auto n = Numbers(v, where, key, 3, 3);
  return {n[0], n[1], n[2]};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// [r, g, b], [r, g, b, a] with channels 0..1, or "#rrggbb" / "#rrggbbaa".
Color ReadColor(const json& v, const std::string& where, const std::string& key) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float ch[4] = {1, 1, 1, 1};
      bool ok = true;
      // Each step reads one pair of digits after the '#'. "#ff8000" gives 1, about 0.502 and 0,
      // and alpha keeps its initial 1 because there is no fourth pair.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0)
          ok = false;
        else
          ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) return {ch[0], ch[1], ch[2], ch[3]};
    }
    // Wrong length, a missing '#' and a bad digit all end up here.
    Fail(where, "'" + key + "' must be \"#rrggbb\" or [r, g, b]");
  }
  auto n = Numbers(v, where, key, 3, 4);
  for (float c : n) {
    if (c < 0 || c > 1) Fail(where, "'" + key + "' channels must be from 0 to 1");
  }
  return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

const std::set<std::string>& CommonKeys() {
  static const std::set<std::string> keys = {"name",  "shape", "position", "rotation",
                                             "scale", "color", "repeat",   "mirror"};
  return keys;
}

// The keys each shape accepts beyond the common ones. AddPart refuses anything else, so a key
// newly read in BuildShape must be listed here too.
const std::map<std::string, std::set<std::string>>& ShapeKeys() {
  static const std::map<std::string, std::set<std::string>> keys = {
      {"box", {"size"}},
      {"sphere", {"radius", "segments", "rings"}},
      {"capsule", {"radius", "height", "segments", "rings"}},
      {"cylinder", {"radius", "height", "segments"}},
      {"cone", {"radius", "height", "segments"}},
      {"plane", {"size", "subdivisions"}},
      {"loft", {"rings", "segments", "bellyColor", "bellyLine"}},
      {"fin", {"outline", "thickness"}},
  };
  return keys;
}

// Null means the key is absent; a key whose value is JSON null still gives a pointer. The pointer
// leads into obj and lasts only as long as it does.
const json* Get(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

const json& Require(const json& obj, const char* key, const std::string& where) {
  const json* v = Get(obj, key);
  if (!v) Fail(where, std::string("missing '") + key + "'");
  return *v;
}

// A given value outside the range is an error, not clamped, and the fallback is returned
// unchecked.
int Segments(const json& part, const char* key, int fallback, int lo, const std::string& where) {
  const json* v = Get(part, key);
  return v ? Integer(*v, where, key, lo, MeshBuilder::kMaxSegments) : fallback;
}

// The colour goes straight into the vertices, while position, rotation and scale are left to the
// caller.
Mesh BuildShape(const std::string& shape, const json& part, Color color, const std::string& where) {
  if (shape == "box") {
    Vec3 s = ReadVec3(Require(part, "size", where), where, "size");
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) Fail(where, "'size' must be greater than 0");
    return MeshBuilder::Box(s, color);
  }
  if (shape == "sphere") {
    float r = PositiveNumber(Require(part, "radius", where), where, "radius");
    return MeshBuilder::Sphere(r, Segments(part, "segments", 20, 3, where),
                               Segments(part, "rings", 12, 2, where), color);
  }
  if (shape == "capsule" || shape == "cylinder" || shape == "cone") {
    float r = PositiveNumber(Require(part, "radius", where), where, "radius");
    float h = PositiveNumber(Require(part, "height", where), where, "height");
    int seg = Segments(part, "segments", 20, 3, where);
    if (shape == "capsule") {
      return MeshBuilder::Capsule(r, h, seg, Segments(part, "rings", 6, 2, where), color);
    }
    return shape == "cylinder" ? MeshBuilder::Cylinder(r, h, seg, color)
                               : MeshBuilder::Cone(r, h, seg, color);
  }
  if (shape == "plane") {
    auto s = Numbers(Require(part, "size", where), where, "size", 2, 2);
    if (s[0] <= 0 || s[1] <= 0) Fail(where, "'size' must be greater than 0");
    return MeshBuilder::Plane(s[0], s[1], Segments(part, "subdivisions", 1, 1, where), color);
  }
  if (shape == "loft") {
    const json& rj = Require(part, "rings", where);
    if (!rj.is_array() || rj.size() < 2) Fail(where, "'rings' must list at least 2 rings");
    std::vector<LoftRing> rings;
    for (size_t i = 0; i < rj.size(); ++i) {
      std::string key = "rings[" + std::to_string(i) + "]";
      // A ring is [z, radiusX, radiusY] with an optional offsetY, so [1, 0.5, 0.3] sits at z = 1
      // with its centre not raised.
      auto n = Numbers(rj[i], where, key, 3, 4);
      if (n[1] < 0 || n[2] < 0) Fail(where, key + " radii must not be negative");
      // Equal z is refused along with falling z, as two rings in one plane leave no length between
      // them.
      if (!rings.empty() && n[0] <= rings.back().z) {
        Fail(where, key + " z must be greater than the ring before it");
      }
      rings.push_back({n[0], n[1], n[2], n.size() == 4 ? n[3] : 0.0f});
    }
    LoftShading shading;
    shading.color = color;
    if (const json* b = Get(part, "bellyColor")) {
      shading.hasBelly = true;
      shading.bellyColor = ReadColor(*b, where, "bellyColor");
    }
    // Checked even without a bellyColor, though it changes the result only when there is one.
    if (const json* l = Get(part, "bellyLine")) shading.bellyLine = Number(*l, where, "bellyLine");
    return MeshBuilder::Loft(rings, Segments(part, "segments", 20, 3, where), shading);
  }
  if (shape == "fin") {
    const json& oj = Require(part, "outline", where);
    if (!oj.is_array() || oj.size() < 3) Fail(where, "'outline' must list at least 3 points");
    std::vector<Vec2> outline;
    for (size_t i = 0; i < oj.size(); ++i) {
      auto n = Numbers(oj[i], where, "outline[" + std::to_string(i) + "]", 2, 2);
      outline.push_back({n[0], n[1]});
    }
    float t = PositiveNumber(Require(part, "thickness", where), where, "thickness");
    Mesh m = MeshBuilder::Fin(outline, t, color);
    // Fin signals an outline it cannot use only through an empty mesh, so that is turned into a
    // message here.
    if (m.Empty()) {
      Fail(where, "'outline' is not a simple polygon (it crosses itself or has no area)");
    }
    return m;
  }
  // AddPart has already refused names missing from ShapeKeys, so this catches a shape listed there
  // that has no branch above.
  Fail(where, "unknown shape '" + shape + "'");
}

void AddPart(Mesh& out, const json& part, size_t index) {
  // Counts from 0. Once the name is known, later messages read like: part 2 ("tail").
  std::string where = "part " + std::to_string(index);
  if (!part.is_object()) Fail(where, "must be an object");
  if (const json* n = Get(part, "name")) {
    if (!n->is_string()) Fail(where, "'name' must be text");
    where += " (\"" + n->get<std::string>() + "\")";
  }
  const json* shapeJson = Get(part, "shape");
  if (!shapeJson || !shapeJson->is_string()) Fail(where, "missing 'shape'");
  std::string shape = shapeJson->get<std::string>();
  auto shapeKeys = ShapeKeys().find(shape);
  if (shapeKeys == ShapeKeys().end()) Fail(where, "unknown shape '" + shape + "'");
  // Every key is checked, so a misspelt one is reported instead of silently leaving a default in
  // place.
  for (auto it = part.begin(); it != part.end(); ++it) {
    if (!CommonKeys().count(it.key()) && !shapeKeys->second.count(it.key())) {
      Fail(where, "unknown key '" + it.key() + "' for a " + shape);
    }
  }

  Vec3 position = Vec3::Zero(), rotation = Vec3::Zero(), scale = Vec3::One();
  if (const json* p = Get(part, "position")) position = ReadVec3(*p, where, "position");
  if (const json* r = Get(part, "rotation")) rotation = ReadVec3(*r, where, "rotation");
  if (const json* s = Get(part, "scale")) {
    // A single number scales all three axes alike.
    if (s->is_number()) {
      float f = Number(*s, where, "scale");
      scale = {f, f, f};
    } else {
      scale = ReadVec3(*s, where, "scale");
    }
    // A scale of 0 on an axis flattens the part and leaves the transform without an inverse, which
    // Append needs for the normals. Negative values are let through, and Append corrects the
    // winding.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) Fail(where, "'scale' must not be 0");
  }
  Color color = Color::White();
  if (const json* c = Get(part, "color")) color = ReadColor(*c, where, "color");

  int count[3] = {1, 1, 1};
  Vec3 step = Vec3::Zero();
  if (const json* rep = Get(part, "repeat")) {
    if (!rep->is_object()) Fail(where, "'repeat' must be an object with 'count' and 'step'");
    for (auto it = rep->begin(); it != rep->end(); ++it) {
      if (it.key() != "count" && it.key() != "step") {
        Fail(where, "unknown key 'repeat." + it.key() + "'");
      }
    }
    const json& cj = Require(*rep, "count", where);
    if (!cj.is_array() || cj.size() != 3) Fail(where, "'repeat.count' must be [x, y, z]");
    for (int a = 0; a < 3; ++a) {
      // The minimum of 1 means that [1, 1, 1] is the same as having no repeat.
      count[a] = Integer(cj[a], where, "repeat.count", 1, kMaxRepeatPerAxis);
    }
    // [16, 8, 8] makes exactly 1024 copies and passes; [16, 16, 8] makes 2048 and fails.
    if (count[0] * count[1] * count[2] > kMaxRepeatTotal) {
      Fail(where, "'repeat' makes more than " + std::to_string(kMaxRepeatTotal) + " copies");
    }
    step = ReadVec3(Require(*rep, "step", where), where, "repeat.step");
  }
  bool mirror = false;
  if (const json* mj = Get(part, "mirror")) {
    if (!mj->is_string() || mj->get<std::string>() != "x") {
      Fail(where, "'mirror' can only be \"x\"");
    }
    mirror = true;
  }

  Mesh shapeMesh = BuildShape(shape, part, color, where);
  // The mirror doubles the number: a count of [4, 1, 2] with a mirror appends 16 copies.
  size_t copies = static_cast<size_t>(count[0]) * count[1] * count[2] * (mirror ? 2 : 1);
  // Checked before the first copy is appended, so an oversized part fails without taking up the
  // memory.
  if (out.vertices.size() + shapeMesh.vertices.size() * copies > kMaxVertices) {
    Fail(where, "the model has too many vertices");
  }
  Quat q = Quat::Euler(rotation);
  for (int ix = 0; ix < count[0]; ++ix) {
    for (int iy = 0; iy < count[1]; ++iy) {
      for (int iz = 0; iz < count[2]; ++iz) {
        // Copies lie on a grid along the model's axes. The offset is added to the position, so the
        // part's own rotation and scale do not affect it: step (2, 0, 0) puts the fourth copy 6
        // further along x.
        Vec3 offset{step.x * ix, step.y * iy, step.z * iz};
        Mat4 local = Mat4::TRS(position + offset, q, scale);
        out.Append(shapeMesh, local);
        // The mirrored twin mirrors the whole placement, so a fin on the left becomes the same
        // fin on the right.
        if (mirror) out.Append(shapeMesh, Mat4::Scale({-1, 1, 1}) * local);
      }
    }
  }
}

Model ParseModel(const json& doc) {
  if (!doc.is_object()) Fail("", "the top level must be an object");
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "name" && it.key() != "parts") Fail("", "unknown key '" + it.key() + "'");
  }
  Model model;
  if (const json* n = Get(doc, "name")) {
    if (!n->is_string() || n->get<std::string>().empty()) Fail("", "'name' must be non-empty text");
    model.name = n->get<std::string>();
  }
  const json* parts = Get(doc, "parts");
  if (!parts || !parts->is_array() || parts->empty()) Fail("", "'parts' must be a non-empty array");
  // All parts go into one mesh, so the vertex limit applies to the running total and not to each
  // part.
  for (size_t i = 0; i < parts->size(); ++i) AddPart(model.mesh, (*parts)[i], i);
  // Must follow the last part, since the bounds are taken from the finished vertices.
  model.bounds = model.mesh.ComputeBounds();
  return model;
}

}  // namespace

// The model is stored only after parsing and the duplicate check have both passed; each way of
// failing adds one error line and returns false.
bool ModelLibrary::LoadText(const std::string& text, const std::string& sourceName) {
  Model model;
  try {
    std::string error;
    std::optional<json> doc = ParseJson(text, error);
    if (!doc) {
      errors_.push_back(sourceName + ": invalid JSON: " + error);
      return false;
    }
    model = ParseModel(*doc);
  } catch (const json::exception& e) {
    // nlohmann's messages start with "[json.exception.parse_error.101] "; keep the readable part.
    std::string what = e.what();
    auto close = what.find("] ");
    errors_.push_back(sourceName + ": invalid JSON: " +
                      (close == std::string::npos ? what : what.substr(close + 2)));
    return false;
  } catch (const ModelError& e) {
    errors_.push_back(sourceName + ": " + e.what());
    return false;
  }
  // Without a name in the document the file name is used, so "models/shark.json" becomes "shark".
  if (model.name.empty()) model.name = std::filesystem::path(sourceName).stem().string();
  model.source = sourceName;
  // The first definition wins, and the message names the source it came from.
  if (models_.count(model.name)) {
    errors_.push_back(sourceName + ": model '" + model.name + "' is already defined by " +
                      models_[model.name].source);
    return false;
  }
  // The key is copied out first, so it does not depend on the model that is moved from in the next
  // call.
  std::string name = model.name;
  models_.emplace(name, std::move(model));
  return true;
}

bool ModelLibrary::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors_.push_back(path + ": cannot be read");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Opening can succeed and reading still fail, so the stream is checked again before the text is
  // used.
  if (in.bad()) {
    errors_.push_back(path + ": cannot be read");
    return false;
  }
  return LoadText(text.str(), path);
}

int ModelLibrary::LoadDirectory(const std::string& dir) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // The error_code forms report trouble through ec instead of throwing. Subfolders are not
  // entered.
  for (auto it = std::filesystem::directory_iterator(dir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    // The comparison is case-sensitive, so a file ending in ".JSON" is passed over.
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  // If listing breaks off part way, the files found so far are not loaded either.
  if (ec) {
    errors_.push_back(dir + ": cannot list the folder (" + ec.message() + ")");
    return 0;
  }
  // Directory order is unspecified. Sorting makes the same file win each time when two define the
  // same model name.
  std::sort(files.begin(), files.end());
  int loaded = 0;
  // A file that fails is left out of the count and does not stop the ones after it.
  for (const auto& f : files) loaded += LoadFile(f.string()) ? 1 : 0;
  return loaded;
}

// Null for an unknown name. The pointer leads into the library's own storage, so a caller that
// outlives the library must copy the model, as ModelCache does.
const Model* ModelLibrary::Find(const std::string& name) const {
  auto it = models_.find(name);
  return it == models_.end() ? nullptr : &it->second;
}

std::vector<std::string> ModelLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, model] : models_) names.push_back(name);
  return names;
}

}  // namespace fb
