/*
 * Writes a scene description and a build list to a temporary folder and starts a test engine on
 * it, so that level tests run against a scene they spell out themselves. A test may first store
 * preferences, then calls Load, and from there reaches objects by path and runs frames through the
 * engine. Lookups go to the world as it is at the time of the call, so they follow a scene reload,
 * while references taken earlier do not.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "platform/core/SceneQuery.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

namespace leveltest {

// A small play scene: the HUD with its panels, labels and bars, the clock, the kill counter, the
// start delay, the pause buttons and a stand-in player. Built three times into the build list so
// that reloads by build index find it.
inline std::string HudScene(const std::string& clockFields = R"("timer": 60)") {
  // clockFields is pasted into the Timer's fields right after a comma, so it must hold at least
  // one complete JSON member without braces, such as the default "timer": 60. A "ref" names an id,
  // not an object's name, so whatever is referred to needs an id.
  return R"({"objects": [
    {"name": "Move", "components": [{"type": "AllowPlayerMove"}]},
    {"name": "Player", "id": "player"},
    {"name": "Spawner", "id": "spawner", "active": false},
    {"name": "Canvas", "children": [
      {"name": "Main", "id": "main", "children": [
        {"name": "Clock", "id": "clock", "components": [{"type": "Text", "fields": {"text": "TIME", "color": "#00ff00"}}]},
        {"name": "ClockBar", "id": "clockBar", "components": [{"type": "ValueBar"}]},
        {"name": "Cash", "id": "cash", "components": [{"type": "Text", "fields": {"text": "CASH"}}]},
        {"name": "Health", "id": "health", "components": [{"type": "ValueBar", "fields": {"maxValue": 20, "currentValue": 20}}]},
        {"name": "Caption", "id": "caption", "components": [{"type": "Text"}]},
        {"name": "Fault", "id": "fault", "components": [{"type": "Text"}]},
        {"name": "Offer", "id": "offer", "components": [{"type": "Text"}]}]},
      {"name": "Controls", "id": "controls"},
      {"name": "SaveMe", "id": "saveme", "active": false, "children": [
        {"name": "Bar", "id": "saveBar", "components": [{"type": "ValueBar", "fields": {"maxValue": 10}}]}]},
      {"name": "End", "id": "end", "active": false, "children": [
        {"name": "Won", "id": "won", "active": false},
        {"name": "Lost", "id": "lost", "active": false}]},
      {"name": "Pause", "id": "pause", "active": false},
      {"name": "Delay", "components": [{"type": "LevelUpContent", "fields": {"debugtext": {"ref": "fault"}}}]}]},
    {"name": "Hud", "components": [
      {"type": "UIManager", "fields": {"ControlsCanvas": {"ref": "controls"}, "levelfaildplane": {"ref": "end"},
        "cashText": {"ref": "cash"}, "PlayerHealth": {"ref": "health"}, "Player": {"ref": "player"},
        "SaveMePanel": {"ref": "saveme"}, "Mainpanel": {"ref": "main"}, "SaveMeEnergy": {"ref": "saveBar"},
        "offerText": {"ref": "offer"}, "completePanel": {"ref": "won"}, "failedPanel": {"ref": "lost"}}},
      {"type": "Timer", "fields": {"playerBar": {"ref": "clockBar"}, "timertext": {"ref": "clock"}, )" +
         clockFields + R"(}},
      {"type": "LevelContrller", "fields": {"uiLevelText": {"ref": "caption"}, "CarSpawner": {"ref": "spawner"}, "UiText": {"ref": "fault"}}},
      {"type": "PauseManager", "fields": {"pausemenu": {"ref": "pause"}, "UiText": {"ref": "fault"}}}]}]})";
}

// content is declared before e, so the engine is destroyed first and its folder outlives it.
struct Level {
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;

  explicit Level(const std::string& scene = HudScene()) {
    content.Write("scenes/level.json", scene);
    content.Write("scenes/build.json", R"({"scenes": ["level.json", "level.json", "level.json"]})");
    e = std::make_unique<fbtest::TestEngine>(content.path());
  }
  fb::Engine& engine() { return **e; }
  // Opens the scene as build index 2 and runs its first frame.
  void Load() {
    engine().RequestScene(2);
    e->Frames(1);
  }
  // A wrong path throws with the path in the message instead of handing back a null. The reference
  // is good only until the object is destroyed, which a reload does.
  fb::GameObject& Obj(const std::string& path) {
    fb::GameObject* o = FindByPath(engine().world(), path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& Get(const std::string& path) {
    // The component is not checked for null, so T must be present on the object.
    return *Obj(path).GetComponent<T>();
  }
  bool Active(const std::string& path) { return Obj(path).activeSelf(); }
  // def comes back when the key was never stored; passing -1 tells a missing key from a stored 0.
  int Pref(const std::string& key, int def = 0) { return engine().prefs().GetInt(key, def); }
  void SetPref(const std::string& key, int v) { engine().prefs().SetInt(key, v); }
};

}  // namespace leveltest
