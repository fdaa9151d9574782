#include "game/level/CheckPoint.h"

#include "game/level/LevelFeedback.h"
#include "game/level/LoopMissions.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace fb;

FB_COMPONENT(CheckPoint) {}

void CheckPoint::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  LoopMissions* chain = gameObject().parent()->GetComponent<LoopMissions>();
  // Only the current checkpoint moves the chain on; the last one is the "Mark" that ends it.
  if (&chain->Current() != &transform() || chain->Remaining() <= 0) return;
  chain->currentAdd(1);
  LevelFeedback::OnGate(transform());
}

}  // namespace game
