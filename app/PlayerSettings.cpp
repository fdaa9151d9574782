/*
 * Reads and writes the player's settings as a small JSON file. Load starts from the defaults and
 * replaces a field only when the file holds a usable value for it, so one bad entry does not cost
 * the others. A file that is unusable as a whole is moved out of the way and the defaults are
 * returned. Every such fault goes to the warn callback, which is called without a check and so
 * must be set.
 */
#include "app/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/ParseJson.h"
#include "platform/prefs/AtomicFile.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::uintmax_t kMaxBytes = 64 * 1024;
const char* const kControllers[] = {"keyboard", "gamepad", "touch"};

}  // namespace

fs::path PlayerSettings::File(const fs::path& saveDir) {
  return saveDir / "settings.json";
}

PlayerSettings PlayerSettings::Load(const fs::path& saveDir,
                                    const std::function<void(const std::string&)>& warn) {
  PlayerSettings s;
  const fs::path file = File(saveDir);
  std::error_code ec;
  // The status of the link itself, not of its target: a symbolic link counts as not a regular file
  // and is moved aside.
  const fs::file_status status = fs::symlink_status(file, ec);
  if (!fs::exists(status)) return s;

  // Hands back the defaults so that each check below can return its result directly.
  auto moveAside = [&](const std::string& why) {
    std::string err;
    auto target = fb::MoveAsideCorrupt(file, err);
    warn(
        "settings: " + file.string() + " is unusable (" + why + "); " +
        (target ? "moved aside to " + target->string() : "could not be moved aside (" + err + ")") +
        "; using the defaults");
    return PlayerSettings{};
  };
  // Only a regular file is opened: a FIFO in its place would block the start.
  if (!fs::is_regular_file(status)) return moveAside("not a regular file");
  // On failure file_size returns the largest possible value, so an unreadable size is refused here
  // as well.
  if (fs::file_size(file, ec) > kMaxBytes || ec) return moveAside("larger than 64 KB");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) return moveAside("cannot be read");
  std::string error;
  std::optional<json> doc = fb::ParseJson(text.str(), error);
  if (!doc) return moveAside(error);
  if (!doc->is_object()) return moveAside("not a JSON object");

  // Clamping comes before the cast, since converting a double that does not fit an int is
  // undefined. A width of 100 becomes 320 with a warning; 800.7 becomes 800 without one.
  auto number = [&](const char* key, int lo, int hi) -> std::optional<int> {
    auto it = doc->find(key);
    if (it == doc->end()) return std::nullopt;
    if (!it->is_number()) {
      warn(std::string("settings: ") + key + " is not a number; using the default");
      return std::nullopt;
    }
    double v = it->get<double>();
    double c = std::clamp(v, double(lo), double(hi));
    if (c != v)
      warn(std::string("settings: ") + key + " " + it->dump() + " is out of range; using " +
           std::to_string(int(c)));
    return static_cast<int>(c);
  };
  s.width = number("width", kMinWidth, kMaxSide).value_or(s.width);
  s.height = number("height", kMinHeight, kMaxSide).value_or(s.height);
  s.x = number("x", -kMaxSide, kMaxSide);
  s.y = number("y", -kMaxSide, kMaxSide);
  // A position needs both halves; a lone x or y is dropped and the window is centred.
  if (!s.x || !s.y) s.x = s.y = std::nullopt;
  if (auto it = doc->find("fullscreen"); it != doc->end()) {
    if (it->is_boolean())
      s.fullscreen = it->get<bool>();
    else
      warn("settings: fullscreen is not true or false; using the default");
  }
  if (auto it = doc->find("volume"); it != doc->end()) {
    if (!it->is_number()) {
      warn("settings: volume is not a number; using the default");
    } else {
      double v = it->get<double>(), c = std::clamp(v, 0.0, 1.0);
      if (c != v)
        warn("settings: volume " + it->dump() + " is out of range; using " + json(c).dump());
      s.volume = static_cast<float>(c);
    }
  }
  if (auto it = doc->find("controller"); it != doc->end()) {
    bool known = false;
    // The kind is checked first because get<std::string> throws on anything but a string.
    for (const char* c : kControllers)
      if (it->is_string() && it->get<std::string>() == c) known = true;
    if (known)
      s.controller = it->get<std::string>();
    else
      warn("settings: controller " + it->dump() + " is not keyboard, gamepad or touch");
  }
  return s;
}

std::optional<std::string> PlayerSettings::Save(const fs::path& saveDir) const {
  // Rounding to hundredths keeps float noise out of the file: 0.7f widened to double is
  // 0.69999998..., which is stored as 0.7.
  json doc = {{"width", width},
              {"height", height},
              {"fullscreen", fullscreen},
              {"volume", std::round(double(volume) * 100) / 100},
              {"controller", controller}};
  if (x && y) {
    doc["x"] = *x;
    doc["y"] = *y;
  }
  return fb::ReplaceFileAtomically(File(saveDir), doc.dump(2) + "\n");
}
