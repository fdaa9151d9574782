/*
 * Numbers tag names from 0 in order of first use, in one process-wide table guarded by its mutex.
 */
#include "platform/core/Tag.h"

#include <mutex>
#include <unordered_map>

namespace fb {

namespace {
struct TagTable {
  std::mutex lock;  // engines of different test threads share the numbers
  std::unordered_map<std::string, TagId> ids;
};
TagTable& Table() {
  static TagTable t;
  return t;
}
}  // namespace

TagId InternTag(const std::string& name) {
  TagTable& t = Table();
  std::lock_guard<std::mutex> hold(t.lock);
  // The size before insertion is the next number: with two names stored, a new one gets 2. A known
  // name keeps its number.
  return t.ids.try_emplace(name, static_cast<TagId>(t.ids.size())).first->second;
}

std::optional<TagId> FindTag(const std::string& name) {
  TagTable& t = Table();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.ids.find(name);
  if (it == t.ids.end()) return std::nullopt;
  return it->second;
}

}  // namespace fb
