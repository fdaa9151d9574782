#include "platform/data/TemplateCache.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldKind.h"
#include "platform/data/ObjectSpec.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeInfo.h"

namespace fb {

namespace {
uint64_t Key(SlotId id) {
  return (uint64_t(id.gen) << 32) | id.index;
}
}  // namespace

struct TemplateCache::Prototype {
  std::shared_ptr<const FileSpec> file;  // keeps the key's address from being reused
  std::string error;                     // why the template does not build
  std::vector<GameObject*> objects;      // depth first, root first
  std::vector<int> parent;               // index into objects, -1 for the root
  std::vector<Component*> components;    // in object order, then component order
  std::unordered_map<uint64_t, uint32_t> objectIndex, componentIndex;
};

namespace {

// Finds a copy's objects by the template's ids.
class CopyRemap final : public RefRemap {
 public:
  CopyRemap(const TemplateCache::Prototype& p, const std::vector<GameObject*>& objects,
            const std::vector<Component*>& components)
      : p_(p), objects_(objects), components_(components) {}
  GameObject* Object(SlotId id) const override {
    auto it = p_.objectIndex.find(Key(id));
    return it == p_.objectIndex.end() ? nullptr : objects_[it->second];
  }
  Component* ComponentAt(SlotId id) const override {
    auto it = p_.componentIndex.find(Key(id));
    return it == p_.componentIndex.end() ? nullptr : components_[it->second];
  }

 private:
  const TemplateCache::Prototype& p_;
  const std::vector<GameObject*>& objects_;
  const std::vector<Component*>& components_;
};

void Collect(TemplateCache::Prototype& p, GameObject& o, int parent) {
  int self = static_cast<int>(p.objects.size());
  p.objectIndex[Key(o.id())] = static_cast<uint32_t>(self);
  p.objects.push_back(&o);
  p.parent.push_back(parent);
  for (auto& c : o.components()) {
    p.componentIndex[Key(c->id())] = static_cast<uint32_t>(p.components.size());
    p.components.push_back(c.get());
  }
  for (GameObject* ch : o.children()) Collect(p, *ch, self);
}

// The template's root, built with all fields set; null with the reasons when it does not build.
GameObject* BuildRoot(SceneLoader& loader, World& world, const FileSpec& parsed,
                      std::string& error) {
  std::vector<std::string> errors;
  std::vector<GameObject*> roots = loader.Build(parsed, errors);
  if (roots.size() == 1) return roots[0];
  for (GameObject* r : roots) world.Discard(*r);
  for (auto& e : errors) error += (error.empty() ? "" : "; ") + e;
  if (error.empty()) error = parsed.file + ": a template has exactly one root";
  return nullptr;
}

}  // namespace

TemplateCache::TemplateCache(World& world) : world_(world) {}
// The world is gone by now (the engine ends it first) and took the ready trees with it.
TemplateCache::~TemplateCache() = default;

TemplateCache::Prototype& TemplateCache::Ready(SceneLoader& loader, const FileSpec& parsed,
                                               std::shared_ptr<const FileSpec> owner) {
  auto it = ready_.find(&parsed);
  if (it != ready_.end()) return *it->second;
  auto p = std::make_unique<Prototype>();
  p->file = std::move(owner);
  if (GameObject* root = BuildRoot(loader, world_, parsed, p->error)) {
    world_.MarkPrototype(*root);
    Collect(*p, *root, -1);
  }
  return *ready_.emplace(&parsed, std::move(p)).first->second;
}

GameObject& TemplateCache::Copy(SceneLoader& loader, const FileSpec& parsed) {
  std::shared_ptr<const FileSpec> owner = parsed.weak_from_this().lock();
  if (!owner) {
    // A parsed file no loader shares could be gone, and its address reused, by the next copy:
    // built afresh each time.
    std::string error;
    if (GameObject* root = BuildRoot(loader, world_, parsed, error)) return *root;
    throw DataError(error);
  }
  const Prototype& p = Ready(loader, parsed, std::move(owner));
  if (!p.error.empty()) throw DataError(p.error);
  std::vector<GameObject*> objects(p.objects.size());
  std::vector<Component*> components;
  components.reserve(p.components.size());
  for (size_t i = 0; i < p.objects.size(); ++i) {
    const GameObject& from = *p.objects[i];
    GameObject& o = world_.CreateObject(from.name());
    objects[i] = &o;
    o.SetTag(from.tag());
    o.SetActive(from.activeSelf());
    Transform& t = o.transform();
    t.SetLocalPosition(from.transform().localPosition());
    t.SetLocalRotation(from.transform().localRotation());
    t.SetLocalScale(from.transform().localScale());
    if (p.parent[i] >= 0) o.SetParent(objects[static_cast<size_t>(p.parent[i])], false);
    for (auto& c : from.components()) {
      const TypeInfo* type = c->type();
      Component& mine = o.AttachComponent(type->make(), type->hooks, type);
      if (!c->enabled()) mine.SetEnabled(false);
      components.push_back(&mine);
    }
  }
  CopyRemap remap(p, objects, components);
  for (size_t i = 0; i < components.size(); ++i)
    for (const FieldInfo& f : p.components[i]->type()->fields)
      f.copy(*components[i], *p.components[i], remap);
  return *objects[0];
}

size_t TemplateCache::ObjectsPerCopy(SceneLoader& loader, const FileSpec& parsed) {
  std::shared_ptr<const FileSpec> owner = parsed.weak_from_this().lock();
  if (!owner) return 1;  // built afresh by Copy, under the load's own cap
  const Prototype& p = Ready(loader, parsed, std::move(owner));
  if (!p.error.empty()) throw DataError(p.error);
  return p.objects.size();
}

void TemplateCache::Clear() {
  for (auto& [file, p] : ready_)
    if (!p->objects.empty()) world_.Discard(*p->objects[0]);
  ready_.clear();
}

}  // namespace fb
