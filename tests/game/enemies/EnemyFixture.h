#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/SceneQuery.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/game/level/LevelFixture.h"

namespace enemytest {

// The level HUD plus a tagged player shark and the coin counter with its three labels; `extra`
// objects (JSON, comma separated) go first in the scene.
inline std::string ArenaScene(const std::string& extra = "") {
  std::string hud = leveltest::HudScene();
  std::string own = R"(
    {"name": "Shark", "tag": "Player", "position": [0, 0, 0],
     "components": [{"type": "SphereCollider", "fields": {"radius": 0.5, "isTrigger": true}}]},
    {"name": "Coins", "components": [{"type": "CoinManager", "fields": {
       "CoinsEarn": {"ref": "earn"}, "CoinBonus": {"ref": "bonus"}, "TotalR": {"ref": "total"}}}],
     "children": [{"name": "Earn", "id": "earn", "components": [{"type": "Text"}]},
                  {"name": "Bonus", "id": "bonus", "components": [{"type": "Text"}]},
                  {"name": "Total", "id": "total", "components": [{"type": "Text"}]}]})";
  if (!extra.empty()) own = extra + "," + own;
  return R"({"objects": [)" + own + "," + hud.substr(hud.find('[') + 1);
}

// A play level with enemies in it; templates are written into its content folder as
// "templates/NAME.json".
struct Arena : leveltest::Level {
  explicit Arena(const std::string& extra = "",
                 const std::map<std::string, std::string>& templates = {})
      : Level(ArenaScene(extra)) {
    for (auto& [name, text] : templates) content.Write("templates/" + name + ".json", text);
    // Shipped clips, and a hunter's animator with the parameters its brain drives.
    std::filesystem::create_directories(content.path() / "audio");
    for (const char* clip : {"bite", "roar", "footstep", "explosion"})
      std::filesystem::copy_file(
          std::filesystem::path(FB_CONTENT_DIR) / "audio" / (std::string(clip) + ".wav"),
          content.path() / "audio" / (std::string(clip) + ".wav"));
    content.Write("animators/hunter.json", R"({"parameters": [
      {"name": "Attack", "type": "bool"}, {"name": "IsFollow", "type": "bool"},
      {"name": "Death", "type": "trigger"}, {"name": "Hit", "type": "trigger"}],
      "defaultState": "Idle", "states": [{"name": "Idle", "clip": {"name": "idle", "length": 1, "loop": true}}]})");
  }
  // Runs at another frame rate from the start (before Load).
  void Fps(double fps) { e = std::make_unique<fbtest::TestEngine>(content.path(), fps); }
  fb::Transform& T(const std::string& path) { return Obj(path).transform(); }
  bool Exists(const std::string& path) { return FindByPath(engine().world(), path) != nullptr; }
  size_t Errors() { return engine().log().Count(fb::LogLevel::Error); }
  bool Logged(const std::string& text) { return engine().log().Contains(text); }
  // Every line logged so far, for failure messages.
  std::string Log() {
    std::string out;
    for (auto& line : engine().log().Lines()) out += line.text + "\n";
    return out;
  }
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (auto& p : engine().system<fb::AudioSystem>()->silent()->Plays()) out.push_back(p.clipName);
    return out;
  }
};

}  // namespace enemytest
