#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace fb {

// Tags are a handful of names fixed by content; each gets a small number once, so the world can
// keep the objects of each tag in a list of its own.
using TagId = uint32_t;

// The number of `name`, given one on first use.
TagId InternTag(const std::string& name);
// The number of a tag some object has carried; nothing for a name never used as a tag.
std::optional<TagId> FindTag(const std::string& name);

}  // namespace fb
