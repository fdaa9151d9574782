/*
 * Turns JSON scene and template files into live objects in two stages. LoadFile reads a file into
 * a cached FileSpec, and goes through Parse and ParseObject back into itself for each template an
 * object instances, with loading_ and failed_ shared down that recursion. Build then measures the
 * expanded size, creates the objects, and only afterwards sets their component fields, since a
 * field may refer to an object created later. Instantiate works from the template cache instead,
 * charging each copy to a per-frame allowance before it places and spawns the copy.
 */
#include "platform/data/SceneLoader.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/ParseJson.h"
#include "platform/core/SceneBuild.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ContentPath.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/LoadContext.h"
#include "platform/data/TemplateRef.h"

namespace fb {

namespace {

// The keys ParseObject accepts. One missing here is reported as unknown and fails the file, so a
// newly supported key has to be added both here and to the parser.
const char* kObjectKeys[] = {"id",       "name",  "tag",        "active",   "position",
                             "rotation", "scale", "components", "children", "instance"};
const char* kComponentKeys[] = {"type", "id", "enabled", "fields"};

bool Known(const std::string& key, const char* const* keys, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (key == keys[i]) return true;
  return false;
}

// Templates that instance templates nest no deeper than this; with the nesting limit of each
// file it bounds the depth of any hierarchy built from data.
constexpr size_t kMaxTemplateNesting = 16;

// Checks the shape first, then converts. A DataError from ReadNumber is rethrown with the key's
// name in front, because the number alone would not tell the reader whether position, rotation or
// scale was bad.
Vec3 ReadVec3(const Json& j, const std::string& what) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    throw DataError(what + " must be [x, y, z]");
  try {
    return {ReadNumber(j[0]), ReadNumber(j[1]), ReadNumber(j[2])};
  } catch (const DataError& e) {
    throw DataError(what + ": " + e.what());
  }
}

// Lives for the parse of one file. Errors gather here instead of being thrown at once, so one
// attempt can report many mistakes; a nested template gets its own state through its own Parse
// call.
struct ParseState {
  SceneLoader* loader;
  std::string file;
  std::vector<std::string> errors;
  std::set<std::string> failedTemplates;
  // Builds messages such as "a.json: Room/Door: unknown key 'x'"; an empty path, as for a root
  // entry that is not an object, shows as "(file)".
  void Error(const std::string& path, const std::string& msg) {
    errors.push_back(file + ": " + (path.empty() ? "(file)" : path) + ": " + msg);
  }
};

}  // namespace

SceneLoader::SceneLoader(World& world, std::filesystem::path contentDir)
    : world_(world), contentDir_(std::move(contentDir)), templates_(world) {}

std::filesystem::path SceneLoader::Resolve(const std::string& rel) const {
  return ContentPath::Resolve(contentDir_, rel, "a scene or template");
}

std::shared_ptr<const FileSpec> SceneLoader::LoadFile(const std::string& rel) {
  // Comes before the cache lookup and every throw, so cached and failing files are recorded as
  // well.
  NoteUse(rel);
  if (auto it = cache_.find(rel); it != cache_.end()) return it->second;
  // loading_ holds the chain of files now being parsed, outermost first. Finding rel in it means
  // the file reached itself, directly or through other templates. A finished file is found in the
  // cache above and never gets here.
  if (std::find(loading_.begin(), loading_.end(), rel) != loading_.end())
    throw DataError(rel + ": template includes itself");
  // The outermost file counts too: sixteen files may be open at once, and a seventeenth inside
  // them is refused.
  if (loading_.size() >= kMaxTemplateNesting)
    throw DataError(rel + ": templates nest more than " + std::to_string(kMaxTemplateNesting) +
                    " deep");
  // A file that failed once in this load fails the same way again: without this, a bad file
  // deep in a chain of templates instancing each other ten times is read 10^depth times.
  if (auto it = failed_.find(rel); it != failed_.end()) throw DataError(it->second);
  // Each way out below must pop this entry, or later loads would see a false cycle. When the pop
  // empties the list the outermost load has ended, and failed_ is cleared so that the next load
  // reads a corrected file afresh.
  loading_.push_back(rel);
  FileSpec parsed;
  try {
    parsed = Parse(rel, ContentPath::Read(Resolve(rel), rel));
  } catch (const DataError& e) {
    loading_.pop_back();
    if (loading_.empty())
      failed_.clear();
    else
      failed_.emplace(rel, e.what());
    throw;
  } catch (...) {
    // Other exceptions unwind the same way but are not remembered, as failed_ stands for bad data
    // only.
    loading_.pop_back();
    if (loading_.empty()) failed_.clear();
    throw;
  }
  loading_.pop_back();
  if (loading_.empty()) failed_.clear();
  // Shared ownership matters beyond the cache: TemplateCache keys its ready trees by the spec's
  // address and obtains an owner through weak_from_this, which works only for a spec held by a
  // shared_ptr. Failed files never reach this point, so the cache holds only files that parsed
  // fully.
  auto shared = std::make_shared<const FileSpec>(std::move(parsed));
  cache_[rel] = shared;
  return shared;
}

