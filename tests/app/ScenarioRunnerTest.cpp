#include <gtest/gtest.h>

#include <sstream>

#include "app/GameSetup.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

struct Outcome {
  bool failed;
  std::string message;
  std::string out;
};

// Plays a script on the shipped game, as `floodbite --headless --script` does.
Outcome Play(const std::string& script, int maxFrames = 2000) {
  fbtest::TempDir save;
  RunOptions o;
  o.contentDir = FB_CONTENT_DIR;
  o.saveDir = save.path();
  o.seed = 1;
  auto e = CreateGame(o);
  std::ostringstream out;
  ScenarioRunner r(*e, out, PrefKeyOfMember);
  std::string err = r.Load(script, "t.scn");
  if (!err.empty()) return {true, err, ""};
  e->RequestScene(0);
  r.Advance();
  for (int f = 0; f < maxFrames && !r.done() && !r.failed() && !e->finished(); ++f) {
    e->Frame();
    r.Advance();
  }
  return {r.failed(), r.failure(), out.str()};
}

TEST(ScenarioRunner, FailuresNameTheLineAndWhatWasSeen) {
  struct Case {
    const char* script;
    const char* failure;  // empty: the script passes
  } cases[] = {
      {"wait 1 frames\nexpect scene 0\n", ""},
      {"wait 1 frames\n\n# a comment\nexpect scene 2\n", "t.scn:4: expect scene 2: scene is 0"},
      {"wait 1 frames\nexpect inactive Canvas/ConsentPanel\n",
       "t.scn:2: expect inactive Canvas/ConsentPanel: it is active"},
      {"wait 1 frames\nclick Persistent/QuitCanvas/QuitPanel/Box/Cancel\n",
       "the button is inactive"},
      {"wait 1 frames\nclick Canvas/Nowhere\n", "no object 'Canvas/Nowhere'"},
      {"wait until scene 2 within 1s\n",
       "t.scn:1: wait until scene 2 within 1s: still not so when the wait ran out (scene is 0)"},
      {"wait 1 frames\nexpect Loading.loadindtime > 10\n", "Loading.loadindtime is"},
      {"wait 1 frames\nexpect Loading.nothing == 1\n", "no field 'Loading.nothing'"},
      {"set pref Key_Nothing 3\n", "no preference key named 'Key_Nothing'"},
      {"set pref Key_Levels[12] 4\nexpect pref Key_Levels[2] == 4\n", ""},
      {"wait 1 frames\nexpect text Canvas/LoadingScreen/Status == \"Loading...\"\n", ""},
      {"wait 1 frames\nexpect text Canvas/LoadingScreen/Status == \"Loaded\"\n",
       "the text is \"Loading...\""},
      {"wait 1 frames\nexpect count Persistent == 1\nexpect count Persistent > 1\n",
       "t.scn:3: expect count Persistent > 1: there are 1"},
      {"wait 1 frames\ncall Consent:PrivacyPolicy.Accept 3\n", "this operation takes no argument"},
      {"wait 1 frames\nexpect log \"ELSE\"\nexpect log \"never said\"\n",
       "no log line contains \"never said\""},
      {"set pref Big 3000000000\n", "the value must be a whole number in 32-bit range"},
      {"wait 1e30 frames\n", "wait N frames takes a whole number"},
      {"wait 1 frames\ncall Canvas/ConsentPanel/Box/Accept:Button.Nothing 2.5\n",
       "no operation 'Nothing'"},
      {"fly away\n", "unknown command 'fly'"},
      {"say \"unterminated\n", "t.scn:1: unterminated quote"},
  };
  for (auto& c : cases) {
    Outcome o = Play(c.script);
    if (*c.failure == 0) {
      EXPECT_FALSE(o.failed) << c.script << " -> " << o.message;
    } else {
      EXPECT_TRUE(o.failed) << c.script;
      EXPECT_NE(o.message.find(c.failure), std::string::npos) << o.message;
    }
  }
}

TEST(ScenarioRunner, CommandsBeforeTheFirstWaitRunBeforeTheFirstFrame) {
  // The router reads the routing key on creation, in the first frame.
  Outcome o = Play(
      "set pref Key_Loading 2\nwait 1 frames\nexpect Loading.Level == 2\nexpect "
      "Loading.loadindtime < 3\n");
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(ScenarioRunner, DumpsPrintPrefsTreeAndFields) {
  Outcome o =
      Play("set pref Privacy 1\nwait 1 frames\ndump prefs\ndump tree Persistent\ndump Loading\n");
  ASSERT_FALSE(o.failed) << o.message;
  EXPECT_NE(o.out.find("Privacy = 1"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Persistent [Persistent] {DontDestroy, Exit_Control}"), std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("loadindtime = "), std::string::npos) << o.out;
}

}  // namespace
