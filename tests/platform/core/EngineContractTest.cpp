#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateRef.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

struct Shark : Component {};
struct Bus : Component {};

// Only conversions towards a base are implicit; a const component gives no reference.
static_assert(std::is_convertible_v<Ref<Shark>, Ref<Component>>);
static_assert(!std::is_convertible_v<Ref<Component>, Ref<Shark>>);
static_assert(!std::is_constructible_v<Ref<Shark>, Ref<Component>>);
static_assert(!std::is_constructible_v<Ref<Shark>, Ref<Bus>>);
static_assert(!std::is_constructible_v<Ref<Shark>, const Shark*>);
static_assert(std::is_constructible_v<Ref<Shark>, Shark*>);

std::vector<std::string> g_hooks;

// Records its hooks; its deactivation hook can move its object, and it can spawn a template.
struct Mover : Component {
  std::string label;
  ObjectRef moveUnder;  // in OnDisable: this object goes under `moveUnder`
  ObjectRef adopt;      // in OnDisable: `adopt` comes under this object
  TemplateRef copyOnDisable;
  void Rec(const char* h) { g_hooks.push_back(label + ":" + h); }
  void OnEnable() override { Rec("OnEnable"); }
  void OnDisable() override {
    Rec("OnDisable");
    if (GameObject* p = moveUnder.Get()) gameObject().SetParent(p);
    if (GameObject* o = adopt.Get()) o->SetParent(&gameObject());
    if (copyOnDisable) GameObject::Instantiate(copyOnDisable);
  }
  void OnDestroy() override { Rec("OnDestroy"); }
};

struct Pointer : Component {
  ObjectRef target;
};
FB_COMPONENT(Pointer) {
  type.Field("target", &Pointer::target);
}

struct Contract : ::testing::Test {
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;
  World* w = nullptr;
  void SetUp() override {
    content.Write("scenes/build.json", R"({"scenes": []})");
    content.Write("templates/broken.json",
                  R"({"root": {"name": "Broken", "components": [
                      {"type": "Pointer", "fields": {"target": {"ref": "nowhere"}}}]}})");
    e = std::make_unique<fbtest::TestEngine>(content.path());
    w = &(*e)->world();
    g_hooks.clear();
  }
  Mover& Make(const std::string& name) {
    GameObject& o = w->CreateObject(name);
    Mover& m = o.AddComponent<Mover>();
    m.label = name;
    return m;
  }
};

TEST_F(Contract, CheckedDowncastGivesTheComponentOnlyWhenItIsOne) {
  GameObject& o = w->CreateObject("o");
  Ref<Component> shark(&o.AddComponent<Shark>());
  Ref<Component> bus(&o.AddComponent<Bus>());
  w->Spawn(o);
  EXPECT_EQ(shark.As<Shark>().Get(), o.GetComponent<Shark>());
  EXPECT_EQ(bus.As<Shark>(), nullptr);
  EXPECT_EQ(Ref<Component>().As<Shark>(), nullptr);
  GameObject::Destroy(o);
  e->Frames(1);
  EXPECT_EQ(shark.As<Shark>(), nullptr);
}

// Once removal has begun, a deactivation hook that moves the object under a live one cannot
// bring it back: at the end of a frame and when the scene goes.
TEST_F(Contract, DyingObjectMovedUnderALiveOneStaysDead) {
  for (bool sceneUnload : {false, true}) {
    g_hooks.clear();
    Mover& dying = Make("dying");
    GameObject& keeper = w->CreateObject("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    dying.moveUnder = ObjectRef(&keeper);
    w->Spawn(dying.gameObject());
    w->Spawn(keeper);
    g_hooks.clear();
    if (sceneUnload) {
      w->DestroyScene();
    } else {
      GameObject::Destroy(dying.gameObject());
      e->Frames(1);
    }
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"dying:OnDisable", "dying:OnDestroy"}))
        << (sceneUnload ? "scene unload" : "end of frame");
    EXPECT_EQ(keeper.childCount(), 0);
    GameObject::Destroy(keeper);
    e->Frames(1);
  }
}

