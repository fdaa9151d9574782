/*
 * Switches the level between play, a timed continue offer and a won or lost end by turning panels
 * on and off and setting flags that other components poll. OnSaveMe opens the offer when Timer
 * runs out or PlayedValMinus empties the health bar; Update then counts it down to failure unless
 * SaveMeHadler resumes play first. Paid offers pass through PayCash and free ones through
 * OfferVideo, which hands over to RewardedVideoHandler. Level cash stays in memory until OnDestroy
 * adds it to the stored total. Other components reach this one through the static instance, so
 * Awake has to run before they use it.
 */
#include "game/level/UIManager.h"

#include "game/ads/AdsScript.h"
#include "game/ads/RewardedVideoHandler.h"
#include "game/core/StringKeys.h"
#include "game/enemies/CoinManager.h"
#include "game/level/LevelContrller.h"
#include "game/level/PlayModeSelector.h"
#include "game/level/Timer.h"
#include "game/level/WholeNumber.h"
#include "platform/ads/Advertisement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"

namespace game {

using namespace fb;

FB_COMPONENT(UIManager) {
  type.Field("ControlsCanvas", &UIManager::ControlsCanvas);
  type.Field("levelfaildplane", &UIManager::levelfaildplane);
  type.Field("cashText", &UIManager::cashText);
  type.Field("Cash", &UIManager::Cash);
  type.Field("PlayerHealth", &UIManager::PlayerHealth);
  type.Field("Player", &UIManager::Player);
  type.Field("SaveMePanel", &UIManager::SaveMePanel);
  type.Field("Mainpanel", &UIManager::Mainpanel);
  type.Field("SaveMeEnergy", &UIManager::SaveMeEnergy);
  type.Field("issaveme", &UIManager::issaveme);
  type.Field("SaveMeTime", &UIManager::SaveMeTime);
  type.Field("isPasuse", &UIManager::isPasuse);
  type.Field("offerText", &UIManager::offerText);
  type.Field("completePanel", &UIManager::completePanel);
  type.Field("failedPanel", &UIManager::failedPanel);
  type.Field("doubleReward", &UIManager::doubleReward);
  type.Field("rewardDoubled", &UIManager::rewardDoubled);
  type.ClassField("instance", &UIManager::instance);
  type.ClassField("dieall", &UIManager::dieall);
  type.ClassField("isLevelend", &UIManager::isLevelend);
  type.Operation("OnSaveMe", &UIManager::OnSaveMe);
  type.Operation("SaveMeHadler", &UIManager::SaveMeHadler);
  type.Operation("SaveMeCash", &UIManager::SaveMeCash);
  type.Operation("SaveMeOver", &UIManager::SaveMeOver);
  type.Operation("OnLevelFaild", &UIManager::OnLevelFaild);
  type.Operation("OnLevelComplete", &UIManager::OnLevelComplete);
  type.Operation("OnDinoHunt", &UIManager::OnDinoHunt);
  type.Operation("PlayedValMinus", &UIManager::PlayedValMinus);
  type.Operation("CashAdd", &UIManager::CashAdd);
  type.Operation("ResetLife", &UIManager::ResetLife);
  type.Operation("ResetTime", &UIManager::ResetTime);
  type.Operation("ResetTimeCash", &UIManager::ResetTimeCash);
  type.Operation("RefuelCash", &UIManager::RefuelCash);
  type.Operation("RefuelFree", &UIManager::RefuelFree);
  type.Operation("RefillFuel", &UIManager::RefillFuel);
  type.Operation("HideSavePanel", &UIManager::HideSavePanel);
  type.Operation("SaveMeButtonFree", &UIManager::SaveMeButtonFree);
  type.Operation("ResetTimeFreeButton", &UIManager::ResetTimeFreeButton);
  type.Operation("FreeCashButton", &UIManager::FreeCashButton);
  type.Operation("RefuelFreeButton", &UIManager::RefuelFreeButton);
  type.Operation("DoubleRewardButton", &UIManager::DoubleRewardButton);
  type.Operation("PlayerAndControlsShow", &UIManager::PlayerAndControlsShow);
  type.Operation("PlayerAndControlsHide", &UIManager::PlayerAndControlsHide);
}

namespace {
// One price for the paid continue, time and refuel offers, charged in PayCash.
constexpr int kOfferPrice = 50;
constexpr float kSaveMeSeconds = 10;
constexpr float kContinueSeconds = 300;
}  // namespace

void UIManager::Awake() {
  instance = this;
  // Both flags outlive the scene; a fresh HUD means a fresh level, which must run its clock and
  // keep its hunters.
  dieall = false;
  isLevelend = false;
  Cash = 0;
}

void UIManager::Start() {
  instance = this;
}

void UIManager::Update() {
  // Zero means no message is waiting to be cleared. Unscaled time lets the message expire on
  // schedule even while the time scale is lowered.
  if (offerSaidUntil_ > 0 && Time::unscaledTime() >= offerSaidUntil_) {
    offerSaidUntil_ = 0;
    offerText->SetText("");
  }
  if (!issaveme) return;
  // The offer's countdown uses scaled time, so it slows with the game, unlike the message above.
  SaveMeTime -= Time::deltaTime();
  SaveMeEnergy->SetCurrentValue(WholeNumber(SaveMeTime));
  if (SaveMeTime <= 0) {
    // SaveMeOver clears issaveme, so this branch runs once per offer; without that the level would
    // fail again every frame.
    SaveMeOver();
    OnLevelFaild();
  }
}

void UIManager::OnDestroy() {
  // Cash spent on continues and offers is gone; only what is left is banked.
  int total = PlayerPrefs::GetInt(StringKeys::Key_CashtOTAL, 0);
  // The stored total is read again and added to, not replaced: 200 stored and 70 left in the level
  // gives 270. The sum stops at the largest int.
  PlayerPrefs::SetInt(StringKeys::Key_CashtOTAL, SaturatingAdd(total, Cash));
}

// Does not set SaveMeTime: SaveMeHadler and SaveMeOver refill it when the offer closes, so each
// new offer starts full. A second call while the offer is open therefore leaves the countdown
// running where it was.
void UIManager::OnSaveMe() {
  issaveme = true;
  SaveMePanel->SetActive(true);
  Mainpanel->SetActive(false);
  PlayerAndControlsHide();
  dieall = true;
}

void UIManager::SaveMeHadler() {
  SaveMeTime = kSaveMeSeconds;
  SaveMePanel->SetActive(false);
  issaveme = false;
  // Also hides the end panel.
  PlayerAndControlsShow();
  Mainpanel->SetActive(true);
  // Must be lowered again, or hunters that appear after the continue would still see the order to
  // remove themselves.
  dieall = false;
  ResetLife();
}

void UIManager::SaveMeCash() {
  // A paid continue resumes play exactly as a watched video does; left half done it would still
  // fail the level when the offer ran out.
  if (!PayCash()) return;
  SaveMeHadler();
}

void UIManager::SaveMeOver() {
  SaveMeTime = kSaveMeSeconds;
  SaveMePanel->SetActive(false);
  levelfaildplane->SetActive(true);
  issaveme = false;
}

// Won and lost levels share one end panel, so the other outcome's part is switched off here. Both
// parts are optional in the scene.
void UIManager::OnLevelFaild() {
  levelfaildplane->SetActive(true);
  if (completePanel) completePanel->SetActive(false);
  if (failedPanel) failedPanel->SetActive(true);
  AdsScript::ShowAdStub();
}

void UIManager::OnLevelComplete() {
  // Timer::Update returns early while this is set, so the clock cannot run out and open the
  // save-me offer over a won level.
  isLevelend = true;
  Mainpanel->SetActive(false);
  PlayerAndControlsHide();
  levelfaildplane->SetActive(true);
  if (failedPanel) failedPanel->SetActive(false);
  if (completePanel) completePanel->SetActive(true);
  // Nothing to double after a level that paid no coins (a checkpoint or bus win).
  if (doubleReward) doubleReward->SetActive(CoinManager::instance->CoinsCurrentT > 0);
  UnlockNextLevel();
}

void UIManager::UnlockNextLevel() {
  // The level panel unlocks one button less than this value: a won level opens the next one.
  // Only a loop level counts; a challenge or free mode leaves the loop's stored level behind.
  if (PlayerPrefs::GetInt(StringKeys::Key_Time, 0) != 1 || PlayModeSelector::ChallengeChosen())
    return;
  int type = PlayerPrefs::GetInt(StringKeys::Key_LevelType, 0);
  // The type indexes the key table below, so a stored value outside it unlocks nothing.
  if (type < 0 || type >= static_cast<int>(StringKeys::Key_Levels_Max.size())) return;
  int level = PlayerPrefs::GetInt(StringKeys::Key_Loop, 0);
  const std::string& key = StringKeys::Key_Levels_Max[static_cast<std::size_t>(type)];
  int next = SaturatingAdd(level, 1);
  // Raises the stored value and never lowers it. Winning level 4 stores 5; replaying level 2
  // afterwards gives 3, which is less, and 5 stays.
  if (PlayerPrefs::GetInt(key, 0) < next) PlayerPrefs::SetInt(key, next);
}

void UIManager::OnDinoHunt() {
  Timer::instance->timer += 50;
  LevelContrller::instance->OnLevelComplete();
}

void UIManager::PlayedValMinus() {
  int health = SaturatingAdd(PlayerHealth->currentValue, -10);
  PlayerHealth->SetCurrentValue(health);
  // Tests the computed value instead of reading the bar back, so the result does not depend on how
  // the bar treats a negative number. A hit at 10 health gives 0 and opens the offer.
  if (health <= 0) {
    OnSaveMe();
    PlayerAndControlsHide();
  }
}

void UIManager::CashAdd(int cash) {
  Cash = SaturatingAdd(Cash, cash);
  cashText->SetText(":" + std::to_string(Cash));
}

// Sets the clock instead of adding to it: 12 seconds left become 300, not 312. isover has to be
// cleared as well, because Timer::Update does nothing while it is set.
void UIManager::ResetLife() {
  Timer::instance->timer = kContinueSeconds;
  Timer::instance->isover = false;
}

void UIManager::ResetTime() {
  ResetLife();
  PlayerAndControlsShow();
}

void UIManager::ResetTimeCash() {
  // Payment comes first, so a refused one leaves the clock and the panels untouched.
  if (PayCash()) ResetTime();
}

void UIManager::RefuelCash() {
  if (PayCash()) PlayerAndControlsShow();
}

void UIManager::RefuelFree() {
  PlayerAndControlsShow();
}

void UIManager::RefillFuel() {
  PlayerAndControlsShow();
}

void UIManager::HideSavePanel() {
  SaveMePanel->SetActive(false);
}

void UIManager::SaveMeButtonFree() {
  OfferVideo(0);
}

void UIManager::ResetTimeFreeButton() {
  OfferVideo(0);  // a watched video continues with a fresh clock
}

void UIManager::FreeCashButton() {
  OfferVideo(1);
}

void UIManager::RefuelFreeButton() {
  OfferVideo(0);
}

void UIManager::DoubleRewardButton() {
  OfferVideo(2);
}

void UIManager::RewardDoubled() {
  if (doubleReward) doubleReward->SetActive(false);
  if (rewardDoubled) rewardDoubled->SetActive(true);
}

// Hiding the end panel here lets every continue path return to a clear view. Calling it after an
// outcome has been shown would take that outcome off the screen.
void UIManager::PlayerAndControlsShow() {
  ControlsCanvas->SetActive(true);
  Player->gameObject().SetActive(true);
  levelfaildplane->SetActive(false);
}

// Not a full mirror of PlayerAndControlsShow: the end panel is left to the caller. Player must
// already be assigned, which PlayerFishController does in its Start.
void UIManager::PlayerAndControlsHide() {
  ControlsCanvas->SetActive(false);
  Player->gameObject().SetActive(false);
}

void UIManager::AssignPlayer(Transform& p) {
  Player = &p;
}

ValueBar& UIManager::PayerBar() {
  return *PlayerHealth;
}

// Returns true only once the price has been taken, so callers grant their offer on true alone.
// Exactly 50 cash is enough and leaves 0; 49 is refused with a message and nothing is deducted.
bool UIManager::PayCash() {
  if (Cash < kOfferPrice) {
    // Otherwise the button would seem dead: say what it costs against the cash shown.
    SayOnOffer("Need " + std::to_string(kOfferPrice) + " cash");
    return false;
  }
  offerText->SetText("");
  Cash -= kOfferPrice;
  cashText->SetText(":" + std::to_string(Cash));
  return true;
}

// A few seconds are enough to read it; left up, it would stand over the play view all level.
void UIManager::SayOnOffer(const std::string& text) {
  offerText->SetText(text);
  // A newer message replaces the text and restarts the wait: one set at 20 seconds goes at the
  // first Update at or after 23.
  offerSaidUntil_ = Time::unscaledTime() + 3;
}

// The kind travels unchanged to the video handler: 0 from the save-me, time and refuel buttons, 1
// from free cash, 2 from the double reward. Nothing is granted here.
void UIManager::OfferVideo(int rewardKind) {
  if (!Advertisement::IsReady()) {
    SayOnOffer("No video ready");
    return;
  }
  offerText->SetText("");
  RewardedVideoHandler::instance->ShowRewarded(rewardKind);
}

}  // namespace game
