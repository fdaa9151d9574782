#include "game/player/PlayerSharkCamera.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

namespace game {

using namespace fb;

FB_COMPONENT(PlayerSharkCamera) {
  type.Field("m_PlayerPoint", &PlayerSharkCamera::m_PlayerPoint);
  type.Field("m_Player", &PlayerSharkCamera::m_Player);
  type.Field("speed", &PlayerSharkCamera::speed);
  type.Field("isplayerFOUND", &PlayerSharkCamera::isplayerFOUND);
  type.ClassField("instance", &PlayerSharkCamera::instance);
  type.Operation("Assignplayer", &PlayerSharkCamera::Assignplayer);
}

void PlayerSharkCamera::Awake() {
  instance = this;
}

void PlayerSharkCamera::Assignplayer() {
  GameObject* point = GameObject::FindWithTag("PlayerPoint");
  GameObject* look = GameObject::FindWithTag("PlayerLook");
  if (!point || !look) {
    // Following half a rig would aim at nothing; stay put until both markers exist.
    Debug::LogWarning(std::string("chase camera: no ") +
                      (point ? "\"PlayerLook\"" : "\"PlayerPoint\"") +
                      " marker in the scene; the camera stays where it is");
    return;
  }
  m_PlayerPoint = point->transform();
  m_Player = look->transform();
  transform().SetPosition(m_PlayerPoint->position());
  isplayerFOUND = true;
}

// After the frame hooks, so the camera sees where the shark ended up this frame.
void PlayerSharkCamera::LateUpdate() {
  // A shark removed with its markers leaves the camera where it was, not a fault every frame.
  if (!isplayerFOUND || !m_PlayerPoint || !m_Player) return;
  Transform& t = transform();
  t.SetPosition(Vec3::Lerp(t.position(), m_PlayerPoint->position(), speed));
  t.LookAt(m_Player->position(), Vec3::Up());
}

}  // namespace game
