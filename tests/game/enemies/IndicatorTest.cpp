#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "game/enemies/EnemyIndicator.h"
#include "game/level/LookAtTargetController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace fb;
using enemytest::Arena;

namespace {

// A camera at the origin looking along +z, one target, and the indicator on a 1280x720 canvas.
std::string View(Vec3 target) {
  return R"({"name": "View", "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
    {"name": "Target", "tag": "Enemy", "position": [)" +
         std::to_string(target.x) + "," + std::to_string(target.y) + "," +
         std::to_string(target.z) + R"(]},
    {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
     "children": [{"instance": "templates/indicator.json", "name": "Indicator"}]})";
}

// Reads the template from the content folder, so a changed margin there shows up here. The key has
// to be "indicator" because View instantiates templates/indicator.json, although the source file
// has another name.
std::map<std::string, std::string> IndicatorTemplate() {
  std::ifstream in(std::string(FB_CONTENT_DIR) + "/templates/target_indicator.json");
  return {{"indicator", std::string(std::istreambuf_iterator<char>(in), {})}};
}

// The template's ellipse: 200 px in from the sides, 130 from the top and bottom, off the 35-degree
// arcs above the centre (clock, caption) and below it (the shark).
Vec2 Ellipse(float degrees) {
  float a = degrees * 3.14159265f / 180;
  return {440 * std::cos(a), 230 * std::sin(a)};
}

TEST(TargetIndicator, ShowsAtTheEdgeOnTheGoalsSideOnlyWhileItIsOffScreen) {
  game::LookAtTargetController::Target = nullptr;
  struct Case {
    Vec3 target;
    bool shown;
    Vec2 at;  // marker centre from the screen centre, y down
  };
  for (const Case& c : std::vector<Case>{
           {{0, 0, 20}, false, {}},
           {{3, -2, 30}, false, {}},
           {{60, 0, 1}, true, Ellipse(0)},
           {{-60, 0, 1}, true, Ellipse(180)},
           {{20, 0, -2}, true, Ellipse(std::atan2(2.f, 20.f) * 180 / 3.14159265f)},
           {{0, 0, -20}, true, Ellipse(55)},    // straight behind: low, clear of the shark
           {{-5, 0, -20}, true, Ellipse(125)},  // behind on the left: low on the left
           {{0, 40, 5}, true, Ellipse(-55)},    // above: clear of the caption
           {{-1, 40, 5}, true, Ellipse(-125)}}) {
    Arena l(View(c.target), IndicatorTemplate());
    l.Load();
    l.T("Shark").SetPosition({0, 0, -1000});  // far away: the nearest target is the only one
    l.e->Frames(2);
    auto& marker = l.Obj("Hud/Indicator/Marker");
    std::string where = std::to_string(c.target.x) + "," + std::to_string(c.target.z);
    EXPECT_EQ(marker.activeSelf(), c.shown) << where;
    if (!c.shown) continue;
    Vec2 p = marker.GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(p.x, c.at.x, 1) << where;
    EXPECT_NEAR(p.y, c.at.y, 1) << where;
    EXPECT_EQ(l.Get<Text>("Hud/Indicator/Marker/Label").text, "TARGET");
  }
}

// A hunter off screen is no goal: the marker stays hidden while the target is in view.
TEST(TargetIndicator, IgnoresHuntersAndNamesAGate) {
  Arena l(View({0, 0, 20}) + R"(, {"name": "Wolf", "tag": "Enemy", "position": [0, 0, -5],
      "components": [{"type": "Movenav", "enabled": false}]})",
          IndicatorTemplate());
  l.Load();
  l.T("Shark").SetPosition({0, 0, -1000});
  l.e->Frames(2);
  EXPECT_FALSE(l.Obj("Hud/Indicator/Marker").activeSelf());
  game::LookAtTargetController::Target = &l.T("Wolf");  // a checkpoint behind, for the label
  l.Obj("Wolf").SetTag("Mark");
  l.e->Frames(1);
  EXPECT_TRUE(l.Obj("Hud/Indicator/Marker").activeSelf());
  EXPECT_EQ(l.Get<Text>("Hud/Indicator/Marker/Label").text, "MARK");
  game::LookAtTargetController::Target = nullptr;
}

TEST(TargetIndicator, HidesWhenThereIsNoTarget) {
  game::LookAtTargetController::Target = nullptr;
  Arena l(View({0, 0, -20}), IndicatorTemplate());
  l.Load();
  l.e->Frames(1);
  ASSERT_TRUE(l.Obj("Hud/Indicator/Marker").activeSelf());
  GameObject::Destroy(l.Obj("Target"));
  l.e->Frames(2);
  EXPECT_FALSE(l.Obj("Hud/Indicator/Marker").activeSelf());
  EXPECT_EQ(l.Errors(), 0u);
}

}  // namespace
