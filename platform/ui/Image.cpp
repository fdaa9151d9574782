/*
 * Registers an image's data fields, including a by-name codec for its fill method, and keeps the
 * fill fraction usable. Loaded data can write fillAmount directly, so the same clamp runs when
 * code sets it and again when it is read.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldCodec.h"

namespace fb {

template <>
struct FieldCodec<FillMethod> {
  static const char* Name() { return "fillMethod"; }
  static void Read(FillMethod& out, const Json& j, LoadContext&) {
    // The type test comes first so that a number or object ends in the DataError below and not
    // inside get.
    if (!j.is_string() || !ParseFillMethod(j.get<std::string>(), out))
      throw DataError("expected a fill method (None, Horizontal, Vertical, Radial), got " +
                      j.dump());
  }
  static ScriptValue Value(const FillMethod& m) { return ScriptValue::Text(FillMethodName(m)); }
};

FB_FIELD_KIND_HERE(FillMethod);

FB_COMPONENT(Image) {
  type.Field("color", &Image::color);
  type.Field("fillAmount", &Image::fillAmount);
  type.Field("fillMethod", &Image::fillMethod);
  type.Field("raycastTarget", &Image::raycastTarget);
  type.Field("cornerRadius", &Image::cornerRadius);
}

namespace {
// NaN fails both comparisons, so it lands on 0 rather than passing through.
float Unit(float f) {
  return f > 0 ? std::min(f, 1.0f) : 0.0f;
}
}  // namespace

void Image::SetFillAmount(float f) {
  fillAmount = Unit(f);
}

float Image::fill() const {
  return Unit(fillAmount);
}

}  // namespace fb