static void ParseObject(ParseState& st, const Json& j, const std::string& parentPath,
                        ObjectSpec& out);

// Leaves out.type null when the component is malformed or its type unknown, which tells the caller
// to drop it. Later mistakes keep the type set and only add errors, which still make the whole
// file fail.
static void ParseComponent(ParseState& st, const Json& j, const std::string& path,
                           ComponentSpec& out) {
  if (!j.is_object()) {
    st.Error(path, "a component must be an object");
    return;
  }
  for (auto& [k, v] : j.items())
    if (!Known(k, kComponentKeys, std::size(kComponentKeys)))
      st.Error(path, "unknown key '" + k + "' in a component");
  if (!j.contains("type") || !j["type"].is_string()) {
    st.Error(path, "a component needs a \"type\"");
    return;
  }
  std::string typeName = j["type"].get<std::string>();
  out.type = ComponentRegistry::Instance().Find(typeName);
  if (!out.type) {
    st.Error(path, "unknown component '" + typeName + "'");
    return;
  }
  if (j.contains("id")) {
    if (!j["id"].is_string())
      st.Error(path, "component id must be a string");
    else
      out.id = j["id"].get<std::string>();
  }
  if (j.contains("enabled")) {
    if (!j["enabled"].is_boolean())
      st.Error(path, typeName + ".enabled must be true or false");
    else
      out.enabled = j["enabled"].get<bool>();
  }
  out.fields = Json::object();
  if (j.contains("fields")) {
    if (!j["fields"].is_object()) {
      st.Error(path, typeName + ": \"fields\" must be an object");
      return;
    }
    // Only fields the type knows are stored, and ApplyFields relies on that when it looks them up
    // again. Values are not checked here; they are read once the objects exist.
    for (auto& [k, v] : j["fields"].items()) {
      if (!out.type->Field(k))
        st.Error(path, "unknown field '" + typeName + "." + k + "'");
      else
        out.fields[k] = v;
    }
  }
}

