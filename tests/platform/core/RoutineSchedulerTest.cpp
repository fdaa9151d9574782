/*
 * Drives the routine scheduler without an engine. Rig keeps a frame number and a time, and each
 * Frame advances both, gives them to the scheduler and ticks it. The coroutines write to the rig's
 * log as they run, often with the frame number, and many hold a Probe so that destroyed coroutine
 * frames can be counted. Tests start them under owner numbers, run frames, and compare the log
 * with the exact order expected. Many also check the scheduler's count and the live probes,
 * because a routine can leave the first without its locals having been destroyed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

namespace fb {
namespace {

using Faults = std::vector<std::pair<uint64_t, std::string>>;
using Log = std::vector<std::string>;

// A scheduler with a clock driven like the engine's frame: set the clock, then the routine phase.
struct Rig {
  Faults faults;
  Log log;
  int alive = 0;  // live Probe objects, i.e. frames not yet destroyed
  uint64_t frame = 0;
  double time = 0;
  // Last, so it is destroyed first and its frames can still touch the fields above.
  RoutineScheduler sched{
      [this](uint64_t owner, const std::string& what) { faults.emplace_back(owner, what); }};

  void Frame(double dt = 1.0 / 60) {
    ++frame;
    time += dt;
    // The clock goes first: Tick judges waits by the clock it was last given, so ticking before
    // this would use the previous frame's values.
    sched.SetClock(frame, time);
    sched.Tick();
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
};

// Counts itself in Rig::alive, so a test sees whether a frame's locals were destroyed.
struct Probe {
  Rig* rig;
  explicit Probe(Rig* r) : rig(r) { ++rig->alive; }
  // A copied Probe would lower the count when destroyed without ever having raised it.
  Probe(const Probe&) = delete;
  ~Probe() { --rig->alive; }
};

Routine Ticker(Rig* r, std::string name, int count) {
  Probe probe(r);
  // The wait follows each entry, the last one too. With a count of 3 the entries fall in frames 0,
  // 1 and 2 and the routine ends in frame 3; with 0 it ends without waiting.
  for (int i = 0; i < count; ++i) {
    r->log.push_back(name + std::to_string(i) + "@" + std::to_string(r->frame));
    co_await NextFrame{};
  }
}

Routine Forever(Rig* r, std::string name) {
  Probe probe(r);
  for (;;) {
    r->log.push_back(name + "@" + std::to_string(r->frame));
    co_await NextFrame{};
  }
}

// Writes the frame in which the wait ended through `at`, which must outlive the routine.
Routine MarkAfter(Rig* r, double seconds, uint64_t* at) {
  co_await WaitForSeconds{seconds};
  *at = r->frame;
}

// Logs the frame in which it was let go, whether the target returned, threw or was stopped.
Routine Await(Rig* r, std::string name, RoutineHandle target) {
  Probe probe(r);
  co_await target;
  r->log.push_back(name + "@" + std::to_string(r->frame));
}

Routine Immediate(Rig* r, std::string name) {
  r->log.push_back(name);
  co_return;
}

// ---------------------------------------------------------------------------------------------
// Waits

TEST(RoutineWaits, NextFrameResumesInLaterFramesOnly) {
  Rig r;
  r.sched.Start(1, Ticker(&r, "t", 3));
  EXPECT_EQ(r.log, (Log{"t0@0"}));  // ran at once, up to its first wait
  r.sched.Tick();                   // a Tick in the frame the wait began does not end it
  EXPECT_EQ(r.log.size(), 1u);
  // The last entry comes in frame 2, the routine ends in frame 3, and the fourth frame finds
  // nothing to resume.
  r.Frames(4);
  EXPECT_EQ(r.log, (Log{"t0@0", "t1@1", "t2@2"}));
  EXPECT_EQ(r.sched.Count(), 0u);
  EXPECT_EQ(r.alive, 0);
}

TEST(RoutineWaits, TimedWaitEndsAtFirstFrameAtOrPastItsEnd) {
  struct Case {
    const char* name;
    double startTime, dt, seconds;
    uint64_t frames;
  };
  // Ordered comparisons with NaN are false, so a wait that only asked whether its end had been
  // reached would never finish.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The last number is the frame in which the wait must end. In steps of 0.3 s, 1.0 s lies between
  // 0.9 and 1.2, hence frame 4. The 60000 tiny steps add up rounding errors, which must neither
  // cost nor save a frame.
  const Case cases[] = {
      {"whole steps", 0, 0.1, 0.5, 5},
      {"end between steps", 0, 0.3, 1.0, 4},
      {"tiny steps", 0, 1.0 / 60000, 1.0, 60000},
      {"tiny steps late in the game", 1000, 1.0 / 60000, 1.0, 60000},
      {"zero still waits a frame", 0, 1.0 / 60, 0, 1},
      {"negative still waits a frame", 0, 1.0 / 60, -2, 1},
      {"NaN does not wait forever", 0, 1.0 / 60, nan, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.time = c.startTime;
    // A wait is measured from the scheduler's time at Start. Without this, the case that begins at
    // 1000 s would measure from 0 and end in its first frame.
    r.sched.SetClock(0, r.time);
    uint64_t at = 0;
    r.sched.Start(1, MarkAfter(&r, c.seconds, &at));
    while (at == 0 && r.frame < c.frames + 3) r.Frame(c.dt);
    // The loop gives up three frames late, so a wait that never ends fails here with 0.
    EXPECT_EQ(at, c.frames);
  }
}

TEST(RoutineWaits, PausedClockHoldsTimedWaitsButNotFrameWaits) {
  Rig r;
  uint64_t at = 0;
  r.sched.Start(1, MarkAfter(&r, 0.5, &at));
  r.sched.Start(1, Ticker(&r, "t", 100));
  // Frame numbers advance while time stands still. The ticker logs once at Start and once in each
  // of the 50 frames, 51 in all; five steps of 0.1 s then end the other wait in frame 55.
  r.Frames(50, 0.0);
  EXPECT_EQ(at, 0u);
  EXPECT_EQ(r.log.size(), 51u);
  r.Frames(5, 0.1);
  EXPECT_EQ(at, 55u);
}

// ---------------------------------------------------------------------------------------------
// Waiting on routines

struct DropRig : Rig {
  std::vector<uint64_t> drops;
};

Routine DropBomb(DropRig* r, double spawnTime) {
  co_await WaitForSeconds{spawnTime};
  r->drops.push_back(r->frame);
}

// Waits for the bomb and then one frame more. With 0.5 s and steps of 0.1 s the first bomb drops
// in frame 5, the loop wakes in that same tick and waits until frame 6, and the bomb started there
// drops in frame 11.
Routine DropLoop(DropRig* r, uint64_t owner, double spawnTime) {
  for (;;) {
    co_await r->sched.Start(owner, DropBomb(r, spawnTime));
    co_await NextFrame{};
  }
}

TEST(RoutineChildren, WaitForChildThenNextFrameGivesExactlyOneFrameBetweenDrops) {
  struct Case {
    double spawnTime, dt;
    std::vector<uint64_t> drops;
  };
  // A wait of zero and a wait of one step both take one frame. Adding the loop's own frame gives a
  // drop in every second frame: 1, 3, 5, 7.
  const Case cases[] = {
      {0.5, 0.1, {5, 11, 17, 23}},  // accumulated 0.1 steps must not slip a frame
      {0.0, 0.1, {1, 3, 5, 7}},
      {1.0 / 60, 1.0 / 60, {1, 3, 5, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spawnTime);
    DropRig r;
    r.sched.Start(7, DropLoop(&r, 7, c.spawnTime));
    r.Frames(static_cast<int>(c.drops.back()), c.dt);
    EXPECT_EQ(r.drops, c.drops);
    EXPECT_EQ(r.sched.Count(), 1u);  // the loop; every bomb has ended
  }
}

TEST(RoutineChildren, AwaitingAnEndedOrNullRoutineContinuesAtOnce) {
  Rig r;
  // This routine never waits, so it has ended by the time Start returns its handle.
  RoutineHandle done = r.sched.Start(1, Immediate(&r, "child"));
  EXPECT_FALSE(r.sched.IsRunning(done));
  r.sched.Start(1, Await(&r, "ended", done));
  r.sched.Start(1, Await(&r, "null", RoutineHandle{}));
  EXPECT_EQ(r.log, (Log{"child", "ended@0", "null@0"}));
  EXPECT_EQ(r.sched.Count(), 0u);
}

TEST(RoutineChildren, WaitersResumeInTheSameTickInStartOrderDepthFirst) {
  Rig r;
  RoutineHandle x = r.sched.Start(1, Ticker(&r, "x", 1));
  RoutineHandle w1 = r.sched.Start(1, Await(&r, "w1", x));
  r.sched.Start(1, Await(&r, "w2", x));
  r.sched.Start(1, Ticker(&r, "y", 2));
  r.sched.Start(1, Await(&r, "g", w1));
  r.log.clear();
  r.Frame();
  // x ends in its step; w1, and g waiting on w1, then w2 all run before the scan reaches y.
  EXPECT_EQ(r.log, (Log{"w1@1", "g@1", "w2@1", "y1@1"}));
}

// The child runs up to its first wait inside Start, so its entry lands between the two written
// here.
Routine Parent(Rig* r) {
  r->log.push_back("p-before");
  r->sched.Start(2, Ticker(r, "c", 2));
  r->log.push_back("p-after");
  co_return;
}

TEST(RoutineChildren, StartedDuringTickRunsAtOnceThenOnlyInLaterTicks) {
  Rig r;
  // The lambda captures nothing and takes the rig as a parameter: parameters are copied into the
  // coroutine frame, while captures would be lost with the temporary lambda. Its first wait makes
  // the parent start during a Tick.
  r.sched.Start(1, [](Rig* rig) -> Routine {
    co_await NextFrame{};
    co_await rig->sched.Start(1, Parent(rig));
  }(&r));
  r.Frame();
  EXPECT_EQ(r.log, (Log{"p-before", "c0@1", "p-after"}));
  r.Frame();
  // The child was started halfway through the previous Tick, which did not resume it a second
  // time.
  EXPECT_EQ(r.log.back(), "c1@2");
}

// ---------------------------------------------------------------------------------------------
// Stopping

TEST(RoutineStop, StopOwnerDestroysOnlyThatOwnersFramesAndReleasesWaiters) {
  Rig r;
  RoutineHandle a = r.sched.Start(1, Forever(&r, "a"));
  RoutineHandle b = r.sched.Start(1, Forever(&r, "b"));
  r.sched.Start(2, Forever(&r, "c"));
  // Belongs to owner 2 but waits on a routine of owner 1, so stopping owner 1 must release it and
  // not end it.
  r.sched.Start(2, Await(&r, "waiter", b));
  EXPECT_EQ(r.alive, 4);
  r.Frame();
  r.log.clear();

  r.sched.StopOwner(1);  // from outside the routine phase, e.g. on deactivation
  EXPECT_FALSE(r.sched.IsRunning(a));
  EXPECT_FALSE(r.sched.IsRunning(b));
  EXPECT_EQ(r.sched.Count(), 2u);
  EXPECT_EQ(r.alive, 2);
  EXPECT_TRUE(r.log.empty());  // the waiter resumes in the routine phase, not inside StopOwner

  r.Frame();
  EXPECT_EQ(r.log, (Log{"c@2", "waiter@2"}));
  EXPECT_EQ(r.alive, 1);
  r.sched.Stop(a);  // stopping an ended routine again is harmless
  r.sched.StopAll();
  EXPECT_EQ(r.sched.Count(), 0u);
  EXPECT_EQ(r.alive, 0);
}

Routine StopsOwnOwner(Rig* r, uint64_t owner) {
  Probe probe(r);
  co_await NextFrame{};
  // A coroutine may only be destroyed while it is suspended, so the stop can take effect on this
  // one no earlier than its next wait.
  r->sched.StopOwner(owner);
  r->log.push_back("after-stop");  // the frame is on the stack: it runs on to its next wait
  co_await NextFrame{};
  r->log.push_back("never");
}

TEST(RoutineStop, StopOwnerFromInsideDefersTheRunningFrameUntilItSuspends) {
  Rig r;
  r.sched.Start(1, Forever(&r, "early"));
  r.sched.Start(1, StopsOwnOwner(&r, 1));
  r.sched.Start(1, Forever(&r, "late"));
  r.sched.Start(2, Forever(&r, "other"));
  r.log.clear();
  r.Frames(3);
  // "early" had its turn before the stop, while "late" was still to come in the same Tick and is
  // gone before it can log.
  EXPECT_EQ(r.log, (Log{"early@1", "after-stop", "other@1", "other@2", "other@3"}));
  EXPECT_EQ(r.sched.Count(), 1u);
  EXPECT_EQ(r.alive, 1);
}

TEST(RoutineStop, StopOwnerDuringFirstRunEndsTheNewRoutineToo) {
  Rig r;
  r.sched.Start(1, Forever(&r, "sibling"));
  // The stop arrives before Start has returned, so the handle it gives back already belongs to an
  // ended routine.
  RoutineHandle h = r.sched.Start(1, [](Rig* rig) -> Routine {
    Probe probe(rig);
    rig->sched.StopOwner(1);
    co_await NextFrame{};
    rig->log.push_back("never");
  }(&r));
  EXPECT_FALSE(r.sched.IsRunning(h));
  EXPECT_EQ(r.sched.Count(), 0u);
  EXPECT_EQ(r.alive, 0);
  r.Frames(2);
  EXPECT_EQ(r.log, (Log{"sibling@0"}));
}

Routine StopsOther(Rig* r, uint64_t owner) {
  for (;;) {
    co_await NextFrame{};
    r->log.push_back("stop@" + std::to_string(r->frame));
    r->sched.StopOwner(owner);
  }
}

TEST(RoutineStop, StopOwnerFromAnotherOwnersRoutineDuringTick) {
  Rig r;
  r.sched.Start(1, Forever(&r, "before"));
  r.sched.Start(2, StopsOther(&r, 1));
  RoutineHandle after = r.sched.Start(1, Forever(&r, "after"));
  r.sched.Start(2, Await(&r, "waiter", after));
  r.log.clear();
  r.Frames(2);
  // "after" is later in start order and must not resume once stopped; its waiter resumes at once.
  EXPECT_EQ(r.log, (Log{"before@1", "stop@1", "waiter@1", "stop@2"}));
  EXPECT_EQ(r.sched.Count(), 1u);
  // The stopper is still running but holds no Probe, so the count is 1 while no probe is alive.
  EXPECT_EQ(r.alive, 0);
}

Routine StopsVictim(Rig* r, RoutineHandle victim) {
  r->sched.Stop(victim);
  co_await NextFrame{};
  r->log.push_back("child@" + std::to_string(r->frame));
}

// Takes the address of the handle because Start has yet to return it when this routine is created.
// The first wait gives the caller time to store it before it is read.
Routine StartsItsOwnStopper(Rig* r, const RoutineHandle* self) {
  Probe probe(r);
  co_await NextFrame{};
  r->sched.Start(2, StopsVictim(r, *self));
  EXPECT_FALSE(r->sched.IsRunning(*self));
  r->log.push_back("parent-continues");
  co_await NextFrame{};
  r->log.push_back("never");
}

TEST(RoutineStop, ChildStoppingItsRunningParentDuringFirstRun) {
  Rig r;
  RoutineHandle parent;
  parent = r.sched.Start(1, StartsItsOwnStopper(&r, &parent));
  r.Frames(3);
  // The parent runs on to its next wait in frame 1 and is destroyed there. The child belongs to
  // owner 2, so it lives on and logs in frame 2.
  EXPECT_EQ(r.log, (Log{"parent-continues", "child@2"}));
  EXPECT_EQ(r.alive, 0);
  EXPECT_EQ(r.sched.Count(), 0u);
}

// A local whose destructor calls back into the scheduler while its frame is being destroyed.
struct ReentrantGuard {
  Rig* rig;
  RoutineHandle other;
  // Runs in the middle of StopOwner(1): it stops another owner's routine, asks for the same stop
  // again and starts a new routine, so the set of routines changes while one of them is being
  // destroyed.
  ~ReentrantGuard() {
    rig->sched.Stop(other);
    rig->sched.StopOwner(1);
    rig->sched.Start(3, Ticker(rig, "from-dtor", 1));
  }
};

TEST(RoutineStop, DestructorsOfLocalsMayCallBackIntoTheScheduler) {
  Rig r;
  RoutineHandle other = r.sched.Start(2, Forever(&r, "other"));
  r.sched.Start(1, [](Rig* rig, RoutineHandle victim) -> Routine {
    ReentrantGuard guard{rig, victim};
    for (;;) co_await NextFrame{};
  }(&r, other));
  r.sched.Start(1, Forever(&r, "sibling"));
  r.log.clear();
  r.sched.StopOwner(1);
  EXPECT_EQ(r.log, (Log{"from-dtor0@0"}));
  EXPECT_EQ(r.sched.Count(), 1u);  // only the routine started by the destructor
  // The new routine has logged its only entry and is suspended at the wait after it, so its Probe
  // is the one left.
  EXPECT_EQ(r.alive, 1);
}

TEST(RoutineStop, FramesAreReleasedWhenNeverStartedOrWhenTheSchedulerGoes) {
  Rig r;
  {
    Routine unstarted = Forever(&r, "x");
    // Ownership of the frame moves along, leaving the source invalid, so the frame is destroyed
    // once.
    Routine moved = std::move(unstarted);
    moved = Forever(&r, "y");  // the replaced frame is destroyed (the leak check sees it)
    EXPECT_FALSE(unstarted.IsValid());
    EXPECT_EQ(r.alive, 0);  // never ran, so no probe was made
  }
  {
    // Has no fault sink, and goes out of scope with both routines still suspended, so destroying
    // it must destroy their frames and probes.
    RoutineScheduler sched(nullptr);
    sched.Start(1, Forever(&r, "a"));
    sched.Start(2, Ticker(&r, "b", 9));
    sched.SetClock(1, 0.1);
    sched.Tick();
    EXPECT_EQ(r.alive, 2);
  }
  EXPECT_EQ(r.alive, 0);
  EXPECT_EQ(r.log.size(), 4u);  // each ran at Start and in the Tick
}

// ---------------------------------------------------------------------------------------------
// Faults

Routine ThrowsAfterWait(Rig* r, int kind) {
  Probe probe(r);
  co_await NextFrame{};
  if (kind == 0) throw std::runtime_error("bomb went off");
  // Not a std::exception, so there is no what() to report and the fault carries a fixed text
  // instead.
  if (kind == 1) throw 42;
  r->log.push_back("not reached");
}

Routine ThrowsAtOnce(Rig* r) {
  Probe probe(r);
  throw std::logic_error("bad data");
  // Never reached, but it is what makes this function a coroutine. Without it the exception would
  // leave the call itself, before Start was entered.
  co_return;
}

TEST(RoutineFaults, EscapingExceptionIsReportedAndEndsOnlyThatRoutine) {
  struct Case {
    int kind;
    const char* what;
  };
  for (const Case& c : {Case{0, "bomb went off"}, Case{1, "unknown exception"}}) {
    SCOPED_TRACE(c.what);
    Rig r;
    RoutineHandle bad = r.sched.Start(5, ThrowsAfterWait(&r, c.kind));
    r.sched.Start(6, Await(&r, "waiter", bad));
    r.sched.Start(6, Ticker(&r, "later", 3));
    r.log.clear();
    EXPECT_NO_THROW(r.Frames(3));
    EXPECT_EQ(r.faults, (Faults{{5, c.what}}));
    // A fault releases waiters as a normal end does: the waiter resumes in the same Tick, ahead of
    // the routine started after it.
    EXPECT_EQ(r.log, (Log{"waiter@1", "later1@1", "later2@2"}));
    EXPECT_FALSE(r.sched.IsRunning(bad));
    EXPECT_EQ(r.alive, 0);
  }
}

TEST(RoutineFaults, StartNeverThrows) {
  Rig r;
  RoutineHandle h;
  EXPECT_NO_THROW(h = r.sched.Start(3, ThrowsAtOnce(&r)));
  EXPECT_FALSE(r.sched.IsRunning(h));
  EXPECT_EQ(r.alive, 0);

  RoutineHandle empty;
  // An empty routine counts as a fault of its owner and yields a null handle, not an exception.
  EXPECT_NO_THROW(empty = r.sched.Start(4, Routine{}));
  EXPECT_TRUE(empty.IsNull());
  EXPECT_EQ(r.faults, (Faults{{3, "bad data"}, {4, "started an empty routine"}}));
  EXPECT_EQ(r.sched.Count(), 0u);
}

TEST(RoutineFaults, ThrowingFaultSinkDoesNotEscapeTick) {
  Rig r;
  // Throws while the scheduler is already reporting a fault; the faulty routine must still be
  // removed and its frame destroyed.
  RoutineScheduler sched([](uint64_t, const std::string&) { throw std::runtime_error("sink"); });
  sched.Start(1, ThrowsAfterWait(&r, 0));
  sched.SetClock(1, 0.1);
  EXPECT_NO_THROW(sched.Tick());
  EXPECT_EQ(sched.Count(), 0u);
  EXPECT_EQ(r.alive, 0);
}

// ---------------------------------------------------------------------------------------------
// Order

Routine Mixed(Rig* r, int id, unsigned seed) {
  for (int i = 0; i < 12; ++i) {
    // Unsigned arithmetic wraps around by definition, so a given seed yields the same mix of waits
    // in each run.
    seed = seed * 1103515245u + 12345u;
    switch ((seed >> 16) % 3) {
      case 0:
        co_await NextFrame{};
        break;
      case 1:
        co_await WaitForSeconds{((seed >> 8) % 7) * 0.05};
        break;
      default:
        // A count of 0 gives a child that ends inside Start, so this wait is over at once; 1 and 2
        // take that many frames.
        co_await r->sched.Start(static_cast<uint64_t>(id), Ticker(r, "", (seed >> 4) % 3));
        break;
    }
    r->log.push_back(std::to_string(r->frame) + ":" + std::to_string(id));
  }
}

Log RunMixed() {
  Rig r;
  for (int id = 0; id < 16; ++id) r.sched.Start(id, Mixed(&r, id, 977u * id + 1));
  // Enough for the slowest mix: the longest wait is 6 * 0.05 = 0.3 s, or 15 frames, and twelve of
  // those take 180.
  r.Frames(250, 0.02);
  EXPECT_EQ(r.sched.Count(), 0u);
  EXPECT_EQ(r.alive, 0);
  Log out;
  // Keeps the entries written by Mixed, which contain a colon; those of its Ticker children, such
  // as "0@5", do not.
  for (const std::string& s : r.log)
    if (s.find(':') != std::string::npos) out.push_back(s);
  return out;
}

TEST(RoutineOrder, SameStartsGiveTheSameTraceInStartOrder) {
  Log first = RunMixed();
  EXPECT_EQ(first, RunMixed());
  // Sixteen routines with twelve entries each, which also rules out two equal but incomplete
  // traces.
  ASSERT_EQ(first.size(), 16u * 12u);

  Rig r;
  for (int id = 0; id < 3; ++id) r.sched.Start(id, Forever(&r, std::to_string(id)));
  r.log.clear();
  r.Frames(2);
  EXPECT_EQ(r.log, (Log{"0@1", "1@1", "2@1", "0@2", "1@2", "2@2"}));
}

}  // namespace
}  // namespace fb
