/*
 * Times five seconds of parking and shows the progress as an image's fill. The flag and the timer
 * are class-level, so instances share them.
 */
#include "game/side/ImageController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(ImageController) {
  type.Field("uiimage", &ImageController::uiimage);
  type.ClassField("isparked", &ImageController::isparked);
  type.ClassField("countup", &ImageController::countup);
}

void ImageController::Update() {
  float fill = 0;
  if (isparked) {
    countup += Time::deltaTime();
    uiimage->gameObject().SetActive(true);
    // Full at five seconds: 2.5 / 10 * 2 is 0.5.
    fill = countup / 10 * 2;
  } else {
    // Leaving early loses the progress made.
    countup = 0;
  }
  uiimage->SetFillAmount(fill);
  if (countup >= 5) {
    isparked = false;
    countup = 0;
    uiimage->gameObject().SetActive(false);
  }
}

}  // namespace game
