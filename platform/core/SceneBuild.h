#pragma once
#include <string>
#include <vector>

namespace fb {

class GameObject;
class World;

// Building objects in code (tests, engine-made panels) without the rest of World.h; these are
// the world's own calls of the same names.
GameObject& CreateObject(World& w, std::string name);
void Spawn(World& w, GameObject& root, GameObject* parent = nullptr);
void Discard(World& w, GameObject& root);
void SpawnRoots(World& w, const std::vector<GameObject*>& roots);

}  // namespace fb
