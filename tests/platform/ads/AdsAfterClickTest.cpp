/*
 * Checks that a show started by a button click reports its result in a later frame than the click.
 * The click runs the bound WatchAd operation, which notes the frame number and calls
 * Advertisement::Show, and the handler notes the frame number again. The test then compares the
 * two globals.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/AdsSystem.h"
#include "platform/ads/Advertisement.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneBuild.h"
#include "platform/data/Binding.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

// Minus one means "has not happened", which lets the test tell a click that never arrived from a
// result that never came.
long g_shownAt = -1, g_resultAt = -1;

// "Watch an advertisement" button target.
class RewardButton : public Component {
 public:
  void WatchAd() {
    g_shownAt = static_cast<long>(Engine::Current()->clock().frameCount);
    Advertisement::Show("rewarded", [](ShowResult) {
      g_resultAt = static_cast<long>(Engine::Current()->clock().frameCount);
    });
  }
};
// Registered under a name other than the class name, and the lookup in the test has to use that
// name.
FB_COMPONENT_NAMED(RewardButton, "WatchAdButton") {
  type.Operation("WatchAd", &RewardButton::WatchAd);
}

// The game's own install order: interface before advertising.
TEST(AdsAfterClick, AResultOfAShowMadeByAClickArrivesAtALaterFrameStart) {
  fbtest::TempDir content;
  fbtest::TestEngine e(content.path());
  InstallUi(*e);
  InstallAds(*e, std::make_unique<ScriptedAdService>(true));
  World& w = e->world();
  GameObject& canvas = CreateObject(w, "Canvas");
  canvas.AddComponent<Canvas>();
  Button& button = canvas.AddComponent<Button>();  // covers the whole canvas
  RewardButton& target = canvas.AddComponent<RewardButton>();
  const TypeInfo* t = ComponentRegistry::Instance().Find("WatchAdButton");
  button.onClick.Add(Binding{ObjectRef(target.gameObject()), t, t->Operation("WatchAd"), 0});
  Spawn(w, canvas);
  e.Frames(2);

  e->system<UiSystem>()->PointerDown({640, 360});
  e->system<UiSystem>()->PointerUp({640, 360});
  // Leaves one frame for the click to be handled and another for the result to be delivered.
  e.Frames(2);
  ASSERT_GE(g_shownAt, 0);
  ASSERT_GE(g_resultAt, 0);
  EXPECT_GT(g_resultAt, g_shownAt) << "delivered in the same frame start as the click";
}

}  // namespace
