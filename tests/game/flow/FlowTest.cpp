/*
 * Runs the loading router through three tiny scenes and checks where it leads, how long it waits
 * and what survives a scene change. The scene order in build.json sets the indices used
 * throughout: 0 loading, 1 menu, 2 play. A saved routing value picks the destination.
 */
#include <gtest/gtest.h>

#include "game/core/StringKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace fb;
using game::StringKeys;

namespace {

// Three tiny scenes: a router (with a designer's wait), a menu and a play scene.
struct FlowContent {
  fbtest::TempDir dir;
  explicit FlowContent(const std::string& routerFields = "{}") {
    dir.Write("scenes/build.json", R"({"scenes": ["loading.json", "menu.json", "play.json"]})");
    dir.Write("scenes/loading.json", R"({"objects": [
      {"name": "Router", "components": [{"type": "Loading", "fields": )" +
                                         routerFields + R"(}]},
      {"name": "Keeper", "tag": "Persistent", "components": [{"type": "DontDestroy"}]}]})");
    dir.Write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
    dir.Write("scenes/play.json", R"({"objects": [{"name": "Play"}]})");
  }
};

// Frames until the scene changes; returns the seconds it took.
double SecondsUntilSceneChange(fbtest::TestEngine& e, int from) {
  // Counts frames at 60 a second and gives up after 20 seconds' worth, so a router that never
  // leaves fails the test instead of hanging it.
  int frames = 0;
  while (e->activeScene() == from && frames < 60 * 20) {
    e.Frames(1);
    ++frames;
  }
  return frames / 60.0;
}

TEST(Loading, DesignersWaitIsUsedForTheMenuButPlayAlwaysWaitsThree) {
  FlowContent c(R"({"loadindtime": 2})");
  {
    fbtest::TestEngine e(c.dir.path());
    e->RequestScene(0);
    e.Frames(1);
    EXPECT_NEAR(SecondsUntilSceneChange(e, 0), 2.0, 2.0 / 60);
    EXPECT_EQ(e->activeScene(), 1);
  }
  {
    fbtest::TestEngine e(c.dir.path());
    // 2 routes to the play scene. The router puts the value back to 1 as it starts, so a later
    // pass leads to the menu, and its wait is 3 seconds despite the designer's 2.
    e->prefs().SetInt(StringKeys::Key_Loading, 2);
    e->RequestScene(0);
    e.Frames(1);
    EXPECT_EQ(e->prefs().GetInt(StringKeys::Key_Loading), 1);
    EXPECT_NEAR(SecondsUntilSceneChange(e, 0), 3.0, 2.0 / 60);
    EXPECT_EQ(e->activeScene(), 2);
  }
}

TEST(Loading, RoutingValueThatNamesNoSceneOpensTheMenu) {
  FlowContent c;
  // Valid indices are 0 to 2, so this tries one value above the range and one below.
  for (int value : {7, -3}) {
    fbtest::TestEngine e(c.dir.path());
    e->prefs().SetInt(StringKeys::Key_Loading, value);
    e->RequestScene(0);
    e.Seconds(6);
    EXPECT_EQ(e->activeScene(), 1) << value;
    EXPECT_TRUE(e->log().Contains("names no scene")) << value;
  }
}

TEST(Loading, PausedTimeHoldsTheRouter) {
  FlowContent c;
  fbtest::TestEngine e(c.dir.path());
  e->RequestScene(0);
  // Loads the router before time is stopped; the ten seconds of frames that follow would otherwise
  // be ample for it to leave.
  e.Frames(1);
  e->clock().timeScale = 0;
  e.Seconds(10);
  EXPECT_EQ(e->activeScene(), 0);
}

TEST(DontDestroy, ReloadKeepsTheFirstCopyAndDropsTheNewOne) {
  FlowContent c;
  fbtest::TestEngine e(c.dir.path());
  e->RequestScene(0);
  e.Frames(1);
  ASSERT_EQ(GameObject::FindGameObjectsWithTag("Persistent").size(), 1u);
  ObjectRef first(GameObject::FindWithTag("Persistent"));
  EXPECT_TRUE(e->log().Contains("ELSE"));
  e.Seconds(6);  // to the menu: the keeper comes along
  EXPECT_EQ(e->activeScene(), 1);
  EXPECT_TRUE(first.Get());
  // Loading scene 0 again creates a second Keeper beside the surviving one; within the frame one
  // must be gone, and the reference shows that the first stayed.
  e->RequestScene(0);
  e.Frames(1);
  EXPECT_TRUE(e->log().Contains("IF"));
  auto keepers = GameObject::FindGameObjectsWithTag("Persistent");
  ASSERT_EQ(keepers.size(), 1u);
  EXPECT_EQ(keepers[0], first.Get());
}

}  // namespace
