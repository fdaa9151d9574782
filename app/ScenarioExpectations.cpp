/*
 * Parses an `expect` line in two stages. ParseExpect picks a parser by the second word, and that
 * parser checks the words at load time and answers with a refusal or an action. The action runs
 * when the script reaches the line: it looks at the state of the game at that moment and returns
 * "" if the expectation holds, else a text saying what it found. Actions capture their words by
 * value, since they run after the parser has returned.
 */
#include "app/ScenarioExpectations.h"

#include "app/ScenarioCondition.h"
#include "app/ScenarioLookup.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"

using namespace fb;
using Words = std::vector<std::string>;

namespace {

const char* const kPositionUsage = "expect position PATH near X Y Z [within E]";

// A condition that is false and one that cannot be evaluated both end in `seen`. Evaluate has to
// fill it in both cases, as an empty text counts as success.
ScenarioAction ExpectCondition(ScenarioCondition condition) {
  return [condition](ScenarioContext& run) -> std::string {
    std::string seen;
    auto ok = condition.Evaluate(run.engine(), seen);
    return ok && *ok ? "" : seen;
  };
}

ScenarioParse ParseExpectPref(const Words& w, const ScenarioPrefKey& prefKey) {
  if (w.size() != 5 || !IsScenarioOp(w[3])) return Refuse("expect pref NAME OP VALUE");
  auto key = prefKey(w[2]);
  if (!key) return Refuse("no preference key named '" + w[2] + "'");
  const std::string& op = w[3];
  // Tested before the number parse below, which would refuse these words. `== absent` passes when
  // the key is missing, `!= absent` when it is there.
  if (w[4] == "absent" || w[4] == "null") {
    if (op != "==" && op != "!=") return Refuse("only == and != compare with absent");
    return Act([key = *key, op](ScenarioContext& run) -> std::string {
      bool present = run.engine().prefs().HasKey(key);
      if (op == "==" ? !present : present) return {};
      return present ? "it is " + std::to_string(run.engine().prefs().GetInt(key)) : "it is absent";
    });
  }
  auto want = ScenarioNumber(w[4]);
  if (!want) return Refuse("'" + w[4] + "' is not a number");
  return Act([key = *key, op, want = *want](ScenarioContext& run) -> std::string {
    bool present = run.engine().prefs().HasKey(key);
    int v = run.engine().prefs().GetInt(key);
    // A missing key is compared by what GetInt gives for it, 0 according to the message below, so
    // `== 0` also passes without the key.
    if (CompareScenarioNumbers(v, op, want)) return {};
    return present ? "it is " + std::to_string(v) : "it is absent (reads 0)";
  });
}

ScenarioParse ParseExpectText(const Words& w) {
  if (w.size() != 5 || !IsScenarioOp(w[3])) return Refuse("expect text PATH OP VALUE");
  return Act([path = w[2], op = w[3], want = w[4]](ScenarioContext& run) -> std::string {
    GameObject* o = FindByPath(run.engine().world(), path);
    if (!o) return "no object '" + path + "'";
    for (auto& c : o->components()) {
      ScriptValue v = c->Value();
      // The first component with a text decides the result; later ones are not looked at.
      if (v.kind != ScriptValue::Kind::Text) continue;
      std::string err;
      bool ok = CompareScenarioValue(v, op, want, err);
      if (!err.empty()) return err;
      return ok ? "" : "the text is \"" + v.text + "\"";
    }
    return "'" + path + "' has no text";
  });
}

ScenarioParse ParseExpectLog(const Words& w) {
  if (w.size() != 3) return Refuse("expect log TEXT");
  return Act([text = w[2]](ScenarioContext& run) -> std::string {
    if (run.engine().log().Contains(text)) return {};
    return "no log line contains \"" + text + "\"";
  });
}

ScenarioParse ParseExpectCount(const Words& w) {
  // A wrong word count leaves `want` empty, so the next line refuses before it reads w[3]. The
  // limit 1e15 is below 2^53, so the count converts to double exactly.
  auto want = w.size() == 5 ? ScenarioWholeNumber(w[4], 0, 1e15) : std::nullopt;
  if (!want || !IsScenarioOp(w[3])) return Refuse("expect count TAG OP N");
  return Act([tag = w[2], op = w[3], want = double(*want)](ScenarioContext&) -> std::string {
    size_t count = GameObject::FindGameObjectsWithTag(tag).size();
    if (CompareScenarioNumbers(double(count), op, want)) return {};
    return "there are " + std::to_string(count);
  });
}

ScenarioParse ParseExpectPosition(const Words& w) {
  const size_t n = w.size();
  if ((n != 7 && n != 9) || w[3] != "near") return Refuse(kPositionUsage);
  auto x = ScenarioNumber(w[4]), y = ScenarioNumber(w[5]), z = ScenarioNumber(w[6]);
  if (!x || !y || !z) return Refuse("X Y Z must be numbers");
  double tolerance = 0.01;
  // `expect position A near 1 2 3` has 7 words and keeps 0.01; `within 0.5` makes it 9 and puts
  // the distance in w[8].
  if (n == 9) {
    auto t = ScenarioNumber(w[8]);
    if (w[7] != "within" || !t || *t < 0) return Refuse("within takes a distance, a number from 0");
    tolerance = *t;
  }
  Vec3 want{float(*x), float(*y), float(*z)};
  return Act([path = w[2], want, tolerance](ScenarioContext& run) -> std::string {
    GameObject* o = FindByPath(run.engine().world(), path);
    if (!o) return "no object '" + path + "'";
    Vec3 p = o->transform().position();
    if (Vec3::Distance(p, want) <= tolerance) return {};
    return "it is at " + FormatFloat(p.x) + " " + FormatFloat(p.y) + " " + FormatFloat(p.z);
  });
}

}  // namespace

// The named kinds come first, so `expect log == x` is refused by ParseExpectLog and not tried as a
// field comparison.
ScenarioParse ParseExpect(const ScenarioLine& l, const ScenarioPrefKey& prefKey) {
  const Words& w = l.words;
  if (w.size() < 2) return Refuse("missing arguments");
  const std::string& what = w[1];
  if (what == "pref") return ParseExpectPref(w, prefKey);
  if (what == "text") return ParseExpectText(w);
  if (what == "log") return ParseExpectLog(w);
  if (what == "count") return ParseExpectCount(w);
  if (what == "position") return ParseExpectPosition(w);
  // The rest are conditions, as `wait until` has them: scene, active, inactive, FIELD OP VALUE.
  if (what == "active" || what == "inactive" || what == "scene" ||
      (w.size() == 4 && IsScenarioOp(w[2]))) {
    ScenarioCondition condition;
    // The word `expect` is dropped: `expect Type.field >= 3` is parsed as `Type.field >= 3`.
    if (std::string bad = condition.Parse(Words(w.begin() + 1, w.end())); !bad.empty())
      return Refuse(bad);
    return Act(ExpectCondition(condition));
  }
  return Refuse("unknown expectation");
}
