/*
 * Shows, sets or clears the saved progress in prefs.json from the command line. Showing opens the
 * store read-only and returns early; setting and resetting check their arguments in full before
 * the store is opened for writing, so a mistyped command never reaches the file. A change counts
 * as done only once Flush succeeds. The exit status is 0 on success and 2 for every kind of
 * failure.
 */
#include "app/SaveTool.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iostream>

#include "game/core/StringKeys.h"
#include "game/level/PlayModeSelector.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// Members sharing a store key (the level counters of types 2 and 12) are listed together.
std::string MembersOf(const std::string& key) {
  std::string all;
  for (auto& m : game::StringKeys::Members())
    if (m.storeKey == key) all += (all.empty() ? "" : ", ") + m.member;
  for (auto& plain : PlainPrefKeys())
    if (plain == key) all += (all.empty() ? "" : ", ") + plain;
  return all;
}

// Edit distance, ignoring case: the fewest insertions, deletions and replacements that turn one
// name into the other. "Privcy" and "privacy" are 1 apart, for the missing a. Only one row of the
// table is kept and overwritten in place.
size_t Distance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // row[j] still holds the previous row's value here. It is saved before being overwritten,
      // because the next column needs it as its diagonal.
      size_t up = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                  std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

std::string Nearest(const std::string& name) {
  std::string best;
  size_t bestDistance = SIZE_MAX;
  auto consider = [&](const std::string& candidate) {
    size_t d = Distance(name, candidate);
    // A strict comparison, so the first of several equally near names wins, and members are
    // considered before plain keys.
    if (d < bestDistance) {
      bestDistance = d;
      best = candidate;
    }
  };
  for (auto& m : game::StringKeys::Members()) consider(m.member);
  for (auto& plain : PlainPrefKeys()) consider(plain);
  return best;
}

// The store key NAME stands for: a member name, a store key or a plain key the game reads.
std::optional<std::string> KnownKey(const std::string& name) {
  // A member name is translated first; a name that is already a store key or a plain key is then
  // returned unchanged.
  if (auto k = game::StringKeys::StoreKeyOfMember(name)) return k;
  if (!MembersOf(name).empty()) return name;
  return std::nullopt;
}

// The store saves keys as JSON text: invalid UTF-8 would be saved as another key.
bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length. 0 marks a byte that cannot start one, such as a
    // stray continuation byte.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    // Keeps the payload bits of the lead byte. For C3 A9, n is 2 and the mask 0x1f, leaving 3; the
    // loop then makes (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = n == 1 ? c : c & (0x7f >> n);
    for (size_t k = 1; k < n; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 0x2) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    // The smallest code point that needs n bytes. C0 80 decodes to 0, below 0x80, and is refused
    // as overlong; surrogates and values above 0x10ffff are refused too.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += n;
  }
  return true;
}

int Usage() {
  std::cerr << "usage: floodbite save show|set NAME VALUE [--raw]|reset [--save-dir DIR]\n";
  return 2;
}

}  // namespace

const std::vector<std::string>& PlainPrefKeys() {
  // Read by the game under their own names, outside the hashed keys (the consent flag, and
  // whether the level being played is a challenge).
  static const std::vector<std::string> keys{"Privacy", game::PlayModeSelector::kChallengeKey};
  return keys;
}

int RunSaveTool(const std::vector<std::string>& args, const std::filesystem::path& saveDir,
                bool raw) {
  // Set by the store's warnings, and what lets show tell a corrupt file from an empty one when
  // both have no entries.
  bool warned = false;
  auto warn = [&warned](const std::string& w) {
    warned = true;
    std::cerr << "warning: " << w << "\n";
  };
  std::filesystem::path file = saveDir / "prefs.json";
  if (args.empty()) return Usage();
  if (args[0] == "show" && args.size() == 1) {
    fb::PreferenceStore store(file, warn, fb::PreferenceStore::Access::ReadOnly);
    std::cout << "saved progress in " << file.string() << "\n";
    if (store.Entries().empty())
      std::cout << (warned ? "  (corrupt or unreadable: nothing read)\n" : "  (nothing saved)\n");
    for (auto& [k, v] : store.Entries()) {
      std::cout << "  " << k << " = " << v;
      if (std::string members = MembersOf(k); !members.empty())
        std::cout << "  (" << members << ")";
      std::cout << "\n";
    }
    return warned ? 2 : 0;  // a corrupt save is unloadable data, even though it is left alone
  }
  bool set = args[0] == "set" && args.size() == 3;
  bool reset = args[0] == "reset" && args.size() == 1;
  if (!set && !reset) return Usage();
  std::string key;
  int value = 0;
  if (set) {
    auto known = KnownKey(args[1]);
    // With --raw an unknown name is used as the store key itself; a known name is still
    // translated.
    if (!known && !raw) {
      std::cerr << "floodbite: the game reads no key named " << args[1] << "; did you mean "
                << Nearest(args[1]) << "? (floodbite keys lists them; --raw sets it anyway)\n";
      return 2;
    }
    key = known ? *known : args[1];
    if (!ValidUtf8(key)) {
      std::cerr << "floodbite: the key is not valid UTF-8, so it could not be saved as given\n";
      return 2;
    }
    const std::string& text = args[2];
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is checked as well: "12x"
    // would otherwise pass as 12. It takes no leading space or plus sign.
    if (ec != std::errc() || p != text.data() + text.size()) {
      std::cerr << "floodbite: " << text << " is not a whole number in 32-bit range\n";
      return 2;
    }
  }
  fb::PreferenceStore store(file, warn);
  if (store.heldElsewhere()) {
    std::cerr << "floodbite: a running game holds " << saveDir.string()
              << "; quit it first, or its next save would undo this\n";
    return 2;
  }
  if (set)
    store.SetInt(key, value);
  else
    store.DeleteAll();
  if (!store.Flush()) return 2;
  if (set)
    std::cout << key << " = " << value << "\n";
  else
    std::cout << "saved progress cleared\n";
  return 0;
}
