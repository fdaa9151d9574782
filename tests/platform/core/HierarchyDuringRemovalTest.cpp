/*
 * Checks what happens when destruction hooks change the hierarchy they are being removed from, and
 * when one creation hook enables a sibling component. Small components make the forbidden or late
 * change from OnDestroy or Awake; the tests then look at the roots, the object count, the log or a
 * global record. Destroy takes effect at the end of a frame, so a frame is run before each such
 * check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneBuild.h"
#include "platform/core/SceneQuery.h"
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
  // Runs while this object is already being removed, so the attempt has to fail and leave the
  // other object where it was.
  void OnDestroy() override {
    if (GameObject* o = other.Get()) o->SetParent(&gameObject());
  }
};

class SpawnUnderSelfOnDestroy : public Component {
 public:
  void OnDestroy() override {
    GameObject& debris = CreateObject(gameObject().world(), "debris");
    Spawn(gameObject().world(), debris, &gameObject());
  }
};

int g_farewells = 0;
class CountDestroy : public Component {
 public:
  void OnDestroy() override { ++g_farewells; }
};
// Makes a new root while its own object is being destroyed; the CountDestroy on it shows whether
// that root gets its own OnDestroy.
class SpawnRootOnDestroy : public Component {
 public:
  void OnDestroy() override {
    GameObject& o = CreateObject(gameObject().world(), "farewell");
    o.AddComponent<CountDestroy>();
    Spawn(gameObject().world(), o);
  }
};

std::vector<std::string> g_order;
class Late : public Component {
 public:
  // Stays 0 until Awake runs, so the text recorded by OnEnable shows which hook came first.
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
    // Late is added after this component, so its own Awake has not run yet at this point.
    GetComponent<Late>()->SetEnabled(true);
  }
};

// w is bound through e, so e has to be declared first.
struct Removal : ::testing::Test {
  fbtest::TestEngine e;
  World& w = e->world();
};

TEST_F(Removal, ReleasingAChildFromADyingParentIsRefusedAndLogged) {
  GameObject& parent = CreateObject(w, "parent");
  GameObject& child = CreateObject(w, "child");
  child.SetTag("Trail");
  // Attached before Spawn, so the child enters the world along with its parent.
  child.SetParent(&parent, false);
  parent.AddComponent<ReleaseChildOnDestroy>().child = ObjectRef(&child);
  Spawn(w, parent);
  e.Frames(1);
  GameObject::Destroy(parent);
  e.Frames(1);
  EXPECT_TRUE(SceneRoots(w).empty());
  EXPECT_EQ(GameObject::FindWithTag("Trail"), nullptr);
  EXPECT_TRUE(e->log().Contains("cannot re-parent an object that is being destroyed"));
}

TEST_F(Removal, AdoptingUnderADyingObjectIsRefused) {
  GameObject& dying = CreateObject(w, "dying");
  GameObject& other = CreateObject(w, "other");
  dying.AddComponent<AdoptOnDestroy>().other = ObjectRef(&other);
  Spawn(w, dying);
  Spawn(w, other);
  e.Frames(1);
  ObjectRef kept(&other);
  GameObject::Destroy(dying);
  e.Frames(1);
  // An ObjectRef reads as null once its object is removed, so this proves that the live object
  // survived before it is used below.
  ASSERT_TRUE(kept.Get());
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_EQ(kept->path(), "other");
}

TEST_F(Removal, CopyUnderADyingParentIsNotKept) {
  GameObject& dying = CreateObject(w, "dying");
  dying.AddComponent<SpawnUnderSelfOnDestroy>();
  Spawn(w, dying);
  e.Frames(1);
  GameObject::Destroy(dying);
  e.Frames(1);
  // Counts the debris too: refusing the parent must not leave it behind as a stray object.
  EXPECT_EQ(ObjectCount(w), 0u);
}

TEST_F(Removal, ObjectsMadeByDestructionHooksAtQuitGetTheirHooksToo) {
  GameObject& o = CreateObject(w, "o");
  o.AddComponent<SpawnRootOnDestroy>();
  Spawn(w, o);
  e.Frames(1);
  // The counter is global, so it is reset just before the shutdown it measures.
  g_farewells = 0;
  e->Shutdown();
  EXPECT_EQ(g_farewells, 1);
}

// A component switched on by a sibling's creation hook is still created before it is activated.
TEST_F(Removal, EnabledFromASiblingsAwakeStillAwakesFirst) {
  g_order.clear();
  GameObject& o = CreateObject(w, "o");
  o.AddComponent<Enabler>();
  // Switched off before Spawn, so only Enabler's Awake can turn it on.
  o.AddComponent<Late>().SetEnabled(false);
  Spawn(w, o);
  EXPECT_EQ(g_order, (std::vector<std::string>{"A:Awake", "B:Awake", "B:OnEnable sees 42"}));
}

}  // namespace