// Fills out as far as the data allows and records problems in st rather than throwing for them.
// The has flags mark what was really written, so that an instance overrides only those properties
// of its template.
static void ParseObject(ParseState& st, const Json& j, const std::string& parentPath,
                        ObjectSpec& out) {
  if (!j.is_object()) {
    st.Error(parentPath, "an object entry must be a JSON object");
    return;
  }
  if (j.contains("name") && j["name"].is_string()) {
    out.name = j["name"].get<std::string>();
    out.hasName = true;
  }
  std::string path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
  // A name that is not a string counts as missing here. An instance may go without one, as it
  // takes the name of the template's root.
  if (out.name.empty() && !j.contains("instance")) st.Error(path, "an object needs a \"name\"");
  for (auto& [k, v] : j.items())
    if (!Known(k, kObjectKeys, std::size(kObjectKeys))) st.Error(path, "unknown key '" + k + "'");
  // The first bad value among these keys ends the block, so an object gives at most one message
  // from it; parsing then goes on with the instance, components and children.
  try {
    if (j.contains("id")) {
      if (!j["id"].is_string()) throw DataError("id must be a string");
      out.id = j["id"].get<std::string>();
    }
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) throw DataError("tag must be a string");
      out.tag = j["tag"].get<std::string>();
      out.hasTag = true;
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) throw DataError("active must be true or false");
      out.active = j["active"].get<bool>();
      out.hasActive = true;
    }
    if (j.contains("position")) {
      out.position = ReadVec3(j["position"], "position");
      out.hasPosition = true;
    }
    if (j.contains("rotation")) {
      out.rotation = ReadVec3(j["rotation"], "rotation");
      out.hasRotation = true;
    }
    if (j.contains("scale")) {
      out.scale = ReadVec3(j["scale"], "scale");
      out.hasScale = true;
    }
  } catch (const DataError& e) {
    st.Error(path, e.what());
  }
  if (j.contains("instance")) {
    if (!j["instance"].is_string()) {
      st.Error(path, "instance must name a template file");
    } else {
      std::string t = j["instance"].get<std::string>();
      try {
        // Re-enters the loader and parses the template now unless it is cached. Its failure
        // becomes an error of this object, so this file fails as well, and the chain of messages
        // leads down to the bad file.
        out.instance = st.loader->LoadFile(t);
        if (out.instance->roots.size() != 1)
          throw DataError(t + ": a template has exactly one root");
        if (!out.hasName) out.name = out.instance->roots[0].name;
      } catch (const DataError& e) {
        // Said once per file: ten copies of a bad template would repeat its errors ten times
        // over at every level of a chain.
        if (st.failedTemplates.insert(t).second)
          st.Error(path, std::string("instance: ") + e.what());
      }
    }
    if (j.contains("components") || j.contains("children"))
      st.Error(path, "an instance takes no components or children of its own");
    return;
  }
  if (j.contains("components")) {
    if (!j["components"].is_array()) {
      st.Error(path, "components must be a list");
    } else {
      for (auto& c : j["components"]) {
        ComponentSpec cs;
        ParseComponent(st, c, path, cs);
        if (cs.type) out.components.push_back(std::move(cs));
      }
    }
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) {
      st.Error(path, "children must be a list");
    } else {
      for (auto& c : j["children"]) {
        ObjectSpec child;
        ParseObject(st, c, path, child);
        out.children.push_back(std::move(child));
      }
    }
  }
}

// Throws at once when the text is not JSON or the top level has the wrong form. Otherwise it walks
// every root and throws all gathered errors as one message, one per line, so a returned spec has
// no recorded errors.
FileSpec SceneLoader::Parse(const std::string& rel, const std::string& text) {
  std::string error;
  std::optional<Json> doc = ParseJson(text, error);
  if (!doc) throw DataError(rel + ": not valid JSON: " + error);
  Json& j = *doc;
  ParseState st{this, rel, {}, {}};
  FileSpec parsed;
  parsed.file = rel;
  const Json* list = nullptr;
  Json single;
  if (j.is_object() && j.contains("objects")) {
    list = &j["objects"];
  } else if (j.is_object() && j.contains("root")) {
    // Wraps the lone root in a list so both forms share the loop below. The wrapper is declared
    // outside the branch because list points at it.
    single = Json::array({j["root"]});
    list = &single;
  } else {
    throw DataError(rel + ": expected {\"objects\": [...]} or {\"root\": {...}}");
  }
  if (!list->is_array()) throw DataError(rel + ": \"objects\" must be a list");
  for (auto& o : *list) {
    ObjectSpec os;
    ParseObject(st, o, "", os);
    parsed.roots.push_back(std::move(os));
  }
  if (!st.errors.empty()) {
    std::string all;
    for (auto& e : st.errors) all += (all.empty() ? "" : "\n") + e;
    throw DataError(all);
  }
  return parsed;
}

// --- building -------------------------------------------------------------------------------

namespace {

// A component whose fields are still to be set. It points into the parsed spec, so the spec has to
// outlive ApplyFields.
struct Pending {
  LoadContext* ctx;
  Component* component;
  const ComponentSpec* parsed;
  std::string path;
};

// State of one Build call. Create must have finished for all roots before ApplyFields runs, as
// only then are all ids registered.
struct Builder {
  World& world;
  SceneLoader& loader;
  std::vector<std::string>& errors;
  std::vector<std::unique_ptr<LoadContext>> contexts;
  std::vector<Pending> pending;

