/*
 * Checks that controller files become states, clips and events, or are refused with a message
 * pointing at the fault. Load reads a file, while Parse takes the text and the name to use in
 * messages; both return a result whose controller is used only after Ok() holds. The table of bad
 * files is assembled by small helpers that put one faulty element into an otherwise valid
 * controller. The expected messages fix a format of file name, element path and problem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace fb {
namespace {

// FB_CONTENT_DIR has to be a string literal supplied by the build. The trailing slash is included
// because callers append the file name directly.
std::string Animators() {
  return std::string(FB_CONTENT_DIR) + "/animators/";
}

TEST(AnimatorControllerTest, ShippedControllersLoad) {
  for (const char* name : {"shark", "hunter", "passenger"}) {
    auto r = AnimatorController::Load(Animators() + name + ".json");
    ASSERT_TRUE(r.Ok()) << r.error;
    // The controller's name has to match the file name without its extension.
    EXPECT_EQ(r.controller->Name(), name);
  }
  auto shark = AnimatorController::Load(Animators() + "shark.json").controller;
  const int bite = shark->FindState("Bite");
  // Checked before the cast below, since a negative "not found" index would turn into a huge
  // unsigned one.
  ASSERT_GE(bite, 0);
  // Refers into the controller, so shark has to stay alive while clip is used.
  const AnimClip& clip = shark->States()[static_cast<std::size_t>(bite)].clip;
  EXPECT_DOUBLE_EQ(clip.length, 0.5);
  EXPECT_FALSE(clip.loop);
  ASSERT_EQ(clip.events.size(), 1u);
  EXPECT_EQ(clip.events[0].function, "EndAttack");
  // The event lies inside the 0.5 s clip and not at its end, so the bite goes on for 0.2 s after
  // EndAttack. The runtime tests on the shark rely on these same numbers.
  EXPECT_DOUBLE_EQ(clip.events[0].time, 0.3);
}

TEST(AnimatorControllerTest, EventsAreSortedByTimeKeepingFileOrderForTies) {
  auto r = AnimatorController::Parse(R"({
    "defaultState": "A",
    "states": [{"name": "A", "clip": {"name": "a", "length": 1, "events": [
      {"time": 0.5, "function": "Late"}, {"time": 0.1, "function": "Early"},
      {"time": 0.5, "function": "LateToo"}]}}]})",
                                     "t.json");
  ASSERT_TRUE(r.Ok()) << r.error;
  std::vector<std::string> order;
  for (const AnimEvent& e : r.controller->States()[0].clip.events) order.push_back(e.function);
  // "Early" at 0.1 moves ahead of "Late" at 0.5, while "LateToo", also at 0.5, stays behind "Late"
  // as written. This needs a stable sort.
  EXPECT_EQ(order, (std::vector<std::string>{"Early", "Late", "LateToo"}));
}

// A valid controller with one element replaced, so each case shows a single fault.
std::string With(const std::string& parameters, const std::string& states,
                 const std::string& transitions, const std::string& defaultState = "\"A\"") {
  // The first three arguments are the insides of arrays, with elements separated by commas and no
  // brackets; an empty string gives an empty array. The default state is pasted in as raw JSON, so
  // it must bring its own quotes.
  return R"({"parameters": [)" + parameters + R"(], "defaultState": )" + defaultState +
         R"(, "states": [)" + states + R"(], "transitions": [)" + transitions + "]}";
}

// A transition from A to B on the given conditions.
std::string AtoB(const std::string& conditions) {
  return R"({"from": "A", "to": "B", "conditions": [)" + conditions + "]}";
}

// One parameter of each type. There are four, so a parameter appended by a case gets index 4, as
// the duplicate case expects.
const std::string kParams =
    R"({"name": "Go", "type": "trigger"}, {"name": "On", "type": "bool"},
       {"name": "N", "type": "int"}, {"name": "F", "type": "float"})";
// Two states, so an appended one is reported as states[2].
const std::string kStates =
    R"({"name": "A", "clip": {"name": "a", "length": 1}},
       {"name": "B", "clip": {"name": "b", "length": 0.5}})";

TEST(AnimatorControllerTest, BadFilesNameTheFileAndTheElement) {
  // The element is the path that must follow the file name at once; it is empty where the fault
  // belongs to no element. The problem is a piece of text that may stand anywhere in the message.
  struct Case {
    const char* what;
    std::string text;
    const char* element;
    const char* problem;
  };
  // The unknown-parameter case puts a valid transition first, so its message has to say
  // transitions[1]; a parser that always reported index 0 would fail. The other indexes are
  // counted in the same way, from zero and in file order.
  const std::vector<Case> cases = {
      {"invalid JSON", "{\"states\": [", "", "invalid JSON"},
      {"unknown target state",
       With(kParams, kStates, R"({"from": "A", "to": "Bee", "exitTime": 1})"), "transitions[0].to",
       "unknown state \"Bee\""},
      {"unknown source state",
       With(kParams, kStates, R"({"from": "Nope", "to": "B", "exitTime": 1})"),
       "transitions[0].from", "unknown state \"Nope\""},
      {"unknown parameter in condition",
       With(kParams, kStates,
            R"({"from": "A", "to": "B", "exitTime": 1}, )" + AtoB(R"({"parameter": "Og"})")),
       "transitions[1].conditions[0].parameter", "unknown parameter \"Og\""},
      {"missing clip length", With(kParams, R"({"name": "A", "clip": {"name": "a"}})", ""),
       "states[0].clip", "missing clip length"},
      {"zero clip length",
       With(kParams, R"({"name": "A", "clip": {"name": "a", "length": 0}})", ""),
       "states[0].clip.length", "positive"},
      // So short that a single step would loop it more times than a double can count.
      {"vanishing clip length",
       With(kParams, R"({"name": "A", "clip": {"name": "a", "length": 1e-18, "loop": true}})", ""),
       "states[0].clip.length", "at least 0.001 s"},
      {"state without clip", With(kParams, R"({"name": "A"})", ""), "states[0]", "has no clip"},
      {"event after the clip end",
       With(kParams,
            R"({"name": "A", "clip": {"name": "a", "length": 1,)"
            R"( "events": [{"time": 1.5, "function": "X"}]}})",
            ""),
       "states[0].clip.events[0].time", "outside the clip"},
      {"event without function",
       With(kParams,
            R"({"name": "A", "clip": {"name": "a", "length": 1, "events": [{"time": 0}]}})", ""),
       "states[0].clip.events[0]", "missing \"function\""},
      {"unknown default state", With(kParams, kStates, "", "\"Z\""), "defaultState",
       "unknown state \"Z\""},
      {"duplicate state",
       With(kParams, kStates + R"(, {"name": "A", "clip": {"name": "a", "length": 1}})", ""),
       "states[2]", "duplicate state \"A\""},
      {"reserved state name",
       With(kParams, R"({"name": "any", "clip": {"name": "a", "length": 1}})", ""),
       "states[0].name", "reserved"},
      {"duplicate parameter", With(kParams + R"(, {"name": "On", "type": "int"})", kStates, ""),
       "parameters[4]", "duplicate parameter \"On\""},
      {"unknown parameter type", With(R"({"name": "X", "type": "string"})", kStates, ""),
       "parameters[0].type", "unknown parameter type"},
      {"int default not an integer",
       With(R"({"name": "X", "type": "int", "default": 1.5})", kStates, ""),
       "parameters[0].default", "expected an integer"},
      {"comparison on a bool",
       With(kParams, kStates, AtoB(R"({"parameter": "On", "op": "greater", "value": 1})")),
       "transitions[0].conditions[0].op", "does not apply to bool"},
      {"bool without op", With(kParams, kStates, AtoB(R"({"parameter": "On"})")),
       "transitions[0].conditions[0]", "\"true\" or \"false\""},
      {"int comparison without value",
       With(kParams, kStates, AtoB(R"({"parameter": "N", "op": "equals"})")),
       "transitions[0].conditions[0]", "missing \"value\""},
      {"int threshold not an integer",
       With(kParams, kStates, AtoB(R"({"parameter": "N", "op": "less", "value": 2.5})")),
       "transitions[0].conditions[0].value", "expected an integer"},
      {"value on a trigger", With(kParams, kStates, AtoB(R"({"parameter": "Go", "value": 1})")),
       "transitions[0].conditions[0].value", "takes no value"},
      {"transition that would always fire", With(kParams, kStates, R"({"from": "A", "to": "B"})"),
       "transitions[0]", "needs a condition or an exit time"},
      {"negative exit time", With(kParams, kStates, R"({"from": "A", "to": "B", "exitTime": -1})"),
       "transitions[0].exitTime", "negative"},
      {"misspelt key", With(kParams, kStates, R"({"from": "A", "to": "B", "exittime": 1})"),
       "transitions[0]", "unknown key \"exittime\""},
      {"no states", R"({"defaultState": "A"})", "file", "missing \"states\""},
  };
  for (const Case& c : cases) {
    auto r = AnimatorController::Parse(c.text, "content/animators/bad.json");
    // Stops the whole test if a bad file is accepted, because there would be no message left to
    // examine.
    ASSERT_FALSE(r.Ok()) << c.what;
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(r.error.rfind(std::string("content/animators/bad.json: ") + c.element, 0), 0u)
        << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.problem), std::string::npos) << c.what << ": " << r.error;
  }
}

// A file that cannot be read comes back as a failed result with a message, just like one with bad
// contents, so callers need only one check.
TEST(AnimatorControllerTest, MissingFileIsAnErrorNamingIt) {
  auto r = AnimatorController::Load(Animators() + "nobody.json");
  EXPECT_FALSE(r.Ok());
  EXPECT_NE(r.error.find("nobody.json"), std::string::npos);
}

}  // namespace
}  // namespace fb
