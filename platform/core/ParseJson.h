#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace fb {

// Deepest nesting of arrays and objects a data file may use. The JSON parser itself does not
// recurse, but copying, printing and destroying a parsed document do, so deeper text is refused
// before it is parsed.
constexpr int kMaxJsonNesting = 128;

// Parses a data file's text. On any fault (syntax, a number out of range, nesting beyond
// kMaxJsonNesting) returns nothing with a readable reason in `error`; never throws.
inline std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) {
        error = "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
        return std::nullopt;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    std::string what = e.what();
    auto close = what.find("] ");
    error = close == std::string::npos ? what : what.substr(close + 2);
    return std::nullopt;
  }
}

}  // namespace fb
