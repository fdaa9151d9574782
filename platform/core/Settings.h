#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace fb {

// Web addresses, advertising identifiers and other values the game reads by name, from
// content/settings.json. A missing or bad file leaves every setting empty (logged by the engine).
class Settings {
 public:
  Settings();
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Returns an error message, or empty on success.
  std::string Load(const std::filesystem::path& file);
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  // A string as it stands, or a number as written (0.8 and "0.8" alike); otherwise the fallback.
  std::string GetText(const std::string& key, const std::string& fallback = "") const;
  std::vector<std::string> GetStrings(const std::string& key) const;
  bool GetBool(const std::string& key, bool fallback = false) const;
  void Set(const std::string& key, const nlohmann::json& value);

  // Game-facing lookups on the running engine's settings.
  static std::string String(const std::string& key);
  static std::vector<std::string> Strings(const std::string& key);

 private:
  std::unique_ptr<nlohmann::json> data_;  // an object; held apart so users skip the JSON library
};

}  // namespace fb
