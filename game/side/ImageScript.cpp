/*
 * Aims again every frame, so movement of either object is followed; `target` must be assigned
 * beforehand.
 */
#include "game/side/ImageScript.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(ImageScript) {
  type.Field("target", &ImageScript::target);
}

void ImageScript::Update() {
  transform().LookAt(target->position());
}

}  // namespace game
