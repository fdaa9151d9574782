#include "platform/prefs/PlayerPrefs.h"

#include "platform/runtime/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace fb {

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  Engine* e = Engine::Current();
  return e ? e->prefs().GetInt(key, defaultValue) : defaultValue;
}
int PlayerPrefs::GetInt(std::string_view key) {
  return GetInt(key, 0);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (Engine* e = Engine::Current()) e->prefs().SetInt(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  Engine* e = Engine::Current();
  return e && e->prefs().HasKey(key);
}

}  // namespace fb
