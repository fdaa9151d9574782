/*
 * Checks how a rewarded video turns into cash, and how the promotion strip picks a button and
 * opens addresses. RewardFixture loads a menu with the video handler beside the cash panel, and a
 * scripted service stands behind the handler. ShowRewarded records a show at once but the result
 * arrives in a later frame, so several tests change the kind, the scene or the service's readiness
 * in between. Payment is read from the stored cash total. The MyAds tests build their own scenes
 * and install no ad service.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ads/MyAds.h"
#include "game/ads/RewardedVideoHandler.h"
#include "game/core/StringKeys.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace fb;
using game::RewardedVideoHandler;
using game::StringKeys;

namespace {

// The handler beside the cash reward panel, as the menu holds them.
struct RewardFixture {
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;
  ScriptedAdService* ads = nullptr;

  explicit RewardFixture(bool alreadyInit = false) {
    content.Write("settings.json", R"({"adsRewardedGameId": "3417593"})");
    // The Reward panel starts inactive, so finding it active later means that a payment opened it.
    content.Write("scenes/menu.json", std::string(R"({"objects": [
      {"name": "Total", "id": "total", "components": [{"type": "Text"}]},
      {"name": "Reward", "id": "reward", "active": false},
      {"name": "Managers", "components": [
        {"type": "CashPanelHandler", "fields": {"CastTotalText": {"ref": "total"},
          "Cashpanel": {"ref": "reward"}}},
        {"type": "RewardedVideoHandler", "fields": {"Alreadinit": )") +
                                          (alreadyInit ? "true" : "false") + "}}]}]}");
    e = std::make_unique<fbtest::TestEngine>(content.path());
    auto s = std::make_unique<ScriptedAdService>(true);
    // Taken before the move, which leaves the unique_ptr empty.
    ads = s.get();
    InstallAds(**e, std::move(s));
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE((*e)->LoadSceneFile("scenes/menu.json"));
    e->Frames(1);
  }
  RewardedVideoHandler& Handler() {
    return *FindByPath((*e)->world(), "Managers")->GetComponent<RewardedVideoHandler>();
  }
  // The default of 0 makes a total that was never stored read as no cash.
  int Cash() { return (*e)->prefs().GetInt(StringKeys::Key_CashtOTAL, 0); }
  size_t LogLines() { return (*e)->log().Lines().size(); }
};

TEST(RewardedVideoHandler, StartsTheServiceWithTheRewardedIdentifierUnlessToldOthersDo) {
  RewardFixture own;
  ASSERT_EQ(own.ads->initializations().size(), 1u);
  EXPECT_EQ(own.ads->initializations()[0].gameId, "3417593");
  RewardFixture shared(true);
  EXPECT_TRUE(shared.ads->initializations().empty());
}

TEST(RewardedVideoHandler, OnlyAVideoWatchedToTheEndPays) {
  // One row for each result: the cash it must leave, and the log text it must produce, or null
  // where no text is checked.
  struct Case {
    ShowResult result;
    int cash;
    const char* logged;
  } cases[] = {{ShowResult::Finished, 20, nullptr},
               {ShowResult::Skipped, 0, "Video was skipped - Do NOT reward the player"},
               {ShowResult::Failed, 0, "Video failed to show"}};
  for (const Case& c : cases) {
    // A new fixture for each case starts from an empty wallet, so the 20 paid for Finished cannot
    // leak into the Skipped and Failed rows.
    RewardFixture f;
    f.ads->SetNextResult(c.result);
    f.Handler().ShowRewarded(1);
    ASSERT_EQ(f.ads->shows().size(), 1u);
    EXPECT_EQ(f.ads->shows()[0].placement, "rewardedVideo");
    EXPECT_EQ(f.Cash(), 0) << "nothing before the result arrives";
    f.e->Frames(2);
    EXPECT_EQ(f.Cash(), c.cash) << ShowResultName(c.result);
    // The expected cash doubles as the expected panel state: 20 means open, 0 means still hidden.
    EXPECT_EQ(FindByPath((*f.e)->world(), "Reward")->activeSelf(), c.cash > 0);
    if (c.logged) {
      EXPECT_TRUE((*f.e)->log().Contains(c.logged));
    }
  }
}

TEST(RewardedVideoHandler, NoVideoReadyShowsNothingButKeepsTheKind) {
  RewardFixture f;
  f.ads->SetReady(false);
  f.Handler().ShowRewarded(2);
  f.e->Frames(2);
  EXPECT_TRUE(f.ads->shows().empty());
  // The kind is stored even though no video started. A later test shows why that matters: a result
  // still on its way is paid by the kind held at that moment.
  EXPECT_EQ(f.Handler().rewardType(), 2);
  EXPECT_EQ(f.Cash(), 0);
}

TEST(RewardedVideoHandler, AnUnknownKindGrantsAndLogsNothing) {
  RewardFixture f;
  f.Handler().ShowRewarded(5);
  // Counted after the request, so that only lines logged while the result is handled can make a
  // difference.
  size_t before = f.LogLines();
  f.e->Frames(2);
  EXPECT_EQ(f.ads->shows().size(), 1u);
  EXPECT_EQ(f.LogLines(), before);
  EXPECT_EQ(f.Cash(), 0);
}

TEST(RewardedVideoHandler, TheKindWhenTheResultArrivesIsTheOnePaid) {
  RewardFixture f;
  // Kind 5 pays nothing by itself, so the 20 at the end can only come from the kind set by the
  // second call.
  f.Handler().ShowRewarded(5);
  f.ads->SetReady(false);
  f.Handler().ShowRewarded(1);  // no second video, but the kind is now cash
  f.e->Frames(2);
  EXPECT_EQ(f.Cash(), 20);
}

TEST(RewardedVideoHandler, AResultAfterTheHandlerIsGoneGrantsNothing) {
  RewardFixture f;
  f.Handler().ShowRewarded(1);
  f.content.Write("scenes/other.json", R"({"objects": []})");
  // Replaces the menu while the video is still pending, so the handler is gone before its result
  // arrives.
  ASSERT_TRUE((*f.e)->LoadSceneFile("scenes/other.json"));
  f.e->Frames(3);
  EXPECT_EQ(f.Cash(), 0);
  // Shows that the result did arrive and was turned down, which a cash total of 0 alone would not
  // prove.
  EXPECT_TRUE((*f.e)->log().Contains("nothing granted"));
}

// The promotion strip with `n` buttons.
std::string Strip(int n) {
  // For n = 2 the scene gets children B0 and B1 with the ids b0 and b1, and uibuttons refers to
  // those ids in the same order. The comma is put before every entry but the first, which keeps
  // the JSON valid for any n, zero included.
  std::string buttons, refs;
  for (int i = 0; i < n; ++i) {
    std::string s = std::to_string(i);
    buttons += std::string(i ? "," : "") + R"({"name": "B)" + s + R"(", "id": "b)" + s +
               R"(", "components": [{"type": "Button"}]})";
    refs += std::string(i ? "," : "") + R"({"ref": "b)" + s + R"("})";
  }
  return R"({"objects": [{"name": "Strip", "components": [{"type": "MyAds", "fields": {"uibuttons": [)" +
         refs + R"(]}}], "children": [)" + buttons + "]}]}";
}

TEST(MyAds, ExactlyOneButtonShowsAndEachIsChosenAboutAsOften) {
  fbtest::TempDir content;
  content.Write("scenes/one.json", Strip(1));
  content.Write("scenes/four.json", Strip(4));
  fbtest::TestEngine e(content.path());
  ASSERT_TRUE(e->LoadSceneFile("scenes/one.json"));
  e.Frames(1);
  EXPECT_TRUE(FindByPath(e->world(), "Strip/B0")->activeSelf());

  ASSERT_TRUE(e->LoadSceneFile("scenes/four.json"));
  e.Frames(1);
  auto& strip = *FindByPath(e->world(), "Strip")->GetComponent<game::MyAds>();
  int shown[4] = {0, 0, 0, 0};
  const int draws = 800;
  for (int d = 0; d < draws; ++d) {
    // Despite its name this does not leave all buttons hidden: each call makes a new draw and ends
    // with one of them active.
    strip.Allfalse();
    int active = 0;
    for (int i = 0; i < 4; ++i) {
      if (FindByPath(e->world(), "Strip/B" + std::to_string(i))->activeSelf()) {
        ++active;
        ++shown[i];
      }
    }
    ASSERT_EQ(active, 1);
  }
  // With 800 draws each button is expected 200 times, give or take 80, so any count from 120 to
  // 280 passes.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], draws / 4, draws / 10) << i;
}

TEST(MyAds, EachPromotionOpensItsOwnAddressAndAShortListIsRefused) {
  fbtest::TempDir content;
  // Two addresses serve four promotions: B opens the second entry, while D has no entry and its
  // request is refused.
  content.Write("settings.json", R"({"promoUrls": ["https://a.example/", "https://b.example/"]})");
  content.Write("scenes/one.json", Strip(1));
  fbtest::TestEngine e(content.path());
  ASSERT_TRUE(e->LoadSceneFile("scenes/one.json"));
  e.Frames(1);
  auto& strip = *FindByPath(e->world(), "Strip")->GetComponent<game::MyAds>();
  strip.adPromoB();
  strip.adPromoD();
  EXPECT_TRUE(e->log().Contains("open web address https://b.example/"));
  EXPECT_FALSE(e->log().Contains("open web address https://a.example/"));
  EXPECT_TRUE(e->log().Contains("refused to open web address ''"));
}

}  // namespace
