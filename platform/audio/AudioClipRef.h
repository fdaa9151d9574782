#pragma once
#include "platform/data/AssetRef.h"
#include "platform/data/FieldKind.h"

namespace fb {

class AudioClip;

// A sound clip named by scene data ("audio/bite.wav"); a bad path fails the scene load.
using AudioClipRef = AssetRef<AudioClip>;

FB_DECLARE_FIELD_KIND(AudioClipRef);

}  // namespace fb
