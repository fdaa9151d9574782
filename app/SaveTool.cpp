#include "app/SaveTool.h"

#include <charconv>
#include <iostream>

#include "game/core/StringKeys.h"
#include "platform/prefs/PreferenceStore.h"

namespace {
std::string Describe(const std::string& key) {
  for (auto& m : game::StringKeys::Members())
    if (m.storeKey == key) return m.member;
  return "";
}
}  // namespace

int RunSaveTool(const std::vector<std::string>& args, const std::filesystem::path& saveDir) {
  auto warn = [](const std::string& w) { std::cerr << "warning: " << w << "\n"; };
  std::filesystem::path file = saveDir / "prefs.json";
  if (args.empty()) {
    std::cerr << "usage: floodbite save show|set NAME VALUE|reset [--save-dir DIR]\n";
    return 2;
  }
  if (args[0] == "show" && args.size() == 1) {
    fb::PreferenceStore store(file, warn);
    std::cout << "saved progress in " << file.string() << "\n";
    if (store.Entries().empty()) std::cout << "  (nothing saved)\n";
    for (auto& [k, v] : store.Entries()) {
      std::string member = Describe(k);
      std::cout << "  " << k << " = " << v;
      if (!member.empty()) {
        // Keys shared by two members (the level counters of types 2 and 12) list both.
        std::string all;
        for (auto& m : game::StringKeys::Members())
          if (m.storeKey == k) all += (all.empty() ? "" : ", ") + m.member;
        std::cout << "  (" << all << ")";
      }
      std::cout << "\n";
    }
    return 0;
  }
  if (args[0] == "set" && args.size() == 3) {
    std::string key = args[1];
    if (auto k = game::StringKeys::StoreKeyOfMember(key))
      key = *k;
    else if (key.rfind("Key_", 0) == 0) {
      std::cerr << "floodbite: no preference key member named " << args[1] << "\n";
      return 2;
    }
    int value = 0;
    const std::string& text = args[2];
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || p != text.data() + text.size()) {
      std::cerr << "floodbite: " << text << " is not a whole number in 32-bit range\n";
      return 2;
    }
    fb::PreferenceStore store(file, warn);
    store.SetInt(key, value);
    if (!store.Flush()) return 2;
    std::cout << key << " = " << value << "\n";
    return 0;
  }
  if (args[0] == "reset" && args.size() == 1) {
    fb::PreferenceStore store(file, warn);
    store.DeleteAll();
    if (!store.Flush()) return 2;
    std::cout << "saved progress cleared\n";
    return 0;
  }
  std::cerr << "usage: floodbite save show|set NAME VALUE|reset [--save-dir DIR]\n";
  return 2;
}
