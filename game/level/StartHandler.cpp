/*
 * Prepares the scene for level type 13 on Awake: picks one of the listed poses, hides two objects
 * and copies the pose's position and rotation to Car. With another stored type Awake returns
 * first, and the scene stays as placed.
 */
#include "game/level/StartHandler.h"

#include "game/core/StringKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(StartHandler) {
  type.Field("ARROW", &StartHandler::ARROW);
  type.Field("mISSION", &StartHandler::mISSION);
  type.Field("Car", &StartHandler::Car);
  type.Field("carpositions", &StartHandler::carpositions);
  type.ClassField("incetance", &StartHandler::incetance);
}

void StartHandler::Awake() {
  if (PlayerPrefs::GetInt(StringKeys::Key_LevelType, 0) != 13) return;
  // The last pose is never drawn (the bound is exclusive), as the designers placed them.
  int i = Random::Range(0, carpositions.Length() - 1);
  ARROW->SetActive(false);
  mISSION->SetActive(false);
  Transform& pose = *carpositions[i];
  Car->transform().SetPosition(pose.position());
  Car->transform().SetRotation(pose.rotation());
}

void StartHandler::Start() {
  // Set in Start, so code running in another component's Awake cannot count on it yet.
  incetance = this;
}

}  // namespace game
