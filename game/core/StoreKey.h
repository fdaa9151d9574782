#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// UTF-8 to UTF-16 code units. Each maximal ill-formed subsequence (stray or missing continuation
// bytes, overlong forms, encoded surrogates, values above U+10FFFF) becomes one U+FFFD; code
// points above U+FFFF become surrogate pairs. Embedded zero bytes are kept.
std::u16string Utf8ToUtf16(std::string_view utf8);

// The fixed hash behind every hashed preference key. It must never change: saved progress is
// stored under its results. Stops at the first zero code unit.
int32_t StoreKeyHash(std::u16string_view units);

// The preference-store key of a name: StoreKeyHash of its UTF-16 form, in decimal.
std::string StoreKey(std::string_view utf8Name);

}  // namespace game
