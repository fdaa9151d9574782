/*
 * Checks the level's clock, the save-me offer, paid and free offers, health, the outcome panels
 * and the banking of cash on the small scene of the level fixture. A test stores its preferences
 * first, because the level reads them as it loads, then drives the Timer, UIManager and
 * LevelContrller singletons and reads labels, bars and panels by path. An empty clock and empty
 * health lead to the same offer, which either is taken up or fails the level ten seconds later.
 * Most tests enter through Play, which loads the scene and waits out the start delay.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/core/StringKeys.h"
#include "game/level/AllowPlayerMove.h"
#include "game/level/LevelContrller.h"
#include "game/level/LevelStatics.h"
#include "game/level/PlayModeSelector.h"
#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"
#include "tests/game/level/LevelFixture.h"

using namespace fb;
using game::StringKeys;
using game::Timer;
using game::UIManager;
using leveltest::Level;

namespace {

// The clock label's scene colour has no red and full green, so the green channel is enough to tell
// the two apart.
const Color kRed{1, 0, 0, 1};

// Starts a level and lets the start delay run out.
void Play(Level& l) {
  l.Load();
  // Just past the two-second start delay, so the clock has barely moved from its starting value
  // when a test takes over.
  l.e->Seconds(2.05);
  // A failed ASSERT leaves only the function it is in, so the calling test still goes on. It also
  // requires that function to return void.
  ASSERT_TRUE(game::AllowPlayerMove::instance->isMove);
}

TEST(Clock, HoldsForTheStartDelayKeepingItsSceneText) {
  Level l;
  l.Load();
  // The "get ready" count shows whole seconds left, never a raw float.
  l.e->Seconds(0.3);
  // The count rounds up: about 1.7 s left reads 2, and about 0.1 s left, after the next wait,
  // still reads 1.
  EXPECT_EQ(l.Get<Text>("Canvas/Main/Fault").text, "2");
  l.e->Seconds(1.6);
  EXPECT_EQ(l.Get<Text>("Canvas/Main/Fault").text, "1");
  EXPECT_FALSE(game::AllowPlayerMove::instance->isMove);
  EXPECT_FLOAT_EQ(Timer::instance->timer, 60);
  EXPECT_EQ(l.Get<Text>("Canvas/Main/Clock").text, "TIME");
  EXPECT_EQ(l.Get<ValueBar>("Canvas/Main/ClockBar").maxValue, 60);
  // Brings the total to 2.1 s, past the delay, which has to end between this check and the one at
  // 1.9 s.
  l.e->Seconds(0.2);
  EXPECT_TRUE(game::AllowPlayerMove::instance->isMove);
  EXPECT_FALSE(l.Active("Canvas/Delay"));
  l.e->Frames(1);
  // The clock rounds down, unlike the count before the start: a single step below 60 already reads
  // 59.
  EXPECT_LT(Timer::instance->timer, 60);
  EXPECT_EQ(l.Get<Text>("Canvas/Main/Clock").text, "TIME:59");
}

TEST(Clock, TurnsRedBelowTenAndOpensTheOfferOnceWhenItRunsOut) {
  Level l;
  Play(l);
  auto& label = l.Get<Text>("Canvas/Main/Clock");
  // The small extra keeps float rounding from landing just under 10, which would read 9 and turn
  // the label red.
  Timer::instance->timer = 10.0f + Time::deltaTime() + 1e-5f;  // the next step lands on 10
  l.e->Frames(1);
  EXPECT_EQ(label.text, "TIME:10");
  EXPECT_NE(label.color.g, kRed.g) << "still the scene colour at 10";
  // Lands on 9.99, the other side of the limit: the label reads 9 and is red, so the change comes
  // strictly below 10.
  Timer::instance->timer = 9.99f + Time::deltaTime();
  l.e->Frames(1);
  EXPECT_EQ(label.text, "TIME:9");
  EXPECT_EQ(label.color.r, 1);
  EXPECT_EQ(label.color.g, 0);

  l.e->Seconds(10);
  EXPECT_EQ(label.text, "TIME:0");
  EXPECT_TRUE(Timer::instance->isover);
  EXPECT_TRUE(l.Active("Canvas/SaveMe"));
  EXPECT_FALSE(l.Active("Canvas/Main"));
  EXPECT_FALSE(l.Active("Player"));
  EXPECT_TRUE(UIManager::dieall);
  // Once the offer is open the clock must stand still, so a further second leaves this value
  // unchanged.
  float stopped = Timer::instance->timer;
  l.e->Seconds(1);
  EXPECT_FLOAT_EQ(Timer::instance->timer, stopped);
}

TEST(SaveMe, VideoContinueRestartsTheClockAt300InTheLabelsSceneColour) {
  Level l;
  Play(l);
  // Leaves almost nothing on the clock, so that it runs out within the next two frames and opens
  // the offer by the normal route.
  Timer::instance->timer = 0.01f;
  l.e->Frames(2);
  ASSERT_TRUE(UIManager::instance->issaveme);
  UIManager::instance->SaveMeHadler();
  EXPECT_FLOAT_EQ(Timer::instance->timer, 300);
  EXPECT_FALSE(Timer::instance->isover);
  EXPECT_FALSE(UIManager::dieall);
  EXPECT_FALSE(l.Active("Canvas/SaveMe"));
  EXPECT_TRUE(l.Active("Canvas/Main"));
  EXPECT_TRUE(l.Active("Player"));
  EXPECT_TRUE(l.Active("Canvas/Controls"));
  l.e->Frames(1);
  EXPECT_EQ(l.Get<Text>("Canvas/Main/Clock").text, "TIME:299");
  EXPECT_EQ(l.Get<Text>("Canvas/Main/Clock").color.g, 1) << "not red with 299 s left";
  EXPECT_EQ(l.Get<Text>("Canvas/Main/Clock").color.r, 0);
  // Longer than the ten seconds an unanswered offer lasts, so a countdown still running after the
  // continue would open the end panel here.
  l.e->Seconds(12);
  EXPECT_FALSE(l.Active("Canvas/End")) << "a continued level does not fail later";
}

TEST(SaveMe, AnOfferLeftAloneFailsTheLevelAfterTenSeconds) {
  Level l;
  Play(l);
  UIManager::instance->OnSaveMe();
  // This wait and the 0.2 s one below enclose the ten-second limit. The bar holds whole numbers
  // and already reads 0 with a tenth of a second to go.
  l.e->Seconds(9.9);
  EXPECT_FALSE(l.Active("Canvas/End"));
  EXPECT_EQ(l.Get<ValueBar>("Canvas/SaveMe/Bar").currentValue, 0);
  l.e->Seconds(0.2);
  EXPECT_TRUE(l.Active("Canvas/End"));
  EXPECT_TRUE(l.Active("Canvas/End/Lost"));
  EXPECT_FALSE(l.Active("Canvas/End/Won"));
  EXPECT_FALSE(l.Active("Canvas/SaveMe"));
  EXPECT_FALSE(UIManager::instance->issaveme);
  EXPECT_TRUE(UIManager::dieall);
}

// Every paid offer: with 49 nothing at all happens; with 50 it is paid and the label shows 0.
TEST(Offers, FiftyCashPaysAndFortyNineDoesNothing) {
  struct Case {
    const char* name;
    // A pointer to member lets one loop body run all three offers; it is called on the live
    // singleton below.
    void (UIManager::*op)();
    bool resumes;  // the offer closes and play goes on
  };
  // All three cost 50, but only SaveMeCash closes the offer. The other two take the cash and leave
  // the countdown running, so the level still fails.
  const Case cases[] = {{"SaveMeCash", &UIManager::SaveMeCash, true},
                        {"ResetTimeCash", &UIManager::ResetTimeCash, false},
                        {"RefuelCash", &UIManager::RefuelCash, false}};
  for (const Case& c : cases) {
    for (int cash : {49, 50}) {
      Level l;
      Play(l);
      Timer::instance->timer = 0.01f;
      l.e->Frames(2);
      ASSERT_TRUE(UIManager::instance->issaveme);
      UIManager::instance->CashAdd(cash);
      // Taken after the clock has run out, so an unpaid offer can be shown to leave it exactly as
      // it was.
      float before = Timer::instance->timer;
      (UIManager::instance.Get()->*c.op)();
      bool paid = cash >= 50;
      EXPECT_EQ(UIManager::instance->Cash, paid ? 0 : 49) << c.name;
      EXPECT_EQ(l.Get<Text>("Canvas/Main/Cash").text, paid ? ":0" : ":49") << c.name;
      if (c.op != &UIManager::RefuelCash) {
        // Unpaid, the clock keeps what it had run down to: 49 cash never buys a fresh one.
        ASSERT_LT(before, 1) << c.name;
        EXPECT_FLOAT_EQ(Timer::instance->timer, paid ? 300 : before) << c.name;
      }
      // Paying brings the player back for every one of the three, even where the offer itself
      // stays open.
      EXPECT_EQ(l.Active("Player"), paid) << c.name;
      // For example, ResetTimeCash with 50 is paid but does not resume, so the offer is still
      // open; SaveMeCash with 50 does both, so it is closed.
      EXPECT_EQ(UIManager::instance->issaveme, !(paid && c.resumes)) << c.name << cash;
      // Outlasts the ten-second countdown: the end panel must appear in exactly those cases where
      // the offer was still open.
      l.e->Seconds(10.5);
      EXPECT_EQ(l.Active("Canvas/End"), !(paid && c.resumes)) << c.name << cash;
    }
  }
}

TEST(Offers, FreeOffersWithNoVideoReadySaySoAndDoNothingElse) {
  Level l;
  // The scripted service is told to have no video, which is what sends every free offer down its
  // refusal path.
  InstallAds(l.engine(), std::make_unique<ScriptedAdService>(false));
  Play(l);
  for (auto op : {&UIManager::SaveMeButtonFree, &UIManager::ResetTimeFreeButton,
                  &UIManager::FreeCashButton, &UIManager::RefuelFreeButton}) {
    // Cleared before each call, so the message found afterwards was written by this offer and not
    // by the one before.
    l.Get<Text>("Canvas/Main/Offer").SetText("");
    (UIManager::instance.Get()->*op)();
    EXPECT_EQ(l.Get<Text>("Canvas/Main/Offer").text, "No video ready");
    EXPECT_FALSE(UIManager::instance->issaveme);
  }
}

TEST(Health, TwoBitesFromTwentyOpenTheOffer) {
  Level l;
  Play(l);
  // A blow takes 10 of the 20 health: the first leaves 10 and no offer, the second reaches 0 and
  // opens it within the same call.
  UIManager::instance->PlayedValMinus();
  EXPECT_EQ(l.Get<ValueBar>("Canvas/Main/Health").currentValue, 10);
  EXPECT_FALSE(UIManager::instance->issaveme);
  UIManager::instance->PlayedValMinus();
  EXPECT_EQ(l.Get<ValueBar>("Canvas/Main/Health").currentValue, 0);
  EXPECT_TRUE(UIManager::instance->issaveme);
  EXPECT_TRUE(l.Active("Canvas/SaveMe"));
}

TEST(Outcome, FirstKillCompletesAndLaterKillsLeaveTheEndPanelUp) {
  Level l;
  l.SetPref(StringKeys::Key_LevelType, 4);
  l.SetPref(StringKeys::Key_Loop, 6);
  l.SetPref(StringKeys::Key_Time, 1);
  Play(l);
  EXPECT_EQ(game::LevelContrller::instance->TotalkILL, 1);
  EXPECT_TRUE(l.Active("Spawner"));
  EXPECT_EQ(l.Get<Text>("Canvas/Main/Caption").text, "Destroy That Car");
  // No frame runs between this call and the checks, so in this scene the end panel opens at once.
  game::LevelContrller::instance->OnLevelComplete();
  EXPECT_TRUE(UIManager::isLevelend);
  EXPECT_TRUE(l.Active("Canvas/End"));
  EXPECT_TRUE(l.Active("Canvas/End/Won"));
  EXPECT_FALSE(l.Active("Canvas/Main"));
  EXPECT_FALSE(l.Active("Player"));
  float stopped = Timer::instance->timer;
  l.e->Seconds(1);
  EXPECT_FLOAT_EQ(Timer::instance->timer, stopped);
  // A repeated completion must not close the panel or count the win again: the stored maximum
  // below is 7, one past level 6, and not 8.
  game::LevelContrller::instance->OnLevelComplete();
  EXPECT_TRUE(l.Active("Canvas/End"));
  // The won level opens the next level button of its type, and nothing else changes.
  EXPECT_EQ(l.Pref(StringKeys::Key_Levels_Max[4]), 7);
  EXPECT_EQ(l.Pref(StringKeys::Key_Levels[4]), 0);
  EXPECT_EQ(l.Pref(StringKeys::Key_Loop), 6);
}

// Only a won loop level opens the next one: a challenge keeps the loop's stored level, which next
// level still advances, and free mode and endless play are no loop level at all.
TEST(Outcome, OnlyAWonLoopLevelOpensTheNextLevelButton) {
  struct Case {
    const char* name;
    int time;       // Key_Time: 1 a timed pick, 0 endless or free mode
    int challenge;  // the stored choice of the timed pick
    int opened;     // Key_Levels_Max of the type afterwards
  };
  // Level 6 is stored in all three cases, so a win that counts stores 7. The others leave the
  // maximum at 0: the challenge although it is timed too, free mode because it is not.
  const Case cases[] = {
      {"loop level", 1, 0, 7}, {"challenge", 1, 1, 0}, {"free mode or endless", 0, 0, 0}};
  for (const Case& c : cases) {
    Level l;
    l.SetPref(StringKeys::Key_LevelType, 4);
    l.SetPref(StringKeys::Key_Loop, 6);
    l.SetPref(StringKeys::Key_Time, c.time);
    l.SetPref(game::PlayModeSelector::kChallengeKey, c.challenge);
    Play(l);
    UIManager::instance->OnLevelComplete();
    EXPECT_TRUE(l.Active("Canvas/End/Won")) << c.name;
    EXPECT_EQ(l.Pref(StringKeys::Key_Levels_Max[4]), c.opened) << c.name;
  }
}

TEST(Outcome, CompletionWithoutAHudIsDescribedInTheLabel) {
  Level l;
  Play(l);
  // Switching the component off and clearing the singleton leaves LevelContrller without a HUD to
  // report to. It must then write its message to the fault label and not open a panel.
  l.Obj("Hud").GetComponent<UIManager>()->SetEnabled(false);
  UIManager::instance = nullptr;
  game::LevelContrller::instance->OnLevelComplete();
  EXPECT_NE(l.Get<Text>("Canvas/Main/Fault").text.find("not set"), std::string::npos);
  EXPECT_FALSE(l.Active("Canvas/End"));
}

TEST(Cash, LevelCashIsBankedWhenTheSceneUnloadsWhateverTheOutcome) {
  for (bool spend : {false, true}) {
    Level l;
    l.SetPref(StringKeys::Key_CashtOTAL, 1000);
    Play(l);
    // Starting from 1000, the 120 earned gives 1120; buying the clock reset for 50 leaves 70 to
    // bank, giving 1070.
    UIManager::instance->CashAdd(120);
    if (spend) UIManager::instance->ResetTimeCash();
    UIManager::instance->OnSaveMe();
    l.e->Seconds(11);
    // The wait has already failed the level. The request unloads the scene in the next frame, and
    // the stored total is read after that.
    l.engine().RequestScene(2);
    l.e->Frames(1);
    EXPECT_EQ(l.Pref(StringKeys::Key_CashtOTAL), spend ? 1070 : 1120);
  }
}

TEST(Flags, ALevelAfterACompletedOneRunsItsClockAndKeepsItsHunters) {
  Level l;
  Play(l);
  // Completion sets one static flag and the offer sets the other. Statics outlive a scene, so the
  // next level has to reset both or it would start as already over.
  game::LevelContrller::instance->OnLevelComplete();
  UIManager::instance->OnSaveMe();
  ASSERT_TRUE(UIManager::isLevelend && UIManager::dieall);
  l.engine().RequestScene(2);
  l.e->Frames(1);
  EXPECT_FALSE(UIManager::isLevelend);
  EXPECT_FALSE(UIManager::dieall);
  // Covers the two-second start delay and leaves about a second in which the clock must move.
  l.e->Seconds(3);
  EXPECT_LT(Timer::instance->timer, 60);
}

TEST(Clock, TimedLevelsStartFromTheStoredLimitAndEndlessKeepsTheScene) {
  struct Case {
    int keyTime;
    float expected;
  } const cases[] = {{1, 140}, {0, 60}};
  for (const Case& c : cases) {
    Level l;
    l.SetPref(StringKeys::Key_Time, c.keyTime);
    l.SetPref(StringKeys::Key_Timer, 140);
    // Loads without waiting out the delay, so the clock still holds its exact starting value.
    l.Load();
    EXPECT_FLOAT_EQ(Timer::instance->timer, c.expected);
    EXPECT_EQ(l.Get<ValueBar>("Canvas/Main/ClockBar").maxValue, static_cast<int>(c.expected));
  }
}

TEST(Clock, AHugeDesignerClockSaturatesTheBarInsteadOfOverflowing) {
  // Far beyond the range of int, and converting such a float to int is undefined in C++, so the
  // value has to be limited before it becomes the bar's maximum.
  Level l(leveltest::HudScene(R"("timer": 1e20)"));
  l.Load();
  EXPECT_EQ(l.Get<ValueBar>("Canvas/Main/ClockBar").maxValue, INT_MAX);
  UIManager::instance->CashAdd(INT_MAX);
  // Cash is limited in the same way: one more on top of INT_MAX stays there instead of wrapping to
  // a negative amount.
  UIManager::instance->CashAdd(1);
  EXPECT_EQ(UIManager::instance->Cash, INT_MAX);
}

TEST(LevelStatics, AddKillsTwiceShowsFour) {
  // Both text fields refer to the one label K, so each update replaces the text of the one before:
  // Kill:4 after 2 + 2, then Save:1.
  Level l(R"({"objects": [{"name": "Stats", "components": [{"type": "Text"},
    {"type": "LevelStatics", "fields": {"Killtext": {"ref": "k"}, "MarkText": {"ref": "k"}}}],
    "children": [{"name": "K", "id": "k", "components": [{"type": "Text"}]}]}]})");
  l.Load();
  game::LevelStatics::instance->AddKills(2);
  game::LevelStatics::instance->AddKills(2);
  EXPECT_EQ(game::LevelStatics::instance->Kill, 4);
  EXPECT_EQ(l.Get<Text>("Stats/K").text, "Kill:4");
  game::LevelStatics::instance->AddSave(1);
  EXPECT_EQ(l.Get<Text>("Stats/K").text, "Save:1");
}

}  // namespace
