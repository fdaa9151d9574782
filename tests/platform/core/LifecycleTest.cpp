/*
 * Pins down the order in which the engine calls component hooks, and when objects start, update,
 * leave and are found by tag. Recorder components append "label:Hook" to one global list, and
 * Take() hands that list over and empties it, so each expectation covers only the calls since the
 * previous one. Frames are run by TestEngine at 60 per second of unscaled time. Tests that need
 * content files start a second engine, which is the current one until it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

std::vector<std::string> g_calls;

// Records every hook as "name:Hook".
class Recorder : public Component {
 public:
  std::string label = "r";
  // The spawn, destroy and copy requests are cleared as they are carried out, so each acts once;
  // throwInUpdate stays set and throws in every Update.
  bool spawnInUpdate = false;
  bool destroySelfInUpdate = false;
  bool throwInUpdate = false;
  TemplateRef copyInUpdate;
  // One value shared by the whole class, so it would carry over between engine runs if a new run
  // did not set it back to 7.
  static inline int classCounter = 7;
  void Rec(const char* hook) { g_calls.push_back(label + ":" + hook); }
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void Update() override {
    Rec("Update");
    // Thrown after Rec, so the failed Update still appears in the list.
    if (throwInUpdate) throw MissingReferenceFault("the object is not set");
    if (spawnInUpdate) {
      spawnInUpdate = false;
      GameObject& o = gameObject().world().CreateObject("late");
      // The new Recorder has its own flags, all off, so it does not spawn another in turn.
      o.AddComponent<Recorder>().label = "late";
      gameObject().world().Spawn(o);
    }
    if (copyInUpdate) {
      // Copied to a local because the member is emptied before the template is used.
      TemplateRef t = copyInUpdate;
      copyInUpdate = {};
      GameObject::Instantiate(t, transform());
    }
    if (destroySelfInUpdate) {
      destroySelfInUpdate = false;
      // Removal waits for the end of the frame, so this object still gets its LateUpdate.
      GameObject::Destroy(gameObject());
    }
  }
  void LateUpdate() override { Rec("LateUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
};

FB_COMPONENT(Recorder) {
  type.Field("label", &Recorder::label);
  // Registered as a class-level field, not one set per object from JSON.
  type.ClassField("classCounter", &Recorder::classCounter);
}

// Counts frames in a routine.
class Ticker : public Component {
 public:
  int ticks = 0;
  Routine Loop() {
    while (true) {
      // Waits before counting, so the frame in which Start begins the routine adds no tick.
      co_await NextFrame{};
      ++ticks;
    }
  }
  void Start() override { StartCoroutine(Loop()); }
};

class FixedCounter : public Component {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// e is declared before w, which refers to its world. The call list is global and has to be emptied
// before each test.
struct Lifecycle : ::testing::Test {
  fbtest::TestEngine e;
  World& w = e->world();
  void SetUp() override { g_calls.clear(); }

  // The label is set before the object is spawned, so even its Awake is recorded under the right
  // name.
  Recorder& Make(GameObject& o, const std::string& label) {
    auto& r = o.AddComponent<Recorder>();
    r.label = label;
    return r;
  }
  std::vector<std::string> Take() {
    auto c = g_calls;
    g_calls.clear();
    return c;
  }
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, InactiveChildIsCreatedAtItsFirstActivation) {
  GameObject& parent = w.CreateObject("parent");
  Make(parent, "p");
  GameObject& child = w.CreateObject("child");
  Make(child, "c");
  // Made inactive before it joins the parent, so spawning the parent must run no hook on it.
  child.SetActive(false);
  child.SetParent(&parent, false);
  w.Spawn(parent);
  EXPECT_EQ(Take(), (V{"p:Awake", "p:OnEnable"}));

  e.Frames(1);
  EXPECT_EQ(Take(), (V{"p:Start", "p:Update", "p:LateUpdate"}));

  child.SetActive(true);  // hooks run before SetActive returns
  EXPECT_EQ(Take(), (V{"c:Awake", "c:OnEnable"}));
  e.Frames(1);
  // Pending Starts run ahead of all Updates, so c starts before p updates; within each phase the
  // parent comes before the child.
  EXPECT_EQ(Take(), (V{"c:Start", "p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate"}));

  parent.SetActive(false);
  EXPECT_EQ(Take(), (V{"p:OnDisable", "c:OnDisable"}));
  // Neither Awake nor Start is repeated: switching back on brings only OnEnable.
  parent.SetActive(true);  // created once only
  EXPECT_EQ(Take(), (V{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotStarted) {
  GameObject& o = w.CreateObject("o");
  Recorder& r = Make(o, "d");
  r.SetEnabled(false);
  w.Spawn(o);
  e.Frames(3);
  EXPECT_EQ(Take(), (V{"d:Awake"}));

  r.SetEnabled(true);
  // OnEnable runs inside SetEnabled, while Start waits for the next frame.
  EXPECT_EQ(Take(), (V{"d:OnEnable"}));
  e.Frames(1);
  EXPECT_EQ(Take(), (V{"d:Start", "d:Update", "d:LateUpdate"}));
  r.SetEnabled(false);
  e.Frames(1);
  // OnDisable came from SetEnabled; the frame that followed added nothing.
  EXPECT_EQ(Take(), (V{"d:OnDisable"}));
}

TEST_F(Lifecycle, ObjectMadeMidFrameFirstUpdatesNextFrame) {
  GameObject& o = w.CreateObject("maker");
  Make(o, "m").spawnInUpdate = true;
  w.Spawn(o);
  e.Frames(1);
  // The new object gets Awake and OnEnable inside Spawn, but no Start, Update or LateUpdate in the
  // frame that made it.
  EXPECT_EQ(Take(), (V{"m:Awake", "m:OnEnable", "m:Start", "m:Update", "late:Awake",
                       "late:OnEnable", "m:LateUpdate"}));
  e.Frames(1);
  EXPECT_EQ(Take(),
            (V{"late:Start", "m:Update", "late:Update", "m:LateUpdate", "late:LateUpdate"}));
}

TEST_F(Lifecycle, CopyOfTemplateIsBuiltWholeBeforeItsHooks) {
  fbtest::TempDir content;
  content.Write("templates/pair.json", R"({"root": {"name": "A", "components": [
      {"type": "Recorder", "fields": {"label": "a"}}],
    "children": [{"name": "B", "components": [{"type": "Recorder", "fields": {"label": "b"}}]}]}})");
  // Being the newest run, this engine is the current one, so the static Instantiate builds the
  // copy in its world.
  fbtest::TestEngine local(content.path());
  auto parsed = local->loader().LoadFile("templates/pair.json");
  GameObject& copy = GameObject::Instantiate(TemplateRef(parsed, "templates/pair.json"), {1, 2, 3},
                                             Quat::Identity());
  // Fields were set before any hook ran (labels appear in the very first calls).
  EXPECT_EQ(Take(), (V{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(copy.GetChild(0).name(), "B");
  local.Frames(1);
  // Drops the calls of the copy's first frame so that they do not mix with the next part.
  Take();

  // A copy made mid-frame, under a parent: created at once, first frame in the next frame.
  GameObject& maker = local->world().CreateObject("maker");
  maker.AddComponent<Recorder>().label = "m";
  local->world().Spawn(maker);
  local.Frames(1);
  Take();
  // Acted on in the maker's next Update, which puts the copy in the middle of a frame.
  maker.GetComponent<Recorder>()->copyInUpdate = TemplateRef(parsed, "templates/pair.json");
  local.Frames(1);
  V calls = Take();
  auto made = std::find(calls.begin(), calls.end(), "m:Update");
  // Four more calls must follow m:Update, otherwise the range compared below would run past the
  // end.
  ASSERT_LE(made + 5, calls.end());
  EXPECT_EQ(V(made + 1, made + 5), (V{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  // Start must not run in the frame that made the copy; it comes first in the next one.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:Start"), 0);
  local.Frames(1);
  calls = Take();
  EXPECT_EQ(V(calls.begin(), calls.begin() + 2), (V{"a:Start", "b:Start"}));
  EXPECT_EQ(maker.GetChild(0).name(), "A");
}

TEST_F(Lifecycle, ClassLevelFieldsStartFreshWithEachRun) {
  // Changed while the fixture's engine runs; starting another engine has to restore 7.
  Recorder::classCounter = 42;
  {
    fbtest::TestEngine next;
    EXPECT_EQ(Recorder::classCounter, 7);
  }
}

TEST_F(Lifecycle, RemovalAtEndOfFrameAndAfterGameTimeDelay) {
  GameObject& a = w.CreateObject("a");
  Make(a, "a").destroySelfInUpdate = true;
  GameObject& child = w.CreateObject("a-child");
  Make(child, "ac");
  child.SetParent(&a, false);
  w.Spawn(a);
  ObjectRef ra(&a);
  e.Frames(1);
  V calls = Take();
  // The whole tree is disabled first, parent before child, and only then destroyed in the same
  // order.
  V tail(calls.end() - 4, calls.end());
  EXPECT_EQ(tail, (V{"a:OnDisable", "ac:OnDisable", "a:OnDestroy", "ac:OnDestroy"}));
  EXPECT_TRUE(ra == nullptr);
  // Comparing a dead reference with null is allowed, but reaching through it throws.
  EXPECT_THROW((void)ra->name(), MissingReferenceFault);

  GameObject& b = w.CreateObject("b");
  w.Spawn(b);
  ObjectRef rb(&b);
  GameObject::Destroy(b, 0.5f);
  // 0.5 s at 60 frames a second is 30 frames, so the object must outlive 29 of them and go in the
  // next.
  e.Frames(29);  // 29/60 s of game time: not yet
  EXPECT_FALSE(rb == nullptr);
  e.Frames(1);
  EXPECT_TRUE(rb == nullptr);

  // The delay runs on game time: at half speed it takes twice the frames.
  GameObject& c = w.CreateObject("c");
  w.Spawn(c);
  ObjectRef rc(&c);
  Time::SetTimeScale(0.5f);
  GameObject::Destroy(c, 0.5f);
  // Each frame now adds 1/120 s of game time, so 0.5 s takes 60 frames.
  e.Frames(59);
  EXPECT_FALSE(rc == nullptr);
  e.Frames(1);
  EXPECT_TRUE(rc == nullptr);
}

TEST_F(Lifecycle, RoutinesStopOnDeactivationButNotOnDisabling) {
  GameObject& o = w.CreateObject("t");
  Ticker& t = o.AddComponent<Ticker>();
  w.Spawn(o);
  e.Frames(4);  // started in frame 1, ticks in frames 2..4
  EXPECT_EQ(t.ticks, 3);
  t.SetEnabled(false);
  // The component is disabled but its object is active, so the routine ticks on from 3 to 5.
  e.Frames(2);
  EXPECT_EQ(t.ticks, 5);
  o.SetActive(false);
  e.Frames(2);
  o.SetActive(true);
  e.Frames(2);
  EXPECT_EQ(t.ticks, 5);  // stopped for good; Start does not run twice
}

TEST_F(Lifecycle, FixedClockFollowsGameTime) {
  GameObject& o = w.CreateObject("f");
  FixedCounter& f = o.AddComponent<FixedCounter>();
  w.Spawn(o);
  e.Frames(60);  // one second at 60 fps: 50 steps of 0.02 s
  EXPECT_EQ(f.steps, 50);

  f.steps = 0;
  Time::SetTimeScale(0.001f);
  e.Frames(1);  // the scale applies from the next time step
  // Read after one frame because that frame may still step at the old scale.
  int before = f.steps;
  // 19.9 s of real time is 0.0199 s of game time, short of a 0.02 s step; the 0.2 s below brings
  // it to 0.0201 s.
  e.Seconds(19.9);
  EXPECT_EQ(f.steps, before);
  e.Seconds(0.2);  // a physics step every 20 s of real time
  EXPECT_EQ(f.steps, before + 1);
}

TEST_F(Lifecycle, SceneLoadKeepsPersistentObject) {
  fbtest::TempDir content;
  content.Write("scenes/build.json", R"({"scenes": ["a.json", "b.json"]})");
  content.Write("scenes/a.json", R"({"objects": [
      {"name": "Keep", "components": [{"type": "Recorder", "fields": {"label": "keep"}}]},
      {"name": "Drop", "components": [{"type": "Recorder", "fields": {"label": "drop"}}]}]})");
  content.Write("scenes/b.json", R"({"objects": [
      {"name": "New", "components": [{"type": "Recorder", "fields": {"label": "new"}}]}]})");
  fbtest::TestEngine local(content.path());
  // Indices follow the list in build.json. The request is carried out by the next frame, so a
  // frame has to run before the scene is looked at.
  local->RequestScene(0);
  local.Frames(1);
  GameObject* keep = local->world().FindByPath("Keep");
  ASSERT_NE(keep, nullptr);
  GameObject::DontDestroyOnLoad(*keep);
  // Discards the hooks of the first scene's load, leaving only those of the switch.
  Take();
  local->RequestScene(1);
  local.Frames(1);
  V calls = Take();
  // The old scene is removed before the new one is created, and the new objects start in the same
  // frame. Keep has no OnDisable or OnDestroy among these calls, since it was marked to stay.
  V head(calls.begin(), calls.begin() + 5);
  EXPECT_EQ(head,
            (V{"drop:OnDisable", "drop:OnDestroy", "new:Awake", "new:OnEnable", "new:Start"}));
  EXPECT_EQ(local->activeScene(), 1);
  EXPECT_NE(local->world().FindByPath("Keep"), nullptr);
  EXPECT_EQ(local->world().FindByPath("Drop"), nullptr);
}

TEST_F(Lifecycle, FaultInOneHookIsLoggedAndTheFrameGoesOn) {
  GameObject& root = w.CreateObject("Canvas");
  GameObject& bad = w.CreateObject("Bad");
  // Placed under Canvas so that the logged message has to show a full path, not just a name.
  bad.SetParent(&root, false);
  Make(bad, "bad").throwInUpdate = true;
  GameObject& good = w.CreateObject("Good");
  Make(good, "good");
  w.Spawn(root);
  w.Spawn(good);
  e.Frames(2);
  V calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "good:Update"), 2);
  // A throw ends only that one hook call: the same component still gets its LateUpdate in both
  // frames.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "bad:LateUpdate"), 2);
  EXPECT_TRUE(e->log().Contains("Recorder on Canvas/Bad: Update: the object is not set"));
  // One error for each of the two frames, so the component keeps being updated after its first
  // fault.
  EXPECT_EQ(e->log().Count(LogLevel::Error), 2u);
}

TEST_F(Lifecycle, FindByTagFollowsHierarchyOrderAndSkipsInactive) {
  GameObject& a = w.CreateObject("a");
  GameObject& a1 = w.CreateObject("a1");
  a1.SetTag("Enemy");
  a1.SetParent(&a, false);
  GameObject& b = w.CreateObject("b");
  b.SetTag("Enemy");
  GameObject& hidden = w.CreateObject("hidden");
  hidden.SetTag("Enemy");
  hidden.SetActive(false);
  w.Spawn(a);
  // Spawned between the other two, so the search has to pass over it to reach b.
  w.Spawn(hidden);
  w.Spawn(b);
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), &a1);
  auto all = GameObject::FindGameObjectsWithTag("Enemy");
  // a1 comes first because it lies under the first root, and the walk goes through a root's
  // subtree before the next root.
  EXPECT_EQ(all, (std::vector<GameObject*>{&a1, &b}));
  EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
}

// The world's per-tag lists against a plain walk of the active hierarchy, through the changes
// that move objects in or out of that walk: re-tagging, re-parenting, (de)activation, removal,
// objects built but not yet spawned.
TEST_F(Lifecycle, TagListsAgreeWithAWalkOfTheActiveHierarchy) {
  // The plain reference the lists are checked against: depth first from the roots. It stops at an
  // inactive object, which also leaves out everything below it.
  auto walk = [&](const std::string& tag) {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> visit = [&](GameObject* o) {
      if (!o->activeInHierarchy()) return;
      if (o->tag() == tag) out.push_back(o);
      for (GameObject* c : o->children()) visit(c);
    };
    for (GameObject* r : w.roots()) visit(r);
    return out;
  };
  // Checks both lookups for each tag, order included; FindWithTag has to give the first of the
  // list, or null when there is none.
  auto agree = [&](const char* step) {
    for (const char* tag : {"Enemy", "Player", "Untagged"}) {
      std::vector<GameObject*> expected = walk(tag);
      EXPECT_EQ(w.FindAllWithTag(tag), expected) << step << " " << tag;
      EXPECT_EQ(w.FindWithTag(tag), expected.empty() ? nullptr : expected[0]) << step << " " << tag;
    }
  };
  std::vector<GameObject*> objs;
  for (int i = 0; i < 12; ++i) {
    GameObject& o = w.CreateObject("o" + std::to_string(i));
    o.SetTag(i % 3 == 0 ? "Enemy" : i % 3 == 1 ? "Player" : "Untagged");
    // Objects 0 to 2 are roots with three children each: 3 to 5 go under 0, 6 to 8 under 1 and 9
    // to 11 under 2. For example, 7 / 3 - 1 = 1. Tags repeat every three objects, so each set of
    // siblings has all three.
    if (i >= 3) o.SetParent(objs[size_t(i) / 3 - 1], false);
    objs.push_back(&o);
  }
  agree("built, not spawned");
  // Spawned in reverse, so hierarchy order differs from creation order and a list kept in creation
  // order would fail.
  for (int i = 2; i >= 0; --i) w.Spawn(*objs[size_t(i)]);
  agree("spawned");
  objs[4]->SetTag("Enemy");
  objs[0]->SetTag("Player");
  agree("retagged");
  // Takes objects 6 to 8 out of the walk as well, though their own active flags do not change.
  objs[1]->SetActive(false);
  agree("a subtree deactivated");
  objs[9]->SetParent(objs[2]);
  // Moves from under object 0 to the end of the roots, which changes its place among the objects
  // sharing its tag.
  objs[5]->SetParent(nullptr);
  agree("reparented");
  objs[1]->SetActive(true);
  agree("reactivated");
  GameObject& late = w.CreateObject("late");
  late.SetTag("Enemy");
  agree("a new object, not spawned");
  w.Spawn(late, objs[0]);
  agree("spawned under a root");
  // Takes objects 9 to 11 along with it, while object 3 is a single leaf under a root that stays.
  GameObject::Destroy(*objs[2]);
  GameObject::Destroy(*objs[3]);
  // Compared before any frame has run, so lists and walk must also agree while removal is still
  // pending.
  agree("removal requested");
  e.Frames(1);
  agree("removed");
  EXPECT_TRUE(w.Validate().empty());
  // Survivors of a removal that swept their lists leave one at a time afterwards; an unload
  // empties whole lists, and the next scene's objects fill them again.
  GameObject::Destroy(*objs[7]);
  e.Frames(1);
  agree("one more removed");
  GameObject::Destroy(*objs[5]);
  // Objects 5 and 8 are the last two tagged "Untagged", so this empties that list.
  GameObject::Destroy(*objs[8]);
  e.Frames(1);
  agree("two more removed");
  EXPECT_TRUE(w.Validate().empty());
  w.DestroyScene();
  agree("unloaded");
  // "Enemy" comes twice with "Player" between, so one refilled list has to take a second object
  // after another list was used.
  for (const char* tag : {"Enemy", "Player", "Enemy"}) {
    GameObject& o = w.CreateObject("next");
    o.SetTag(tag);
    w.Spawn(o);
  }
  agree("the next scene");
  EXPECT_TRUE(w.Validate().empty());
}

}  // namespace

namespace {

TEST(EngineRuns, EndingAnOlderRunFirstLeavesTheNewerCurrent) {
  auto older = std::make_unique<fbtest::TestEngine>();
  auto newer = std::make_unique<fbtest::TestEngine>();
  // Kept as a plain pointer, taken while the newer run is alive, to compare with after the older
  // one ends.
  fb::Engine* current = newer->engine.get();
  // Ends the runs out of order: the older engine must not clear the current engine or world, which
  // by now belong to the newer one.
  older.reset();
  EXPECT_EQ(fb::Engine::Current(), current);
  EXPECT_EQ(fb::World::Current(), &current->world());
  newer.reset();
  // Ending the run that is current leaves none; it does not fall back to an earlier one.
  EXPECT_EQ(fb::Engine::Current(), nullptr);
}

}  // namespace
