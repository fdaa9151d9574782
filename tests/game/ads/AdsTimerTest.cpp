/*
 * Loads a small level that holds an ad facade, a countdown timer and its panel, and checks what
 * the count displays, when it requests an advertisement and what the facade does by itself. Each
 * AdsFixture writes its own settings and scenes to a temporary folder, starts an engine on it and
 * installs a scripted ad service. The tests load the level, step frames, and read the outcome from
 * the service's records, the label and the panel's active flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdsScript.h"
#include "game/ads/AdsTimer.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/core/Time.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

using namespace fb;
using game::AdsTimer;

namespace {

// The facade and a countdown panel, as a level scene holds them.
std::string AdsScene(const std::string& timerFields) {
  return R"({"objects": [
    {"name": "Ads", "components": [{"type": "AdsScript"}]},
    {"name": "Canvas", "children": [
      {"name": "AdsPanel", "id": "panel", "children": [
        {"name": "Seconds", "id": "seconds", "components": [{"type": "Text"}]}]}]},
    {"name": "Timer", "components": [{"type": "AdsTimer", "fields": )" +
         timerFields + R"(}]}]})";
}
// With showads already true in the scene, the count of 3 starts by itself once frames run.
const char* kCounting =
    R"({"showads": true, "adsTimer": 3, "adsPanel": {"ref": "panel"}, "adstext": {"ref": "seconds"}})";
// Leaves out showads and adsTimer, so the timer keeps its defaults and does not count.
const char* kIdle = R"({"adsPanel": {"ref": "panel"}, "adstext": {"ref": "seconds"}})";

struct AdsFixture {
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;
  // Not owned: the engine takes the service over in the constructor, and this pointer is kept to
  // script it and read its records.
  ScriptedAdService* ads = nullptr;

  explicit AdsFixture(const char* timerFields = kCounting, bool ready = true) {
    content.Write("settings.json", R"({"adsInterstitialGameId": "3417592"})");
    content.Write("scenes/level.json", AdsScene(timerFields));
    content.Write("scenes/build.json", R"({"scenes": ["level.json"]})");
    e = std::make_unique<fbtest::TestEngine>(content.path());
    auto s = std::make_unique<ScriptedAdService>(ready);
    ads = s.get();
    InstallAds(engine(), std::move(s));
  }
  Engine& engine() { return **e; }
  void Load() { ASSERT_TRUE(engine().LoadSceneFile("scenes/level.json")); }
  AdsTimer& Timer() { return *FindByPath(engine().world(), "Timer")->GetComponent<AdsTimer>(); }
  bool PanelActive() { return FindByPath(engine().world(), "Canvas/AdsPanel")->activeSelf(); }
  std::string Label() {
    return FindByPath(engine().world(), "Canvas/AdsPanel/Seconds")->GetComponent<Text>()->text;
  }
};

TEST(AdsTimer, CountsTwoOneZeroThenHidesAndRequestsOneInterstitial) {
  AdsFixture f;
  f.Load();
  std::vector<std::string> labels;
  // The limit of 300 frames makes a countdown that never ends fail the checks below instead of
  // hanging the test.
  for (int i = 0; i < 60 * 5 && f.Timer().showads; ++i) {
    f.e->Frames(1);
    // Only changes are kept, so a label that stands for many frames gives one entry. A 3 is never
    // seen, because the first reading comes after a frame has already brought the count below 3.
    if (labels.empty() || labels.back() != f.Label()) labels.push_back(f.Label());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"2 ", "1 ", "0 "}));
  EXPECT_FALSE(f.PanelActive());
  EXPECT_FALSE(f.Timer().showads);
  EXPECT_FLOAT_EQ(f.Timer().adsTimer, 3);

  // Ten more seconds are over three times the count, so a timer that restarted itself would show
  // up as a second request.
  f.e->Seconds(10);
  ASSERT_EQ(f.ads->shows().size(), 1u);
  EXPECT_EQ(f.ads->shows()[0].placement, AdvertisingService::kDefaultPlacement);
  EXPECT_FALSE(f.ads->shows()[0].observed);
  EXPECT_EQ(f.Label(), "0 ");
}

TEST(AdsTimer, WithNoInterstitialReadyThePanelStillHidesAndNothingElseHappens) {
  AdsFixture f(kCounting, false);
  f.Load();
  f.e->Seconds(4);
  EXPECT_FALSE(f.PanelActive());
  EXPECT_FALSE(f.Timer().showads);
  EXPECT_TRUE(f.ads->shows().empty());
  EXPECT_EQ(f.engine().log().Count(LogLevel::Error), 0u);
  EXPECT_EQ(f.engine().log().Count(LogLevel::Warning), 0u);
}

TEST(AdsTimer, RunsOnScaledTime) {
  AdsFixture f;
  f.Load();
  // One frame at normal speed puts "2 " on the label before time is frozen.
  f.e->Frames(1);
  f.engine().clock().timeScale = 0;
  f.e->Seconds(10);
  EXPECT_TRUE(f.Timer().showads);
  EXPECT_EQ(f.Label(), "2 ");
  EXPECT_TRUE(f.ads->shows().empty());
}

TEST(AdsTimer, PanelOperationsDoNotStartTheCountdown) {
  AdsFixture f(kIdle);
  f.Load();
  EXPECT_EQ(AdsTimer::instance.Get(), &f.Timer());
  f.Timer().HidesAdsPanel();
  EXPECT_FALSE(f.PanelActive());
  f.Timer().ShowAdsPanel();
  EXPECT_TRUE(f.PanelActive());
  f.e->Seconds(5);
  EXPECT_FALSE(f.Timer().showads);
  EXPECT_EQ(f.Label(), "");
  EXPECT_TRUE(f.ads->shows().empty());
}

TEST(AdsScript, CreationInitialisesTheServiceAndUnpauses) {
  AdsFixture f(kIdle);
  // Set before the load, so that only the creation hooks can have brought the scale back to 1.
  f.engine().clock().timeScale = 0.001;
  f.Load();  // creation hooks run inside the load
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  ASSERT_EQ(f.ads->initializations().size(), 1u);
  EXPECT_EQ(f.ads->initializations()[0].gameId, "3417592");
  EXPECT_FALSE(f.ads->initializations()[0].testMode);
}

TEST(AdsScript, OnlyTheLevelCompleteOrPauseMomentShowsAnAdvertisement) {
  AdsFixture f(kIdle);
  f.Load();
  game::AdsScript::ShowAdStub();
  f.e->Frames(2);
  EXPECT_TRUE(f.ads->shows().empty());

  game::AdsScript::ShowAdOnLevelCompleteOrPause();
  // Checked without running a frame: the show is recorded within the call itself.
  EXPECT_EQ(f.ads->shows().size(), 1u);
  f.ads->SetReady(false);
  game::AdsScript::ShowAdOnLevelCompleteOrPause();
  f.e->Frames(2);
  EXPECT_EQ(f.ads->shows().size(), 1u);
}

}  // namespace
