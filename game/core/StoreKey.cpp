#include "game/core/StoreKey.h"

namespace game {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

void AppendCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // Length and the allowed range of the first continuation byte; the narrowed ranges after
    // E0, ED, F0 and F4 reject overlong forms, surrogates and values above U+10FFFF.
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    size_t taken = 1;
    for (; taken < length && i + taken < utf8.size(); ++taken) {
      const auto byte = static_cast<unsigned char>(utf8[i + taken]);
      if (!IsContinuation(byte) || (taken == 1 && (byte < low || byte > high))) break;
      cp = (cp << 6) | (byte & 0x3F);
    }
    if (taken == length) {
      AppendCodePoint(out, cp);
    } else {
      // The offending byte, if any, starts the next sequence.
      out.push_back(kReplacement);
    }
    i += taken;
  }
  return out;
}

int32_t StoreKeyHash(std::u16string_view units) {
  uint32_t even = 5381;
  uint32_t odd = 5381;
  for (size_t i = 0; i < units.size() && units[i] != 0; ++i) {
    uint32_t& acc = (i % 2 == 0) ? even : odd;
    acc = (acc * 33u) ^ static_cast<uint32_t>(units[i]);
  }
  // Conversion to int32_t is modular in C++20, which is exactly the signed reading wanted.
  return static_cast<int32_t>(even + odd * 1566083941u);
}

std::string StoreKey(std::string_view utf8Name) {
  return std::to_string(StoreKeyHash(Utf8ToUtf16(utf8Name)));
}

}  // namespace game