  // Contexts are held by pointer so that their addresses, kept in pending, stay valid as the
  // vector grows. They all report into the caller's one error list.
  LoadContext& NewContext(const std::string& file) {
    contexts.push_back(std::make_unique<LoadContext>(loader, file));
    contexts.back()->ShareErrors(&errors);
    return *contexts.back();
  }

  GameObject& Create(const ObjectSpec& s, LoadContext& ctx, const std::string& parentPath) {
    if (s.instance) {
      const ObjectSpec& inner = s.instance->roots[0];
      // A fresh context for each copy keeps ids local: two copies of a template that uses the id
      // "door" each resolve it to their own object. The instance's own id goes into the outer
      // context, where the surrounding file can refer to it.
      LoadContext& innerCtx = NewContext(s.instance->file);
      // The instance adds no object of its own; it is the template's root with the written
      // properties laid over it. The inner root may itself be an instance, in which case the
      // outermost override is applied last and wins.
      GameObject& o = Create(inner, innerCtx, parentPath);
      if (s.hasName) o.SetName(s.name);
      if (s.hasTag) o.SetTag(s.tag);
      if (s.hasActive) o.SetActive(s.active);
      if (s.hasPosition) o.transform().SetLocalPosition(s.position);
      if (s.hasRotation) o.transform().SetLocalRotation(Quat::Euler(s.rotation));
      if (s.hasScale) o.transform().SetLocalScale(s.scale);
      if (!s.id.empty()) ctx.AddObject(s.id, o);
      return o;
    }
    GameObject& o = CreateObject(world, s.name);
    std::string path = parentPath.empty() ? s.name : parentPath + "/" + s.name;
    o.SetTag(s.tag);
    o.SetActive(s.active);
    o.transform().SetLocalPosition(s.position);
    o.transform().SetLocalRotation(Quat::Euler(s.rotation));
    o.transform().SetLocalScale(s.scale);
    if (!s.id.empty()) ctx.AddObject(s.id, o);
    for (const ComponentSpec& cs : s.components) {
      Component& c = o.AttachComponent(cs.type->make(), cs.type->hooks, cs.type);
      if (!cs.enabled) c.SetEnabled(false);
      if (!cs.id.empty()) ctx.AddComponent(cs.id, c);
      pending.push_back({&ctx, &c, &cs, path});
    }
    for (const ObjectSpec& ch : s.children) {
      GameObject& child = Create(ch, ctx, path);
      child.SetParent(&o, false);
    }
    return o;
  }

  void ApplyFields() {
    for (Pending& p : pending) {
      p.ctx->path = p.path;
      for (auto& [name, value] : p.parsed->fields.items()) {
        const FieldInfo* f = p.parsed->type->Field(name);
        try {
          // Catching per field lets the remaining fields be tried, so one build reports every
          // field that fails to read.
          f->read(*p.component, value, *p.ctx);
        } catch (const std::exception& e) {
          p.ctx->Error(p.parsed->type->name + "." + name + ": " + e.what());
        }
      }
    }
  }
};

// How many objects a scene or template object builds, its templates expanded, without building
// any: saturates at `cap + 1`. Each template is counted once, so a chain of files instancing each
// other ten times costs no more than reading them.
class Expansion {
 public:
  explicit Expansion(size_t cap) : cap_(cap) {}

  size_t Of(const ObjectSpec& s) {
    // An instance counts as just its template's objects, matching Create: an object with two
    // instances of a 5-object template as children gives 1 + 5 + 5 = 11.
    if (s.instance) return OfFile(*s.instance);
    size_t n = 1;
    for (const ObjectSpec& c : s.children) n = Add(n, Of(c));
    return n;
  }
  size_t OfFile(const FileSpec& f) {
    if (auto it = files_.find(&f); it != files_.end()) return it->second;
    size_t n = 0;
    for (const ObjectSpec& r : f.roots) n = Add(n, Of(r));
    files_[&f] = n;
    return n;
  }
  // The templates the largest share comes through, outermost first: what to fix.
  std::string Chain(const FileSpec& f) {
    std::string chain = f.file;
    const ObjectSpec* at = nullptr;
    const std::vector<ObjectSpec>* level = &f.roots;
    // Each step follows the largest entry of a level, the first one on a tie, and adds a link such
    // as " > 10 x b.json" when that entry is an instance. The hop limit bounds the length of the
    // message.
    for (int hops = 0; hops < 64 && level && !level->empty(); ++hops) {
      at = &*std::max_element(level->begin(), level->end(),
                              [this](auto& a, auto& b) { return Of(a) < Of(b); });
      if (at->instance) {
        size_t copies = 0;
        for (const ObjectSpec& o : *level) copies += o.instance == at->instance;
        chain += " > " + std::to_string(copies) + " x " + at->instance->file;
        level = &at->instance->roots[0].children;
        // A template root that is itself an instance has no children, so the next step looks at
        // the root to name the template behind it.
        if (at->instance->roots[0].instance) level = &at->instance->roots;
      } else {
        level = &at->children;
      }
    }
    return chain;
  }

