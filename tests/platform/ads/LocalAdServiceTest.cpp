/*
 * Takes LocalAdService through its countdown, skipping, refusal and replacement, using the real UI
 * objects it puts in the world. LocalFixture installs the interface and the service, and looks the
 * panel up by path, so a null Panel means that no advertisement is showing. Outcomes reach seen
 * only when a frame delivers them, which is why the tests step the engine between an action and
 * its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdsSystem.h"
#include "platform/ads/Advertisement.h"
#include "platform/ads/HouseAdvertisement.h"
#include "platform/ads/LocalAdService.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneBuild.h"
#include "platform/core/SceneQuery.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

struct LocalFixture {
  fbtest::TestEngine e;
  LocalAdService* service = nullptr;
  std::vector<ShowResult> seen;

  explicit LocalFixture(bool ready = true) {
    InstallUi(*e);
    auto s = std::make_unique<LocalAdService>(ready);
    service = s.get();
    InstallAds(*e, std::move(s));
  }
  void Show() {
    // The handler holds a pointer to the fixture, so the fixture must stay in place until the
    // outcome is delivered.
    Advertisement::Show("rewarded", [this](ShowResult r) { seen.push_back(r); });
  }
  GameObject* Panel() { return FindByPath(e->world(), "HouseAdvertisement"); }
  // Dereferences the lookup, so call it only while the panel is up. The button is found even while
  // it is inactive.
  GameObject& SkipButton() { return *FindByPath(e->world(), "HouseAdvertisement/Skip"); }
  std::string Countdown() {
    return FindByPath(e->world(), "HouseAdvertisement/Countdown")->GetComponent<Text>()->text;
  }
};

TEST(LocalAdService, CountsDownOnUnscaledTimeAndFinishes) {
  LocalFixture f;
  f.e->clock().timeScale = 0;  // the game is paused behind the advertisement
  f.Show();
  ASSERT_NE(f.Panel(), nullptr);
  EXPECT_EQ(f.Countdown(), "Reward in 5");
  EXPECT_FALSE(f.SkipButton().activeSelf());
  EXPECT_FALSE(Advertisement::IsReady());

  // With 1.5 s gone 3.5 s remain, and the text rounds up to 4.
  f.e.Seconds(1.5);
  EXPECT_EQ(f.Countdown(), "Reward in 4");
  f.e.Seconds(1.0);
  EXPECT_TRUE(f.SkipButton().activeSelf());
  // Brings the total to 5.1 s, just past the five-second countdown and with a few frames left for
  // delivery.
  f.e.Seconds(2.6);
  EXPECT_EQ(f.seen, std::vector<ShowResult>{ShowResult::Finished});
  EXPECT_EQ(f.Panel(), nullptr);
  EXPECT_TRUE(Advertisement::IsReady());
}

TEST(LocalAdService, SkipButtonSkipsOnlyOnceOffered) {
  LocalFixture f;
  f.Show();
  f.e.Seconds(1);
  auto* ad = f.Panel()->GetComponent<HouseAdvertisement>();
  // Calling Skip directly bypasses the inactive button, so the component itself has to refuse.
  ad->Skip();  // too early: the button is not offered yet
  f.e.Frames(1);
  EXPECT_TRUE(f.seen.empty());
  ASSERT_NE(f.Panel(), nullptr);

  // About 2.1 s in all, by which time the button is offered.
  f.e.Seconds(1.1);
  Button* skip = f.SkipButton().GetComponent<Button>();
  ASSERT_TRUE(f.e->system<UiSystem>()->Click(*skip));
  EXPECT_TRUE(f.seen.empty());  // the outcome waits for the next frame start
  f.e.Frames(2);
  EXPECT_EQ(f.seen, std::vector<ShowResult>{ShowResult::Skipped});
  EXPECT_EQ(f.Panel(), nullptr);
}

TEST(LocalAdService, NotReadyOrAlreadyShowingFails) {
  {
    LocalFixture f(false);
    EXPECT_FALSE(Advertisement::IsReady());
    f.Show();
    EXPECT_EQ(f.Panel(), nullptr);
    f.e.Frames(1);
    EXPECT_EQ(f.seen, std::vector<ShowResult>{ShowResult::Failed});
  }
  {
    LocalFixture f;
    f.Show();
    f.Show();
    f.e.Frames(1);
    // Only the second show has an outcome, because the first is still running.
    EXPECT_EQ(f.seen, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_EQ(SceneRoots(f.e->world()).size(), 1u);  // one panel, the running one
  }
}

TEST(LocalAdService, CoversTheGamesButtons) {
  LocalFixture f;
  GameObject& canvas = CreateObject(f.e->world(), "GameCanvas");
  canvas.AddComponent<Canvas>();
  Button& play = canvas.AddComponent<Button>();  // covers the whole canvas
  Spawn(f.e->world(), canvas);
  // Shows that the button can be clicked on its own, so the refusal below is due to the panel.
  EXPECT_TRUE(f.e->system<UiSystem>()->Click(play));

  f.Show();
  f.e.Frames(1);
  EXPECT_FALSE(f.e->system<UiSystem>()->Click(play));
}

TEST(LocalAdService, OutlivesASceneChangeAndIsTakenDownWithItsService) {
  fbtest::TempDir content;
  content.Write("scenes/a.json", R"({"objects": [{"name": "A"}]})");
  fbtest::TestEngine e(content.path());
  InstallUi(*e);
  InstallAds(*e, std::make_unique<LocalAdService>(true));
  std::vector<ShowResult> seen;
  Advertisement::Show("rewarded", [&](ShowResult r) { seen.push_back(r); });
  e.Frames(1);
  ASSERT_TRUE(e->LoadSceneFile("scenes/a.json"));
  // The panel is not part of the loaded scene, yet it must survive the change.
  EXPECT_NE(FindByPath(e->world(), "HouseAdvertisement"), nullptr);

  // Replacing the service mid-show must remove its panel and drop the waiting handler without
  // logging an error.
  InstallAds(*e, std::make_unique<ScriptedAdService>(true));
  e.Frames(2);
  EXPECT_EQ(FindByPath(e->world(), "HouseAdvertisement"), nullptr);
  EXPECT_TRUE(seen.empty());  // the replaced service's show is not reported
  EXPECT_EQ(e->log().Count(LogLevel::Error), 0u);
}

}  // namespace
