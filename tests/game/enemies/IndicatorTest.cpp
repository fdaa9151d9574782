/*
 * Checks where an off-screen target's marker appears by running the indicator template in a small
 * generated scene and reading the marker's active flag and anchored position after a few frames.
 * View builds the camera, target and canvas, and IndicatorTemplate supplies the prefab that the
 * canvas instantiates. Arena ties both to an engine, so a test loads first, then steps frames,
 * then looks at the marker.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/enemies/EnemyIndicator.h"
#include "platform/ui/RectTransform.h"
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

TEST(TargetIndicator, ShowsAtTheEdgeOnTheTargetsSideOnlyWhileItIsOffScreen) {
  constexpr float kMargin = 240;  // the template's: clear of the HUD's corners and side columns
  struct Case {
    Vec3 target;
    bool shown;
    Vec2 at;  // marker centre from the screen centre, y down
  };
  // Half the canvas is 640 by 360, so the margin leaves 400 sideways and 120 up or down. A target
  // straight behind has no side of its own and is expected at the bottom, (0, 120); one high above
  // gives (0, -120).
  for (const Case& c : std::vector<Case>{{{0, 0, 20}, false, {}},
                                         {{3, -2, 30}, false, {}},
                                         {{60, 0, 1}, true, {640 - kMargin, 0}},
                                         {{-60, 0, 1}, true, {-(640 - kMargin), 0}},
                                         {{0, 0, -20}, true, {0, 360 - kMargin}},
                                         {{0, 40, 5}, true, {0, -(360 - kMargin)}}}) {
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
  }
}

TEST(TargetIndicator, HidesWhenThereIsNoTarget) {
  Arena l(View({0, 0, -20}), IndicatorTemplate());
  l.Load();
  l.e->Frames(1);
  // The marker must be up before the target goes, otherwise the final check would pass without
  // anything having been hidden.
  ASSERT_TRUE(l.Obj("Hud/Indicator/Marker").activeSelf());
  GameObject::Destroy(l.Obj("Target"));
  l.e->Frames(2);
  EXPECT_FALSE(l.Obj("Hud/Indicator/Marker").activeSelf());
  EXPECT_EQ(l.Errors(), 0u);
}

}  // namespace
