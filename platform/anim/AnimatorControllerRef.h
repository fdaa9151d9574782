#pragma once
#include "platform/data/AssetRef.h"
#include "platform/data/FieldKind.h"

namespace fb {

class AnimatorController;

// An animation controller named by scene data ("animators/shark.json"); a bad file fails the
// scene load.
using AnimatorControllerRef = AssetRef<AnimatorController>;

FB_DECLARE_FIELD_KIND(AnimatorControllerRef);

}  // namespace fb
