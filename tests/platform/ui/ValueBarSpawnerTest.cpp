#include <gtest/gtest.h>

#include "platform/core/SceneBuild.h"
#include "platform/core/SceneQuery.h"
#include "platform/ui/FloatingBar.h"
#include "platform/ui/ValueBar.h"
#include "platform/ui/ValueBarSpawner.h"
#include "tests/platform/ui/UiFixture.h"

using namespace fb;

namespace {

struct Spawner : uitest::UiTest {
  ValueBarSpawner& Make(const std::string& name, bool active = true) {
    GameObject& o = CreateObject(world, name);
    auto& s = o.AddComponent<ValueBarSpawner>();
    s.offset = {0, 0, 0};
    o.SetActive(active);
    Spawn(world, o);
    return s;
  }
  GameObject* Overlay() {
    for (GameObject* r : SceneRoots(world))
      if (r->name() == ValueBarSpawner::kOverlayName) return r;
    return nullptr;
  }
};

TEST_F(Spawner, MakesOneBarThatFollowsTheObjectsActivityAndLife) {
  ValueBarSpawner& late = Make("Diver", false);
  EXPECT_EQ(nullptr, Overlay());  // nothing until the object is first active
  ValueBarSpawner& hunter = Make("Hunter");
  ASSERT_NE(nullptr, Overlay());
  GameObject* barObj = hunter.barObject();
  ASSERT_NE(nullptr, barObj);
  EXPECT_EQ(Overlay(), barObj->parent());
  EXPECT_EQ(barObj->GetComponent<ValueBar>(), hunter.bar());
  EXPECT_EQ(&hunter.transform(), barObj->GetComponent<FloatingBar>()->target.Get());

  GameObject& h = hunter.gameObject();
  h.SetActive(false);
  EXPECT_FALSE(barObj->activeSelf());
  h.SetActive(true);
  EXPECT_TRUE(barObj->activeSelf());
  EXPECT_EQ(barObj, hunter.barObject());  // shown again, not made again

  late.gameObject().SetActive(true);
  EXPECT_EQ(2, Overlay()->childCount());  // one shared overlay for every bar
  EXPECT_EQ(1u, [&] {
    size_t n = 0;
    for (GameObject* r : SceneRoots(world)) n += r->name() == ValueBarSpawner::kOverlayName;
    return n;
  }());

  GameObject::Destroy(h);
  e->Frame();
  EXPECT_EQ(1, Overlay()->childCount());
  EXPECT_EQ(late.barObject(), &Overlay()->GetChild(0));
}

TEST_F(Spawner, BarIsAvailableToCodeThatAsksBeforeTheFirstActivation) {
  ValueBarSpawner& s = Make("Diver", false);
  ValueBar* bar = s.bar();
  ASSERT_NE(nullptr, bar);
  EXPECT_FALSE(bar->gameObject().activeSelf());  // stays hidden with its inactive object
  bar->SetMaxValue(3);
  bar->SetCurrentValue(-2);  // game rules count below zero
  s.gameObject().SetActive(true);
  EXPECT_EQ(bar, s.bar());
  EXPECT_TRUE(bar->gameObject().activeSelf());
  EXPECT_EQ(-2, bar->currentValue);
  EXPECT_EQ(0.0f, bar->fraction());
}

TEST_F(Spawner, FloatingBarIsPlacedByTheCameraAndLeftOutWithoutOne) {
  ValueBarSpawner& s = Make("Hunter");
  s.bar()->SetCurrentValue(50);
  UiCamera cam;
  cam.viewProj = Mat4::Perspective(60, 16.0f / 9.0f, 0.1f, 100) * Mat4::View({0, 0, -10}, Quat());
  cam.screenW = 1920;
  cam.screenH = 1080;

  std::vector<UiDrawItem> items;
  ui->CollectDraw(items, nullptr);
  EXPECT_TRUE(items.empty());

  ui->CollectDraw(items, &cam);
  ASSERT_EQ(1u, items.size());
  EXPECT_EQ(UiDrawKind::Bar, items[0].kind);
  EXPECT_FLOAT_EQ(0.5f, items[0].fillAmount);
  // Straight ahead of the camera: the middle of the screen, the bar centred on it.
  EXPECT_NEAR(640 - 40, items[0].rect.x, 1e-3);
  EXPECT_NEAR(360 - 5, items[0].rect.y, 1e-3);
  EXPECT_EQ(80.0f, items[0].rect.width);

  // Higher in the world is higher on the screen.
  s.transform().SetPosition({0, 1, 0});
  items.clear();
  ui->CollectDraw(items, &cam);
  ASSERT_EQ(1u, items.size());
  EXPECT_LT(items[0].rect.y, 360 - 5);

  // Behind the camera it is not drawn at all (not mirrored onto the screen).
  s.transform().SetPosition({0, 0, -20});
  items.clear();
  ui->CollectDraw(items, &cam);
  EXPECT_TRUE(items.empty());
}

}  // namespace
