#pragma once
#include "platform/anim/AnimatorController.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldKind.h"

namespace fb {

// An animation controller named by scene data ("animators/shark.json"); a bad file fails the
// scene load.
using AnimatorControllerRef = AssetRef<AnimatorController>;

FB_DECLARE_FIELD_KIND(AnimatorControllerRef);

}  // namespace fb
