/*
 * Records played sessions, writes them as text and checks that parsing and replaying them gives
 * the same result. The format tests build text by hand and run it through ParseReplay and
 * WriteReplay without starting a game. The session tests use RecordedRun, whose constructor plays
 * a script under a SessionRecorder and leaves a file behind; Replays then drives a second game
 * from a parsed Replay and returns whether it matched. Tests that expect a mismatch alter a parsed
 * copy in memory, so the input stays the same and one property differs. The long-file test reads
 * through ReplayReader alone, frame by frame.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameSetup.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ScenarioRunner.h"
#include "app/SessionRecorder.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

#ifdef __has_feature
#define FB_HAS_FEATURE(x) __has_feature(x)
#else
// Without this fallback, a compiler that lacks __has_feature could not parse the sanitizer
// condition further down; with it, the test becomes a plain 0.
#define FB_HAS_FEATURE(x) 0
#endif

namespace {

using fb::InputEvent;
using Kind = InputEvent::Kind;

const char* const kHeader = "floodbite-replay 1\nbuild 00000000000000ab\nseed 3\n";

TEST(ReplayFile, EveryRecordReadsBackAsWritten) {
  Replay h;
  h.build = "0123456789abcdef";
  // The largest 64-bit unsigned value, 2^64 - 1, which a reader going through a signed integer or
  // a double would not bring back.
  h.seed = 18446744073709551615ull;
  h.fps = 30;
  h.ads = "local";
  // Fields are separated by spaces and escapes start with a percent sign, so the space here and
  // both characters in the preference name below come back only if the writer escapes them.
  h.scene = "scenes/show case.json";
  h.prefs = {{"A b%c", -7}, {"Privacy", 1}};
  // Entries 0 and 8, the key press and the click, are used again by index below, so new events
  // belong at the end of the list.
  std::vector<InputEvent> events = {
      {Kind::Key, "LeftShift", {}, {}, 0, true},
      {Kind::Axis, "Horizontal", "game pad", {}, -0.25f},
      {Kind::Pointer, {}, {}, {12.5f, -3}},
      {Kind::ReleaseAll},
      {Kind::UiDown, {}, {}, {1, 2}},
      {Kind::UiUp, {}, {}, {3, 4}},
      {Kind::UiMove, {}, {}, {5, 6}},
      {Kind::UiLeave},
      {Kind::UiClick, {}, {}, {0.1f, 719.9f}},
      {Kind::Ad, "next", "skipped"},
      {Kind::Quit},
      {Kind::Pref, "1867436234", "-2147483648"},
      {Kind::UiMove, {}, {}, {7, 8}, 0, false, 12},  // a second touch finger
  };
  std::string text = ReplayHeader(h) + ReplayScreenLine(1920, 1080);
  for (auto& e : events) text += ReplayEventLine(e, false);
  // The flag sends the same events to the frame's other list: records written with false are read
  // back in `before`, those written with true in `during`.
  for (auto& e : events) text += ReplayEventLine(e, true);
  // A click after the last frame of a run, two restarts, and a click after the very last frame.
  text += ReplayFrameLine(0.1 / 3, 0xfeedull) + ReplayEventLine(events[8], false) + "restart\n" +
          "restart\n" + ReplayEventLine(events[0], false) + ReplayFrameLine(0, std::nullopt) +
          ReplayEventLine(events[8], false) + ReplayEndLine(2, 0xabcdef0123456789ull);

  std::string error;
  auto r = ParseReplay(text, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->build, h.build);
  EXPECT_EQ(r->seed, h.seed);
  EXPECT_EQ(r->fps, 30);
  EXPECT_EQ(r->ads, "local");
  EXPECT_EQ(r->scene, h.scene);
  EXPECT_EQ(r->prefs, h.prefs);
  ASSERT_EQ(r->frames.size(), 2u);
  const ReplayFrame& f = r->frames[0];
  EXPECT_EQ(f.dt, 0.1 / 3);  // time steps come back bit for bit
  EXPECT_EQ(f.check, 0xfeedull);
  EXPECT_EQ(f.screen, std::make_pair(1920, 1080));
  ASSERT_EQ(f.before.size(), events.size());
  ASSERT_EQ(f.during.size(), events.size());
  // Both lists were written from the same events, so one loop checks each against its source.
  // Fields left at their defaults are compared too, which shows that a record carries nothing over
  // from the one before it.
  for (size_t i = 0; i < events.size(); ++i) {
    for (const InputEvent* got : {&f.before[i], &f.during[i]}) {
      EXPECT_EQ(got->kind, events[i].kind) << i;
      EXPECT_EQ(got->name, events[i].name) << i;
      EXPECT_EQ(got->source, events[i].source) << i;
      EXPECT_EQ(got->pos.x, events[i].pos.x) << i;
      EXPECT_EQ(got->pos.y, events[i].pos.y) << i;
      EXPECT_EQ(got->value, events[i].value) << i;
      EXPECT_EQ(got->down, events[i].down) << i;
      EXPECT_EQ(got->pointer, events[i].pointer) << i;
    }
  }
  // Input ahead of a restart is kept per restart, on the frame that follows. The click after the
  // first frame therefore lands in restarts[0], and restarts[1] is empty because nothing stands
  // between the two restart lines.
  ASSERT_EQ(r->frames[1].restarts.size(), 2u);
  EXPECT_EQ(r->frames[1].restarts[0].size(), 1u);
  EXPECT_EQ(r->frames[1].restarts[0][0].kind, Kind::UiClick);
  EXPECT_TRUE(r->frames[1].restarts[1].empty());
  EXPECT_FALSE(r->frames[1].check);
  EXPECT_EQ(r->frames[1].before.size(), 1u);
  // The last click has no later frame to belong to, so the reader keeps it in the tail.
  EXPECT_EQ(r->tail.before.size(), 1u);
  EXPECT_EQ(r->trace, 0xabcdef0123456789ull);
  // Writing the parsed replay must give the same bytes, so the text assembled above has to keep
  // the record order and number format that WriteReplay uses.
  EXPECT_EQ(WriteReplay(*r), text);
}

TEST(ReplayFile, BadFilesAreRefusedWithTheLine) {
  // The shared ending declares one frame, so a case that appends it after a single valid frame
  // fails for its own bad record and not for the count.
  const std::string h = kHeader, end = "end 1 0000000000000000\n";
  struct Case {
    std::string text, error;
  } cases[] = {
      {"", "empty file"},
      {"floodbite-replay 2\n", "not a floodbite replay"},
      {"\xef\xbb\xbf"
       "floodbite-replay 1\n",
       "not a floodbite replay"},
      {"floodbite-replay 1\nseed 1\nf 0.1\n" + end, "line 3: the header needs 'build' and 'seed'"},
      {"floodbite-replay 1\nbuild 12\n", "line 2: expected 'build'"},
      {h + "seed -1\n", "line 4: expected 'seed N'"},
      {h + "fps nan\n", "fps N"},
      {h + "fps 0\n", "fps N"},
      {h + "f 0.1\n", "line 5: the recording is cut short"},
      {h + "f inf\n" + end, "line 4: expected 'f DT"},
      {h + "f -0.5\n" + end, "DT from 0 to 10"},
      {h + "f 0.1 xyz\n" + end, "16 hexadecimal"},
      {h + "k Nope 1\nf 0.1\n" + end, "line 4: unknown key Nope"},
      {h + "k Space 2\nf 0.1\n" + end, "expected 'k KEY 0|1'"},
      {h + "k %4\nf 0.1\n" + end, "expected 'k KEY 0|1'"},
      {h + "a script Sideways 0.5\nf 0.1\n" + end, "unknown axis Sideways"},
      {h + "a script Horizontal 1.5\nf 0.1\n" + end, "VALUE from -1 to 1"},
      {h + "p 1e39 0\nf 0.1\n" + end, "finite X Y"},
      {h + "ui tap 1 2\nf 0.1\n" + end, "ui down|up|move|leave|click"},
      {h + "ui down 1\nf 0.1\n" + end, "finite X Y"},
      {h + "ui down 1 2 0\nf 0.1\n" + end, "finger number from 1"},
      {h + "ui up 1 2 -3\nf 0.1\n" + end, "finger number from 1"},
      {h + "ad next maybe\nf 0.1\n" + end, "ad next finished"},
      {h + "s 0 720\nf 0.1\n" + end, "WIDTH HEIGHT"},
      {h + "+\nf 0.1\n" + end, "'+' needs an input record"},
      {h + "jump\n", "unknown record 'jump'"},
      {h + "scene ../../secret.json\n", "line 4: the scene must be a path inside the content"},
      {h + "scene /etc/passwd\n", "inside the content folder"},
      {h + "scene scenes/%2E%2E/%2E%2E/x.json\n", "inside the content folder"},
      {h + "f 0.1\nend 2 0000000000000000\n", "'end' counts 2 frames, the file holds 1"},
      {h + "f 0.1\n" + end + "f 0.1\n", "records after 'end'"},
      {h + std::string(5000, 'x') + "\n", "line too long"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\n  said: " << error;
  }
}

// Plays `script` with uneven frame times, recording; then replays the file on a fresh save.
struct RecordedRun {
  // Declared before `file`, whose initializer reads its path. As a member it also keeps the
  // directory for as long as the run object lives, so tests can read the recording after the
  // constructor returns.
  fbtest::TempDir dir;
  std::string file = (dir.path() / "run.rec").string();
  uint64_t trace = 0;

  explicit RecordedRun(const std::string& script) {
    RunOptions o;
    o.contentDir = FB_CONTENT_DIR;
    o.saveDir = dir.path() / "save";
    o.seed = 11;
    auto e = CreateGame(o);
    // Has to come before the header copies the preferences below, or the recording would not hold
    // the starting value 4 that the replay test looks for.
    e->prefs().SetInt("Started", 4);  // progress the session began from
    std::ostringstream out;
    ScenarioRunner runner(*e, out, PrefKeyOfMember);
    // The checks in this constructor are EXPECT rather than ASSERT, because a fatal assertion
    // returns from its function and does not compile in a constructor.
    EXPECT_EQ(runner.Load(script, "t.scn"), "");
    SessionRecorder rec;
    Replay h;
    h.build = "00000000000000ab";
    h.seed = 11;
    for (auto& [k, v] : e->prefs().Entries()) h.prefs[k] = v;
    EXPECT_EQ(rec.Open(file, h), "");
    // The recorder is attached before the first Advance, which already runs the script's commands
    // up to its first wait.
    rec.Attach(*e);
    e->RequestScene(0);
    runner.Advance();
    // Taken in turn, so frames 0 to 3 use all four and frame 4 starts over with 1/60. One round
    // lasts about 0.098 s, and the limit of 3000 frames allows roughly 73 s of game time for the
    // script's waits.
    const double steps[] = {1.0 / 60, 1.0 / 23, 1.0 / 144, 0.031};
    for (int f = 0; !runner.done() && !runner.failed() && !e->finished() && f < 3000; ++f) {
      double dt = steps[f % 4];
      e->Frame(dt);
      // The recorder gets the same step the frame ran with, and gets it before the script
      // advances. Input sent by that Advance thus comes after this frame in the recording and
      // belongs to the next one.
      rec.AfterFrame(*e, dt);
      runner.Advance();
    }
    EXPECT_FALSE(runner.failed()) << runner.failure();
    e->Shutdown();
    // Finish comes after Shutdown here and in Replays below, so both sides close their trace at
    // the same point.
    EXPECT_TRUE(rec.Finish(*e));
    trace = rec.trace();
  }

  // Replays `r` on a build named `build` and returns whether it matched, with what it said.
  static bool Replays(const Replay& r, std::string& said,
                      const std::string& build = "00000000000000ab") {
    // An empty save directory of its own, so starting progress can come from the recording's
    // header but not from the recorded run.
    fbtest::TempDir save;
    RunOptions o;
    o.contentDir = FB_CONTENT_DIR;
    o.saveDir = save.path();
    // The seed goes in when the game is created, before the player is attached, so it is taken
    // from the header here.
    o.seed = r.seed;
    auto e = CreateGame(o);
    ReplayReader source(r);
    ReplayPlayer p(source);
    p.Attach(*e);
    e->RequestScene(0);
    while (!p.done()) {
      // Before returns the time step to run this frame with, and After follows once the frame has
      // run. The loop supplies no timing of its own.
      e->Frame(p.Before(*e));
      p.After(*e);
    }
    e->Shutdown();
    std::ostringstream out, err;
    bool ok = p.Finish(*e, build, out, err);
    // Both streams are joined so that a test can search the report without knowing which one a
    // message went to.
    said = out.str() + err.str();
    return ok;
  }
};

const char* const kSession =
    "wait until active Canvas/ConsentPanel within 30s\n"
    "click Canvas/ConsentPanel/Box/Accept\n"
    "wait until scene 1 within 30s\n"
    "press RightArrow\naxis Vertical -0.5\nwait 7 frames\nrelease RightArrow\n"
    "tap Escape\nwait until active Persistent/QuitCanvas/QuitPanel within 5s\n"
    "pointer down Persistent/QuitCanvas/QuitPanel/Box/Cancel\n"
    "pointer up Persistent/QuitCanvas/QuitPanel/Box/Cancel\n"
    "wait until inactive Persistent/QuitCanvas/QuitPanel within 5s\nwait 0.5s\n";

// The recording holds all a replay needs, uneven frame times included; and a replay that is
// handed other time steps or other starting progress says it no longer matches.
TEST(Replay, ARecordedSessionReplaysToTheSameTraceAndADifferentOneIsCaught) {
  RecordedRun run(kSession);
  std::string error, said;
  auto r = ReadReplay(run.file, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->prefs.at("Started"), 4);
  EXPECT_TRUE(RecordedRun::Replays(*r, said)) << said;
  // The replay reports the hash it reached, which must be the one the recorder held at the end of
  // the recording run.
  EXPECT_NE(said.find(HashText(run.trace)), std::string::npos) << said;
  EXPECT_NE(said.find("Privacy = 1"), std::string::npos) << said;

  Replay evenSteps = *r;
  // The input still arrives at the same frame numbers, but each frame now covers a different span
  // of game time, which has to show in the trace.
  for (auto& f : evenSteps.frames) f.dt = 1.0 / 60;
  EXPECT_FALSE(RecordedRun::Replays(evenSteps, said));
  EXPECT_NE(said.find("does not match"), std::string::npos) << said;

  Replay otherStart = *r;
  // Drops the starting value of Started along with the rest, so the game begins from other
  // progress while input and steps are unchanged.
  otherStart.prefs.clear();
  EXPECT_FALSE(RecordedRun::Replays(otherStart, said));

  Replay otherBuild = *r;
  // The frames are untouched here; the differing build name alone must make the replay fail and be
  // named in the report.
  otherBuild.build = "ffffffffffffffff";
  EXPECT_FALSE(RecordedRun::Replays(otherBuild, said));
  EXPECT_NE(said.find("recorded by build ffffffffffffffff"), std::string::npos) << said;
}

// A long recording plays from the file a frame at a time: millions of empty frames take no more
// memory than a few, and a frame's input is bounded too.
TEST(Replay, ALongFilePlaysInFlatMemory) {
  fbtest::TempDir dir;
  const auto file = dir.path() / "long.rec";
  const long long frames = 2000000;
  {
    // The inner block closes the stream, so all two million frame lines are on disk before the
    // reader opens the file.
    std::ofstream out(file, std::ios::binary);
    out << "floodbite-replay 1\nbuild 00000000000000ab\nseed 1\nfps 60\nads scripted\n";
    for (long long i = 0; i < frames; ++i) out << "f 0\n";
    out << "end " << frames << " 0000000000000000\n";
  }
  auto residentKb = [] {
    // Linux reports resident memory here as a line such as "VmRSS:   5120 kB". Cutting the six
    // characters of the label leaves the number, and stol skips the blanks and stops at the unit,
    // giving 5120. Without such a line the result is 0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0L;
  };
  // The growth allowed below is 32 MiB, about 16 bytes for each of the two million frames, which
  // is less than a ReplayFrame with its lists takes. Keeping the frames in memory would exceed it.
  const long before = residentKb();
  std::string error;
  auto reader = ReplayReader::Open(file, error);
  ASSERT_TRUE(reader) << error;
  // The frame count from the end line is already known after Open, before the first frame is
  // played.
  EXPECT_EQ(reader->header().endFrames, frames);
  long long played = 0;
  while (reader->Next()) ++played;
  EXPECT_EQ(played, frames);
  // The loop ends when Next returns false; the empty failure text shows that it ended at the end
  // of the recording and not on an error.
  EXPECT_EQ(reader->failure(), "");
  // AddressSanitizer's quarantine keeps freed memory resident on purpose.
#if !defined(__SANITIZE_ADDRESS__) && !FB_HAS_FEATURE(address_sanitizer)
  EXPECT_LT(residentKb() - before, 32 * 1024) << "kB grown while playing";
#endif

  std::string flood = "floodbite-replay 1\nbuild 00000000000000ab\nseed 1\n";
  // The frame and end lines added below are valid, so the 10001 records ahead of the one frame are
  // the reason for the refusal.
  for (int i = 0; i < 10001; ++i) flood += "r\n";
  EXPECT_FALSE(ParseReplay(flood + "f 0\nend 1 0000000000000000\n", error));
  EXPECT_NE(error.find("records before one frame"), std::string::npos) << error;
}

// A check along the way that was edited names its own frame and hashes, not the end's twice.
TEST(Replay, AnEditedCheckSaysWhereAndWhat) {
  RecordedRun run(kSession);
  std::string error, said;
  auto r = ReadReplay(run.file, error);
  ASSERT_TRUE(r) << error;
  size_t at = 0;
  while (at < r->frames.size() && !r->frames[at].check) ++at;
  // Not every frame carries a check, so the loop above looks for the first that does. This stops
  // the test before an empty one would be read.
  ASSERT_LT(at, r->frames.size());
  const uint64_t real = *r->frames[at].check;
  // Flips the lowest bit, the smallest possible change: a hash ending in 6 now ends in 7.
  r->frames[at].check = real ^ 1;
  EXPECT_FALSE(RecordedRun::Replays(*r, said));
  // Messages count frames from 1 while the index starts at 0, so an edit at index 0 is reported as
  // frame 1.
  EXPECT_NE(said.find("at frame " + std::to_string(at + 1) + " the trace is " + HashText(real) +
                      ", recorded " + HashText(real ^ 1)),
            std::string::npos)
      << said;
}

}  // namespace
