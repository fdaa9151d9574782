/*
 * Runs small scripts through ScenarioRunner and checks which lines are refused, which fail while
 * playing and what the messages say. Some tests play on the shipped game through Play, which loads
 * the script, advances it once and then alternates frames with Advance until it is done or failed.
 * Others need no game content: they stop after Load, or register an extension command, and use a
 * TestEngine. Load returns an error text that is empty on success, while failures during play are
 * read from the runner afterwards.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameSetup.h"
#include "app/ScenarioRunner.h"
#include "platform/input/InputState.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

// What a played script left behind. When Load refuses the script, `message` holds the load error
// and `out` is empty, as nothing has run.
struct Outcome {
  bool failed;
  std::string message;
  std::string out;
};

// Plays a script on the shipped game, as `floodbite --headless --script` does.
Outcome Play(const std::string& script, int maxFrames = 2000) {
  // Each call gets its own save directory, so a preference set by one script cannot reach the
  // next. It is declared before the engine and therefore destroyed after it.
  fbtest::TempDir save;
  RunOptions o;
  o.contentDir = FB_CONTENT_DIR;
  o.saveDir = save.path();
  o.seed = 1;
  auto e = CreateGame(o);
  std::ostringstream out;
  ScenarioRunner r(*e, out, PrefKeyOfMember);
  std::string err = r.Load(script, "t.scn");
  // A refused script is returned as a failed outcome, so one table can mix errors found while
  // loading with those found while playing.
  if (!err.empty()) return {true, err, ""};
  e->RequestScene(0);
  // Runs the commands ahead of the first wait before any frame; inside the loop the script moves
  // on once after each frame.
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
      // Whole numbers as they were set, not as floats ("-2.147484e+09").
      {"set pref Privacy -2147483648\nexpect pref Privacy == 1\n",
       "t.scn:2: expect pref Privacy == 1: it is -2147483648"},
      {"set pref Privacy 16777217\nexpect pref Privacy != 16777217\n", "it is 16777217"},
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
      {"wait 1 frames\ncall Canvas/ConsentPanel/Box/Accept:Button.Nothing 2\n",
       "no operation 'Nothing'"},
      {"fly away\n", "unknown command 'fly'"},
      {"say \"unterminated\n", "t.scn:1: unterminated quote"},
  };
  // A failure text is looked for anywhere in the message, so a case can give the full line or just
  // the part it is about.
  for (auto& c : cases) {
    Outcome o = Play(c.script);
    // Tests the first character: an empty string consists of its terminator alone, which marks a
    // script that has to pass.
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
  // Passing means the preference was already 2 when the first frame ran. Play makes this hold by
  // calling Advance once between RequestScene and the first Frame.
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(ScenarioRunner, DumpsPrintPrefsTreeAndFields) {
  Outcome o =
      Play("set pref Privacy 1\nwait 1 frames\ndump prefs\ndump tree Persistent\ndump Loading\n");
  // A fatal check, since the searches below mean nothing if the script stopped before its dumps.
  ASSERT_FALSE(o.failed) << o.message;
  EXPECT_NE(o.out.find("Privacy = 1"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Persistent [Persistent] {DontDestroy, Exit_Control}"), std::string::npos)
      << o.out;
  // The name alone is matched, because the value depends on how much game time has passed.
  EXPECT_NE(o.out.find("loadindtime = "), std::string::npos) << o.out;
}

// Every documented command form passes the check; scripts written for the runner keep working.
TEST(ScenarioRunner, EveryDocumentedFormPassesTheCheck) {
  // The script is loaded but not played, so paths such as Canvas/X and fields such as FIELD.x need
  // not exist. Names that Load does look up, such as keys, axes, preferences and the component
  // type of a dump, have to be real ones. A new command form belongs in this list as well.
  const char* script = R"(# a comment
wait 2.5s
wait 0s
wait 30 frames
wait until scene 1 within 20s
wait until active Canvas/ConsentPanel
wait until inactive Canvas/ConsentPanel within 0.5s
wait until Loading.loadindtime > 1
click Canvas/ConsentPanel/Box/Accept
pointer down Canvas/X
pointer up Canvas/X
pointer enter Canvas/X
pointer exit Canvas/X
press Space
release Space
tap Escape
tap F11
axis Horizontal -0.5
axis Vertical 1
call Loading.Begin
call Canvas/Box:Loading.Go 3
ad ready on
ad next skipped
set pref Privacy 1
set pref Key_Levels[2] -3
expect pref Privacy == 1
expect pref Key_CashtOTAL >= 0
expect pref Privacy == absent
expect FIELD.x != "a b"
expect Loading.Level == 2
expect active Canvas/X
expect inactive Canvas/X
expect text Canvas/X == "TEXT"
expect scene 1
expect log "TEXT"
expect count Persistent == 1
expect position Shark near 1 2.5 -3
expect position Shark near 1 2 3 within 0.5
dump prefs
dump tree
dump tree Persistent
dump Loading
say "hello" # said
say hello there
restart
quit
)";
  // A bare test engine is enough here, because checking a script does not touch scene objects.
  fbtest::TestEngine e;
  std::ostringstream out;
  ScenarioRunner r(*e, out, PrefKeyOfMember);
  EXPECT_EQ(r.Load(script, "t.scn"), "");
}

// Malformed lines are refused when the script is read, naming the line, before any frame runs.
TEST(ScenarioRunner, MalformedLinesAreRefusedBeforeTheFirstFrame) {
  // Each entry holds one bad line and a part of the reason given for it. The line is repeated in
  // the message, so it must be written here just as the runner echoes it.
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"fly away", "unknown command 'fly'"},
      {"press Spcae", "no key named 'Spcae'"},
      {"tap", "tap KEY"},
      {"axis Horizontl 1", "no axis named 'Horizontl'"},
      {"axis Horizontal nan", "from -1 to 1"},
      {"axis Horizontal 2", "from -1 to 1"},
      {"wait infs", "a number of seconds"},
      {"wait nans", "a number of seconds"},
      {"wait -1s", "a number of seconds"},
      {"wait 2", "wait 2.5s"},
      {"wait 1.5 frames", "whole number"},
      {"wait until scene 1 within nans", "a number of seconds"},
      {"wait until scene 1 within -2s", "a number of seconds"},
      {"wait until scene one", "scene takes a whole number"},
      {"wait until", "missing condition"},
      {"wait until the end", "unknown condition"},
      {"wait until active within within 5s", "within comes once, at the end"},
      {"wait until scene 1 within 2s within 5s", "within comes once, at the end"},
      {"expect position P near nan 0 0", "X Y Z must be numbers"},
      {"expect position P near 1 2 3 within inf", "within takes a distance"},
      {"expect position P near 1 2", "expect position PATH near"},
      {"expect count Enemy > many", "expect count TAG OP N"},
      {"expect pref Privacy == nan", "is not a number"},
      {"expect pref Privacy < absent", "only == and !="},
      {"expect pref Key_Nothing == 1", "no preference key named 'Key_Nothing'"},
      {"expect Loading.Level = 2", "unknown expectation"},
      {"expect", "missing arguments"},
      {"set pref Privacy 1.5", "32-bit range"},
      {"set Privacy 1", "set pref NAME VALUE"},
      {"call Loading", "call COMPONENT.Operation"},
      {"call Loading.Go 1e9999", "32-bit range"},
      {"pointer press Canvas/X", "pointer down|up|enter|exit"},
      {"click", "click PATH"},
      {"ad ready maybe", "ad ready on|off"},
      {"dump", "dump prefs|tree"},
      {"dump Nonexistent", "no component type 'Nonexistent'"},
      {"dump Canvas:Nonexistent", "no component type 'Nonexistent'"},
      {"quit now", "quit takes no arguments"},
      {"shot a.png", "needs a window run"},
  };
  for (const auto& c : cases) {
    // A new engine and runner for each entry, so no entry depends on the ones before it. No
    // extension is registered, which is why `shot` is refused here but accepted in the last test.
    fbtest::TestEngine e;
    std::ostringstream out;
    ScenarioRunner r(*e, out, PrefKeyOfMember);
    std::string script = std::string("wait 1 frames\n") + c.line + "\nwait 1 frames\n";
    std::string err = r.Load(script, "t.scn");
    // Searching backwards from position 0 can match at the start alone, so this is a "starts with"
    // test. For the entry `tap` the message must begin with "t.scn:2: tap: ".
    EXPECT_EQ(err.rfind(std::string("t.scn:2: ") + c.line + ": ", 0), 0u) << err;
    EXPECT_NE(err.find(c.error), std::string::npos) << c.line << " -> " << err;
  }
}

// Runs that end early fail and name the first command not run; after the game quits only
// expectations are evaluated (against the state at the quit) before a `restart`.
TEST(ScenarioRunner, RunsThatEndEarlyNameTheFirstCommandNotRun) {
  fbtest::TempDir save;
  RunOptions o;
  o.contentDir = FB_CONTENT_DIR;
  o.saveDir = save.path();
  auto e = CreateGame(o);
  std::ostringstream out;
  ScenarioRunner r(*e, out, PrefKeyOfMember);
  ASSERT_EQ(r.Load("wait 2 frames\nwait 1s\nsay never\n", "t.scn"), "");
  e->RequestScene(0);
  r.Advance();
  for (int f = 0; f < 5; ++f) {
    e->Frame();
    r.Advance();
  }
  // Running out of frames is not a failure by itself; the runner has to be told through Stopped,
  // whose text is placed in the message after "the run ended".
  EXPECT_FALSE(r.failed());
  r.Stopped("after 5 frames");
  EXPECT_EQ(r.failure(),
            "t.scn:2: wait 1s: the run ended after 5 frames before this line finished");

  // A second runner on the same engine, which is still in scene 0 with no Privacy preference set.
  // Both expectations in the script rely on this.
  ScenarioRunner q(*e, out, PrefKeyOfMember);
  ASSERT_EQ(
      q.Load("wait 10 frames\nexpect scene 0\nexpect pref Privacy == absent\nrestart\nsay again\n",
             "q.scn"),
      "");
  // Starts the ten-frame wait, of which one frame passes before the shutdown.
  q.Advance();
  e->Frame();
  e->Shutdown();  // the game quits in the middle of the wait
  // The rest of the wait is dropped, the two expectations are checked against the state at the
  // quit, and the runner stops at `restart`, which it reports through restartRequested.
  EXPECT_TRUE(q.ContinueAfterQuit()) << q.failure();
  EXPECT_TRUE(q.restartRequested());
}

// An extension command that waits (a window's `shot` captures the next frame) holds back the
// input of the lines after it until that frame has passed.
TEST(ScenarioRunner, LinesAfterAWaitingExtensionRunAfterTheNextFrame) {
  fbtest::TestEngine e;
  std::ostringstream out;
  ScenarioRunner r(*e, out, PrefKeyOfMember);
  int shots = 0;
  // An extension has three parts: the words it answers to, a check that returns a usage text or an
  // empty string, and the action, which returns an error or an empty string.
  r.AddExtension(
      {{"shot"},
       [](const std::vector<std::string>& w) { return w.size() == 2 ? "" : "shot FILE"; },
       [&](const std::vector<std::string>&) {
         ++shots;
         // Called from inside the running command: it makes the runner hold the next line back for
         // one frame.
         r.WaitFrames(1);
         return std::string();
       }});
  // The same line is refused when no extension provides `shot`; here its check sees two words and
  // accepts it.
  ASSERT_EQ(r.Load("shot a.png\npress Space\n", "t.scn"), "");
  r.Advance();
  EXPECT_EQ(shots, 1);
  EXPECT_FALSE(e->input().GetKey("Space")) << "the frame to capture has not been drawn yet";
  e.Frames(1);
  // The frame has passed, so this second Advance goes on to the key press and reaches the end of
  // the script.
  r.Advance();
  EXPECT_TRUE(e->input().GetKey("Space"));
  EXPECT_TRUE(r.done());
}

}  // namespace
