/*
 * Holds one JSON object and reads typed values out of it by key. Load swaps in a whole parsed
 * file, Set changes one key, and the getters check the stored type first, so a missing or mistyped
 * value gives the fallback or an empty list instead of an exception. The static lookups go through
 * the current run's instance and give empty results when there is none.
 */
#include "platform/core/Settings.h"

#include <fstream>
#include <sstream>

#include "platform/core/ParseJson.h"
#include "platform/core/RunServices.h"

namespace fb {

Settings::Settings() : data_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Settings::~Settings() = default;

void Settings::Set(const std::string& key, const nlohmann::json& value) {
  (*data_)[key] = value;
}

std::string Settings::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "settings: cannot read " + file.string();
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<nlohmann::json> j = ParseJson(text.str(), error);
  if (!j) return "settings: " + file.string() + ": " + error;
  // Set indexes data_ by a string key, which throws on an array or a number, so only an object may
  // replace it. A failed load returns before the assignment and keeps the old values.
  if (!j->is_object()) return "settings: " + file.string() + " is not a JSON object";
  *data_ = std::move(*j);
  return {};
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  auto it = data_->find(key);
  return it != data_->end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::string Settings::GetText(const std::string& key, const std::string& fallback) const {
  auto it = data_->find(key);
  if (it == data_->end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  // dump() writes the parsed number back, so 0.80 in the file reads as "0.8"; booleans and null
  // give the fallback.
  return it->is_number() ? it->dump() : fallback;
}

std::vector<std::string> Settings::GetStrings(const std::string& key) const {
  std::vector<std::string> out;
  auto it = data_->find(key);
  if (it == data_->end() || !it->is_array()) return out;
  // Elements of other types are skipped: ["a", 1, "b"] gives two entries.
  for (auto& v : *it)
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
  auto it = data_->find(key);
  return it != data_->end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string Settings::String(const std::string& key) {
  RunServices* e = RunServices::Current();
  return e ? e->settings().GetString(key) : std::string();
}

std::vector<std::string> Settings::Strings(const std::string& key) {
  RunServices* e = RunServices::Current();
  return e ? e->settings().GetStrings(key) : std::vector<std::string>{};
}

}  // namespace fb