 private:
  // With a cap of 200000, 150000 + 100000 gives 200001, and adding more leaves it there. Both
  // inputs are at most cap + 1, so the sum cannot wrap.
  size_t Add(size_t a, size_t b) const { return a + b > cap_ ? cap_ + 1 : a + b; }
  size_t cap_;
  std::unordered_map<const FileSpec*, size_t> files_;
};

}  // namespace

std::vector<GameObject*> SceneLoader::Build(const FileSpec& parsed,
                                            std::vector<std::string>& errors) {
  // The caller's list may already hold messages; only those added from here on count as failure of
  // this build.
  size_t before = errors.size();
  Expansion expansion(kMaxObjectsPerLoad);
  // Checked before anything is created, so a refused file leaves no objects to clean up.
  if (expansion.OfFile(parsed) > kMaxObjectsPerLoad) {
    errors.push_back(parsed.file + ": builds more than " + std::to_string(kMaxObjectsPerLoad) +
                     " objects with its templates expanded (" + expansion.Chain(parsed) + ")");
    return {};
  }
  Builder b{world_, *this, errors, {}, {}};
  LoadContext& ctx = b.NewContext(parsed.file);
  std::vector<GameObject*> roots;
  for (const ObjectSpec& s : parsed.roots) roots.push_back(&b.Create(s, ctx, ""));
  b.ApplyFields();
  if (errors.size() != before) {
    for (GameObject* r : roots) Discard(world_, *r);
    return {};
  }
  return roots;
}

GameObject& SceneLoader::Instantiate(const FileSpec& parsed, const Transform* parent,
                                     const Vec3* position, const Quat* rotation) {
  // On first use this builds the template's ready tree, so bad data throws here, before anything
  // is counted or copied.
  const size_t need = templates_.ObjectsPerCopy(*this, parsed);
  // The count grows only after this test passes, so it stays within the limit and the subtraction
  // cannot go below zero. With 199990 objects made, a template of 10 still fits and one of 11 is
  // refused.
  if (need > kMaxSpawnedPerFrame - spawnedThisFrame_) {
    auto most = std::max_element(mostSpawned_.begin(), mostSpawned_.end(),
                                 [](auto& a, auto& b) { return a.second < b.second; });
    throw DataError(parsed.file + ": templates made more than " +
                    std::to_string(kMaxSpawnedPerFrame) + " objects in one frame" +
                    (most == mostSpawned_.end()
                         ? std::string()
                         : " (" + std::to_string(most->second) + " of them copies of " +
                               most->first + ": does a template spawn itself?)"));
  }
  GameObject& o = templates_.Copy(*this, parsed);
  spawnedThisFrame_ += need;
  mostSpawned_[parsed.file] += need;
  // The pose is local to the parent and is set before Spawn, so hooks run there see the object in
  // place. A null pointer keeps the template's own value.
  if (position) o.transform().SetLocalPosition(*position);
  if (rotation) o.transform().SetLocalRotation(*rotation);
  Spawn(world_, o, parent ? &const_cast<Transform*>(parent)->gameObject() : nullptr);
  return o;
}

GameObject& SceneLoader::Instantiate(const TemplateRef& t, const Transform* parent,
                                     const Vec3* position, const Quat* rotation) {
  if (!t.file()) throw MissingReferenceFault("the template is not set");
  return Instantiate(*t.file(), parent, position, rotation);
}

}  // namespace fb
