/*
 * Forwards static calls to the preference store of whichever RunServices is current, looked up
 * afresh on each call.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/RunServices.h"
#include "platform/prefs/PreferenceStore.h"

namespace fb {

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  RunServices* e = RunServices::Current();
  return e ? e->prefs().GetInt(key, defaultValue) : defaultValue;
}
int PlayerPrefs::GetInt(std::string_view key) {
  return GetInt(key, 0);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  // With no current services the value is dropped without a warning, not kept for later.
  if (RunServices* e = RunServices::Current()) e->prefs().SetInt(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  RunServices* e = RunServices::Current();
  return e && e->prefs().HasKey(key);
}

}  // namespace fb
