/*
 * Pins the hash that turns a name into its store key, and the UTF-8 to UTF-16 conversion that
 * feeds it. Tables pair inputs with expected results, and a row's label names it in a failure.
 * StoreKey takes UTF-8 text and gives the hash as signed decimal text, while StoreKeyHash takes
 * UTF-16 units and gives the number.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/core/StoreKey.h"

namespace game {
namespace {

// Expected keys were computed by a separate implementation (Python, hashing the units of the
// name's UTF-16-LE encoding), not by this code.
struct NameCase {
  const char* label;
  std::string_view utf8;
  const char* key;
};

// Some literals are split after a hex escape, because the escape would swallow a following hex
// digit such as the "e" or "c" here.
const NameCase kNames[] = {
    {"abc", "abc", "1099313834"},
    {"empty", "", "371857150"},
    {"one unit touches only the first accumulator", "a", "372029373"},
    {"two units", "ab", "1093630535"},
    {"Latin with two-byte UTF-8",
     "Gr\xC3\xB6\xC3\x9F"
     "e",
     "714710585"},
    {"CJK, negative result", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "-1377712661"},
    {"outside the BMP: one surrogate pair", "\xF0\x9F\xA6\x88", "2013132380"},
    {"surrogate pair shifts the parity of later units", "Key_\xF0\x9F\xA6\x88_\xC3\xA9",
     "579400044"},
    {"invalid byte hashes as U+FFFD",
     "ab\xFF"
     "c",
     "-98127603"},
    {"wraps many times", "Key_Level_TypeOverAll", "-2078373530"},
};

TEST(StoreKeyTest, KeysOfNames) {
  for (const NameCase& c : kNames) {
    EXPECT_EQ(StoreKey(c.utf8), c.key) << c.label;
  }
}

TEST(StoreKeyTest, ZeroUnitEndsTheWalk) {
  // The length is given explicitly; built from the pointer alone, the view would end at the zero
  // and the test would prove nothing.
  EXPECT_EQ(StoreKey(std::string_view("ab\0cd", 5)), StoreKey("ab"));
  EXPECT_EQ(StoreKeyHash(std::u16string_view(u"\0abc", 4)), StoreKeyHash(u""));
}

TEST(StoreKeyTest, HashMatchesKeyText) {
  EXPECT_EQ(StoreKeyHash(u"abc"), 1099313834);
  EXPECT_EQ(StoreKeyHash(u"\u65E5\u672C\u8A9E"), -1377712661);
  // U+1F988 is the pair D83E DD88: less 0x10000 it is 0xF988, whose upper bits give 3E and lower
  // ten bits 188.
  EXPECT_EQ(StoreKeyHash(u"\U0001F988"), 2013132380);
}

struct Utf8Case {
  const char* label;
  std::string_view utf8;
  std::u16string_view units;
};

// One U+FFFD per maximal ill-formed subsequence; the byte that breaks a sequence starts the next.
const Utf8Case kUtf8[] = {
    {"ASCII", "Az", u"Az"},
    {"embedded zero kept", std::string_view("a\0b", 3), std::u16string_view(u"a\0b", 3)},
    {"two bytes", "\xC3\xA9", u"\u00E9"},
    {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
    {"four bytes to a surrogate pair", "\xF0\x9F\xA6\x88", u"\xD83E\xDD88"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"stray continuation",
     "a\x80"
     "b",
     u"a\uFFFDb"},
    {"invalid lead byte", "\xFF", u"\uFFFD"},
    {"truncated at end", "\xE2\x82", u"\uFFFD"},
    {"truncated before ASCII",
     "\xE2\x82"
     "A",
     u"\uFFFDA"},
    {"truncated four-byte", "\xF0\x9F\xA6", u"\uFFFD"},
    {"lone lead at end", "\xC2", u"\uFFFD"},
    {"overlong two-byte", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"overlong three-byte", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"five-byte form", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
};

TEST(StoreKeyTest, Utf8ToUtf16) {
  for (const Utf8Case& c : kUtf8) {
    // E2 82 before "A" is one broken sequence, so it gives one U+FFFD and keeps the "A". In E0 80
    // 80 the first 80 cannot follow E0, so each of the three bytes gives its own.
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.units) << c.label;
  }
}

}  // namespace
}  // namespace game
