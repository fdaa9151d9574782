/*
 * Follows the player's choices from the menu into the preference store and from there into a
 * level. The menu tests store a starting state, load a miniature menu, call one component method
 * and compare the stored values, labels and panels with a table of cases. The vehicle test works
 * from the other end: it stores a mode and its indices, loads a level scene and checks what was
 * placed where. Preferences must be written before the scene is loaded, and each case gets a new
 * fixture so that nothing stored by one reaches the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "game/core/StringKeys.h"
#include "game/flow/CarSelection.h"
#include "game/flow/CashController.h"
#include "game/flow/CashPanelHandler.h"
#include "game/flow/levelUnlockSystem.h"
#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

using namespace fb;
using game::StringKeys;

namespace {

// A menu in miniature: the selection controller with two listed level buttons and one
// purchasable type, the shop and the cash panel, over a build list whose scenes are empty.
struct MenuFixture {
  // Built before the engine and destroyed after it, since the engine reads scenes from this
  // directory.
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;

  MenuFixture() {
    // Three loadable scenes, so that a choice which does start a level has something to load.
    content.Write("scenes/build.json", R"({"scenes": ["a.json", "b.json", "c.json"]})");
    for (const char* s : {"scenes/a.json", "scenes/b.json", "scenes/c.json"})
      content.Write(s, R"({"objects": []})");
    // The lists run in parallel: entry 0 of Unlock and of intracable both belong to level 2, entry
    // 1 to level 3. Type1 starts non-interactable, so only a purchase can open it. Message serves
    // as both panel and text, so its active flag tells whether a message came up and its label
    // which one.
    content.Write("scenes/menu.json", R"({"objects": [
      {"name": "Types", "id": "types"}, {"name": "Animal", "id": "animal"},
      {"name": "Levels", "id": "levels", "children": [
        {"name": "L2", "id": "l2", "components": [{"type": "Button"}]},
        {"name": "Lock2", "id": "lock2"},
        {"name": "L3", "id": "l3", "components": [{"type": "Button"}]},
        {"name": "Lock3", "id": "lock3"}]},
      {"name": "Type1", "id": "t1", "components": [{"type": "Button", "fields": {"interactable": false}}]},
      {"name": "TypeLock1", "id": "tl1"},
      {"name": "Cash", "id": "cash", "components": [{"type": "Text"}]},
      {"name": "Total", "id": "total", "components": [{"type": "Text"}]},
      {"name": "Message", "id": "message", "active": false, "components": [{"type": "Text"}]},
      {"name": "Reward", "id": "reward", "active": false},
      {"name": "Managers", "components": [
        {"type": "levelUnlockSystem", "fields": {
          "Unlock": [{"ref": "lock2"}, {"ref": "lock3"}], "intracable": [{"ref": "l2"}, {"ref": "l3"}],
          "UnlockMenu": [{"ref": "tl1"}], "intracableMenu": [{"ref": "t1"}],
          "LevelTypePanel": {"ref": "types"}, "AnimalTypePanel": {"ref": "animal"},
          "LevelsPanel": {"ref": "levels"}}},
        {"type": "CashController", "fields": {"cashtext": {"ref": "cash"},
          "paneltext": {"ref": "message"}, "panel": {"ref": "message"}}},
        {"type": "CashPanelHandler", "fields": {"CastTotalText": {"ref": "total"},
          "Cashpanel": {"ref": "reward"}}}]}]})");
    e = std::make_unique<fbtest::TestEngine>(content.path());
  }
  Engine& engine() { return **e; }
  PreferenceStore& prefs() { return engine().prefs(); }
  // Loads the menu as scene number 1, which lets a test tell by activeScene whether another scene
  // has replaced it. Preferences set after this call come too late for what the components read at
  // their start.
  void Load() {
    ASSERT_TRUE(engine().LoadSceneFile("scenes/menu.json", 1));
    e->Frames(1);
  }
  // All three components sit on Managers, so the type alone selects one. The result is
  // dereferenced unchecked: call it after Load and only for a type the scene holds.
  template <class T>
  T& Get() {
    return *FindByPath(engine().world(), "Managers")->GetComponent<T>();
  }
  GameObject& Obj(const std::string& path) { return *FindByPath(engine().world(), path); }
  std::string Label(const std::string& path) { return Obj(path).GetComponent<Text>()->text; }
  bool Interactable(const std::string& path) {
    return Obj(path).GetComponent<Button>()->interactable;
  }
};

// Takes the first and last levels of the main-mode and street tables, plus one challenge. The same
// level number gives different limits by mode: level 1 stores 40 in the main mode and 110 on the
// street.
TEST(levelUnlockSystem, ChoicesStoreTheTimeLimitOfTheirTable) {
  struct Case {
    const char* what;
    std::function<void(game::levelUnlockSystem&)> choose;
    // A reference to the StringKeys constant, which outlives the table; the level cases share
    // Key_Loop and the challenge has a key of its own.
    const std::string& key;
    int value;
    int timer;
  } cases[] = {
      {"main-mode level 1", [](auto& s) { s.AnimallevelNumber(1); }, StringKeys::Key_Loop, 1, 40},
      {"main-mode level 13", [](auto& s) { s.AnimallevelNumber(13); }, StringKeys::Key_Loop, 13,
       560},
      {"street level 1", [](auto& s) { s.SetLevelNumber(1); }, StringKeys::Key_Loop, 1, 110},
      {"street level 12", [](auto& s) { s.SetLevelNumber(12); }, StringKeys::Key_Loop, 12, 560},
      {"challenge 2", [](auto& s) { s.SetChallengeLevel(2); }, StringKeys::Key_Challenge, 2, 400},
  };
  for (const Case& c : cases) {
    MenuFixture f;
    f.Load();
    // The main mode hands over to the menu manager, absent here: the choice is stored first.
    try {
      // Only Fault is swallowed, and a case that throws nothing passes as well. What counts is the
      // store, checked below either way.
      c.choose(f.Get<game::levelUnlockSystem>());
    } catch (const Fault&) {
    }
    // The default of -1 matches no expected value, so a key that was never written fails the
    // check.
    EXPECT_EQ(f.prefs().GetInt(c.key, -1), c.value) << c.what;
    EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_Timer, -1), c.timer) << c.what;
    EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_Time, -1), 1) << c.what;
  }
}

// Main-mode levels run from 1 to 13 and street levels end at 12, so 0, 14 and 13 are the nearest
// misses. INT_MIN is there because even subtracting one from it would overflow.
TEST(levelUnlockSystem, ArgumentsPastTheirTableStoreNothingAndLoadNothing) {
  struct Case {
    const char* what;
    std::function<void(game::levelUnlockSystem&)> choose;
  } cases[] = {
      {"level 0", [](auto& s) { s.AnimallevelNumber(0); }},
      {"level 14", [](auto& s) { s.AnimallevelNumber(14); }},
      {"street level -1", [](auto& s) { s.SetLevelNumber(-1); }},
      {"street level 13", [](auto& s) { s.SetLevelNumber(13); }},
      {"challenge 4", [](auto& s) { s.SetChallengeLevel(4); }},
      {"challenge INT_MIN", [](auto& s) { s.SetChallengeLevel(INT_MIN); }},
      {"type 13", [](auto& s) { s.LoadKeyLoop(13); }},
      {"type -1 with its panel", [](auto& s) { s.LoadAnimalPanel(-1); }},
  };
  for (const Case& c : cases) {
    MenuFixture f;
    f.Load();
    c.choose(f.Get<game::levelUnlockSystem>());
    // Two frames give a scene load requested by mistake the time to happen, so that the
    // activeScene check below would notice it.
    f.e->Frames(2);
    EXPECT_TRUE((*f.e)->log().Contains("nothing stored")) << c.what;
    // HasKey rather than GetInt, because a stored 0 would otherwise look the same as nothing
    // stored.
    for (const std::string& k :
         {StringKeys::Key_Loop, StringKeys::Key_Challenge, StringKeys::Key_Timer,
          StringKeys::Key_Time, StringKeys::Key_Loading, StringKeys::Key_LevelType})
      EXPECT_FALSE(f.prefs().HasKey(k)) << c.what;
    EXPECT_EQ(f.engine().activeScene(), 1) << c.what;
    EXPECT_TRUE(f.Obj("Types").activeSelf()) << c.what << ": panels untouched";
  }
}

// A level's button opens once the stored limit reaches its number: 2 opens level 2 only, 3 opens
// both. 500 lies past the list, so everything opens and a warning is logged, while -7 behaves like
// 0 without one. The preference index and the LoadKeyLoop argument must both be 4, as each type
// has its own limit.
TEST(levelUnlockSystem, LevelButtonsOpenUpToTheStoredLimitKeptInsideTheList) {
  struct Case {
    int stored;
    bool l2, l3;
    bool warns;
  } cases[] = {{0, false, false, false},
               {2, true, false, false},
               {3, true, true, false},
               {500, true, true, true},
               {-7, false, false, false}};
  for (const Case& c : cases) {
    MenuFixture f;
    f.prefs().SetInt(StringKeys::Key_Levels_Max[4], c.stored);
    f.Load();
    f.Get<game::levelUnlockSystem>().LoadKeyLoop(4);
    EXPECT_EQ(f.Interactable("Levels/L2"), c.l2) << c.stored;
    EXPECT_EQ(f.Interactable("Levels/L3"), c.l3) << c.stored;
    // The lock image is the exact opposite of its button's state.
    EXPECT_EQ(f.Obj("Levels/Lock2").activeSelf(), !c.l2) << c.stored;
    EXPECT_EQ((*f.e)->log().Contains("opening all of them"), c.warns) << c.stored;
    EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_Levels_Max[4], 0), c.stored) << "left as stored";
    // Picking a type also swaps the type panel for the level panel.
    EXPECT_FALSE(f.Obj("Types").activeSelf());
    EXPECT_TRUE(f.Obj("Levels").activeSelf());
  }
}

// Types are bought strictly in order, so a tap counts only when it equals the number already
// bought plus one. With 0 bought and 1200 cash, tapping 1 costs 1000 and leaves 200; tapping 3 is
// refused however full the wallet. A wallet of -300 counts as empty, so the message asks for 1000
// and not 1300. In the last case INT_MAX plus one would wrap round to the tapped INT_MIN, and the
// purchase must still be refused.
TEST(CashController, PurchasesAtTheEdgesOfTheWallet) {
  struct Case {
    const char* what;
    int cash, bought, tapped;
    int cashAfter, boughtAfter;
    const char* message;  // null: no message
  } cases[] = {
      {"first type with 1200", 1200, 0, 1, 200, 1, nullptr},
      {"exactly the price", 1000, 0, 1, 0, 1, nullptr},
      {"one short", 999, 0, 1, 999, 0, "Need More  1 Cash To Unlock "},
      {"out of line", 50000, 0, 3, 50000, 0, "Need To Unlock Level Number  3  First"},
      {"the last type", 20000, 9, 10, 0, 10, nullptr},
      {"a bought type again", 50000, 2, 1, 50000, 2, "Need To Unlock Level Number  1  First"},
      {"negative wallet", -300, 0, 1, -300, 0, "Need More  1000 Cash To Unlock "},
      {"counter at its limit", 50000, INT_MAX, INT_MIN, 50000, INT_MAX,
       "Need To Unlock Level Number  -2147483648  First"},
  };
  for (const Case& c : cases) {
    MenuFixture f;
    f.prefs().SetInt(StringKeys::Key_CashtOTAL, c.cash);
    f.prefs().SetInt(StringKeys::Key_Level_TypeOverAll, c.bought);
    f.Load();
    f.Get<game::CashController>().Unlock(c.tapped);
    EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_CashtOTAL, 0), c.cashAfter) << c.what;
    EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_Level_TypeOverAll, 0), c.boughtAfter) << c.what;
    // A message appears exactly when the purchase is refused.
    EXPECT_EQ(f.Obj("Message").activeSelf(), c.message != nullptr) << c.what;
    if (c.message) {
      EXPECT_EQ(f.Label("Message"), c.message) << c.what;
    } else {
      EXPECT_EQ(f.Label("Cash"), ":" + std::to_string(c.cashAfter)) << c.what;
      // Holds for each successful case, the purchase of type 10 included, because type 1 is then
      // among those bought.
      EXPECT_TRUE(f.Interactable("Type1")) << c.what;
    }
  }
}

// The sum stops at the top of the range: INT_MAX - 5 plus 20 gives INT_MAX. A stored -50 is
// treated as 0 before the reward is added, so the result is 20 and not -30.
TEST(CashPanelHandler, RewardsBankWithoutOverflowAndANegativeWalletCountsAsEmpty) {
  struct Case {
    int stored;
    int after;
  } cases[] = {{0, 20}, {INT_MAX - 5, INT_MAX}, {INT_MAX, INT_MAX}, {-50, 20}};
  for (const Case& c : cases) {
    MenuFixture f;
    f.prefs().SetInt(StringKeys::Key_CashtOTAL, c.stored);
    f.Load();
    f.Get<game::CashPanelHandler>().CashAdd(20);
    EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_CashtOTAL, 0), c.after) << c.stored;
    EXPECT_EQ(f.Label("Total"), std::to_string(c.after)) << c.stored;
    EXPECT_TRUE(f.Obj("Reward").activeSelf());
  }
  // No cash key is stored here, so the wallet starts empty and the two calls together must bank
  // 100.
  MenuFixture f;
  f.Load();
  f.Get<game::CashPanelHandler>().CashPanelShow();
  f.Get<game::CashPanelHandler>().CashPanelShow();
  EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_CashtOTAL, 0), 100);
}

// Vehicle placement of a level: three vehicles and their targets at their own markers.
struct VehicleFixture {
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;
  VehicleFixture() {
    content.Write("templates/car.json", R"({"root": {"name": "Car", "tag": "Car"}})");
    content.Write("templates/target.json", R"({"root": {"name": "Target", "tag": "Target"}})");
    std::string markers, cars, targets, poses, targetPoses;
    // Builds four entries. Marker P of index i stands at x = i and marker T at z = i, so an
    // object's position alone reveals which index was used; the templates are identical and could
    // not tell.
    for (int i = 0; i < 4; ++i) {
      std::string n = std::to_string(i);
      markers += R"({"name": "P)" + n + R"(", "id": "p)" + n + R"(", "position": [)" + n +
                 R"(, 0, 0]}, {"name": "T)" + n + R"(", "id": "t)" + n +
                 R"(", "position": [0, 0, )" + n + "]},";
      // The comma goes before every element but the first, unlike the markers above, which another
      // object follows.
      cars += std::string(i ? "," : "") + R"("templates/car.json")";
      targets += std::string(i ? "," : "") + R"("templates/target.json")";
      poses += std::string(i ? "," : "") + R"({"ref": "p)" + n + R"("})";
      targetPoses += std::string(i ? "," : "") + R"({"ref": "t)" + n + R"("})";
    }
    content.Write(
        "scenes/level.json", R"({"objects": [)" + markers +
                                 R"({"name": "Vehicles", "components": [{"type": "CarSelection",
      "fields": {"cars": [)" + cars +
                                 R"(], "positions": [)" + poses + R"(], "Targets": [)" + targets +
                                 R"(], "Target_positions": [)" + targetPoses + "]}}]}]}");
    e = std::make_unique<fbtest::TestEngine>(content.path());
  }
};

// Loop 3 and custom 2 differ on purpose, so the position shows which preference chose the marker.
// Mode 0 uses marker 0, mode 2 puts car and target at the loop index 3, and mode 3 puts a car at
// the custom index 2. Mode 1 places nothing and removes the Vehicles object. An unknown mode or an
// index past the four entries is logged and places nothing.
TEST(CarSelection, EachVehicleModePlacesItsVehicleAndTarget) {
  struct Case {
    int mode, loop, custom;
    int cars, targets;
    float carX, targetZ;
    bool selectionStays;
    const char* logged;
  } cases[] = {
      {0, 3, 2, 1, 0, 0, 0, true, nullptr},
      {1, 3, 2, 0, 0, 0, 0, false, nullptr},
      {2, 3, 2, 1, 1, 3, 3, true, nullptr},
      {3, 3, 2, 1, 0, 2, 0, true, nullptr},
      {7, 3, 2, 0, 0, 0, 0, true, "stored vehicle mode 7 is not one of 0 to 3"},
      {2, 9, 0, 0, 0, 0, 0, true, "index 9 is out of range (size 4)"},
  };
  for (const Case& c : cases) {
    VehicleFixture f;
    auto& prefs = (*f.e)->prefs();
    prefs.SetInt(StringKeys::Key_Cars, c.mode);
    prefs.SetInt(StringKeys::Key_Loop, c.loop);
    prefs.SetInt(StringKeys::Key_Custom_Cars, c.custom);
    ASSERT_TRUE((*f.e)->LoadSceneFile("scenes/level.json"));
    // Leaves time both for the placement and for the removal of Vehicles in mode 1.
    f.e->Frames(2);
    auto cars = GameObject::FindGameObjectsWithTag("Car");
    auto targets = GameObject::FindGameObjectsWithTag("Target");
    // Fatal, because the position check below indexes the first car.
    ASSERT_EQ(int(cars.size()), c.cars) << "mode " << c.mode;
    EXPECT_EQ(int(targets.size()), c.targets) << "mode " << c.mode;
    if (c.cars) {
      EXPECT_FLOAT_EQ(cars[0]->transform().position().x, c.carX) << "mode " << c.mode;
    }
    if (c.targets) {
      EXPECT_FLOAT_EQ(targets[0]->transform().position().z, c.targetZ);
    }
    EXPECT_EQ(FindByPath((*f.e)->world(), "Vehicles") != nullptr, c.selectionStays)
        << "mode " << c.mode;
    if (c.logged) {
      EXPECT_TRUE((*f.e)->log().Contains(c.logged)) << "mode " << c.mode;
    }
  }
}

}  // namespace
