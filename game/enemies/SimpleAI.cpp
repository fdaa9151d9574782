#include "game/enemies/SimpleAI.h"

#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace fb;

FB_COMPONENT(SimpleAI) {}

void SimpleAI::Start() {
  Push();
}

void SimpleAI::OnCollisionEnter(const Collision& c) {
  if (c.tag() == "Untagged") return;
  transform().Rotate(Vec3::Up(), static_cast<float>(Random::Range(0, 200)), Space::Self);
  Push();
}

void SimpleAI::Push() {
  Ref<Rigidbody> body = GetComponent<Rigidbody>();
  float n = static_cast<float>(Random::Range(200, 800));
  // The world forward given as a body-frame force: the push turns twice the body's heading.
  body->AddRelativeForce(transform().forward() * n, ForceMode::Force);
}

}  // namespace game
