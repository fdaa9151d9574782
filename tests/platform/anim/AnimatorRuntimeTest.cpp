/*
 * Drives animator state machines with chosen time steps and checks the state, clip time and events
 * that follow. A small wrapper owns the runtime and collects its events and warnings; tests write
 * parameters, step, then look, because a write changes no state until the next Advance. Some
 * controllers are the shipped ones and others are inline JSON cut down to a single rule. The
 * expected numbers rest on two rules: a step advances time before it tests transitions, and it
 * takes at most one, with the new state starting at time 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/anim/AnimatorRuntime.h"

namespace fb {
namespace {

std::shared_ptr<const AnimatorController> Shipped(const char* name) {
  auto r = AnimatorController::Load(std::string(FB_CONTENT_DIR) + "/animators/" + name + ".json");
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void. After
  // a failed load the test goes on with whatever controller the result holds.
  EXPECT_TRUE(r.Ok()) << r.error;
  return r.controller;
}

std::shared_ptr<const AnimatorController> Inline(const std::string& text) {
  // The file name is only a label for error messages; nothing is read from disk.
  auto r = AnimatorController::Parse(text, "inline.json");
  EXPECT_TRUE(r.Ok()) << r.error;
  return r.controller;
}

// Drives a runtime and records each event with the state and state time it arrived at.
struct Player {
  // The warning callback holds this, so a Player must not be copied or moved.
  explicit Player(std::shared_ptr<const AnimatorController> c)
      : anim(std::move(c), [this](const std::string& w) { warnings.push_back(w); }) {}

  // Makes separate Advance calls, which is not the same as one long step: each call may take one
  // transition, so four steps of 0.1 can pass through states that a single step of 0.4 cannot.
  void Step(double dt, int times = 1) {
    for (int i = 0; i < times; ++i) {
      anim.Advance(dt, [this](const std::string& f) {
        events.push_back(f);
        eventTimes.push_back(anim.StateTime());
      });
    }
  }

  AnimatorRuntime anim;
  std::vector<std::string> events;
  std::vector<double> eventTimes;
  std::vector<std::string> warnings;
};

using Names = std::vector<std::string>;

TEST(AnimatorRuntimeTest, TriggerStartsAClipWhoseEventIsReportedOnceAtItsTime) {
  Player p(Shipped("shark"));
  EXPECT_EQ(p.anim.CurrentState(), "Swim");
  p.Step(0.05);
  EXPECT_TRUE(p.anim.SetTrigger("Attack"));
  // Swim advances first, then the trigger is tested, so Bite begins at 0 and none of this 0.05 s
  // counts towards it.
  p.Step(0.05);
  EXPECT_EQ(p.anim.CurrentState(), "Bite");
  EXPECT_FALSE(p.anim.GetTrigger("Attack"));  // consumed by the transition

  // Brings Bite to 0.2, short of its event at 0.3.
  p.Step(0.1, 2);
  EXPECT_TRUE(p.events.empty());
  p.Step(0.1);  // state time 0.2 -> 0.3 passes the event
  ASSERT_EQ(p.events, Names{"EndAttack"});
  EXPECT_NEAR(p.eventTimes[0], 0.3, 1e-9);
  p.Step(0.1);
  EXPECT_EQ(p.anim.CurrentState(), "Bite");

  // Bite was at 0.4 and now reaches its length of 0.5. The transition is taken in this same step,
  // so Swim starts at 0.
  p.Step(0.1);  // reaches the end of the clip: exit-time transition back
  EXPECT_EQ(p.anim.CurrentState(), "Swim");
  EXPECT_DOUBLE_EQ(p.anim.NormalizedTime(), 0.0);
  // Two more seconds, enough to show that the finished bite does not report its event again.
  p.Step(0.1, 20);
  EXPECT_EQ(p.events, Names{"EndAttack"});
}

TEST(AnimatorRuntimeTest, TriggersLatchUntilATransitionConsumesThem) {
  Player p(Shipped("shark"));
  p.anim.SetTrigger("Attack");
  p.Step(0.1);
  ASSERT_EQ(p.anim.CurrentState(), "Bite");

  // Bite has no transition testing "Attack", so a press during it waits for the return to Swim.
  p.anim.SetTrigger("Attack");
  // Takes Bite to 0.4 of its 0.5 s, so the second press is still waiting.
  p.Step(0.1, 4);
  EXPECT_TRUE(p.anim.GetTrigger("Attack"));
  p.Step(0.1);  // back to Swim
  EXPECT_EQ(p.anim.CurrentState(), "Swim");
  // The trigger was already set when Swim was entered, but that step had used its one transition,
  // so the new bite starts a step later.
  p.Step(0.1);
  EXPECT_EQ(p.anim.CurrentState(), "Bite");
  EXPECT_FALSE(p.anim.GetTrigger("Attack"));

  // A trigger reset before it is used never fires.
  Player q(Shipped("shark"));
  q.anim.SetTrigger("Roar");
  q.anim.ResetTrigger("Roar");
  q.Step(0.1);
  EXPECT_EQ(q.anim.CurrentState(), "Swim");
}

// A walk cycle with a footstep event in each half, looping.
const char* kWalkCycle = R"({
  "parameters": [{"name": "IsFollow", "type": "bool"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"name": "idle", "length": 2.0, "loop": true}},
    {"name": "Follow", "clip": {"name": "run", "length": 0.8, "loop": true,
      "events": [{"time": 0.2, "function": "Step1"}, {"time": 0.6, "function": "Step2"}]}}],
  "transitions": [{"from": "Idle", "to": "Follow", "conditions": [{"parameter": "IsFollow", "op": "true"}]}]})";

TEST(AnimatorRuntimeTest, LoopingClipEventsRepeatEveryPass) {
  Player p(Inline(kWalkCycle));
  p.anim.SetBool("IsFollow", true);
  // Only serves to enter Follow, which starts at 0, so the two seconds below are measured from the
  // start of its clip.
  p.Step(0.01);
  ASSERT_EQ(p.anim.CurrentState(), "Follow");
  p.Step(0.05, 40);  // two seconds: 2.5 passes of a 0.8 s clip, events at 0.2 and 0.6 in each
  // 2.0 s is two passes of 0.8 and 0.4 s of a third, which has passed Step1 at 0.2 but not Step2
  // at 0.6: five events.
  EXPECT_EQ(p.events, (Names{"Step1", "Step2", "Step1", "Step2", "Step1"}));
  // Normalised time counts whole passes and does not wrap: 2.0 / 0.8 = 2.5.
  EXPECT_NEAR(p.anim.NormalizedTime(), 2.5, 1e-9);

  // One long step across several passes reports the same events in the same order.
  Player q(Inline(kWalkCycle));
  q.anim.SetBool("IsFollow", true);
  q.Step(0.01);
  q.Step(2.0);
  EXPECT_EQ(q.events, p.events);
}

TEST(AnimatorRuntimeTest, EventsAtTimeZeroFireOnEntryAndOnEachLoop) {
  Player p(Inline(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "defaultState": "Loop",
    "states": [
      {"name": "Loop", "clip": {"name": "l", "length": 1, "loop": true,
        "events": [{"time": 0, "function": "Start"}, {"time": 1, "function": "End"}]}},
      {"name": "Once", "clip": {"name": "o", "length": 1,
        "events": [{"time": 0, "function": "Enter"}]}}],
    "transitions": [{"from": "Loop", "to": "Once", "conditions": [{"parameter": "Go"}]}]})"));
  p.Step(0.5);  // the default state is entered with the first step
  EXPECT_EQ(p.events, Names{"Start"});
  // 0.5 + 0.5 is exactly 1 in floating point, so the step lands right on the loop point and has to
  // report both the event at the end and the one at time 0.
  p.Step(0.5);  // the end of one pass and the start of the next
  EXPECT_EQ(p.events, (Names{"Start", "End", "Start"}));
  p.anim.SetTrigger("Go");
  p.Step(0.25);
  EXPECT_EQ(p.events.back(), "Enter");
  EXPECT_EQ(p.anim.CurrentState(), "Once");
  p.Step(0.5, 4);  // a one-shot's time-0 event is not repeated
  // Start, End, Start and Enter make four; the two seconds spent in a one-second clip added none.
  EXPECT_EQ(p.events.size(), 4u);
}

TEST(AnimatorRuntimeTest, BoolConditionsDriveTheHunter) {
  Player p(Shipped("hunter"));
  struct StepCase {
    bool follow, attack;
    const char* state;
  };
  // Each row starts from the state the row before it left, so the order matters. The last two go
  // from Idle straight to Attack and back without passing through Follow.
  const StepCase steps[] = {
      {false, false, "Idle"},  {true, false, "Follow"}, {true, true, "Attack"},
      {true, false, "Follow"}, {false, false, "Idle"},  {false, true, "Attack"},
      {false, false, "Idle"},
  };
  for (const StepCase& s : steps) {
    p.anim.SetBool("IsFollow", s.follow);
    p.anim.SetBool("Attack", s.attack);
    p.Step(0.1);
    EXPECT_EQ(p.anim.CurrentState(), s.state) << "follow " << s.follow << " attack " << s.attack;
  }

  p.anim.SetTrigger("Death");
  p.Step(0.1);
  EXPECT_EQ(p.anim.CurrentState(), "Death");
  p.Step(0.5);
  p.anim.SetTrigger("Death");  // dying again must not restart the clip
  p.Step(0.1);
  EXPECT_EQ(p.anim.CurrentState(), "Death");
  // 0.5 + 0.1 since Death was entered; a restart would have put the time back to 0.
  EXPECT_NEAR(p.anim.StateTime(), 0.6, 1e-9);
  // No warnings means that each name and type used here matches a parameter in the shipped file.
  EXPECT_TRUE(p.warnings.empty());
}

TEST(AnimatorRuntimeTest, NumericConditionsCompareWithTheirThreshold) {
  struct Case {
    const char* type;
    const char* op;
    const char* threshold;
    double value;
    bool fires;
  };
  // Values sit on and beside the threshold, so "greater" and "less" must be strict, and -4 against
  // 4 shows that the sign counts. The 0.1 rows need both sides held as float: the float nearest
  // 0.1 is slightly larger than the double, so a mixed comparison would make 0.1 greater than 0.1
  // and never equal to it.
  const Case cases[] = {
      {"int", "greater", "2", 3, true},
      {"int", "greater", "2", 2, false},
      {"int", "less", "2", 1, true},
      {"int", "less", "2", 2, false},
      {"int", "equals", "-4", -4, true},
      {"int", "equals", "-4", 4, false},
      {"int", "notEquals", "0", 1, true},
      {"int", "notEquals", "0", 0, false},
      {"float", "greater", "0.1", 0.1, false},
      {"float", "greater", "0.1", 0.11, true},
      {"float", "less", "0.5", 0.49, true},
      {"float", "equals", "0.1", 0.1, true},
      {"float", "notEquals", "0.1", 0.1, false},
  };
  for (const Case& c : cases) {
    // Type, operator and threshold are pasted in as text. The threshold goes in without quotes, so
    // it is parsed as a JSON number.
    Player p(Inline(std::string(R"({"parameters": [{"name": "X", "type": ")") + c.type +
                    R"("}], "defaultState": "A", "states": [
        {"name": "A", "clip": {"name": "a", "length": 1, "loop": true}},
        {"name": "B", "clip": {"name": "b", "length": 1, "loop": true}}],
      "transitions": [{"from": "A", "to": "B", "conditions": [
        {"parameter": "X", "op": ")" +
                    c.op + R"(", "value": )" + c.threshold + "}]}]}"));
    // The setter has to match the declared type, since a mismatched write is refused and the value
    // would stay at its default.
    if (std::string(c.type) == "int") {
      p.anim.SetInteger("X", static_cast<int>(c.value));
    } else {
      p.anim.SetFloat("X", static_cast<float>(c.value));
    }
    p.Step(0.1);
    EXPECT_EQ(p.anim.CurrentState(), c.fires ? "B" : "A")
        << c.type << " " << c.value << " " << c.op << " " << c.threshold;
  }
}

TEST(AnimatorRuntimeTest, AnyStateFirstThenFileOrderAndOneTransitionPerStep) {
  auto controller = Inline(R"({
    "parameters": [{"name": "T", "type": "trigger"}, {"name": "B", "type": "bool"}],
    "defaultState": "A",
    "states": [{"name": "A", "clip": {"name": "a", "length": 1}},
               {"name": "B", "clip": {"name": "b", "length": 1}},
               {"name": "C", "clip": {"name": "c", "length": 1}},
               {"name": "D", "clip": {"name": "d", "length": 1}}],
    "transitions": [
      {"from": "A", "to": "B", "conditions": [{"parameter": "B", "op": "true"}]},
      {"from": "A", "to": "C", "conditions": [{"parameter": "B", "op": "true"}]},
      {"from": "B", "to": "C", "exitTime": 0},
      {"from": "any", "to": "D", "conditions": [{"parameter": "T"}]}]})");
  Player p(controller);
  p.anim.SetBool("B", true);
  p.anim.SetTrigger("T");
  // Three transitions out of A could fire in this step: the two on the bool and the any-state one.
  // Only the last is taken, and it uses up its trigger.
  p.Step(0.1);
  EXPECT_EQ(p.anim.CurrentState(), "D");  // the any-state transition wins though listed last
  EXPECT_FALSE(p.anim.GetTrigger("T"));

  // Self-transitions are allowed by default: the trigger restarts D.
  p.Step(0.3);
  p.anim.SetTrigger("T");
  p.Step(0.1);
  EXPECT_EQ(p.anim.CurrentState(), "D");
  // D had reached 0.3, so without the restart the time would now be 0.4.
  EXPECT_DOUBLE_EQ(p.anim.StateTime(), 0.0);

  Player q(controller);
  q.anim.SetBool("B", true);
  q.Step(0.1);
  EXPECT_EQ(q.anim.CurrentState(), "B");  // first matching transition in file order
  // The exit time of 0 was already met when B was entered, so only the limit of one transition per
  // step held it back until now.
  q.Step(0.1);
  EXPECT_EQ(q.anim.CurrentState(), "C");  // B -> C waits for the next step
}

TEST(AnimatorRuntimeTest, ExitTimeAndConditionsMustBothHold) {
  Player p(Inline(R"({
    "parameters": [{"name": "Ready", "type": "bool"}],
    "defaultState": "A",
    "states": [{"name": "A", "clip": {"name": "a", "length": 2, "loop": true}},
               {"name": "B", "clip": {"name": "b", "length": 1}}],
    "transitions": [{"from": "A", "to": "B", "exitTime": 0.5,
                     "conditions": [{"parameter": "Ready", "op": "true"}]}]})"));
  p.anim.SetBool("Ready", true);
  p.Step(0.5, 1);
  EXPECT_EQ(p.anim.CurrentState(), "A");  // normalised 0.25
  p.anim.SetBool("Ready", false);
  // Reaches 2.0 s, normalised 1.0, well past the exit time of 0.5, so only the bool holds the
  // transition back.
  p.Step(0.5, 3);
  EXPECT_EQ(p.anim.CurrentState(), "A");  // past the exit time but not ready
  p.anim.SetBool("Ready", true);
  // Now at 2.1 s, normalised 1.05. The exit time is compared with this running count and not with
  // the position in the current pass, which is only 0.05, so a late condition still lets the
  // transition through.
  p.Step(0.1);
  EXPECT_EQ(p.anim.CurrentState(), "B");
}

TEST(AnimatorRuntimeTest, UnknownOrMistypedParametersAreReportedNotFatal) {
  Player p(Shipped("hunter"));
  EXPECT_FALSE(p.anim.SetTrigger("Jump"));
  EXPECT_FALSE(p.anim.SetBool("Death", true));  // a trigger, not a bool
  EXPECT_FALSE(p.anim.SetInteger("Attack", 1));
  EXPECT_FALSE(p.anim.SetFloat("Speed", 1.0f));
  EXPECT_FALSE(p.anim.ResetTrigger("IsFollow"));
  // A getter that fails returns 0 or false and warns, in the same way that a failed setter returns
  // false and warns.
  EXPECT_EQ(p.anim.GetInteger("Nope"), 0);
  EXPECT_FALSE(p.anim.GetBool("Hit"));
  // Five refused writes and two refused reads, with one warning for each.
  ASSERT_EQ(p.warnings.size(), 7u);
  EXPECT_EQ(p.warnings[0], "animator 'hunter': SetTrigger: unknown parameter 'Jump'");
  EXPECT_EQ(p.warnings[1],
            "animator 'hunter': SetBool: parameter 'Death' is a trigger, not a bool");
  EXPECT_TRUE(p.anim.HasParameter("Hit"));
  EXPECT_FALSE(p.anim.HasParameter("Jump"));

  p.Step(0.1);
  EXPECT_EQ(p.anim.CurrentState(), "Idle");  // the rejected writes changed nothing
  // The SetBool on "Death" was refused by type and must not have set the trigger of that name.
  EXPECT_FALSE(p.anim.GetTrigger("Death"));
}

TEST(AnimatorRuntimeTest, DefaultsRootMotionAndBadTimeSteps) {
  auto controller = Inline(R"({
    "rootMotion": true,
    "parameters": [{"name": "N", "type": "int", "default": 3},
                   {"name": "F", "type": "float", "default": 0.5},
                   {"name": "On", "type": "bool", "default": true}],
    "defaultState": "A",
    "states": [{"name": "A", "clip": {"name": "a", "length": 2, "loop": true}}]})");
  AnimatorRuntime anim(controller);
  EXPECT_EQ(anim.GetInteger("N"), 3);
  EXPECT_EQ(anim.GetFloat("F"), 0.5f);
  EXPECT_TRUE(anim.GetBool("On"));
  EXPECT_TRUE(anim.ApplyRootMotion());
  anim.SetApplyRootMotion(false);
  EXPECT_FALSE(anim.ApplyRootMotion());
  // The controller is shared and constant, so a runtime takes its own copy of the root motion flag
  // and overriding it in one leaves the others alone.
  EXPECT_TRUE(AnimatorRuntime(controller).ApplyRootMotion());  // per runtime, not shared

  anim.Advance(1.0, nullptr);  // no event handler is fine
  // These steps have to be ignored entirely. Adding a single NaN would make the state time NaN for
  // good, since later additions could not bring it back.
  for (double dt :
       {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    anim.Advance(dt, nullptr);
  }
  // Only the valid step counted: 1 s of a 2 s clip.
  EXPECT_DOUBLE_EQ(anim.NormalizedTime(), 0.5);

  // Without a controller the state name is empty and parameter writes are refused, so owners can
  // keep calling the runtime after a failed load.
  AnimatorRuntime empty(nullptr);  // a missing controller is inert, not a crash
  empty.Advance(1.0, nullptr);
  EXPECT_EQ(empty.CurrentState(), "");
  EXPECT_FALSE(empty.SetTrigger("X"));
}

}  // namespace
}  // namespace fb
