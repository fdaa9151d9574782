// Compiled by the build's tests, not linked: each FB_MISUSE case compiled before references were
// typed and must now be refused; case 0 is the sound form and must compile.
#include "platform/core/Component.h"

struct Shark : fb::Component {};

fb::Ref<Shark> Use(fb::Ref<fb::Component> any, const Shark* seen) {
#if FB_MISUSE == 1
  (void)seen;
  return any;  // an implicit downcast
#elif FB_MISUSE == 2
  (void)any;
  return fb::Ref<Shark>(seen);  // a reference that would let go of const
#else
  (void)seen;
  return any.As<Shark>();
#endif
}
