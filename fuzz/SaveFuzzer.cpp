// Save files: any bytes give a store that starts empty or with the file's whole numbers, and
// what it saves reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzContent.h"
#include "platform/prefs/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto folder = fuzz::ScratchContent() / "prefs";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto file = folder / "prefs.json";
  fuzz::WriteFile(file, std::string(reinterpret_cast<const char*>(data), size));
  auto quiet = [](const std::string&) {};
  { fb::PreferenceStore look(file, quiet, fb::PreferenceStore::Access::ReadOnly); }
  fb::PreferenceStore store(file, quiet);
  auto before = store.Entries();
  store.SetInt("fuzz", static_cast<int>(size));
  if (!store.Flush()) std::abort();
  fb::PreferenceStore again(file, quiet);
  before["fuzz"] = static_cast<int>(size);
  if (again.Entries() != store.Entries() || store.Entries() != before) std::abort();
  return 0;
}
