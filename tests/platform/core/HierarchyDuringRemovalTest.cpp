/*
 * Checks what happens when a destruction hook changes the hierarchy while its own object is being
 * removed. Small components each make one such change in OnDestroy; a test spawns them, destroys
 * the object or shuts the engine down, and then looks for leftovers in the world. The last test
 * instead covers the order of creation and activation hooks. The global counter and call list
 * outlive a test, so the tests that read them reset them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

// Destruction hooks that reach for the hierarchy: let a child go, adopt a live object, or make a
// new child under the dying object. Each used to leave a freed object in the scene.
class ReleaseChildOnDestroy : public Component {
 public:
  ObjectRef child;
  void OnDestroy() override {
    if (GameObject* c = child.Get()) c->SetParent(nullptr);
  }
};

class AdoptOnDestroy : public Component {
 public:
  ObjectRef other;
  void OnDestroy() override {
    if (GameObject* o = other.Get()) o->SetParent(&gameObject());
  }
};

class SpawnUnderSelfOnDestroy : public Component {
 public:
  void OnDestroy() override {
    GameObject& debris = gameObject().world().CreateObject("debris");
    gameObject().world().Spawn(debris, &gameObject());
  }
};

int g_farewells = 0;
class CountDestroy : public Component {
 public:
  void OnDestroy() override { ++g_farewells; }
};
class SpawnRootOnDestroy : public Component {
 public:
  void OnDestroy() override {
    GameObject& o = gameObject().world().CreateObject("farewell");
    o.AddComponent<CountDestroy>();
    gameObject().world().Spawn(o);
  }
};

std::vector<std::string> g_order;
class Late : public Component {
 public:
  int fromAwake = 0;
  void Awake() override {
    fromAwake = 42;
    g_order.push_back("B:Awake");
  }
  void OnEnable() override { g_order.push_back("B:OnEnable sees " + std::to_string(fromAwake)); }
};
class Enabler : public Component {
 public:
  void Awake() override {
    g_order.push_back("A:Awake");
    GetComponent<Late>()->SetEnabled(true);
  }
};

struct Removal : ::testing::Test {
  fbtest::TestEngine e;
  World& w = e->world();
};

TEST_F(Removal, ReleasingAChildFromADyingParentIsRefusedAndLogged) {
  GameObject& parent = w.CreateObject("parent");
  GameObject& child = w.CreateObject("child");
  child.SetTag("Trail");
  child.SetParent(&parent, false);
  parent.AddComponent<ReleaseChildOnDestroy>().child = ObjectRef(&child);
  w.Spawn(parent);
  e.Frames(1);
  GameObject::Destroy(parent);
  e.Frames(1);
  EXPECT_TRUE(w.roots().empty());
  // The tag is a second way to find the child: it would still turn up here if it had outlived its
  // parent.
  EXPECT_EQ(GameObject::FindWithTag("Trail"), nullptr);
  EXPECT_TRUE(e->log().Contains("cannot re-parent an object that is being destroyed"));
}

TEST_F(Removal, AdoptingUnderADyingObjectIsRefused) {
  GameObject& dying = w.CreateObject("dying");
  GameObject& other = w.CreateObject("other");
  dying.AddComponent<AdoptOnDestroy>().other = ObjectRef(&other);
  w.Spawn(dying);
  w.Spawn(other);
  e.Frames(1);
  // A reference that turns null on removal, so the checks below notice it if the object was taken
  // down along with the dying one.
  ObjectRef kept(&other);
  GameObject::Destroy(dying);
  e.Frames(1);
  ASSERT_TRUE(kept.Get());
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_EQ(kept->path(), "other");
}

TEST_F(Removal, CopyUnderADyingParentIsNotKept) {
  GameObject& dying = w.CreateObject("dying");
  dying.AddComponent<SpawnUnderSelfOnDestroy>();
  w.Spawn(dying);
  e.Frames(1);
  GameObject::Destroy(dying);
  e.Frames(1);
  EXPECT_EQ(w.objectCount(), 0u);
}

TEST_F(Removal, ObjectsMadeByDestructionHooksAtQuitGetTheirHooksToo) {
  GameObject& o = w.CreateObject("o");
  o.AddComponent<SpawnRootOnDestroy>();
  w.Spawn(o);
  e.Frames(1);
  // Shutdown destroys o, whose hook spawns "farewell" in the middle of the teardown. That newcomer
  // must get its own OnDestroy before Shutdown returns, which makes the count 1.
  g_farewells = 0;
  e->Shutdown();
  EXPECT_EQ(g_farewells, 1);
}

// A component switched on by a sibling's creation hook is still created before it is activated.
TEST_F(Removal, EnabledFromASiblingsAwakeStillAwakesFirst) {
  g_order.clear();
  GameObject& o = w.CreateObject("o");
  o.AddComponent<Enabler>();
  // Added second and disabled, so Enabler's Awake runs first and switches it on before it has had
  // its own Awake. Seeing 42 in OnEnable proves that Awake was slipped in ahead of it.
  o.AddComponent<Late>().SetEnabled(false);
  w.Spawn(o);
  EXPECT_EQ(g_order, (std::vector<std::string>{"A:Awake", "B:Awake", "B:OnEnable sees 42"}));
}

}  // namespace
