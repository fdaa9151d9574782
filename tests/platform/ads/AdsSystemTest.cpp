/*
 * Pins down when and how the outcome of Advertisement::Show reaches its handler: it is queued,
 * then delivered at the start of a later frame. Most tests install a ScriptedAdService, whose
 * readiness and next result they control, call Show and step frames until the outcome arrives. The
 * others cover an engine without advertising and the service InstallAds chooses when given none.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/AdsSystem.h"
#include "platform/ads/Advertisement.h"
#include "platform/ads/LocalAdService.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneBuild.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

// The engine takes ownership of the service. The reference is taken before the move and stays good
// afterwards, because moving the pointer does not move the object; it ends when the service is
// destroyed.
ScriptedAdService& InstallScripted(Engine& e, bool ready = true) {
  auto s = std::make_unique<ScriptedAdService>(ready);
  ScriptedAdService& ref = *s;
  InstallAds(e, std::move(s));
  return ref;
}

// Shows once from its first frame hook and writes every step to a shared trace.
struct Shower : Component {
  // Must be set before the first frame, since Update writes through it unchecked.
  std::vector<std::string>* trace = nullptr;
  int frame = 0;
  void Update() override {
    ++frame;
    trace->push_back("update " + std::to_string(frame));
    if (frame == 1) {
      // Captures the trace pointer by value instead of the component, so the handler does not
      // reach back into the Shower.
      Advertisement::Show("rewarded", [t = trace](ShowResult r) {
        t->push_back(std::string("result ") + ShowResultName(r));
      });
      trace->push_back("shown");
    }
  }
};

TEST(AdsSystem, OutcomeArrivesAtTheStartOfTheNextFrameNotInsideShow) {
  fbtest::TestEngine e;
  InstallScripted(*e);
  std::vector<std::string> trace;
  GameObject& o = CreateObject(e->world(), "shower");
  o.AddComponent<Shower>().trace = &trace;
  Spawn(e->world(), o);

  e.Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"update 1", "shown"}));
  e.Frames(1);
  // The result stands before "update 2", so outcomes are delivered ahead of the component updates
  // of the same frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"update 1", "shown", "result finished", "update 2"}));
  // Further frames must not deliver the same outcome again.
  e.Frames(3);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "result finished"), 1);
}

TEST(AdsSystem, ThrowingHandlerIsLoggedAndTheNextOutcomeStillRuns) {
  fbtest::TestEngine e;
  InstallScripted(*e);
  std::vector<ShowResult> seen;
  // Both shows are queued before the frame runs, so one delivery pass meets the throwing handler
  // first and must still go on to "b".
  Advertisement::Show("a", [](ShowResult) { throw std::runtime_error("reward table missing"); });
  Advertisement::Show("b", [&](ShowResult r) { seen.push_back(r); });
  e.Frames(1);
  EXPECT_EQ(seen, std::vector<ShowResult>{ShowResult::Finished});
  EXPECT_EQ(e->log().Count(LogLevel::Error), 1u);
  EXPECT_TRUE(e->log().Contains("advertising result: reward table missing"));
}

TEST(AdsSystem, ShowFromAHandlerIsDeliveredOneFrameLater) {
  fbtest::TestEngine e;
  InstallScripted(*e);
  std::vector<int> frames;
  int frame = 0;
  Advertisement::Show("first", [&](ShowResult) {
    frames.push_back(frame);
    Advertisement::Show("second", [&](ShowResult) { frames.push_back(frame); });
  });
  // The handlers see the loop counter by reference and so record the pass they ran in: "first" in
  // pass 1, and "second", queued during that delivery, in pass 2. Pass 3 shows that nothing more
  // follows.
  for (frame = 1; frame <= 3; ++frame) e.Frames(1);
  EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST(AdsSystem, OutcomesStillQueuedAtQuitAreDropped) {
  // Declared outside the engine's scope so it can be checked after the engine has been destroyed.
  std::vector<ShowResult> seen;
  {
    fbtest::TestEngine e;
    InstallScripted(*e);
    GameObject& o = CreateObject(e->world(), "o");
    Spawn(e->world(), o);
    Advertisement::Show("a", [&](ShowResult r) { seen.push_back(r); });
    e->RequestQuit();
    e.Frames(1);  // delivers "a", then quits
    // No frame follows this show, so its outcome is still waiting when the engine goes, and the
    // handler must not be called during shutdown.
    Advertisement::Show("b", [&](ShowResult r) { seen.push_back(r); });
  }
  EXPECT_EQ(seen, std::vector<ShowResult>{ShowResult::Finished});
}

TEST(ScriptedAdService, ReadinessAndOneShotOutcomes) {
  fbtest::TestEngine e;
  ScriptedAdService& s = InstallScripted(*e);
  std::vector<ShowResult> seen;
  auto record = [&](ShowResult r) { seen.push_back(r); };

  Advertisement::Initialize("3417592");
  Advertisement::Initialize("3417593", true);
  s.SetNextResult(ShowResult::Skipped);
  Advertisement::Show("rewarded", record);  // skipped
  Advertisement::Show("rewarded", record);  // back to finished
  s.SetReady(false);
  EXPECT_FALSE(Advertisement::IsReady());
  s.SetNextResult(ShowResult::Skipped);
  Advertisement::Show("rewarded", record);  // not ready: failed, the scripted outcome stays
  s.SetReady(true);
  // Uses up the Skipped result left over from the refused show, which the last check below
  // confirms.
  Advertisement::Show();  // default placement, not observed
  EXPECT_TRUE(seen.empty());
  e.Frames(1);

  EXPECT_EQ(seen, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished,
                                           ShowResult::Failed}));
  ASSERT_EQ(s.initializations().size(), 2u);
  EXPECT_EQ(s.initializations()[0].gameId, "3417592");
  EXPECT_FALSE(s.initializations()[0].testMode);
  EXPECT_TRUE(s.initializations()[1].testMode);
  // The refused show is recorded too, so the unobserved one is at index 3.
  ASSERT_EQ(s.shows().size(), 4u);
  EXPECT_EQ(s.shows()[3].placement, AdvertisingService::kDefaultPlacement);
  EXPECT_FALSE(s.shows()[3].observed);
  EXPECT_EQ(s.shows()[3].result, ShowResult::Skipped);
}

fb::StandardSystems WithoutAds() {
  fb::StandardSystems s;
  s.ads = false;
  return s;
}

// Asks for a show from its first frame hook; the handler fails.
struct FaultyRewarder : Component {
  bool asked = false;
  void Update() override {
    // Update runs every frame, so the flag keeps this to a single show and a single fault.
    if (asked) return;
    asked = true;
    Advertisement::Show("rewarded", [](ShowResult) { throw std::runtime_error("no reward"); });
  }
};

TEST(AdsSystem, HandlerFaultIsLoggedAgainstTheComponentThatAskedForTheShow) {
  fbtest::TestEngine e;
  InstallScripted(*e);
  GameObject& o = CreateObject(e->world(), "Shop");
  o.AddComponent<FaultyRewarder>();
  Spawn(e->world(), o);
  e.Frames(3);
  // The handler runs in a later frame, outside the component's own Update, yet the fault must
  // still name the component and object that asked.
  EXPECT_TRUE(e->log().Contains("FaultyRewarder on Shop: advertising result: no reward"));
  EXPECT_FALSE(e->log().Contains("engine on -"));
}

// With no service the handler is not called at all, not even with Failed, unlike a show refused by
// a service that is not ready.
TEST(Advertisement, WithoutAServiceNothingIsReadyAndShowsAreRefused) {
  fbtest::TestEngine e(WithoutAds());
  bool called = false;
  EXPECT_FALSE(Advertisement::IsReady());
  Advertisement::Initialize("3417592");
  Advertisement::Show("rewarded", [&](ShowResult) { called = true; });
  Advertisement::Show();
  e.Frames(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(e->log().Contains("no advertising service installed"));
}

TEST(InstallAds, HeadlessDefaultIsScriptedWithReadinessFromSettings) {
  for (bool ready : {true, false}) {
    fbtest::TempDir content;
    // The settings must be on disk before the engine is created on this folder.
    content.Write("settings.json",
                  std::string(R"({"adsReady": )") + (ready ? "true" : "false") + "}");
    fbtest::TestEngine e(content.path());
    InstallAds(*e);
    auto* s = dynamic_cast<ScriptedAdService*>(&e->system<AdsSystem>()->service());
    // A null here means that the default service was of another type.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Advertisement::IsReady(), ready);
    // A second install replaces the service instead of adding a second system.
    InstallAds(*e, std::make_unique<ScriptedAdService>(!ready));
    // The new service has the opposite readiness, so this passes only if it is the one now
    // answering.
    EXPECT_EQ(Advertisement::IsReady(), !ready);
  }
}

}  // namespace
