// Fixture of the include check: one game-facing include and one engine internal.
#include "platform/core/GameObject.h"
#include "platform/runtime/Engine.h"
