/*
 * Gives an object its floating bar and ties the bar's visibility and life to that object. Awake
 * and bar() both lead to Create, which takes an object from FromTemplate or DefaultBar, sets its
 * anchor and size, and spawns it under the canvas that Overlay finds or makes. The hooks then
 * reach the bar through instance_, while bar_ tells whether one still has to be built. destroyed_
 * stops bar() from building another after OnDestroy.
 */
#include "platform/ui/ValueBarSpawner.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RunServices.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/DataError.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ValueBar.h"

namespace fb {

FB_COMPONENT(ValueBarSpawner) {
  type.Field("barTemplate", &ValueBarSpawner::barTemplate);
  type.Field("offset", &ValueBarSpawner::offset);
  type.Field("size", &ValueBarSpawner::size);
}

// Spawners share one canvas because it is looked up by name among the world's roots. A root with
// that name that is being destroyed or has no Canvas is passed over, and a new one is made.
GameObject& ValueBarSpawner::Overlay(World& world) {
  for (GameObject* r : world.roots())
    if (r->name() == kOverlayName && !r->destroyRequested() && r->GetComponent<Canvas>()) return *r;
  GameObject& o = world.CreateObject(kOverlayName);
  o.AddComponent<Canvas>().sortingOrder = kOverlaySortingOrder;
  world.Spawn(o);
  world.MarkPersistent(o);
  return o;
}

ValueBar* ValueBarSpawner::bar() {
  if (!bar_ && !destroyed_) Create();
  return bar_.Get();
}

void ValueBarSpawner::Awake() {
  // bar() may have built the bar before this object woke; a second one must not be made.
  if (!bar_) Create();
}

void ValueBarSpawner::OnEnable() {
  if (GameObject* o = instance_.Get()) o->SetActive(true);
}

void ValueBarSpawner::OnDisable() {
  if (GameObject* o = instance_.Get()) o->SetActive(false);
}

void ValueBarSpawner::OnDestroy() {
  // With the flag set and both handles cleared, a later bar() returns null instead of building a
  // bar for a dead object.
  destroyed_ = true;
  if (GameObject* o = instance_.Get()) GameObject::Destroy(*o);
  instance_ = nullptr;
  bar_ = nullptr;
}

void ValueBarSpawner::Create() {
  World& world = gameObject().world();
  // A previous instance that someone else removed is replaced, never doubled.
  if (GameObject* old = instance_.Get()) GameObject::Destroy(*old);
  GameObject* built = nullptr;
  if (barTemplate) {
    try {
      built = &FromTemplate(world);
    } catch (const std::exception& e) {
      // A broken template costs only its looks: built stays null, so the plain bar below is used.
      world.log().Write(LogLevel::Error, "ui: ValueBarSpawner on " + gameObject().path() +
                                             ": bar template " + barTemplate.path() +
                                             " failed: " + e.what() + "; using a plain bar");
    }
  }
  GameObject& o = built ? *built : DefaultBar(world);

  // A template may bring its own FloatingBar and RectTransform; they are reused, but target,
  // offset and size are overwritten with the spawner's.
  auto& floating = o.GetComponent<FloatingBar>() ? *o.GetComponent<FloatingBar>()
                                                 : o.AddComponent<FloatingBar>();
  floating.target = TransformRef(gameObject().transform());
  floating.offset = offset;
  auto& rt = o.GetComponent<RectTransform>() ? *o.GetComponent<RectTransform>()
                                             : o.AddComponent<RectTransform>();
  rt.sizeDelta = size;
  ValueBar* vb = o.GetComponentInChildren<ValueBar>(true);
  if (!vb) {
    // Reached only with a template, since DefaultBar adds a ValueBar itself.
    world.log().Write(LogLevel::Warning, "ui: ValueBarSpawner on " + gameObject().path() +
                                             ": bar template " + barTemplate.path() +
                                             " has no ValueBar; adding one");
    vb = &o.AddComponent<ValueBar>();
  }
  // Built unattached, so no hook sees it before it has its anchor and the right visibility.
  o.SetActive(enabled() && gameObject().activeInHierarchy());
  world.Spawn(o, &Overlay(world));
  instance_ = ObjectRef(&o);
  bar_ = Ref<ValueBar>(vb);
}

// Reports failure by throwing, which Create catches.
GameObject& ValueBarSpawner::FromTemplate(World& world) {
  RunServices* engine = RunServices::Current();
  if (!engine || !barTemplate.file()) throw DataError("no scene loader to build it");
  std::vector<std::string> errors;
  std::vector<GameObject*> roots = engine->loader().Build(*barTemplate.file(), errors);
  // None or several roots count as failure. Those that were built are discarded first, so nothing
  // half used stays in the world; errors "a" and "b" are reported as "a; b".
  if (roots.size() != 1) {
    for (GameObject* r : roots) world.Discard(*r);
    std::string all;
    for (auto& e : errors) all += (all.empty() ? "" : "; ") + e;
    throw DataError(all.empty() ? "a template has exactly one root" : all);
  }
  return *roots[0];
}

GameObject& ValueBarSpawner::DefaultBar(World& world) {
  GameObject& o = world.CreateObject(gameObject().name() + "Bar");
  o.AddComponent<RectTransform>();
  o.AddComponent<ValueBar>();
  return o;
}

}  // namespace fb
