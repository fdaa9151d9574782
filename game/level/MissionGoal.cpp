#include "game/level/MissionGoal.h"

#include <limits>

#include "game/core/StringKeys.h"
#include "game/enemies/Movenav.h"
#include "game/level/LookAtTargetController.h"
#include "game/side/BusRoute.h"
#include "game/side/PassengerManager.h"
#include "game/side/PlaneHandler.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vec3.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

namespace {

// The bus route shares its object with the stop's passenger count, which registers itself.
BusRoute* RunningRoute() {
  PassengerManager* passengers = PassengerManager::Instance.Get();
  if (!passengers || !passengers->gameObject().activeInHierarchy()) return nullptr;
  return passengers->gameObject().GetComponent<BusRoute>();
}

// A stop holds its bay (the parking zone) and its passengers; the bay is where the bus goes.
Transform* Bay(BusRoute& route) {
  GameObject& stop = *route.stops[route.current];
  for (int i = 0; i < stop.transform().childCount(); ++i) {
    Transform& child = stop.transform().GetChild(i);
    if (child.gameObject().GetComponent<PlaneHandler>()) return &child;
  }
  return &stop.transform();
}

}  // namespace

MissionGoal::Kind MissionGoal::CurrentKind() {
  if (RunningRoute()) return Kind::Bus;
  if (LookAtTargetController::Target) return Kind::Gates;
  return Kind::Hunt;
}

MissionGoal::Prey MissionGoal::CurrentPrey() {
  // The spawner's rule: the first two characters hunt vehicles, the rest monsters.
  return PlayerPrefs::GetInt(StringKeys::Key_PlayerSelected, 0) < 2 ? Prey::Vehicle : Prey::Monster;
}

Transform* MissionGoal::Current(Transform* from) {
  if (BusRoute* route = RunningRoute()) return Bay(*route);
  if (Transform* checkpoint = LookAtTargetController::Target.Get()) return checkpoint;
  Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* enemy : GameObject::FindGameObjectsWithTag("Enemy")) {
    if (enemy->GetComponent<Movenav>()) continue;  // a hunter
    float d = from ? Vec3::Distance(enemy->transform().position(), from->position()) : 0;
    if (d < bestDistance) best = &enemy->transform(), bestDistance = d;
  }
  return best;
}

Transform* MissionGoal::Player() {
  GameObject* player = GameObject::FindWithTag("Player");
  return player ? &player->transform() : nullptr;
}

}  // namespace game
