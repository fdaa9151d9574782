#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace fb {

class Component;
class GameObject;
class Log;
class World;
struct SlotId;

// What most code asks of the world: its objects by path, tag or id, its roots to walk, its log.
// Kept apart from World.h, so a file that only looks things up does not rebuild with the
// world's lifecycle and storage.
World* CurrentWorld();
// Scene roots in the order they joined.
const std::vector<GameObject*>& SceneRoots(const World& w);
GameObject* FindByPath(const World& w, const std::string& path);  // "Root/Child/Grandchild"
// The first active object of the tag in hierarchy order, and all of them in that order.
GameObject* FindWithTag(const World& w, const std::string& tag);
std::vector<GameObject*> FindAllWithTag(const World& w, const std::string& tag);
size_t ObjectCount(const World& w);
GameObject* ResolveObject(const World& w, SlotId id);
Component* ResolveComponent(const World& w, SlotId id);
Log& WorldLog(World& w);
// The component whose hook, operation or routine is running now (null in engine code).
Component* RunningComponent(const World& w);

}  // namespace fb
