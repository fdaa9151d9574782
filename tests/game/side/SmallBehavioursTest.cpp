/*
 * Checks small self-contained behaviours: spinning, orbiting, facing a target, timed removal,
 * rising popups and the debug panel. The tests share one pattern: create objects, add and set up
 * the component, spawn them, run a first frame so that they start, then advance the clock and
 * compare with a value worked out by hand. Each test has its own engine, but the developer menu's
 * entries are reached through static calls, so a panel has to take its own away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/side/DebugPanel.h"
#include "game/side/Destroy5.h"
#include "game/side/Destroys.h"
#include "game/side/FloatUp.h"
#include "game/side/ImageScript.h"
#include "game/side/LookatRotate.h"
#include "game/side/RotateThisObject.h"
#include "game/side/WheelRotation.h"
#include "platform/core/DeveloperMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneBuild.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestEngine.h"

using namespace fb;
using namespace game;

namespace {

// Creates and places the object without spawning it. The caller adds components and sets their
// fields first, then calls Spawn, so that they start with their final values.
GameObject& Make(fbtest::TestEngine& e, const char* name, Vec3 at = {}) {
  GameObject& o = CreateObject(e->world(), name);
  o.transform().SetPosition(at);
  return o;
}

float AngleBetween(Quat a, Quat b) {
  return Quat::Angle(a, b);
}

// The same second is cut into 24, 60 or 144 frames and must give the same turn, which a fixed step
// per frame would not.
TEST(WheelRotation, TurnsAHundredDegreesASecondAboutItsForwardAxisAtAnyFrameRate) {
  for (double fps : {24.0, 60.0, 144.0}) {
    fbtest::TestEngine e(FB_CONTENT_DIR, fps);
    GameObject& wheel = Make(e, "Wheel");
    const Quat start = Quat::Euler(0, 90, 0);  // axle along the world x, as on a car
    wheel.transform().SetRotation(start);
    wheel.AddComponent<WheelRotation>();
    Spawn(e->world(), wheel);
    e.Frames(1);  // first frame: started, not yet turned
    const Quat begun = wheel.transform().rotation();
    e.Seconds(1);
    // Multiplying on the right turns the wheel about its own forward axis, not the world's. The
    // start is taken after the first frame, which doesn't turn it yet.
    const Quat expected = begun * Quat::Euler(0, 0, 100);
    EXPECT_NEAR(AngleBetween(wheel.transform().rotation(), expected), 0, 0.05f) << fps;
    EXPECT_NEAR(Vec3::Dot(wheel.transform().forward(), start * Vec3::Forward()), 1, 1e-4f);
  }
}

TEST(RotateThisObject, SpinsAboutTheWorldUpAxisInPlaceAndSlowsWithTheTimeScale) {
  fbtest::TestEngine e;
  GameObject& prop = Make(e, "Prop", {3, 1, 2});
  prop.AddComponent<RotateThisObject>().speed = 90;
  Spawn(e->world(), prop);
  e.Frames(1);
  e.Seconds(1);
  EXPECT_NEAR(prop.transform().forward().x, 1, 1e-3f);  // a quarter turn to the right
  EXPECT_EQ(prop.transform().position(), (Vec3{3, 1, 2}));
  // At half speed two seconds count as one: another 90 degrees on top of the first 90, so the prop
  // that faced +z at the start now faces -z.
  e->clock().timeScale = 0.5;
  e.Seconds(2);
  EXPECT_NEAR(prop.transform().forward().z, -1, 1e-3f);  // two more seconds at half speed
}

TEST(LookatRotate, OrbitsTenUnitsOutEveryEighteenSecondsFacingTheTarget) {
  fbtest::TestEngine e;
  GameObject& rock = Make(e, "Rock", {5, 2, 5});
  GameObject& fish = Make(e, "Fish", {15, 2, 5});
  fish.AddComponent<LookatRotate>().target = &rock.transform();
  Spawn(e->world(), rock);
  Spawn(e->world(), fish);
  e.Frames(1);
  // One frame of lag is a third of a degree, whose cosine is about 0.99998, so the limit of 0.9999
  // lets it pass but not a lag of a whole degree.
  auto check = [&](const char* when) {
    const Vec3 to = rock.transform().position() - fish.transform().position();
    EXPECT_NEAR(to.Magnitude(), 10, 0.01f) << when;
    // Faces the target up to the last frame's step (20 / 60 degrees).
    EXPECT_GT(Vec3::Dot(fish.transform().forward(), to.Normalized()), 0.9999f) << when;
  };
  // A circle in 18 seconds is 20 degrees a second, so 4.5 seconds make a quarter and 13.5 more
  // close it. At 10 units out one frame covers about 0.06, within the 0.1 allowed for the
  // position.
  e.Seconds(4.5);
  check("quarter");
  // Anticlockwise seen from above: from +x round to +z.
  EXPECT_NEAR(fish.transform().position().x, 5, 0.1f);
  EXPECT_NEAR(fish.transform().position().z, 15, 0.1f);
  e.Seconds(13.5);
  check("full circle");
  EXPECT_NEAR(fish.transform().position().x, 15, 0.1f);
  EXPECT_NEAR(fish.transform().position().z, 5, 0.1f);
}

TEST(ImageScript, FacesItsTargetWithWorldUpKeptUp) {
  fbtest::TestEngine e;
  GameObject& camera = Make(e, "Camera", {4, 6, -3});
  GameObject& sign = Make(e, "Sign", {0, 1, 0});
  sign.AddComponent<ImageScript>().target = &camera.transform();
  Spawn(e->world(), camera);
  Spawn(e->world(), sign);
  e.Frames(2);
  const Vec3 to = (camera.transform().position() - sign.transform().position()).Normalized();
  EXPECT_NEAR(Vec3::Dot(sign.transform().forward(), to), 1, 1e-4f);
  EXPECT_NEAR(sign.transform().right().y, 0, 1e-4f);
  // A level right side alone would also fit a sign hanging upside down; this rules that out.
  EXPECT_GT(sign.transform().up().y, 0);
}

// Each case checks just before and just after the expected moment. At half time a delay of 1 takes
// 2 seconds, so the object must still be there at 1.9 and be gone at 2.1.
TEST(TimedRemoval, DelaysRunOnGameTimeFromTheFirstFrame) {
  struct Case {
    const char* what;
    bool destroys;  // Destroys (dest) or Destroy5 (delay)
    float seconds;  // the field, or < 0 for the default
    float timeScale;
    double aliveAt, goneAt;  // seconds after the first frame
  };
  const Case cases[] = {
      {"Destroy5 with delay 0", false, 0, 1, -1, 0},
      {"Destroys by default", true, -1, 1, 1.95, 2.05},
      {"Destroy5 at half time", false, 1, 0.5f, 1.9, 2.1},
  };
  for (const Case& c : cases) {
    fbtest::TestEngine e;
    e->clock().timeScale = c.timeScale;
    GameObject& debris = Make(e, "Debris");
    if (c.destroys) {
      auto& d = debris.AddComponent<Destroys>();
      // A negative value leaves the component's own default in place. This marker works for
      // Destroys only; the other branch passes the number on as it is.
      if (c.seconds >= 0) d.dest = c.seconds;
    } else {
      debris.AddComponent<Destroy5>().delay = c.seconds;
    }
    ObjectRef ref(debris);
    Spawn(e->world(), debris);
    e.Frames(1);  // the first frame: removal requested
    // A negative aliveAt means there is no moment to find it alive: the object must be gone
    // already, and goneAt is not used.
    if (c.aliveAt < 0) {
      EXPECT_FALSE(ref) << c.what << ": gone at the end of its first frame";
      continue;
    }
    // The frame already run is taken off, so that the check falls at aliveAt in total; the next
    // wait then adds the gap up to goneAt.
    e.Seconds(c.aliveAt - 1.0 / 60);
    EXPECT_TRUE(ref) << c.what;
    e.Seconds(c.goneAt - c.aliveAt);
    EXPECT_FALSE(ref) << c.what;
  }
}

TEST(FloatUp, PopupsRiseFromSpreadStarts) {
  fbtest::TestEngine e;
  std::set<float> starts;
  std::vector<RectTransform*> rects;
  for (int i = 0; i < 5; ++i) {
    GameObject& popup = Make(e, "Popup");
    rects.push_back(&popup.AddComponent<RectTransform>());
    popup.AddComponent<FloatUp>();
    Spawn(e->world(), popup);
  }
  e.Frames(1);
  for (RectTransform* r : rects) {
    EXPECT_LE(std::abs(r->anchoredPosition.x), 40);
    starts.insert(r->anchoredPosition.x);
  }
  EXPECT_GT(starts.size(), 1u) << "popups of one frame must not all start in one place";
  e.Seconds(1);
  // Rising at 60 units a second is 1 unit a frame, so the tolerance of 1.5 allows for the extra
  // first frame.
  for (RectTransform* r : rects) EXPECT_NEAR(r->anchoredPosition.y, -60, 1.5f);  // up is -y
}

TEST(DebugPanel, TogglesAnEntrysOwnFlagEvenUnderAnInactiveParent) {
  fbtest::TestEngine e;
  GameObject& overlay = Make(e, "Overlay");
  GameObject& hidden = Make(e, "Hidden");
  GameObject& fps = Make(e, "Fps");
  GameObject& nested = Make(e, "Nested");
  auto& panel = Make(e, "Panel").AddComponent<DebugPanel>();
  // Fps is left out on purpose: index 2 lies past the end of this list, and the object must stay
  // untouched by the call that throws.
  panel.ButtonsDebug = {ObjectRef(overlay), ObjectRef(nested)};
  Spawn(e->world(), overlay);
  Spawn(e->world(), hidden);
  Spawn(e->world(), fps);
  Spawn(e->world(), nested, &hidden);
  Spawn(e->world(), panel.gameObject());
  hidden.SetActive(false);
  e.Frames(1);

  panel.All(0);
  EXPECT_FALSE(overlay.activeSelf());
  panel.All(0);
  EXPECT_TRUE(overlay.activeSelf());  // twice: back as it was

  ASSERT_TRUE(nested.activeSelf());
  ASSERT_FALSE(nested.activeInHierarchy());
  // The toggle must go by the entry's own flag. Going by what is visible, it would take the entry
  // for off and switch it on, leaving the flag true.
  panel.All(1);  // looks off, is switched on: the call switches it off
  EXPECT_FALSE(nested.activeSelf());

  EXPECT_THROW(panel.All(2), IndexFault);  // the engine's guard logs it for a bound button
  EXPECT_TRUE(fps.activeSelf());
}

TEST(DebugPanel, OffersOneOverlayButtonPerEntryForAsLongAsItLives) {
  fbtest::TestEngine e;
  GameObject& bubbles = Make(e, "Bubbles");
  GameObject& panelObject = Make(e, "Panel");
  panelObject.AddComponent<DebugPanel>().ButtonsDebug = {ObjectRef(bubbles)};
  Spawn(e->world(), bubbles);
  Spawn(e->world(), panelObject);
  e.Frames(1);
  // Asserted, as the next lines index the list and would read past its end if it were empty.
  ASSERT_EQ(DeveloperMenu::Entries().size(), 1u);
  EXPECT_EQ(DeveloperMenu::Entries()[0].label, "toggle Bubbles");
  DeveloperMenu::Press(0);
  EXPECT_FALSE(bubbles.activeSelf());
  // The entry must go with its panel, or the button would stay on offer for a panel that no longer
  // exists.
  GameObject::Destroy(panelObject);
  e.Frames(1);
  EXPECT_TRUE(DeveloperMenu::Entries().empty());
}

}  // namespace
