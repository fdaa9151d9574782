#pragma once

namespace fb {

class GameObject;
class TemplateRef;
class Transform;
struct Quat;
struct Vec3;

// Builds template copies for GameObject::Instantiate. The world holds the one its run gives it
// (the scene loader), so the objects' own calls need no engine.
class Instantiator {
 public:
  // Throws a Fault (or DataError) when the template is unset or its data is bad.
  virtual GameObject& Instantiate(const TemplateRef& t, const Transform* parent,
                                  const Vec3* position, const Quat* rotation) = 0;

 protected:
  ~Instantiator() = default;
};

}  // namespace fb
