/*
 * Loads small scenes whose Animators run JSON controllers, steps the engine and checks states,
 * triggers and animation events. Event functions named in a controller are matched against the
 * operations Jaw and Tail register, so an event that arrives shows up as a bite or as a name in
 * g_swings. SetUp writes the controllers before creating the engine, and Load or LoadShark then
 * brings in a scene that uses them. Faults and misuse are judged by the lines in the engine's log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

std::vector<std::string> g_swings;  // object names, in the order Tail.EndAttack reached them

// Gives events three kinds of target: EndAttack counts calls, Explode always throws, and Chew
// takes an argument, so an event cannot call it.
class Jaw : public Component {
 public:
  int bites = 0;
  void EndAttack() { ++bites; }
  void Explode() { throw MissingReferenceFault("the object is not set"); }
  void Chew(int) {}
};

// Records the object's name for each event, which exposes the order in which several animators
// fire. The late update count shows whether frames ran through to that phase.
class Tail : public Component {
 public:
  int lateUpdates = 0;
  void EndAttack() { g_swings.push_back(gameObject().name()); }
  void LateUpdate() override { ++lateUpdates; }
};

FB_COMPONENT(Jaw) {
  type.Operation("EndAttack", &Jaw::EndAttack);
  type.Operation("Explode", &Jaw::Explode);
  type.Operation("Chew", &Jaw::Chew);
}

FB_COMPONENT(Tail) {
  type.Operation("EndAttack", &Tail::EndAttack);
}

// Swims until "Attack" fires a half-second bite that lands at 0.3 s, then swims again.
constexpr const char* kBiter = R"({
  "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Angry", "type": "bool"}],
  "defaultState": "Swim",
  "states": [
    {"name": "Swim", "clip": {"name": "swim", "length": 1.0, "loop": true}},
    {"name": "Bite", "clip": {"name": "bite", "length": 0.5, "loop": false,
                              "events": [{"time": 0.3, "function": "EndAttack"}]}}],
  "transitions": [{"from": "Swim", "to": "Bite", "conditions": [{"parameter": "Attack"}]},
                  {"from": "Bite", "to": "Swim", "exitTime": 1.0}]})";

// A quarter-second loop whose events come at 0.1 s of each pass.
std::string Looper(const std::string& events) {
  // The events are spliced into a JSON array as they are, so pass complete objects separated by
  // commas. A pass of 0.25 s takes 15 frames at 60 frames a second.
  return R"({"defaultState": "Loop", "states": [{"name": "Loop", "clip": {"name": "loop",
      "length": 0.25, "loop": true, "events": [)" +
         events + "]}}]}";
}

// The content folder is declared before the engine, so the engine is destroyed first and never
// outlives the files it reads.
struct AnimatorTest : ::testing::Test {
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;

  void SetUp() override {
    // The list is global and would otherwise carry names over from an earlier test.
    g_swings.clear();
    content.Write("animators/biter.json", kBiter);
    content.Write("animators/tick.json", Looper(R"({"time": 0.1, "function": "EndAttack"})"));
    // All four events share one time, so the faulty first one is followed by others due in the
    // same frame.
    content.Write("animators/faulty.json", Looper(R"({"time": 0.1, "function": "Explode"},
        {"time": 0.1, "function": "EndAttack"}, {"time": 0.1, "function": "Growl"},
        {"time": 0.1, "function": "Chew"})"));
    e = std::make_unique<fbtest::TestEngine>(content.path());
    InstallAnimation(**e);
  }

  bool Load(const std::string& file, const std::string& json) {
    content.Write(file, json);
    return (*e)->LoadSceneFile(file);
  }
  // One object with an animator on `controller`, a Jaw and a Tail.
  bool LoadShark(const std::string& controller) {
    // The controller path goes into the JSON unescaped, so it must not contain quotes or
    // backslashes. Nesting the shark under Pond lets the log checks see a full object path.
    return Load("scenes/shark.json", R"({"objects": [{"name": "Pond", "children": [
      {"name": "Shark", "components": [
        {"type": "Animator", "fields": {"controller": ")" +
                                         controller + R"("}},
        {"type": "Jaw"}, {"type": "Tail"}]}]}]})");
  }
  // Throws instead of returning null, so a wrong path fails the test with the path in the message.
  GameObject& Object(const std::string& path) {
    GameObject* o = FindByPath((*e)->world(), path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Each comparison adds 0 or 1, so this counts the lines that have exactly this level and contain
  // the text.
  size_t LinesWith(const std::string& text, LogLevel level) {
    size_t n = 0;
    for (const LogLine& l : (*e)->log().Lines())
      n += l.level == level && l.text.find(text) != std::string::npos;
    return n;
  }
  std::string Log() {
    std::string all;
    for (const LogLine& l : (*e)->log().Lines()) all += l.text + "\n";
    return all;
  }
};

TEST_F(AnimatorTest, ATriggerStartsAClipWhoseEventCallsOperationsOnceAtItsTime) {
  ASSERT_TRUE(LoadShark("animators/biter.json")) << Log();
  GameObject& shark = Object("Pond/Shark");
  Animator& anim = *shark.GetComponent<Animator>();
  Jaw& jaw = *shark.GetComponent<Jaw>();
  e->Frames(5);
  EXPECT_EQ(anim.CurrentState(), "Swim");

  anim.SetTrigger("Attack");
  EXPECT_TRUE(anim.GetTrigger("Attack"));
  e->Frames(1);
  EXPECT_EQ(anim.CurrentState(), "Bite");
  EXPECT_FALSE(anim.GetTrigger("Attack"));  // consumed by the transition it fired

  // 16 / 60 = 0.267 s, short of the event at 0.3 s; the three frames after it reach 19 / 60 =
  // 0.317 s.
  e->Frames(16);  // 0.27 s into the bite
  EXPECT_EQ(jaw.bites, 0);
  e->Frames(3);  // 0.32 s
  EXPECT_EQ(jaw.bites, 1);
  EXPECT_EQ(g_swings, std::vector<std::string>{"Shark"});  // every component with the operation

  // Runs far beyond the half-second clip, so the exit transition has returned to Swim and a
  // repeated event would have shown up.
  e->Frames(60);
  EXPECT_EQ(anim.CurrentState(), "Swim");
  EXPECT_EQ(jaw.bites, 1);
  EXPECT_EQ(g_swings.size(), 1u);
}

TEST_F(AnimatorTest, AnimationRunsOnScaledTime) {
  ASSERT_TRUE(LoadShark("animators/biter.json")) << Log();
  Time::SetTimeScale(0.5f);
  e->Frames(1);
  Object("Pond/Shark").GetComponent<Animator>()->SetTrigger("Attack");
  e->Frames(1);
  // At half speed a frame is worth 1 / 120 s, so 32 frames give 0.267 s and the next six bring it
  // to 0.317 s.
  e->Frames(32);  // 0.27 s of game time into the bite
  EXPECT_EQ(Object("Pond/Shark").GetComponent<Jaw>()->bites, 0);
  e->Frames(6);  // 0.32 s
  EXPECT_EQ(Object("Pond/Shark").GetComponent<Jaw>()->bites, 1);
}

TEST_F(AnimatorTest, OnlyActiveEnabledAnimatorsAdvanceInAStableOrder) {
  ASSERT_TRUE(Load("scenes/pair.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Animator", "fields": {"controller": "animators/tick.json"}},
                                 {"type": "Tail"}]},
    {"name": "B", "components": [{"type": "Animator", "fields": {"controller": "animators/tick.json"}},
                                 {"type": "Tail"}]}]})"))
      << Log();
  e->Frames(30);  // two passes
  // Both animators reach their event in the same frame, so the list shows that A advances before B
  // on each pass.
  EXPECT_EQ(g_swings, (std::vector<std::string>{"A", "B", "A", "B"}));

  g_swings.clear();
  Animator& a = *Object("A").GetComponent<Animator>();
  a.SetEnabled(false);
  // Read after disabling, and compared exactly below, so even one step of progress would fail.
  const double held = a.NormalizedTime();
  e->Frames(15);
  EXPECT_EQ(g_swings, std::vector<std::string>{"B"});
  EXPECT_EQ(a.NormalizedTime(), held);  // a disabled animator holds its pose

  // Re-enabled, A keeps its place ahead of B.
  g_swings.clear();
  a.SetEnabled(true);
  Object("B").SetActive(false);
  // 15 frames cover exactly one pass, so one event is due whatever point of the loop A resumes
  // from.
  e->Frames(15);
  EXPECT_EQ(g_swings, std::vector<std::string>{"A"});
  g_swings.clear();
  Object("B").SetActive(true);
  // Each animator has run 45 frames by now, so their events fall in the same frame again and the
  // list tests their order.
  e->Frames(15);
  EXPECT_EQ(g_swings, (std::vector<std::string>{"A", "B"}));
}

TEST_F(AnimatorTest, AFaultyEventIsLoggedAndTheFrameGoesOn) {
  ASSERT_TRUE(LoadShark("animators/faulty.json")) << Log();
  GameObject& shark = Object("Pond/Shark");
  e->Frames(30);  // two passes of the loop
  // The fault is logged on both passes, unlike the warnings for unanswered events below.
  EXPECT_EQ(LinesWith("Jaw on Pond/Shark: animation event Explode: the object is not set",
                      LogLevel::Error),
            2u)
      << Log();
  // The events after the faulty one still arrived, and the frame went on to its later phases.
  EXPECT_EQ(shark.GetComponent<Jaw>()->bites, 2);
  EXPECT_EQ(g_swings.size(), 2u);
  // One late update for each of the 30 frames, so no fault cut a frame short.
  EXPECT_EQ(shark.GetComponent<Tail>()->lateUpdates, 30);
  // An event nothing answers is reported once, not on every pass; an operation that takes an
  // argument cannot answer one.
  EXPECT_EQ(LinesWith("Animator on Pond/Shark: animation event 'Growl'", LogLevel::Warning), 1u)
      << Log();
  EXPECT_EQ(LinesWith("animation event 'Chew'", LogLevel::Warning), 1u) << Log();
}

TEST_F(AnimatorTest, UnknownParametersAreWarnedWithTheObjectPath) {
  ASSERT_TRUE(LoadShark("animators/biter.json")) << Log();
  Animator& anim = *Object("Pond/Shark").GetComponent<Animator>();
  // A valid call, whose value must survive the misuse that follows.
  anim.SetBool("Angry", true);
  // Each case pairs a wrong call with the method name its warning must contain. The calls use
  // either an unknown parameter or one of another type.
  const struct {
    const char* name;
    void (*call)(Animator&);
  } cases[] = {
      {"SetTrigger", [](Animator& a) { a.SetTrigger("Nope"); }},
      {"SetBool", [](Animator& a) { a.SetBool("Attack", true); }},  // a trigger, not a bool
      {"SetInteger", [](Animator& a) { a.SetInteger("Angry", 3); }},
      {"SetFloat", [](Animator& a) { a.SetFloat("Nope", 1); }},
      {"ResetTrigger", [](Animator& a) { a.ResetTrigger("Angry"); }},
      {"GetFloat", [](Animator& a) { EXPECT_EQ(a.GetFloat("Nope"), 0.0f); }},
  };
  for (const auto& c : cases) {
    // Counting before and after shows that a call adds exactly one warning, however many earlier
    // cases have left in the log.
    const size_t before = LinesWith("Animator on Pond/Shark: ", LogLevel::Warning);
    c.call(anim);
    EXPECT_EQ(LinesWith("Animator on Pond/Shark: ", LogLevel::Warning), before + 1) << c.name;
    EXPECT_TRUE((*e)->log().Lines().back().text.find(c.name) != std::string::npos) << Log();
  }
  e->Frames(3);
  // Calling SetBool on "Attack" must not have set the trigger, or the shark would be in Bite by
  // now.
  EXPECT_EQ(anim.CurrentState(), "Swim");
  EXPECT_TRUE(anim.GetBool("Angry"));
}

TEST_F(AnimatorTest, ABadControllerFailsTheSceneLoad) {
  content.Write("animators/broken.json", "{\"states\": [");
  content.Write("animators/odd.json", R"({"states": [], "speed": 2})");
  // A file that is absent, one that does not parse, one that parses but is not accepted, and a
  // path that climbs out of the content folder.
  const struct {
    std::string path;
    std::string problem;
  } cases[] = {
      {"animators/missing.json", "animators/missing.json: cannot read file"},
      {"animators/broken.json", "animators/broken.json: invalid JSON"},
      {"animators/odd.json", "animators/odd.json: "},
      {"../animators/biter.json", "'../animators/biter.json' leaves the content folder"},
  };
  // Every pass rewrites the same scene file with another controller, so the loader's cache is
  // cleared at the end of each one.
  for (const auto& c : cases) {
    EXPECT_FALSE(LoadShark(c.path)) << c.path;
    // The error must lead from the scene file through the object and field to the problem, and
    // appear once.
    EXPECT_EQ(LinesWith("scenes/shark.json: Pond/Shark: Animator.controller: " + c.problem,
                        LogLevel::Error),
              1u)
        << Log();
    (*e)->loader().ClearCache();
  }
}

}  // namespace