// Roots A, C, B: A's deactivation hook pulls B under A, C's makes a copy that fails to build.
// The failed copy's clean-up must not free what the unload and quit loops still walk.
TEST_F(Contract, HooksThatMoveAndFailToCopyDuringUnloadAndQuitAreSafe) {
  TemplateRef broken((*e)->loader().LoadFile("templates/broken.json"), "templates/broken.json");
  for (bool quit : {false, true}) {
    g_hooks.clear();
    Mover& a = Make("A");
    Mover& c = Make("C");
    Mover& b = Make("B");
    a.adopt = ObjectRef(&b.gameObject());
    c.copyOnDisable = broken;
    for (Mover* m : {&a, &c, &b}) w->Spawn(m->gameObject());
    if (quit)
      (*e)->Shutdown();
    else
      w->DestroyScene();
    EXPECT_EQ(w->objectCount(), 0u);
    for (const char* name : {"A", "B", "C"})
      EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), std::string(name) + ":OnDestroy"), 1)
          << name;
    EXPECT_TRUE((*e)->log().Contains("no object with id 'nowhere'"));
    EXPECT_TRUE((*e)->log().Contains("cannot re-parent an object that is being destroyed"));
  }
}

// A copy that cannot be attached stays readable for the caller that caught the fault, and is
// gone by the next frame.
std::string g_seenName;
ObjectRef g_copy;
struct SpawnUnderSelfOnDestroy : Component {
  void OnDestroy() override {
    GameObject& o = gameObject().world().CreateObject("debris");
    g_copy = ObjectRef(&o);
    try {
      gameObject().world().Spawn(o, &gameObject());
    } catch (const Fault&) {
      g_seenName = o.name();
    }
  }
};

TEST_F(Contract, FailedSpawnLeavesTheCallersObjectValidUntilTheFrameEnds) {
  GameObject& dying = w->CreateObject("dying");
  dying.AddComponent<SpawnUnderSelfOnDestroy>();
  w->Spawn(dying);
  GameObject::Destroy(dying);
  e->Frames(1);
  EXPECT_EQ(g_seenName, "debris");
  EXPECT_EQ(g_copy, nullptr);
  EXPECT_EQ(w->objectCount(), 0u);
}

TEST_F(Contract, EnablingAComponentBeforeItIsOnAnObjectIsAFault) {
  Shark loose;
  EXPECT_THROW(loose.SetEnabled(false), Fault);
  struct Builder : Component {
    void Awake() override {
      Bus loose;
      loose.SetEnabled(false);
    }
  };
  GameObject& o = w->CreateObject("maker");
  o.AddComponent<Builder>();
  w->Spawn(o);
  EXPECT_TRUE(
      (*e)->log().Contains("Awake: a component is enabled or disabled once it is on an object"));
}

// Destruction hooks that never stop asking for more give up after a bounded number of rounds,
// and say so.
struct Hydra : Component {
  bool atQuit = false;
  void OnDestroy() override {
    GameObject& o = gameObject().world().CreateObject("head");
    o.AddComponent<Hydra>().atQuit = atQuit;
    gameObject().world().Spawn(o);
    if (!atQuit) GameObject::Destroy(o);
  }
};

TEST_F(Contract, RemovalLoopsThatGiveUpSaySo) {
  GameObject& o = w->CreateObject("head");
  o.AddComponent<Hydra>();
  w->Spawn(o);
  GameObject::Destroy(o);
  e->Frames(1);
  EXPECT_TRUE((*e)->log().Contains("destruction hooks kept asking for removals"));
  for (GameObject* r : w->roots()) r->GetComponent<Hydra>()->atQuit = true;
  (*e)->Shutdown();
  EXPECT_TRUE((*e)->log().Contains("destruction hooks kept making objects"));
}

TEST_F(Contract, RootsKeepTheirOrderAsOthersLeave) {
  std::vector<GameObject*> made;
  for (int i = 0; i < 10; ++i) {
    made.push_back(&w->CreateObject("r" + std::to_string(i)));
    w->Spawn(*made.back());
  }
  for (int i : {1, 2, 3, 5, 8}) GameObject::Destroy(*made[static_cast<size_t>(i)]);
  made[9]->SetParent(made[0]);
  made[9]->SetParent(nullptr);  // back at the end
  e->Frames(1);
  std::vector<std::string> names;
  for (GameObject* r : w->roots()) names.push_back(r->name());
  EXPECT_EQ(names, (std::vector<std::string>{"r0", "r4", "r6", "r7", "r9"}));
  EXPECT_EQ(w->FindByPath("r7"), made[7]);
  EXPECT_TRUE(w->Validate().empty());
}

using ContractDeathTest = Contract;
TEST_F(ContractDeathTest, BrokenInvariantStopsWithItsReason) {
  GameObject& o = w->CreateObject("spawned");
  w->Spawn(o);
  EXPECT_DEATH(w->Discard(o), "engine invariant broken.*only an unattached tree is discarded");
}

}  // namespace
